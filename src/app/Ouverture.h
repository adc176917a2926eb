#pragma once

#include <QString>

class QWidget;

namespace quelvane::app {

inline const QString kPrefixeErreurBase = QStringLiteral("Erreur dans l'ouverture de la base : ");
inline const QString kPrefixeErreurEnregistrement = QStringLiteral("Erreur dans l'ouverture de l'enregistrement : ");

// Ouvre les trois bases et les dix tables partagées. Un échec bippe, le dit avec l'icône d'erreur
// et termine le programme : la fonction rend alors false et l'appelant ne fait plus rien.
bool ouvrirBases(QWidget* parent = nullptr);

// Règle commune aux requêtes des écrans : un jeu qui ne s'ouvre pas est fatal.
// Bippe, affiche le préfixe et le texte du moteur, termine le programme ; l'appelant rend la main.
void echecEnregistrement(QWidget* parent, const QString& texteMoteur);

// Fin du programme : ferme les trois bases et termine aussitôt.
void finProgramme(int code = 0);

// Fin voulue par l'utilisateur (« Oui » à la question de sortie) : ferme les trois bases, joue
// l'animation de fermeture sur le menu principal, termine aussitôt sans rien demander aux autres écrans.
void quitterProgramme(QWidget* menuPrincipal);

}  // namespace quelvane::app
