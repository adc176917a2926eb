#pragma once

#include "spellbook/EcranLivresSauves.h"

#include <QPointer>

class QLineEdit;
class QTreeWidget;

namespace quelvane::spellbook {

// `LivreSave` : sauvegarde le livre en cours, copie entière de Livre.mdb, sous le nom tapé dans Sauve.
// Montré par-dessus le livre ou le résultat, qui restent dessous.
class LivreSave : public EcranLivresSauves {
  Q_OBJECT

 public:
  LivreSave();

  // Ouvre la sauvegarde par-dessus `demandeur`, qui reste dessous. `montre` : la liste des sorts du
  // livre que le demandeur montre, s'il en montre un ; comptée à l'enregistrement, tant que le
  // demandeur est affiché, elle garde de copier un livre changé hors de l'écran.
  static LivreSave* ouvrirPour(ui::Ecran* demandeur, const QTreeWidget* montre);

  void enregistrer();

 protected:
  QWidget* focusInitial() const override;

 private:
  QLineEdit* nom_ = nullptr;
  QPointer<ui::Ecran> demandeur_;
  QPointer<const QTreeWidget> montre_;
};

}  // namespace quelvane::spellbook
