// Les sorts du jour à 1x, 10x et 100x : l'écran ouvert pour un magicien dont le livre tient 10, 100 et
// 1 000 sorts, et pour un prêtre dont la liste validée tient tous les sorts de prêtre des données ;
// plancher : les mêmes lignes lues par SQLite seul et montrées dans un QTreeWidget nu, par niveau. Puis
// un sort marqué lancé, contre une mise à jour SQLite nue dans sa propre transaction, et un emplacement
// rempli, contre le même compte et la même insertion par SQLite nu.
#include "priestlist/logique/ListeValidee.h"
#include "profils/SortsDuJour.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "spellbook/logique/LivreRegle.h"
#include "support/EcransMesures.h"
#include "support/Mesure.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace quelvane;

namespace {

// Le livre du magicien à 100x ; 10 fois moins à chaque taille en dessous.
constexpr int kSortsDuLivre100x = 1000;

sqlite3* ouvrirBrut(const QString& chemin, int drapeaux = SQLITE_OPEN_READONLY) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(chemin.toUtf8().constData(), &db, drapeaux, nullptr);
  return db;
}

// Les lignes « sort, niveau, école » d'une requête, rangées dans un arbre nu sous leur niveau.
void remplirArbre(sqlite3* db, const char* sql, QTreeWidget& arbre) {
  arbre.clear();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  QTreeWidgetItem* niveaux[10] = {};
  for (int n = 1; n <= 9; ++n) niveaux[n] = new QTreeWidgetItem(&arbre, {QStringLiteral("Niveau %1").arg(n)});
  while (sqlite3_step(s) == SQLITE_ROW) {
    const int n = sqlite3_column_int(s, 1);
    if (n < 1 || n > 9) continue;
    auto* item = new QTreeWidgetItem(niveaux[n], {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                                                  QString::number(n)});
    item->setToolTip(0, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))));
  }
  sqlite3_finalize(s);
  arbre.expandAll();
  arbre.viewport()->repaint();
}

// Le dossier 100x, son magicien (livre de 1 000 sorts) et son prêtre (liste validée de tous les sorts de
// prêtre), faits une fois.
struct Lanceurs {
  QString mage, pretre, livre;
};

Lanceurs preparer(int facteur) {
  static std::map<int, Lanceurs> faits;
  ui::fixerDossierProgramme(mesure::dossierProgramme(facteur));
  if (const auto f = faits.find(facteur); f != faits.end()) return f->second;
  ui::EtatApplication& e = ui::etat();
  if (e.donnees.ouvrir(e.cheminDonnees)) std::abort();
  Lanceurs l;
  data::Base& livre = e.donnees.baseLivre();
  livre.transaction([&] {
    livre.executer(QStringLiteral("DELETE FROM TempLivre"));
    e.donnees.baseSorts().parcourir(
        QStringLiteral("SELECT Sort, Niveau, Ecole FROM Magicien WHERE Niveau BETWEEN 1 AND 9 ORDER BY rowid LIMIT ?1"),
        {kSortsDuLivre100x * facteur / 100}, [&](const QVariantList& v) {
          livre.executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES (?1, ?2, ?3, 2)"),
                         {v.at(0), v.at(1), v.at(2)});
        });
  });
  QDir().mkpath(ui::dossierSauve());
  l.livre = ui::dossierSauve() + QStringLiteral("/Mille sorts.mdb");
  QFile::remove(l.livre);
  livre.valeur(QStringLiteral("VACUUM INTO ?1"), {l.livre});
  profils::Profils profils(e.donnees.baseJoueur(), e.donnees.baseSorts());
  profils::Profil mage;
  mage.nom = QStringLiteral("Archimage");
  mage.niveau = 20;
  mage.intelligence = 19;
  if (profils.ajouter(mage)) std::abort();
  spellbook::fixerProprietaireEnCours(e.donnees.baseJoueur(), mage.uid);
  spellbook::noterProprietaireSauve(e.donnees.baseJoueur(), QStringLiteral("Mille sorts"));
  l.mage = mage.uid;
  // La liste validée : tous les sorts de prêtre, comme majeurs, pour un type et une divinité du fichier.
  const QString type = e.donnees.baseSorts().valeur(QStringLiteral("SELECT \"Lanceur\" FROM \"Lanceur\" LIMIT 1")).toString();
  // Une divinité qui accepte ce type : la première dont la liste des lanceurs le nomme.
  const QString dieu = e.donnees.baseSorts()
                           .valeur(QStringLiteral("SELECT NomDiv FROM \"Divinité\" WHERE Lanceurs = ?1 LIMIT 1"), {type})
                           .toString();
  data::Base& liste = e.donnees.baseListe();
  liste.transaction([&] {
    liste.executer(QStringLiteral("DELETE FROM TempMajeur"));
    e.donnees.baseSorts().parcourir(QStringLiteral("SELECT Sort, Niveau, \"Sphère\" FROM \"Prêtre\""), {},
                                    [&](const QVariantList& v) {
                                      liste.executer(QStringLiteral("INSERT INTO TempMajeur (Sort, Niveau, \"Sphère\") VALUES (?1, ?2, ?3)"),
                                                     {v.at(0), v.at(1), v.at(2)});
                                    });
  });
  priestlist::noterListeValidee(e.donnees.baseJoueur(), {type, dieu, {}, QStringLiteral("tous")});
  profils::Profil pretre;
  pretre.nom = QStringLiteral("Grand prêtre");
  pretre.classe = profils::Classe::Pretre;
  pretre.lanceur = type;
  pretre.divinite = dieu;
  pretre.niveau = 20;
  pretre.sagesse = 18;
  if (const auto refus = profils.ajouter(pretre)) {
    std::fprintf(stderr, "prêtre refusé : %s\n", qPrintable(*refus));
    std::abort();
  }
  l.pretre = pretre.uid;
  e.donnees.fermer();
  faits[facteur] = l;
  return l;
}

const char* sqlPlancher(bool pretre) {
  // La liste tient une ligne par sphère d'un sort ; l'écran montre le sort une fois.
  return pretre ? "SELECT Sort, min(Niveau), group_concat(\"Sphère\", ', ') FROM TempMajeur GROUP BY Sort ORDER BY min(rowid)"
                : "SELECT Sort, Niveau, Ecole FROM TempLivre";
}

void ecranOuvert(int facteur, bool pretre, const std::string& action) {
  mesure::Reglage reglage;
  reglage.objectif = 1.5;
  // Tour à tour avec le plancher, sur plus de passages : la charge de la machine pèse sur les deux côtés.
  reglage.alterne = true;
  reglage.repetitions = 9;
  mesure::paire(
      action, mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        const Lanceurs l = preparer(facteur);
        auto cadre = std::make_unique<mesure::CadreDuProgramme>();
        ui::Ecran* menu = cadre->menu;
        auto* ecran = profils::ouvrirSortsDuJour(menu, pretre ? l.pretre : l.mage);
        auto* possibles = ecran->findChild<QTreeWidget*>(QStringLiteral("LPossibles"));
        QApplication::processEvents();
        {
          // Les mêmes sorts, niveau par niveau, que ceux du plancher, avant de mesurer.
          QTreeWidget arbre;
          sqlite3* db = ouvrirBrut(pretre ? ui::etat().cheminDonnees + QStringLiteral("Liste.mdb") : l.livre);
          remplirArbre(db, sqlPlancher(pretre), arbre);
          sqlite3_close(db);
          // Les niveaux vides n'ont pas de titre à l'écran : on compare tous les sorts montrés.
          auto sortsDe = [](const QTreeWidget& t) {
            QStringList noms;
            for (int n = 0; n < t.topLevelItemCount(); ++n)
              for (int i = 0; i < t.topLevelItem(n)->childCount(); ++i) noms << t.topLevelItem(n)->child(i)->text(0);
            noms.sort();
            return noms;
          };
          const bool pareil = sortsDe(*possibles) == sortsDe(arbre);
          if (!pareil) {
            etat.SkipWithError("le plancher ne montre pas les mêmes sorts que l'écran");
            cadre.reset();
            ui::etat().donnees.fermer();
            return;
          }
        }
        for (auto _ : etat) {
          ecran->choisirProfil(pretre ? l.pretre : l.mage);
          possibles->viewport()->repaint();
        }
        int lignes = 0;
        for (int i = 0; i < possibles->topLevelItemCount(); ++i) lignes += possibles->topLevelItem(i)->childCount();
        etat.counters["lignes"] = lignes;
        cadre.reset();
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        const Lanceurs l = preparer(facteur);
        sqlite3* db = ouvrirBrut(pretre ? ui::etat().cheminDonnees + QStringLiteral("Liste.mdb") : l.livre);
        QTreeWidget arbre;
        arbre.setColumnCount(2);
        arbre.resize(340, 350);
        arbre.show();
        QApplication::processEvents();
        for (auto _ : etat) remplirArbre(db, sqlPlancher(pretre), arbre);
        sqlite3_close(db);
      },
      reglage);
}

// Le jour du magicien, les données du programme ouvertes (à fermer par l'appelant).
profils::Journee journeeDuMage(const Lanceurs& l) {
  ui::EtatApplication& e = ui::etat();
  if (e.donnees.ouvrir(e.cheminDonnees)) std::abort();
  const profils::Profil p = *profils::Profils(e.donnees.baseJoueur(), e.donnees.baseSorts()).profil(l.mage);
  const profils::Emplacements places = profils::emplacements(p);
  return profils::Journee(e.donnees.baseJoueur(), p, places,
                          profils::sourceMage(e.donnees.baseJoueur(), ui::dossierSauve(), p, places));
}

void marquerLance(int facteur) {
  mesure::Reglage reglage;
  reglage.objectif = 2;
  mesure::paire(
      "jour-sort-marque-lance", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        const Lanceurs l = preparer(facteur);
        profils::Journee jour = journeeDuMage(l);
        jour.repos();
        if (jour.prepares().isEmpty()) jour.preparer(jour.possibles(1).first().nom, 1);
        const qint64 position = jour.prepares().first().position;
        bool lance = false;
        for (auto _ : etat) jour.marquer(position, lance = !lance);
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        preparer(facteur);
        sqlite3* db = ouvrirBrut(ui::etat().cheminDonnees + QStringLiteral("Joueur.mdb"), SQLITE_OPEN_READWRITE);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "UPDATE Jour SET Lance = ?1 WHERE rowid = (SELECT min(rowid) FROM Jour)", -1, &s, nullptr);
        int lance = 0;
        for (auto _ : etat) {
          sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
          sqlite3_bind_int(s, 1, lance = 1 - lance);
          sqlite3_step(s);
          sqlite3_reset(s);
          sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
      },
      reglage);
}

// Un emplacement rempli : le sort pris dans le livre, le niveau compté, la ligne écrite ; puis vidé hors
// du temps mesuré.
void remplirEmplacement(int facteur) {
  mesure::paire(
      "jour-emplacement-rempli", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        const Lanceurs l = preparer(facteur);
        profils::Journee jour = journeeDuMage(l);
        for (const auto& prepare : jour.prepares()) jour.retirer(prepare.position);
        const QString sort = jour.possibles(1).first().nom;
        for (auto _ : etat) {
          if (const auto refus = jour.preparer(sort, 1)) {
            etat.SkipWithError(qPrintable(*refus));
            break;
          }
          etat.PauseTiming();
          jour.retirer(jour.prepares().last().position);
          etat.ResumeTiming();
        }
        ui::etat().donnees.fermer();
      },
      [=](benchmark::State& etat) {
        const Lanceurs l = preparer(facteur);
        sqlite3* db = ouvrirBrut(ui::etat().cheminDonnees + QStringLiteral("Joueur.mdb"), SQLITE_OPEN_READWRITE);
        sqlite3_stmt* compte = nullptr;
        sqlite3_stmt* ajout = nullptr;
        sqlite3_stmt* retrait = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Jour WHERE Profil = ?1 AND Niveau = 1", -1, &compte, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) SELECT ?1, "
                           "coalesce(max(Position), 0) + 1, 1, 'Sort', 'Mille sorts', 0 FROM Jour WHERE Profil = ?1",
                           -1, &ajout, nullptr);
        sqlite3_prepare_v2(db, "DELETE FROM Jour WHERE rowid = ?1", -1, &retrait, nullptr);
        const QByteArray uid = l.mage.toUtf8();
        for (sqlite3_stmt* s : {compte, ajout}) sqlite3_bind_text(s, 1, uid.constData(), static_cast<int>(uid.size()), SQLITE_STATIC);
        for (auto _ : etat) {
          sqlite3_step(compte);
          benchmark::DoNotOptimize(sqlite3_column_int(compte, 0));
          sqlite3_reset(compte);
          sqlite3_step(ajout);
          sqlite3_reset(ajout);
          etat.PauseTiming();
          sqlite3_bind_int64(retrait, 1, sqlite3_last_insert_rowid(db));
          sqlite3_step(retrait);
          sqlite3_reset(retrait);
          etat.ResumeTiming();
        }
        for (sqlite3_stmt* s : {compte, ajout, retrait}) sqlite3_finalize(s);
        sqlite3_close(db);
      });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const mesure::EcransSansBruit sansBruit(application);
  for (const int f : mesure::kFacteurs) {
    ecranOuvert(f, false, "jour-ecran-magicien-livre");
    ecranOuvert(f, true, "jour-ecran-pretre-liste");
    marquerLance(f);
    remplirEmplacement(f);
  }
  return mesure::lancer(argc, argv);
}
