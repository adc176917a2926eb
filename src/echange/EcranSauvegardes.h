#pragma once

#include "ui/Ecran.h"

class QSpinBox;
class QTreeWidget;

namespace quelvane::echange {

// `Sauvegardes` : les sauvegardes des données du joueur, la plus récente d'abord, avec ce que chacune
// contient ; « Restaurer » remet les données dans l'état de celle choisie après une question (Non par
// défaut). Le nombre de sauvegardes gardées se règle ici.
class EcranSauvegardes : public ui::Ecran {
  Q_OBJECT
 public:
  EcranSauvegardes();

 signals:
  // Le joueur a confirmé : le cadre ferme les écrans et les bases, restaure, puis rouvre tout.
  void restaurationDemandee(const QString& nom);

 protected:
  bool chargement() override;

 private:
  void remplir();
  void restaurerChoisie();
  void garderReglage();

  QTreeWidget* liste_ = nullptr;
  QSpinBox* gardees_ = nullptr;
};

}  // namespace quelvane::echange
