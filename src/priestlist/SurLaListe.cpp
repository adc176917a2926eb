#include "priestlist/SurLaListe.h"

namespace quelvane::priestlist {

void SurLaListe::fermerSansRetour() {
  sansRetour_ = true;
  fermer();
}

bool SurLaListe::accepterFermeture() {
  // La liste, restée dessous, repasse devant.
  fixerRetour(sansRetour_ ? nullptr : ui::Ecrans::charge(ui::NomEcran::Liste));
  return true;
}

}  // namespace quelvane::priestlist
