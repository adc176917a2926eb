/*
 * Lays out the boxes of a divinity's record once, for an editable screen and for a read-only
 * printed sheet. The constructor registers each box in boites_ under its object name, and texte,
 * fixerTexte, textes and remplir reach the boxes through that table alone. As both renderings use
 * the same names, the texts taken from the screen by textes can be handed to the sheet's remplir.
 * The symbol image is apart: it exists on the screen only and is not among those texts.
 */
#include "deities/FormulaireDivinite.h"

#include "ui/Boites.h"
#include "ui/Style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace quelvane::deities {

namespace {

namespace style = ui::style;

constexpr int kCoteSymbole = 96;
const QString kTitreInitial = QStringLiteral("Panthéon");

QLineEdit* ligne(const QString& nom, QWidget* parent, bool gras) {
  auto* z = new QLineEdit(parent);
  z->setObjectName(nom);
  if (gras) z->setFont(style::police(style::kArial, 9, true));
  return z;
}

QPlainTextEdit* lignes(const QString& nom, QWidget* parent, int nombre, FormulaireDivinite::Rendu rendu) {
  auto* z = new QPlainTextEdit(parent);
  z->setObjectName(nom);
  z->setTabChangesFocus(true);
  // Retour à la ligne aux seuls blancs : le repli « n'importe où » cherche une coupure sur tout le reste
  // du paragraphe à chaque ligne, et un très long mot sans espace figerait l'écran.
  z->setWordWrapMode(QTextOption::WordWrap);
  // The height is worked out from the font in force here and then fixed: with a line spacing of 15
  // pixels, 3 lines give 15 * 3 + 10 = 55. Longer text does not make the box grow.
  z->setFixedHeight(z->fontMetrics().lineSpacing() * nombre + 10);
  if (rendu == FormulaireDivinite::Rendu::Feuille) {
    // Une feuille ne défile pas : pas de barres, le texte revient à la ligne.
    z->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    z->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  return z;
}

style::Panneau* panneau(QWidget* parent, FormulaireDivinite::Rendu rendu) {
  return new style::Panneau(parent, rendu == FormulaireDivinite::Rendu::Ecran ? style::Panneau::Support::Ecran
                                                                              : style::Panneau::Support::Feuille);
}

}  // namespace

FormulaireDivinite::FormulaireDivinite(Rendu rendu, QWidget* parent) : QWidget(parent), rendu_(rendu) {
  const bool ecran = rendu == Rendu::Ecran;
  // Registers a box and returns it, so the call can sit inside addWidget. The object name must be
  // set before, since it is the key; two boxes with the same name would leave only the last one
  // reachable.
  auto garder = [this](QWidget* w) {
    boites_.insert(w->objectName(), w);
    return w;
  };
  auto legende = [this](const QString& texte, QWidget* dans, Qt::Alignment alignement = Qt::AlignVCenter) {
    QLabel* l = style::legende(texte, dans);
    l->setAlignment(Qt::AlignRight | alignement);
    return l;
  };

  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(8);

  // Le titre : le panthéon, jaune sur noir à l'écran (une boîte que rien ne modifie), noir sur la feuille.
  const QFont policeTitre = style::police(style::kTimes, 20, true);
  if (ecran) {
    auto* titre = new QLineEdit(kTitreInitial, this);
    titre->setObjectName(kBoitePantheon);
    titre->setReadOnly(true);
    titre->setFrame(false);
    // Without focus the title is skipped by Tab, though it is a line edit.
    titre->setFocusPolicy(Qt::NoFocus);
    titre->setAlignment(Qt::AlignCenter);
    titre->setFont(policeTitre);
    QPalette p = titre->palette();
    // The three groups are set alike so the title keeps its yellow on black when the window is
    // inactive or the box disabled.
    for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(groupe, QPalette::Base, style::kNoir);
      p.setColor(groupe, QPalette::Text, style::kJaune);
    }
    titre->setPalette(p);
    colonne->addWidget(garder(titre));
  } else {
    auto* titre = new QLabel(kTitreInitial, this);
    titre->setObjectName(kBoitePantheon);
    titre->setAlignment(Qt::AlignCenter);
    titre->setFont(policeTitre);
    // QLabel would otherwise guess whether the text is rich text; plain text shows a name
    // containing markup as it is.
    titre->setTextFormat(Qt::PlainText);
    colonne->addWidget(garder(titre));
  }

  // Le panneau des boîtes : nom, nom anglais et référence ; surnom ; alignement, rang et état ; zones
  // et symbole, l'image à leur droite.
  auto* principal = panneau(this, rendu);
  const int marge = style::kBordurePanneau + 10;
  auto* grille = style::grilleDans(principal, 10);
  grille->setHorizontalSpacing(8);
  grille->setVerticalSpacing(6);
  grille->addWidget(legende(QStringLiteral("Nom"), principal), 0, 0);
  grille->addWidget(garder(ligne(kBoiteNom, principal, true)), 0, 1);
  grille->addWidget(legende(QStringLiteral("Nom anglais"), principal), 0, 2);
  grille->addWidget(garder(ligne(QStringLiteral("TName"), principal, false)), 0, 3);
  grille->addWidget(legende(QStringLiteral("Livre/Pages"), principal), 0, 4);
  grille->addWidget(garder(ligne(QStringLiteral("TRéf"), principal, false)), 0, 5);

  grille->addWidget(legende(QStringLiteral("Surnom"), principal, Qt::AlignTop), 1, 0);
  grille->addWidget(garder(lignes(QStringLiteral("TSurnom"), principal, 2, rendu)), 1, 1, 1, 5);

  grille->addWidget(legende(QStringLiteral("Alignement"), principal), 2, 0);
  grille->addWidget(garder(ligne(QStringLiteral("TAl"), principal, true)), 2, 1);
  grille->addWidget(legende(QStringLiteral("Rang"), principal), 2, 2);
  grille->addWidget(garder(ligne(QStringLiteral("TRang"), principal, true)), 2, 3);
  grille->addWidget(legende(QStringLiteral("Etat"), principal), 2, 4);
  grille->addWidget(garder(ligne(QStringLiteral("TEtat"), principal, true)), 2, 5);

  const int etendue = ecran ? 4 : 5;  // l'écran garde la dernière colonne pour l'image du symbole
  QLabel* legendeZones = legende(QStringLiteral("Zones d'influences"), principal, Qt::AlignTop);
  legendeZones->setWordWrap(true);
  // Sur deux lignes : la longue légende n'élargit pas la colonne des légendes.
  legendeZones->setMaximumWidth(legendeZones->fontMetrics().horizontalAdvance(QStringLiteral("d'influences")) + 6);
  grille->addWidget(legendeZones, 3, 0);
  grille->addWidget(garder(lignes(QStringLiteral("TZones"), principal, 3, rendu)), 3, 1, 1, etendue);
  grille->addWidget(legende(QStringLiteral("Symbôle"), principal, Qt::AlignTop), 4, 0);
  grille->addWidget(garder(lignes(QStringLiteral("TSymb"), principal, 3, rendu)), 4, 1, 1, etendue);
  if (ecran) {
    symbole_ = new QLabel(principal);
    symbole_->setObjectName(QStringLiteral("ISymb"));
    symbole_->setFixedSize(kCoteSymbole, kCoteSymbole);
    symbole_->setAlignment(Qt::AlignCenter);
    // The image spans rows 3 and 4, beside the zones and symbol boxes, which cover columns 1 to 4
    // on the screen.
    grille->addWidget(symbole_, 3, 5, 2, 1, Qt::AlignCenter);
  }
  // The box columns share the spare width equally; caption columns 0, 2 and 4 have no stretch and
  // keep the width of their text.
  grille->setColumnStretch(1, 1);
  grille->setColumnStretch(3, 1);
  grille->setColumnStretch(5, 1);
  colonne->addWidget(principal);

  // Le filet, puis les lanceurs autres que les prêtres spécialistes.
  auto* filet = new QFrame(this);
  filet->setFixedHeight(2);
  filet->setAutoFillBackground(true);
  QPalette pf = filet->palette();
  pf.setColor(QPalette::Window, ecran ? style::kJaune : QColor(Qt::black));
  filet->setPalette(pf);
  colonne->addWidget(filet);

  auto* supplement = panneau(this, rendu);
  auto* dansSupplement = new QGridLayout(supplement);
  dansSupplement->setContentsMargins(marge, style::kBordurePanneau + 6, marge, marge);
  dansSupplement->setHorizontalSpacing(8);
  dansSupplement->setVerticalSpacing(4);
  QLabel* entete = style::legende(QStringLiteral("Informations Supplémentaires"), supplement, 13);
  dansSupplement->addWidget(entete, 0, 0, 1, 2, Qt::AlignLeft);
  QLabel* format = style::legende(
      ecran ? QStringLiteral("Lanceurs de Sorts Autres que Prêtre Spécialiste (Format xxx/.../xxx)")
            : QStringLiteral("Lanceurs de Sorts Autres que Prêtre Spécialiste (Format xx/xx/xx)"),
      supplement, 10);
  dansSupplement->addWidget(format, 1, 0, 1, 2, Qt::AlignLeft);
  dansSupplement->addWidget(legende(QStringLiteral("Liste"), supplement), 2, 0);
  dansSupplement->addWidget(garder(ligne(QStringLiteral("TLanceurs"), supplement, false)), 2, 1);
  dansSupplement->setColumnStretch(1, 1);
  colonne->addWidget(supplement);

  if (!ecran) {
    // The title is a QLabel here and matches neither cast. as_const avoids detaching the shared
    // hash while it is iterated.
    for (QWidget* b : std::as_const(boites_)) {
      if (auto* z = qobject_cast<QLineEdit*>(b)) z->setReadOnly(true);
      if (auto* z = qobject_cast<QPlainTextEdit*>(b)) z->setReadOnly(true);
    }
  } else {
    // Une boîte trop courte pour son texte le donne entier dans sa bulle.
    ui::suivreDebordements(this);
  }
}

QString FormulaireDivinite::texte(const QString& nom) const { return ui::lireTexte(boite(nom)); }

// The maximum length is looked up by box name and passed along with the text, so every write,
// remplir included, carries the limit of its field.
void FormulaireDivinite::fixerTexte(const QString& nom, const QString& texte) {
  ui::ecrireTexte(boite(nom), texte, longueurMaximale(nom));
}

// The list of fields decides what is read, not boites_, so each field of champsDivinite needs a
// box of the same name in the constructor.
TextesDivinite FormulaireDivinite::textes() const {
  TextesDivinite t;
  for (const ChampDivinite& c : champsDivinite()) t[c.boite] = texte(c.boite);
  return t;
}

void FormulaireDivinite::remplir(const TextesDivinite& textes) {
  for (auto it = textes.cbegin(); it != textes.cend(); ++it) fixerTexte(it.key(), it.value());
}

// On the sheet this returns at once and fichierSymbole stays empty. On the screen the path is
// recorded before loading, so it is kept even when the file cannot be read; a null pixmap then
// clears the previous image.
void FormulaireDivinite::montrerSymbole(const QString& fichier) {
  if (symbole_ == nullptr) return;
  fichierSymbole_ = fichier;
  QPixmap image(fichier);
  // Only images larger than the square are reduced, keeping their proportions: 200 x 100 becomes
  // 96 x 48, while 60 x 40 is shown at its own size rather than blurred by enlargement.
  if (!image.isNull() && (image.width() > kCoteSymbole || image.height() > kCoteSymbole))
    image = image.scaled(kCoteSymbole, kCoteSymbole, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  symbole_->setPixmap(image);
}

}  // namespace quelvane::deities
