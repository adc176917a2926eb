#include "spellbook/logique/EtatLivres.h"

namespace quelvane::spellbook {

EtatLivres& etatLivres() {
  static EtatLivres instance;
  return instance;
}

EtatLivres& etatLivresPour(const data::Base& livre) {
  static const data::Base* base = nullptr;
  static QString chemin;
  EtatLivres& etat = etatLivres();
  if (base != &livre || chemin != livre.chemin()) {
    etat = EtatLivres{};
    base = &livre;
    chemin = livre.chemin();
  }
  return etat;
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
