// La génération d'un livre de 100 pages sur une table Magicien d'environ 30 000 lignes (les lignes de
// référence répétées), au regard du plancher : la lecture SQLite la plus simple des lignes de
// l'intervalle. La génération lit l'intervalle une fois et tire en mémoire ; objectif : 2 fois le plancher.
#include "data/Base.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Generation.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/TablesLivre.h"
#include "support/Generateur.h"
#include "support/Rapports.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

using namespace quelvane;

constexpr int kFacteur = 80;  // 371 lignes de référence × 80 ≈ 30 000

struct Donnees {
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, livre;
  int lignes = 0;
  Donnees() {
    if (!mesure::fabriquerDossierDonnees(dossier.path(), kFacteur)) std::abort();
    sorts = data::Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")));
    livre = data::Base::ouvrir(dossier.filePath(QStringLiteral("Livre.mdb")));
    lignes = sorts->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt();
  }
};

Donnees& donnees() {
  static Donnees d;
  return d;
}

// Plancher : les lignes de l'intervalle lues par l'interface C de SQLite, sur une connexion à part.
void plancher(benchmark::State& etat) {
  sqlite3* db = nullptr;
  const QByteArray chemin = donnees().dossier.filePath(QStringLiteral("Sorts.mdb")).toUtf8();
  sqlite3_open_v2(chemin.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* requete = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid, Sort, Niveau FROM Magicien WHERE Niveau >= ?1 AND Niveau <= ?2", -1, &requete,
                     nullptr);
  int lues = 0;
  for (auto _ : etat) {
    sqlite3_bind_int(requete, 1, static_cast<int>(etat.range(0)));
    sqlite3_bind_int(requete, 2, static_cast<int>(etat.range(1)));
    lues = 0;
    std::size_t octets = 0;
    while (sqlite3_step(requete) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(requete, 0));
      benchmark::DoNotOptimize(sqlite3_column_text(requete, 1));
      octets += static_cast<std::size_t>(sqlite3_column_bytes(requete, 1));
      benchmark::DoNotOptimize(sqlite3_column_double(requete, 2));
      ++lues;
    }
    benchmark::DoNotOptimize(octets);
    sqlite3_reset(requete);
  }
  sqlite3_finalize(requete);
  sqlite3_close(db);
  etat.counters["lignes"] = lues;
}

// Un livre de 100 pages généré de bout en bout : lecture de l'intervalle, tirages, lignes entières et
// écoles des sorts choisis, écriture de TempLivre. Le vidage d'avant (celui du choix) n'est pas compté.
void generation(benchmark::State& etat) {
  Donnees& d = donnees();
  std::uint64_t graine = 1;
  int sorts = 0, pages = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    spellbook::viderLivre(*d.livre);
    spellbook::EtatLivres livre;
    spellbook::HasardSeme hasard(graine++);
    etat.ResumeTiming();
    const spellbook::Generation g = spellbook::genererLivre(*d.sorts, *d.livre, static_cast<int>(etat.range(0)),
                                                            static_cast<int>(etat.range(1)), 100, hasard, livre);
    sorts = g.ajoutes;
    pages = livre.totpage;
  }
  etat.counters["sorts"] = sorts;
  etat.counters["pages"] = pages;
  etat.counters["table"] = d.lignes;
}

BENCHMARK(plancher)->Args({1, 9})->Args({1, 3})->Args({9, 9})->Unit(benchmark::kMillisecond);
BENCHMARK(generation)->Args({1, 9})->Args({1, 3})->Args({9, 9})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mesure::ReporterAvecPlanchers reporter({{"generation/1/9", "plancher/1/9", 2.0},
                                          {"generation/1/3", "plancher/1/3", 2.0},
                                          {"generation/9/9", "plancher/9/9", 2.0}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.ecrireRapports();
  benchmark::Shutdown();
  return 0;
}
