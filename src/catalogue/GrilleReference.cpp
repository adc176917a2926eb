/*
 * Builds a reference table as a fixed grid of labels, entirely in the constructor. A cell's
 * position decides whether it is a header, which borders it draws and what size and font it gets,
 * while the rendering picks its colours. The labels are also kept row by row in cellules_, which
 * the accessors read, so the text they return is the one displayed.
 */
#include "catalogue/GrilleReference.h"

#include "ui/Style.h"

#include <QGridLayout>
#include <QLabel>

namespace quelvane::catalogue {

namespace {

// Chaque case trace ses bords droit et bas ; seules la première ligne et la première colonne tracent
// aussi le haut et la gauche : deux cases voisines partagent un seul trait au lieu d'en empiler deux.
QString feuilleDeStyle(const QColor& fond, const QColor& texte, const QColor& bord, bool opaque, int ligne,
                       int colonne) {
  // The three-string arg() fills %1 to %3 at once, then each later call takes the lowest marker
  // left, so the top width must be given before the left one. Cell (0,0) gets "1px 1px 1px 1px",
  // cell (2,3) gets "0px 1px 1px 0px".
  return QStringLiteral("QLabel { border-style: solid; border-color: %1; border-width: %4px 1px 1px %5px; "
                        "color: %2; background: %3; }")
      .arg(bord.name(), texte.name(), opaque ? fond.name() : QStringLiteral("transparent"))
      .arg(ligne == 0 ? 1 : 0)
      .arg(colonne == 0 ? 1 : 0);
}

}  // namespace

GrilleReference::GrilleReference(const TableReference& table, Rendu rendu, const Dessin& dessin, QWidget* parent)
    : QWidget(parent) {
  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);
  const bool ecran = rendu == Rendu::Ecran;
  // Entropiste : toutes les cases sont pleines ; ailleurs les valeurs sont posées sur le panneau.
  const bool valeursPleines = table.enteteColonne;
  for (int l = 0; l < table.lignes.size(); ++l) {
    QList<QLabel*> rangee;
    for (int c = 0; c < table.lignes[l].size(); ++c) {
      // Row 0 is always a header; column 0 is one only when the table says so, otherwise cell
      // (3,0) is styled as a plain value.
      const bool enTete = l == 0 || (table.enteteColonne && c == 0);
      auto* cellule = new QLabel(table.lignes[l][c], this);
      cellule->setObjectName(QStringLiteral("Cellule_%1_%2").arg(l).arg(c));
      cellule->setAlignment(Qt::AlignCenter);
      cellule->setWordWrap(true);
      QSize taille = dessin.cellule;
      // Only the width changes, so rows keep one height: with 120 x 26 cells and a first column of
      // 180, column 0 is 180 x 26 and the others stay 120 x 26.
      if (c == 0 && dessin.premiereColonne > 0) taille.setWidth(dessin.premiereColonne);
      cellule->setFixedSize(taille);
      // The corner must be tested first, since it is also a header; it changes only the size, and
      // its weight still comes from enTeteGras.
      const qreal points = (l == 0 && c == 0 && dessin.coin > 0) ? dessin.coin
                           : enTete                               ? dessin.enTete
                                                                  : dessin.valeur;
      cellule->setFont(ui::style::police(ui::style::kTimes, points, enTete ? dessin.enTeteGras : dessin.valeurGras));
      if (ecran) {
        cellule->setStyleSheet(enTete ? feuilleDeStyle(ui::style::kBrunRose, ui::style::kJaune, ui::style::kNoir, true, l, c)
                                      : feuilleDeStyle(ui::style::kBrun, ui::style::kJaune, ui::style::kNoir,
                                                       valeursPleines, l, c));
      } else {
        cellule->setStyleSheet(enTete ? feuilleDeStyle(ui::style::kGrisEnTeteFeuille, ui::style::kNoir, ui::style::kNoir,
                                                       true, l, c)
                                      : feuilleDeStyle(ui::style::kGrisFeuille, ui::style::kNoir, ui::style::kNoir,
                                                       valeursPleines, l, c));
      }
      grille->addWidget(cellule, l, c);
      rangee << cellule;
    }
    cellules_ << rangee;
  }
}

int GrilleReference::lignes() const { return static_cast<int>(cellules_.size()); }

// The first row gives the count, and an empty table gives 0. The constructor follows each row's
// own length, so this holds for the whole grid only if the rows are equally long.
int GrilleReference::colonnes() const { return cellules_.isEmpty() ? 0 : static_cast<int>(cellules_.first().size()); }

// Both indices must exist, the column within that very row: at() has no fallback value.
QString GrilleReference::texte(int ligne, int colonne) const { return cellules_.at(ligne).at(colonne)->text(); }

}  // namespace quelvane::catalogue
