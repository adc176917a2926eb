// Le modèle de rapport : tout fichier se lit ou est refusé par un message français (ErreurRapport),
// jamais par une faute ; un modèle accepté se remplit sur les tables du livre (valeurs de tous types)
// sans faute, et ne laisse passer aucun texte du fichier de données ni du modèle sans l'échapper.
#include "Entree.h"
#include "data/Base.h"
#include "data/Schema.h"
#include "data/rapport/Modele.h"
#include "data/rapport/Rapport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <memory>

using namespace quelvane;
using data::rapport::ErreurRapport;

namespace {

[[noreturn]] void faute(const char* quoi, const QString& detail) {
  fprintf(stderr, "%s : %s\n", quoi, detail.toUtf8().constData());
  abort();
}

// Le livre en mémoire, fait du schéma, avec des valeurs de tous les types et des textes hostiles.
data::Base& livre() {
  static std::unique_ptr<data::Base> base = [] {
    auto b = data::Base::ouvrir(QStringLiteral(":memory:"));
    const auto schema = data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"));
    b->moteur().exec(schema.section(QStringLiteral("Livre.mdb")).toStdString());
    b->executer(QStringLiteral("INSERT INTO TailleLivre VALUES (100)"));
    const QString ajout = QStringLiteral(
        "INSERT INTO TempLivre (Sort, Niveau, Ecole, \"Portée\", Compo, NbPage, TI) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    b->executer(ajout, {QStringLiteral("<hostile>x</hostile>"), 1, QStringLiteral("Abjuration"),
                        QStringLiteral("\"&amp;\""), QStringLiteral("a\nb\r\n  c"), 3, QByteArray("\x00\xff", 2)});
    b->executer(ajout, {QStringLiteral("Zèle"), 2.5, QVariant(), 12, QString(), QStringLiteral("7"), 1e300});
    b->executer(ajout, {QStringLiteral("Éclair"), QStringLiteral("neuf"), QStringLiteral("Évocation"), QVariant(),
                        QStringLiteral("<hostile a=\"1\">"), -4, QStringLiteral("{valeur}")});
    return b;
  }();
  return *base;
}

QTemporaryDir& dossier() {
  static QTemporaryDir d;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  // Par le fichier, comme le programme le lit : BOM, UTF-8 invalide, fins de ligne.
  const QString chemin = dossier().filePath(QStringLiteral("Essai.rpt"));
  {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    f.write(reinterpret_cast<const char*>(octets), static_cast<qint64>(taille));
  }
  data::rapport::Modele modele;
  try {
    modele = data::rapport::Modele::lire(chemin);
  } catch (const ErreurRapport& e) {
    if (!e.message().startsWith(QStringLiteral("Le modèle de rapport ")) &&
        !e.message().startsWith(QStringLiteral("Le fichier ")))
      faute("message sans le fichier", e.message());
    return 0;
  }
  if (modele.titre.isEmpty() || modele.table.isEmpty() || modele.colonnes.isEmpty())
    faute("modèle incomplet accepté", modele.titre);
  try {
    const auto rapport = data::rapport::Rapport::depuis(modele, livre(), QStringLiteral("Livre.mdb"));
    const QString html = rapport.html();
    // Les balises des données et du modèle ne passent jamais telles quelles.
    if (html.contains(QStringLiteral("<hostile")))
      faute("texte non échappé", html.left(2000));
  } catch (const ErreurRapport&) {
  }
  return 0;
}
