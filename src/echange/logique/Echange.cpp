/*
 * Holds what the exchange needs to know about each kind of fiche, converts values between the
 * bases and JSON, and builds the export. A fiche is a list of values without names: value i
 * belongs to field i of champsDe for its kind, and reading, keys and JSON all lean on that order.
 * exporter collects the fiches, finds their natural key, drops repeats, attaches the durable
 * identifier and returns the finished bytes, which ecrireExport then puts on disk. Books come from
 * their own files, while the other fiches, the validated list and the identifiers come from
 * separate bases.
 */
#include "echange/logique/Echange.h"

#include "catalogue/logique/RechercheExport.h"
#include "data/Nombre.h"
#include "data/NotesSorts.h"
#include "data/Tables.h"
#include "data/Valeur.h"
#include "echange/logique/EchangeInterne.h"
#include "profils/logique/ReglesCampagne.h"
#include "spellbook/logique/LivresSauves.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane::echange {

using namespace interne;

namespace {

// The numbers passed here are positions in tablesPartagees, so reordering those tables would
// silently change the meaning of the functions below.
const data::DefinitionTable& table(std::size_t index) { return data::tablesPartagees()[index]; }

}  // namespace

// There is no default case, which lets a compiler warn when a new kind is left out; the empty text
// after the switch serves only a value outside the enum.
QString texteSorte(Sorte sorte) {
  switch (sorte) {
    case Sorte::Mage:
      return QStringLiteral("sort de magicien");
    case Sorte::Pretre:
      return QStringLiteral("sort de prêtre");
    case Sorte::Divinite:
      return QStringLiteral("divinité");
    case Sorte::Specialiste:
      return QStringLiteral("prêtre spécialiste");
    case Sorte::Lanceur:
      return QStringLiteral("lanceur");
    case Sorte::Livre:
      return QStringLiteral("livre");
    case Sorte::Profil:
      return QStringLiteral("profil");
    case Sorte::Regles:
      return QStringLiteral("règles de la campagne");
  }
  return {};
}

QString titreSorte(Sorte sorte) {
  switch (sorte) {
    case Sorte::Mage:
      return QStringLiteral("Sorts de magicien");
    case Sorte::Pretre:
      return QStringLiteral("Sorts de prêtre");
    case Sorte::Divinite:
      return QStringLiteral("Divinités");
    case Sorte::Specialiste:
      return QStringLiteral("Prêtres spécialistes");
    case Sorte::Lanceur:
      return QStringLiteral("Lanceurs");
    case Sorte::Livre:
      return QStringLiteral("Livres");
    case Sorte::Profil:
      return QStringLiteral("Profils");
    case Sorte::Regles:
      return QStringLiteral("Règles de la campagne");
  }
  return {};
}

// The order of the names is the order of Fiche::valeurs. The lists must also be lasting objects
// returned by reference, because clesJson recognises a list by its address.
const QStringList& champsDe(Sorte sorte) {
  // A book has no shared table of its own: its fiche is the name of its file and its size, the two
  // values lireLivre prepares.
  static const QStringList livre{QStringLiteral("nom"), QStringLiteral("taille")};
  switch (sorte) {
    case Sorte::Mage:
      return table(0).champs;
    case Sorte::Pretre:
      return table(1).champs;
    case Sorte::Divinite:
      return table(2).champs;
    case Sorte::Lanceur:
      return table(3).champs;
    case Sorte::Specialiste:
      return table(4).champs;
    case Sorte::Livre:
      return livre;
    case Sorte::Profil:
      return champsProfil();
    case Sorte::Regles:
      return profils::clesDesRegles();
  }
  return livre;
}

const QStringList& champsLigneLivre() { return table(5).champs; }
const QStringList& champsLigneListe() { return table(7).champs; }

// Builds the name shown to the player, with what tells namesakes apart in brackets: a mage spell
// "Bouclier" whose Ecole is "Abjuration" gives "Bouclier (Abjuration)". value() returns an empty
// variant when a position is missing, so a short fiche yields an incomplete name rather than a
// crash.
QString Fiche::nom() const {
  if (sorte == Sorte::Regles) return QStringLiteral("Règles de la campagne du fichier");
  const QString nom = valeurs.value(positionNom(sorte)).toString();
  if (sorte == Sorte::Specialiste) return valeurs.value(1).toString() + QStringLiteral(" (") + nom + u')';
  const int categorie = positionCategorie(sorte);
  if (categorie >= 0) return nom + QStringLiteral(" (") + valeurs.value(categorie).toString() + u')';
  return nom;
}

namespace interne {

// A book returns an empty name because it is a file and not a table, so callers that build a query
// must leave books out.
QString nomTable(Sorte sorte) {
  switch (sorte) {
    case Sorte::Mage:
      return table(0).nom;
    case Sorte::Pretre:
      return table(1).nom;
    case Sorte::Divinite:
      return table(2).nom;
    case Sorte::Lanceur:
      return table(3).nom;
    case Sorte::Specialiste:
      return table(4).nom;
    case Sorte::Livre:
      return {};
    case Sorte::Profil:
      return QStringLiteral("Profil");
    case Sorte::Regles:
      return QStringLiteral("RegleCampagne");
  }
  return {};
}

// Profiles and campaign rules share one genre, so a genre alone does not lead back to a single
// kind.
data::GenreFiche genreFiche(Sorte sorte) {
  switch (sorte) {
    case Sorte::Mage:
      return data::GenreFiche::Mage;
    case Sorte::Pretre:
      return data::GenreFiche::Pretre;
    case Sorte::Divinite:
      return data::GenreFiche::Divinite;
    case Sorte::Specialiste:
      return data::GenreFiche::Specialiste;
    case Sorte::Lanceur:
      return data::GenreFiche::Lanceur;
    case Sorte::Livre:
      return data::GenreFiche::Livre;
    case Sorte::Profil:
    case Sorte::Regles:
      return data::GenreFiche::Profil;
  }
  return data::GenreFiche::Mage;
}

// These texts are written into the file as its top-level keys, so changing one changes the format
// itself.
const char* cleJson(Sorte sorte) {
  switch (sorte) {
    case Sorte::Mage:
      return "sortsMagicien";
    case Sorte::Pretre:
      return "sortsPretre";
    case Sorte::Divinite:
      return "divinites";
    case Sorte::Specialiste:
      return "specialistes";
    case Sorte::Lanceur:
      return "lanceurs";
    case Sorte::Livre:
      return "livres";
    case Sorte::Profil:
      return "profils";
    case Sorte::Regles:
      return "reglesCampagne";
  }
  return "";
}

// The name is the first field except for a specialist, where it is looked up by title so that the
// position follows the table's definition.
int positionNom(Sorte sorte) {
  if (sorte == Sorte::Specialiste) return static_cast<int>(champsDe(sorte).indexOf(QStringLiteral("NomSpéc")));
  return 0;
}

// -1 means the kind has no category; callers test for it before reading a value.
int positionCategorie(Sorte sorte) {
  if (sorte == Sorte::Mage) return static_cast<int>(champsDe(sorte).indexOf(QStringLiteral("Ecole")));
  if (sorte == Sorte::Pretre) return static_cast<int>(champsDe(sorte).indexOf(QStringLiteral("Sphère")));
  return -1;
}

// Builds the key under which exporter looks up identifiers and notes and spots repeats. A spell
// hands over its name, its category and its second value, the last as a variant and not as text.
// The rules have no distinguishing value and get an empty key.
QString cleNaturelle(const Fiche& f) {
  const auto texte = [&](int i) { return f.valeurs.value(i).toString(); };
  switch (f.sorte) {
    case Sorte::Mage:
    case Sorte::Pretre:
      return data::cleSort(texte(0), texte(positionCategorie(f.sorte)), f.valeurs.value(1));
    case Sorte::Specialiste:
      return data::cleSpecialiste(texte(0), texte(positionNom(f.sorte)));
    case Sorte::Divinite:
    case Sorte::Lanceur:
    case Sorte::Livre:
    case Sorte::Profil:
      return data::cleDe({texte(0)});
    case Sorte::Regles:
      return {};
  }
  return {};
}

// Looser than cleNaturelle: case is folded and a spell's second value is left out. "Lumière" and
// "LUMIÈRE" in the same category give the same result, and so do two spells that differ only by
// that second value.
QString nomDeConflit(const Fiche& f) {
  QStringList parties{f.valeurs.value(positionNom(f.sorte)).toString().toCaseFolded()};
  if (f.sorte == Sorte::Specialiste) parties << f.valeurs.value(0).toString().toCaseFolded();
  if (const int c = positionCategorie(f.sorte); c >= 0) parties << f.valeurs.value(c).toString().toCaseFolded();
  return data::cleDe(parties);
}

// The decision rests on the field name alone, whatever the kind; a name not listed here is treated
// as text.
GenreChamp genreChamp(const QString& champ) {
  if (champ == u"Niveau") return GenreChamp::Nombre;
  if (champ == u"NbPage" || champ == u"taille") return GenreChamp::Entier;
  return GenreChamp::Texte;
}

namespace {
// Looks at the stored type and not at the content: a variant holding the text "12" is not a number
// here and is exported as text.
bool estNombre(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

// ^-?[0-9]{1,15}(,[0-9]{1,15})?$ : la règle des nombres, vérifiée sans expression régulière (une par
// fiche importée) ; comme le « $ » des expressions, un seul saut de ligne final est admis.
bool nombreBienEcrit(std::string_view t) {
  // One line break is removed and no more, so "2,5\n" passes and "2,5\n\n" fails.
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  // Moves i past a run of digits and accepts it if it has 1 to 15 of them; a run of 16 is consumed
  // whole and then refused.
  const auto chiffres = [&t](std::size_t& i) {
    const std::size_t debut = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > debut && i - debut <= 15;
  };
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  // For "-2,5" the sign is passed, "2" is read, the comma follows and "5" reaches the end, so the
  // text is accepted. ",5" stops here for lack of digits, and "2.5" stops at the point, which is
  // not a comma.
  if (!chiffres(i)) return false;
  if (i == t.size()) return true;
  if (t[i] != ',') return false;
  ++i;
  // Digits are required after the comma and nothing may follow them: "2," and "2,5x" are both
  // refused.
  return chiffres(i) && i == t.size();
}
}  // namespace

// A null value becomes a JSON null, so the field stays present in the object. A numeric field that
// holds text in the base falls through to the last line and is written as that text instead of
// being lost.
Json versJson(const QString& champ, const QVariant& valeur) {
  if (valeur.isNull()) return nullptr;
  switch (genreChamp(champ)) {
    case GenreChamp::Nombre:
      // Le texte de la règle des nombres, le même qu'à l'écran : ni exposant ni séparateur de milliers.
      if (estNombre(valeur)) return data::texteNombre(valeur.toDouble()).toStdString();
      break;
    case GenreChamp::Entier:
      if (estNombre(valeur)) return valeur.toLongLong();
      break;
    case GenreChamp::Texte:
      break;
  }
  return data::texteDeValeur(valeur).toStdString();
}

QVariant depuisJson(const QString& champ, const Json& valeur, QString& erreur) {
  return depuisJson(genreChamp(champ), valeur, erreur);
}

// The JSON type must already suit the field: on another type the library's get and get_ref throw
// and erreur is not filled. An empty variant comes back both for a null and for a badly written
// number, so the caller has to look at erreur to tell them apart.
QVariant depuisJson(GenreChamp genre, const Json& valeur, QString& erreur) {
  if (valeur.is_null()) return {};
  switch (genre) {
    case GenreChamp::Nombre: {
      // A true JSON number is accepted as well as the text form that versJson writes.
      if (valeur.is_number()) return valeur.get<double>();
      const std::string& ecrit = valeur.get_ref<const std::string&>();
      const QString texte = QString::fromStdString(ecrit);
      if (!nombreBienEcrit(ecrit)) {
        erreur = QStringLiteral("« ") + texte + QStringLiteral(" » n'est pas un nombre écrit comme « 2,5 »");
        return {};
      }
      return data::nombreAuDebut(texte);
    }
    case GenreChamp::Entier:
      return QVariant::fromValue<qlonglong>(valeur.get<qlonglong>());
    case GenreChamp::Texte: {
      const std::string& texte = valeur.get_ref<const std::string&>();
      // The length is passed explicitly, so a text containing a null character is not cut there.
      return QString::fromUtf8(texte.data(), qsizetype(texte.size()));
    }
  }
  return {};
}

// The columns keep the order of champs, which is what allows value i of a row to be paired with
// champs[i] later.
QString listeChamps(const QStringList& champs) {
  QStringList noms;
  for (const QString& c : champs) noms << data::Base::identifiant(c);
  return noms.join(u',');
}

// Sorting by rowid gives the rows a defined order, so reading an unchanged table again returns
// them in the same sequence.
QList<QVariantList> lignesDe(data::Base& base, const QString& nomTable, const QStringList& champs) {
  QList<QVariantList> lignes;
  base.parcourir(QStringLiteral("SELECT ") + listeChamps(champs) + QStringLiteral(" FROM ") +
                     data::Base::identifiant(nomTable) + QStringLiteral(" ORDER BY rowid"),
                 {}, [&](const QVariantList& v) { lignes << v; });
  return lignes;
}

ListeValidee lireListe(data::Base& liste) {
  ListeValidee l;
  liste.lectures([&] {
    l.majeurs = lignesDe(liste, QStringLiteral("TempMajeur"), champsLigneListe());
    l.mineurs = lignesDe(liste, QStringLiteral("TempMineur"), champsLigneListe());
    l.dieu = lignesDe(liste, QStringLiteral("TempDieu"), champsLigneListe());
  });
  return l;
}

Fiche lireLivre(const QString& chemin, const QString& nom) {
  auto livre = data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
  // The second value starts as an empty placeholder for the size; without it, the assignment to
  // valeurs[1] below would go past the end of the list.
  Fiche fiche{Sorte::Livre, {}, {nom, QVariant()}, {}, {}};
  livre->lectures([&] {
    fiche.valeurs[1] = livre->valeur(QStringLiteral("SELECT Taille FROM TailleLivre ORDER BY rowid LIMIT 1"));
    fiche.lignes = lignesDe(*livre, QStringLiteral("TempLivre"), champsLigneLivre());
  });
  return fiche;
}

// Gives the text shown for a value: null becomes an empty text, and a number in a numeric field
// goes through texteNombre as it does in versJson, so the screen and the file agree.
QString texteMontre(const QString& champ, const QVariant& valeur) {
  if (valeur.isNull()) return {};
  if (genreChamp(champ) == GenreChamp::Nombre && estNombre(valeur)) return data::texteNombre(valeur.toDouble());
  return data::texteDeValeur(valeur);
}

}  // namespace interne

// ─── Export ─────────────────────────────────────────────────────────────────────────────────────

namespace {

// Les clés JSON d'une liste de champs, converties une fois par liste (une par sorte) et non par fiche.
const std::vector<std::string>& clesJson(const QStringList& champs) {
  // The cache is keyed by the address of the list and not by its content. Callers must pass lists
  // that live as long as the program, like those of champsDe: the address of a temporary could be
  // reused by another list, which would then receive the wrong keys.
  static std::mutex garde;
  static std::map<const QStringList*, std::vector<std::string>> cache;
  const std::lock_guard verrou(garde);
  auto [place, neuve] = cache.try_emplace(&champs);
  if (neuve)
    for (const QString& champ : champs) place->second.push_back(champ.toStdString());
  // The reference stays valid after the lock is released, because a std::map does not move its
  // elements and a filled entry is not changed again.
  return place->second;
}

// A row shorter than its list of fields is completed with nulls, as value(i) returns an empty
// variant past the end.
Json ligneJson(const QStringList& champs, const QVariantList& valeurs) {
  const std::vector<std::string>& cles = clesJson(champs);
  Json objet = Json::object();
  for (qsizetype i = 0; i < champs.size(); ++i)
    objet[cles[static_cast<std::size_t>(i)]] = versJson(champs[i], valeurs.value(i));
  return objet;
}

// Les fiches d'une sorte qui vérifient la condition (texte du code, valeurs en paramètres).
void ajouterFiches(Bases& bases, Sorte sorte, const QString& condition, const data::Parametres& parametres,
                   std::vector<Fiche>& fiches) {
  // The same list drives the columns of the query and later the keys of the JSON object, so both
  // stay aligned.
  const QStringList& champs = champsDe(sorte);
  QString sql = QStringLiteral("SELECT ") + listeChamps(champs) + QStringLiteral(" FROM ") +
                data::Base::identifiant(nomTable(sorte));
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY rowid");
  bases.sorts.parcourir(sql, parametres, [&](const QVariantList& v) { fiches.push_back(Fiche{sorte, {}, v, {}, {}}); });
}

void ajouterLivre(Bases& bases, const QString& nom, std::vector<Fiche>& fiches) {
  fiches.push_back(lireLivre(spellbook::fichierDuLivre(bases.dossierSauve, nom), nom));
}

QStringList nomsDesLivres(const QString& dossierSauve) {
  QStringList noms;
  for (const spellbook::LivreSauve& livre : spellbook::livresSauves(dossierSauve)) noms << livre.nom;
  return noms;
}

}  // namespace

// Works in two stages: first it reads the chosen fiches into memory, then it turns them into JSON
// with identifiers and notes. Profiles and the validated list are added to the same object at the
// end, after the empty kinds have been removed.
QByteArray exporter(Bases& bases, const ChoixExport& choix, const data::Progression& progression) {
  using P = ChoixExport::Portee;
  std::vector<Fiche> fiches;
  std::optional<ListeValidee> liste;
  data::avancer(progression, 0, 1, QStringLiteral("Lecture des données"));
  // This block reads from bases.sorts alone; books are files and the validated list is in another
  // base, so they are read after it.
  bases.sorts.lectures([&] {
    switch (choix.portee) {
      case P::Tout:
        for (Sorte s : {Sorte::Mage, Sorte::Pretre, Sorte::Divinite, Sorte::Specialiste, Sorte::Lanceur})
          ajouterFiches(bases, s, {}, {}, fiches);
        break;
      case P::Sorte:
        if (choix.sorte != Sorte::Livre) ajouterFiches(bases, choix.sorte, {}, {}, fiches);
        break;
      case P::Pantheon:
        // A pantheon brings its deities and also the specialists attached to them, found through
        // the deity name they carry. Both comparisons use the same collation, so the two queries
        // agree on which deities belong to it.
        ajouterFiches(bases, Sorte::Divinite, QStringLiteral("Pant = ?1 COLLATE FR_NOCASE"), {choix.pantheon}, fiches);
        ajouterFiches(bases, Sorte::Specialiste,
                      QStringLiteral("NomDiv COLLATE FR_NOCASE IN (SELECT NomDiv FROM \"Divinité\" WHERE Pant = ?1 "
                                     "COLLATE FR_NOCASE)"),
                      {choix.pantheon}, fiches);
        break;
      case P::Sorts:
        // A spell is designated by name and level. IS is used for the level because in SQLite an
        // equality with NULL matches nothing, and a spell without a level would be missed. Several
        // rows may match one designation, and each of them is exported.
        for (const SortDesigne& s : choix.sorts)
          ajouterFiches(bases, s.pretre ? Sorte::Pretre : Sorte::Mage,
                        QStringLiteral("Sort = ?1 COLLATE FR_NOCASE AND Niveau IS ?2"), {s.nom, s.niveau}, fiches);
        break;
      case P::Livre:
      case P::Profils:
        break;
    }
  });
  // Books are reached either by exporting everything or by choosing their kind, which the switch
  // above left out because they have no table.
  if (choix.portee == P::Tout || (choix.portee == P::Sorte && choix.sorte == Sorte::Livre))
    for (const QString& nom : nomsDesLivres(bases.dossierSauve)) ajouterLivre(bases, nom, fiches);
  if (choix.portee == P::Livre) ajouterLivre(bases, choix.livre, fiches);
  if (choix.portee == P::Tout) {
    liste = lireListe(bases.liste);
  }

  // Chaque fiche reçoit son identifiant durable ; deux lignes de même clé n'en font qu'une dans le
  // fichier (elles porteraient le même identifiant et le fichier serait refusé à l'import).
  const qint64 total = static_cast<qint64>(fiches.size());
  QSet<QString> vues;
  Json racine = Json::object();
  racine["format"] = kFormat.toStdString();
  racine["version"] = kVersion;
  // Each kind receives an array in advance, so the loop can push into it without asking whether it
  // exists; the arrays still empty are erased afterwards.
  for (int s = 0; s < kNombreSortes; ++s) racine[cleJson(static_cast<Sorte>(s))] = Json::array();
  data::Identites identites(bases.joueur);
  data::NotesSorts notes(bases.joueur);
  // The notes of both spell genres are loaded once and then found by natural key, instead of being
  // queried for each spell.
  const QHash<QString, QString> notesMage = notes.toutes(data::GenreFiche::Mage),
                                notesPretre = notes.toutes(data::GenreFiche::Pretre);
  Json tableauNotes = Json::array();
  // Les identifiants déjà donnés, lus d'une requête par sorte : seules les fiches qui n'en ont pas
  // encore en demandent un.
  std::array<std::optional<QHash<QString, QString>>, kNombreSortes> uidsParCle;
  const auto uidDe = [&](Sorte sorte, const QString& cle) {
    // Filled when the first fiche of a kind arrives, so a kind absent from the export costs no
    // query.
    auto& connus = uidsParCle[static_cast<std::size_t>(sorte)];
    if (!connus) {
      connus.emplace();
      const QHash<QString, QString> cles = identites.cles(genreFiche(sorte));
      connus->reserve(cles.size());
      // cles() maps identifier to natural key; the pairs are turned round here because the search
      // starts from the key.
      for (auto it = cles.cbegin(); it != cles.cend(); ++it) connus->insert(it.value(), it.key());
    }
    if (const auto trouve = connus->constFind(cle); trouve != connus->constEnd()) return *trouve;
    // The identifier obtained here is not added to connus, and need not be: vues lets each key of
    // a kind through once.
    return identites.uid(genreFiche(sorte), cle);
  };
  // The identifiers asked for in the loop go through bases.joueur, so they share one transaction
  // instead of being handled one by one.
  bases.joueur.transaction([&] {
    for (qint64 i = 0; i < total; ++i) {
      Fiche& f = fiches[static_cast<std::size_t>(i)];
      // Reports one fiche in 256 to keep the display from slowing the loop: 600 fiches give three
      // reports, at 0, 256 and 512.
      if (i % 256 == 0) data::avancer(progression, i, total, titreSorte(f.sorte));
      const QString cle = cleNaturelle(f);
      // The kind is put in front because two kinds can share a key: a deity and a caster of the
      // same name both use that name alone, and without the prefix the second would be dropped as
      // a repeat.
      const QString marque = QString::number(static_cast<int>(f.sorte)) + cle;
      // The first row read wins; a later one with the same key is left out even if its other
      // fields differ.
      if (vues.contains(marque)) continue;
      vues.insert(marque);
      Json objet = ligneJson(champsDe(f.sorte), f.valeurs);
      // A book carries its spell lines inside its own object, in the order read from its file.
      if (f.sorte == Sorte::Livre) {
        Json lignes = Json::array();
        for (const QVariantList& l : f.lignes) lignes.push_back(ligneJson(champsLigneLivre(), l));
        objet["sorts"] = std::move(lignes);
      }
      const std::string uid = uidDe(f.sorte, cle).toStdString();
      objet["uid"] = uid;
      // The object is moved away here, so its identifier and its lines must be set before this
      // point.
      racine[cleJson(f.sorte)].push_back(std::move(objet));
      // La note voyage avec son sort, désignée par l'identifiant de celui-ci.
      if (f.sorte == Sorte::Mage || f.sorte == Sorte::Pretre) {
        // A missing note gives an empty text. A note made only of spaces is left out too, but one
        // that is kept is written untrimmed.
        const QString note = (f.sorte == Sorte::Mage ? notesMage : notesPretre).value(cle);
        if (!note.trimmed().isEmpty())
          tableauNotes.push_back({{"uid", uid},
                                  {"genre", data::texteGenre(genreFiche(f.sorte)).toStdString()},
                                  {"texte", note.toStdString()}});
      }
    }
  });
  // Runs before exporterProfils, so it cannot remove what that call adds to the object.
  for (int s = 0; s < kNombreSortes; ++s)
    if (racine[cleJson(static_cast<Sorte>(s))].empty()) racine.erase(cleJson(static_cast<Sorte>(s)));
  if (!tableauNotes.empty()) racine["notes"] = std::move(tableauNotes);
  exporterProfils(bases, choix, racine);
  // Present only in a full export. An empty list is still written, as three empty arrays, which
  // differs from a file that has no list.
  if (liste) {
    const auto tableau = [](const QList<QVariantList>& lignes) {
      Json t = Json::array();
      for (const QVariantList& l : lignes) t.push_back(ligneJson(champsLigneListe(), l));
      return t;
    };
    racine["listeValidee"] = {{"majeurs", tableau(liste->majeurs)}, {"mineurs", tableau(liste->mineurs)},
                              {"dieu", tableau(liste->dieu)}};
  }
  data::avancer(progression, total, total, QStringLiteral("Écriture du fichier"));
  // Indents with one tab per level and leaves accented letters as UTF-8. With replace, a byte
  // sequence that is not valid UTF-8 becomes a replacement character, whereas the default handling
  // would throw and lose the whole export.
  const std::string texte = racine.dump(1, '\t', false, Json::error_handler_t::replace);
  return QByteArray(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The result reads the opposite way from a success flag: nullopt means the file was written, and a
// text is the error to show.
std::optional<QString> ecrireExport(const QString& chemin, const QByteArray& contenu) {
  QString erreur;
  if (catalogue::ecrireFichier(chemin, contenu, erreur)) return std::nullopt;
  return QStringLiteral("Le fichier d'échange n'a pas pu être écrit (") + chemin + QStringLiteral(") : ") + erreur + u'.';
}

}  // namespace quelvane::echange
