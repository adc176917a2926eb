#pragma once

#include "catalogue/FormulaireSort.h"

#include <QWidget>

class QLabel;

namespace quelvane::catalogue {

// Feuille d'impression d'un sort (`MageImp`, `PrêtreImp`) : fenêtre sans bord, noir sur blanc, disposée
// comme sa fiche avec les mêmes noms de boîtes, en lecture seule. Jamais montrée : la fiche la remplit
// et l'imprime comme l'image de sa fenêtre.
class FeuilleSort : public QWidget {
  Q_OBJECT

 public:
  explicit FeuilleSort(GenreSort genre);

  FormulaireSort& formulaire() { return *formulaire_; }
  // Les notes du joueur sous la fiche (`TNotes`) ; sans note, la rubrique n'est pas imprimée.
  void fixerNotes(const QString& notes);

 private:
  FormulaireSort* formulaire_ = nullptr;
  QWidget* rubriqueNotes_ = nullptr;
  QLabel* notes_ = nullptr;
};

}  // namespace quelvane::catalogue
