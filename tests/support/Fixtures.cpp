/*
 * Gives tests their common ground: empty databases built from the project's schema, whole-file
 * reading and writing, row insertion, and the launch of a test class inside the program's own
 * application object.
 */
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
  // A file that cannot be opened reads the same as an empty one.
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

bool ecrireFichier(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  // A partial write counts as a failure.
  return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(contenu) == contenu.size();
}

int executer(QObject& test, int argc, char** argv) {
  ui::Application application(argc, argv);  // celle du programme, avec sa garde et ses règles d'événements
  ui::installerFrancais(application);
  return QTest::qExec(&test, argc, argv);
}

qint64 insererLigne(data::Base& base, const QString& table, const QVariantMap& ligne) {
  QStringList champs, marques;
  data::Parametres valeurs;
  for (auto it = ligne.cbegin(); it != ligne.cend(); ++it) {
    champs << data::Base::identifiant(it.key());
    // The size is taken after the append, so numbering starts at ?1. For {a: 5, b: 7} this gives
    // fields a,b, marks ?1,?2 and values 5, 7 in the same order.
    marques << QStringLiteral("?%1").arg(champs.size());
    valeurs << it.value();
  }
  base.executer(QStringLiteral("INSERT INTO ") + data::Base::identifiant(table) + u'(' + champs.join(u',') +
                    QStringLiteral(") VALUES(") + marques.join(u',') + u')',
                valeurs);
  // SQLite keeps this value per connection, so it must be read through the same `base`, before any
  // other insertion.
  return base.valeur(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

}  // namespace quelvane::test
