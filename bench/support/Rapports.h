#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Les rapports au plancher : chaque mesure nommée rapportée au plancher mesuré dans la même exécution.
namespace quelvane::mesure {

class ReporterAvecPlanchers : public benchmark::ConsoleReporter {
 public:
  // mesure -> plancher (noms complets des mesures, arguments compris) et l'objectif à tenir.
  struct Paire {
    std::string mesure, plancher;
    double objectif;
  };
  explicit ReporterAvecPlanchers(std::vector<Paire> paires) : paires_(std::move(paires)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        temps_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // Écrit le rapport de chaque mesure à son plancher ; rend le nombre d'objectifs manqués.
  int ecrireRapports() const {
    int manques = 0;
    for (const Paire& p : paires_) {
      const auto m = temps_.find(p.mesure), f = temps_.find(p.plancher);
      if (m == temps_.end() || f == temps_.end() || f->second <= 0) continue;
      const double rapport = m->second / f->second;
      const bool tenu = rapport <= p.objectif;
      manques += tenu ? 0 : 1;
      std::printf("rapport %-40s / %-36s = %5.2f (objectif <= %.1f : %s)\n", p.mesure.c_str(), p.plancher.c_str(),
                  rapport, p.objectif, tenu ? "tenu" : "MANQUÉ");
    }
    return manques;
  }

 private:
  std::vector<Paire> paires_;
  std::map<std::string, double> temps_;
};

}  // namespace quelvane::mesure
