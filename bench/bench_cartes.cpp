// Cartes de sorts jusqu'au PDF : le livre qui tient tous les sorts d'une école (Abjuration : 23, 230 et
// 2 300 cartes à jouer à 1x, 10x et 100x, neuf par page), mise en page et peinture comprises. Plancher :
// les mêmes textes dessinés avec QPainter sur un QPdfWriter, une case par texte coupée à la largeur de la
// carte, aux mêmes places et dans la même police. La pente : 100x contre 10x, qui doit rester linéaire.
#include "data/Base.h"
#include "data/Schema.h"
#include "data/cartes/Cartes.h"
#include "data/cartes/Sources.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace quelvane::data::cartes;
namespace mesure = quelvane::mesure;

// Les cartes du livre qui tient les sorts de l'école à cette taille, lues par le programme.
JeuCartes jeuDe(int facteur) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Livre.mdb"));
  quelvane::data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql")).creer(QStringLiteral("Livre.mdb"), chemin);
  {
    const mesure::Brut livre(chemin, SQLITE_OPEN_READWRITE);
    livre.attacherSorts(mesure::fichierDonnees(facteur, "Sorts.mdb"));
    livre.executer(
        "INSERT INTO TempLivre(Sort, Niveau, Ecole, \"Réf\", \"Portée\", Elts, \"Durée\", TI, Zeffet, JP, \"Révers\", "
        "\"Discrétion\", Knockdown, Critique, Compo, NbPage) SELECT Sort, Niveau, Ecole, \"Réf\", \"Portée\", Elts, "
        "\"Durée\", TI, Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo, 2 FROM s.Magicien "
        "WHERE Ecole = 'Abjuration'");
  }
  auto livre = quelvane::data::Base::ouvrir(chemin);
  return cartesDuLivre(*livre, QStringLiteral("Mesure"), NotesParSort());
}

void programme(benchmark::State& etat, const JeuCartes& jeu) {
  qint64 octets = 0;
  for (auto _ : etat) {
    const Cartes cartes(jeu, FormatCarte::Jeu);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&tampon);
      pdf.setPageLayout(Cartes::miseEnPage());
      if (!cartes.imprimer(pdf)) etat.SkipWithError("impression refusée");
    }
    octets = tampon.size();
  }
  etat.counters["octets"] = static_cast<double>(octets);
}

void plancher(benchmark::State& etat, const JeuCartes& jeu) {
  const GabaritCarte& g = gabarit(FormatCarte::Jeu);
  QFont corps(QStringLiteral("Liberation Sans"));
  corps.setPointSizeF(g.tailleTexte);
  QFont nom = corps;
  nom.setPointSizeF(g.tailleNom);
  nom.setBold(true);
  qint64 octets = 0;
  for (auto _ : etat) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&tampon);
      pdf.setPageLayout(Cartes::miseEnPage());
      QPainter p(&pdf);
      const double px = pdf.logicalDpiX() / 25.4;
      const double largeur = (g.largeurMm - 2 * g.margeMm) * px;
      int carte = 0;
      for (const SortCarte& s : jeu.sorts) {
        const int place = carte % 9;
        if (place == 0 && carte > 0) pdf.newPage();
        const QPointF coin = coinCarteMm(FormatCarte::Jeu, place) * px;
        p.drawRect(QRectF(coin, QSizeF(g.largeurMm * px, g.hauteurMm * px)));
        double y = coin.y() + g.margeMm * px;
        const double x = coin.x() + g.margeMm * px;
        auto ecrire = [&](const QFont& f, const QString& t) {
          p.setFont(f);
          const QRectF r = QFontMetricsF(f, &pdf).boundingRect(QRectF(x, y, largeur, 1e6), Qt::TextWordWrap, t);
          p.drawText(QRectF(x, y, largeur, r.height()), Qt::TextWordWrap, t);
          y += r.height();
        };
        ecrire(nom, s.nom);
        for (const QString& t :
             {QStringLiteral("École : ") + s.categories, QStringLiteral("Niveau : ") + s.niveau,
              QStringLiteral("Portée : ") + s.portee, QStringLiteral("Durée : ") + s.duree,
              QStringLiteral("Zone d'effet : ") + s.zone, QStringLiteral("Temps d'incantation : ") + s.ti,
              QStringLiteral("Jet de protection : ") + s.jp, QStringLiteral("Composantes : ") + s.elts + s.compo,
              QStringLiteral("Réversible : ") + s.revers, QStringLiteral("Référence : ") + s.ref, s.notes})
          if (!t.isEmpty()) ecrire(corps, t);
        ++carte;
      }
    }
    octets = tampon.size();
  }
  etat.counters["octets"] = static_cast<double>(octets);
}

}  // namespace

int main(int argc, char** argv) {
  // La mise en page a besoin des polices, donc d'une application graphique, même sans écran.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  static std::map<int, JeuCartes> jeux;
  for (const int f : mesure::kFacteurs) {
    jeux[f] = jeuDe(f);
    mesure::Reglage reglage;
    reglage.objectif = 2;
    reglage.repetitions = f >= 100 ? 3 : 5;
    if (f >= 10) reglage.iterations = f >= 100 ? 1 : 3;
    const JeuCartes* jeu = &jeux[f];
    mesure::paire("cartes-ecole-jusqu-au-pdf", mesure::nomTaille(f),
                  [jeu](benchmark::State& e) {
                    programme(e, *jeu);
                    e.counters["cartes"] = static_cast<double>(jeu->sorts.size());
                  },
                  [jeu](benchmark::State& e) { plancher(e, *jeu); }, reglage);
  }
  return mesure::lancer(argc, argv, [](const mesure::Resultats& r) {
    const auto dix = r.find("cartes-ecole-jusqu-au-pdf/10x/programme");
    const auto cent = r.find("cartes-ecole-jusqu-au-pdf/100x/programme");
    if (dix != r.end() && cent != r.end())
      mesure::imprimerRapport("pente-cartes-100x-contre-10x", "-", cent->second, dix->second, "ms");
  });
}
