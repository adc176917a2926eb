// Rapports jusqu'au PDF : la liste des sorts d'une sphère (Elémentaire : 29, 290 et 2 900 sorts à 1x,
// 10x et 100x, modèle ListeMaj.rpt), lecture, mise en page et peinture comprises. Plancher : les mêmes
// lignes lues par SQLite et dessinées page par page avec QPainter sur un QPdfWriter, une case par
// colonne, le texte coupé en lignes à la largeur de sa case, avec les mêmes polices ; avant de mesurer,
// il doit dessiner autant de lignes que le rapport en tient. La pente : 100x contre 10x, qui doit rester
// linéaire (au plus 10,5 fois).
#include "data/Base.h"
#include "data/Schema.h"
#include "data/rapport/Rapport.h"
#include "support/Brut.h"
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

const char* const kSphere = "Elémentaire";

// La liste de la sphère à cette taille : ses lignes de Prêtre recopiées dans TempMajeur d'une Liste.mdb.
QString fichierListe(int facteur) {
  static QTemporaryDir dossier;
  static std::map<int, QString> faits;
  if (const auto f = faits.find(facteur); f != faits.end()) return f->second;
  const QString chemin = dossier.filePath(QStringLiteral("Liste-%1x.mdb").arg(facteur));
  quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"))
      .creer(QStringLiteral("Liste.mdb"), chemin);
  const mesure::Brut liste(chemin, SQLITE_OPEN_READWRITE);
  liste.attacherSorts(mesure::fichierDonnees(facteur, "Sorts.mdb"));
  sqlite3_stmt* copie = liste.preparer(
      "INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\", \"Portée\", \"Durée\", TI, Zeffet, JP, Elts, \"Révers\", "
      "\"Réf\", Compo) SELECT Sort, Niveau, \"Sphère\", \"Portée\", \"Durée\", TI, Zeffet, JP, Elts, \"Révers\", "
      "\"Réf\", Compo FROM s.\"Prêtre\" WHERE \"Sphère\" = ?1");
  sqlite3_bind_text(copie, 1, kSphere, -1, SQLITE_STATIC);
  sqlite3_step(copie);
  sqlite3_finalize(copie);
  return faits[facteur] = chemin;
}

void mettreEnPagePdf(QPdfWriter& pdf) {
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                QPageLayout::Millimeter));
}

int dessinerPlancher(const QByteArray& donnees, qint64& octets);

void programme(benchmark::State& etat, int facteur) {
  const QString donnees = fichierListe(facteur);
  qint64 octets = 0;
  int pages = 0;
  {
    qint64 ignores = 0;
    const int lignes = Rapport::preparer(modele("ListeMaj.rpt"), donnees).nombreEnregistrements();
    if (lignes == 0 || lignes != dessinerPlancher(donnees.toUtf8(), ignores)) {
      etat.SkipWithError("le plancher ne dessine pas autant de lignes que le rapport");
      return;
    }
  }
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

// Rend le nombre de lignes dessinées ; octets reçoit la taille du PDF.
int dessinerPlancher(const QByteArray& donnees, qint64& octets) {
  int dessinees = 0;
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
  {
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
        ++dessinees;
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
  return dessinees;
}

void plancher(benchmark::State& etat, int facteur) {
  const QByteArray donnees = fichierListe(facteur).toUtf8();
  qint64 octets = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(dessinerPlancher(donnees, octets));
  etat.counters["octets"] = static_cast<double>(octets);
}

}  // namespace

int main(int argc, char** argv) {
  // La mise en page a besoin des polices, donc d'une application graphique, même sans écran.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 5 && std::string(argv[1]) == "--pdf") {  // pour voir le rendu : --pdf <modèle> <facteur> <sortie>
    const Rapport rapport = Rapport::preparer(modele(argv[2]), fichierListe(std::atoi(argv[3])));
    QPdfWriter pdf(QString::fromLocal8Bit(argv[4]));
    mettreEnPagePdf(pdf);
    return rapport.imprimer(pdf) ? 0 : 1;
  }
  for (const int f : mesure::kFacteurs) {
    mesure::Reglage reglage;
    reglage.objectif = 2;
    reglage.repetitions = f >= 100 ? 3 : 5;
    if (f >= 10) reglage.iterations = f >= 100 ? 1 : 3;
    mesure::paire("liste-sphere-jusqu-au-pdf", mesure::nomTaille(f), [f](benchmark::State& e) { programme(e, f); },
                  [f](benchmark::State& e) { plancher(e, f); }, reglage);
  }
  return mesure::lancer(argc, argv, [](const mesure::Resultats& r) {
    const auto dix = r.find("liste-sphere-jusqu-au-pdf/10x/programme");
    const auto cent = r.find("liste-sphere-jusqu-au-pdf/100x/programme");
    if (dix != r.end() && cent != r.end())
      mesure::imprimerRapport("pente-liste-100x-contre-10x", "-", cent->second, dix->second, "ms", 10.5);
  });
}
