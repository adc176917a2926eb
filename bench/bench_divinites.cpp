// Le navigateur des divinités et la liste des spécialistes lisent leurs listes à chaque clic : panthéons
// groupés sans casse, divinités d'un panthéon dans l'ordre français, noms des divinités. Chaque mesure
// se compare à son plancher, la même requête sans les collations du programme (ordre et égalité
// binaires) sur les mêmes lignes : « rapport » dit combien de fois plus lent est le vrai chemin.
#include "data/Base.h"
#include "deities/logique/Divinites.h"
#include "deities/logique/Specialistes.h"
#include "support/Generateur.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace {

using quelvane::data::Base;

// Une base de référence multipliée par facteur, faite une fois par facteur.
Base& base(int facteur) {
  static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<Base>>> bases;
  auto& entree = bases[facteur];
  if (!entree.second) {
    entree.first = std::make_unique<QTemporaryDir>();
    const QString chemin = entree.first->filePath(QStringLiteral("Sorts.mdb"));
    if (!quelvane::mesure::fabriquerSorts(quelvane::mesure::sortsDeReference(), chemin, facteur)) std::abort();
    entree.second = Base::ouvrir(chemin);
  }
  return *entree.second;
}

// Temps moyen d'un appel, en secondes, sur assez d'appels pour dépasser 50 ms.
double tempsMoyen(const std::function<void()>& travail) {
  using horloge = std::chrono::steady_clock;
  int n = 0;
  const auto debut = horloge::now();
  auto fin = debut;
  do {
    travail();
    ++n;
    fin = horloge::now();
  } while (fin - debut < std::chrono::milliseconds(50));
  return std::chrono::duration<double>(fin - debut).count() / n;
}

void mesurer(benchmark::State& etat, const std::function<void(Base&)>& vrai, const QString& plancher,
             const quelvane::data::Parametres& parametres = {}) {
  Base& b = base(static_cast<int>(etat.range(0)));
  for (auto _ : etat) vrai(b);
  const double tempsVrai = tempsMoyen([&] { vrai(b); });
  const double tempsPlancher = tempsMoyen([&] {
    quelvane::data::Enregistrements jeu = b.requete(plancher, parametres);
    benchmark::DoNotOptimize(jeu.nombre());
  });
  etat.counters["rapport"] = tempsVrai / tempsPlancher;
  etat.counters["lignes"] = static_cast<double>(b.valeur(QStringLiteral("SELECT count(*) FROM \"Divinité\"")).toInt());
}

void pantheons(benchmark::State& etat) {
  mesurer(etat, [](Base& b) { benchmark::DoNotOptimize(quelvane::deities::pantheons(b).size()); },
          QStringLiteral("SELECT Pant FROM \"Divinité\" GROUP BY Pant"));
}
BENCHMARK(pantheons)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void divinitesDuPantheon(benchmark::State& etat) {
  mesurer(etat,
          [](Base& b) {
            benchmark::DoNotOptimize(quelvane::deities::divinitesDuPantheon(b, QStringLiteral("Faerûnien")).size());
          },
          QStringLiteral("SELECT rowid, NomDiv, Rang FROM \"Divinité\" WHERE Pant = ?1 ORDER BY NomDiv"),
          {QStringLiteral("Faerûnien")});
}
BENCHMARK(divinitesDuPantheon)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void nomsDesDivinites(benchmark::State& etat) {
  mesurer(etat, [](Base& b) { benchmark::DoNotOptimize(quelvane::deities::nomsDesDivinites(b).size()); },
          QStringLiteral("SELECT NomDiv FROM \"Divinité\" GROUP BY NomDiv"));
}
BENCHMARK(nomsDesDivinites)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
