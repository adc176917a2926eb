/*
 * Reads, lists, writes and deletes rows of `Divinité`, and picks the image file for a deity's
 * symbol. The lookups turn a name into a rowid, and that rowid is what the text, save and delete
 * functions take. champsDivinite links each box to its column; the length check, the reading and
 * the saving all walk that one list, so they cover the same columns in the same order. Nothing but
 * that constant list is kept between calls.
 */
#include "deities/logique/Divinites.h"

#include "data/Francais.h"

#include <QFileInfo>

#include <algorithm>

namespace quelvane::deities {

namespace {

// Raw table name, handed as is to base.ligne and base.selection; SQL assembled by hand goes
// through table() instead.
const QString kTable = QStringLiteral("Divinité");

QString table() { return data::Base::identifiant(kTable); }

QVariant identifiant(qint64 ligne) { return QVariant::fromValue<qlonglong>(ligne); }

}  // namespace

// Built once, on the first call, then shared by reference. A new entry here is at once read,
// length-checked and saved.
const QList<ChampDivinite>& champsDivinite() {
  static const QList<ChampDivinite> champs{
      {kBoiteNom, QStringLiteral("NomDiv")},        {QStringLiteral("TAl"), QStringLiteral("Al")},
      {QStringLiteral("TEtat"), QStringLiteral("Etat")}, {QStringLiteral("TName"), QStringLiteral("Name")},
      {kBoitePantheon, QStringLiteral("Pant")},     {QStringLiteral("TRang"), QStringLiteral("Rang")},
      {QStringLiteral("TRéf"), QStringLiteral("RefDiv")}, {QStringLiteral("TSurnom"), QStringLiteral("SurnomDiv")},
      {QStringLiteral("TSymb"), QStringLiteral("Symb")}, {QStringLiteral("TZones"), QStringLiteral("Zones")},
      {QStringLiteral("TLanceurs"), QStringLiteral("Lanceurs")}};
  return champs;
}

bool boiteAPlusieursLignes(const QString& boite) {
  return boite == u"TSurnom" || boite == u"TZones" || boite == u"TSymb";
}

int longueurMaximale(const QString& boite) { return boiteAPlusieursLignes(boite) ? kLongueurTexteLong : kLongueurLigne; }

QStringList boitesTropLongues(const TextesDivinite& textes) {
  QStringList trop;
  // Measures the trimmed text, because enregistrerDivinite trims before writing. In TName, 255
  // characters plus trailing blanks pass and 256 real ones are reported; the same 256 pass in
  // TZones, whose limit is 65535.
  for (const ChampDivinite& c : champsDivinite())
    if (textes.value(c.boite).trimmed().size() > longueurMaximale(c.boite)) trop << c.boite;
  return trop;
}

QStringList pantheons(data::Base& base) {
  // The grouping folds « Nordique » and « nordique » into one row, whose spelling is picked by the
  // engine. It promises no order, hence the sort afterwards.
  data::Enregistrements jeu = base.requete(QStringLiteral("SELECT Pant FROM ") + table() +
                               QStringLiteral(" WHERE Pant IS NOT NULL GROUP BY Pant COLLATE FR_NOCASE"));
  QStringList liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) liste << jeu.texte(QStringLiteral("Pant"));
  std::sort(liste.begin(), liste.end(), data::avantFrancais);
  return liste;
}

QList<DiviniteListee> divinitesDuPantheon(data::Base& base, const QString& pantheon) {
  // The rowid comes along so that two deities with the same name stay distinguishable, and it also
  // settles their order in the list.
  data::Enregistrements jeu = base.requete(QStringLiteral("SELECT rowid AS ligne, NomDiv, Rang FROM ") + table() +
                                   QStringLiteral(" WHERE Pant = ?1 COLLATE FR_NOCASE ORDER BY NomDiv COLLATE FR, rowid"),
                               {pantheon});
  QList<DiviniteListee> liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant())
    liste << DiviniteListee{jeu.champ(QStringLiteral("ligne")).toLongLong(), jeu.texte(QStringLiteral("NomDiv")),
                            jeu.texte(QStringLiteral("Rang"))};
  return liste;
}

std::optional<qint64> trouverDivinite(data::Base& base, const QString& nom, const QString& pantheon,
                                      std::optional<qint64> ligneListee) {
  // Le nom est comparé en entier, sans joker : « Tyr* » ne trouve que « Tyr* ».
  const QString condition = QStringLiteral("NomDiv = ?1 COLLATE FR_NOCASE AND Pant = ?2 COLLATE FR_NOCASE");
  // Tries the listed row first, so that with namesakes at rows 5 and 12, picking 12 returns 12. If
  // row 12 has been renamed, moved to another pantheon or deleted, the query below falls back to
  // the lowest matching rowid, here 5.
  if (ligneListee) {
    const QVariant meme = base.valeur(QStringLiteral("SELECT rowid FROM ") + table() + QStringLiteral(" WHERE ") +
                                          condition + QStringLiteral(" AND rowid = ?3"),
                                      {nom, pantheon, identifiant(*ligneListee)});
    if (!meme.isNull()) return meme.toLongLong();
  }
  const QVariant premiere = base.valeur(
      QStringLiteral("SELECT rowid FROM ") + table() + QStringLiteral(" WHERE ") + condition +
          QStringLiteral(" ORDER BY rowid LIMIT 1"),
      {nom, pantheon});
  if (premiere.isNull()) return std::nullopt;
  return premiere.toLongLong();
}

std::optional<qint64> premiereDiviniteNommee(data::Base& base, const QString& nom) {
  const QVariant ligne = base.valeur(QStringLiteral("SELECT rowid FROM ") + table() +
                                         QStringLiteral(" WHERE NomDiv = ?1 COLLATE FR_NOCASE ORDER BY rowid LIMIT 1"),
                                     {nom});
  if (ligne.isNull()) return std::nullopt;
  return ligne.toLongLong();
}

TextesDivinite textesDivinite(data::Base& base, qint64 ligne) {
  data::Enregistrements jeu = base.ligne(kTable, ligne);
  TextesDivinite textes;
  if (jeu.vide()) return textes;
  jeu.premier();
  for (const ChampDivinite& c : champsDivinite()) {
    const QVariant v = jeu.champ(c.champ);
    // Null columns are left out of the map, which lets the caller tell them apart from columns
    // holding an empty text.
    if (!v.isNull()) textes[c.boite] = v.toString();
  }
  return textes;
}

// Edits the given row, or adds one when `ligne` is empty. Lengths are not checked here:
// boitesTropLongues is a separate call, to be made beforehand.
qint64 enregistrerDivinite(data::Base& base, std::optional<qint64> ligne, const TextesDivinite& textes) {
  data::Enregistrements jeu = ligne ? base.ligne(kTable, *ligne) : base.selection(kTable, QStringLiteral("0"));
  if (ligne) {
    if (jeu.vide()) throw data::ErreurBase(QStringLiteral("Cette divinité n'existe plus dans la base"));
    jeu.premier();
    jeu.modifier();
  } else {
    jeu.ajouter();
  }
  try {
    // A box missing from the map gives an empty text, which is written over the column like any
    // other; when editing, pass every box whose content must survive.
    for (const ChampDivinite& c : champsDivinite()) jeu.ecrire(c.champ, textes.value(c.boite).trimmed());
    jeu.valider();
  } catch (...) {
    // Drops the pending edit before the error goes on to the caller, so a refusal halfway through
    // the columns leaves no partial record.
    jeu.annuler();
    throw;
  }
  return jeu.rowidEcrit();
}

bool supprimerDivinite(data::Base& base, qint64 ligne) {
  return base.executer(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE rowid = ?1"),
                       {identifiant(ligne)}) > 0;
}

bool nomDeFichierSimple(const QString& nom) {
  if (nom.isEmpty() || nom == u"." || nom == u"..") return false;
  return std::none_of(nom.cbegin(), nom.cend(), [](QChar c) {
    return c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f;
  });
}

// The name is tested before it is joined to the folder, so one such as « ../Tyr » never becomes
// part of a path. The fallback Tsr.gif is returned without checking that it exists.
QString cheminSymbole(const QString& dossierProgramme, const QString& nomDivinite) {
  const QString dossier = dossierProgramme + QStringLiteral("/Images/Symbôles/");
  if (nomDeFichierSimple(nomDivinite)) {
    const QFileInfo fichier(dossier + nomDivinite + QStringLiteral(".gif"));
    if (fichier.isFile()) return fichier.filePath();
  }
  return dossier + QStringLiteral("Tsr.gif");
}

}  // namespace quelvane::deities
