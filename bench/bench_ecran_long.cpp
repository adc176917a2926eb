// Ouvrir une fiche dont les textes stockés sont très longs (1 Mo sans retour à la ligne) : la fiche doit
// s'afficher en bien moins d'une seconde, quelle que soit la longueur. Plancher : la même fiche avec des
// textes courts.
#include "catalogue/FormulaireSort.h"
#include "ui/Style.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace quelvane;

namespace {

// Toutes les boîtes, ou une seule (`boite`), tiennent un texte de cette longueur.
void ouvrirFiche(benchmark::State& etat, qsizetype longueur, const QString& boite = {}) {
  const QString texte(longueur, u'x');
  catalogue::TextesFiche textes;
  for (const catalogue::ChampFiche& c : catalogue::champsFiche(catalogue::GenreSort::Mage))
    textes[c.boite] = boite.isEmpty() || boite == c.boite ? texte : QStringLiteral("court");
  for (auto _ : etat) {
    catalogue::FormulaireSort fiche(catalogue::GenreSort::Mage, catalogue::FormulaireSort::Rendu::Ecran, nullptr);
    fiche.remplir(textes);
    fiche.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(fiche.grab());
  }
}

void BM_PlancherTextesCourts(benchmark::State& etat) { ouvrirFiche(etat, 20); }
void BM_TextesDeUnMo(benchmark::State& etat) { ouvrirFiche(etat, 1 << 20); }
void BM_PorteeDeUnMo(benchmark::State& etat) { ouvrirFiche(etat, 1 << 20, QStringLiteral("TPortée")); }
void BM_ComposantesDeUnMo(benchmark::State& etat) { ouvrirFiche(etat, 1 << 20, QStringLiteral("TComposantes")); }

BENCHMARK(BM_PlancherTextesCourts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorteeDeUnMo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComposantesDeUnMo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextesDeUnMo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::style::installer(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
