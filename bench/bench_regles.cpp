// Les règles du lanceur au regard de leurs planchers. Le livre au hasard d'un magicien non joueur
// (illusionniste du 9e niveau, Intelligence 15) sur les données multipliées par 100, contre la simple
// lecture des lignes des niveaux qu'il lance et autant de tirages ; objectif : 2 fois le plancher.
// Un sort marqué lancé, contre un UPDATE nu de SQLite dans sa propre transaction ; objectif : 2 fois.
#include "data/Base.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/LivrePnj.h"
#include "support/Generateur.h"
#include "support/Rapports.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quelvane;

constexpr int kFacteur = 100;

struct Donnees {
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, livre, joueur;
  int lignes = 0;
  profils::Profil profil;
  Donnees() {
    if (!mesure::fabriquerDossierDonnees(dossier.path(), kFacteur)) std::abort();
    sorts = data::Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")));
    livre = data::Base::ouvrir(dossier.filePath(QStringLiteral("Livre.mdb")));
    joueur = data::Base::ouvrir(dossier.filePath(QStringLiteral("Joueur.mdb")));
    lignes = sorts->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt();
    // Un magicien et son jour : dix sorts préparés, sans livre (la marque ne lit pas la source).
    profil.nom = QStringLiteral("Mesure");
    profil.niveau = 9;
    profil.intelligence = 15;
    if (profils::Profils(*joueur, *sorts).ajouter(profil)) std::abort();
    for (int i = 1; i <= 10; ++i)
      joueur->executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine) VALUES (?1, ?2, 1, 'x', 'y')"),
                       {profil.uid, i});
  }
};

Donnees& donnees() {
  static Donnees d;
  return d;
}

// Plancher : les lignes des niveaux 1 à 5 lues par l'interface C de SQLite, gardées, puis autant de
// tirages que le livre en fait (un par niveau, un par sort et un pour ses pages).
void plancherPnj(benchmark::State& etat) {
  sqlite3* db = nullptr;
  const QByteArray chemin = donnees().dossier.filePath(QStringLiteral("Sorts.mdb")).toUtf8();
  sqlite3_open_v2(chemin.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* requete = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid, Sort, Niveau, Ecole FROM Magicien WHERE Niveau >= 1 AND Niveau <= 5 ORDER BY rowid",
                     -1, &requete, nullptr);
  std::uint64_t graine = 1;
  for (auto _ : etat) {
    struct Ligne {
      qint64 rowid;
      std::string sort, ecole;
      double niveau;
    };
    std::vector<Ligne> lignes;
    while (sqlite3_step(requete) == SQLITE_ROW)
      lignes.push_back({sqlite3_column_int64(requete, 0), reinterpret_cast<const char*>(sqlite3_column_text(requete, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(requete, 3)), sqlite3_column_double(requete, 2)});
    sqlite3_reset(requete);
    spellbook::HasardSeme hasard(graine++);
    qint64 somme = 0;
    for (int i = 0; i < 5 + 2 * 20; ++i)
      somme += lignes[static_cast<std::size_t>(spellbook::tirageDe1A(static_cast<int>(lignes.size()), hasard.tirer()) - 1)].rowid;
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(requete);
  sqlite3_close(db);
}

void livrePnj(benchmark::State& etat) {
  Donnees& d = donnees();
  std::uint64_t graine = 1;
  int pages = 0;
  for (auto _ : etat) {
    spellbook::EtatLivres livre;
    spellbook::HasardSeme hasard(graine++);
    pages = spellbook::genererLivrePnj(*d.sorts, *d.livre, {9, 15, QStringLiteral("Illusion"), 100}, hasard, livre).pages;
  }
  etat.counters["pages"] = pages;
  etat.counters["table"] = d.lignes;
}

// Plancher : un UPDATE de Jour dans sa propre transaction, par l'interface C, sur une connexion à part.
void plancherLance(benchmark::State& etat) {
  Donnees& d = donnees();
  sqlite3* db = nullptr;
  const QByteArray chemin = d.dossier.filePath(QStringLiteral("Joueur.mdb")).toUtf8();
  sqlite3_open_v2(chemin.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* requete = nullptr;
  sqlite3_prepare_v2(db, "UPDATE Jour SET Lance = ?3 WHERE Profil = ?1 AND Position = ?2", -1, &requete, nullptr);
  const QByteArray uid = d.profil.uid.toUtf8();
  int bascule = 0;
  for (auto _ : etat) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(requete, 1, uid.constData(), static_cast<int>(uid.size()), SQLITE_STATIC);
    sqlite3_bind_int(requete, 2, 3);
    sqlite3_bind_int(requete, 3, bascule ^= 1);
    sqlite3_step(requete);
    sqlite3_reset(requete);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(requete);
  sqlite3_close(db);
}

void marquerLance(benchmark::State& etat) {
  Donnees& d = donnees();
  profils::Journee jour(*d.joueur, d.profil, profils::emplacements(d.profil), {});
  bool lance = false;
  for (auto _ : etat) jour.marquer(3, lance = !lance);
}

BENCHMARK(plancherPnj)->Unit(benchmark::kMillisecond);
BENCHMARK(livrePnj)->Unit(benchmark::kMillisecond);
BENCHMARK(plancherLance)->Unit(benchmark::kMicrosecond);
BENCHMARK(marquerLance)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mesure::ReporterAvecPlanchers reporter({{"livrePnj", "plancherPnj", 2.0}, {"marquerLance", "plancherLance", 2.0}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.ecrireRapports();
  benchmark::Shutdown();
  return 0;
}
