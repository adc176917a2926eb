#pragma once

#include <cstdint>
#include <random>

namespace quelvane::spellbook {

// La source des tirages des livres : une seule pour tout le programme, semée une fois. Chaque tirage
// rend r avec 0 ≤ r < 1 ; deux tirages de suite ne repartent jamais du même état, même quand
// l'horloge n'a pas bougé entre eux. Les tests y installent une source semée d'un nombre connu.
class SourceHasard {
 public:
  virtual ~SourceHasard() = default;
  virtual double tirer() = 0;

  static SourceHasard& courante();
  static void installer(SourceHasard* source);  // nullptr remet la source du programme
};

// Générateur pseudo-aléatoire semé une fois : de la graine donnée (tests, mesures) ou, par défaut,
// de l'entropie du système.
class HasardSeme : public SourceHasard {
 public:
  HasardSeme();
  explicit HasardSeme(std::uint64_t graine) : moteur_(graine) {}
  double tirer() override;

 private:
  std::mt19937_64 moteur_;
};

// Un tirage uniforme de 1 à n (n ≥ 1) depuis r : ⌊n·r + 1⌋, borné à n.
int tirageDe1A(int n, double r);

}  // namespace quelvane::spellbook
