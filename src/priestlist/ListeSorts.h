#pragma once

#include "priestlist/SurLaListe.h"
#include "priestlist/logique/RequetesListe.h"

#include <QPointer>

class QLineEdit;
class QTreeWidget;

namespace quelvane::priestlist {

// `ListeSorts` : les sorts d'une sphère, ouverts depuis la liste du prêtre avant la validation ;
// `CEdit` montre un sort dans `Prêtres`, en consultation.
class ListeSorts : public SurLaListe {
  Q_OBJECT

 public:
  ListeSorts();

  // Ce que fait la liste : le nom de la sphère dans TSphère et ses sorts dans ListView1.
  void afficher(const QString& sphere, const QList<SortDeSphere>& sorts);
  void voirSort();

 private:
  QLineEdit* sphere_ = nullptr;  // TSphère
  QTreeWidget* sorts_ = nullptr;  // ListView1
};

}  // namespace quelvane::priestlist
