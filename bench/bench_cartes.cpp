// Cartes de sorts jusqu'au PDF : 30, 300 et 3 000 cartes à jouer (neuf par page), mise en page et peinture
// comprises. Plancher : les mêmes textes dessinés avec QPainter sur un QPdfWriter, une case par texte
// coupée à la largeur de la carte, aux mêmes places et dans la même police. La pente : 3 000 contre 300,
// qui doit rester linéaire.
#include "data/cartes/Cartes.h"
#include "support/Mesure.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <map>

namespace {

using namespace quelvane::data::cartes;
namespace mesure = quelvane::mesure;

// Des sorts remplis comme ceux d'un vrai livre ; un sur trois avec une note de quelques lignes.
JeuCartes jeuDe(int nombre) {
  JeuCartes jeu{QStringLiteral("Mesure"), {}};
  jeu.sorts.reserve(static_cast<std::size_t>(nombre));
  for (int i = 0; i < nombre; ++i) {
    SortCarte s;
    s.genre = i % 2 ? SortCarte::Genre::Pretre : SortCarte::Genre::Mage;
    s.nom = QStringLiteral("Sort d'essai numéro %1").arg(i);
    s.niveau = QString::number(1 + i % 7);
    s.categories = i % 4 == 0 ? QStringLiteral("Combat, Protection") : QStringLiteral("Evocation");
    s.portee = QStringLiteral("30 m + 3 m/niveau");
    s.duree = QStringLiteral("1 round/niveau");
    s.zone = QStringLiteral("Sphère de 6 m de rayon");
    s.ti = QStringLiteral("3");
    s.jp = QStringLiteral("1/2");
    s.elts = QStringLiteral("V, S, M");
    s.compo = i % 3 == 0 ? QStringLiteral("Une pincée de poudre d'argent et une plume de hibou") : QString();
    s.revers = QStringLiteral("NON");
    s.ref = QStringLiteral("MdJ 123");
    if (i % 3 == 1)
      s.notes = QStringLiteral("À notre table : le sort traverse les portes ouvertes ; la cible a droit à un jet "
                               "de protection à chaque round. Penser à noter les rounds restants !");
    jeu.sorts.push_back(std::move(s));
  }
  return jeu;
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
  for (const int n : {30, 300, 3000}) {
    jeux[n] = jeuDe(n);
    mesure::Reglage reglage;
    reglage.repetitions = n >= 3000 ? 3 : 5;
    if (n >= 300) reglage.iterations = n >= 3000 ? 1 : 3;
    const JeuCartes* jeu = &jeux[n];
    mesure::paire("cartes-jusqu-au-pdf", std::to_string(n) + "-cartes",
                  [jeu](benchmark::State& e) { programme(e, *jeu); }, [jeu](benchmark::State& e) { plancher(e, *jeu); },
                  reglage);
  }
  return mesure::lancer(argc, argv, [](const mesure::Resultats& r) {
    const auto cent = r.find("cartes-jusqu-au-pdf/300-cartes/programme");
    const auto mille = r.find("cartes-jusqu-au-pdf/3000-cartes/programme");
    if (cent != r.end() && mille != r.end())
      mesure::imprimerRapport("pente-cartes-3000-contre-300", "-", mille->second, cent->second, "ms");
  });
}
