#pragma once

#include "catalogue/GenreEcrans.h"
#include "ui/Ecran.h"

namespace quelvane::ui {
class ListeChoix;
}
class QToolButton;
class QTreeWidget;

namespace quelvane::catalogue {

// Les deux navigateurs jumeaux : `EcolesSorts` (écoles et sorts de magicien) et `SphèresSorts`
// (sphères et sorts de prêtre). Ils ouvrent la fiche du sort choisi ou une fiche neuve, se cachent
// tant qu'elle est ouverte et reviennent tels qu'ils étaient : la liste des sorts n'est relue qu'à un
// nouveau choix de catégorie.
class NavigateurSorts : public ui::Ecran {
  Q_OBJECT

 public:
  explicit NavigateurSorts(GenreSort genre);
  ~NavigateurSorts() override;

  GenreSort genre() const { return genre_; }

 protected:
  bool chargement() override;

 private:
  void choisirCategorie(const QString& categorie);
  void nouveau();
  void ouvrirSort();

  GenreSort genre_;
  ui::ListeChoix* categories_ = nullptr;  // LEcole ou LSphère
  QTreeWidget* sorts_ = nullptr;       // ListView1
  QToolButton* ouvrir_ = nullptr;
  QString categorieChargee_;  // la catégorie dont ListView1 montre les sorts
};

}  // namespace quelvane::catalogue
