#pragma once

#include "spellbook/logique/Hasard.h"

namespace quelvane::test {

// Une source qui rend toujours la même valeur : celle d'une horloge qui n'a pas bougé.
class HasardFige : public spellbook::SourceHasard {
 public:
  explicit HasardFige(double r) : r_(r) {}
  double tirer() override { return r_; }

 private:
  double r_;
};

}  // namespace quelvane::test
