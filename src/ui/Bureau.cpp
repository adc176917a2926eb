#include "ui/Bureau.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quelvane::ui {

namespace {

class BureauReel : public ServiceBureau {
 public:
  bool ouvrir(QWidget*, const QString& cible) override {
    const QUrl lien(cible);
    // Un chemin (même « C:\… ») est un fichier local ; le reste est un lien avec son schéma.
    const bool fichier = QFileInfo::exists(cible) || lien.scheme().size() <= 1;
    return QDesktopServices::openUrl(fichier ? QUrl::fromLocalFile(cible) : lien);
  }
};


}  // namespace

ServiceBureau& ServiceBureau::reel() {
  static BureauReel service;
  return service;
}

bool ouvrirDocument(QWidget* proprietaire, const QString& cible) {
  return ServiceBureau::courant().ouvrir(proprietaire, cible);
}

QString adresseContact() { return QStringLiteral(QUELVANE_CONTACT); }

}  // namespace quelvane::ui
