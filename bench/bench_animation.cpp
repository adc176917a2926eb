// Durée des animations d'ouverture et de fermeture d'un écran, sur la plateforme d'affichage en cours
// (QT_QPA_PLATFORM=offscreen par défaut ; xcb sous Xvfb ou sur un vrai bureau pour l'affichage réel).
// L'animation entière doit rester courte (réglée à 120 ms) quelle que soit la vitesse de l'affichage.
#include "ui/Fenetres.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace quelvane;

namespace {

struct Cadre {
  QMainWindow fenetre;
  QMdiArea* zone = new QMdiArea(&fenetre);
  QMdiSubWindow* sous = nullptr;
  Cadre() {
    fenetre.setCentralWidget(zone);
    fenetre.resize(1024, 768);
    fenetre.show();
    sous = zone->addSubWindow(new QWidget);
    sous->resize(460, 560);  // la taille du menu principal
    sous->move(280, 80);
    sous->show();
    QApplication::processEvents();
  }
};

void animer(benchmark::State& etat, ui::Sens sens, std::chrono::milliseconds duree) {
  Cadre cadre;
  ui::Animation::fixerDuree(duree);
  int images = 0, animations = 0;
  ui::Animation::fixerObservateur([&](const ui::TraceAnimation& t) {
    images += t.images;
    ++animations;
  });
  for (auto _ : etat) {
    if (sens == ui::Sens::Ouverture)
      ui::ouvrirFenetre(cadre.sous);
    else
      ui::fermerFenetre(cadre.sous);
  }
  ui::Animation::fixerObservateur({});
  etat.counters["images"] = animations ? static_cast<double>(images) / animations : 0;
}

void BM_Ouverture(benchmark::State& etat) { animer(etat, ui::Sens::Ouverture, ui::Animation::kDureeParDefaut); }
void BM_Fermeture(benchmark::State& etat) { animer(etat, ui::Sens::Fermeture, ui::Animation::kDureeParDefaut); }
// Le coût de dessin seul : les 500 rectangles en une image.
void BM_CinqCentsRectanglesEnUneImage(benchmark::State& etat) {
  animer(etat, ui::Sens::Fermeture, std::chrono::milliseconds(0));
}

BENCHMARK(BM_Ouverture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Fermeture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_CinqCentsRectanglesEnUneImage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
