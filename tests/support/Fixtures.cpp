#include "support/Fixtures.h"

#include "data/Schema.h"
#include "ui/Traductions.h"

#include "ui/Application.h"

#include <QApplication>
#include <QFile>

namespace quelvane::test {

QString cheminSchema() { return QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"); }

void creerBasesVides(const QString& dossier) {
  const auto schema = data::Schema::lire(cheminSchema());
  for (const QString& fichier : schema.fichiers()) schema.creer(fichier, dossier + u'/' + fichier);
}

QString baseFabriquee(const QString& nomFichier) {
  return QStringLiteral(QUELVANE_DONNEES_FABRIQUEES "/") + nomFichier;
}

QByteArray contenuFichier(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

bool ecrireFichier(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(contenu) == contenu.size();
}

int executer(QObject& test, int argc, char** argv) {
  ui::Application application(argc, argv);  // celle du programme, avec sa garde et ses règles d'événements
  ui::installerFrancais(application);
  return QTest::qExec(&test, argc, argv);
}

}  // namespace quelvane::test
