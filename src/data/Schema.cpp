#include "data/Schema.h"

#include "data/Base.h"

#include <QFile>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>

namespace quelvane::data {

namespace {

QString lireTexte(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) throw ErreurBase(QStringLiteral("Lecture impossible : ") + chemin);
  return QString::fromUtf8(fichier.readAll());
}

}  // namespace

Schema Schema::lire(const QString& cheminSchema) { return depuisTexte(lireTexte(cheminSchema)); }

Schema Schema::depuisTexte(const QString& texte) {
  static const QRegularExpression entete(QStringLiteral("^--\\s*fichier:\\s*(\\S+)\\s*$"));
  Schema schema;
  QString courant;
  for (const QString& ligne : texte.split(u'\n')) {
    const auto trouve = entete.match(ligne);
    if (trouve.hasMatch()) {
      courant = trouve.captured(1);
      schema.sections_[courant];
      continue;
    }
    if (!courant.isEmpty()) schema.sections_[courant] += ligne + u'\n';
  }
  return schema;
}

void Schema::creer(const QString& fichier, const QString& destination, const QStringList& sources) const {
  if (!sections_.contains(fichier)) throw ErreurBase(QStringLiteral("Fichier absent du schéma : ") + fichier);
  const QString provisoire = destination + QStringLiteral(".partiel");
  QFile::remove(provisoire);
  try {
    {
      SQLite::Database db(provisoire.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      SQLite::Transaction transaction(db);
      db.exec(section(fichier).toStdString());
      for (const QString& source : sources) {
        try {
          db.exec(lireTexte(source).toStdString());
        } catch (const SQLite::Exception& e) {
          throw ErreurBase(source + QStringLiteral(" : ") + QString::fromUtf8(e.what()));
        }
      }
      transaction.commit();
    }
    QFile::remove(destination);
    if (!QFile::rename(provisoire, destination))
      throw ErreurBase(QStringLiteral("Impossible de renommer ") + provisoire);
  } catch (const SQLite::Exception& e) {
    QFile::remove(provisoire);
    throw ErreurBase(QString::fromUtf8(e.what()));
  } catch (...) {
    QFile::remove(provisoire);
    throw;
  }
}

}  // namespace quelvane::data
