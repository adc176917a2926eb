/*
 * Lists, names, saves and reads back spell books kept as one file each in a folder. fichierDuLivre
 * builds the path for both saving and the existence test, and livresSauves strips the same suffix
 * to recover the name. sauverLivre checks the name, the folder and the destination before it lets
 * the supplied `copier` run under a read lock, and reports failure as text in its result.
 * lireLivreSauve instead throws, after testing file size and row count ahead of loading. Saving
 * does not ask before replacing a book, so a caller who wants to warn the player calls livreExiste
 * first.
 */
#include "spellbook/logique/LivresSauves.h"

#include "data/Francais.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>


#include <algorithm>

namespace quelvane::spellbook {

namespace {
const QString kSuffixe = QStringLiteral(".mdb");
}

QList<LivreSauve> livresSauves(const QString& dossierSauve) {
  QList<LivreSauve> livres;
  // Hidden files are included because refusDuNom accepts a name such as ".feu", whose file is
  // hidden on Unix. A folder that does not exist gives an empty list.
  const QFileInfoList fichiers =
      QDir(dossierSauve).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& f : fichiers) {
    const QString nom = f.fileName();
    // Case matters: "Feu.MDB" listed as "Feu" would later be looked for as "Feu.mdb", a different
    // file on a case-sensitive disk.
    if (!nom.endsWith(kSuffixe, Qt::CaseSensitive)) continue;
    // Only the final suffix is cut, so "a.mdb.mdb" is listed as "a.mdb" and fichierDuLivre
    // rebuilds the right file.
    livres << LivreSauve{nom.left(nom.size() - kSuffixe.size()), f.lastModified()};
  }
  std::sort(livres.begin(), livres.end(), [](const LivreSauve& a, const LivreSauve& b) {
    const int c = data::comparerFrancais(a.nom, b.nom);
    // Distinct names may tie in French order; the plain comparison then settles them, since
    // std::sort alone promises no order among equals.
    return c != 0 ? c < 0 : a.nom < b.nom;
  });
  return livres;
}

QString texteDate(const QDateTime& moment) {
  // En français quelle que soit la langue du système : le programme parle français partout.
  return QLocale(QLocale::French, QLocale::France).toString(moment.date(), QLocale::ShortFormat) + u' ' +
         moment.time().toString(QStringLiteral("HH:mm"));
}

// The name is joined exactly as given, so a name meant for writing must have passed refusDuNom
// first.
QString fichierDuLivre(const QString& dossierSauve, const QString& nom) {
  // Collé au dossier, jamais par QDir::filePath : celui-ci prend « :nom » pour une ressource du programme
  // (un chemin absolu) et le livre sortirait de Sauve.
  QString dossier = dossierSauve;
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + nom + kSuffixe;
}

// An empty result means the name is accepted. Trimming serves only the emptiness test: spaces
// around an accepted name stay part of the file name.
std::optional<QString> refusDuNom(const QString& nom) {
  // Un nom vide donnerait un fichier caché « .mdb » que le joueur ne retrouverait pas sous un nom.
  if (nom.trimmed().isEmpty())
    return QStringLiteral("Le Livre doit avoir un nom : tapez-le dans la case « Nom ». Rien n'a été sauvegardé.");
  if (nom == u"." || nom == u"..")
    return QStringLiteral("Le nom « %1 » est réservé : choisissez un autre nom de Livre.").arg(nom);
  for (QChar c : nom) {
    if (c == u'/' || c == u'\\')
      return QStringLiteral("Le nom d'un Livre ne peut pas contenir « / » ni « \\ » : il doit rester un simple "
                            "nom de fichier dans le dossier des Livres sauvegardés.");
    // Covers the ASCII controls, DEL and the range 0x80 to 0x9F; the no-break space at 0xA0 is
    // allowed.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
      return QStringLiteral("Le nom d'un Livre ne peut pas contenir de caractère de contrôle (tabulation, "
                            "retour à la ligne, caractère nul…).");
  }
  // Un demi-caractère isolé (texte collé abîmé) ne s'écrit pas dans un nom de fichier : le livre serait
  // sauvegardé et relu sous un autre nom.
  if (!data::texteValide(nom)) return data::kTexteInvalide;
  // The limit is in UTF-8 bytes, not letters: a hundred "é" make 200 bytes and pass, one more
  // makes 202 and is refused. The suffix adds 4, which keeps the full name under the 255 bytes
  // usual on Linux file systems.
  if (nom.toUtf8().size() > kOctetsNomMax)
    return QStringLiteral("Le nom du Livre est trop long : %1 octets au plus.").arg(kOctetsNomMax);
  return std::nullopt;
}

bool livreExiste(const QString& dossierSauve, const QString& nom) {
  // A folder bearing that name gives false here; sauverLivre refuses that case separately.
  return QFileInfo(fichierDuLivre(dossierSauve, nom)).isFile();
}

Sauvegarde sauverLivre(data::Base& livre, const QString& dossierSauve, const QString& nom,
                       const std::function<bool(const QString&, const QString&)>& copier,
                       const QString* raisonCopie, std::optional<int> sortsMontres) {
  if (const auto refus = refusDuNom(nom)) return {false, *refus};
  const QString destination = fichierDuLivre(dossierSauve, nom);
  const QString dossier = QDir::toNativeSeparators(dossierSauve);
  if (!QFileInfo(dossierSauve).isDir() && !QDir().mkpath(dossierSauve))
    return {false, QStringLiteral("Le dossier des Livres sauvegardés « %1 » n'existe pas et n'a pas pu être créé.")
                       .arg(dossier)};
  if (QFileInfo(destination).isDir())
    return {false, QStringLiteral("« %1 » est un dossier : le Livre ne peut pas être sauvegardé sous ce nom.")
                       .arg(QDir::toNativeSeparators(destination))};
  // `copier` is handed a file path, not this connection, so rows still waiting in an open
  // transaction might not be in the file it copies.
  if (livre.dansUneTransaction())
    return {false, QStringLiteral("Une écriture du Livre en cours n'est pas terminée : réessayez.")};
  bool copie = false;
  int sortsDuFichier = 0;
  try {
    // Transaction de lecture : le verrou partagé tient le fichier entier et cohérent pendant la copie.
    livre.transaction([&] {
      // In a deferred SQLite transaction the lock comes with the first read, so this count must
      // stay ahead of the copy. It also makes the number checked and the file copied belong to the
      // same state.
      sortsDuFichier = livre.valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt();
      if (sortsMontres && *sortsMontres != sortsDuFichier) return;
      copie = copier(livre.chemin(), destination);
    });
  } catch (const data::ErreurBase& e) {
    return {false, QStringLiteral("Le Livre en cours n'a pas pu être lu : ") + e.texte()};
  }
  // Has to precede the test on `copie`, which is also false when the counts differ; the player
  // would otherwise be told that the copy failed. With 12 spells on screen and 13 in the file,
  // nothing is copied.
  if (sortsMontres && *sortsMontres != sortsDuFichier)
    return {false, QStringLiteral("Le Livre en cours a été changé hors de cet écran (par une autre copie du programme ?) : "
                                  "le fichier « %1 » tient %2 sort(s), l'écran en montre %3. Rien n'a été sauvegardé.")
                       .arg(QDir::toNativeSeparators(livre.chemin()))
                       .arg(sortsDuFichier)
                       .arg(*sortsMontres)};
  if (!copie) {
    const QFileInfo infoDossier(dossierSauve);
    // A read-only folder is named first, as a more precise cause than the general message below.
    if (!infoDossier.isWritable())
      return {false, QStringLiteral("Le dossier des Livres sauvegardés « %1 » est protégé en écriture.").arg(dossier)};
    // raisonCopie is a pointer so that its text is read only now, once `copier` has had the chance
    // to fill it.
    const QString pourquoi = raisonCopie && !raisonCopie->isEmpty() ? *raisonCopie
                                                                    : QStringLiteral("disque plein ou fichier protégé ?");
    // The message promises that an earlier book is intact, so `copier` must leave the destination
    // untouched whenever it returns false.
    return {false, QStringLiteral("La copie de « %1 » vers « %2 » a échoué (%3). "
                                  "Un Livre déjà sauvegardé sous ce nom est resté tel qu'il était.")
                       .arg(QDir::toNativeSeparators(livre.chemin()), QDir::toNativeSeparators(destination), pourquoi)};
  }
  return {true, {}};
}

LivreLu lireLivreSauve(const QString& chemin) {
  const qint64 octets = QFileInfo(chemin).size();
  // Exactly 32 MiB is still accepted. A missing file has size 0 and passes this test, leaving the
  // open below to deal with it.
  if (octets > kOctetsLivreMax)
    throw LivreHorsMesure{QStringLiteral("Le fichier « %1 » pèse %2 Mo : c'est bien plus que ce que peut tenir un "
                                         "Livre de sorts. Il n'a pas été lu.")
                              .arg(QDir::toNativeSeparators(chemin))
                              .arg(octets / (1024 * 1024))};
  auto base = data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
  // Compté avant d'être lu : un million de lignes ne sont jamais chargées en mémoire.
  const qint64 lignes = base->valeur(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM TempLivre LIMIT ?1)"),
                                     {kSortsLivreMax + 1})
                            .toLongLong();
  // The inner LIMIT stops the scan at 1001 rows, so the count never exceeds 1001: 1000 spells
  // pass, and 1001 stands for any larger number.
  if (lignes > kSortsLivreMax)
    throw LivreHorsMesure{QStringLiteral("Le fichier « %1 » tient plus de %2 sorts : aucun Livre de sorts n'en "
                                         "contient autant. Il n'a pas été lu.")
                              .arg(QDir::toNativeSeparators(chemin))
                              .arg(kSortsLivreMax)};
  LivreLu lu;
  data::Enregistrements jeu = base->table(QStringLiteral("TempLivre"));
  // Checked before the loop so that a table lacking a column is rejected even when it has no rows.
  // The text copies SQLite's own wording, so callers see the same kind of message as for an engine
  // error.
  for (const QString& champ : champsDuLivre())
    if (!jeu.aChamp(champ)) throw data::ErreurBase(QStringLiteral("no such column: ") + champ);
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) lu.lignes << ligneDepuisJeu(jeu);
  data::Enregistrements taille = base->table(QStringLiteral("TailleLivre"));
  if (!taille.aChamp(QStringLiteral("Taille"))) throw data::ErreurBase(QStringLiteral("no such column: Taille"));
  taille.premier();
  // Only the first row counts; with an empty table `taille` stays a null QVariant, which is not an
  // error.
  if (!taille.fin()) lu.taille = taille.champ(QStringLiteral("Taille"));
  return lu;
}

}  // namespace quelvane::spellbook
