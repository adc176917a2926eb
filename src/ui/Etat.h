#pragma once

#include "data/Donnees.h"
#include "ui/Noms.h"

#include <QString>

namespace quelvane::ui {

// État partagé par les écrans : les dossiers du programme et les bases ouvertes, rien d'autre. Ce qu'un
// écran passe à celui qu'il ouvre va dans l'ouverture de ce dernier (ui/OuvertureFiche.h).
struct EtatApplication {
  // Les fichiers du programme : images, son, données d'origine. Jamais écrit quand le programme est installé.
  QString dossierProgramme;
  // Le travail du joueur : BDonnées/, Sauve/, Impressions/. Pour le dossier de construction ou une copie
  // portable, le dossier du programme lui-même ; pour un programme installé, son dossier de données XDG.
  QString dossierDonnees;
  QString cheminDonnees;  // dossier des données + "/BDonnées/", séparateur final compris
  QString fichierSon;     // dossier du programme + "/START.wav"
  data::Donnees donnees;
};

EtatApplication& etat();

// Les chemins tirés d'un dossier, écrits ici seulement : le son vient du dossier du programme, les trois
// autres du dossier des données.
QString cheminDonneesDe(const QString& dossierDonnees);
QString fichierSonDe(const QString& dossierProgramme);
QString dossierSauveDe(const QString& dossierDonnees);
QString dossierImpressionsDe(const QString& dossierDonnees);

// Fixe le dossier du programme, qui tient aussi les données (construction, copie portable).
void fixerDossierProgramme(const QString& dossier);
// Fixe les deux dossiers (programme installé : les données du joueur à part).
void fixerDossiers(const QString& programme, const QString& donnees);

// Le dossier du programme : celui fixé au démarrage, sinon celui de l'exécutable.
QString dossierProgramme();
// Le dossier des données : celui fixé au démarrage, sinon le dossier du programme.
QString dossierDonnees();
// Les livres sauvegardés : dossier des données + "/Sauve".
QString dossierSauve();

// ─── Où sont les données : la règle du dossier du programme ──────────────────────────────────────
// Le dossier de l'exécutable qui a BDonnées/ et où l'on peut écrire (construction, copie portable)
// garde tout, comme toujours. Sinon (programme installé, dossier en lecture seule) les données du
// joueur vont dans son dossier de données XDG (~/.local/share/Quelvane), et les fichiers du programme
// sont lus dans l'installation (<préfixe>/share/quelvane), jamais écrits.
struct Emplacement {
  QString programme;
  QString donnees;
  // Une copie portable écartée à cause de cette base en lecture seule (vide sinon) : le joueur doit
  // savoir que ses données n'y sont pas prises.
  QString baseEnLectureSeule{};
  bool separe() const { return programme != donnees; }
};

// Vrai si l'on peut écrire dans ce dossier ou ce fichier.
bool inscriptible(const QString& chemin);
// ~/.local/share/Quelvane (QStandardPaths, XDG_DATA_HOME compris).
QString dossierDonneesXdg();
// Les fichiers installés : le dossier de l'exécutable s'il a BDonnées/, sinon <préfixe>/share/quelvane
// à côté de <préfixe>/bin s'il l'a, sinon le dossier de l'exécutable.
QString fichiersDuProgramme(const QString& dossierExecutable);
// La règle ; `peutEcrire` remplace l'essai réel (root écrit partout, un test ne peut pas lui retirer le droit).
Emplacement choisirEmplacement(const QString& dossierExecutable, const QString& dossierXdg,
                               bool (*peutEcrire)(const QString&) = inscriptible);

}  // namespace quelvane::ui
