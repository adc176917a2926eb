#pragma once

#include "catalogue/FormulaireSort.h"

#include <QWidget>

namespace quelvane::catalogue {

// Feuille d'impression d'un sort (`MageImp`, `PrêtreImp`) : fenêtre sans bord, noir sur blanc, disposée
// comme sa fiche avec les mêmes noms de boîtes, en lecture seule. Jamais montrée : la fiche la remplit
// et l'imprime comme l'image de sa fenêtre.
class FeuilleSort : public QWidget {
  Q_OBJECT

 public:
  explicit FeuilleSort(GenreSort genre);

  FormulaireSort& formulaire() { return *formulaire_; }

 private:
  FormulaireSort* formulaire_ = nullptr;
};

}  // namespace quelvane::catalogue
