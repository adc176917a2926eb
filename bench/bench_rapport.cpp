// Rapports jusqu'au PDF : une liste de sorts de 10, 100, 1 000 et 10 000 enregistrements (modèle
// ListeMaj.rpt, un sort sur trois avec ses composantes), lecture, mise en page et peinture comprises.
// Plancher : les mêmes lignes lues par SQLite et dessinées page par page avec QPainter sur un QPdfWriter,
// une case par colonne, le texte coupé en lignes à la largeur de sa case, avec les mêmes polices. La pente : 10 000 lignes
// contre 1 000, qui doit rester linéaire.
#include "data/Base.h"
#include "data/Schema.h"
#include "data/rapport/Rapport.h"
#include "support/Mesure.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

using quelvane::data::Base;
using quelvane::data::rapport::Rapport;
namespace mesure = quelvane::mesure;

QString modele(const char* nom) { return QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + QString::fromUtf8(nom); }

const char* const kChamps[] = {"Sort", "Sphère", "Portée", "Durée", "TI", "Zeffet", "JP", "Elts", "Révers", "Réf"};
const int kLargeurs[] = {17, 13, 9, 10, 6, 11, 7, 8, 5, 9};

// Des sorts aux champs remplis comme dans une vraie liste, un sur trois avec des composantes matérielles.
QString fichierListe(int nombre) {
  static QTemporaryDir dossier;
  static std::map<int, QString> faits;
  if (const auto f = faits.find(nombre); f != faits.end()) return f->second;
  const QString chemin = dossier.filePath(QStringLiteral("Liste-%1.mdb").arg(nombre));
  quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"))
      .creer(QStringLiteral("Liste.mdb"), chemin);
  auto base = Base::ouvrir(chemin);
  base->transaction([&] {
    for (int i = 0; i < nombre; ++i)
      base->executer(QStringLiteral("INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\", \"Portée\", \"Durée\", TI, "
                                    "Zeffet, JP, Elts, \"Révers\", \"Réf\", Compo) VALUES(?1, ?2, ?3, "
                                    "'30 m + 3 m/niveau', '1 round/niveau', '3', 'Sphère de 6 m de rayon', '1/2', "
                                    "'V, S, M', 'NON', 'MdJ 123', ?4)"),
                     {QStringLiteral("Sort d'essai numéro %1").arg(i), 1 + i % 7,
                      i % 4 == 0 ? QStringLiteral("Combat, Protection") : QStringLiteral("Soins"),
                      i % 3 == 0 ? QStringLiteral("Une pincée de poudre d'argent et une plume de hibou") : QString()});
  });
  return faits[nombre] = chemin;
}

void mettreEnPagePdf(QPdfWriter& pdf) {
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                QPageLayout::Millimeter));
}

void programme(benchmark::State& etat, int nombre) {
  const QString donnees = fichierListe(nombre);
  qint64 octets = 0;
  int pages = 0;
  for (auto _ : etat) {
    const Rapport rapport = Rapport::preparer(modele("ListeMaj.rpt"), donnees);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&tampon);
      mettreEnPagePdf(pdf);
      if (!rapport.imprimer(pdf)) etat.SkipWithError("impression refusée");
    }
    octets = tampon.size();
  }
  etat.counters["octets"] = static_cast<double>(octets);
  benchmark::DoNotOptimize(pages);
}

void plancher(benchmark::State& etat, int nombre) {
  const QByteArray donnees = fichierListe(nombre).toUtf8();
  qint64 octets = 0;
  // Les mêmes polices que le rapport (un PDF embarque chacune) : titre, titres de groupe, première
  // colonne en gras, détails en italique, bandeaux.
  QFont corps(QStringLiteral("Liberation Sans"));
  corps.setPointSizeF(9);
  QFont gras = corps, italique = corps, groupe = corps, bandeau = corps;
  gras.setBold(true);
  italique.setItalic(true);
  groupe.setPointSizeF(11);
  groupe.setBold(true);
  bandeau.setPointSizeF(8);
  QFont titre(QStringLiteral("Liberation Serif"));
  titre.setPointSizeF(16);
  titre.setBold(true);
  for (auto _ : etat) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(donnees.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Sort, \"Sphère\", \"Portée\", \"Durée\", TI, Zeffet, JP, Elts, \"Révers\", \"Réf\", "
                       "Compo, Niveau FROM TempMajeur ORDER BY Niveau, Sort",
                       -1, &s, nullptr);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&tampon);
      mettreEnPagePdf(pdf);
      QPainter p(&pdf);
      const QFontMetricsF m(corps, &pdf), mg(groupe, &pdf), mt(titre, &pdf), mb(bandeau, &pdf);
      const double largeur = pdf.width(), hauteur = pdf.height() - 2 * mb.height();
      int page = 1;
      auto bandeaux = [&] {
        p.setFont(bandeau);
        p.drawText(QRectF(0, 0, largeur, mb.height()), Qt::AlignRight, QStringLiteral("22/12/2026"));
        p.drawText(QRectF(0, hauteur + mb.height(), largeur, mb.height()), Qt::AlignRight,
                   QStringLiteral("page %1").arg(page));
      };
      bandeaux();
      p.setFont(titre);
      p.drawText(QRectF(0, mb.height(), largeur, mt.height()), Qt::AlignHCenter, QStringLiteral("Liste"));
      double y = mb.height() + mt.height();
      double niveau = -1;
      while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_double(s, 11) != niveau) {
          niveau = sqlite3_column_double(s, 11);
          p.setFont(groupe);
          p.drawText(QRectF(0, y, largeur, mg.height()), QStringLiteral("Sorts du niveau %1").arg(niveau));
          y += mg.height();
        }
        double x = 0, haut = m.height();
        QList<std::pair<QRectF, QString>> cases;
        for (int c = 0; c < 10; ++c) {
          const double w = largeur * kLargeurs[c] / 95.0;
          const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
          const QRectF r = m.boundingRect(QRectF(x, 0, w, hauteur), Qt::TextWordWrap, t);
          haut = std::max(haut, r.height());
          cases.append({QRectF(x, 0, w, r.height()), t});
          x += w;
        }
        const QString compo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 10)));
        const double detail = compo.isEmpty() ? 0 : m.height();
        if (y + haut + detail > hauteur) {
          pdf.newPage();
          ++page;
          bandeaux();
          y = mb.height();
        }
        bool premiere = true;
        for (const auto& [r, t] : cases) {
          p.setFont(premiere ? gras : corps);
          premiere = false;
          p.drawText(r.translated(0, y), Qt::TextWordWrap, t);
        }
        y += haut;
        if (!compo.isEmpty()) {
          p.setFont(italique);
          p.drawText(QRectF(0, y, largeur, detail), compo);
          y += detail;
        }
      }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    octets = tampon.size();
  }
  etat.counters["octets"] = static_cast<double>(octets);
}

}  // namespace

int main(int argc, char** argv) {
  // La mise en page a besoin des polices, donc d'une application graphique, même sans écran.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 5 && std::string(argv[1]) == "--pdf") {  // pour voir le rendu : --pdf <modèle> <lignes> <sortie>
    const Rapport rapport = Rapport::preparer(modele(argv[2]), fichierListe(std::atoi(argv[3])));
    QPdfWriter pdf(QString::fromLocal8Bit(argv[4]));
    mettreEnPagePdf(pdf);
    return rapport.imprimer(pdf) ? 0 : 1;
  }
  for (const int n : {10, 100, 1000, 10000}) {
    mesure::Reglage reglage;
    reglage.repetitions = n >= 10000 ? 3 : 5;
    if (n >= 1000) reglage.iterations = n >= 10000 ? 1 : 3;
    mesure::paire("liste-jusqu-au-pdf", std::to_string(n) + "-lignes", [n](benchmark::State& e) { programme(e, n); },
                  [n](benchmark::State& e) { plancher(e, n); }, reglage);
  }
  return mesure::lancer(argc, argv, [](const mesure::Resultats& r) {
    const auto mille = r.find("liste-jusqu-au-pdf/1000-lignes/programme");
    const auto dixMille = r.find("liste-jusqu-au-pdf/10000-lignes/programme");
    if (mille != r.end() && dixMille != r.end())
      mesure::imprimerRapport("pente-10000-contre-1000", "-", dixMille->second, mille->second, "ms");
  });
}
