#pragma once

#include "data/Base.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"

namespace quelvane::spellbook {

// GenererLivre : tire des sorts de Magicien dont le niveau est dans les bornes, chacun avec son coût
// en pages, et les ajoute à TempLivre (vidée par le choix avant) jusqu'au premier sort tiré qui ne
// tient plus. Chaque ligne de l'intervalle a la même chance à chaque tirage ; un nom déjà dans le
// livre est passé. Le tirage s'arrête aussi quand plus aucun sort de l'intervalle ne peut entrer
// (intervalle vide, ou tous ses noms déjà dans le livre), avec les sorts tirés jusque-là.
struct Generation {
  enum class Fin { SortTropGros, IntervalleVide, IntervalleEpuise };
  Fin fin = Fin::IntervalleVide;
  int nombre = 0;   // lignes de l'intervalle (le « tot » du compte)
  int ajoutes = 0;  // sorts ajoutés au livre
  int tirages = 0;  // lignes tirées, passées comprises
};

Generation genererLivre(data::Base& sorts, data::Base& livre, int niveauMin, int niveauMax, int taille,
                        SourceHasard& hasard, EtatLivres& etat);

}  // namespace quelvane::spellbook
