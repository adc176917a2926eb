/*
 * Builds the single-column list widget shared by the deity and caster screens, with its object
 * name, style, stretched column and centred title set in one place.
 */
#include "deities/ListesCommunes.h"

#include "ui/Style.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidget>

namespace quelvane::deities {

QTreeWidget* listeUneColonne(const QString& nom, const QString& titre, QWidget* parent) {
  auto* liste = new QTreeWidget(parent);
  liste->setObjectName(nom);
  ui::style::preparerListe(liste, {titre});
  liste->header()->setStretchLastSection(true);
  liste->headerItem()->setTextAlignment(0, Qt::AlignCenter);
  return liste;
}

}  // namespace quelvane::deities
