/*
 * Works out which folder holds the program's own files and which holds the player's data, and
 * keeps the result in one shared state. choisirEmplacement only computes the pair of folders;
 * nothing is remembered until fixerDossiers writes a pair into etat(). While a folder is still
 * empty there, the getters fall back from data folder to program folder to the executable's
 * folder.
 */
#include "ui/Etat.h"

#include "data/Tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <memory>

namespace quelvane::ui {

EtatApplication& etat() {
  static EtatApplication instance;
  return instance;
}

QString cheminDonneesDe(const QString& dossierDonnees) { return dossierDonnees + QStringLiteral("/BDonnées/"); }
QString fichierSonDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/START.wav"); }
QString dossierSauveDe(const QString& dossierDonnees) { return dossierDonnees + QStringLiteral("/Sauve"); }
QString dossierImpressionsDe(const QString& dossierDonnees) { return dossierDonnees + QStringLiteral("/Impressions"); }

void fixerDossierProgramme(const QString& dossier) { fixerDossiers(dossier, dossier); }

// cheminDonnees and fichierSon are copies derived here, so assigning a folder directly in etat()
// would leave them stale. With "/a" and "/b" they become "/b/BDonnées/" and "/a/START.wav".
void fixerDossiers(const QString& programme, const QString& donnees) {
  EtatApplication& e = etat();
  e.dossierProgramme = programme;
  e.dossierDonnees = donnees;
  e.cheminDonnees = cheminDonneesDe(donnees);
  e.fichierSon = fichierSonDe(programme);
}

QString dossierProgramme() {
  return etat().dossierProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : etat().dossierProgramme;
}

QString dossierDonnees() { return etat().dossierDonnees.isEmpty() ? dossierProgramme() : etat().dossierDonnees; }

QString dossierSauve() { return dossierSauveDe(dossierDonnees()); }

bool inscriptible(const QString& chemin) { return QFileInfo(chemin).isWritable(); }

QString dossierDonneesXdg() {
  // Le nom de l'application reste celui de l'exécutable (voir main.cpp) : le dossier est nommé ici.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quelvane");
}

QString fichiersDuProgramme(const QString& dossierExecutable) {
  const QDir executable(dossierExecutable);
  if (executable.exists(QStringLiteral("BDonnées"))) return executable.path();
#ifdef QUELVANE_FICHIERS_INSTALLES
  // Chemin relatif de bin/ à share/quelvane, fixé à la construction : l'installation se déplace entière.
  const QString installes = QDir::cleanPath(executable.filePath(QStringLiteral(QUELVANE_FICHIERS_INSTALLES)));
  if (QDir(installes).exists(QStringLiteral("BDonnées"))) return installes;
#endif
  return executable.path();
}

Emplacement choisirEmplacement(const QString& dossierExecutable, const QString& dossierXdg,
                               bool (*peutEcrire)(const QString&)) {
  const QDir executable(dossierExecutable);
  const QString bdonnees = executable.filePath(QStringLiteral("BDonnées"));
  const bool surPlace = QFileInfo(bdonnees).isDir() && peutEcrire(executable.path()) && peutEcrire(bdonnees);
  // Une base en lecture seule ne garderait rien de ce que le joueur écrit.
  QString bloquee;
  for (const data::Fichier base : data::fichiersDeDonnees()) {
    const QString fichier = bdonnees + u'/' + data::nomFichier(base);
    // A base file that does not exist yet blocks nothing, and only the first read-only one is
    // kept.
    if (surPlace && bloquee.isEmpty() && QFileInfo::exists(fichier) && !peutEcrire(fichier)) bloquee = fichier;
  }
  if (surPlace && bloquee.isEmpty()) return {executable.path(), executable.path()};
  // bloquee is still empty when the folder itself was ruled out; it is filled only when a single
  // base file caused the move. The program folder can then remain the executable's, since it has
  // BDonnées.
  return {fichiersDuProgramme(dossierExecutable), QDir::cleanPath(dossierXdg), bloquee};
}

const NomEcran& NomEcran::essai(const QString& texte) {
  static QHash<QString, std::shared_ptr<NomEcran>> noms;
  auto& nom = noms[texte];
  // The hash may move its entries as it grows, but each NomEcran stays at its own address, so
  // references already returned, and the pointer Ecrans::enregistrer keeps, remain valid.
  if (!nom) nom.reset(new NomEcran(texte));
  return *nom;
}

}  // namespace quelvane::ui
