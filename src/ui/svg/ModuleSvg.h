#pragma once

#include <QRectF>
#include <QSize>

class QPainter;
class QString;

// Le lecteur SVG vit dans un module à part, chargé au premier rendu d'une image que le cache n'a pas :
// Qt Svg n'est pas lié au démarrage, dont les icônes sont déjà rendues.
namespace quelvane::ui {

class LecteurSvg {
 public:
  virtual ~LecteurSvg() = default;
  // Vide si le fichier est illisible.
  virtual QSize tailleNaturelle() const = 0;
  virtual void dessiner(QPainter& peintre, const QRectF& cible) = 0;
};

// Nom du module (sans préfixe ni suffixe de plateforme) et de sa fonction d'entrée, qui lit le fichier
// (chemin ou ressource) et rend un lecteur que l'appelant détruit.
inline constexpr char kModuleSvg[] = "quelvane_svg";
inline constexpr char kEntreeModuleSvg[] = "quelvane_lire_svg";
using LireSvg = LecteurSvg* (*)(const QString& chemin);

}  // namespace quelvane::ui
