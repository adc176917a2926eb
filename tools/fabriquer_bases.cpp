// Fabrique Sorts.mdb (tables et données de référence), Livre.mdb, Liste.mdb (tables de travail vides) et
// Joueur.mdb (tables du joueur, vides)
// à partir du schéma et des sources SQL de assets/.
#include "data/Base.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

// Empreinte des données de référence (schéma et sources, dans l'ordre donné) : un programme installé
// la compare à celle de la copie du joueur pour savoir si l'installation apporte d'autres données.
qint32 empreinteReference(const QStringList& fichiers) {
  QCryptographicHash calcul(QCryptographicHash::Sha256);
  for (const QString& chemin : fichiers) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) throw quelvane::data::ErreurBase(chemin + QStringLiteral(" : illisible"));
    calcul.addData(fichier.readAll());
  }
  return qFromBigEndian<qint32>(calcul.result().constData()) & 0x7fffffff;
}

// La marque de Sorts.mdb : la version du programme dans user_version, l'empreinte dans application_id.
// PRAGMA ne prend pas de paramètre : les deux nombres sont calculés ici, jamais lus d'une donnée.
void marquer(const QString& chemin, qint32 empreinte) {
  const qint32 version =
      QUELVANE_VERSION_MAJEURE * 10000 + QUELVANE_VERSION_MINEURE * 100 + QUELVANE_VERSION_REVISION;
  auto base = quelvane::data::Base::ouvrir(chemin);
  base->executer(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
  base->executer(QStringLiteral("PRAGMA application_id = ") + QString::number(empreinte));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage : fabriquer_bases <schema.sql> <dossier de sortie> [sources.sql...]\n");
    return 2;
  }
  try {
    const auto schema = quelvane::data::Schema::lire(arguments[1]);
    const QString dossier = arguments[2];
    QDir().mkpath(dossier);
    const qint32 empreinte = empreinteReference(arguments.mid(1, 1) + arguments.mid(3));
    schema.creer(QStringLiteral("Sorts.mdb"), dossier + QStringLiteral("/Sorts.mdb.neuf"), arguments.mid(3));
    marquer(dossier + QStringLiteral("/Sorts.mdb.neuf"), empreinte);
    QFile::remove(dossier + QStringLiteral("/Sorts.mdb"));
    if (!QFile::rename(dossier + QStringLiteral("/Sorts.mdb.neuf"), dossier + QStringLiteral("/Sorts.mdb")))
      throw quelvane::data::ErreurBase(QStringLiteral("Sorts.mdb : renommage impossible"));
    schema.creer(QStringLiteral("Livre.mdb"), dossier + QStringLiteral("/Livre.mdb"));
    schema.creer(QStringLiteral("Liste.mdb"), dossier + QStringLiteral("/Liste.mdb"));
    schema.creer(QStringLiteral("Joueur.mdb"), dossier + QStringLiteral("/Joueur.mdb"));
  } catch (const quelvane::data::ErreurBase& e) {
    std::fprintf(stderr, "fabriquer_bases : %s\n", qPrintable(e.texte()));
    return 1;
  }
  return 0;
}
