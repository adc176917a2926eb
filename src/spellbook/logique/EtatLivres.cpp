#include "spellbook/logique/EtatLivres.h"

namespace quelvane::spellbook {

EtatLivres& etatLivres() {
  static EtatLivres instance;
  return instance;
}

EtatLivres& etatLivresPour(const data::Base& livre) {
  // La connexion par son numéro, jamais par son adresse : une base rouverte à la même adresse est neuve.
  static quint64 numero = 0;
  static QString chemin;
  EtatLivres& etat = etatLivres();
  if (numero != livre.numero() || chemin != livre.chemin()) {
    etat = EtatLivres{};
    numero = livre.numero();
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
