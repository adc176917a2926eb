/*
 * Holds the single EtatApplication, built on the first call to etat, and derives the paths from
 * the program folder.
 */
#include "app/Etat.h"

namespace quelvane::app {

EtatApplication& etat() {
  static EtatApplication instance;
  return instance;
}

QString cheminDonneesDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/BDonnées/"); }
QString fichierSonDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/START.wav"); }
QString dossierSauveDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/Sauve"); }

// Sets the three fields together; changing dossierProgramme alone would leave the others on the
// old folder.
void fixerDossierProgramme(const QString& dossier) {
  EtatApplication& e = etat();
  e.dossierProgramme = dossier;
  e.cheminDonnees = cheminDonneesDe(dossier);
  e.fichierSon = fichierSonDe(dossier);
}

}  // namespace quelvane::app
