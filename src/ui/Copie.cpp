#include "ui/Copie.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace quelvane::ui {

namespace {

bool recopier(QFile& source, QFileDevice& cible) {
  char tampon[64 * 1024];
  for (;;) {
    const qint64 lus = source.read(tampon, sizeof tampon);
    if (lus < 0) return false;
    if (lus == 0) return true;
    if (cible.write(tampon, lus) != lus) return false;
  }
}

class CopieReelle : public ServiceCopie {
 public:
  bool copier(const QString& source, const QString& destination, bool echouerSiExiste) override {
    QFile entree(source);
    if (!QFileInfo(source).isFile() || !entree.open(QIODevice::ReadOnly)) return false;
    if (QFileInfo(destination).isDir()) return false;
    if (!echouerSiExiste) {
      // Fichier temporaire à côté, puis renommage atomique sur la destination.
      QSaveFile sortie(destination);
      if (!sortie.open(QIODevice::WriteOnly)) return false;
      if (!recopier(entree, sortie)) {
        sortie.cancelWriting();
        return false;
      }
      return sortie.commit();
    }
    if (QFileInfo::exists(destination)) return false;
    QTemporaryFile temporaire(destination + QStringLiteral(".XXXXXX"));
    if (!temporaire.open() || !recopier(entree, temporaire) || !temporaire.flush()) return false;
    temporaire.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // QFile::rename ne remplace jamais un fichier existant : la destination apparue entre-temps reste.
    if (!temporaire.rename(destination)) return false;
    temporaire.setAutoRemove(false);
    return true;
  }
};


}  // namespace

ServiceCopie& ServiceCopie::reel() {
  static CopieReelle service;
  return service;
}

bool copierFichier(const QString& source, const QString& destination, bool echouerSiExiste) {
  return ServiceCopie::courant().copier(source, destination, echouerSiExiste);
}

}  // namespace quelvane::ui
