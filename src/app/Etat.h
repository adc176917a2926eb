#pragma once

#include "data/Donnees.h"

#include <QString>

namespace quelvane::app {

// État partagé par les écrans : chemins, textes de passage de contexte, bases ouvertes.
struct EtatApplication {
  QString dossierProgramme;
  QString cheminDonnees;  // dossier du programme + "/BDonnées/", séparateur final compris
  QString fichierSon;     // dossier du programme + "/START.wav"
  QString origine;        // qui a ouvert l'écran suivant ("Mage", "Prêtre", "Livre"...)
  QString modeFiche;      // "Ajout" ou "Modif" pour une fiche
  QString dieuCourant;    // divinité recopiée par la fiche de prêtre quand elle se vide
  data::Donnees donnees;
};

EtatApplication& etat();

// Les chemins tirés du dossier du programme, écrits ici seulement.
QString cheminDonneesDe(const QString& dossierProgramme);
QString fichierSonDe(const QString& dossierProgramme);
QString dossierSauveDe(const QString& dossierProgramme);

// Fixe le dossier du programme et en déduit le chemin des données et celui du son.
void fixerDossierProgramme(const QString& dossier);

}  // namespace quelvane::app
