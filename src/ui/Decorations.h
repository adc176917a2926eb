#pragma once

#include <QMargins>
#include <QSize>

namespace quelvane::ui {

// Ce qu'un gestionnaire de fenêtres léger prend autour d'une fenêtre : openbox et son thème par défaut
// posent une barre de titre de 20 pixels, des bords de 1 et une poignée de 5 en bas (mesurés par
// tools/mesurer_decorations.sh). Sans en tenir compte, un écran qui « tient » en 800 x 600 hors écran
// est coupé en bas sur un vrai bureau.
inline constexpr QMargins kDecorationsFenetre{1, 20, 1, 5};

// La place qu'une fenêtre a pour elle-même sur un écran de cette taille, décorations ôtées.
inline QSize placeDansLEcran(const QSize& ecran) { return ecran.shrunkBy(kDecorationsFenetre); }

}  // namespace quelvane::ui
