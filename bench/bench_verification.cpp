// Ce que coûte à l'ouverture la vérification des fichiers en fond (PRAGMA quick_check sur sa propre
// connexion) : l'ouverture des trois bases et des dix tables suivie du lancement de la vérification,
// comparée à l'ouverture seule (le plancher), sur Sorts.mdb multiplié par 1 et par 100. La durée de la
// vérification entière, qui tourne pendant que le joueur regarde le menu, est mesurée à part.
// Les rapports au plancher sont écrits à la fin.
#include "data/Donnees.h"
#include "data/Verification.h"
#include "support/Generateur.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace quelvane;

namespace {

QStringList fichiers(const QString& chemin) {
  return {chemin + QStringLiteral("Sorts.mdb"), chemin + QStringLiteral("Livre.mdb"), chemin + QStringLiteral("Liste.mdb")};
}

QString dossierDe(QTemporaryDir& racine, int facteur) {
  const QString dossier = racine.filePath(QStringLiteral("x%1").arg(facteur));
  if (!mesure::fabriquerDossierDonnees(dossier, facteur)) return {};
  return dossier + u'/';
}

void BM_OuvertureSeule(benchmark::State& etat) {
  QTemporaryDir racine;
  const QString chemin = dossierDe(racine, static_cast<int>(etat.range(0)));
  if (chemin.isEmpty()) return etat.SkipWithError("données de mesure impossibles");
  for (auto _ : etat) {
    data::Donnees d;
    if (d.ouvrir(chemin)) return etat.SkipWithError("ouverture refusée");
    d.fermer();
  }
}

void BM_OuvertureEtVerification(benchmark::State& etat) {
  QTemporaryDir racine;
  const QString chemin = dossierDe(racine, static_cast<int>(etat.range(0)));
  if (chemin.isEmpty()) return etat.SkipWithError("données de mesure impossibles");
  data::VerificationEnFond verification;
  for (auto _ : etat) {
    data::Donnees d;
    if (d.ouvrir(chemin)) return etat.SkipWithError("ouverture refusée");
    verification.lancer(fichiers(chemin), [](const QString&, const QString&) {});
    etat.PauseTiming();
    verification.attendre();  // la vérification finit hors du temps mesuré, comme derrière le menu
    d.fermer();
    etat.ResumeTiming();
  }
}

void BM_VerificationEntiere(benchmark::State& etat) {
  QTemporaryDir racine;
  const QString chemin = dossierDe(racine, static_cast<int>(etat.range(0)));
  if (chemin.isEmpty()) return etat.SkipWithError("données de mesure impossibles");
  for (auto _ : etat)
    for (const QString& f : fichiers(chemin)) benchmark::DoNotOptimize(data::VerificationEnFond::verifier(f));
}

BENCHMARK(BM_OuvertureSeule)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OuvertureEtVerification)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerificationEntiere)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred)
        temps[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> temps;
};

void rapport(const Releve& releve, const std::string& mesure, const std::string& plancher) {
  const auto m = releve.temps.find(mesure), p = releve.temps.find(plancher);
  if (m == releve.temps.end() || p == releve.temps.end() || p->second <= 0) return;
  std::printf("%s / %s (plancher) : %.2f\n", mesure.c_str(), plancher.c_str(), m->second / p->second);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  for (const char* n : {"1", "100"}) {
    rapport(releve, std::string("BM_OuvertureEtVerification/") + n + "/real_time",
            std::string("BM_OuvertureSeule/") + n + "/real_time");
    rapport(releve, std::string("BM_VerificationEntiere/") + n + "/real_time",
            std::string("BM_OuvertureSeule/") + n + "/real_time");
  }
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
