#include "ui/ChoixFichier.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quelvane::ui {

namespace {

class ChoixReel : public ServiceChoixFichier {
 public:
  QString cheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                               const QString& filtre) override {
    return QFileDialog::getSaveFileName(parent, titre, proposition, filtre);
  }
};

ServiceChoixFichier* choixCourant = nullptr;

}  // namespace

ServiceChoixFichier& ChoixFichier::service() {
  static ChoixReel reel;
  return choixCourant ? *choixCourant : reel;
}

void ChoixFichier::installer(ServiceChoixFichier* service) { choixCourant = service; }

QString demanderCheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                                     const QString& filtre, const QString& suffixe) {
  QString chemin = ChoixFichier::service().cheminEnregistrement(parent, titre, proposition, filtre);
  if (chemin.isEmpty()) return {};
  if (!suffixe.isEmpty() && QFileInfo(chemin).suffix().compare(suffixe, Qt::CaseInsensitive) != 0)
    chemin += u'.' + suffixe;
  return chemin;
}

}  // namespace quelvane::ui
