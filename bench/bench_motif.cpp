// Le motif de nom (apostrophe = toute suite de caractères, sans casse, nom entier) sur 10 000 noms : la
// fonction seule, et à travers le moteur, une fois par ligne. Planchers : sqlite3_strlike sur les
// mêmes noms (« % » pour l'apostrophe), et LIKE du moteur dans la même requête.
#include "data/Base.h"
#include "data/Francais.h"
#include "data/Schema.h"
#include "support/Mesure.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

namespace mesure = quelvane::mesure;

QStringList nomsDeSorts(int n) {
  QStringList noms;
  noms.reserve(n);
  for (int i = 0; i < n; ++i) noms << QStringLiteral("Sort d'essai numéro %1 de l'école").arg(i);
  return noms;
}

const QString kMotif = QStringLiteral("Sort d'essai numéro 5000 de l'école");

struct Base10000 {
  QTemporaryDir dossier;
  QString chemin = dossier.filePath(QStringLiteral("Sorts.mdb"));
  std::unique_ptr<quelvane::data::Base> base;
  Base10000() {
    quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"))
        .creer(QStringLiteral("Sorts.mdb"), chemin);
    base = quelvane::data::Base::ouvrir(chemin);
    base->transaction([&] {
      for (const QString& nom : nomsDeSorts(10000))
        base->executer(QStringLiteral("INSERT INTO Magicien(Sort, Ecole) VALUES(?1, 'Evocation')"), {nom});
    });
  }
};

Base10000& base10000() {
  static Base10000 b;
  return b;
}

void motifSeul(benchmark::State& etat) {
  const QStringList noms = nomsDeSorts(10000);
  for (auto _ : etat) {
    int trouves = 0;
    for (const QString& nom : noms) trouves += quelvane::data::correspondAuMotif(nom, kMotif) ? 1 : 0;
    benchmark::DoNotOptimize(trouves);
  }
}

void strlikeSeul(benchmark::State& etat) {
  std::vector<std::string> noms;
  for (const QString& nom : nomsDeSorts(10000)) noms.push_back(nom.toStdString());
  QString like = kMotif;
  like.replace(u'\'', u'%');
  const std::string motif = like.toStdString();
  for (auto _ : etat) {
    int trouves = 0;
    for (const std::string& nom : noms) trouves += sqlite3_strlike(motif.c_str(), nom.c_str(), 0) == 0 ? 1 : 0;
    benchmark::DoNotOptimize(trouves);
  }
}

void motifDansLeMoteur(benchmark::State& etat) {
  auto& b = base10000();
  for (auto _ : etat) {
    const auto n =
        b.base->valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE NOM_MOTIF(Sort, ?1)"), {kMotif});
    benchmark::DoNotOptimize(n);
  }
}

void likeDansLeMoteur(benchmark::State& etat) {
  auto& b = base10000();
  sqlite3* db = nullptr;
  sqlite3_open_v2(b.chemin.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  QString like = kMotif;
  like.replace(u'\'', u'%');
  const QByteArray motif = like.toUtf8();
  for (auto _ : etat) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Magicien WHERE Sort LIKE ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, motif.constData(), static_cast<int>(motif.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  mesure::paire("motif-de-nom-fonction", "10000-noms", motifSeul, strlikeSeul);
  mesure::paire("motif-de-nom-requete", "10000-noms", motifDansLeMoteur, likeDansLeMoteur);
  return mesure::lancer(argc, argv);
}
