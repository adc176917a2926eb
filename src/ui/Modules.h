#pragma once

#include <QFunctionPointer>

// Les modules du programme (bibliothèques chargées à la première utilisation de ce qu'elles font) :
// cherchés à côté de l'exécutable (dossier de construction, copie portable), là où l'installation les
// pose, puis dans le dossier du programme construit (essais, mesures). Un module trouvé reste chargé
// jusqu'à la fin du programme.
namespace quelvane::ui {

// La fonction `entree` du module `nom` (sans préfixe ni suffixe de plateforme) ; nulle si aucun module
// ne la donne.
QFunctionPointer fonctionDeModule(const char* nom, const char* entree);

}  // namespace quelvane::ui
