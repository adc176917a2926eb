#include "spellbook/logique/EtatLivres.h"

namespace quelvane::spellbook {

EtatLivres& etatLivres() {
  static EtatLivres instance;
  return instance;
}

int changeDeTexte(int& etat) {
  if (etat == -1) {
    etat = 0;
    return -1;
  }
  etat = -1;
  return 0;
}

}  // namespace quelvane::spellbook
