#include "data/CompletionSchema.h"

#include "data/EcritureSure.h"
#include "data/Schema.h"
#include "data/Tables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <optional>

// Hors de tout espace de noms : exigence de Q_INIT_RESOURCE dans une bibliothèque statique.
static void chargerRessourceSchema() { Q_INIT_RESOURCE(schema); }

namespace quelvane::data {

namespace {

bool espace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }
bool lettreDeNom(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Une instruction « CREATE [UNIQUE] TABLE|INDEX <nom> » (casse ignorée) : son genre en minuscules et la
// place de son nom ; rien pour toute autre instruction. Lue à la main : une expression régulière
// compilée à chaque lancement coûtait plus que les lectures de l'ouverture.
struct Creation {
  QString genre;
  qsizetype debutNom = 0;
  qsizetype longueurNom = 0;
};

std::optional<Creation> creationDe(QStringView instruction) {
  qsizetype i = 0;
  const auto mot = [&](QLatin1StringView attendu) {
    if (!instruction.sliced(i).startsWith(attendu, Qt::CaseInsensitive)) return false;
    const qsizetype apres = i + attendu.size();
    if (apres >= instruction.size() || !espace(instruction[apres])) return false;
    i = apres;
    while (i < instruction.size() && espace(instruction[i])) ++i;
    return true;
  };
  if (!mot(QLatin1StringView("CREATE"))) return std::nullopt;
  mot(QLatin1StringView("UNIQUE"));
  Creation creation;
  if (mot(QLatin1StringView("TABLE")))
    creation.genre = QStringLiteral("table");
  else if (mot(QLatin1StringView("INDEX")))
    creation.genre = QStringLiteral("index");
  else
    return std::nullopt;
  creation.debutNom = i;
  while (i < instruction.size() && lettreDeNom(instruction[i])) ++i;
  creation.longueurNom = i - creation.debutNom;
  if (creation.longueurNom == 0) return std::nullopt;
  return creation;
}

}  // namespace

QStringList creationsManquantes(Base& base, const QString& section) {
  // Les instructions du schéma, ses commentaires ôtés : chacune finit par « ; ».
  QString texte;
  for (const QString& ligne : section.split(u'\n'))
    if (!ligne.trimmed().startsWith(QStringLiteral("--"))) texte += ligne + u'\n';
  // Ce que la base a déjà, lu en une seule requête.
  QSet<QString> presents;
  base.parcourir(QStringLiteral("SELECT type, name FROM sqlite_master"), {}, [&](const QVariantList& valeurs) {
    presents.insert(valeurs.value(0).toString() + u' ' + valeurs.value(1).toString());
  });
  QStringList manquantes;
  for (const QString& morceau : texte.split(u';')) {
    const QString instruction = morceau.trimmed();
    const std::optional<Creation> creation = creationDe(instruction);
    if (!creation) continue;
    const QString nom = instruction.mid(creation->debutNom, creation->longueurNom);
    if (presents.contains(creation->genre + u' ' + nom)) continue;
    QString avecGarde = instruction;
    avecGarde.insert(creation->debutNom, QStringLiteral("IF NOT EXISTS "));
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
