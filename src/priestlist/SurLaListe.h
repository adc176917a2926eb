#pragma once

#include "ui/Ecran.h"

namespace quelvane::priestlist {

// Un écran ouvert par-dessus la liste du prêtre (`ListeSorts`, `ListeSpéc`) : fermé, il remontre la
// liste restée dessous, sauf quand c'est la liste qui le renvoie (elle se ferme, ou change de type).
class SurLaListe : public ui::Ecran {
  Q_OBJECT

 public:
  using Ecran::Ecran;

  void fermerSansRetour();

 protected:
  bool accepterFermeture() override;

 private:
  bool sansRetour_ = false;
};

}  // namespace quelvane::priestlist
