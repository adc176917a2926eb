#include "catalogue/ListeDeSorts.h"

#include <QTreeWidget>

namespace quelvane::catalogue {

namespace {

// Un sort de la liste, sa ligne gardée dans l'élément même et son niveau centré sans être écrit :
// posées par setData, ces deux valeurs donneraient à chaque élément une liste de données de plus, à
// faire puis à défaire chaque fois qu'une grande école est choisie.
class ElementSort : public QTreeWidgetItem {
 public:
  static constexpr int kGenre = QTreeWidgetItem::UserType + 1;

  explicit ElementSort(const SortListe& sort) : QTreeWidgetItem(QStringList{sort.nom, sort.niveau}, kGenre), ligne(sort.ligne) {}

  QVariant data(int colonne, int role) const override {
    if (role == Qt::TextAlignmentRole && colonne == 1) return static_cast<int>(Qt::AlignCenter);
    return QTreeWidgetItem::data(colonne, role);
  }

  const qint64 ligne;
};

}  // namespace

void ajouterSorts(QTreeWidget* liste, const QList<SortListe>& sorts) {
  QList<QTreeWidgetItem*> elements;
  elements.reserve(sorts.size());
  for (const SortListe& sort : sorts) elements << new ElementSort(sort);
  liste->addTopLevelItems(elements);
}

qint64 ligneDuSort(const QTreeWidgetItem* element) {
  return element && element->type() == ElementSort::kGenre ? static_cast<const ElementSort*>(element)->ligne : 0;
}

}  // namespace quelvane::catalogue
