#pragma once

#include "ui/Ecran.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QSpinBox;
class QLineEdit;
class QRadioButton;

namespace quelvane::spellbook {

// `LivreCr` : le choix de la façon de faire un livre de magicien (à la main, automatiquement, ou
// l'impression d'un livre sauvegardé). Ses variables (façon, taille, totaux, école, livre ouvert)
// vivent dans etatLivres() : rouvrir le choix les garde, sans montrer d'option cochée.
class LivreCr : public ui::Ecran {
  Q_OBJECT

 public:
  LivreCr();

  // Ce que fait un clic sur une option (le son du clic compris).
  void choisirFacon(int index);
  void choisirTaille(int index);
  // CAjout : valide le choix.
  void valider();

 protected:
  bool chargement() override;

 private:
  void activerAutomatique(bool actif);

  void activerPnj(bool actif);
  void genererPnj();

  std::array<QRadioButton*, 4> choix_{};
  QSpinBox* niveauPnj_ = nullptr;        // TNivPnj
  QSpinBox* intelligencePnj_ = nullptr;  // TIntPnj
  QComboBox* ecolePnj_ = nullptr;        // CEcolePnj
  std::array<QRadioButton*, 2> tailles_{};
  QButtonGroup* groupeChoix_ = nullptr;
  QButtonGroup* groupeTailles_ = nullptr;
  QLineEdit* nivMin_ = nullptr;
  QLineEdit* nivMax_ = nullptr;
};

}  // namespace quelvane::spellbook
