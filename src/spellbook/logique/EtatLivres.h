#pragma once

#include "data/Base.h"

#include <QString>

#include <optional>

namespace quelvane::spellbook {

// Les variables des écrans du livre qui vivent autant que le programme : fermer puis rouvrir un écran
// ne les remet pas à zéro (seul ce que son chargement remet à neuf repart).
struct EtatLivres {
  // Choix de la façon de faire un livre (`LivreCr`).
  short ind = 0;              // 0 « Manuel », 1 « Automatique », 2 « Imprimer un Livre existant »
  std::optional<int> tLivre;  // taille choisie dans le choix : 100 ou 50 ; absente au départ
  int totpage = 0;            // total des pages d'un livre généré ou ouvert pour l'impression
  int nbPage = 0;             // coût du sort que la génération ou l'ouverture va ajouter
  QString ecole;              // texte des écoles du dernier sort ajouté
  bool ouvert = false;        // un livre sauvegardé a été ouvert depuis le dernier chargement du choix

  // Fabrication à la main (`Livre`).
  std::optional<int> totPLivre;  // capacité du livre : 100 ou 50 ; absente tant qu'aucune taille
  // Un livre ouvert verrouille les tailles jusqu'à « Nouveau Livre », même si le livre n'est pas à
  // l'écran : il les montre ainsi à sa prochaine ouverture.
  bool taillesVerrouillees = false;

  // Le livre en cours (TempLivre) : son nom quand il vient d'une sauvegarde ou d'une ouverture (vide
  // pour un livre neuf), et s'il a changé depuis. Un livre changé ne se vide pas sans question.
  QString nomDuLivre;
  bool changeNonSauve = false;

  // Clignotements : 0 ou -1, un par écran.
  int switchLivre = 0;
  int switchSave = 0;
  int switchOpen = 0;
};

EtatLivres& etatLivres();

// L'état du livre pour cette base de travail ouverte : ouverte de nouveau (un autre lancement des
// bases, un autre dossier de données), elle repart d'un état neuf, comme au démarrage du programme.
EtatLivres& etatLivresPour(const data::Base& livre);

// ChangeDeTexte : retourne l'état du clignotement et dit s'il faut montrer le texte (-1) ou non (0).
int changeDeTexte(int& etat);

}  // namespace quelvane::spellbook
