#pragma once

#include "spellbook/EcranLivresSauves.h"

class QLineEdit;

namespace quelvane::spellbook {

// `LivreSave` : sauvegarde le livre en cours, copie entière de Livre.mdb, sous le nom tapé dans Sauve.
// Montré par-dessus le livre ou le résultat, qui restent dessous.
class LivreSave : public EcranLivresSauves {
  Q_OBJECT

 public:
  LivreSave();
  void enregistrer();

 protected:
  QWidget* focusInitial() const override;

 private:
  QLineEdit* nom_ = nullptr;
};

}  // namespace quelvane::spellbook
