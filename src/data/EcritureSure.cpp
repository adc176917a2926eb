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

namespace {

// Le fichier complet `provisoire` prend le nom `final` ; rend 0, ou le numéro d'erreur du système.
// Le provisoire est laissé à l'appelant quand rien n'est fait.
int placer(const QByteArray& provisoire, const QByteArray& final, SiPresent siPresent, const QString& destination) {
  if (siPresent == SiPresent::Remplacer) {
    // rename remplace le nom lui-même : un lien est remplacé, sa cible reste telle qu'elle était.
    return ::rename(provisoire.constData(), final.constData()) == 0 ? 0 : errno;
  }
  // link échoue sur tout nom déjà pris, lien vers rien compris : rien n'est remplacé.
  int r = ::link(provisoire.constData(), final.constData());
  // Un disque sans liens durs (clé FAT d'une copie portable) : le nom est vérifié juste avant.
  if (r != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) && !nomPris(destination))
    r = ::rename(provisoire.constData(), final.constData());
  else if (r == 0)
    ::unlink(provisoire.constData());
  return r == 0 ? 0 : errno;
}

}  // namespace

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
  if (const int e = placer(modele, final, siPresent, destination); e != 0) {
    ::unlink(modele.constData());
    return raisonSysteme(e);
  }
  return std::nullopt;
}

std::optional<QString> ecrireSurementParChemin(const QString& destination, SiPresent siPresent,
                                               const std::function<bool(const QString&, QString&)>& ecrire) {
  const QFileInfo cible(destination);
  const QByteArray final = QFile::encodeName(cible.absoluteFilePath());
  struct stat etat {};
  if (::lstat(final.constData(), &etat) == 0) {
    if (S_ISDIR(etat.st_mode)) return raisonSysteme(EISDIR);
    if (siPresent == SiPresent::Refuser) return raisonSysteme(EEXIST);
  }
  // Un dossier à nous seul, à côté de la destination (même disque : le renommage reste d'un seul
  // coup) : personne d'autre n'y plante de lien sous le nom que l'écrivain va ouvrir.
  QByteArray prive = QFile::encodeName(cible.absolutePath()) + "/.quelvane-ecriture-XXXXXX";
  if (::mkdtemp(prive.data()) == nullptr) return raisonSysteme(errno);
  const QByteArray provisoire = prive + "/sortie";
  auto abandonner = [&](const QString& raison) {
    ::unlink(provisoire.constData());
    ::rmdir(prive.constData());
    return std::optional<QString>(raison);
  };
  QString raisonEcriture;
  if (!ecrire(QFile::decodeName(provisoire), raisonEcriture))
    return abandonner(raisonEcriture.isEmpty() ? QStringLiteral("l'écriture a été abandonnée") : raisonEcriture);
  // Ce que l'écrivain a laissé doit être un fichier ordinaire complet, mis sur le disque avant de prendre le nom.
  const int fd = ::open(provisoire.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return abandonner(raisonSysteme(errno == ELOOP ? EPERM : errno));
  struct stat ecrit {};
  if (::fstat(fd, &ecrit) != 0 || !S_ISREG(ecrit.st_mode)) {
    ::close(fd);
    return abandonner(QStringLiteral("le fichier écrit n'est pas un fichier ordinaire"));
  }
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    return abandonner(raisonSysteme(e));
  }
  ::close(fd);
  if (const int e = placer(provisoire, final, siPresent, destination); e != 0) return abandonner(raisonSysteme(e));
  ::rmdir(prive.constData());
  return std::nullopt;
}

std::optional<QString> ecrireSurement(const QString& destination, SiPresent siPresent, const QByteArray& contenu) {
  return ecrireSurement(destination, siPresent, [&](Sortie& sortie, QString&) { return sortie.ecrire(contenu); });
}

}  // namespace quelvane::data
