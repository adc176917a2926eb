#include "data/EtatFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quelvane::data {

std::optional<EtatFichier> etatFichier(const QString& chemin) {
#ifdef Q_OS_UNIX
  // Directement : QFileInfo ferait plusieurs appels, et sa date lirait le fuseau horaire pour rien.
  struct stat etat {};
  if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0 || !S_ISREG(etat.st_mode)) return std::nullopt;
  constexpr qint64 kMilliard = 1000000000;
  return EtatFichier{qint64(etat.st_size), qint64(etat.st_mtim.tv_sec) * kMilliard + etat.st_mtim.tv_nsec};
#else
  const QFileInfo info(chemin);
  if (!info.isFile()) return std::nullopt;
  return EtatFichier{info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
#endif
}

}  // namespace quelvane::data
