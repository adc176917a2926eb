/*
 * Wraps QSvgRenderer behind the LecteurSvg interface and exports an unmangled function that
 * creates one reader per file path.
 */
#include "ui/svg/ModuleSvg.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace {

class LecteurQtSvg : public quelvane::ui::LecteurSvg {
 public:
  explicit LecteurQtSvg(const QString& chemin) : rendu_(chemin) {}
  QSize tailleNaturelle() const override { return rendu_.isValid() ? rendu_.defaultSize() : QSize(); }
  void dessiner(QPainter& peintre, const QRectF& cible) override {
    // An invalid file draws nothing, matching the empty size given by tailleNaturelle().
    if (rendu_.isValid()) rendu_.render(&peintre, cible);
  }

 private:
  QSvgRenderer rendu_;
};

}  // namespace

extern "C" Q_DECL_EXPORT quelvane::ui::LecteurSvg* quelvane_lire_svg(const QString& chemin) {
  return new LecteurQtSvg(chemin);
}
