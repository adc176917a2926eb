// Le fichier d'échange sur des données multipliées, chaque sens comparé au plancher de la bibliothèque :
// - export-echange : l'export de tout (lecture, identifiants, notes, JSON) contre les mêmes lignes lues
//   par SQLite nu et écrites en JSON par nlohmann-json ; le plancher rend le même document, octet pour
//   octet, vérifié avant de mesurer ;
// - import-echange : l'import dans un dossier vide (lecture vérifiée par le schéma, aperçu, écriture en
//   une transaction) contre la lecture du même fichier par nlohmann-json jusqu'aux mêmes lignes de
//   valeurs, écrites par SQLite nu dans un dossier vide (une transaction par fichier) ; avant de mesurer,
//   les lignes lues et les tables écrites sont vérifiées égales à celles du programme.
// import-echange-etapes donne, hors du tableau, la part de chaque étape de l'import.
#include "data/Base.h"
#include "data/Nombre.h"
#include "data/Schema.h"
#include "data/Tables.h"
#include "echange/logique/Echange.h"
#include "support/Mesure.h"

#include <QDir>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace quelvane;
using data::Base;
using Json = nlohmann::json;

// The three Base objects are declared before bases, which is built from them, so destruction runs
// the other way: bases goes first, then the files it works on. Keep that order when adding a
// member.
struct Ouvertes {
  std::unique_ptr<Base> sorts, liste, joueur;
  std::unique_ptr<echange::Bases> bases;
  QString racine;
  // The argument is the folder that contains BDonnées, not BDonnées itself. Three files are opened
  // here; Sauve and Livre.mdb are handed to Bases as paths only.
  void ouvrir(const QString& dossier) {
    racine = dossier;
    sorts = Base::ouvrir(racine + QStringLiteral("/BDonnées/Sorts.mdb"));
    liste = Base::ouvrir(racine + QStringLiteral("/BDonnées/Liste.mdb"));
    joueur = Base::ouvrir(racine + QStringLiteral("/BDonnées/Joueur.mdb"));
    bases.reset(new echange::Bases{*sorts, *liste, *joueur, racine + QStringLiteral("/Sauve"),
                                   racine + QStringLiteral("/BDonnées/Livre.mdb")});
  }
};

// A failed check ends the whole run instead of skipping one benchmark, so a plancher that
// disagrees with the program never reaches its timing loop. Callers count on it not returning:
// none of them handles the failure afterwards. std::exit destroys static objects but not the
// locals of the functions still in progress.
[[noreturn]] void abandon(const std::string& raison) {
  std::fprintf(stderr, "bench_echange : %s\n", raison.c_str());
  std::exit(1);
}

// ─── Le plancher de l'export : SQLite nu, puis nlohmann-json ──────────────────────────────────────

// Une connexion en lecture seule, par l'API C et rien d'autre.
struct Connexion {
  sqlite3* db = nullptr;
  explicit Connexion(const QString& chemin) {
    // Without the create flag, a missing file makes the open fail and stops the run, where a
    // default open would create an empty database.
    if (sqlite3_open_v2(chemin.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      abandon("ouverture de " + chemin.toStdString());
  }
  ~Connexion() { sqlite3_close(db); }
  // Calls ligne once per result row, with the statement placed on that row. The callback must copy
  // what it needs, because SQLite's column pointers stop being valid at the next step. The
  // statement is finalized here, which leaves nothing pending when the destructor closes the
  // connection.
  template <class F>
  void lignes(const std::string& sql, F&& ligne) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) abandon(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW) ligne(s);
    sqlite3_finalize(s);
  }
};

// The text is asked for before its size: sqlite3_column_text may convert the value, and
// sqlite3_column_bytes then gives the length of that UTF-8 form. Passing the length keeps any zero
// byte inside the text. NULL becomes an empty string, so callers that must tell the two apart look
// at the column type first.
std::string texteColonne(sqlite3_stmt* s, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return t ? std::string(t, std::size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// La valeur d'une colonne comme le fichier l'écrit : un niveau par la règle des nombres, un entier tel quel.
Json valeurJson(sqlite3_stmt* s, int i, const std::string& champ) {
  // The choice follows the type of each stored value, since one SQLite column can hold several. An
  // integer 2 in NbPage stays the JSON number 2, an integer 12 in an ordinary column becomes the
  // string "12", and an integer in Niveau takes the same path as a real. NULL stays null rather
  // than turning into an empty string.
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
      return nullptr;
    case SQLITE_INTEGER:
      if (champ == "NbPage") return sqlite3_column_int64(s, i);
      if (champ == "Niveau") return data::texteNombre(double(sqlite3_column_int64(s, i))).toStdString();
      return std::to_string(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
      return data::texteNombre(sqlite3_column_double(s, i)).toStdString();
    default:
      return texteColonne(s, i);
  }
}

// Le niveau dans la clé d'un sort, comme les identifiants le rangent.
std::string niveauDeCle(sqlite3_stmt* s, int i) {
  // Integers and reals both go through a double, so 3 and 3.0 give the same key part "3", and 1.5
  // gives "1.5". This is not the formatting valeurJson uses: the result must match the text stored
  // in Identite.Cle, or the lookup in exportPlancher finds nothing.
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return QString::number(sqlite3_column_double(s, i), 'g', 15).toStdString();
    default:
      return texteColonne(s, i);
  }
}

struct SorteDuPlancher {
  std::size_t table;  // dans data::tablesPartagees()
  const char* cle;    // le tableau du fichier
  const char* genre;  // Identite.Genre
};
// The order counts. importPlancher collects its records in this order and verifierLignes arranges
// the program's records the same way before comparing them one by one. Table 4 comes before table
// 3 for that reason. The elements live as long as the program, so their addresses can be stored
// and used as map keys.
constexpr SorteDuPlancher kSortes[] = {{0, "sortsMagicien", "Mage"},
                                       {1, "sortsPretre", "Prêtre"},
                                       {2, "divinites", "Divinité"},
                                       {4, "specialistes", "Spécialiste"},
                                       {3, "lanceurs", "Lanceur"}};

// Column i of a SELECT built with this list is champs[i]; the loops that read rows by position
// rely on it.
std::string listeChamps(const QStringList& champs) {
  std::string l;
  for (const QString& c : champs) {
    if (!l.empty()) l += ',';
    l += Base::identifiant(c).toStdString();
  }
  return l;
}

std::string exportPlancher(const QString& racine) {
  Connexion sorts(racine + QStringLiteral("/BDonnées/Sorts.mdb")), joueur(racine + QStringLiteral("/BDonnées/Joueur.mdb")),
      liste(racine + QStringLiteral("/BDonnées/Liste.mdb"));
  // The separators keep neighbouring parts apart: without them "ab" followed by "c" and "a"
  // followed by "bc" would make one key. \x1e stands after the genre and \x1f between the parts of
  // a natural key. Both tables are loaded once, so each record costs a hash lookup instead of a
  // query.
  std::unordered_map<std::string, std::string> uids, notes;  // genre ␞ clé → uid ; genre ␞ uid → note
  joueur.lignes("SELECT Genre, Cle, Uid FROM Identite", [&](sqlite3_stmt* s) {
    uids.emplace(texteColonne(s, 0) + '\x1e' + texteColonne(s, 1), texteColonne(s, 2));
  });
  joueur.lignes("SELECT Genre, Uid, Texte FROM NoteSort", [&](sqlite3_stmt* s) {
    notes.emplace(texteColonne(s, 0) + '\x1e' + texteColonne(s, 1), texteColonne(s, 2));
  });
  Json racineJson = Json::object();
  racineJson["format"] = "quelvane-echange";
  racineJson["version"] = 1;
  Json tableauNotes = Json::array();
  for (const SorteDuPlancher& sorte : kSortes) {
    const data::DefinitionTable& table = data::tablesPartagees()[sorte.table];
    std::vector<std::string> champs;
    for (const QString& c : table.champs) champs.push_back(c.toStdString());
    const bool sort = sorte.table <= 1;
    // Position of the category column, used only for the two spell tables; for the others the
    // value is computed but not read.
    const int categorie = int(table.champs.indexOf(sorte.table == 0 ? QStringLiteral("Ecole") : QStringLiteral("Sphère")));
    Json lignes = Json::array();
    sorts.lignes("SELECT " + listeChamps(table.champs) + " FROM " + Base::identifiant(table.nom).toStdString() +
                     " ORDER BY rowid",
                 [&](sqlite3_stmt* s) {
                   Json ligne = Json::object();
                   for (std::size_t i = 0; i < champs.size(); ++i) ligne[champs[i]] = valeurJson(s, int(i), champs[i]);
                   // A spell is identified by its first column, its category and its level, so a
                   // record named Bouclier, in Abjuration, at level 1 gives
                   // Bouclier\x1fAbjuration\x1f1. Table 4 uses its first two columns and the rest
                   // only the first. clePlancher must build the same text from values read back
                   // from the file.
                   std::string cle;
                   if (sort)
                     cle = texteColonne(s, 0) + '\x1f' + texteColonne(s, categorie) + '\x1f' + niveauDeCle(s, 1);
                   else if (sorte.table == 4)
                     cle = texteColonne(s, 0) + '\x1f' + texteColonne(s, 1);
                   else
                     cle = texteColonne(s, 0);
                   const auto uid = uids.find(std::string(sorte.genre) + '\x1e' + cle);
                   // Every record should have an identifier by now, because source() runs the
                   // program's export once before this function is called.
                   if (uid == uids.end()) abandon("fiche sans identifiant dans le plancher : " + cle);
                   ligne["uid"] = uid->second;
                   // Only spells carry notes. They go into one array shared by both spell kinds,
                   // in the order the records are met, and not into the record itself.
                   if (sort)
                     if (const auto n = notes.find(std::string(sorte.genre) + '\x1e' + uid->second); n != notes.end())
                       tableauNotes.push_back({{"uid", uid->second}, {"genre", sorte.genre}, {"texte", n->second}});
                   lignes.push_back(std::move(ligne));
                 });
    // A kind without records leaves no key in the document, and the same goes for notes below.
    // listeValidee differs: it is written with its three arrays even when they are empty. The
    // comparison with the program's document depends on these choices.
    if (!lignes.empty()) racineJson[sorte.cle] = std::move(lignes);
  }
  if (!tableauNotes.empty()) racineJson["notes"] = std::move(tableauNotes);
  Json listeJson = Json::object();
  // The three list tables share this one column definition.
  const data::DefinitionTable& ligneListe = data::tablesPartagees()[7];
  for (const auto& [cle, table] : {std::pair{"majeurs", "TempMajeur"}, {"mineurs", "TempMineur"}, {"dieu", "TempDieu"}}) {
    Json lignes = Json::array();
    liste.lignes("SELECT " + listeChamps(ligneListe.champs) + " FROM " + table + " ORDER BY rowid", [&](sqlite3_stmt* s) {
      Json ligne = Json::object();
      for (qsizetype i = 0; i < ligneListe.champs.size(); ++i) {
        const std::string champ = ligneListe.champs[i].toStdString();
        ligne[champ] = valeurJson(s, int(i), champ);
      }
      lignes.push_back(std::move(ligne));
    });
    listeJson[cle] = std::move(lignes);
  }
  racineJson["listeValidee"] = std::move(listeJson);
  // One tab per level, accented letters left as UTF-8, and invalid bytes replaced instead of
  // raising an exception. fichier() compares the whole text, so a change of indentation alone
  // would stop the run. The order in which keys were added does not matter, since this JSON type
  // sorts them; the order of array elements does.
  return racineJson.dump(1, '\t', false, Json::error_handler_t::replace);
}

// ─── Le plancher de l'import : nlohmann-json jusqu'aux lignes de valeurs ──────────────────────────

struct NoteLue {
  QString genre, uid, texte;
};

// fiches and sortes advance together: sortes[i] tells which table fiches[i] belongs to. A record
// holds one value per column plus its identifier, while a row of liste has no such extra value.
struct LignesLues {
  std::vector<QVariantList> fiches;  // dans l'ordre du fichier, l'identifiant en dernier
  std::vector<const SorteDuPlancher*> sortes;  // celle de chaque fiche
  std::vector<NoteLue> notes;
  std::array<std::vector<QVariantList>, 3> liste;  // majeurs, mineurs, dieu
};

// Null gives a null QVariant and a JSON number a double. Anything else must be a string, as
// get_ref throws on other types. With nombre set, the decimal comma becomes a point before
// conversion, so "1,5" is read as 1.5.
QVariant valeurLue(const Json& v, bool nombre) {
  if (v.is_null()) return {};
  if (v.is_number()) return v.get<double>();
  const std::string& t = v.get_ref<const std::string&>();
  if (nombre) {
    std::string point = t;
    for (char& c : point)
      if (c == ',') c = '.';
    return std::strtod(point.c_str(), nullptr);
  }
  return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// An absent key still yields a null value, which keeps value i aligned with champs[i]. cles holds
// the same names as champs, already converted so that the conversion is not repeated for each
// record. The extra reserved place is for the identifier importPlancher appends.
QVariantList ligneLue(const Json& objet, const QStringList& champs, const std::vector<std::string>& cles) {
  QVariantList valeurs;
  valeurs.reserve(champs.size() + 1);
  for (std::size_t i = 0; i < cles.size(); ++i) {
    const auto v = objet.find(cles[i]);
    valeurs << (v == objet.end() ? QVariant() : valeurLue(*v, cles[i] == "Niveau"));
  }
  return valeurs;
}

std::vector<std::string> clesDe(const QStringList& champs) {
  std::vector<std::string> cles;
  for (const QString& c : champs) cles.push_back(c.toStdString());
  return cles;
}

LignesLues importPlancher(const QByteArray& octets) {
  static const std::vector<std::string> clesListe = clesDe(data::tablesPartagees()[7].champs);
  const Json document = Json::parse(octets.constBegin(), octets.constEnd());
  LignesLues lues;
  for (const SorteDuPlancher& sorte : kSortes) {
    const auto tableau = document.find(sorte.cle);
    // The export omits empty kinds, so a missing array means no records and is not an error.
    if (tableau == document.end()) continue;
    const QStringList& champs = data::tablesPartagees()[sorte.table].champs;
    const std::vector<std::string> cles = clesDe(champs);
    for (const Json& objet : *tableau) {
      QVariantList l = ligneLue(objet, champs, cles);
      l << valeurLue(objet["uid"], false);
      lues.fiches.push_back(std::move(l));
      // The loop takes sorte by reference, so this is the address of the element in kSortes. A
      // copy would leave a dangling pointer, and ecrirePlancher would not find it in its map.
      lues.sortes.push_back(&sorte);
    }
  }
  if (const auto notes = document.find("notes"); notes != document.end())
    for (const Json& n : *notes)
      lues.notes.push_back({valeurLue(n["genre"], false).toString(), valeurLue(n["uid"], false).toString(),
                            valeurLue(n["texte"], false).toString()});
  // Slots 0, 1 and 2 receive majeurs, mineurs and dieu; ecrirePlancher walks TempMajeur,
  // TempMineur and TempDieu in the same order.
  if (const auto liste = document.find("listeValidee"); liste != document.end()) {
    std::size_t i = 0;
    for (const char* partie : {"majeurs", "mineurs", "dieu"}) {
      for (const Json& l : (*liste)[partie]) lues.liste[i].push_back(ligneLue(l, data::tablesPartagees()[7].champs, clesListe));
      ++i;
    }
  }
  return lues;
}

// La clé naturelle d'une fiche, comme les identifiants la rangent (celle du plancher de l'export).
QString clePlancher(const SorteDuPlancher& sorte, const QVariantList& valeurs) {
  const QStringList& champs = data::tablesPartagees()[sorte.table].champs;
  const auto texte = [&](qsizetype i) { return valeurs[i].isNull() ? QString() : valeurs[i].toString(); };
  if (sorte.table <= 1) {
    const qsizetype categorie = champs.indexOf(sorte.table == 0 ? QStringLiteral("Ecole") : QStringLiteral("Sphère"));
    const QVariant& niveau = valeurs[champs.indexOf(QStringLiteral("Niveau"))];
    // ligneLue has turned the level into a double, so the text "3" from the file comes back here
    // as 3 and is formatted with the same 15 digits as in niveauDeCle.
    const QString n = niveau.isNull() ? QString()
                      : niveau.typeId() == QMetaType::Double ? QString::number(niveau.toDouble(), 'g', 15)
                                                             : niveau.toString();
    return texte(0) + u'\x1f' + texte(categorie) + u'\x1f' + n;
  }
  if (sorte.table == 4) return texte(0) + u'\x1f' + texte(1);
  return texte(0);
}

// Une connexion en écriture, une transaction ouverte, par l'API C et rien d'autre.
struct EcritureNue {
  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> preparees;
  // The transaction starts with the connection, and the caller must run COMMIT: closing without it
  // rolls everything back.
  explicit EcritureNue(const QString& chemin) {
    if (sqlite3_open_v2(chemin.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      abandon("ouverture de " + chemin.toStdString());
    executer("BEGIN");
  }
  // Statements are finalized first because sqlite3_close refuses to close a connection that still
  // has some.
  ~EcritureNue() {
    for (sqlite3_stmt* p : preparees) sqlite3_finalize(p);
    sqlite3_close(db);
  }
  void executer(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) abandon(sqlite3_errmsg(db));
  }
  // The statement stays owned by this object; callers reuse it but must not finalize it.
  sqlite3_stmt* preparer(const std::string& sql) {
    sqlite3_stmt* p = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &p, nullptr) != SQLITE_OK) abandon(sqlite3_errmsg(db));
    preparees.push_back(p);
    return p;
  }
  // Les valeurs telles que le programme les lie : nulle, réel, ou texte.
  void inserer(sqlite3_stmt* p, const QVariantList& valeurs, qsizetype nombre) {
    // nombre may be smaller than the list, which lets the caller leave out the trailing
    // identifier. SQLite numbers its parameters from 1, hence the shift.
    for (qsizetype i = 0; i < nombre; ++i) {
      const QVariant& v = valeurs[i];
      const int n = int(i) + 1;
      if (v.isNull()) {
        sqlite3_bind_null(p, n);
      } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(p, n, v.toDouble());
      } else {
        // The bytes disappear at the end of this block, before the statement runs, so
        // SQLITE_TRANSIENT asks SQLite to take its own copy.
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(p, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(p) != SQLITE_DONE) abandon(sqlite3_errmsg(db));
    // A statement must be reset before it can take new values for the next row.
    sqlite3_reset(p);
  }
};

std::string insertion(const QString& table, const QStringList& champs) {
  std::string marques;
  for (qsizetype i = 0; i < champs.size(); ++i) marques += (i ? ",?" : "?");
  // With three columns the statement ends in VALUES (?,?,?), one mark per field and in the order
  // of champs, which is the order inserer binds.
  return "INSERT INTO " + Base::identifiant(table).toStdString() + " (" + listeChamps(champs) + ") VALUES (" + marques + ")";
}

// Les lignes lues écrites dans le dossier vide : les fiches dans Sorts.mdb, la liste dans Liste.mdb,
// identifiants et notes dans Joueur.mdb, chaque fichier dans sa transaction.
void ecrirePlancher(const LignesLues& lues, const QString& racine) {
  {
    // The enclosing block closes this connection before the next file is opened. Each kind gets
    // one prepared statement, reused for all its records.
    EcritureNue sorts(racine + QStringLiteral("/BDonnées/Sorts.mdb"));
    std::map<const SorteDuPlancher*, sqlite3_stmt*> parSorte;
    for (const SorteDuPlancher& sorte : kSortes) {
      const data::DefinitionTable& t = data::tablesPartagees()[sorte.table];
      parSorte[&sorte] = sorts.preparer(insertion(t.nom, t.champs));
    }
    // The last value is the identifier, which has no column in these tables; it is written to
    // Joueur.mdb further down.
    for (std::size_t i = 0; i < lues.fiches.size(); ++i)
      sorts.inserer(parSorte[lues.sortes[i]], lues.fiches[i], lues.fiches[i].size() - 1);
    sorts.executer("COMMIT");
  }
  {
    EcritureNue liste(racine + QStringLiteral("/BDonnées/Liste.mdb"));
    const QStringList& champs = data::tablesPartagees()[7].champs;
    std::size_t i = 0;
    for (const char* table : {"TempMajeur", "TempMineur", "TempDieu"}) {
      // The list is replaced, not extended. The deletion shares the transaction of the inserts, so
      // an interrupted run keeps the former rows.
      liste.executer((std::string("DELETE FROM ") + table).c_str());
      sqlite3_stmt* p = liste.preparer(insertion(QString::fromLatin1(table), champs));
      for (const QVariantList& l : lues.liste[i]) liste.inserer(p, l, l.size());
      ++i;
    }
    liste.executer("COMMIT");
  }
  EcritureNue joueur(racine + QStringLiteral("/BDonnées/Joueur.mdb"));
  // On a uniqueness conflict the new row takes the place of the old one instead of stopping the
  // run.
  sqlite3_stmt* identite = joueur.preparer("INSERT OR REPLACE INTO Identite (Genre, Uid, Cle) VALUES (?, ?, ?)");
  for (std::size_t i = 0; i < lues.fiches.size(); ++i)
    joueur.inserer(identite, {QString::fromUtf8(lues.sortes[i]->genre), lues.fiches[i].last(), clePlancher(*lues.sortes[i], lues.fiches[i])}, 3);
  sqlite3_stmt* note = joueur.preparer("INSERT INTO NoteSort (Genre, Uid, Texte) VALUES (?, ?, ?)");
  for (const NoteLue& n : lues.notes) joueur.inserer(note, {n.genre, n.uid, n.texte}, 3);
  joueur.executer("COMMIT");
}

// Les mêmes lignes que le programme tire du fichier : le plancher fait tout le travail de lecture.
void verifierLignes(const LignesLues& lues, const echange::Contenu& contenu) {
  if (lues.fiches.size() != contenu.fiches.size()) abandon("le plancher de l'import ne lit pas autant de fiches");
  // Le programme range ses fiches par sorte, dans l'ordre de son énumération.
  std::vector<const echange::Fiche*> rangees;
  // The kinds are listed in the order of kSortes, and records keep their relative order within a
  // kind, so rangees[i] faces lues.fiches[i].
  for (echange::Sorte s : {echange::Sorte::Mage, echange::Sorte::Pretre, echange::Sorte::Divinite,
                           echange::Sorte::Specialiste, echange::Sorte::Lanceur})
    for (const echange::Fiche& f : contenu.fiches)
      if (f.sorte == s) rangees.push_back(&f);
  for (std::size_t i = 0; i < rangees.size(); ++i) {
    QVariantList attendu = rangees[i]->valeurs;
    attendu << rangees[i]->uid;
    if (attendu != lues.fiches[i]) abandon("le plancher de l'import lit autrement la fiche n° " + std::to_string(i + 1));
  }
  // The program attaches a note to its record while the plancher keeps a separate list, so only
  // the counts are compared here. The texts are compared once written, through NoteSort in
  // contenuEcrit.
  std::size_t notes = 0;
  for (const echange::Fiche& f : contenu.fiches) notes += f.note.isEmpty() ? 0 : 1;
  if (notes != lues.notes.size()) abandon("le plancher de l'import ne lit pas autant de notes");
  const std::size_t liste = contenu.liste ? std::size_t(contenu.liste->majeurs.size() + contenu.liste->mineurs.size() +
                                                         contenu.liste->dieu.size())
                                          : 0;
  if (liste != lues.liste[0].size() + lues.liste[1].size() + lues.liste[2].size())
    abandon("le plancher de l'import ne lit pas la même liste validée");
}

// ─── Les données et les mesures ──────────────────────────────────────────────────────────────────

// Un dossier de données vide, fait des fichiers du schéma, où importer.
struct DossierVide {
  // Declared before o so that the databases are closed before the temporary folder is deleted.
  QTemporaryDir dossier;
  Ouvertes o;
  DossierVide() {
    // The schema is parsed once for all the folders, since the import benchmarks make a new one at
    // each turn.
    static const data::Schema schema = data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"));
    QDir().mkpath(dossier.filePath(QStringLiteral("BDonnées")));
    for (const QString& nom : schema.fichiers()) schema.creer(nom, dossier.filePath(QStringLiteral("BDonnées/") + nom));
    o.ouvrir(dossier.path());
  }
};

// Le dossier multiplié, ses fiches déjà identifiées (le premier export les identifie une fois pour toutes).
Ouvertes& source(int facteur) {
  // References into a std::map survive later insertions, so the one returned stays valid while
  // other sizes are added.
  static std::map<int, Ouvertes> dossiers;
  Ouvertes& o = dossiers[facteur];
  if (!o.bases) {
    o.ouvrir(mesure::dossierProgramme(facteur));
    echange::exporter(*o.bases, {});
  }
  return o;
}

// Ce que les tables écrites par un import contiennent, valeur par valeur avec leur type.
std::string contenuEcrit(const QString& racine) {
  std::string tout;
  auto lire = [&](const QString& fichier, const std::string& sql) {
    Connexion c(racine + QStringLiteral("/BDonnées/") + fichier);
    tout += sql + '\n';
    c.lignes(sql, [&](sqlite3_stmt* s) {
      // The type is written before the text, so the integer 1 (1:1) and the text "1" (3:1) differ,
      // as do NULL and an empty string.
      for (int i = 0; i < sqlite3_column_count(s); ++i)
        tout += std::to_string(sqlite3_column_type(s, i)) + ':' + texteColonne(s, i) + '\x1f';
      tout += '\n';
    });
  };
  for (const SorteDuPlancher& sorte : kSortes)
    lire(QStringLiteral("Sorts.mdb"),
         "SELECT * FROM " + Base::identifiant(data::tablesPartagees()[sorte.table].nom).toStdString() + " ORDER BY rowid");
  for (const char* table : {"TempMajeur", "TempMineur", "TempDieu"})
    lire(QStringLiteral("Liste.mdb"), std::string("SELECT * FROM ") + table + " ORDER BY rowid");
  // Identifiers and notes are sorted by content because their insertion order is free, whereas
  // records and list rows above must also match in rowid order.
  lire(QStringLiteral("Joueur.mdb"), "SELECT Genre, Uid, Cle FROM Identite ORDER BY Genre, Cle");
  lire(QStringLiteral("Joueur.mdb"), "SELECT Genre, Uid, Texte FROM NoteSort ORDER BY Genre, Uid");
  // The plancher writes nothing to Profil, so equal counts mean the program's import left as many
  // rows there as a new folder has.
  lire(QStringLiteral("Joueur.mdb"), "SELECT count(*) FROM Profil");
  return tout;
}

// Le plancher de l'import écrit les mêmes lignes que le programme, avant de mesurer.
void verifierEcritures(const QByteArray& f) {
  // Two separate new folders receive the same file, one through each path. fichier() has already
  // checked that these bytes can be read, which is why contenu is used directly. contenuEcrit
  // opens its own connections and so sees only committed rows.
  DossierVide parLeProgramme, parLePlancher;
  const echange::Lecture lecture = echange::lireEchange(f);
  echange::importer(echange::preparerApercu(*lecture.contenu, *parLeProgramme.o.bases), *parLeProgramme.o.bases);
  ecrirePlancher(importPlancher(f), parLePlancher.dossier.path());
  if (contenuEcrit(parLeProgramme.dossier.path()) != contenuEcrit(parLePlancher.dossier.path()))
    abandon("le plancher de l'import n'écrit pas les mêmes lignes que le programme");
}

const QByteArray& fichier(int facteur) {
  static std::map<int, QByteArray> fichiers;
  QByteArray& f = fichiers[facteur];
  // An empty entry means the file has not been made yet. The first call for a size builds it and
  // runs all the checks; later calls return the stored bytes. Each benchmark calls this before its
  // loop, which keeps the checks out of the measured time.
  if (f.isEmpty()) {
    f = echange::exporter(*source(facteur).bases, {});
    if (exportPlancher(source(facteur).racine) != f.toStdString())
      abandon("le plancher de l'export n'écrit pas le même document que le programme");
    const echange::Lecture lecture = echange::lireEchange(f);
    if (!lecture.contenu) abandon("le fichier exporté est refusé : " + lecture.erreur.toStdString());
    verifierLignes(importPlancher(f), *lecture.contenu);
    verifierEcritures(f);
  }
  return f;
}

void exportProgramme(benchmark::State& etat, int facteur) {
  // Called for its checks; the bytes are not needed here.
  fichier(facteur);
  Ouvertes& o = source(facteur);
  for (auto _ : etat) benchmark::DoNotOptimize(echange::exporter(*o.bases, {}).size());
}

void exportPlancherMesure(benchmark::State& etat, int facteur) {
  fichier(facteur);
  const QString racine = source(facteur).racine;
  // Each turn opens and closes its three connections, while exportProgramme reuses those held by
  // source().
  for (auto _ : etat) benchmark::DoNotOptimize(exportPlancher(racine).size());
}

void importProgramme(benchmark::State& etat, int facteur) {
  const QByteArray& f = fichier(facteur);
  for (auto _ : etat) {
    etat.PauseTiming();
    // Each turn needs a new folder, since the previous import filled the last one. Creating it,
    // and deleting it at the end of the turn, happen while the clock is paused.
    auto vide = std::make_unique<DossierVide>();
    etat.ResumeTiming();
    const echange::Lecture lecture = echange::lireEchange(f);
    const echange::Apercu apercu = echange::preparerApercu(*lecture.contenu, *vide->o.bases);
    benchmark::DoNotOptimize(echange::importer(apercu, *vide->o.bases).ajoutees);
    etat.PauseTiming();
    vide.reset();
    etat.ResumeTiming();
  }
}

void importPlancherMesure(benchmark::State& etat, int facteur) {
  const QByteArray& f = fichier(facteur);
  for (auto _ : etat) {
    etat.PauseTiming();
    auto vide = std::make_unique<DossierVide>();
    etat.ResumeTiming();
    // The plancher gets only the path and opens its own connections, so their opening and closing
    // are part of the measured time.
    ecrirePlancher(importPlancher(f), vide->dossier.path());
    etat.PauseTiming();
    vide.reset();
    etat.ResumeTiming();
  }
}

// Les étapes de l'import, en secondes par tour : lecture vérifiée, aperçu, écriture.
void importEtapes(benchmark::State& etat, int facteur) {
  using Horloge = std::chrono::steady_clock;
  const QByteArray& f = fichier(facteur);
  double lecture = 0, apercu = 0, ecriture = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    auto vide = std::make_unique<DossierVide>();
    etat.ResumeTiming();
    // These clock readings split the turn into its steps, independently of the benchmark's own
    // timer; each end is the next start, so nothing falls between two steps.
    const auto t0 = Horloge::now();
    const echange::Lecture lue = echange::lireEchange(f);
    const auto t1 = Horloge::now();
    const echange::Apercu a = echange::preparerApercu(*lue.contenu, *vide->o.bases);
    const auto t2 = Horloge::now();
    benchmark::DoNotOptimize(echange::importer(a, *vide->o.bases).ajoutees);
    const auto t3 = Horloge::now();
    lecture += std::chrono::duration<double>(t1 - t0).count();
    apercu += std::chrono::duration<double>(t2 - t1).count();
    ecriture += std::chrono::duration<double>(t3 - t2).count();
    etat.PauseTiming();
    vide.reset();
    etat.ResumeTiming();
  }
  // The sums cover all turns and kAvgIterations divides them by the number of turns: 2.5 s over 10
  // turns is shown as 0.25.
  etat.counters["lecture_s"] = benchmark::Counter(lecture, benchmark::Counter::kAvgIterations);
  etat.counters["apercu_s"] = benchmark::Counter(apercu, benchmark::Counter::kAvgIterations);
  etat.counters["ecriture_s"] = benchmark::Counter(ecriture, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  for (int facteur : mesure::kFacteurs) {
    const std::string taille = mesure::nomTaille(facteur);
    mesure::Reglage reglage;
    reglage.repetitions = 3;
    reglage.objectif = 2.0;
    mesure::paire("export-echange", taille, [=](benchmark::State& e) { exportProgramme(e, facteur); },
                  [=](benchmark::State& e) { exportPlancherMesure(e, facteur); }, reglage);
    mesure::paire("import-echange", taille, [=](benchmark::State& e) { importProgramme(e, facteur); },
                  [=](benchmark::State& e) { importPlancherMesure(e, facteur); }, reglage);
    // Registered directly and not through mesure::paire, because the steps have no plancher to be
    // compared with. The lambda copies facteur, as it runs after this loop has ended.
    benchmark::RegisterBenchmark(("import-echange-etapes/" + taille).c_str(),
                                 [=](benchmark::State& e) { importEtapes(e, facteur); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return mesure::lancer(argc, argv);
}
