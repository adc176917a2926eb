// La recherche des sorts à 100 fois les données de référence (environ 60 000 lignes) : chaque frappe doit
// répondre en moins d'une image (16 ms). Chaque mesure est rapportée à son plancher, mesuré dans le même
// passage : les mêmes lignes parcourues une fois en mémoire, telles que la table les donne, avec une
// simple recherche sans casse (QString::contains), sans accents pliés, sans filtre ni tri.
#include "catalogue/logique/RechercheIndex.h"
#include "data/Base.h"
#include "support/Generateur.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using quelvane::catalogue::ColonneRecherche;
using quelvane::catalogue::FiltresRecherche;
using quelvane::catalogue::GenreSort;
using quelvane::catalogue::IndexRecherche;
using quelvane::catalogue::TriRecherche;
using quelvane::data::Base;
using Horloge = std::chrono::steady_clock;

constexpr int kFacteur = 100;

// Le dossier multiplié, l'index lu une fois, et les lignes brutes du plancher.
struct Donnees {
  QTemporaryDir dossier;
  std::unique_ptr<Base> base;
  std::unique_ptr<IndexRecherche> index;
  QStringList noms;    // le nom de chaque ligne des deux tables
  QStringList textes;  // le nom et les autres champs de chaque ligne, bout à bout
  double secondesConstruction = 0;

  Donnees() {
    if (!quelvane::mesure::fabriquerDossierDonnees(dossier.path(), kFacteur)) std::abort();
    base = Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")), Base::Acces::Lecture);
    const auto debut = Horloge::now();
    index = IndexRecherche::construire(*base);
    secondesConstruction = std::chrono::duration<double>(Horloge::now() - debut).count();
    for (const char* table : {"Magicien", "Prêtre"}) {
      quelvane::data::Enregistrements jeu = base->requete(QStringLiteral("SELECT * FROM ") + Base::identifiant(QString::fromUtf8(table)));
      for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
        noms << jeu.texte(QStringLiteral("Sort"));
        QString tout;
        for (const QString& champ : jeu.champs()) tout += jeu.texte(champ) + u'\n';
        textes << tout;
      }
    }
    std::fprintf(stderr, "%lld lignes, %d sorts indexés, index lu en %.2f s\n", static_cast<long long>(noms.size()),
                 index->nombre(), secondesConstruction);
  }
};

Donnees& donnees() {
  static Donnees d;
  return d;
}

// Le plancher : les lignes parcourues une fois, en millisecondes (médiane de plusieurs passages).
double plancherMs(const QStringList& lignes, const QString& tape) {
  std::vector<double> durees;
  for (int i = 0; i < 15; ++i) {
    const auto debut = Horloge::now();
    int trouves = 0;
    for (const QString& l : lignes) trouves += l.contains(tape, Qt::CaseInsensitive) ? 1 : 0;
    benchmark::DoNotOptimize(trouves);
    durees.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  }
  std::nth_element(durees.begin(), durees.begin() + durees.size() / 2, durees.end());
  return durees[durees.size() / 2];
}

void frappe(benchmark::State& etat, const QString& tape, FiltresRecherche filtres, TriRecherche tri) {
  Donnees& d = donnees();
  const double plancher = plancherMs(filtres.texteIntegral ? d.textes : d.noms, tape);
  std::size_t trouves = 0;
  const auto debut = Horloge::now();
  for (auto _ : etat) {
    const std::vector<int> r = d.index->chercher(tape, filtres, tri);
    trouves = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  const double ms =
      std::chrono::duration<double, std::milli>(Horloge::now() - debut).count() / static_cast<double>(etat.iterations());
  etat.counters["trouves"] = static_cast<double>(trouves);
  etat.counters["ms_frappe"] = ms;
  etat.counters["ms_plancher"] = plancher;
  etat.counters["rapport_plancher"] = ms / plancher;
  etat.counters["sous_16ms"] = ms < 16.0 ? 1 : 0;
}

void BM_Frappe_e(benchmark::State& etat) { frappe(etat, QStringLiteral("e"), {}, {}); }
void BM_Frappe_boule(benchmark::State& etat) { frappe(etat, QStringLiteral("boule"), {}, {}); }
void BM_Frappe_eclair_accent(benchmark::State& etat) { frappe(etat, QStringLiteral("éclair"), {}, {}); }
void BM_Frappe_e_niveau_decroissant(benchmark::State& etat) {
  frappe(etat, QStringLiteral("e"), {}, {ColonneRecherche::Niveau, false});
}
void BM_Frappe_e_filtres(benchmark::State& etat) {
  FiltresRecherche f;
  f.genre = GenreSort::Pretre;
  f.niveauMin = 2;
  f.niveauMax = 5;
  f.materielle = true;
  frappe(etat, QStringLiteral("e"), f, {ColonneRecherche::Categories, true});
}
void BM_Frappe_guano_texte_integral(benchmark::State& etat) {
  FiltresRecherche f;
  f.texteIntegral = true;
  frappe(etat, QStringLiteral("guano"), f, {});
}
void BM_Frappe_e_texte_integral(benchmark::State& etat) {
  FiltresRecherche f;
  f.texteIntegral = true;
  frappe(etat, QStringLiteral("e"), f, {});
}
BENCHMARK(BM_Frappe_e)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_boule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_eclair_accent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_e_niveau_decroissant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_e_filtres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_guano_texte_integral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frappe_e_texte_integral)->Unit(benchmark::kMillisecond);

// Ce que coûte, sur le fil de l'interface, l'avis d'une fiche enregistrée : le sort relu et replacé dans
// les huit ordres de colonnes.
void BM_AvisEnregistrement(benchmark::State& etat) {
  Donnees& d = donnees();
  const qint64 ligne = d.base->valeur(QStringLiteral("SELECT rowid FROM Magicien WHERE Sort = 'Boule de feu #50'"))
                           .toLongLong();
  for (auto _ : etat) d.index->relireLigne(*d.base, GenreSort::Mage, ligne);
  etat.counters["sorts"] = d.index->nombre();
}
BENCHMARK(BM_AvisEnregistrement)->Unit(benchmark::kMillisecond);

// La lecture de l'index, faite une fois en arrière-plan à l'ouverture de la recherche.
void BM_ConstructionIndex(benchmark::State& etat) {
  Donnees& d = donnees();
  for (auto _ : etat) {
    auto index = IndexRecherche::construire(*d.base);
    benchmark::DoNotOptimize(index.get());
  }
}
BENCHMARK(BM_ConstructionIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
