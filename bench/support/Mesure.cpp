/*
 * Compares the time or a counter of two functions, a program's and its floor's, and prints their
 * ratio. paire registers both with Google Benchmark and notes in function-local static containers
 * how their results are to be read; lancer runs them through Rapporteur, which reduces the runs to
 * values by name, then takes the medians of alternated passes and prints one line per pair. Pairs
 * must therefore be registered before lancer is called. Data folders are built on demand, once per
 * factor.
 */
#include "support/Mesure.h"

#include "support/Generateur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace quelvane::mesure {

namespace {

struct Inscrite {
  std::string cle;  // « action/taille »
  Reglage reglage;
};

std::vector<Inscrite>& inscrites() {
  static std::vector<Inscrite> liste;
  return liste;
}

std::map<std::string, std::string>& compteurs() {
  static std::map<std::string, std::string> c;
  return c;
}

// Les mesures passées tour à tour : Google Benchmark rend chaque passage seul, la médiane se fait ici.
std::map<std::string, std::vector<double>>& alternees() {
  // A name present here, even with an empty list, marks an alternated benchmark: paire creates the
  // entry and ReportRuns tests for it.
  static std::map<std::string, std::vector<double>> a;
  return a;
}

// v must not be empty, which lancer checks. {3, 1, 2} gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 =
// 2.5.
double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Multiplier from seconds; a unit not listed counts as ms, so 0.0025 becomes 2.5.
double facteurUnite(const std::string& unite) {
  if (unite == "s") return 1;
  if (unite == "us") return 1e6;
  if (unite == "ns") return 1e9;
  return 1e3;
}

// Garde la médiane de chaque mesure (ou sa seule valeur sans répétition), puis affiche comme d'habitude.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  Resultats resultats;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      // function_name leaves out suffixes such as /real_time that the library adds to the full
      // name, so it matches the keys written by paire.
      const std::string nom = r.run_name.function_name;
      std::optional<double> valeur;
      const auto c = compteurs().find(nom);
      if (c != compteurs().end()) {
        // A missing counter leaves valeur empty and the run is dropped, so a time never stands in
        // for a counter.
        const auto v = r.counters.find(c->second);
        if (v != r.counters.end()) valeur = v->second.value;
      } else {
        // Brought back to seconds: 12 ms / 1000 = 0.012.
        valeur = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      }
      if (!valeur) continue;
      if (const auto a = alternees().find(nom); a != alternees().end())
        a->second.push_back(*valeur);
      else
        resultats[nom] = *valeur;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

std::string nomTaille(int facteur) { return std::to_string(facteur) + "x"; }

QString dossierProgramme(int facteur) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> dossiers;
  // The static map keeps each temporary folder alive until the program exits; destroying the
  // QTemporaryDir then deletes it.
  auto& d = dossiers[facteur];
  if (!d) {
    d = std::make_unique<QTemporaryDir>();
    const QString racine = d->path();
    if (!fabriquerDossierDonnees(racine + QStringLiteral("/BDonnées"), facteur)) {
      std::fprintf(stderr, "Données de mesure impossibles à fabriquer (%dx)\n", facteur);
      std::exit(1);
    }
    QFile::link(QStringLiteral(QUELVANE_DOSSIER_PROGRAMME "/Images"), racine + QStringLiteral("/Images"));
    QDir().mkpath(racine + QStringLiteral("/Sauve"));
  }
  return d->path();
}

QString fichierDonnees(int facteur, const char* nom) {
  return dossierProgramme(facteur) + QStringLiteral("/BDonnées/") + QString::fromUtf8(nom);
}

void paire(const std::string& action, const std::string& taille, Fonction programme, Fonction plancher,
           const Reglage& reglage) {
  const std::string cle = action + "/" + taille;
  inscrites().push_back({cle, reglage});
  // With 5 repetitions, alternation registers ten benchmarks under two names and skips
  // Repetitions: the median is then taken in lancer.
  const bool alterne = reglage.alterne && reglage.repetitions > 1;
  // Tour à tour : chaque passage est une mesure inscrite à part, sous le même nom, à la suite de l'autre côté.
  for (int tour = 0; tour < (alterne ? reglage.repetitions : 1); ++tour) {
    for (const auto& [genre, fonction] : {std::pair{std::string("programme"), programme},
                                          std::pair{std::string("plancher"), plancher}}) {
      const std::string nom = cle + "/" + genre;
      auto* b = benchmark::RegisterBenchmark(nom.c_str(), fonction);
      b->Unit(benchmark::kMillisecond);
      if (reglage.tempsManuel)
        b->UseManualTime();
      else
        b->UseRealTime();
      if (alterne)
        alternees()[nom];
      else if (reglage.repetitions > 1)
        b->Repetitions(reglage.repetitions)->ReportAggregatesOnly(true);
      if (reglage.iterations > 0) b->Iterations(reglage.iterations);
      if (!reglage.compteur.empty()) compteurs()[nom] = reglage.compteur;
    }
  }
}

void imprimerRapport(const std::string& action, const std::string& taille, double programme, double plancher,
                     const std::string& unite, double objectif, double plafond) {
  const double f = unite == "Mio" ? 1 : facteurUnite(unite);
  // Le but tient en un mot : le tableau du README coupe la ligne aux blancs.
  char but[32] = "-";
  // objectif wins when both limits are set; a plafond of 16 in ms prints as ≤16ms.
  if (objectif > 0)
    std::snprintf(but, sizeof but, "%.2fx", objectif);
  else if (plafond > 0)
    std::snprintf(but, sizeof but, "≤%g%s", plafond, unite.c_str());
  std::printf("RAPPORT %-28s %-6s %10.3f %10.3f %s  %6.2fx %s\n", action.c_str(), taille.c_str(), programme * f,
              plancher * f, unite.c_str(), plancher > 0 ? programme / plancher : 0.0, but);
}

int lancer(int argc, char** argv, const std::function<void(const Resultats&)>& apres) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  for (const auto& [nom, passages] : alternees())
    if (!passages.empty()) rapporteur.resultats[nom] = mediane(passages);
  std::printf("\n");
  for (const Inscrite& i : inscrites()) {
    const auto p = rapporteur.resultats.find(i.cle + "/programme");
    const auto f = rapporteur.resultats.find(i.cle + "/plancher");
    // A filter on the command line can leave out one side; without both there is no ratio to
    // print.
    if (p == rapporteur.resultats.end() || f == rapporteur.resultats.end()) continue;
    // Cut at the last slash, so an action may contain one but a size may not: a/b/10x gives a/b
    // and 10x.
    const auto barre = i.cle.rfind('/');
    imprimerRapport(i.cle.substr(0, barre), i.cle.substr(barre + 1), p->second, f->second, i.reglage.unite,
                    i.reglage.objectif, i.reglage.plafond);
  }
  if (apres) apres(rapporteur.resultats);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}

}  // namespace quelvane::mesure
