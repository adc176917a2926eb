#include "catalogue/FormulaireSort.h"

#include "ui/Style.h"

#include <QGridLayout>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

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

}  // namespace

FormulaireSort::FormulaireSort(GenreSort genre, Rendu rendu, QWidget* parent)
    : QWidget(parent), genre_(genre), rendu_(rendu) {
  auto zone = [this](const QString& nom, bool gras = false, int largeur = kLargeurZone) {
    auto* z = new QLineEdit(this);
    z->setObjectName(nom);
    z->setAlignment(Qt::AlignCenter);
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
  QLineEdit* niveau = zone(QStringLiteral("TNiveau"), true, 0);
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
    QLineEdit* dieu = zone(kBoiteDieu, false, 100);
    sphereEtDieu->addWidget(dieu, 1);
    // Cachés par l'ouvreur, le dieu et sa légende laissent leur place vide : la sphère ne s'étire pas.
    for (QWidget* w : {static_cast<QWidget*>(legendeDieu_), static_cast<QWidget*>(dieu)}) {
      QSizePolicy politique = w->sizePolicy();
      politique.setRetainSizeWhenHidden(true);
      w->setSizePolicy(politique);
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
  auto* composantes = new QPlainTextEdit(this);
  composantes->setObjectName(QStringLiteral("TComposantes"));
  composantes->setTabChangesFocus(true);
  // Retour à la ligne aux seuls blancs : le repli « n'importe où » cherche une coupure sur tout le reste
  // du paragraphe à chaque ligne, et un très long mot sans espace figerait l'écran.
  composantes->setWordWrapMode(QTextOption::WordWrap);
  composantes->setFixedHeight(composantes->fontMetrics().lineSpacing() * 4 + 10);
  if (rendu == Rendu::Feuille) {
    // Une feuille ne défile pas : pas de barres, le texte revient à la ligne.
    composantes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    composantes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  boites_.insert(composantes->objectName(), composantes);
  grille->addWidget(legendeCompo, rang, 0);
  grille->addWidget(composantes, rang++, 1, 1, 3);

  grille->addWidget(legende(QStringLiteral("Livre/Pages")), rang, 0);
  grille->addWidget(zone(QStringLiteral("TLivrePages")), rang++, 1);

  grille->setColumnStretch(1, 1);
  grille->setColumnStretch(3, 1);
  fixerLectureSeule(rendu == Rendu::Feuille);
}

QString FormulaireSort::texte(const QString& nom) const {
  QWidget* b = boite(nom);
  const auto complet = textesComplets_.constFind(nom);
  if (auto* ligne = qobject_cast<QLineEdit*>(b)) {
    if (complet != textesComplets_.cend() && !ligne->isModified()) return *complet;
    return ligne->text();
  }
  if (auto* lignes = qobject_cast<QPlainTextEdit*>(b)) {
    if (complet != textesComplets_.cend() && !lignes->document()->isModified()) return *complet;
    return lignes->toPlainText();
  }
  return {};
}

void FormulaireSort::fixerTexte(const QString& nom, const QString& texte) {
  QWidget* b = boite(nom);
  const int limite = longueurMaximale(nom);
  QString montre = texte;
  if (texte.size() > limite) {
    textesComplets_.insert(nom, texte);
    montre = texte.left(limite);
  } else {
    textesComplets_.remove(nom);
  }
  if (auto* ligne = qobject_cast<QLineEdit*>(b)) {
    ligne->setMaxLength(limite);  // la saisie s'arrête à ce que le champ peut tenir
    ligne->setText(montre);
    ligne->setModified(false);
    ligne->setCursorPosition(0);  // un texte long se lit depuis son début
  } else if (auto* lignes = qobject_cast<QPlainTextEdit*>(b)) {
    lignes->setPlainText(montre);
    lignes->document()->setModified(false);
  }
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
