// Le motif de nom passe une fois par ligne dans les fusions de listes : 10 000 lignes doivent tenir
// en quelques millisecondes, dans la fonction seule comme à travers le moteur.
#include "data/Base.h"
#include "data/Francais.h"
#include "data/Schema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList nomsDeSorts(int n) {
  QStringList noms;
  noms.reserve(n);
  for (int i = 0; i < n; ++i) noms << QStringLiteral("Sort d'essai numéro %1 de l'école").arg(i);
  return noms;
}

void motifSeul(benchmark::State& etat) {
  const QStringList noms = nomsDeSorts(10000);
  const QString motif = QStringLiteral("Sort d'essai numéro 5000 de l'école");
  for (auto _ : etat) {
    int trouves = 0;
    for (const QString& nom : noms) trouves += quelvane::data::correspondAuMotif(nom, motif) ? 1 : 0;
    benchmark::DoNotOptimize(trouves);
  }
}
BENCHMARK(motifSeul)->Unit(benchmark::kMillisecond);

void motifDansLeMoteur(benchmark::State& etat) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Sorts.mdb"));
  quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"))
      .creer(QStringLiteral("Sorts.mdb"), chemin);
  auto base = quelvane::data::Base::ouvrir(chemin);
  base->transaction([&] {
    for (const QString& nom : nomsDeSorts(10000))
      base->executer(QStringLiteral("INSERT INTO Magicien(Sort, Ecole) VALUES(?1, 'Evocation')"), {nom});
  });
  const QString motif = QStringLiteral("Sort d'essai numéro 5000 de l'école");
  for (auto _ : etat) {
    const auto n = base->valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE NOM_MOTIF(Sort, ?1)"), {motif});
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(motifDansLeMoteur)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
