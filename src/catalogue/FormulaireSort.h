#pragma once

#include "catalogue/logique/FicheSort.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace quelvane::catalogue {

// Fond de la légende « Player's Options » sur les feuilles d'impression des sorts.
inline const QColor kOrangeFeuille{255, 224, 192};

// Les boîtes d'un sort et leurs légendes, disposées une seule fois pour l'écran (`Mages`, `Prêtres`)
// et pour sa feuille d'impression (`MageImp`, `PrêtreImp`) : mêmes noms, même place. Les couleurs
// viennent du parent (jaune sur brun à l'écran, noir sur gris sur la feuille).
class FormulaireSort : public QWidget {
  Q_OBJECT

 public:
  enum class Rendu { Ecran, Feuille };
  FormulaireSort(GenreSort genre, Rendu rendu, QWidget* parent);

  GenreSort genre() const { return genre_; }

  QString texte(const QString& boite) const;
  void fixerTexte(const QString& boite, const QString& texte);
  // Toutes les boîtes, par nom.
  TextesFiche textes() const;
  // Écrit les boîtes nommées ; les autres gardent leur texte.
  void remplir(const TextesFiche& textes);

  void fixerLectureSeule(bool lectureSeule);

  // La boîte du dieu et sa légende `LDieu` (`Prêtres` seulement) ; cachées, elles gardent leur place.
  void montrerDieu(bool visible);
  bool dieuMontre() const;

  QWidget* boite(const QString& nom) const { return boites_.value(nom); }

  // Les boîtes des textes longs (portée, durée, zone d'effet, composantes) : sur la feuille
  // d'impression elles reviennent à la ligne et grandissent au lieu de couper le texte.
  static bool repliee(const QString& boite);

 private:
  GenreSort genre_;
  Rendu rendu_;
  QHash<QString, QWidget*> boites_;
  QLabel* legendeDieu_ = nullptr;
};

}  // namespace quelvane::catalogue
