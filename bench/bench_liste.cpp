// Validation d'une liste de prêtre qui prend toutes les sphères en accès majeur, sur Prêtre multiplié
// 1, 10 et 100 fois (environ 22 600 lignes à 100×) : la fusion des sorts répétés, écrite en une
// transaction, doit rester à moins de deux fois un plancher mesuré dans la même exécution (la même
// fusion en un seul INSERT … SELECT … GROUP BY, par la bibliothèque SQLite seule), et croître comme les
// données. Chaque mesure imprime son rapport au plancher (compteur « rapport »).
#include "priestlist/logique/RequetesListe.h"
#include "priestlist/logique/TablesListe.h"
#include "support/Generateur.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

using quelvane::data::Base;
using Horloge = std::chrono::steady_clock;

// Temps processeur du fil courant : la machine partagée fait varier le temps écoulé (attentes du
// disque, autres programmes), beaucoup moins celui-ci.
double processeur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Mesure {
  double ecoule = 0;
  double cpu = 0;
};

struct Enregistrements {
  QTemporaryDir dossier;
  QString sorts, liste;
  QStringList spheres;
  long long lignes = 0;
};

// Un dossier de données multiplié par taille, fait une fois.
Enregistrements& jeu(int facteur) {
  static std::map<int, std::unique_ptr<Enregistrements>> jeux;
  auto& j = jeux[facteur];
  if (!j) {
    j = std::make_unique<Enregistrements>();
    if (!quelvane::mesure::fabriquerDossierDonnees(j->dossier.path(), facteur)) std::abort();
    j->sorts = j->dossier.filePath(QStringLiteral("Sorts.mdb"));
    j->liste = j->dossier.filePath(QStringLiteral("Liste.mdb"));
    auto sorts = Base::ouvrir(j->sorts);
    j->spheres = quelvane::priestlist::spheresDesSorts(*sorts);
    j->lignes = sorts->valeur(QStringLiteral("SELECT count(*) FROM \"Prêtre\"")).toLongLong();
  }
  return *j;
}

void verifier(int rc, sqlite3* base) {
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "SQLite : %s\n", sqlite3_errmsg(base));
    std::abort();
  }
}

// Le plancher : la même fusion par le moteur seul, sans motif ni ordre des sphères, en une requête.
Mesure plancherSecondes(const Enregistrements& j) {
  sqlite3* base = nullptr;
  verifier(sqlite3_open(j.liste.toUtf8().constData(), &base), base);
  sqlite3_stmt* attache = nullptr;
  verifier(sqlite3_prepare_v2(base, "ATTACH DATABASE ?1 AS s", -1, &attache, nullptr), base);
  const QByteArray chemin = j.sorts.toUtf8();
  verifier(sqlite3_bind_text(attache, 1, chemin.constData(), static_cast<int>(chemin.size()), SQLITE_TRANSIENT), base);
  if (sqlite3_step(attache) != SQLITE_DONE) verifier(SQLITE_ERROR, base);
  sqlite3_finalize(attache);
  const auto debut = Horloge::now();
  const double debutCpu = processeur();
  verifier(sqlite3_exec(base,
                        "BEGIN; DELETE FROM TempMajeur; "
                        "INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\", \"Portée\", \"Réf\", Elts, TI, \"Durée\", "
                        "Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo) "
                        "SELECT Sort, Niveau, group_concat(\"Sphère\", ', '), \"Portée\", \"Réf\", Elts, TI, "
                        "\"Durée\", Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo "
                        "FROM s.\"Prêtre\" WHERE \"Sphère\" IS NOT NULL GROUP BY Sort; COMMIT;",
                        nullptr, nullptr, nullptr),
           base);
  const Mesure m{std::chrono::duration<double>(Horloge::now() - debut).count(), processeur() - debutCpu};
  sqlite3_close(base);
  return m;
}

// Médianes de sept plancher, en temps écoulé et en temps processeur.
Mesure medianePlancher(const Enregistrements& j) {
  std::vector<double> ecoules, cpus;
  for (int i = 0; i < 7; ++i) {
    const Mesure m = plancherSecondes(j);
    ecoules.push_back(m.ecoule);
    cpus.push_back(m.cpu);
  }
  std::sort(ecoules.begin(), ecoules.end());
  std::sort(cpus.begin(), cpus.end());
  return {ecoules[ecoules.size() / 2], cpus[cpus.size() / 2]};
}

void plancher(benchmark::State& etat) {
  Enregistrements& j = jeu(static_cast<int>(etat.range(0)));
  for (auto _ : etat) etat.SetIterationTime(plancherSecondes(j).ecoule);
  etat.counters["lignes"] = static_cast<double>(j.lignes);
}
BENCHMARK(plancher)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// La validation du programme : TempMajeur et TempMineur vidés et refaits, toutes les sphères majeures.
void validation(benchmark::State& etat) {
  Enregistrements& j = jeu(static_cast<int>(etat.range(0)));
  auto sorts = Base::ouvrir(j.sorts);
  auto liste = Base::ouvrir(j.liste);
  const Mesure sol = medianePlancher(j);
  Mesure total;
  long long n = 0;
  for (auto _ : etat) {
    const auto debut = Horloge::now();
    const double debutCpu = processeur();
    quelvane::priestlist::validerListe(*sorts, *liste, j.spheres, {});
    const double secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    etat.SetIterationTime(secondes);
    total.ecoule += secondes;
    total.cpu += processeur() - debutCpu;
    ++n;
  }
  const double iterations = n > 0 ? static_cast<double>(n) : 1;
  etat.counters["lignes"] = static_cast<double>(j.lignes);
  etat.counters["enregistrements"] =
      static_cast<double>(liste->valeur(QStringLiteral("SELECT count(*) FROM TempMajeur")).toLongLong());
  etat.counters["plancher_ms"] = sol.ecoule * 1000;
  etat.counters["rapport"] = sol.ecoule > 0 ? total.ecoule / iterations / sol.ecoule : 0;
  etat.counters["plancher_cpu_ms"] = sol.cpu * 1000;
  etat.counters["rapport_cpu"] = sol.cpu > 0 ? total.cpu / iterations / sol.cpu : 0;
}
BENCHMARK(validation)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
