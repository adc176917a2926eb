#include "data/CompletionSchema.h"

#include "data/EcritureSure.h"
#include "data/Schema.h"
#include "data/Tables.h"

#include <QCoreApplication>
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

namespace {

Schema schemaEmbarque() {
  chargerRessourceSchema();
  QFile fichier(QStringLiteral(":/donnees/schema.sql"));
  if (!fichier.open(QIODevice::ReadOnly)) throw ErreurBase(QStringLiteral("le schéma des données manque au programme"));
  return Schema::depuisTexte(QString::fromUtf8(fichier.readAll()));
}

}  // namespace

QString sectionJoueur() { return schemaEmbarque().section(nomFichier(Fichier::Joueur)); }

bool creerJoueurSiAbsent(const QString& chemin) {
  // Un lien, même vers rien, ou un dossier sous ce nom n'est pas un fichier absent : l'ouverture le dira.
  if (nomPris(chemin)) return false;
  const QString neuf = chemin + QStringLiteral(".neuf-") + QString::number(QCoreApplication::applicationPid());
  schemaEmbarque().creer(nomFichier(Fichier::Joueur), neuf);
  // Le renommage ne remplace rien : une autre copie du programme a pu le créer entre-temps, et c'est le sien
  // qu'on garde.
  if (QFile::rename(neuf, chemin)) return true;
  QFile::remove(neuf);
  if (nomPris(chemin)) return false;
  throw ErreurBase(QStringLiteral("Impossible de créer ") + chemin);
}

}  // namespace quelvane::data
