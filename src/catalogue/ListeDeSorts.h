#pragma once

#include "catalogue/logique/RequetesSorts.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quelvane::catalogue {

// Les sorts d'une école ou d'une sphère dans une liste à deux colonnes (nom, niveau centré) ; chaque
// élément garde la ligne de son sort : deux sorts qui se lisent pareil mènent chacun au sien.
void ajouterSorts(QTreeWidget* liste, const QList<SortListe>& sorts);
qint64 ligneDuSort(const QTreeWidgetItem* element);

}  // namespace quelvane::catalogue
