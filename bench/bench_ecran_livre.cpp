// Le choix d'une école de 10 000 sorts dans le livre (requête, tri par niveau et nom, éléments de
// ListView1), au regard du plancher : les mêmes éléments construits et mis dans la liste, seuls.
// Objectif : 1,5 fois le plancher.
#include "catalogue/logique/Niveau.h"
#include "data/Schema.h"
#include "spellbook/Livre.h"
#include "support/Rapports.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

using namespace quelvane;

constexpr int kSorts = 10000;

QString nomDuSort(int i) { return QStringLiteral("Sort d'essai numéro %1 de l'école").arg(i); }
double niveauDuSort(int i) { return 1 + (i * 7919) % 9; }

struct Programme {
  QTemporaryDir dossier;
  Programme() {
    ui::fixerDossierProgramme(dossier.path());
    QDir(dossier.path()).mkpath(QStringLiteral("BDonnées"));
    const auto schema = data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"));
    for (const QString& fichier : schema.fichiers())
      schema.creer(fichier, ui::etat().cheminDonnees + fichier);
    {
      auto sorts = data::Base::ouvrir(ui::etat().cheminDonnees + QStringLiteral("Sorts.mdb"));
      sorts->transaction([&] {
        for (int i = 0; i < kSorts; ++i)
          sorts->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(?1, ?2, 'Evocation')"),
                          {nomDuSort(i), niveauDuSort(i)});
      });
    }
    if (ui::etat().donnees.ouvrir(ui::etat().cheminDonnees)) std::abort();
  }
  ~Programme() { ui::etat().donnees.fermer(); }
};

Programme& programme() {
  static Programme p;
  return p;
}

// Plancher : 10 000 éléments à deux colonnes, construits et posés dans une liste, puis retirés.
void plancher(benchmark::State& etat) {
  QTreeWidget liste;
  liste.setColumnCount(2);
  QList<QStringList> textes;
  for (int i = 0; i < kSorts; ++i) textes << QStringList{nomDuSort(i), catalogue::texteDuNiveau(niveauDuSort(i))};
  for (auto _ : etat) {
    liste.clear();
    QList<QTreeWidgetItem*> elements;
    elements.reserve(kSorts);
    for (const QStringList& t : textes) {
      auto* element = new QTreeWidgetItem(t);
      element->setTextAlignment(1, Qt::AlignCenter);
      elements << element;
    }
    liste.addTopLevelItems(elements);
  }
  liste.clear();
}

// Le clic sur l'école dans le vrai écran `Livre`.
void choixEcole(benchmark::State& etat) {
  programme();
  spellbook::Livre livre;
  auto* liste = livre.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  for (auto _ : etat) livre.choisirEcole(QStringLiteral("Evocation"));
  etat.counters["sorts"] = liste->topLevelItemCount();
}

BENCHMARK(plancher)->Unit(benchmark::kMillisecond);
BENCHMARK(choixEcole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mesure::ReporterAvecPlanchers reporter({{"choixEcole", "plancher", 1.5}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.ecrireRapports();
  benchmark::Shutdown();
  return 0;
}
