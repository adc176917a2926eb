#pragma once

#include <QString>

class QTreeWidget;
class QWidget;

// Les listes des écrans des divinités et des lanceurs : une seule façon de les montrer.
namespace quelvane::deities {

// Liste d'une seule colonne sous ce titre.
QTreeWidget* listeUneColonne(const QString& nom, const QString& titre, QWidget* parent);

}  // namespace quelvane::deities
