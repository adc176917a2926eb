/*
 * Supplies the random draws and maps them to whole numbers.
 */
#include "spellbook/logique/Hasard.h"

#include <algorithm>
#include <cmath>

namespace quelvane::spellbook {

namespace {
SourceHasard* installee = nullptr;
}

HasardSeme::HasardSeme() {
  std::random_device entropie;
  std::seed_seq graine{entropie(), entropie(), entropie(), entropie()};
  moteur_.seed(graine);
}

double HasardSeme::tirer() {
  // 53 bits du moteur : r reste strictement sous 1.
  return static_cast<double>(moteur_() >> 11) * 0x1.0p-53;
}

SourceHasard& SourceHasard::courante() {
  static HasardSeme programme;
  // The installed source is a borrowed pointer, so it must outlive its use here.
  return installee ? *installee : programme;
}

void SourceHasard::installer(SourceHasard* source) { installee = source; }

int tirageDe1A(int n, double r) {
  // Zero lies outside the range and marks an empty one.
  if (n < 1) return 0;
  // With n = 20, r = 0.5 gives 11 and r = 0 gives 1.
  const double k = std::floor(static_cast<double>(n) * r + 1.0);
  return std::clamp(static_cast<int>(k), 1, n);
}

}  // namespace quelvane::spellbook
