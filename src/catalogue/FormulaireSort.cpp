#include "catalogue/FormulaireSort.h"

#include "ui/Boites.h"
#include "ui/Style.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace quelvane::catalogue {

namespace {

namespace style = ui::style;

constexpr int kLargeurZone = 190;
constexpr int kLargeurNiveau = 56;

// Cadre fin « Player's Options » : sa petite légende, sur son propre fond, coupe le trait en haut à gauche.
class CadreOptions : public QWidget {
 public:
  CadreOptions(FormulaireSort::Rendu rendu, QWidget* parent)
      : QWidget(parent), trait_(rendu == FormulaireSort::Rendu::Ecran ? style::kJauneClair : QColor(Qt::black)) {
    legende_ = style::legende(QStringLiteral("Player's Options"), this, 9);
    legende_->setObjectName(QStringLiteral("LOptions"));
    legende_->setAutoFillBackground(true);
    QPalette p = legende_->palette();
    p.setColor(QPalette::Window, rendu == FormulaireSort::Rendu::Ecran ? style::kBrun : kOrangeFeuille);
    legende_->setPalette(p);
    legende_->setContentsMargins(4, 0, 4, 0);
    legende_->adjustSize();
    legende_->move(10, 0);
  }
  int hautLegende() const { return legende_->height(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter peintre(this);
    peintre.setPen(QPen(trait_, 1));
    const int y = legende_->height() / 2;
    peintre.drawRect(QRect(0, y, width() - 1, height() - 1 - y));
  }

 private:
  QColor trait_;
  QLabel* legende_ = nullptr;
};

// Boîte de feuille d'impression pour les textes longs : le texte revient à la ligne, centré, et la
// boîte grandit avec lui (hauteur selon sa largeur) au lieu de le couper ; jamais moins de `lignes`.
class BoiteRepliee : public QPlainTextEdit {
 public:
  BoiteRepliee(int lignes, QWidget* parent) : QPlainTextEdit(parent), lignesMin_(lignes) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Aux seuls blancs, comme à l'écran : un très long mot sans espace ne fige pas l'impression.
    setWordWrapMode(QTextOption::WordWrap);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    document()->setDefaultTextOption(option);
    QSizePolicy politique(QSizePolicy::Expanding, QSizePolicy::Fixed);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateGeometry(); });
    ajusterMarge();
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largeur) const override {
    const int cadre = 2 * frameWidth();
    const qreal marge = document()->documentMargin();
    const qreal place = std::max<qreal>(1, largeur - cadre - 2 * marge);
    int lignes = 0;
    QTextOption option = document()->defaultTextOption();
    for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
      QTextLayout disposition(bloc.text(), font());
      disposition.setTextOption(option);
      disposition.beginLayout();
      for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
        ligne.setLineWidth(place);
        ++lignes;
      }
      disposition.endLayout();
    }
    lignes = std::max(lignes, lignesMin_);
    return cadre + qRound(2 * marge) + lignes * fontMetrics().lineSpacing();
  }
  QSize sizeHint() const override {
    const QSize base = QPlainTextEdit::sizeHint();
    return {base.width(), heightForWidth(base.width())};
  }
  QSize minimumSizeHint() const override { return {QPlainTextEdit::minimumSizeHint().width(), heightForWidth(width())}; }

 protected:
  void changeEvent(QEvent* evenement) override {
    QPlainTextEdit::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange) ajusterMarge();
  }

 private:
  // Sur une ligne, la boîte a la hauteur d'une boîte d'une ligne de la feuille, son texte centré en
  // hauteur comme le leur ; chaque ligne de plus l'allonge d'une ligne.
  void ajusterMarge() {
    QLineEdit sonde;
    sonde.setFont(font());
    const int hauteurLigne = sonde.sizeHint().height();
    const int reste = hauteurLigne - 2 * frameWidth() - fontMetrics().lineSpacing();
    document()->setDocumentMargin(std::max(1, reste / 2));
    updateGeometry();
  }

  int lignesMin_;
};

}  // namespace

FormulaireSort::FormulaireSort(GenreSort genre, Rendu rendu, QWidget* parent)
    : QWidget(parent), genre_(genre), rendu_(rendu) {
  auto zone = [this](const QString& nom, bool gras = false, int largeur = kLargeurZone) -> QWidget* {
    QWidget* z = nullptr;
    if (rendu_ == Rendu::Feuille && repliee(nom)) {
      z = new BoiteRepliee(1, this);
    } else {
      auto* ligne = new QLineEdit(this);
      ligne->setAlignment(Qt::AlignCenter);
      z = ligne;
    }
    z->setObjectName(nom);
    if (gras) z->setFont(style::police(style::kArial, 9, true));
    if (largeur > 0) z->setMinimumWidth(largeur);
    boites_.insert(nom, z);
    return z;
  };
  auto legende = [this](const QString& texte) {
    QLabel* l = style::legende(texte, this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };

  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setHorizontalSpacing(8);
  grille->setVerticalSpacing(6);
  int rang = 0;
  auto paire = [&](const QString& texte1, QWidget* zone1, const QString& texte2, QWidget* zone2) {
    grille->addWidget(legende(texte1), rang, 0);
    grille->addWidget(zone1, rang, 1);
    grille->addWidget(legende(texte2), rang, 2);
    grille->addWidget(zone2, rang, 3);
    ++rang;
  };
  auto seule = [&](const QString& texte, QWidget* z) {
    grille->addWidget(legende(texte), rang, 0);
    grille->addWidget(z, rang, 1, 1, 3);
    ++rang;
  };

  seule(QStringLiteral("Sort"), zone(QStringLiteral("TSort"), true, 0));

  grille->addWidget(legende(QStringLiteral("Niveau")), rang, 0);
  QWidget* niveau = zone(QStringLiteral("TNiveau"), true, 0);
  niveau->setFixedWidth(kLargeurNiveau);
  grille->addWidget(niveau, rang, 1, Qt::AlignLeft);
  if (genre == GenreSort::Mage) {
    grille->addWidget(legende(QStringLiteral("Ecole")), rang, 2);
    grille->addWidget(zone(QStringLiteral("TEcole"), true), rang, 3);
  } else {
    grille->addWidget(legende(QStringLiteral("Sphère")), rang, 2);
    auto* sphereEtDieu = new QHBoxLayout;
    sphereEtDieu->setSpacing(8);
    sphereEtDieu->addWidget(zone(QStringLiteral("TSphère"), true, 100), 1);
    legendeDieu_ = style::legende(QStringLiteral("Dieu"), this);
    legendeDieu_->setObjectName(QStringLiteral("LDieu"));
    sphereEtDieu->addWidget(legendeDieu_);
    QWidget* dieu = zone(kBoiteDieu, false, 100);
    sphereEtDieu->addWidget(dieu, 1);
    // Cachés par l'ouvreur, le dieu et sa légende laissent leur place vide : la sphère ne s'étire pas.
    for (QWidget* w : {static_cast<QWidget*>(legendeDieu_), static_cast<QWidget*>(dieu)}) {
      style::garderPlaceCache(w);
    }
    grille->addLayout(sphereEtDieu, rang, 3);
  }
  ++rang;

  paire(QStringLiteral("Portée"), zone(QStringLiteral("TPortée")), QStringLiteral("Eléménts"),
        zone(QStringLiteral("TEléments")));
  paire(QStringLiteral("T.I."), zone(QStringLiteral("TTI")), QStringLiteral("Zone effets"),
        zone(QStringLiteral("TZone")));
  paire(QStringLiteral("J.P."), zone(QStringLiteral("TJP")), QStringLiteral("Réversible"),
        zone(QStringLiteral("TRévers")));
  seule(QStringLiteral("Durée"), zone(QStringLiteral("TDurée"), false, 0));

  auto* cadre = new CadreOptions(rendu, this);
  auto* options = new QHBoxLayout(cadre);
  options->setContentsMargins(10, cadre->hautLegende() + 4, 10, 8);
  options->setSpacing(8);
  const std::pair<const char16_t*, const char16_t*> triplet[] = {
      {u"Discrétion", u"TDiscr"}, {u"Knockdown", u"TKnock"}, {u"Critique", u"TCritique"}};
  for (const auto& [texte, nom] : triplet) {
    QLabel* l = style::legende(QString::fromUtf16(texte), cadre);
    options->addWidget(l);
    auto* z = new QLineEdit(cadre);
    z->setObjectName(QString::fromUtf16(nom));
    z->setAlignment(Qt::AlignCenter);
    z->setMinimumWidth(90);
    boites_.insert(z->objectName(), z);
    options->addWidget(z, 1);
  }
  grille->addWidget(cadre, rang++, 0, 1, 4);

  QLabel* legendeCompo = legende(QStringLiteral("Composantes Matérielles"));
  legendeCompo->setWordWrap(true);
  // Sur deux lignes : la longue légende n'élargit pas la colonne des légendes.
  legendeCompo->setMaximumWidth(legendeCompo->fontMetrics().horizontalAdvance(QStringLiteral("Composantes")) + 6);
  legendeCompo->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QPlainTextEdit* composantes = nullptr;
  if (rendu == Rendu::Feuille) {
    // Une feuille ne défile pas : le texte revient à la ligne et la boîte grandit avec lui.
    composantes = new BoiteRepliee(4, this);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    composantes->document()->setDefaultTextOption(option);
  } else {
    composantes = new QPlainTextEdit(this);
    composantes->setTabChangesFocus(true);
    // Retour à la ligne aux seuls blancs : le repli « n'importe où » cherche une coupure sur tout le
    // reste du paragraphe à chaque ligne, et un très long mot sans espace figerait l'écran.
    composantes->setWordWrapMode(QTextOption::WordWrap);
    composantes->setFixedHeight(composantes->fontMetrics().lineSpacing() * 4 + 10);
  }
  composantes->setObjectName(QStringLiteral("TComposantes"));
  boites_.insert(composantes->objectName(), composantes);
  grille->addWidget(legendeCompo, rang, 0);
  grille->addWidget(composantes, rang++, 1, 1, 3);

  grille->addWidget(legende(QStringLiteral("Livre/Pages")), rang, 0, Qt::AlignTop);
  grille->addWidget(zone(QStringLiteral("TLivrePages")), rang, 1, Qt::AlignTop);
  if (rendu == Rendu::Ecran) {
    // La note du joueur, à côté de la référence : à 800 × 600 la fiche n'a plus de hauteur à donner.
    // La feuille imprimée la porte à part, sous la fiche.
    QLabel* legendeNotes = legende(QStringLiteral("Notes"));
    legendeNotes->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(kBoiteNotes);
    notes->setTabChangesFocus(true);
    notes->setWordWrapMode(QTextOption::WordWrap);
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 3 + 10);
    notes->setToolTip(QStringLiteral("Vos notes sur ce sort : gardées avec lui, cherchées par la recherche, "
                                     "imprimées sur ses cartes"));
    boites_.insert(notes->objectName(), notes);
    grille->addWidget(legendeNotes, rang, 2);
    grille->addWidget(notes, rang, 3);
  }
  ++rang;

  grille->setColumnStretch(1, 1);
  grille->setColumnStretch(3, 1);
  fixerLectureSeule(rendu == Rendu::Feuille);
  // À l'écran, une boîte trop courte pour son texte le donne entier dans sa bulle.
  if (rendu == Rendu::Ecran) ui::suivreDebordements(this);
}

bool FormulaireSort::repliee(const QString& boite) {
  return boite == u"TPortée" || boite == u"TDurée" || boite == u"TZone" || boite == u"TComposantes";
}

QString FormulaireSort::texte(const QString& nom) const { return ui::lireTexte(boite(nom)); }

void FormulaireSort::fixerTexte(const QString& nom, const QString& texte) {
  ui::ecrireTexte(boite(nom), texte, longueurMaximale(nom));
}

TextesFiche FormulaireSort::textes() const {
  TextesFiche t;
  for (const ChampFiche& c : champsFiche(genre_)) t[c.boite] = texte(c.boite);
  return t;
}

void FormulaireSort::remplir(const TextesFiche& textes) {
  for (auto it = textes.cbegin(); it != textes.cend(); ++it) fixerTexte(it.key(), it.value());
}

void FormulaireSort::fixerLectureSeule(bool lectureSeule) {
  // La feuille reste en lecture seule quoi qu'on lui demande.
  const bool seule = lectureSeule || rendu_ == Rendu::Feuille;
  for (QWidget* b : std::as_const(boites_)) {
    if (auto* ligne = qobject_cast<QLineEdit*>(b)) ligne->setReadOnly(seule);
    if (auto* lignes = qobject_cast<QPlainTextEdit*>(b)) lignes->setReadOnly(seule);
  }
}

void FormulaireSort::montrerDieu(bool visible) {
  if (legendeDieu_ == nullptr) return;
  legendeDieu_->setVisible(visible);
  boite(kBoiteDieu)->setVisible(visible);
}

bool FormulaireSort::dieuMontre() const { return legendeDieu_ != nullptr && !legendeDieu_->isHidden(); }

}  // namespace quelvane::catalogue
