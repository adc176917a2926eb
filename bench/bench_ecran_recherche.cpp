// Une frappe dans l'écran `RechercheSorts` à 100 fois les données de référence : la recherche, la liste
// remplacée et repeinte, tout ce que le joueur attend avant de voir la liste suivre (moins d'une image,
// 16 ms). Rapportée à son plancher, mesuré dans le même passage : un nom par sort (les lignes d'un même
// sort réunies, comme la liste les montre), déjà plié (sans casse, sans accent, ligatures ouvertes),
// parcouru une fois par QString::contains.
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "catalogue/logique/RechercheIndex.h"
#include "catalogue/logique/RechercheTexte.h"
#include "support/Generateur.h"
#include "ui/Etat.h"
#include "ui/Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace quelvane;
using Horloge = std::chrono::steady_clock;

namespace {

struct Banc {
  QTemporaryDir dossier;
  QStringList noms;
  std::unique_ptr<catalogue::RechercheSorts> ecran;
  QLineEdit* texte = nullptr;
  QTreeView* liste = nullptr;

  Banc() {
    if (!mesure::fabriquerDossierDonnees(dossier.filePath(QStringLiteral("BDonnées")), 100)) std::abort();
    ui::fixerDossierProgramme(dossier.path());
    if (ui::etat().donnees.ouvrir(ui::etat().cheminDonnees)) std::abort();
    ecran = std::make_unique<catalogue::RechercheSorts>();
    catalogue::IndexPartage::instance().preparer(ui::etat().donnees.baseSorts());
    catalogue::IndexPartage::instance().attendre();
    const catalogue::IndexRecherche* index = catalogue::IndexPartage::instance().index();
    if (index == nullptr) std::abort();
    for (int i = 0; i < index->nombre(); ++i) noms << catalogue::formeRecherche(index->sort(i).nom);
    ecran->show();
    QApplication::processEvents();
    texte = ecran->findChild<QLineEdit*>(QStringLiteral("TRecherche"));
    liste = ecran->findChild<QTreeView*>(QStringLiteral("ListView1"));
  }
  ~Banc() {
    ecran.reset();
    catalogue::IndexPartage::instance().oublier();
    ui::etat().donnees.fermer();
  }
};

std::unique_ptr<Banc>& leBanc() {
  static std::unique_ptr<Banc> b;
  return b;
}

Banc& banc() {
  if (!leBanc()) leBanc() = std::make_unique<Banc>();
  return *leBanc();
}

double plancherMs(const QStringList& lignes, const QString& tape) {
  std::vector<double> durees;
  for (int i = 0; i < 15; ++i) {
    const auto debut = Horloge::now();
    const QString aiguille = catalogue::requeteRecherche(tape);
    int trouves = 0;
    for (const QString& l : lignes) trouves += l.contains(aiguille) ? 1 : 0;
    benchmark::DoNotOptimize(trouves);
    durees.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  }
  std::nth_element(durees.begin(), durees.begin() + durees.size() / 2, durees.end());
  return durees[durees.size() / 2];
}

// Deux textes tapés l'un après l'autre (une lettre ajoutée, une lettre effacée), la liste repeinte.
void frappe(benchmark::State& etat, const QString& avant, const QString& apres) {
  Banc& b = banc();
  const double plancher = plancherMs(b.noms, apres);
  double total = 0;
  int lignes = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    b.texte->setText(avant);
    QApplication::processEvents();
    etat.ResumeTiming();
    const auto debut = Horloge::now();
    b.texte->setText(apres);
    b.liste->viewport()->repaint();
    QApplication::processEvents();
    total += std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
    lignes = b.liste->model()->rowCount();
  }
  const double ms = total / static_cast<double>(etat.iterations());
  etat.counters["lignes"] = lignes;
  etat.counters["ms_frappe"] = ms;
  etat.counters["ms_plancher"] = plancher;
  etat.counters["rapport_plancher"] = ms / plancher;
  etat.counters["sous_16ms"] = ms < 16.0 ? 1 : 0;
}

void BM_EcranFrappe_e(benchmark::State& etat) { frappe(etat, QString(), QStringLiteral("e")); }
void BM_EcranFrappe_ec(benchmark::State& etat) { frappe(etat, QStringLiteral("e"), QStringLiteral("ec")); }
void BM_EcranFrappe_boule(benchmark::State& etat) { frappe(etat, QStringLiteral("boul"), QStringLiteral("boule")); }
void BM_EcranEffacer_e(benchmark::State& etat) { frappe(etat, QStringLiteral("ec"), QStringLiteral("e")); }
BENCHMARK(BM_EcranFrappe_e)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EcranFrappe_ec)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EcranFrappe_boule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EcranEffacer_e)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::style::installer(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  leBanc().reset();  // avant la fin de l'application : l'écran est un widget
  return 0;
}
