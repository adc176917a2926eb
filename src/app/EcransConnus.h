#pragma once

namespace quelvane::app {

// Inscrit chaque écran du programme dans le registre de la navigation (ui::Ecrans), sous son nom exact.
// Un bouton de menu qui mène à un écran non inscrit reste grisé. Rappelée, elle remet les vraies fabriques.
void enregistrerEcrans();

}  // namespace quelvane::app
