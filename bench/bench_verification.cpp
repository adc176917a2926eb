// Ce que coûte la vérification des fichiers en fond (PRAGMA quick_check sur sa propre connexion), à 1x,
// 10x et 100x les données de référence, chaque mesure contre son plancher dans le même passage :
// - l'ouverture des bases suivie du lancement de la vérification (qui finit hors du temps mesuré, comme
//   derrière le menu), contre l'ouverture des mêmes fichiers par l'interface C de SQLite (schéma lu) et
//   le lancement d'un fil qui fait la même vérification ;
// - la vérification entière des trois fichiers, contre le même PRAGMA lu jusqu'au bout par l'interface C.
// Avant de mesurer, la vérification et son plancher doivent trouver les fichiers sains.
#include "data/Donnees.h"
#include "data/Verification.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>

#include <thread>

using namespace quelvane;

namespace {

QString dossier(int facteur) { return mesure::dossierProgramme(facteur) + QStringLiteral("/BDonnées/"); }

QStringList fichiers(int facteur) {
  return {dossier(facteur) + QStringLiteral("Sorts.mdb"), dossier(facteur) + QStringLiteral("Livre.mdb"),
          dossier(facteur) + QStringLiteral("Liste.mdb")};
}

// Le PRAGMA lu jusqu'au bout sur une connexion à part ; vrai si le fichier est sain.
bool quickCheckBrut(const QString& chemin) {
  const mesure::Brut brut(chemin);
  sqlite3_stmt* s = brut.preparer("PRAGMA quick_check(20)");
  bool sain = true;
  while (sqlite3_step(s) == SQLITE_ROW) sain = sain && mesure::texte(s, 0) == "ok";
  sqlite3_finalize(s);
  return sain;
}

void ouvertureEtVerification(int facteur) {
  // Chaque tour attend la vérification hors du temps mesuré : sans nombre de tours fixé, Google
  // Benchmark en ferait des milliers pour remplir sa demi-seconde.
  mesure::Reglage reglage;
  reglage.iterations = 10;
  mesure::paire(
      "ouverture-et-verification-lancee", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        data::VerificationEnFond verification;
        for (auto _ : etat) {
          data::Donnees d;
          if (d.ouvrir(dossier(facteur))) {
            etat.SkipWithError("ouverture refusée");
            break;
          }
          verification.lancer(fichiers(facteur), [](const QString&, const QString&) {});
          etat.PauseTiming();
          verification.attendre();
          d.fermer();
          etat.ResumeTiming();
        }
      },
      [=](benchmark::State& etat) {
        const QStringList noms{QStringLiteral("Sorts.mdb"), QStringLiteral("Livre.mdb"), QStringLiteral("Liste.mdb"),
                               QStringLiteral("Joueur.mdb")};
        for (auto _ : etat) {
          std::vector<std::unique_ptr<mesure::Brut>> bases;
          for (const QString& n : noms) {
            bases.push_back(std::make_unique<mesure::Brut>(dossier(facteur) + n, SQLITE_OPEN_READWRITE));
            bases.back()->executer("SELECT count(*) FROM sqlite_master");
          }
          std::thread fil([f = fichiers(facteur)] {
            for (const QString& chemin : f) benchmark::DoNotOptimize(quickCheckBrut(chemin));
          });
          etat.PauseTiming();
          fil.join();
          bases.clear();
          etat.ResumeTiming();
        }
      },
      reglage);
}

void verificationEntiere(int facteur) {
  mesure::paire(
      "verification-entiere", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        for (const QString& f : fichiers(facteur))
          if (!data::VerificationEnFond::verifier(f).isEmpty() || !quickCheckBrut(f)) {
            etat.SkipWithError("un fichier de mesure est trouvé endommagé");
            return;
          }
        for (auto _ : etat)
          for (const QString& f : fichiers(facteur)) benchmark::DoNotOptimize(data::VerificationEnFond::verifier(f));
      },
      [=](benchmark::State& etat) {
        for (auto _ : etat)
          for (const QString& f : fichiers(facteur)) benchmark::DoNotOptimize(quickCheckBrut(f));
      });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    ouvertureEtVerification(f);
    verificationEntiere(f);
  }
  return mesure::lancer(argc, argv);
}
