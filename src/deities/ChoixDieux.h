#pragma once

#include "ui/Ecran.h"

class QListWidget;
class QToolButton;
class QTreeWidget;

namespace quelvane::ui {
class ListeChoix;
}

namespace quelvane::deities {

// Le navigateur des divinités (`ChoixDieux`, « Dieux des Royaumes Oubliés ») : les panthéons, les
// divinités du panthéon choisi avec leur rang, l'ouverture de l'une d'elles ou d'une nouvelle dans la
// fiche `Dieux`. Caché tant que la fiche est ouverte, il revient tel quel : ses listes ne sont relues
// qu'au prochain choix d'un panthéon.
class ChoixDieux : public ui::Ecran {
  Q_OBJECT

 public:
  ChoixDieux();
  ~ChoixDieux() override;

  // Le panthéon dont la liste des divinités est lue (vide avant le premier choix).
  const QString& pantheonChoisi() const { return pantheonCharge_; }

 protected:
  bool chargement() override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void choisirPantheon(const QString& pantheon);
  void nouveau();
  void ouvrirDivinite();

  ui::ListeChoix* pantheons_ = nullptr;  // LPant
  QTreeWidget* divinites_ = nullptr;  // ListView1
  QToolButton* nouveau_ = nullptr;
  QToolButton* ouvrir_ = nullptr;
  QString pantheonCharge_;
};

}  // namespace quelvane::deities
