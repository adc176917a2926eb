// Ouvrir une fiche dont les textes stockés sont très longs (sans retour à la ligne) : la fiche doit
// s'afficher en bien moins d'une seconde, quelle que soit la longueur. Les tailles sont celles des
// textes : 10 Kio à 1x, 100 Kio à 10x, 1 Mio à 100x. Plancher, mesuré dans le même passage : une fenêtre
// nue qui porte les mêmes boîtes (une ligne, ou plusieurs pour les champs longs), chacune avec ce que la
// fiche en montre (le texte jusqu'à la longueur de son champ), montrée et peinte.
#include "catalogue/FormulaireSort.h"
#include "catalogue/logique/FicheSort.h"
#include "support/Mesure.h"
#include "ui/Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace quelvane;

namespace {

// Toutes les boîtes, ou une seule (`boite`), tiennent un texte de cette longueur.
catalogue::TextesFiche textesDe(qsizetype longueur, const QString& boite) {
  const QString texte(longueur, u'x');
  catalogue::TextesFiche textes;
  for (const catalogue::ChampFiche& c : catalogue::champsFiche(catalogue::GenreSort::Mage))
    textes[c.boite] = boite.isEmpty() || boite == c.boite ? texte : QStringLiteral("court");
  return textes;
}

void fiche(const std::string& action, int facteur, const QString& boite) {
  const qsizetype longueur = qsizetype{10240} * facteur * 1024 / 1000;  // 10 Kio, 100 Kio, 1 Mio
  const catalogue::TextesFiche textes = textesDe(facteur == 100 ? 1 << 20 : longueur, boite);
  mesure::Reglage reglage;
  reglage.repetitions = 3;
  mesure::paire(
      action, mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        for (auto _ : etat) {
          catalogue::FormulaireSort f(catalogue::GenreSort::Mage, catalogue::FormulaireSort::Rendu::Ecran, nullptr);
          f.remplir(textes);
          f.show();
          QApplication::processEvents();
          benchmark::DoNotOptimize(f.grab());
        }
      },
      [=](benchmark::State& etat) {
        for (auto _ : etat) {
          QWidget f;
          auto* colonne = new QVBoxLayout(&f);
          for (const catalogue::ChampFiche& c : catalogue::champsFiche(catalogue::GenreSort::Mage)) {
            const int longueurMax = catalogue::longueurMaximale(c.boite);
            const QString montre = textes.value(c.boite).left(longueurMax);
            if (longueurMax > catalogue::kLongueurLigne) {
              auto* boite = new QPlainTextEdit(montre);
              boite->setWordWrapMode(QTextOption::WordWrap);  // aux blancs seulement, comme la fiche
              colonne->addWidget(boite);
            } else {
              auto* boite = new QLineEdit(montre);
              boite->setMaxLength(longueurMax);
              colonne->addWidget(boite);
            }
          }
          f.show();
          QApplication::processEvents();
          benchmark::DoNotOptimize(f.grab());
        }
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::style::installer(application);
  for (const int f : mesure::kFacteurs) {
    fiche("fiche-tous-textes-longs", f, {});
    fiche("fiche-portee-longue", f, QStringLiteral("TPortée"));
    fiche("fiche-composantes-longues", f, QStringLiteral("TComposantes"));
  }
  return mesure::lancer(argc, argv);
}
