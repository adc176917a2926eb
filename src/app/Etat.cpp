#include "app/Etat.h"

namespace quelvane::app {

EtatApplication& etat() {
  static EtatApplication instance;
  return instance;
}

void fixerDossierProgramme(const QString& dossier) {
  EtatApplication& e = etat();
  e.dossierProgramme = dossier;
  e.cheminDonnees = dossier + QStringLiteral("/BDonnées/");
  e.fichierSon = dossier + QStringLiteral("/START.wav");
}

}  // namespace quelvane::app
