// Une frappe dans l'écran `RechercheSorts` à 1x, 10x et 100x les données de référence : la recherche, la
// liste remplacée et repeinte, tout ce que le joueur attend avant de voir la liste suivre (moins d'une
// image, 16 ms, à 100x). Plancher, mesuré dans le même passage : un nom par sort (les lignes d'un même
// sort réunies, comme la liste les montre), déjà plié (sans casse, sans accent, ligatures ouvertes) et
// rangé, parcouru une fois par QString::contains, les noms trouvés mis dans une liste nue et repeints.
// Avant de mesurer, la liste du plancher doit tenir les mêmes sorts que celle de l'écran.
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "catalogue/logique/RechercheIndex.h"
#include "catalogue/logique/RechercheTexte.h"
#include "support/Brut.h"
#include "support/Mesure.h"
#include "ui/Etat.h"
#include "ui/Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace quelvane;

namespace {

// Le plancher : les noms pliés et affichés de chaque sort, dans l'ordre français, lus une fois de l'index.
struct NomsRanges {
  QStringList plies, affiches;
};

struct Banc {
  std::unique_ptr<catalogue::RechercheSorts> ecran;
  QLineEdit* texte = nullptr;
  QTreeView* liste = nullptr;
  NomsRanges noms;

  explicit Banc(int facteur) {
    ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
    if (ui::etat().donnees.ouvrir(ui::etat().cheminDonnees)) std::abort();
    ecran = std::make_unique<catalogue::RechercheSorts>();
    catalogue::IndexPartage::instance().preparer(ui::etat().donnees.baseSorts());
    catalogue::IndexPartage::instance().attendre();
    const catalogue::IndexRecherche* index = catalogue::IndexPartage::instance().index();
    if (index == nullptr) std::abort();
    std::vector<std::pair<std::string, int>> ordre;
    for (int i = 0; i < index->nombre(); ++i) ordre.emplace_back(mesure::cleFrancaise(index->sort(i).nom), i);
    std::stable_sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [cle, i] : ordre) {
      noms.plies << catalogue::formeRecherche(index->sort(i).nom);
      noms.affiches << index->sort(i).nom;
    }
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

QStringList trouvesBruts(const NomsRanges& noms, const QString& tape) {
  const QString aiguille = catalogue::requeteRecherche(tape);
  QStringList trouves;
  for (qsizetype i = 0; i < noms.plies.size(); ++i)
    if (noms.plies[i].contains(aiguille)) trouves << noms.affiches[i];
  return trouves;
}

QStringList lignesTriees(const QAbstractItemModel& modele) {
  QStringList lignes;
  for (int i = 0; i < modele.rowCount(); ++i) lignes << modele.index(i, 0).data().toString();
  lignes.sort();
  return lignes;
}

// Deux textes tapés l'un après l'autre (une lettre ajoutée ou effacée), la liste repeinte.
void frappe(int facteur, const std::string& action, const QString& avant, const QString& apres) {
  mesure::Reglage reglage;
  reglage.plafond = 16;
  mesure::paire(
      action, mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        Banc b(facteur);
        b.texte->setText(apres);
        QApplication::processEvents();
        QStringList attendus = trouvesBruts(b.noms, apres);
        attendus.sort();
        if (attendus.isEmpty() || lignesTriees(*b.liste->model()) != attendus) {
          etat.SkipWithError("le plancher ne trouve pas les mêmes sorts que l'écran");
          return;
        }
        for (auto _ : etat) {
          etat.PauseTiming();
          b.texte->setText(avant);
          QApplication::processEvents();
          etat.ResumeTiming();
          b.texte->setText(apres);
          b.liste->viewport()->repaint();
          QApplication::processEvents();
        }
        etat.counters["lignes"] = b.liste->model()->rowCount();
      },
      [=](benchmark::State& etat) {
        NomsRanges noms;
        {
          Banc b(facteur);
          noms = b.noms;
        }
        QStringListModel modele;
        QListView liste;
        liste.setModel(&modele);
        liste.setUniformItemSizes(true);
        liste.resize(600, 400);
        liste.show();
        QApplication::processEvents();
        for (auto _ : etat) {
          etat.PauseTiming();
          modele.setStringList(trouvesBruts(noms, avant));
          liste.viewport()->repaint();
          etat.ResumeTiming();
          modele.setStringList(trouvesBruts(noms, apres));
          liste.viewport()->repaint();
          QApplication::processEvents();
        }
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::style::installer(application);
  for (const int f : mesure::kFacteurs) {
    frappe(f, "recherche-ecran-frappe-e", QString(), QStringLiteral("e"));
    frappe(f, "recherche-ecran-frappe-ec", QStringLiteral("e"), QStringLiteral("ec"));
    frappe(f, "recherche-ecran-frappe-boule", QStringLiteral("boul"), QStringLiteral("boule"));
    frappe(f, "recherche-ecran-efface-e", QStringLiteral("ec"), QStringLiteral("e"));
  }
  return mesure::lancer(argc, argv);
}
