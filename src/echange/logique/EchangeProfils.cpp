// Les profils de lanceurs dans le fichier d'échange : chaque profil avec ses sorts manqués et son jour
// en cours, ses jeux du jour nommés, le propriétaire des livres, et les règles de la campagne. Tout vit
// dans Joueur.mdb ; un profil s'y retrouve par son Uid, que les autres tables citent.
#include "data/Francais.h"
#include "data/Identites.h"
#include "data/Valeur.h"
#include "echange/logique/Echange.h"
#include "echange/logique/EchangeInterne.h"
#include "profils/logique/ReglesCampagne.h"
#include "spellbook/logique/LivresSauves.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace quelvane::echange {

using namespace interne;

// The order is relied on by position: 0 is the spell name, 1 the caster level, 2 the cited uid.
// profilsIci selects NULL for the third column, since SortManque gives it no uid, and ecrireSuite
// reads column 1 directly.
const QStringList& champsSortManque() {
  static const QStringList champs{QStringLiteral("Sort"), QStringLiteral("NiveauLanceur"), QStringLiteral("uidSort")};
  return champs;
}

// Keep this order in step with the SELECT on Jour in profilsIci and the INSERT in ecrireSuite,
// which binds a row as ?2 to ?6 without naming its values. texteSorts also receives columns 1, 2
// and 4 as bare numbers.
const QStringList& champsJour() {
  static const QStringList champs{QStringLiteral("Position"), QStringLiteral("Niveau"), QStringLiteral("Sort"),
                                  QStringLiteral("Origine"), QStringLiteral("Lance")};
  return champs;
}

// The first four columns of champsJour() without Lance: a named set is a plan, so it carries no
// cast mark. The INSERT into EnsembleSort binds them in this order as ?2 to ?5.
const QStringList& champsSortDuJeu() {
  static const QStringList champs{QStringLiteral("Position"), QStringLiteral("Niveau"), QStringLiteral("Sort"),
                                  QStringLiteral("Origine")};
  return champs;
}

namespace interne {

// Nom must stay first, because the name is read as value(0) throughout. The ten fields also match
// ?2 to ?11 in the two INSERT statements on Profil, so adding a field means adding a placeholder
// there; the UPDATE numbers its own.
const QStringList& champsProfil() {
  static const QStringList champs{QStringLiteral("Nom"),        QStringLiteral("Classe"),   QStringLiteral("Ecole"),
                                  QStringLiteral("Lanceur"),    QStringLiteral("Divinite"), QStringLiteral("Specialite"),
                                  QStringLiteral("Niveau"),     QStringLiteral("Intelligence"),
                                  QStringLiteral("Sagesse"),    QStringLiteral("Notes")};
  return champs;
}

}  // namespace interne

namespace {

const QString kGenreLivre = QStringLiteral("Livre");

// Used when writing JSON. On the way back, depuis() goes by the JSON type and doesn't need the
// field name.
bool estEntier(const QString& champ) {
  return champ == u"Niveau" || champ == u"Intelligence" || champ == u"Sagesse" || champ == u"NiveauLanceur" ||
         champ == u"Position";
}

// Les champs de ces tables ont leur propre type : des entiers, un booléen (lancé ou non), des textes.
Json enJson(const QString& champ, const QVariant& valeur) {
  // Null is tested first, otherwise an unset level would leave as 0 and an unset Lance as false,
  // and the reader could no longer tell them from real values.
  if (valeur.isNull()) return nullptr;
  if (champ == u"Lance") return valeur.toLongLong() != 0;
  if (estEntier(champ)) return valeur.toLongLong();
  return data::texteDeValeur(valeur).toStdString();
}

// The reverse of enJson: true and false become 1 and 0, the form in which Lance is stored. The
// value must already be null, a boolean, an integer or a string, because the last line throws on
// anything else, a decimal number included.
QVariant depuis(const Json& valeur) {
  if (valeur.is_null()) return {};
  if (valeur.is_boolean()) return QVariant::fromValue<qlonglong>(valeur.get<bool>() ? 1 : 0);
  if (valeur.is_number_integer()) return QVariant::fromValue<qlonglong>(valeur.get<qlonglong>());
  return QString::fromStdString(valeur.get<std::string>());
}

// Pairs names and values by position. A row shorter than champs yields nulls for the missing tail.
// A null uidSort is left out of the object altogether, whereas the other fields are written as
// JSON null.
Json objetDe(const QStringList& champs, const QVariantList& valeurs) {
  Json objet = Json::object();
  for (qsizetype i = 0; i < champs.size(); ++i)
    if (!(champs[i] == u"uidSort" && valeurs.value(i).isNull()))
      objet[champs[i].toStdString()] = enJson(champs[i], valeurs.value(i));
  return objet;
}

// The result has exactly one value per field, with a null where the key is absent, so callers can
// go on reading by position. A missed spell without uidSort gives {name, level, null}.
QVariantList valeursDe(const Json& objet, const QStringList& champs) {
  QVariantList valeurs;
  for (const QString& champ : champs) {
    const auto trouve = objet.find(champ.toStdString());
    valeurs << (trouve == objet.end() ? QVariant() : depuis(*trouve));
  }
  return valeurs;
}

// Starting from Json::array() makes an empty list come out as [] rather than null.
Json tableauDe(const QStringList& champs, const QList<QVariantList>& lignes) {
  Json tableau = Json::array();
  for (const QVariantList& l : lignes) tableau.push_back(objetDe(champs, l));
  return tableau;
}

// Collects the rows before returning, which lets callers run a further query for each row without
// nesting it inside this one.
QList<QVariantList> lignes(data::Base& base, const QString& sql, const data::Parametres& parametres) {
  QList<QVariantList> resultat;
  base.parcourir(sql, parametres, [&](const QVariantList& v) { resultat << v; });
  return resultat;
}

// Les profils d'ici, avec tout ce qui s'y rattache ; un seul si `seul` est donné.
std::vector<Fiche> profilsIci(data::Base& joueur, const QString& seul = {}) {
  std::vector<Fiche> profils;
  QString sql = QStringLiteral("SELECT Uid,") + listeChamps(champsProfil()) + QStringLiteral(" FROM Profil");
  // The WHERE clause and its parameter depend on the same test on seul; they must change together
  // or the bound values no longer match the SQL.
  if (!seul.isEmpty()) sql += QStringLiteral(" WHERE Uid = ?1");
  sql += QStringLiteral(" ORDER BY rowid");
  joueur.parcourir(sql, seul.isEmpty() ? data::Parametres{} : data::Parametres{seul}, [&](const QVariantList& v) {
    // Column 0 is the Uid, so mid(1) leaves precisely the values of champsProfil(), in order.
    profils.push_back(Fiche{Sorte::Profil, v.at(0).toString(), v.mid(1), {}, {}});
  });
  // The attached lists are read in a second pass, once the walk through Profil is over. The
  // aliases matter little here, but the column order does: it follows champsSortManque(),
  // champsJour() and champsSortDuJeu().
  for (Fiche& p : profils) {
    p.manques = lignes(joueur, QStringLiteral("SELECT Sort, NiveauLanceur, NULL FROM SortManque WHERE Profil = ?1 ORDER BY rowid"),
                       {p.uid});
    p.jour = lignes(joueur,
                    QStringLiteral("SELECT Position, Niveau, Sort, Origine, Lance FROM Jour WHERE Profil = ?1 ORDER BY Position"),
                    {p.uid});
    // Sets come in row order, and their spells by Position and then rowid, which gives a steady
    // order when two spells of a set share a position. The comparison in ecartsProfil depends on
    // that order.
    for (const QVariantList& e : lignes(joueur, QStringLiteral("SELECT Uid, Nom FROM Ensemble WHERE Profil = ?1 ORDER BY rowid"),
                                        {p.uid}))
      p.jeux << Fiche::Jeu{e.at(0).toString(), e.at(1).toString(),
                           lignes(joueur,
                                  QStringLiteral("SELECT Position, Niveau, Sort, Origine FROM EnsembleSort WHERE Ensemble = ?1 "
                                                 "ORDER BY Position, rowid"),
                                  {e.at(0)})};
  }
  return profils;
}

// La même égalité sans casse que celle des noms de profils dans Joueur.mdb (FR_NOCASE).
QString cleDeNom(const QString& nom) { return data::cleSansCasse(nom.trimmed()); }

}  // namespace

// ─── Export ─────────────────────────────────────────────────────────────────────────────────────

namespace interne {

void exporterProfils(Bases& bases, const ChoixExport& choix, Json& racine) {
  using P = ChoixExport::Portee;
  const bool tout = choix.portee == P::Tout;
  // Other scopes carry no profile data, so racine is left untouched. For the two that go on,
  // racine must already hold its spells and books, since both are consulted below.
  if (!tout && choix.portee != P::Profils) return;
  data::Base& joueur = bases.joueur;
  std::vector<Fiche> profils;
  joueur.lectures([&] { profils = profilsIci(joueur, tout ? QString() : choix.profil); });

  // Un sort manqué cite le sort du fichier quand un seul sort de magicien y porte ce nom.
  QHash<QString, std::string> uidParNom;
  // Names met more than once. The hash keeps just the last uid for a name, so without this set a
  // missed spell could cite the wrong one of two namesakes. With two spells called "Bouclier",
  // neither uid is cited and the line travels by name alone.
  QSet<QString> ambigus;
  if (racine.contains("sortsMagicien"))
    for (const Json& sort : racine["sortsMagicien"]) {
      const QString nom = QString::fromStdString(sort["Sort"].get<std::string>());
      // The test must come before the insertion; the other way round, every name would look like a
      // duplicate of itself.
      if (uidParNom.contains(nom)) ambigus.insert(nom);
      uidParNom.insert(nom, sort["uid"].get<std::string>());
    }

  Json tableau = Json::array(), jeux = Json::array();
  QSet<QString> exportes;
  for (const Fiche& p : profils) {
    Json objet = objetDe(champsProfil(), p.valeurs);
    objet["uid"] = p.uid.toStdString();
    Json manques = Json::array();
    for (const QVariantList& m : p.manques) {
      // The database row has a null third column, so objetDe leaves uidSort out. The key appears
      // only if the next lines find a single spell of that name.
      Json ligne = objetDe(champsSortManque(), m);
      const QString nom = m.value(0).toString();
      if (uidParNom.contains(nom) && !ambigus.contains(nom)) ligne["uidSort"] = uidParNom.value(nom);
      manques.push_back(std::move(ligne));
    }
    objet["sortsManques"] = std::move(manques);
    objet["jour"] = tableauDe(champsJour(), p.jour);
    tableau.push_back(std::move(objet));
    // Sets go to a top-level array instead of inside their profile, and "profil" carries the link
    // back. lireProfils uses that uid to reattach them.
    for (const Fiche::Jeu& jeu : p.jeux)
      jeux.push_back({{"uid", jeu.uid.toStdString()},
                      {"profil", p.uid.toStdString()},
                      {"Nom", jeu.nom.toStdString()},
                      {"sorts", tableauDe(champsSortDuJeu(), jeu.sorts)}});
    // Remembers which profiles are really in the file, so that a book's owner is written only if
    // the reader will be able to find it.
    exportes.insert(p.uid);
  }
  // An absent key stands for "nothing to bring": empty arrays are not written, and the reader
  // tests for the key before using it.
  if (!tableau.empty()) racine["profils"] = std::move(tableau);
  if (!jeux.empty()) racine["jeuxDuJour"] = std::move(jeux);

  // Le propriétaire d'un livre voyage quand le livre et son profil sont tous deux dans le fichier.
  if (racine.contains("livres"))
    for (Json& livre : racine["livres"]) {
      const QVariant proprietaire = joueur.valeur(QStringLiteral("SELECT Profil FROM ProprietaireLivre WHERE Livre = ?1"),
                                                  {QString::fromStdString(livre["uid"].get<std::string>())});
      // An owner outside the export is dropped silently. Writing it would make the file
      // unreadable, because lireProfils refuses a book whose owner isn't among the file's
      // profiles.
      if (!proprietaire.isNull() && exportes.contains(proprietaire.toString()))
        livre["proprietaire"] = proprietaire.toString().toStdString();
    }

  // Les règles ne partent qu'avec toutes les données, et seulement si le joueur en a choisi.
  if (tout && joueur.valeur(QStringLiteral("SELECT count(*) FROM RegleCampagne")).toInt() > 0) {
    // The complete set of settings is written, in the string form given by valeursDesRegles, even
    // if the player's table holds just some of them.
    Json regles = Json::object();
    for (const auto& [cle, valeur] : profils::valeursDesRegles(profils::lireReglesCampagne(joueur)))
      regles[cle.toStdString()] = valeur.toStdString();
    racine["reglesCampagne"] = std::move(regles);
  }
}

// ─── Lecture ────────────────────────────────────────────────────────────────────────────────────

std::optional<QString> texteFicheProfils(const Json& document, const QStringList& parties) {
  // An empty path gives an empty name here, which matches no table and ends in nullopt, leaving
  // the caller to describe the position another way.
  const QString& tableau = parties.value(0);
  if (tableau == u"reglesCampagne") return QStringLiteral("les règles de la campagne");
  if (tableau != u"profils" && tableau != u"jeuxDuJour") return std::nullopt;
  const bool profil = tableau == u"profils";
  if (parties.size() < 2) return QStringLiteral("le tableau « ") + tableau + QStringLiteral(" »");
  // Paths count from 0 and messages from 1: the path profils/2 reads "le profil n° 3".
  const int numero = parties[1].toInt();
  QString t = (profil ? QStringLiteral("le profil n° ") : QStringLiteral("l'ensemble du jour n° ")) + QString::number(numero + 1);
  const Json& liste = document[tableau.toStdString()];
  // The cast to unsigned turns a negative number into a huge one, so this single comparison
  // rejects both ends of the range.
  if (liste.is_array() && static_cast<std::size_t>(numero) < liste.size()) {
    const Json& fiche = liste[static_cast<std::size_t>(numero)];
    // The types are checked again because this text also has to describe malformed records, whose
    // Nom may be missing or not a string. substr bounds the length of the quoted name.
    if (fiche.is_object() && fiche.contains("Nom") && fiche["Nom"].is_string())
      t += QStringLiteral(" (« ") + QString::fromStdString(fiche["Nom"].get<std::string>().substr(0, 80)) + QStringLiteral(" »)");
  }
  // Four parts are needed to point at a row inside a record: profils/2/jour/4 adds ", sort du jour
  // n° 5". A shorter path such as profils/2/Nom stops at the record itself.
  if (parties.size() >= 4) {
    const QString n = QString::number(parties[3].toInt() + 1);
    if (parties[2] == u"sortsManques") t += QStringLiteral(", sort manqué n° ") + n;
    if (parties[2] == u"jour") t += QStringLiteral(", sort du jour n° ") + n;
    if (parties[2] == u"sorts") t += QStringLiteral(", sort n° ") + n;
  }
  return t;
}

// Works in dependency order: profiles first, then the sets and book owners that cite them, then
// the rules. contenu.fiches must already hold the spells and books. It stops at the first fault,
// leaving contenu partly filled, so a non-empty result means the content is not to be used.
QString lireProfils(const Json& document, Contenu& contenu) {
  QSet<QString> uidsMage;
  for (const Fiche& f : contenu.fiches)
    if (f.sorte == Sorte::Mage) uidsMage.insert(f.uid);
  // The stored number is the position in the JSON array and also in contenu.profils, since each
  // turn of the loop either appends one profile or returns. This holds provided contenu.profils is
  // empty on entry; the sets below use it as an index.
  QHash<QString, std::size_t> profilParUid, profilParNom;
  if (document.contains("profils")) {
    const Json& tableau = document["profils"];
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      const Json& objet = tableau[i];
      const QStringList parties{QStringLiteral("profils"), QString::number(i)};
      Fiche f{Sorte::Profil, QString::fromStdString(objet["uid"].get<std::string>()), valeursDe(objet, champsProfil()), {}, {}};
      // The stored index is shown plus one: if the first and third profiles share a uid, the fault
      // is reported on the third and names "profil n° 1".
      if (const auto deja = profilParUid.constFind(f.uid); deja != profilParUid.constEnd())
        return messageFaute(document, parties, QStringLiteral("cet identifiant est déjà celui du profil n° %1").arg(*deja + 1),
                            QStringLiteral("uid"));
      // Compared trimmed and without case, as the local names are: "Merlin" and " merlin " collide
      // here, in the file, rather than halfway through the import.
      const QString nom = cleDeNom(f.valeurs.value(0).toString());
      if (const auto deja = profilParNom.constFind(nom); deja != profilParNom.constEnd())
        return messageFaute(document, parties, QStringLiteral("le profil n° %1 porte déjà ce nom").arg(*deja + 1),
                            QStringLiteral("Nom"));
      QSet<QString> manques;
      if (objet.contains("sortsManques"))
        for (std::size_t j = 0; j < objet["sortsManques"].size(); ++j) {
          const QVariantList ligne = valeursDe(objet["sortsManques"][j], champsSortManque());
          const QStringList ici = parties + QStringList{QStringLiteral("sortsManques"), QString::number(j)};
          // A missing uidSort is accepted, the line then relying on its name. One that is present
          // must match a wizard spell of this same file; a spell known only to the local database
          // does not count.
          if (!ligne.value(2).isNull() && !uidsMage.contains(ligne.value(2).toString()))
            return messageFaute(document, ici, QStringLiteral("aucun sort de magicien du fichier ne porte cet identifiant"),
                                QStringLiteral("uidSort"));
          // Duplicates are judged on the exact name, by profile, even when the two lines cite
          // different uids.
          if (manques.contains(ligne.value(0).toString()))
            return messageFaute(document, ici, QStringLiteral("ce sort est déjà parmi les sorts manqués du profil"),
                                QStringLiteral("Sort"));
          manques.insert(ligne.value(0).toString());
          f.manques << ligne;
        }
      QSet<qlonglong> positions;
      if (objet.contains("jour"))
        for (std::size_t j = 0; j < objet["jour"].size(); ++j) {
          const QVariantList ligne = valeursDe(objet["jour"][j], champsJour());
          // A position may serve once per profile and day. Named sets get no such check further
          // down, which is why their reading order falls back on rowid.
          if (positions.contains(ligne.value(0).toLongLong()))
            return messageFaute(document, parties + QStringList{QStringLiteral("jour"), QString::number(j)},
                                QStringLiteral("cette place est déjà prise par un autre sort du jour"), QStringLiteral("Position"));
          positions.insert(ligne.value(0).toLongLong());
          f.jour << ligne;
        }
      // Recorded only once the whole profile has passed, just before it is appended, which keeps
      // these indexes aligned with contenu.profils.
      profilParUid.insert(f.uid, i);
      profilParNom.insert(nom, i);
      contenu.profils.push_back(std::move(f));
    }
  }
  if (document.contains("jeuxDuJour")) {
    const Json& tableau = document["jeuxDuJour"];
    QHash<QString, std::size_t> parUid;
    QSet<QString> noms;  // profil et nom : un profil n'a qu'un ensemble d'un nom
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      const Json& objet = tableau[i];
      const QStringList parties{QStringLiteral("jeuxDuJour"), QString::number(i)};
      Fiche::Jeu jeu{QString::fromStdString(objet["uid"].get<std::string>()),
                     QString::fromStdString(objet["Nom"].get<std::string>()), {}};
      const QString profil = QString::fromStdString(objet["profil"].get<std::string>());
      if (const auto deja = parUid.constFind(jeu.uid); deja != parUid.constEnd())
        return messageFaute(document, parties, QStringLiteral("cet identifiant est déjà celui de l'ensemble n° %1").arg(*deja + 1),
                            QStringLiteral("uid"));
      // The index found here is used below to attach the set, so the profiles must have been read
      // before this block, whatever the order of keys in the document.
      const auto proprietaire = profilParUid.constFind(profil);
      if (proprietaire == profilParUid.constEnd())
        return messageFaute(document, parties, QStringLiteral("aucun profil du fichier ne porte cet identifiant"),
                            QStringLiteral("profil"));
      // The separator keeps the two halves apart: without it, "ab" with "c" and "a" with "bc"
      // would give the same mark. Two profiles may each have a set called "Combat"; one profile
      // may not have both "Combat" and "combat".
      const QString marque = profil + u'\x1f' + cleDeNom(jeu.nom);
      if (noms.contains(marque))
        return messageFaute(document, parties, QStringLiteral("ce profil a déjà un ensemble de ce nom"), QStringLiteral("Nom"));
      for (const Json& sort : objet["sorts"]) jeu.sorts << valeursDe(sort, champsSortDuJeu());
      parUid.insert(jeu.uid, i);
      noms.insert(marque);
      contenu.profils[*proprietaire].jeux << std::move(jeu);
    }
  }
  if (document.contains("livres")) {
    const Json& tableau = document["livres"];
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      // No owner given is a valid case: proprietaire stays empty, and the preview then leaves the
      // local owner alone.
      if (!tableau[i].contains("proprietaire")) continue;
      const QString profil = QString::fromStdString(tableau[i]["proprietaire"].get<std::string>());
      if (!profilParUid.contains(profil))
        return messageFaute(document, {QStringLiteral("livres"), QString::number(i)},
                            QStringLiteral("aucun profil du fichier ne porte cet identifiant"), QStringLiteral("proprietaire"));
      const QString uid = QString::fromStdString(tableau[i]["uid"].get<std::string>());
      for (Fiche& f : contenu.fiches)
        if (f.sorte == Sorte::Livre && f.uid == uid) f.proprietaire = profil;
    }
  }
  if (document.contains("reglesCampagne")) {
    Fiche regles{Sorte::Regles, {}, {}, {}, {}};
    // A setting missing from the file still takes its place as a null, because completerApercu
    // matches values to keys by position.
    for (const QString& cle : profils::clesDesRegles()) {
      const auto trouve = document["reglesCampagne"].find(cle.toStdString());
      regles.valeurs << (trouve == document["reglesCampagne"].end() ? QVariant() : depuis(*trouve));
    }
    contenu.regles = std::move(regles);
  }
  return {};
}

}  // namespace interne

// ─── Aperçu ─────────────────────────────────────────────────────────────────────────────────────

namespace {

// Serves comparison, not display. uidSort is left out because local rows have no value there:
// counting it would make an unchanged profile look different as soon as its file cites a spell.
// The separator stops neighbouring fields from running together.
QString texteLigne(const QStringList& champs, const QVariantList& ligne) {
  QStringList morceaux;
  for (qsizetype i = 0; i < champs.size(); ++i)
    if (champs[i] != u"uidSort") morceaux << data::texteDeValeur(ligne.value(i));
  return morceaux.join(u'\x1f');
}

// Ce qu'un écran montre d'une liste de sorts : leur nom et leur niveau, dans l'ordre.
QString texteSorts(const QList<QVariantList>& lignes, int niveau, int sort, int lance = -1) {
  // niveau, sort and lance are column positions, and -1 means the list has no cast mark. With 1,
  // 2, 4, a day row {0, 3, "Vol", null, 1} shows as "Vol (niveau 3, lancé)".
  QStringList textes;
  for (const QVariantList& l : lignes) {
    QString t = l.value(sort).toString() + QStringLiteral(" (niveau ") + data::texteDeValeur(l.value(niveau));
    if (lance >= 0 && l.value(lance).toLongLong() != 0) t += QStringLiteral(", lancé");
    textes << t + u')';
  }
  return textes.join(QStringLiteral(" ; "));
}

// With sansOrdre both sides are sorted first, so {A, B} equals {B, A} while repeated rows still
// count. The lengths are compared up front, and a row counts as equal when all its compared fields
// have the same text.
bool memes(const QStringList& champs, QList<QVariantList> a, QList<QVariantList> b, bool sansOrdre) {
  if (a.size() != b.size()) return false;
  QStringList ta, tb;
  for (const QVariantList& l : a) ta << texteLigne(champs, l);
  for (const QVariantList& l : b) tb << texteLigne(champs, l);
  if (sansOrdre) {
    ta.sort();
    tb.sort();
  }
  return ta == tb;
}

// An empty list means identical, and completerApercu derives the state of the entry from that.
// Whatever should be noticed by the player must therefore produce a Difference here.
QList<Difference> ecartsProfil(const Fiche& ici, const Fiche& venue) {
  QList<Difference> liste;
  const QStringList& champs = champsProfil();
  for (qsizetype i = 0; i < champs.size(); ++i) {
    // Comparing as text avoids false differences between a number read from SQLite and the one
    // read from JSON.
    const QString ancien = data::texteDeValeur(ici.valeurs.value(i)), nouveau = data::texteDeValeur(venue.valeurs.value(i));
    if (ancien != nouveau) liste << Difference{champs[i], ancien, nouveau};
  }
  // Missed spells have no rank, so their order is ignored; the day is compared in order, with its
  // positions and cast marks.
  if (!memes(champsSortManque(), ici.manques, venue.manques, true))
    liste << Difference{QStringLiteral("Sorts manqués"), texteSorts(ici.manques, 1, 0), texteSorts(venue.manques, 1, 0)};
  if (!memes(champsJour(), ici.jour, venue.jour, false))
    liste << Difference{QStringLiteral("Jour en cours"), texteSorts(ici.jour, 1, 2, 4), texteSorts(venue.jour, 1, 2, 4)};
  // Chaque ensemble du fichier face au sien (même identifiant, ou même nom) ; ceux d'ici que le
  // fichier ne porte pas restent tels quels.
  for (const Fiche::Jeu& jeu : venue.jeux) {
    // The uid wins over the name. A set renamed elsewhere is matched to its old self even if
    // another local set now bears the new name.
    const auto sien = std::find_if(ici.jeux.begin(), ici.jeux.end(), [&](const Fiche::Jeu& j) { return j.uid == jeu.uid; });
    const auto homonyme = std::find_if(ici.jeux.begin(), ici.jeux.end(),
                                       [&](const Fiche::Jeu& j) { return cleDeNom(j.nom) == cleDeNom(jeu.nom); });
    const auto local = sien != ici.jeux.end() ? sien : homonyme;
    // The name is compared exactly here, though the match above ignores case: "combat" becoming
    // "Combat" is shown as a change.
    if (local != ici.jeux.end() && local->nom == jeu.nom && memes(champsSortDuJeu(), local->sorts, jeu.sorts, false)) continue;
    // Empty when the set is new here. When the name changes, the old one is put in front of the
    // spells, as in "« Combat » : Vol (niveau 3)", since the heading shows the new name.
    const QString ancien = local == ici.jeux.end()
                               ? QString()
                               : (local->nom == jeu.nom ? QString() : QStringLiteral("« %1 » : ").arg(local->nom)) +
                                     texteSorts(local->sorts, 1, 2);
    liste << Difference{QStringLiteral("Ensemble « %1 »").arg(jeu.nom), ancien, texteSorts(jeu.sorts, 1, 2)};
  }
  return liste;
}

// Tries "Merlin (importé)", then "Merlin (importé 2)", and so on until one is free. The result is
// added to pris, so two entries of the same preview don't receive the same suggestion. existe is
// an optional second test for names recorded elsewhere, such as on disk.
QString autreNomLibre(const QString& nom, QSet<QString>& pris, const std::function<bool(const QString&)>& existe = {}) {
  for (int n = 1;; ++n) {
    const QString essai = nom + (n == 1 ? QStringLiteral(" (importé)") : QStringLiteral(" (importé %1)").arg(n));
    if (pris.contains(cleDeNom(essai)) || (existe && existe(essai))) continue;
    pris.insert(cleDeNom(essai));
    return essai;
  }
}

// Le réglage nommé comme l'écran des règles de la campagne le dit.
QString nomDuReglage(const QString& cle) {
  if (cle == u"JetApprentissage") return QStringLiteral("Jet pour apprendre");
  if (cle == u"CoutCopie") return QStringLiteral("Coût de la copie");
  if (cle == u"CoutCopieOrParNiveau") return QStringLiteral("Or par niveau du sort");
  if (cle == u"CoutCopieJoursParNiveau") return QStringLiteral("Jours par niveau du sort");
  if (cle == u"AccesMineur") return QStringLiteral("Accès mineur d'un prêtre");
  // An unknown key is shown as it stands, so a new setting still appears in the preview before it
  // has a label.
  return cle;
}

QString texteRegle(const QString& cle, const QString& valeur) {
  if (cle == u"JetApprentissage" || cle == u"CoutCopie") return valeur == u"1" ? QStringLiteral("oui") : QStringLiteral("non");
  // A value that accesMineurDeCle doesn't recognise falls through and is shown raw.
  if (cle == u"AccesMineur")
    if (const auto acces = profils::accesMineurDeCle(valeur)) return profils::texteAccesMineur(*acces);
  return valeur;
}

}  // namespace

namespace interne {

// Runs on a preview that already holds its other entries: the book entries must be there, with
// their state and local key, for their owners to be compared. It appends profiles, adjusts books
// in place, then appends the rules if they differ.
void completerApercu(const Contenu& contenu, Bases& bases, Apercu& apercu) {
  data::Base& joueur = bases.joueur;
  std::vector<Fiche> ici;
  QHash<QString, QString> nomsIci;  // uid → nom des profils d'ici
  joueur.lectures([&] {
    // Local profiles are read only if something will be compared with them: a profile in the file,
    // or a book that names its owner.
    if (!contenu.profils.empty() || std::any_of(apercu.entrees.begin(), apercu.entrees.end(), [](const Entree& e) {
          return e.fiche.sorte == Sorte::Livre && !e.fiche.proprietaire.isEmpty();
        }))
      ici = profilsIci(joueur);
  });
  // These pointers lead into ici, which must not grow or be moved after this point.
  QHash<QString, const Fiche*> parUid, parNom;
  QSet<QString> nomsPris;
  for (const Fiche& p : ici) {
    parUid.insert(p.uid, &p);
    parNom.insert(cleDeNom(p.valeurs.value(0).toString()), &p);
    nomsPris.insert(cleDeNom(p.valeurs.value(0).toString()));
    nomsIci.insert(p.uid, p.valeurs.value(0).toString());
  }
  QHash<QString, QString> nomsDuFichier;
  // A first pass reserves all the file's names before any new one is suggested. Otherwise the
  // first profile could be offered "Merlin (importé)" while a later one in the file already has
  // that name.
  for (const Fiche& venue : contenu.profils) {
    nomsPris.insert(cleDeNom(venue.valeurs.value(0).toString()));
    nomsDuFichier.insert(venue.uid, venue.valeurs.value(0).toString());
  }

  for (const Fiche& venue : contenu.profils) {
    Entree e;
    e.fiche = venue;
    // Identity is tried before the name, and parIdentifiant remembers which one matched, because
    // the state depends on it.
    const Fiche* locale = parUid.value(venue.uid, nullptr);
    const bool parIdentifiant = locale != nullptr;
    if (!locale) locale = parNom.value(cleDeNom(venue.valeurs.value(0).toString()), nullptr);
    if (locale) {
      e.cleLocale = locale->uid;  // un profil d'ici se désigne par son Uid
      e.nomLocal = locale->valeurs.value(0).toString();
      e.differences = ecartsProfil(*locale, venue);
      // Same content is Identique even if only the name matched. With differences, a uid match is
      // the same profile changed elsewhere, and a name match is two distinct profiles competing
      // for one name.
      e.etat = e.differences.isEmpty() ? Etat::Identique : parIdentifiant ? Etat::Change : Etat::Conflit;
      if (e.etat != Etat::Identique) e.autreNom = autreNomLibre(venue.valeurs.value(0).toString(), nomsPris);
    }
    e.choix = choixPossibles(Sorte::Profil, e.etat).first();
    apercu.entrees.push_back(std::move(e));
  }

  // Le propriétaire d'un livre : un fichier qui n'en dit rien laisse celui d'ici.
  data::Identites identites(joueur);
  QSet<QString> livresPris;
  for (Entree& e : apercu.entrees) {
    if (e.fiche.sorte != Sorte::Livre || e.fiche.proprietaire.isEmpty()) continue;
    // A new book has no counterpart here, so nothing is looked up. For the others, cleLocale is
    // the key under which the local book is known.
    const std::optional<QString> livreIci =
        e.etat == Etat::Nouveau ? std::nullopt : identites.uidExistant(data::GenreFiche::Livre, e.cleLocale);
    QString proprietaireIci;
    if (livreIci)
      proprietaireIci = joueur.valeur(QStringLiteral("SELECT Profil FROM ProprietaireLivre WHERE Livre = ?1"), {*livreIci}).toString();
    // The uids are compared, not the names. A local book without an owner gives an empty string,
    // which differs from the file's owner and so is reported.
    if (e.etat == Etat::Nouveau || proprietaireIci == e.fiche.proprietaire) continue;
    // If the local owner isn't among the known profiles, its uid is shown instead of a name. The
    // file's owner has a name, since lireProfils accepted it.
    e.differences << Difference{QStringLiteral("propriétaire"), nomsIci.value(proprietaireIci, proprietaireIci),
                                nomsDuFichier.value(e.fiche.proprietaire)};
    // A book whose spells are the same but whose owner differs can't stay Identique, or the new
    // owner would go unnoticed. Its state is worked out again from the uid, and the default choice
    // and suggested name follow. Books already Change or Conflit keep theirs.
    if (e.etat == Etat::Identique) {
      e.etat = livreIci == e.fiche.uid ? Etat::Change : Etat::Conflit;
      e.choix = choixPossibles(e.etat).first();
      e.autreNom = autreNomLibre(e.fiche.valeurs.value(0).toString(), livresPris, [&](const QString& nom) {
        return QFile::exists(spellbook::fichierDuLivre(bases.dossierSauve, nom));
      });
    }
  }

  // Les règles de la campagne : montrées seulement quand elles diffèrent de celles d'ici.
  if (contenu.regles) {
    QHash<QString, QString> venues;
    const QStringList& cles = profils::clesDesRegles();
    // Settings absent from the file are not passed on, which leaves it to reglesDesValeurs to
    // decide what they are worth.
    for (qsizetype i = 0; i < cles.size(); ++i)
      if (!contenu.regles->valeurs.value(i).isNull()) venues.insert(cles[i], contenu.regles->valeurs.value(i).toString());
    const auto locales = profils::valeursDesRegles(profils::lireReglesCampagne(joueur));
    const auto fichier = profils::valeursDesRegles(profils::reglesDesValeurs(venues));
    Entree e;
    e.fiche = Fiche{Sorte::Regles, {}, {}, {}, {}};
    // Both lists come from valeursDesRegles, so the same index is taken to mean the same setting.
    // All values are kept in the entry, not just the differing ones, because the import rewrites
    // the whole table.
    for (qsizetype i = 0; i < fichier.size(); ++i) {
      e.fiche.valeurs << fichier[i].second;
      if (locales[i].second != fichier[i].second)
        e.differences << Difference{nomDuReglage(fichier[i].first), texteRegle(locales[i].first, locales[i].second),
                                    texteRegle(fichier[i].first, fichier[i].second)};
    }
    if (!e.differences.isEmpty()) {
      e.etat = Etat::Change;
      e.nomLocal = QStringLiteral("Règles d'ici");
      e.choix = choixPossibles(Sorte::Regles, e.etat).first();
      apercu.entrees.push_back(std::move(e));
    }
  }
}

}  // namespace interne

// ─── Import ─────────────────────────────────────────────────────────────────────────────────────

namespace {

QString nouvelUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Les sorts manqués, le jour et les ensembles du profil `uid` remplacés par ceux du fichier ; les
// ensembles d'ici que le fichier ne porte pas restent. `nomDuSort` : le nom d'un sort manqué.
void ecrireSuite(data::Base& joueur, const QString& uid, const Fiche& venue,
                 const std::function<QString(const QVariantList&)>& nomDuSort) {
  // Replacement, not merging: if the file has no missed spells or no day, the local ones are
  // cleared. The Profil row should already be written under this uid.
  joueur.executer(QStringLiteral("DELETE FROM SortManque WHERE Profil = ?1"), {uid});
  for (const QVariantList& m : venue.manques)
    joueur.executer(QStringLiteral("INSERT INTO SortManque (Profil, Sort, NiveauLanceur) VALUES (?1, ?2, ?3)"),
                    {uid, nomDuSort(m), m.value(1)});
  joueur.executer(QStringLiteral("DELETE FROM Jour WHERE Profil = ?1"), {uid});
  for (const QVariantList& j : venue.jour)
    joueur.executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                    data::Parametres{uid} + j);
  for (const Fiche::Jeu& jeu : venue.jeux) {
    // Three cases: the set's uid is unknown here and is used as is; it belongs to this profile and
    // that set is updated; or it belongs to another profile, and a new uid avoids taking that set
    // away.
    QString cible = jeu.uid;
    const QVariant profilDuJeu = joueur.valeur(QStringLiteral("SELECT Profil FROM Ensemble WHERE Uid = ?1"), {jeu.uid});
    // Le même identifiant déjà pris par l'ensemble d'un autre profil (un profil importé sous un autre
    // nom) : celui-ci en reçoit un neuf.
    if (!profilDuJeu.isNull() && profilDuJeu.toString() != uid) cible = nouvelUid();
    // L'ensemble d'ici du même nom est celui que le fichier remplace.
    joueur.parcourir(QStringLiteral("SELECT Uid FROM Ensemble WHERE Profil = ?1 AND Nom = ?2 COLLATE FR_NOCASE AND Uid <> ?3"),
                     {uid, jeu.nom, cible}, [&](const QVariantList& v) {
                       joueur.executer(QStringLiteral("DELETE FROM EnsembleSort WHERE Ensemble = ?1"), {v.at(0)});
                       joueur.executer(QStringLiteral("DELETE FROM Ensemble WHERE Uid = ?1"), {v.at(0)});
                     });
    // The upsert below keeps an existing Ensemble row but doesn't touch its spells, so the old
    // ones must go first or they would mix with the file's.
    joueur.executer(QStringLiteral("DELETE FROM EnsembleSort WHERE Ensemble = ?1"), {cible});
    // On an existing uid only the name changes: the owner has just been checked, and the row keeps
    // its rowid and hence its rank among the profile's sets.
    joueur.executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT(Uid) DO UPDATE SET Nom = excluded.Nom"),
                    {cible, uid, jeu.nom});
    for (const QVariantList& s : jeu.sorts)
      joueur.executer(QStringLiteral("INSERT INTO EnsembleSort (Ensemble, Position, Niveau, Sort, Origine) VALUES (?1, ?2, ?3, ?4, ?5)"),
                      data::Parametres{cible} + s);
  }
}

}  // namespace

namespace interne {

// Profiles come first because the book owners need uidIci, which that loop fills. A refused name
// throws after earlier entries may have been written, so the caller's transaction is what undoes
// them.
void importerProfils(const Apercu& apercu, Bases& bases, BilanImport& bilan) {
  data::Base& joueur = bases.joueur;
  data::Identites identites(joueur);
  // Un sort manqué suit le sort du fichier qu'il cite, même importé sous un autre nom.
  QHash<QString, QString> nomDesSorts;
  for (const Entree& e : apercu.entrees)
    if (e.fiche.sorte == Sorte::Mage && e.choix == Choix::Renommer) nomDesSorts.insert(e.fiche.uid, e.autreNom);
  // Takes the new name if the cited spell is being imported under another one, and otherwise the
  // name on the line. A line citing a spell renamed "Bouclier (importé)" is stored under that
  // name.
  const auto nomDuSort = [&](const QVariantList& manque) {
    return nomDesSorts.value(manque.value(2).toString(), manque.value(0).toString());
  };

  QHash<QString, QString> uidIci;  // uid d'un profil du fichier → celui du profil d'ici qui le porte
  for (const Entree& e : apercu.entrees) {
    if (e.fiche.sorte != Sorte::Profil) continue;
    const Fiche& f = e.fiche;
    QVariantList valeurs = f.valeurs;
    QString uid = f.uid;
    // Garder leaves with continue, so neither the attached lists nor the mapping at the end of the
    // loop are touched. The other three choices break and share those last steps, each having set
    // uid to the profile's final identifier.
    switch (e.choix) {
      case Choix::Garder:
        // Le même profil (identique, ou changé mais gardé) reste celui des livres du fichier ; un autre
        // profil du même nom n'en devient pas le propriétaire.
        if (e.etat == Etat::Identique || e.etat == Etat::Change) uidIci.insert(f.uid, e.cleLocale);
        continue;
      case Choix::Ajouter:
        joueur.executer(QStringLiteral("INSERT INTO Profil (Uid,") + listeChamps(champsProfil()) +
                            QStringLiteral(") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
                        data::Parametres{uid} + valeurs);
        // The profile keeps the uid it had in the file, so a later import of the same file
        // recognises it.
        identites.adopter(data::GenreFiche::Profil, valeurs.value(0).toString(), uid);
        ++bilan.ajoutees;
        break;
      // The name check comes before the writes of this case. Suppose A is "Merlin" and B is
      // "Gandalf" here: a file where A is now called "gandalf" is refused, since replacing A would
      // leave two profiles with one name.
      case Choix::Remplacer: {
        // Renommé ailleurs sous le nom d'un autre profil d'ici : deux profils du même nom, refusé.
        if (!joueur.valeur(QStringLiteral("SELECT Uid FROM Profil WHERE Nom = ?1 COLLATE FR_NOCASE AND Uid <> ?2 LIMIT 1"),
                           {valeurs.value(0).toString().trimmed(), e.cleLocale})
                 .isNull())
          throw std::invalid_argument(QStringLiteral("Le profil « %1 » du fichier prendrait le nom d'un autre profil d'ici : "
                                                     "importez-le sous un autre nom.")
                                          .arg(f.nom())
                                          .toStdString());
        // Un conflit remplacé : le profil d'ici prend l'identifiant du fichier, et ce qui le cite aussi.
        if (e.cleLocale != uid)
          for (const char* table : {"SortManque", "Jour", "Ensemble", "LivreEnCours", "ProprietaireLivre"})
            joueur.executer(QStringLiteral("UPDATE ") + QString::fromLatin1(table) + QStringLiteral(" SET Profil = ?1 WHERE Profil = ?2"),
                            {uid, e.cleLocale});
        QStringList affectations;
        // Numbering starts at 3 because ?1 is the new uid and ?2 the old one. Nom is bound to ?3,
        // and Notes, the tenth field, to ?12.
        for (qsizetype i = 0; i < champsProfil().size(); ++i)
          affectations << data::Base::identifiant(champsProfil()[i]) + QStringLiteral(" = ?") + QString::number(i + 3);
        joueur.executer(QStringLiteral("UPDATE Profil SET Uid = ?1, ") + affectations.join(u',') + QStringLiteral(" WHERE Uid = ?2"),
                        data::Parametres{uid, e.cleLocale} + valeurs);
        // The old name is released before the new one is registered. Both calls may carry the same
        // name, so the order leaves the adoption with the last word.
        identites.oublier(data::GenreFiche::Profil, e.nomLocal);
        identites.adopter(data::GenreFiche::Profil, valeurs.value(0).toString(), uid);
        ++bilan.remplacees;
        break;
      }
      case Choix::Renommer: {
        const QString nom = e.autreNom.trimmed();
        if (nom.isEmpty())
          throw std::invalid_argument(QStringLiteral("L'autre nom du profil « %1 » est vide.").arg(f.nom()).toStdString());
        // The check reads the table itself, so it also sees profiles added or renamed by earlier
        // entries of this import, which the preview could not.
        if (!joueur.valeur(QStringLiteral("SELECT Uid FROM Profil WHERE Nom = ?1 COLLATE FR_NOCASE LIMIT 1"), {nom}).isNull())
          throw std::invalid_argument(QStringLiteral("Un profil porte déjà le nom « %1 ».").arg(nom).toStdString());
        valeurs[0] = nom;
        // A fresh uid is required: the one in the file may be that of the local profile being kept
        // beside this copy.
        uid = nouvelUid();
        joueur.executer(QStringLiteral("INSERT INTO Profil (Uid,") + listeChamps(champsProfil()) +
                            QStringLiteral(") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
                        data::Parametres{uid} + valeurs);
        identites.adopter(data::GenreFiche::Profil, nom, uid);
        ++bilan.renommees;
        break;
      }
    }
    // Comes after the switch on purpose: the profile exists by now, and in a replaced conflict its
    // sets already bear the new uid, so ecrireSuite sees them as its own.
    ecrireSuite(joueur, uid, f, nomDuSort);
    // Lets the file's books follow their owner to its final uid, including a renamed copy with a
    // fresh one.
    uidIci.insert(f.uid, uid);
  }

  for (const Entree& e : apercu.entrees) {
    if (e.fiche.sorte != Sorte::Livre || e.choix == Choix::Garder || e.fiche.proprietaire.isEmpty()) continue;
    const auto profil = uidIci.constFind(e.fiche.proprietaire);
    if (profil == uidIci.constEnd()) continue;  // son profil n'a pas été importé : pas de lien inventé
    // The link must go to the book under the name it takes here, not the one in the file.
    const QString nom = e.choix == Choix::Renommer ? e.autreNom : e.fiche.valeurs.value(0).toString();
    const QString livre = identites.uid(data::GenreFiche::Livre, data::cleDe({nom}));
    // Deleting first means the new owner replaces the old one instead of being added beside it.
    joueur.executer(QStringLiteral("DELETE FROM ProprietaireLivre WHERE Livre = ?1"), {livre});
    joueur.executer(QStringLiteral("INSERT INTO ProprietaireLivre (Livre, Profil) VALUES (?1, ?2)"), {livre, *profil});
  }

  for (const Entree& e : apercu.entrees) {
    if (e.fiche.sorte != Sorte::Regles || e.choix != Choix::Remplacer) continue;
    // The table is emptied and then filled with one row per key. The values were stored in the
    // order of valeursDesRegles, and this loop relies on clesDesRegles giving the same order.
    joueur.executer(QStringLiteral("DELETE FROM RegleCampagne"));
    const QStringList& cles = profils::clesDesRegles();
    for (qsizetype i = 0; i < cles.size(); ++i)
      joueur.executer(QStringLiteral("INSERT INTO RegleCampagne (Cle, Valeur) VALUES (?1, ?2)"), {cles[i], e.fiche.valeurs.value(i)});
    bilan.reglesRemplacees = true;
  }
}

}  // namespace interne

}  // namespace quelvane::echange
