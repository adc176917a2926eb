// Ce que coûte au démarrage d'un programme installé la préparation des données du joueur, à 1x, 10x et
// 100x les données de référence (le Sorts.mdb installé multiplié) :
// - le premier lancement copie les bases et les modèles (écrits à côté, mis sur le disque, renommés),
//   contre la même copie par QSaveFile (écrite à côté, mise sur le disque, renommée) ;
// - chaque lancement suivant vérifie que tout est là et à jour, contre la présence des mêmes fichiers,
//   l'en-tête des deux Sorts.mdb et les modèles (installés et du joueur) lus en entier pour les comparer.
#include "support/Generateur.h"
#include "support/Mesure.h"
#include "ui/DonneesJoueur.h"
#include "ui/Etat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>


using namespace quelvane;

namespace {

const char* const kFichiers[] = {"Sorts.mdb", "Livre.mdb", "Liste.mdb", "Livre.rpt", "ListeMaj.rpt", "ListeMin.rpt",
                                 "ListeDieu.rpt", "FORMAT.md"};

// Un préfixe installé : share/quelvane/BDonnées avec les fichiers de la construction.
struct Installation {
  QTemporaryDir dossier;
  QString installes = dossier.filePath(QStringLiteral("share/quelvane"));
  explicit Installation(int facteur) {
    const QString bdonnees = installes + QStringLiteral("/BDonnées");
    QDir().mkpath(bdonnees);
    if (!mesure::fabriquerDossierDonnees(bdonnees, facteur)) std::abort();
    for (const char* nom : kFichiers) {
      const QString n = QLatin1String(nom);
      if (!n.endsWith(QLatin1String(".mdb")))
        QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + n, bdonnees + u'/' + n);
    }
  }
  ui::Emplacement lieu(const QString& donnees) const { return {installes, donnees}; }
};

// Copie écrite à côté, mise sur le disque et renommée, par Qt seul.
bool copieSure(const QString& source, const QString& cible) {
  QFile entree(source);
  QSaveFile sortie(cible);
  if (!entree.open(QIODevice::ReadOnly) || !sortie.open(QIODevice::WriteOnly)) return false;
  char tampon[1 << 16];
  for (qint64 n; (n = entree.read(tampon, sizeof tampon)) > 0;)
    if (sortie.write(tampon, n) != n) return false;
  return sortie.commit();
}

void premierLancement(int facteur) {
  mesure::Reglage reglage;
  reglage.repetitions = 3;
  reglage.iterations = facteur >= 100 ? 3 : 10;
  mesure::paire(
      "donnees-joueur-premier-lancement", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        Installation inst(facteur);
        int n = 0;
        for (auto _ : etat) {
          etat.PauseTiming();
          const QString donnees = inst.dossier.filePath(QStringLiteral("joueur%1").arg(n++));
          etat.ResumeTiming();
          const auto preparation = ui::preparerDonneesJoueur(inst.lieu(donnees));
          if (!preparation.avertissements.isEmpty()) etat.SkipWithError("copie refusée");
          etat.PauseTiming();
          QDir(donnees).removeRecursively();
          etat.ResumeTiming();
        }
      },
      [=](benchmark::State& etat) {
        Installation inst(facteur);
        int n = 0;
        for (auto _ : etat) {
          etat.PauseTiming();
          const QString donnees = inst.dossier.filePath(QStringLiteral("brut%1/BDonnées").arg(n++));
          etat.ResumeTiming();
          QDir().mkpath(donnees);
          for (const char* nom : kFichiers)
            if (!copieSure(inst.installes + QStringLiteral("/BDonnées/") + QLatin1String(nom), donnees + u'/' + QLatin1String(nom)))
              etat.SkipWithError("copie refusée");
          etat.PauseTiming();
          QDir(donnees).removeRecursively();
          etat.ResumeTiming();
        }
      },
      reglage);
}

void lancementSuivant(int facteur) {
  mesure::paire(
      "donnees-joueur-lancement-suivant", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        Installation inst(facteur);
        const QString donnees = inst.dossier.filePath(QStringLiteral("joueur"));
        ui::preparerDonneesJoueur(inst.lieu(donnees));
        for (auto _ : etat) benchmark::DoNotOptimize(ui::preparerDonneesJoueur(inst.lieu(donnees)));
      },
      [=](benchmark::State& etat) {
        Installation inst(facteur);
        const QString donnees = inst.dossier.filePath(QStringLiteral("joueur"));
        ui::preparerDonneesJoueur(inst.lieu(donnees));
        for (auto _ : etat) {
          bool pareils = true;
          for (const char* nom : kFichiers) {
            const QString joueur = donnees + QStringLiteral("/BDonnées/") + QLatin1String(nom);
            const QString installe = inst.installes + QStringLiteral("/BDonnées/") + QLatin1String(nom);
            if (!QFileInfo::exists(joueur) || !QFileInfo::exists(installe)) pareils = false;
            if (QLatin1String(nom).endsWith(QLatin1String(".mdb"))) continue;
            QFile a(joueur), b(installe);
            if (a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) pareils = pareils && a.readAll() == b.readAll();
          }
          for (const QString& sorts : {donnees + QStringLiteral("/BDonnées/Sorts.mdb"), inst.installes + QStringLiteral("/BDonnées/Sorts.mdb")}) {
            QFile f(sorts);
            if (f.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(f.read(100));
          }
          benchmark::DoNotOptimize(pareils);
        }
      });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    premierLancement(f);
    lancementSuivant(f);
  }
  return mesure::lancer(argc, argv);
}
