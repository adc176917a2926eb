#pragma once

#include "ui/Ecran.h"

namespace quelvane::ui {
class ListeChoix;
}
class QListWidgetItem;
class QToolButton;
class QTreeWidget;

namespace quelvane::deities {

class FicheAcces;

// La liste des prêtres spécialistes par divinité (`PSpécialListe`) : on choisit une divinité, on voit
// ses spécialistes, on en crée, en consulte ou en supprime un dans `PSpécialVisual`. La liste des
// spécialistes n'est relue qu'au prochain choix d'une divinité.
class PSpecialListe : public ui::Ecran {
  Q_OBJECT

 public:
  PSpecialListe();
  ~PSpecialListe() override;

  const QString& diviniteChoisie() const { return diviniteChargee_; }

 protected:
  bool chargement() override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void choisirDivinite(const QString& divinite);
  void nouveau();
  void visualiser();
  void supprimer();

  ui::ListeChoix* divinites_ = nullptr;  // LPant
  QTreeWidget* specialistes_ = nullptr;  // ListView1
  QString diviniteChargee_;
};

// La liste des autres lanceurs de sorts cléricaux (`LanceurListe`) : tous les lanceurs, relus chaque
// fois que la liste se montre et après chaque suppression ; création, consultation et suppression
// dans `LanceurVisual`.
class LanceurListe : public ui::Ecran {
  Q_OBJECT

 public:
  LanceurListe();
  ~LanceurListe() override;

 protected:
  void ouverture() override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void remplir();
  void nouveau();
  void visualiser();
  void supprimer();

  QTreeWidget* lanceurs_ = nullptr;  // ListView1
};

}  // namespace quelvane::deities
