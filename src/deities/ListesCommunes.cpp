#include "deities/ListesCommunes.h"

#include "ui/Style.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidget>

namespace quelvane::deities {

QHeaderView* enTeteSimple(const QString& texte, QWidget* parent) {
  auto* modele = new QStandardItemModel(0, 1, parent);
  modele->setHorizontalHeaderLabels({texte});
  auto* entete = new QHeaderView(Qt::Horizontal, parent);
  entete->setModel(modele);
  entete->setSectionResizeMode(QHeaderView::Stretch);
  entete->setSectionsClickable(false);
  entete->setDefaultAlignment(Qt::AlignCenter);
  ui::style::styliserEnTetes(entete);
  entete->setFixedHeight(entete->sizeHint().height());
  return entete;
}

void preparerListe(QTreeWidget* liste) {
  liste->setRootIsDecorated(false);
  liste->setUniformRowHeights(true);
  liste->setAllColumnsShowFocus(true);
  liste->setSelectionMode(QAbstractItemView::SingleSelection);
  liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste->setSortingEnabled(false);  // l'ordre est celui de la lecture
  ui::style::styliserEnTetes(liste->header());
}

QTreeWidget* listeUneColonne(const QString& nom, const QString& titre, QWidget* parent) {
  auto* liste = new QTreeWidget(parent);
  liste->setObjectName(nom);
  liste->setColumnCount(1);
  liste->setHeaderLabels({titre});
  preparerListe(liste);
  liste->header()->setStretchLastSection(true);
  liste->headerItem()->setTextAlignment(0, Qt::AlignCenter);
  return liste;
}

}  // namespace quelvane::deities
