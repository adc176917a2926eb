// Mise en page des rapports : un livre de 100 sorts et une liste de 1 000 sorts doivent se préparer
// et se découper en pages bien en dessous d'une seconde, impression PDF comprise.
#include "data/Base.h"
#include "data/Schema.h"
#include "data/rapport/Rapport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using quelvane::data::Base;
using quelvane::data::rapport::Rapport;

QString modele(const char* nom) {
  return QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + QString::fromUtf8(nom);
}

// Des sorts aux champs remplis comme dans une vraie liste, un sur trois avec des composantes matérielles.
void remplir(Base& base, const QString& table, const QString& champEcole, int nombre, bool avecPages) {
  base.transaction([&] {
    for (int i = 0; i < nombre; ++i) {
      const QString sql =
          QStringLiteral("INSERT INTO ") + Base::identifiant(table) + QStringLiteral("(Sort, Niveau, ") +
          Base::identifiant(champEcole) +
          QStringLiteral(", \"Portée\", \"Durée\", TI, Zeffet, JP, Elts, \"Révers\", \"Réf\", Compo") +
          (avecPages ? QStringLiteral(", NbPage") : QString()) +
          QStringLiteral(
              ") VALUES(?1, ?2, ?3, '30 m + 3 m/niveau', '1 round/niveau', '3', "
              "'Sphère de 6 m de rayon', '1/2', 'V, S, M', 'NON', 'MdJ 123', ?4") +
          (avecPages ? QStringLiteral(", ?5)") : QStringLiteral(")"));
      QVariantList valeurs{
          QStringLiteral("Sort d'essai numéro %1").arg(i), 1 + i % 9,
          i % 4 == 0 ? QStringLiteral("Evocation, Invocation") : QStringLiteral("Altération"),
          i % 3 == 0 ? QStringLiteral("Une pincée de poudre d'argent et une plume de hibou") : QString()};
      if (avecPages) valeurs << 1 + i % 9 + i % 6;
      base.executer(sql, valeurs);
    }
  });
}

struct Fichiers {
  QTemporaryDir dossier;
  QString livre, liste;
  Fichiers() {
    const auto schema = quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"));
    livre = dossier.filePath(QStringLiteral("Livre.mdb"));
    liste = dossier.filePath(QStringLiteral("Liste.mdb"));
    schema.creer(QStringLiteral("Livre.mdb"), livre);
    schema.creer(QStringLiteral("Liste.mdb"), liste);
    auto baseLivre = Base::ouvrir(livre);
    remplir(*baseLivre, QStringLiteral("TempLivre"), QStringLiteral("Ecole"), 100, true);
    baseLivre->executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(100)"));
    auto baseListe = Base::ouvrir(liste);
    remplir(*baseListe, QStringLiteral("TempMajeur"), QStringLiteral("Sphère"), 1000, false);
  }
};

Fichiers& fichiers() {
  static Fichiers f;
  return f;
}

// Lecture du modèle et des données, puis découpage en pages pour une page A4 en PDF.
void miseEnPage(benchmark::State& etat, const char* nomModele, const QString& donnees) {
  int pages = 0;
  for (auto _ : etat) {
    const Rapport rapport = Rapport::preparer(modele(nomModele), donnees);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                  QPageLayout::Millimeter));
    pages = rapport.compterPages(pdf);
    benchmark::DoNotOptimize(pages);
  }
  etat.counters["pages"] = pages;
}

// Tout le chemin jusqu'au PDF : lecture, mise en page, peinture de chaque page.
void jusquAuPdf(benchmark::State& etat, const char* nomModele, const QString& donnees) {
  qint64 octets = 0;
  for (auto _ : etat) {
    const Rapport rapport = Rapport::preparer(modele(nomModele), donnees);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&tampon);
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
      if (!rapport.imprimer(pdf)) etat.SkipWithError("impression refusée");
    }
    octets = tampon.size();
  }
  etat.counters["octets"] = static_cast<double>(octets);
}

void livre100MiseEnPage(benchmark::State& etat) { miseEnPage(etat, "Livre.rpt", fichiers().livre); }
void liste1000MiseEnPage(benchmark::State& etat) { miseEnPage(etat, "ListeMaj.rpt", fichiers().liste); }
void livre100JusquAuPdf(benchmark::State& etat) { jusquAuPdf(etat, "Livre.rpt", fichiers().livre); }
void liste1000JusquAuPdf(benchmark::State& etat) { jusquAuPdf(etat, "ListeMaj.rpt", fichiers().liste); }
BENCHMARK(livre100MiseEnPage)->Unit(benchmark::kMillisecond);
BENCHMARK(liste1000MiseEnPage)->Unit(benchmark::kMillisecond);
BENCHMARK(livre100JusquAuPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(liste1000JusquAuPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // La mise en page a besoin des polices, donc d'une application graphique, même sans écran.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
