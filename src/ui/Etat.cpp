#include "ui/Etat.h"

#include <QCoreApplication>
#include <QHash>

#include <memory>

namespace quelvane::ui {

EtatApplication& etat() {
  static EtatApplication instance;
  return instance;
}

QString cheminDonneesDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/BDonnées/"); }
QString fichierSonDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/START.wav"); }
QString dossierSauveDe(const QString& dossierProgramme) { return dossierProgramme + QStringLiteral("/Sauve"); }
QString dossierImpressionsDe(const QString& dossierProgramme) {
  return dossierProgramme + QStringLiteral("/Impressions");
}

void fixerDossierProgramme(const QString& dossier) {
  EtatApplication& e = etat();
  e.dossierProgramme = dossier;
  e.cheminDonnees = cheminDonneesDe(dossier);
  e.fichierSon = fichierSonDe(dossier);
}

QString dossierProgramme() {
  return etat().dossierProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : etat().dossierProgramme;
}

const NomEcran& NomEcran::essai(const QString& texte) {
  static QHash<QString, std::shared_ptr<NomEcran>> noms;
  auto& nom = noms[texte];
  if (!nom) nom.reset(new NomEcran(texte));
  return *nom;
}

QString texteOrigine(Origine origine) {
  switch (origine) {
    case Origine::Mage: return QStringLiteral("Mage");
    case Origine::Pretre: return QStringLiteral("Prêtre");
    case Origine::Livre: return QStringLiteral("Livre");
    case Origine::Liste: return QStringLiteral("Liste");
    case Origine::Dieux: return QStringLiteral("Dieux");
    case Origine::LDieux: return QStringLiteral("LDieux");
    case Origine::Imp: return QStringLiteral("Imp");
    case Origine::New: return QStringLiteral("New");
    case Origine::Aucune: break;
  }
  return {};
}

QString texteModeFiche(ModeFiche mode) {
  switch (mode) {
    case ModeFiche::Ajout: return QStringLiteral("Ajout");
    case ModeFiche::Modif: return QStringLiteral("Modif");
    case ModeFiche::Aucun: break;
  }
  return {};
}

}  // namespace quelvane::ui
