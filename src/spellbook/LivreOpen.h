#pragma once

#include "spellbook/EcranLivresSauves.h"

namespace quelvane::spellbook {

// `LivreOpen` : ouvre un livre sauvegardé dans le livre (Origine « New ») ou pour l'impression
// (Origine « Imp », depuis le choix), et met des livres à la corbeille.
class LivreOpen : public EcranLivresSauves {
  Q_OBJECT

 public:
  LivreOpen();
  void ouvrir();
  void supprimer();
};

}  // namespace quelvane::spellbook
