// Les listes des navigateurs de sorts à 1x, 10x et 100x les données de référence : la liste des écoles
// (et des sphères), les sorts d'une catégorie (la plus grande), et le choix d'une catégorie jusqu'à la
// liste peinte. Planchers : les mêmes lignes lues par SQLite seul, rangées par niveau puis par les mêmes
// clés françaises (le collateur ICU « fr » sans casse, appelé directement), montrées dans un QTreeWidget nu.
#include "catalogue/NavigateurSorts.h"
#include "catalogue/logique/RequetesSorts.h"
#include "support/Brut.h"
#include "support/EcransMesures.h"
#include "support/Mesure.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"

#include <QApplication>
#include <QListWidget>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace quelvane;
using catalogue::GenreSort;

namespace {

const char* table(GenreSort g) { return g == GenreSort::Mage ? "Magicien" : "\"Prêtre\""; }
const char* champ(GenreSort g) { return g == GenreSort::Mage ? "Ecole" : "\"Sphère\""; }
QString dossierDonnees(int facteur) { return mesure::dossierProgramme(facteur) + QStringLiteral("/BDonnées/"); }

// Une connexion SQLite nue, en lecture, sur le Sorts.mdb de cette taille.
struct Brut : mesure::Brut {
  explicit Brut(int facteur) : mesure::Brut(dossierDonnees(facteur) + QStringLiteral("Sorts.mdb")) {}
};

// La catégorie qui a le plus de sorts : celle qui coûte le plus à lister.
QString plusGrande(int facteur, GenreSort genre) {
  Brut brut(facteur);
  sqlite3_stmt* s = brut.preparer(std::string("SELECT ") + champ(genre) + " FROM " + table(genre) + " GROUP BY " +
                                  champ(genre) + " ORDER BY count(*) DESC LIMIT 1");
  sqlite3_step(s);
  const QString c = mesure::qtexte(s, 0);
  sqlite3_finalize(s);
  return c;
}

void ouvrirDonnees(int facteur) {
  ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
  if (ui::etat().donnees.ouvrir(ui::etat().cheminDonnees)) std::abort();
}

struct LigneBrute {
  QString nom;
  double niveau = 0;
  std::string cle;
};

// Les sorts de la catégorie tels que le navigateur les montre : nom et niveau en texte, par niveau puis
// par nom dans l'ordre français.
QList<std::pair<QString, QString>> lignesBrutes(Brut& brut, GenreSort genre, const QByteArray& categorie) {
  sqlite3_stmt* s = brut.preparer(std::string("SELECT Sort, Niveau FROM ") + table(genre) + " WHERE " + champ(genre) +
                                  " = ?1");
  sqlite3_bind_text(s, 1, categorie.constData(), static_cast<int>(categorie.size()), SQLITE_TRANSIENT);
  std::vector<LigneBrute> lignes;
  while (sqlite3_step(s) == SQLITE_ROW) {
    LigneBrute l;
    l.nom = mesure::qtexte(s, 0);
    l.niveau = sqlite3_column_double(s, 1);
    l.cle = mesure::cleFrancaise(l.nom);
    lignes.push_back(std::move(l));
  }
  sqlite3_finalize(s);
  std::stable_sort(lignes.begin(), lignes.end(), [](const LigneBrute& a, const LigneBrute& b) {
    return a.niveau != b.niveau ? a.niveau < b.niveau : a.cle < b.cle;
  });
  QList<std::pair<QString, QString>> rangees;
  rangees.reserve(static_cast<qsizetype>(lignes.size()));
  for (LigneBrute& l : lignes) rangees.append({std::move(l.nom), QString::number(l.niveau)});
  return rangees;
}

// Les catégories distinctes, une par orthographe sans casse (la première lue), dans l'ordre français.
QStringList categoriesBrutes(Brut& brut, GenreSort genre) {
  sqlite3_stmt* s = brut.preparer(std::string("SELECT DISTINCT ") + champ(genre) + " FROM " + table(genre) +
                                  " WHERE " + champ(genre) + " IS NOT NULL");
  std::vector<std::pair<std::string, QString>> valeurs;  // clé française, valeur
  QSet<QString> vues;
  while (sqlite3_step(s) == SQLITE_ROW) {
    QString v = mesure::qtexte(s, 0);
    if (!vues.contains(v.toCaseFolded())) {
      vues.insert(v.toCaseFolded());
      valeurs.emplace_back(mesure::cleFrancaise(v), std::move(v));
    }
  }
  sqlite3_finalize(s);
  std::sort(valeurs.begin(), valeurs.end());
  QStringList rangees;
  for (auto& [cle, v] : valeurs) rangees << std::move(v);
  return rangees;
}

// Même nombre et mêmes catégories, dans le même ordre, sans casse (l'orthographe gardée peut différer).
bool memesCategories(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

void listeDesCategories(int facteur, GenreSort genre, const std::string& action) {
  const std::string taille = mesure::nomTaille(facteur);
  mesure::Reglage reglage;
  reglage.objectif = 2;
  mesure::paire(
      action, taille,
      [=](benchmark::State& etat) {
        ouvrirDonnees(facteur);
        {
          Brut brut(facteur);
          if (!memesCategories(categoriesBrutes(brut, genre),
                               catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), genre))) {
            etat.SkipWithError("le plancher ne rend pas les mêmes catégories que le programme");
            ui::etat().donnees.fermer();
            return;
          }
        }
        for (auto _ : etat) benchmark::DoNotOptimize(catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), genre));
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        Brut brut(facteur);
        for (auto _ : etat) benchmark::DoNotOptimize(categoriesBrutes(brut, genre));
      },
      reglage);
}

void sortsDUneCategorie(int facteur, GenreSort genre, const std::string& action) {
  const std::string taille = mesure::nomTaille(facteur);
  mesure::Reglage reglage;
  reglage.objectif = 1.5;
  // Quelques millisecondes par tour : la charge des autres programmes de la machine les déplace plus
  // que l'écart cherché. Tour à tour, et sur plus de passages.
  reglage.alterne = true;
  reglage.repetitions = 9;
  mesure::paire(
      action, taille,
      [=](benchmark::State& etat) {
        const QString categorie = plusGrande(facteur, genre);
        ouvrirDonnees(facteur);
        {
          // Le plancher doit rendre le même résultat : les mêmes noms et niveaux, dans le même ordre.
          Brut brut(facteur);
          const auto attendu = lignesBrutes(brut, genre, categorie.toUtf8());
          const auto rendu = catalogue::sortsDeCategorie(ui::etat().donnees.baseSorts(), genre, categorie);
          bool pareil = attendu.size() == rendu.size();
          for (qsizetype i = 0; pareil && i < rendu.size(); ++i)
            pareil = attendu[i].first == rendu[i].nom && attendu[i].second == rendu[i].niveau;
          if (!pareil) {
            etat.SkipWithError("le plancher ne rend pas les mêmes lignes que le programme");
            ui::etat().donnees.fermer();
            return;
          }
        }
        std::size_t n = 0;
        for (auto _ : etat) {
          const auto sorts = catalogue::sortsDeCategorie(ui::etat().donnees.baseSorts(), genre, categorie);
          n = static_cast<std::size_t>(sorts.size());
          benchmark::DoNotOptimize(sorts);
        }
        etat.counters["lignes"] = static_cast<double>(n);
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        const QByteArray categorie = plusGrande(facteur, genre).toUtf8();
        Brut brut(facteur);
        for (auto _ : etat) benchmark::DoNotOptimize(lignesBrutes(brut, genre, categorie));
      },
      reglage);
}

void listePeinte(int facteur, GenreSort genre, const std::string& action) {
  const std::string taille = mesure::nomTaille(facteur);
  mesure::Reglage reglage;
  reglage.objectif = 1.5;
  reglage.alterne = true;  // tour à tour avec le plancher : la charge de la machine pèse sur les deux
  mesure::paire(
      action, taille,
      [=](benchmark::State& etat) {
        const QString categorie = plusGrande(facteur, genre);
        ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
        auto cadre = std::make_unique<mesure::CadreDuProgramme>();
        ui::Ecran* menu = cadre->menu;
        menu->findChild<QToolButton*>(genre == GenreSort::Mage ? QStringLiteral("SortsMage")
                                                               : QStringLiteral("SortsPrêtre"))
            ->click();
        auto* nav = qobject_cast<catalogue::NavigateurSorts*>(ui::Ecrans::charge(catalogue::nomNavigateur(genre)));
        auto* liste = nav->findChild<QListWidget*>(genre == GenreSort::Mage ? QStringLiteral("LEcole")
                                                                           : QStringLiteral("LSphère"));
        auto* sorts = nav->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        QListWidgetItem* item = liste->findItems(categorie, Qt::MatchExactly).value(0);
        QApplication::processEvents();
        liste->setCurrentItem(item);
        {
          // Les mêmes lignes que le plancher, dans le même ordre, avant de mesurer.
          Brut brut(facteur);
          const auto attendu = lignesBrutes(brut, genre, categorie.toUtf8());
          bool pareil = attendu.size() == sorts->topLevelItemCount();
          for (int i = 0; pareil && i < sorts->topLevelItemCount(); ++i)
            pareil = sorts->topLevelItem(i)->text(0) == attendu[i].first && sorts->topLevelItem(i)->text(1) == attendu[i].second;
          if (!pareil) {
            etat.SkipWithError("le plancher ne montre pas les mêmes lignes que le programme");
            cadre.reset();
            ui::etat().donnees.fermer();
            return;
          }
        }
        for (auto _ : etat) {
          liste->clearSelection();
          liste->setCurrentItem(item);  // le choix au clavier : la même chose qu'un clic
          sorts->viewport()->repaint();
        }
        etat.counters["lignes"] = sorts->topLevelItemCount();
        cadre.reset();
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        const QByteArray categorie = plusGrande(facteur, genre).toUtf8();
        Brut brut(facteur);
        QTreeWidget arbre;
        arbre.setColumnCount(2);
        arbre.setUniformRowHeights(true);
        arbre.resize(340, 350);
        arbre.show();
        QApplication::processEvents();
        for (auto _ : etat) {
          arbre.clear();
          QList<QTreeWidgetItem*> items;
          for (const auto& [nom, niveau] : lignesBrutes(brut, genre, categorie))
            items << new QTreeWidgetItem({nom, niveau});
          arbre.addTopLevelItems(items);
          arbre.viewport()->repaint();
        }
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const mesure::EcransSansBruit sansBruit(application);
  for (const int f : mesure::kFacteurs) {
    listeDesCategories(f, GenreSort::Mage, "ecoles");
    listeDesCategories(f, GenreSort::Pretre, "spheres");
    sortsDUneCategorie(f, GenreSort::Mage, "sorts-d-une-ecole");
    sortsDUneCategorie(f, GenreSort::Pretre, "sorts-d-une-sphere");
    listePeinte(f, GenreSort::Mage, "ecole-choisie-liste-peinte");
    listePeinte(f, GenreSort::Pretre, "sphere-choisie-liste-peinte");
  }
  return mesure::lancer(argc, argv);
}
