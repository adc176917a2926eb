#pragma once

#include "ui/Echec.h"

class QWidget;

namespace quelvane::app {

// Ouvre les trois bases et les dix tables partagées. Un échec bippe, le dit avec l'icône d'erreur
// et termine le programme : la fonction rend alors false et l'appelant ne fait plus rien.
// Les fichiers ouverts sont ensuite vérifiés en fond (PRAGMA quick_check, connexion à part) : un
// fichier endommagé est dit par la même règle, le fichier nommé, dès qu'il est trouvé.
bool ouvrirBases(QWidget* parent = nullptr);
// Commence la même ouverture sur un fil à part, pendant que le menu principal se compose ; ouvrirBases()
// la reprend alors (et en dit l'échec), sans rien refaire. Rien si les bases sont déjà ouvertes.
void avancerOuvertureBases();
// Attend la fin de la vérification en fond (tests).
void attendreVerificationDesBases();
// Arrête la vérification en fond et attend son fil : appelée avant que l'application ne soit détruite,
// pour qu'aucun signalement ne lui soit posté pendant sa destruction (la fin sur un échec fatal comprise).
void arreterVerificationDesBases();

// Fin voulue par l'utilisateur (« Oui » à la question de sortie) : ferme les trois bases, joue
// l'animation de fermeture sur le menu principal, termine aussitôt sans rien demander aux autres écrans.
// Avant de fermer les bases, les données du joueur sont sauvegardées (barre d'avancement, annulable).
void quitterProgramme(QWidget* menuPrincipal);

// Ferme les bases pour les remplacer (restauration d'une sauvegarde) ; la vérification en fond s'arrête.
void fermerBases();

}  // namespace quelvane::app
