// Fabrique Sorts.mdb (tables et données de référence), Livre.mdb et Liste.mdb (tables de travail vides)
// à partir du schéma et des sources SQL de assets/.
#include "data/Base.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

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
    schema.creer(QStringLiteral("Sorts.mdb"), dossier + QStringLiteral("/Sorts.mdb"), arguments.mid(3));
    schema.creer(QStringLiteral("Livre.mdb"), dossier + QStringLiteral("/Livre.mdb"));
    schema.creer(QStringLiteral("Liste.mdb"), dossier + QStringLiteral("/Liste.mdb"));
  } catch (const quelvane::data::ErreurBase& e) {
    std::fprintf(stderr, "fabriquer_bases : %s\n", qPrintable(e.texte()));
    return 1;
  }
  return 0;
}
