// Le choix d'une école dans le livre (la plus grande, Altération : 112, 1 120 et 11 200 sorts à 1x, 10x et
// 100x) : requête, tri par niveau et nom, éléments de ListView1. Plancher, mesuré dans le même passage :
// les mêmes lignes lues par l'interface C de SQLite, rangées par niveau puis par les clés françaises,
// les mêmes éléments construits et mis dans une liste nue. Avant de mesurer, la liste du plancher doit
// être celle de l'écran. Objectif : 1,5 fois le plancher.
#include "catalogue/logique/Niveau.h"
#include "spellbook/Livre.h"
#include "support/Brut.h"
#include "support/EcransMesures.h"
#include "support/Mesure.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quelvane;

const QString kEcole = QStringLiteral("Altération");

// Les éléments du plancher : nom et niveau en texte, par niveau puis dans l'ordre français.
QList<QTreeWidgetItem*> elementsBruts(const mesure::Brut& brut) {
  sqlite3_stmt* s = brut.preparer("SELECT Sort, Niveau FROM Magicien WHERE Ecole = ?1");
  mesure::lierTexte(s, 1, kEcole.toUtf8());
  struct Ligne {
    double niveau;
    std::string cle;
    QString nom;
  };
  std::vector<Ligne> lignes;
  while (sqlite3_step(s) == SQLITE_ROW) {
    QString nom = mesure::qtexte(s, 0);
    lignes.push_back({sqlite3_column_double(s, 1), mesure::cleFrancaise(nom), std::move(nom)});
  }
  sqlite3_finalize(s);
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const Ligne& a, const Ligne& b) { return a.niveau != b.niveau ? a.niveau < b.niveau : a.cle < b.cle; });
  QList<QTreeWidgetItem*> elements;
  elements.reserve(static_cast<qsizetype>(lignes.size()));
  for (const Ligne& l : lignes) {
    auto* element = new QTreeWidgetItem(QStringList{l.nom, catalogue::texteDuNiveau(l.niveau)});
    element->setTextAlignment(1, Qt::AlignCenter);
    elements << element;
  }
  return elements;
}

QStringList lignesDe(const QTreeWidget& liste) {
  QStringList lignes;
  for (int i = 0; i < liste.topLevelItemCount(); ++i)
    lignes << liste.topLevelItem(i)->text(0) + u'|' + liste.topLevelItem(i)->text(1);
  return lignes;
}

void choixEcole(int facteur) {
  mesure::Reglage reglage;
  reglage.objectif = 1.5;
  // Un tiers de milliseconde à 1x : tour à tour avec le plancher, sur plus de passages, pour que la
  // charge de la machine pèse sur les deux côtés.
  reglage.alterne = true;
  reglage.repetitions = 9;
  mesure::paire(
      "livre-ecole-choisie", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
        if (ui::etat().donnees.ouvrir(ui::etat().cheminDonnees)) std::abort();
        {
          spellbook::Livre livre;
          auto* liste = livre.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
          livre.choisirEcole(kEcole);
          QTreeWidget plancher;
          plancher.addTopLevelItems(elementsBruts(mesure::Brut(mesure::fichierDonnees(facteur, "Sorts.mdb"))));
          if (liste->topLevelItemCount() == 0 || lignesDe(*liste) != lignesDe(plancher)) {
            etat.SkipWithError("le plancher ne montre pas les mêmes sorts que l'écran");
          } else {
            for (auto _ : etat) livre.choisirEcole(kEcole);
            etat.counters["sorts"] = liste->topLevelItemCount();
          }
        }
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        const mesure::Brut brut(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        QTreeWidget liste;
        liste.setColumnCount(2);
        for (auto _ : etat) {
          liste.clear();
          liste.addTopLevelItems(elementsBruts(brut));
        }
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Sans le son du clic, comme les autres mesures d'écrans : ici, faute du fichier, un bip à chaque choix.
  const mesure::EcransSansBruit sansBruit(application);
  for (const int f : mesure::kFacteurs) choixEcole(f);
  return mesure::lancer(argc, argv);
}
