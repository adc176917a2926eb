#include "data/CompletionSchema.h"

#include "data/Schema.h"
#include "data/Tables.h"

#include <QFile>
#include <QRegularExpression>

// Hors de tout espace de noms : exigence de Q_INIT_RESOURCE dans une bibliothèque statique.
static void chargerRessourceSchema() { Q_INIT_RESOURCE(schema); }

namespace quelvane::data {

QStringList creationsManquantes(Base& base, const QString& section) {
  // Les instructions du schéma, ses commentaires ôtés : chacune finit par « ; ».
  QString texte;
  for (const QString& ligne : section.split(u'\n'))
    if (!ligne.trimmed().startsWith(QStringLiteral("--"))) texte += ligne + u'\n';
  static const QRegularExpression creation(
      QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX)\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
  QStringList manquantes;
  for (const QString& morceau : texte.split(u';')) {
    const QString instruction = morceau.trimmed();
    const QRegularExpressionMatch trouve = creation.match(instruction);
    if (!trouve.hasMatch()) continue;
    const QString genre = trouve.captured(2).toLower();
    const QString nom = trouve.captured(3);
    if (base.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ?1 AND name = ?2"), {genre, nom})
            .toInt() > 0)
      continue;
    QString avecGarde = instruction;
    avecGarde.insert(trouve.capturedStart(3), QStringLiteral("IF NOT EXISTS "));
    manquantes << avecGarde;
  }
  return manquantes;
}

void completerSelonSchema(Base& base, const QString& section) {
  const QStringList manquantes = creationsManquantes(base, section);
  if (manquantes.isEmpty()) return;
  base.transaction([&] {
    for (const QString& instruction : manquantes) base.executer(instruction);
  });
}

QString sectionJoueur() {
  chargerRessourceSchema();
  QFile fichier(QStringLiteral(":/donnees/schema.sql"));
  if (!fichier.open(QIODevice::ReadOnly)) throw ErreurBase(QStringLiteral("le schéma des données manque au programme"));
  return Schema::depuisTexte(QString::fromUtf8(fichier.readAll())).section(nomFichier(Fichier::Joueur));
}

}  // namespace quelvane::data
