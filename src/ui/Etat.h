#pragma once

#include "data/Donnees.h"
#include "ui/Noms.h"

#include <QString>

namespace quelvane::ui {

// État partagé par les écrans : chemins, contexte passé d'un écran à l'autre, bases ouvertes.
struct EtatApplication {
  QString dossierProgramme;
  QString cheminDonnees;  // dossier du programme + "/BDonnées/", séparateur final compris
  QString fichierSon;     // dossier du programme + "/START.wav"
  Origine origine = Origine::Aucune;
  ModeFiche modeFiche = ModeFiche::Aucun;
  QString dieuCourant;  // divinité recopiée par la fiche de prêtre quand elle se vide
  // Divinité choisie dans la liste du prêtre, remise au choix du spécialiste : un texte à part,
  // pour que ModeFiche ne porte jamais qu'un mode.
  QString dieuListe;
  data::Donnees donnees;
};

EtatApplication& etat();

// Les chemins tirés du dossier du programme, écrits ici seulement.
QString cheminDonneesDe(const QString& dossierProgramme);
QString fichierSonDe(const QString& dossierProgramme);
QString dossierSauveDe(const QString& dossierProgramme);
QString dossierImpressionsDe(const QString& dossierProgramme);

// Fixe le dossier du programme et en déduit le chemin des données et celui du son.
void fixerDossierProgramme(const QString& dossier);

// Le dossier du programme : celui fixé au démarrage, sinon celui de l'exécutable.
QString dossierProgramme();

}  // namespace quelvane::ui
