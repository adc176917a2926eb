#pragma once

#include "catalogue/logique/TablesReference.h"

#include <QWidget>

class QLabel;

namespace quelvane::catalogue {

// La grille d'une table de référence : cases encadrées de même hauteur, texte centré. Les mêmes
// cellules servent à l'écran (jaune sur brun) et à sa feuille d'impression (noir sur gris).
class GrilleReference : public QWidget {
  Q_OBJECT

 public:
  enum class Rendu { Ecran, Feuille };
  // Polices et mesures des cases, selon leur place dans la table.
  struct Dessin {
    qreal enTete = 12;
    bool enTeteGras = true;
    qreal valeur = 12;
    bool valeurGras = true;
    qreal coin = 0;  // taille du coin supérieur gauche, 0 : celle des en-têtes
    QSize cellule{120, 26};
    int premiereColonne = 0;  // largeur de la colonne des en-têtes de ligne, 0 : celle des cellules
  };

  GrilleReference(const TableReference& table, Rendu rendu, const Dessin& dessin, QWidget* parent = nullptr);

  int lignes() const;
  int colonnes() const;
  QString texte(int ligne, int colonne) const;

 private:
  QList<QList<QLabel*>> cellules_;
};

}  // namespace quelvane::catalogue
