#include "ui/Bureau.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace quelvane::ui {

namespace {

class BureauReel : public ServiceBureau {
 public:
  bool ouvrir(QWidget*, const QString& cible) override {
    const QUrl lien(cible);
    // Un chemin (même « C:\… ») est un fichier local ; le reste est un lien avec son schéma.
    const bool fichier = QFileInfo::exists(cible) || lien.scheme().size() <= 1;
    // Sous un bureau libre, openUrl dit vrai dès que xdg-open démarre, même sans logiciel de courrier :
    // on demande d'abord s'il y en a un, pour pouvoir le dire au joueur.
    if (!fichier && lien.scheme() == u"mailto" && !courrierConnu()) return false;
    return QDesktopServices::openUrl(fichier ? QUrl::fromLocalFile(cible) : lien);
  }

 private:
  static bool courrierConnu() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QProcess requete;
    requete.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                               QStringLiteral("x-scheme-handler/mailto")});
    if (!requete.waitForFinished(3000)) {
      requete.kill();
      requete.waitForFinished(1000);
      return false;
    }
    return requete.exitCode() == 0 && !requete.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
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
