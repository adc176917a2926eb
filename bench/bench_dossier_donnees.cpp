// Ce que coûte au démarrage d'un programme installé la préparation des données du joueur :
// - le premier lancement copie les trois bases et les modèles (écrits à côté, mis sur le disque, renommés),
//   comparé à la copie brute des mêmes fichiers par QFile::copy (le plancher) ;
// - chaque lancement suivant relit les empreintes des modèles et l'en-tête des deux Sorts.mdb, comparé à
//   la simple présence des mêmes fichiers (le plancher).
// Les rapports au plancher sont écrits à la fin.
#include "support/Generateur.h"
#include "ui/DonneesJoueur.h"
#include "ui/Etat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace quelvane;

namespace {

const char* const kFichiers[] = {"Sorts.mdb", "Livre.mdb", "Liste.mdb", "Livre.rpt", "ListeMaj.rpt", "ListeMin.rpt",
                                 "ListeDieu.rpt", "FORMAT.md"};

// Un préfixe installé : share/quelvane/BDonnées avec les fichiers de la construction.
struct Installation {
  QTemporaryDir dossier;
  QString installes = dossier.filePath(QStringLiteral("share/quelvane"));
  Installation() {
    const QString bdonnees = installes + QStringLiteral("/BDonnées");
    QDir().mkpath(bdonnees);
    if (!mesure::fabriquerDossierDonnees(bdonnees, 1)) std::abort();
    for (const char* nom : kFichiers) {
      const QString n = QLatin1String(nom);
      if (!n.endsWith(QLatin1String(".mdb")))
        QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + n, bdonnees + u'/' + n);
    }
  }
  ui::Emplacement lieu(const QString& donnees) const { return {installes, donnees}; }
};

void BM_PremierLancement(benchmark::State& etat) {
  Installation inst;
  int n = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    const QString donnees = inst.dossier.filePath(QStringLiteral("joueur%1").arg(n++));
    etat.ResumeTiming();
    const auto preparation = ui::preparerDonneesJoueur(inst.lieu(donnees));
    if (!preparation.avertissements.isEmpty()) etat.SkipWithError("copie refusée");
  }
}

void BM_CopieBrute(benchmark::State& etat) {
  Installation inst;
  int n = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    const QString donnees = inst.dossier.filePath(QStringLiteral("brut%1/BDonnées").arg(n++));
    etat.ResumeTiming();
    QDir().mkpath(donnees);
    for (const char* nom : kFichiers)
      QFile::copy(inst.installes + QStringLiteral("/BDonnées/") + QLatin1String(nom), donnees + u'/' + QLatin1String(nom));
  }
}

void BM_LancementSuivant(benchmark::State& etat) {
  Installation inst;
  const QString donnees = inst.dossier.filePath(QStringLiteral("joueur"));
  ui::preparerDonneesJoueur(inst.lieu(donnees));
  for (auto _ : etat) benchmark::DoNotOptimize(ui::preparerDonneesJoueur(inst.lieu(donnees)));
}

void BM_PresenceDesFichiers(benchmark::State& etat) {
  Installation inst;
  const QString donnees = inst.dossier.filePath(QStringLiteral("joueur"));
  ui::preparerDonneesJoueur(inst.lieu(donnees));
  for (auto _ : etat)
    for (const char* nom : kFichiers) {
      benchmark::DoNotOptimize(QFileInfo::exists(donnees + QStringLiteral("/BDonnées/") + QLatin1String(nom)));
      benchmark::DoNotOptimize(QFileInfo::exists(inst.installes + QStringLiteral("/BDonnées/") + QLatin1String(nom)));
    }
}

BENCHMARK(BM_PremierLancement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopieBrute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LancementSuivant)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresenceDesFichiers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Garde le temps réel de chaque mesure pour écrire les rapports à la fin.
class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred)
        temps[r.run_name.function_name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> temps;
};

void rapport(const Releve& releve, const char* mesure, const char* plancher) {
  const auto m = releve.temps.find(mesure), p = releve.temps.find(plancher);
  if (m == releve.temps.end() || p == releve.temps.end() || p->second <= 0) return;
  std::printf("%s / %s (plancher) : %.2f\n", mesure, plancher, m->second / p->second);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  rapport(releve, "BM_PremierLancement", "BM_CopieBrute");
  rapport(releve, "BM_LancementSuivant", "BM_PresenceDesFichiers");
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
