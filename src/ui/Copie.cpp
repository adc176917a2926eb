/*
 * Copies a file block by block into the output that data::ecrireSurement provides, after telling
 * it whether an existing destination is refused or replaced. The service remembers why its last
 * copy failed, and copierFichier reads that reason straight after the call, before another copy
 * can clear it.
 */
#include "ui/Copie.h"

#include "data/EcritureSure.h"

#include <QFile>
#include <QFileInfo>

namespace quelvane::ui {

namespace {

// True only once the source is read to its end; an empty source succeeds at the first read. False
// covers a failed read as well as a failed write, and the caller tells them apart through
// entree.error().
bool recopier(QFile& source, data::Sortie& cible) {
  char tampon[64 * 1024];
  for (;;) {
    const qint64 lus = source.read(tampon, sizeof tampon);
    if (lus < 0) return false;
    if (lus == 0) return true;
    if (!cible.ecrire(tampon, lus)) return false;
  }
}

class CopieReelle : public ServiceCopie {
 public:
  bool copier(const QString& source, const QString& destination, bool echouerSiExiste) override {
    raison_.clear();
    QFile entree(source);
    if (!QFileInfo(source).isFile() || !entree.open(QIODevice::ReadOnly)) {
      raison_ = QStringLiteral("le fichier à copier ne peut pas être lu");
      return false;
    }
    const auto echec =
        data::ecrireSurement(destination, echouerSiExiste ? data::SiPresent::Refuser : data::SiPresent::Remplacer,
                             [&](data::Sortie& sortie, QString& raison) {
                               if (recopier(entree, sortie)) return true;
                               // Only a read failure is explained here; for a failed write, raison
                               // is left as it was received.
                               if (entree.error() != QFileDevice::NoError)
                                 raison = QStringLiteral("le fichier à copier ne peut pas être lu");
                               return false;
                             });
    if (echec) raison_ = *echec;
    return !echec;
  }
  QString raisonEchec() const override { return raison_; }

 private:
  QString raison_;
};

}  // namespace

ServiceCopie& ServiceCopie::reel() {
  static CopieReelle service;
  return service;
}

bool copierFichier(const QString& source, const QString& destination, bool echouerSiExiste, QString* raison) {
  ServiceCopie& service = ServiceCopie::courant();
  const bool faite = service.copier(source, destination, echouerSiExiste);
  if (!faite && raison) *raison = service.raisonEchec();
  return faite;
}

}  // namespace quelvane::ui
