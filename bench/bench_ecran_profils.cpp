// L'écran des profils ouvert avec 10, 100 et 1 000 profils rangés (1x, 10x et 100x les données de
// référence), la liste peinte. Plancher, mesuré dans le même passage : les mêmes profils lus par SQLite
// seul, rangés par les mêmes clés françaises, leurs résumés montrés dans un QListWidget nu et peints,
// dans une fenêtre nue qui porte les mêmes contrôles que l'écran.
// Avant de mesurer, l'écran et le plancher doivent montrer les mêmes lignes dans le même ordre.
#include "data/Base.h"
#include "profils/logique/Profils.h"
#include "support/Brut.h"
#include "support/EcransMesures.h"
#include "support/Mesure.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Noms.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace quelvane;

namespace {

int profilsDe(int facteur) { return 10 * facteur; }

// Les profils du dossier de cette taille, rangés une fois : des magiciens et des illusionnistes.
void ranger(int facteur) {
  static std::set<int> faits;
  if (!faits.insert(facteur).second) return;
  const QString dossier = mesure::dossierProgramme(facteur) + QStringLiteral("/BDonnées/");
  auto joueur = data::Base::ouvrir(dossier + QStringLiteral("Joueur.mdb"));
  auto sorts = data::Base::ouvrir(dossier + QStringLiteral("Sorts.mdb"));
  profils::Profils profils(*joueur, *sorts);
  joueur->transaction([&] {
    for (int i = 0; i < profilsDe(facteur); ++i) {
      profils::Profil p;
      p.nom = QStringLiteral("Élève n° %1").arg((i * 7919) % profilsDe(facteur));
      p.niveau = 1 + i % 20;
      p.intelligence = 9 + i % 10;
      if (i % 3 == 0) {
        p.classe = profils::Classe::Specialiste;
        p.ecole = QStringLiteral("Illusion");
        p.intelligence = 16 + i % 3;
      }
      if (const auto refus = profils.ajouter(p)) {
        std::fprintf(stderr, "profil refusé : %s\n", qPrintable(*refus));
        std::abort();
      }
    }
  });
}

// Les résumés du plancher : « nom — classe (école), niveau n », rangés par nom dans l'ordre français.
QStringList resumesBruts(const mesure::Brut& joueur) {
  sqlite3_stmt* s = joueur.preparer("SELECT Nom, Classe, Ecole, Divinite, Niveau FROM Profil");
  std::vector<std::pair<std::string, QString>> lignes;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const QString nom = mesure::qtexte(s, 0);
    QString quoi = mesure::qtexte(s, 1);
    if (const QString ecole = mesure::qtexte(s, 2); !ecole.isEmpty()) quoi += QStringLiteral(" (%1)").arg(ecole);
    if (const QString dieu = mesure::qtexte(s, 3); !dieu.isEmpty()) quoi += QStringLiteral(" de %1").arg(dieu);
    lignes.emplace_back(mesure::cleFrancaise(nom),
                        QStringLiteral("%1 — %2, niveau %3").arg(nom, quoi).arg(sqlite3_column_int(s, 4)));
  }
  sqlite3_finalize(s);
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList resumes;
  for (auto& [cle, texte] : lignes) resumes << std::move(texte);
  return resumes;
}

QStringList lignesDe(const QListWidget& liste) {
  QStringList lignes;
  for (int i = 0; i < liste.count(); ++i) lignes << liste.item(i)->text();
  return lignes;
}

void ecranOuvert(int facteur) {
  mesure::paire(
      "profils-ecran-ouvert-liste-peinte", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        ranger(facteur);
        ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
        auto cadre = std::make_unique<mesure::CadreDuProgramme>();
        ui::Ecran* menu = cadre->menu;
        auto ouvrir = [&] {
          ui::Ecran* ecran = ui::Ecrans::ouvrir(ui::NomEcran::Profils, menu);
          auto* liste = ecran->findChild<QListWidget*>(QStringLiteral("LProfils"));
          liste->viewport()->repaint();
          return std::pair{ecran, liste};
        };
        auto fermer = [](ui::Ecran* ecran) {
          ecran->fermer();
          QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          QApplication::processEvents();
        };
        {
          const auto [ecran, liste] = ouvrir();
          const mesure::Brut joueur(ui::etat().cheminDonnees + QStringLiteral("Joueur.mdb"));
          const bool pareil = lignesDe(*liste) == resumesBruts(joueur);
          fermer(ecran);
          if (!pareil) {
            etat.SkipWithError("le plancher ne montre pas les mêmes profils que l'écran");
            cadre.reset();
            ui::etat().donnees.fermer();
            return;
          }
        }
        int lignes = 0;
        for (auto _ : etat) {
          const auto [ecran, liste] = ouvrir();
          lignes = liste->count();
          etat.PauseTiming();
          fermer(ecran);
          etat.ResumeTiming();
        }
        etat.counters["profils"] = lignes;
        cadre.reset();
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        ranger(facteur);
        const mesure::Brut joueur(mesure::dossierProgramme(facteur) + QStringLiteral("/BDonnées/Joueur.mdb"));
        for (auto _ : etat) {
          // Une fenêtre nue avec les mêmes contrôles que l'écran : la liste, le nom, les cinq choix, le
          // niveau, la caractéristique et les notes.
          QWidget fenetre;
          auto* grille = new QGridLayout(&fenetre);
          auto* liste = new QListWidget;
          grille->addWidget(liste, 0, 0, 10, 1);
          grille->addWidget(new QLineEdit, 0, 1);
          for (int i = 1; i <= 5; ++i) grille->addWidget(new QComboBox, i, 1);
          grille->addWidget(new QSpinBox, 6, 1);
          grille->addWidget(new QSpinBox, 7, 1);
          grille->addWidget(new QPlainTextEdit, 8, 1);
          liste->addItems(resumesBruts(joueur));
          fenetre.resize(800, 600);
          fenetre.show();
          liste->viewport()->repaint();
        }
      });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const mesure::EcransSansBruit sansBruit(application);
  for (const int f : mesure::kFacteurs) ecranOuvert(f);
  return mesure::lancer(argc, argv);
}
