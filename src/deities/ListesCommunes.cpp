#include "deities/ListesCommunes.h"

#include "ui/Style.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidget>

namespace quelvane::deities {

QHeaderView* enTeteSimple(const QString& texte, QWidget* parent) { return ui::style::enTeteSeul(texte, parent); }

void preparerListe(QTreeWidget* liste) { ui::style::preparerListe(liste); }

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
