#include "catalogue/ListeDeSorts.h"

#include <QTreeWidget>

namespace quelvane::catalogue {

namespace {
constexpr int kRoleLigne = Qt::UserRole + 1;
}

void ajouterSorts(QTreeWidget* liste, const QList<SortListe>& sorts) {
  QList<QTreeWidgetItem*> elements;
  elements.reserve(sorts.size());
  for (const SortListe& sort : sorts) {
    auto* element = new QTreeWidgetItem({sort.nom, sort.niveau});
    element->setTextAlignment(1, Qt::AlignCenter);
    element->setData(0, kRoleLigne, QVariant::fromValue<qlonglong>(sort.ligne));
    elements << element;
  }
  liste->addTopLevelItems(elements);
}

qint64 ligneDuSort(const QTreeWidgetItem* element) { return element->data(0, kRoleLigne).toLongLong(); }

}  // namespace quelvane::catalogue
