/*
 * Lays spells out as cards on A4 pages, and either paints them or just counts them. Each spell
 * becomes labelled paragraphs, a header and a body, which are broken into lines at a given type
 * size and then dealt line by line onto as many cards as they need. The same traversal serves
 * counting and painting: without a painter it makes the same breaks and draws nothing, so the
 * counts match the printed cards. Lengths are worked out in the pixels of the device received, so
 * a count holds for that device.
 */
#include "data/cartes/Cartes.h"

#include "data/cartes/Typographie.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace quelvane::data::cartes {

namespace {

constexpr double kMmParPouce = 25.4;
constexpr double kPasTaille = 0.5;  // le corps rapetisse d'un demi-point à chaque essai

// Un paragraphe de carte : un intitulé en gras, puis sa valeur.
struct Paragraphe {
  QString intitule;
  QString texte;
  // True puts the whole paragraph in bold; false leaves bold to the label alone.
  bool gras = false;
  double espaceAvant = 0;  // en hauteurs de ligne
  bool nom = false;        // le nom du sort, en tête, plus grand que le corps
};

// Un paragraphe mis en lignes à une taille donnée.
struct Dispose {
  // Placee keeps bare pointers to this layout, so it sits behind a pointer and does not change
  // address when the Dispose is moved.
  std::unique_ptr<QTextLayout> lignes;
  double espaceAvant = 0;  // en pixels de l'appareil
};

// Inner line breaks and runs of spaces become single spaces. A blank field gives a dash, so its
// label does not stand alone on the card.
QString ouTiret(const QString& valeur) {
  const QString v = valeur.simplified();
  return v.isEmpty() ? QStringLiteral("—") : v;
}

// A continuation card repeats just the name, which leaves the rest of its height to the text.
std::vector<Paragraphe> enteteDe(const SortCarte& s, bool suite) {
  std::vector<Paragraphe> p;
  p.push_back({{}, suite ? s.nom.simplified() + QStringLiteral(" (suite)") : s.nom.simplified(), true, 0, true});
  if (suite) return p;
  const bool mage = s.genre == SortCarte::Genre::Mage;
  // L'école ou la sphère en toutes lettres : la carte se lit sans couleur.
  p.push_back({mage ? QStringLiteral("École : ") : QStringLiteral("Sphère : "), ouTiret(s.categories), true, 0.2});
  // Level « 3 » of a mage spell gives « Niveau : 3 — Magicien »; a missing level shows a dash in
  // its place.
  p.push_back({QStringLiteral("Niveau : "),
               ouTiret(s.niveau) + (mage ? QStringLiteral(" — Magicien") : QStringLiteral(" — Prêtre")), false, 0});
  return p;
}

std::vector<Paragraphe> corpsDe(const SortCarte& s) {
  // « V, S » with the component « plume » gives « V, S (plume) ». The brackets are left out when
  // there is no component.
  QString composantes = ouTiret(s.elts);
  if (!s.compo.simplified().isEmpty()) composantes += QStringLiteral(" (") + s.compo.simplified() + u')';
  std::vector<Paragraphe> p{
      {QStringLiteral("Portée : "), ouTiret(s.portee)},
      {QStringLiteral("Durée : "), ouTiret(s.duree)},
      {QStringLiteral("Zone d'effet : "), ouTiret(s.zone)},
      {QStringLiteral("Temps d'incantation : "), ouTiret(s.ti)},
      {QStringLiteral("Jet de protection : "), ouTiret(s.jp)},
      {QStringLiteral("Composantes : "), composantes},
      {QStringLiteral("Réversible : "), ouTiret(s.revers)},
      {QStringLiteral("Référence : "), ouTiret(s.ref)},
  };
  // Notes are tested after trimming, so a note made of spaces adds neither the « Notes : » heading
  // nor its gap.
  if (!s.notes.trimmed().isEmpty()) {
    p.push_back({QStringLiteral("Notes :"), {}, false, 0.6});
    // Chaque ligne de la note est un paragraphe : ses retours à la ligne sont gardés.
    const QString notes = QString(s.notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    // Blank lines inside the note stay as empty paragraphs, which keeps the player's spacing.
    for (const QString& ligne : notes.split(u'\n')) p.push_back({{}, ligne.trimmed(), false, 0});
  }
  return p;
}

// The style hint guides Qt to another sans serif face when the named family is not installed.
QFont police(double points, bool gras) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(gras);
  return f;
}

// Breaks one paragraph into lines for the given width. The device is handed to the layout so that
// the font is measured at its resolution; line heights are then in the same pixels as the rest of
// the page.
Dispose disposer(const Paragraphe& p, double points, double largeur, QPaintDevice* appareil) {
  // Typography is applied to the label on its own, because it can change the length of the text
  // and the bold range below must stop exactly where the label ends.
  const QString intitule = typographieFrancaise(p.intitule);
  auto lignes = std::make_unique<QTextLayout>(intitule + typographieFrancaise(p.texte), police(points, p.gras), appareil);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // un mot trop long passe à la ligne
  lignes->setTextOption(option);
  if (!intitule.isEmpty() && !p.gras) {
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    lignes->setFormats({QTextLayout::FormatRange{0, static_cast<int>(intitule.size()), gras}});
  }
  lignes->beginLayout();
  double y = 0;
  // A line has no usable height until its width is set, so the width comes first. createLine
  // returns an invalid line once the text is used up.
  for (QTextLine ligne = lignes->createLine(); ligne.isValid(); ligne = lignes->createLine()) {
    ligne.setLineWidth(largeur);
    ligne.setPosition(QPointF(0, y));
    y += ligne.height();
  }
  lignes->endLayout();
  const double hauteurLigne = lignes->lineCount() > 0 ? lignes->lineAt(0).height() : 0;
  return {std::move(lignes), p.espaceAvant * hauteurLigne};
}

// A list that holds a name paragraph must come with pointsNom, since the default of 0 is not a
// usable font size. Bodies have no such paragraph and can leave it out.
std::vector<Dispose> disposerTous(const std::vector<Paragraphe>& paragraphes, double points, double largeur,
                                  QPaintDevice* appareil, double pointsNom = 0) {
  std::vector<Dispose> d;
  d.reserve(paragraphes.size());
  for (const Paragraphe& p : paragraphes) d.push_back(disposer(p, p.nom ? pointsNom : points, largeur, appareil));
  return d;
}

// Adds up line heights and gaps, the same quantities parcourir uses to place lines, so a body that
// fits by this sum is not split later.
double hauteur(const std::vector<Dispose>& d) {
  double h = 0;
  for (const Dispose& x : d) {
    h += x.espaceAvant;
    const int n = x.lignes->lineCount();
    for (int i = 0; i < n; ++i) h += x.lignes->lineAt(i).height();
  }
  return h;
}

// Une ligne de texte placée sur une carte.
struct Placee {
  // Not owned: it points into the body of the spell being laid out, which must outlive the card's
  // drawing.
  const QTextLayout* lignes;
  int ligne;
  double y;  // depuis le haut du corps de la carte
};

}  // namespace

const GabaritCarte& gabarit(FormatCarte format) {
  // Tailles minimales : 6 points sur la carte à jouer, 7 sur l'A6, encore lisibles à bout de bras.
  static const GabaritCarte jeu{63, 88, 3, 3, 4, 8, 6, 10, true};
  // Two by two covers 210 × 296 mm of a 210 × 297 mm page, which leaves no room for cut marks.
  // Playing cards cover 189 × 264 mm and keep 10.5 mm at the sides and 16.5 mm above and below.
  static const GabaritCarte a6{105, 148, 2, 2, 9, 11, 7, 14, false};
  return format == FormatCarte::Jeu ? jeu : a6;
}

// Cards fill the page row by row. For playing cards, n = 4 is column 1, row 1: x = 10.5 + 63 =
// 73.5 mm and y = 16.5 + 88 = 104.5 mm.
QPointF coinCarteMm(FormatCarte format, int n) {
  const GabaritCarte& g = gabarit(format);
  const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  const double x0 = (page.width() - g.colonnes * g.largeurMm) / 2;
  const double y0 = (page.height() - g.rangees * g.hauteurMm) / 2;
  return {x0 + (n % g.colonnes) * g.largeurMm, y0 + (n / g.colonnes) * g.hauteurMm};
}

Cartes::Cartes(JeuCartes jeu, FormatCarte format) : jeu_(std::move(jeu)), format_(format) {}

QString Cartes::titre() const {
  const QString t = jeu_.titre.simplified();
  return t.isEmpty() ? QStringLiteral("Cartes") : QStringLiteral("Cartes – ") + t;
}

QPageLayout Cartes::miseEnPage() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::vector<int> Cartes::cartesParSort(QPagedPaintDevice& appareil) const { return parcourir(appareil, nullptr); }

// Rounds up to whole pages: 10 playing cards at 9 per page give (10 + 8) / 9 = 2. The minimum of 1
// matches the page that an empty deck still prints.
int Cartes::compterPages(QPagedPaintDevice& appareil) const {
  int cartes = 0;
  for (int n : cartesParSort(appareil)) cartes += n;
  const GabaritCarte& g = gabarit(format_);
  const int parPage = g.colonnes * g.rangees;
  return std::max(1, (cartes + parPage - 1) / parPage);
}

// The painter must be active before parcourir runs, since that draws and asks for new pages. The
// result of end is passed on, so a failure on closing is reported too.
bool Cartes::imprimer(QPagedPaintDevice& appareil) const {
  QPainter peintre;
  if (!peintre.begin(&appareil)) return false;
  parcourir(appareil, &peintre);
  return peintre.end();
}

// Goes through the spells in order: header at fixed sizes, body at the largest size that fits,
// then lines dealt onto cards. Cards follow one another across spells, so a new spell does not
// start a new page.
std::vector<int> Cartes::parcourir(QPagedPaintDevice& appareil, QPainter* peintre) const {
  const GabaritCarte& g = gabarit(format_);
  const double dpi = appareil.logicalDpiX();
  // At 300 dpi, 63 mm becomes 63 × 300 / 25.4, about 744 pixels.
  auto px = [dpi](double mm) { return mm * dpi / kMmParPouce; };
  // Les cartes se placent depuis le bord de la page : une imprimante peint depuis sa zone imprimable.
  const QPointF origine = -QPointF(appareil.pageLayout().paintRectPixels(static_cast<int>(dpi)).topLeft());
  const double largeur = px(g.largeurMm - 2 * g.margeMm);
  const double hauteurUtile = px(g.hauteurMm - 2 * g.margeMm);
  const int parPage = g.colonnes * g.rangees;
  int carte = 0;  // numéro de la carte dans tout le jeu

  // Marks stand outside the grid, 2 mm away and 6 mm long, so no ink from them falls on a card.
  // The loops include their upper bound because three columns have four edges.
  auto traitsDeCoupe = [&] {
    if (!g.traitsDeCoupe) return;
    const QPointF coin = origine + QPointF(px(coinCarteMm(format_, 0).x()), px(coinCarteMm(format_, 0).y()));
    const double l = px(g.colonnes * g.largeurMm), h = px(g.rangees * g.hauteurMm);
    const double ecart = px(2), long_ = px(6);
    peintre->setPen(QPen(Qt::black, px(0.2)));
    for (int c = 0; c <= g.colonnes; ++c) {
      const double x = coin.x() + px(c * g.largeurMm);
      peintre->drawLine(QPointF(x, coin.y() - ecart), QPointF(x, coin.y() - ecart - long_));
      peintre->drawLine(QPointF(x, coin.y() + h + ecart), QPointF(x, coin.y() + h + ecart + long_));
    }
    for (int r = 0; r <= g.rangees; ++r) {
      const double y = coin.y() + px(r * g.hauteurMm);
      peintre->drawLine(QPointF(coin.x() - ecart, y), QPointF(coin.x() - ecart - long_, y));
      peintre->drawLine(QPointF(coin.x() + l + ecart, y), QPointF(coin.x() + l + ecart + long_, y));
    }
  };

  // Dessine une carte : son en-tête, un filet, puis ses lignes de corps.
  auto dessiner = [&](const std::vector<Dispose>& entete, const std::vector<Placee>& corps, double hauteurEntete) {
    // Reads the running card number, so the caller must draw a card before adding one to it.
    const int place = carte % parPage;
    if (place == 0) {
      // The first page exists as soon as the painter has begun; asking for one there would leave a
      // blank sheet in front.
      if (carte > 0) appareil.newPage();
      traitsDeCoupe();
    }
    const QPointF mm = coinCarteMm(format_, place);
    const QPointF coin = origine + QPointF(px(mm.x()), px(mm.y()));
    peintre->setPen(QPen(Qt::black, px(0.15)));
    peintre->setBrush(Qt::NoBrush);
    peintre->drawRect(QRectF(coin, QSizeF(px(g.largeurMm), px(g.hauteurMm))));
    const QPointF texte = coin + QPointF(px(g.margeMm), px(g.margeMm));
    peintre->setPen(Qt::black);
    double y = 0;
    for (const Dispose& d : entete) {
      y += d.espaceAvant;
      d.lignes->draw(peintre, texte + QPointF(0, y));
      y += d.lignes->boundingRect().height();
    }
    // The header height includes a 2 mm gap, so the rule falls 1 mm above the body.
    const double filet = texte.y() + hauteurEntete - px(1);
    peintre->setPen(QPen(Qt::black, px(0.3)));
    peintre->drawLine(QPointF(texte.x(), filet), QPointF(texte.x() + largeur, filet));
    peintre->setPen(Qt::black);
    for (const Placee& p : corps) {
      const QTextLine ligne = p.lignes->lineAt(p.ligne);
      // A QTextLine draws itself at its own offset within its paragraph. Subtracting that offset
      // puts a line from the middle of a paragraph at the place chosen on this card.
      ligne.draw(peintre, texte + QPointF(0, hauteurEntete + p.y - ligne.y()));
    }
  };

  std::vector<int> parSort;
  parSort.reserve(jeu_.sorts.size());
  for (const SortCarte& s : jeu_.sorts) {
    const double espaceFilet = px(2);
    const std::vector<Dispose> entete = disposerTous(enteteDe(s, false), g.tailleTexte, largeur, &appareil, g.tailleNom);
    const double hEntete = hauteur(entete) + espaceFilet;
    const std::vector<Paragraphe> paragraphes = corpsDe(s);
    // Le plus grand corps qui tient sur une carte ; sinon la taille minimale, sur plusieurs cartes.
    std::vector<Dispose> corps;
    // Playing cards try 8, 7.5, 7, 6.5 and 6 points. The small tolerance keeps the minimum among
    // the tries despite rounding. If none fits, the body stays laid out at the minimum and is
    // split below.
    for (double taille = g.tailleTexte; taille >= g.tailleMinimale - 1e-9; taille -= kPasTaille) {
      corps = disposerTous(paragraphes, taille, largeur, &appareil);
      if (hauteur(corps) <= hauteurUtile - hEntete) break;
    }
    std::vector<Dispose> enteteSuite;
    double hEnteteSuite = 0;
    int cartesDuSort = 1;
    std::vector<Placee> placees;
    double y = 0, disponible = hauteurUtile - hEntete;
    bool suite = false;
    for (const Dispose& d : corps) {
      const int n = d.lignes->lineCount();
      for (int i = 0; i < n; ++i) {
        const QTextLine ligne = d.lignes->lineAt(i);
        // The gap before a paragraph applies to its first line, and is dropped at the top of a
        // card.
        const double avant = i == 0 && !placees.empty() ? d.espaceAvant : 0;
        // A line too tall for an empty card is placed all the same; otherwise the text would not
        // advance.
        if (!placees.empty() && y + avant + ligne.height() > disponible) {
          // La carte est pleine : elle part, la suite continue sur la suivante.
          if (peintre) dessiner(suite ? enteteSuite : entete, placees, suite ? hEnteteSuite : hEntete);
          ++carte;
          ++cartesDuSort;
          // The continuation header is laid out once, when the spell first overflows, then reused
          // for its later cards.
          if (!suite) {
            enteteSuite = disposerTous(enteteDe(s, true), g.tailleTexte, largeur, &appareil, g.tailleNom);
            hEnteteSuite = hauteur(enteteSuite) + espaceFilet;
            suite = true;
          }
          placees.clear();
          y = 0;
          // The available height changes here, since the continuation header has its own height.
          disponible = hauteurUtile - hEnteteSuite;
          placees.push_back({d.lignes.get(), i, 0});
          y = ligne.height();
          continue;
        }
        placees.push_back({d.lignes.get(), i, y + avant});
        y += avant + ligne.height();
      }
    }
    // The last card, or the single one, is still pending when the lines run out. The body has at
    // least its eight fixed paragraphs, so a spell without texts gets a card too.
    if (peintre) dessiner(suite ? enteteSuite : entete, placees, suite ? hEnteteSuite : hEntete);
    ++carte;
    parSort.push_back(cartesDuSort);
  }
  // Un jeu vide imprime une page blanche plutôt que rien : l'appareil attend une page.
  if (peintre && jeu_.sorts.empty()) traitsDeCoupe();
  return parSort;
}

}  // namespace quelvane::data::cartes
