#pragma once

#include "app/MenuEcran.h"

namespace quelvane::app {

// Sous-menu `Autres` (« Autres Documents ») : chargé à l'ouverture, détruit à la fermeture.
class Autres : public MenuEcran {
  Q_OBJECT
 public:
  Autres();
};

// Sous-menu `Paramètres`, ouvert depuis `Autres`.
class Parametres : public MenuEcran {
  Q_OBJECT
 public:
  Parametres();
};

}  // namespace quelvane::app
