#include "data/EcritureSure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvane::data {

bool Sortie::ecrire(const char* octets, qint64 taille) {
  while (taille > 0) {
    const ssize_t ecrits = ::write(descripteur_, octets, static_cast<size_t>(taille));
    if (ecrits < 0) {
      if (errno == EINTR) continue;
      erreur_ = errno;
      return false;
    }
    octets += ecrits;
    taille -= ecrits;
  }
  return true;
}

QString raisonSysteme(int erreur) {
  switch (erreur) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
      return QStringLiteral("accès refusé : vos droits ne permettent pas d'écrire ici");
    case EROFS:
      return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
      return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR:
      return QStringLiteral("un fichier porte le nom d'un dossier du chemin");
    case EISDIR:
      return QStringLiteral("un dossier porte ce nom");
    case EEXIST:
      return QStringLiteral("un fichier porte déjà ce nom");
    case ENAMETOOLONG:
      return QStringLiteral("le nom est trop long");
    case EIO:
      return QStringLiteral("le disque a refusé l'écriture (erreur d'entrée-sortie)");
    default:
      return QStringLiteral("erreur du système n° %1").arg(erreur);
  }
}

bool nomPris(const QString& chemin) {
  struct stat etat {};
  return ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0;
}

std::optional<QString> ecrireSurement(const QString& destination, SiPresent siPresent,
                                      const std::function<bool(Sortie&, QString&)>& remplir) {
  const QFileInfo cible(destination);
  // Le dossier du nom lui-même, jamais celui où mènerait un lien.
  const QByteArray dossier = QFile::encodeName(cible.absolutePath());
  const QByteArray final = QFile::encodeName(cible.absoluteFilePath());
  struct stat etat {};
  if (::lstat(final.constData(), &etat) == 0) {
    if (S_ISDIR(etat.st_mode)) return raisonSysteme(EISDIR);
    if (siPresent == SiPresent::Refuser) return raisonSysteme(EEXIST);
  }
  QByteArray modele = dossier + "/.quelvane-ecriture-XXXXXX";
  const int fd = ::mkstemp(modele.data());
  if (fd < 0) return raisonSysteme(errno);
  auto abandonner = [&](const QString& raison) {
    ::close(fd);
    ::unlink(modele.constData());
    return std::optional<QString>(raison);
  };
  // Les droits d'un fichier ordinaire du joueur (mkstemp le crée en 0600).
  const mode_t masque = ::umask(0);
  ::umask(masque);
  ::fchmod(fd, 0666 & ~masque);
  Sortie sortie(fd);
  QString raisonRemplissage;
  if (!remplir(sortie, raisonRemplissage)) {
    if (sortie.erreurSysteme() != 0) return abandonner(raisonSysteme(sortie.erreurSysteme()));
    return abandonner(raisonRemplissage.isEmpty() ? QStringLiteral("l'écriture a été abandonnée") : raisonRemplissage);
  }
  if (::fsync(fd) != 0) return abandonner(raisonSysteme(errno));
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(modele.constData());
    return raisonSysteme(e);
  }
  int r = 0;
  if (siPresent == SiPresent::Remplacer) {
    // rename remplace le nom lui-même : un lien est remplacé, sa cible reste telle qu'elle était.
    r = ::rename(modele.constData(), final.constData());
  } else {
    // link échoue sur tout nom déjà pris, lien vers rien compris : rien n'est remplacé.
    r = ::link(modele.constData(), final.constData());
    // Un disque sans liens durs (clé FAT d'une copie portable) : le nom est vérifié juste avant.
    if (r != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) && !nomPris(destination))
      r = ::rename(modele.constData(), final.constData());
    else if (r == 0)
      ::unlink(modele.constData());
  }
  if (r != 0) {
    const int e = errno;
    ::unlink(modele.constData());
    return raisonSysteme(e);
  }
  return std::nullopt;
}

std::optional<QString> ecrireSurement(const QString& destination, SiPresent siPresent, const QByteArray& contenu) {
  return ecrireSurement(destination, siPresent, [&](Sortie& sortie, QString&) { return sortie.ecrire(contenu); });
}

}  // namespace quelvane::data
