#pragma once

#include "ui/Ecran.h"

#include <array>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace quelvane::profils {

// `RèglesCampagne` : les réglages de la campagne qui changent le livre et la liste (jet pour apprendre,
// prix de la copie, accès mineur du prêtre). Rien n'est écrit avant « Enregistrer ».
class EcranReglesCampagne : public ui::Ecran {
  Q_OBJECT

 public:
  EcranReglesCampagne();
  void enregistrer();

 protected:
  bool chargement() override;
  bool accepterFermeture() override;

 private:
  bool change() const;

  QCheckBox* jet_ = nullptr;
  QCheckBox* cout_ = nullptr;
  QSpinBox* orParNiveau_ = nullptr;
  QSpinBox* joursParNiveau_ = nullptr;
  std::array<QRadioButton*, 2> acces_{};
  QString lu_;  // les réglages lus, en texte, pour savoir s'ils ont changé
};

}  // namespace quelvane::profils
