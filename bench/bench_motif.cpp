// Le motif de nom (apostrophe = toute suite de caractères, sans casse, nom entier) sur les noms de
// Magicien à 1x, 10x et 100x (371 à 37 100 noms) : la fonction seule, et à travers le moteur, une fois
// par ligne. Planchers : sqlite3_strlike sur les mêmes noms (« % » pour l'apostrophe), et LIKE du moteur
// dans la même requête. Avant de mesurer, chaque plancher doit trouver autant de noms que le programme.
#include "data/Base.h"
#include "data/Francais.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

namespace mesure = quelvane::mesure;

// Un motif à deux apostrophes, en ASCII pour que sqlite3_strlike plie la casse comme le programme.
const QString kMotif = QStringLiteral("'de feu'");

QStringList nomsDeSorts(int facteur) {
  QStringList noms;
  const mesure::Brut brut(mesure::fichierDonnees(facteur, "Sorts.mdb"));
  sqlite3_stmt* s = brut.preparer("SELECT Sort FROM Magicien WHERE Sort IS NOT NULL");
  while (sqlite3_step(s) == SQLITE_ROW) noms << mesure::qtexte(s, 0);
  sqlite3_finalize(s);
  return noms;
}

std::string motifLike() {
  QString like = kMotif;
  like.replace(u'\'', u'%');
  return like.toStdString();
}

int parLaFonction(const QStringList& noms) {
  int trouves = 0;
  for (const QString& nom : noms) trouves += quelvane::data::correspondAuMotif(nom, kMotif) ? 1 : 0;
  return trouves;
}

int parStrlike(const std::vector<std::string>& noms, const std::string& motif) {
  int trouves = 0;
  for (const std::string& nom : noms) trouves += sqlite3_strlike(motif.c_str(), nom.c_str(), 0) == 0 ? 1 : 0;
  return trouves;
}

int parLeMoteur(quelvane::data::Base& base) {
  return base.valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE NOM_MOTIF(Sort, ?1)"), {kMotif}).toInt();
}

int parLike(const mesure::Brut& brut, const std::string& motif) {
  sqlite3_stmt* s = brut.preparer("SELECT count(*) FROM Magicien WHERE Sort LIKE ?1");
  sqlite3_bind_text(s, 1, motif.c_str(), static_cast<int>(motif.size()), SQLITE_TRANSIENT);
  sqlite3_step(s);
  const int n = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  return n;
}

void motifs(int facteur) {
  const std::string taille = mesure::nomTaille(facteur);
  mesure::Reglage reglage;
  reglage.objectif = 2;
  mesure::paire(
      "motif-de-nom-fonction", taille,
      [=](benchmark::State& etat) {
        const QStringList noms = nomsDeSorts(facteur);
        std::vector<std::string> octets;
        for (const QString& nom : noms) octets.push_back(nom.toStdString());
        const int trouves = parLaFonction(noms);
        if (trouves == 0 || trouves != parStrlike(octets, motifLike())) {
          etat.SkipWithError("le plancher ne trouve pas autant de noms que le programme");
          return;
        }
        for (auto _ : etat) benchmark::DoNotOptimize(parLaFonction(noms));
        etat.counters["trouves"] = trouves;
      },
      [=](benchmark::State& etat) {
        std::vector<std::string> noms;
        for (const QString& nom : nomsDeSorts(facteur)) noms.push_back(nom.toStdString());
        const std::string motif = motifLike();
        for (auto _ : etat) benchmark::DoNotOptimize(parStrlike(noms, motif));
      },
      reglage);
  mesure::paire(
      "motif-de-nom-requete", taille,
      [=](benchmark::State& etat) {
        auto base = quelvane::data::Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"), quelvane::data::Base::Acces::Lecture);
        const int trouves = parLeMoteur(*base);
        if (trouves == 0 || trouves != parLike(mesure::Brut(mesure::fichierDonnees(facteur, "Sorts.mdb")), motifLike())) {
          etat.SkipWithError("le plancher ne trouve pas autant de noms que le programme");
          return;
        }
        for (auto _ : etat) benchmark::DoNotOptimize(parLeMoteur(*base));
        etat.counters["trouves"] = trouves;
      },
      [=](benchmark::State& etat) {
        const mesure::Brut brut(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        const std::string motif = motifLike();
        for (auto _ : etat) benchmark::DoNotOptimize(parLike(brut, motif));
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) motifs(f);
  return mesure::lancer(argc, argv);
}
