#include "ui/CacheImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quelvane::ui {

namespace {

// Disposition du fichier (ordre des octets de la machine, marqué dans l'en-tête) :
//   en-tête : signature (8 octets), marque d'ordre (u32), nombre d'images (u32) ;
//   par image : longueur de la clé, largeur, hauteur, octets par ligne, format (u32 chacun), réserve
//   (u32), position des pixels, somme des pixels (u64), puis la clé en UTF-8 complétée à 8 octets ;
//   les pixels de chaque image, alignés sur 64 octets.
constexpr char kSignature[8] = {'Q', 'V', 'L', 'I', 'M', 'G', '0', '1'};
constexpr quint32 kMarqueOrdre = 0x01020304;
constexpr qsizetype kTailleEnTete = 16;
constexpr qsizetype kTailleEntree = 40;
constexpr quint32 kCleMax = 4096;
constexpr quint32 kCoteMax = 16384;
constexpr quint32 kImagesMax = 65536;
constexpr quint64 kAlignementPixels = 64;

bool formatGarde(int format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

quint64 arrondi(quint64 valeur, quint64 pas) { return (valeur + pas - 1) / pas * pas; }

// Somme rapide des pixels (quatre voies indépendantes) : elle reconnaît un fichier écrit à moitié ou
// écrasé, sans prétendre à la sûreté d'une empreinte cryptographique, inutile pour un cache.
quint64 somme(const uchar* octets, quint64 taille) {
  quint64 voies[4] = {0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL, 0x27d4eb2f165667c5ULL};
  constexpr quint64 kPremier = 0x100000001b3ULL;
  quint64 i = 0;
  for (; i + 32 <= taille; i += 32) {
    for (int v = 0; v < 4; ++v) {
      quint64 mot;
      std::memcpy(&mot, octets + i + 8 * v, 8);
      voies[v] = (voies[v] ^ mot) * kPremier;
    }
  }
  quint64 reste = 0x84222325cbf29ce4ULL;
  for (; i < taille; ++i) reste = (reste ^ octets[i]) * kPremier;
  quint64 resultat = reste ^ taille;
  for (quint64 v : voies) resultat = (resultat ^ v) * kPremier + (v >> 29);
  return resultat;
}

quint32 lireU32(const uchar* p) {
  quint32 v;
  std::memcpy(&v, p, 4);
  return v;
}

quint64 lireU64(const uchar* p) {
  quint64 v;
  std::memcpy(&v, p, 8);
  return v;
}

void ajouterU32(QByteArray& sortie, quint32 v) { sortie.append(reinterpret_cast<const char*>(&v), 4); }
void ajouterU64(QByteArray& sortie, quint64 v) { sortie.append(reinterpret_cast<const char*>(&v), 8); }

}  // namespace

PaquetImages::PaquetImages() = default;
PaquetImages::~PaquetImages() = default;
PaquetImages::PaquetImages(PaquetImages&&) noexcept = default;
PaquetImages& PaquetImages::operator=(PaquetImages&&) noexcept = default;

PaquetImages PaquetImages::lire(const QString& chemin) {
  PaquetImages paquet;
  auto fichier = std::make_shared<QFile>(chemin);
  if (!fichier->open(QIODevice::ReadOnly)) return paquet;
  const qint64 taille = fichier->size();
  if (taille < kTailleEnTete) return paquet;
  // Projeté, pas lu : les pages ne viennent du disque (ou du cache du système) qu'au premier dessin.
  const uchar* base = fichier->map(0, taille);
  if (base == nullptr) return paquet;
  const auto fin = static_cast<quint64>(taille);
  if (std::memcmp(base, kSignature, sizeof kSignature) != 0 || lireU32(base + 8) != kMarqueOrdre) return paquet;
  const quint32 nombre = lireU32(base + 12);
  if (nombre > kImagesMax) return paquet;

  QHash<QString, QImage> images;
  QHash<QString, quint64> aVerifier;
  quint64 position = kTailleEnTete;
  for (quint32 n = 0; n < nombre; ++n) {
    if (position + kTailleEntree > fin) return paquet;
    const uchar* entree = base + position;
    const quint32 longueurCle = lireU32(entree);
    const quint32 largeur = lireU32(entree + 4), hauteur = lireU32(entree + 8);
    const quint32 parLigne = lireU32(entree + 12), format = lireU32(entree + 16);
    const quint64 pixels = lireU64(entree + 24), sommeLue = lireU64(entree + 32);
    position += kTailleEntree;
    if (longueurCle == 0 || longueurCle > kCleMax || position + longueurCle > fin) return paquet;
    const QString cle = QString::fromUtf8(reinterpret_cast<const char*>(base + position), longueurCle);
    position = arrondi(position + longueurCle, 8);
    if (largeur == 0 || hauteur == 0 || largeur > kCoteMax || hauteur > kCoteMax || !formatGarde(int(format)) ||
        parLigne != largeur * 4 || pixels % kAlignementPixels != 0)
      return paquet;
    const quint64 octets = quint64(parLigne) * hauteur;
    if (pixels > fin || octets > fin - pixels) return paquet;  // tronqué
    // La somme des pixels se vérifie à la première demande de l'image : le paquet garde aussi les
    // rendus d'autres copies du programme, qu'il serait inutile de lire en entier à chaque lancement.
    aVerifier.insert(cle, sommeLue);
    // Chaque image garde la projection vivante : le paquet peut disparaître avant elle.
    auto* garde = new std::shared_ptr<QFile>(fichier);
    images.insert(cle, QImage(
                           base + pixels, int(largeur), int(hauteur), qsizetype(parLigne),
                           static_cast<QImage::Format>(format),
                           [](void* info) { delete static_cast<std::shared_ptr<QFile>*>(info); }, garde));
  }
  paquet.images_ = std::move(images);
  paquet.aVerifier_ = std::move(aVerifier);
  paquet.projection_ = std::move(fichier);
  return paquet;
}

bool PaquetImages::verifier(const QString& cle) const {
  const auto attendue = aVerifier_.constFind(cle);
  if (attendue == aVerifier_.cend()) return images_.contains(cle);
  const QImage& image = images_[cle];
  const bool bonne = somme(image.constBits(), quint64(image.bytesPerLine()) * quint64(image.height())) == *attendue;
  aVerifier_.erase(attendue);
  if (!bonne) images_.remove(cle);  // abîmée depuis son écriture : comme absente, refaite par l'appelant
  return bonne;
}

QImage PaquetImages::image(const QString& cle) const { return verifier(cle) ? images_.value(cle) : QImage(); }

void PaquetImages::ajouter(const QString& cle, const QImage& image) {
  if (cle.isEmpty() || image.isNull() || image.width() > int(kCoteMax) || image.height() > int(kCoteMax) ||
      cle.toUtf8().size() > qsizetype(kCleMax))
    return;
  images_.insert(cle, formatGarde(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  aVerifier_.remove(cle);
}

void PaquetImages::retirer(const QString& cle) {
  images_.remove(cle);
  aVerifier_.remove(cle);
}

bool PaquetImages::ecrire(const QString& chemin) const {
  // Une image jamais demandée est vérifiée avant d'être récrite : sa somme serait refaite sur des
  // pixels abîmés, qui passeraient ensuite pour bons.
  for (const QString& cle : aVerifier_.keys()) verifier(cle);
  // L'en-tête et la table d'abord, pour connaître la position des pixels.
  QList<QString> cles = images_.keys();
  std::sort(cles.begin(), cles.end());
  QList<QByteArray> clesUtf8;
  quint64 position = kTailleEnTete;
  for (const QString& cle : cles) {
    clesUtf8 << cle.toUtf8();
    position = arrondi(position + kTailleEntree + quint64(clesUtf8.last().size()), 8);
  }
  QByteArray table;
  table.append(kSignature, sizeof kSignature);
  ajouterU32(table, kMarqueOrdre);
  ajouterU32(table, quint32(cles.size()));
  QList<quint64> positions;
  quint64 pixels = arrondi(position, kAlignementPixels);
  for (qsizetype i = 0; i < cles.size(); ++i) {
    const QImage& image = images_[cles[i]];
    const quint32 parLigne = quint32(image.width()) * 4;
    quint64 s = 0;
    if (image.bytesPerLine() == qsizetype(parLigne)) {
      s = somme(image.constBits(), quint64(parLigne) * quint64(image.height()));
    } else {  // lignes complétées en mémoire : la somme porte sur ce qui est écrit
      QByteArray serrees;
      for (int y = 0; y < image.height(); ++y)
        serrees.append(reinterpret_cast<const char*>(image.constScanLine(y)), parLigne);
      s = somme(reinterpret_cast<const uchar*>(serrees.constData()), quint64(serrees.size()));
    }
    ajouterU32(table, quint32(clesUtf8[i].size()));
    ajouterU32(table, quint32(image.width()));
    ajouterU32(table, quint32(image.height()));
    ajouterU32(table, parLigne);
    ajouterU32(table, quint32(image.format()));
    ajouterU32(table, 0);
    ajouterU64(table, pixels);
    ajouterU64(table, s);
    table.append(clesUtf8[i]);
    table.append(QByteArray(qsizetype(arrondi(quint64(table.size()), 8) - quint64(table.size())), '\0'));
    positions << pixels;
    pixels = arrondi(pixels + quint64(parLigne) * quint64(image.height()), kAlignementPixels);
  }

  const QString provisoire =
      chemin + QStringLiteral(".ecriture-%1").arg(QCoreApplication::applicationPid());
  QFile sortie(provisoire);
  if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  bool ok = sortie.write(table) == table.size();
  for (qsizetype i = 0; ok && i < cles.size(); ++i) {
    const QImage& image = images_[cles[i]];
    ok = sortie.write(QByteArray(qsizetype(positions[i] - quint64(sortie.pos())), '\0')) >= 0;
    const qsizetype parLigne = qsizetype(image.width()) * 4;
    for (int y = 0; ok && y < image.height(); ++y)
      ok = sortie.write(reinterpret_cast<const char*>(image.constScanLine(y)), parLigne) == parLigne;
  }
  ok = ok && sortie.flush();
  sortie.close();
  std::error_code erreur;
  if (ok) std::filesystem::rename(QFile::encodeName(provisoire).toStdString(), QFile::encodeName(chemin).toStdString(), erreur);
  if (!ok || erreur) {
    QFile::remove(provisoire);
    return false;
  }
  return true;
}

QString dossierCacheImages() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quelvane");
}

QString cleFichier(const QString& chemin, const QString& precision) {
  // Le chemin réel : deux dossiers qui mènent par un lien à la même image partagent son rendu.
  const QString reel = QFileInfo(chemin).canonicalFilePath();
  if (reel.isEmpty()) return {};
#ifdef Q_OS_UNIX
  // Par le système directement (une date de Qt ferait lire le fuseau horaire pour rien). Le numéro du
  // fichier et la date de son dernier changement d'état, que personne ne peut remettre : une autre image
  // copiée à sa place, même de la même taille et datée comme l'ancienne, change la clé.
  struct stat etat {};
  if (::stat(QFile::encodeName(reel).constData(), &etat) != 0 || !S_ISREG(etat.st_mode)) return {};
  return QStringLiteral("%1|%2|%3|%4.%5|%6.%7|%8")
      .arg(reel)
      .arg(quint64(etat.st_ino))
      .arg(qint64(etat.st_size))
      .arg(qint64(etat.st_mtim.tv_sec))
      .arg(qint64(etat.st_mtim.tv_nsec))
      .arg(qint64(etat.st_ctim.tv_sec))
      .arg(qint64(etat.st_ctim.tv_nsec))
      .arg(precision);
#else
  const std::filesystem::path systeme(reel.toStdWString());
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(systeme, erreur)) return {};
  const auto taille = std::filesystem::file_size(systeme, erreur);
  if (erreur) return {};
  const auto date = std::filesystem::last_write_time(systeme, erreur);
  if (erreur) return {};
  return QStringLiteral("%1|%2|%3|%4").arg(reel).arg(quint64(taille)).arg(qint64(date.time_since_epoch().count())).arg(precision);
#endif
}

}  // namespace quelvane::ui
