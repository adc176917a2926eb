#pragma once

#include <QString>

class QHeaderView;
class QTreeWidget;
class QWidget;

// Les listes des écrans des divinités et des lanceurs : une seule façon de les montrer.
namespace quelvane::deities {

// En-tête gris d'une liste simple : une case d'en-tête du style commun, seule, au-dessus de la liste.
QHeaderView* enTeteSimple(const QString& texte, QWidget* parent);

// Liste en colonnes : une ligne choisie à la fois, sans arborescence, en-têtes du style commun.
void preparerListe(QTreeWidget* liste);

// Liste d'une seule colonne sous ce titre.
QTreeWidget* listeUneColonne(const QString& nom, const QString& titre, QWidget* parent);

}  // namespace quelvane::deities
