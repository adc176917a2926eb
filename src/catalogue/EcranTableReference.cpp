/*
 * Builds a reference-table screen and, on demand, the sheet that prints the same table. The genre
 * picks the table, the grid's drawing settings and the two names through small switch functions,
 * so the rest of the code is shared by the three cases. The screen is laid out in the constructor,
 * while the sheet waits for the first print request and is then reused. Both grids come from the
 * same table and the same settings and differ only in their rendering mode.
 */
#include "catalogue/EcranTableReference.h"

#include "ui/Impression.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quelvane::catalogue {

namespace {

const TableReference& tableDu(EcranTableReference::Genre genre) {
  // The last genre breaks out to the final return, so each path yields a table even for a value
  // outside the enumeration. The other genre switches here follow the same pattern.
  switch (genre) {
    case EcranTableReference::Genre::CoutMage:
      return tableCoutMage();
    case EcranTableReference::Genre::CoutPretre:
      return tableCoutPretre();
    case EcranTableReference::Genre::Entropiste:
      break;
  }
  return tableEntropiste();
}

GrilleReference::Dessin dessinDu(EcranTableReference::Genre genre) {
  // Fields left unset below keep the defaults of Dessin, so changing those defaults also changes
  // these tables.
  GrilleReference::Dessin d;
  switch (genre) {
    case EcranTableReference::Genre::CoutMage:
      d.enTete = 13.5;
      d.enTeteGras = false;
      d.valeur = 12;
      d.valeurGras = false;
      d.cellule = QSize(150, 28);
      break;
    case EcranTableReference::Genre::CoutPretre:
      d.enTete = 13.5;
      d.valeur = 12;
      d.cellule = QSize(130, 28);
      break;
    case EcranTableReference::Genre::Entropiste:
      d.enTete = 12;
      d.valeur = 12;
      d.coin = 9;
      // Counting 64 for the first column plus 21 times 32 gives 736; the margins of 14 on both
      // sides of panel and screen bring it to 792, just under 800.
      d.cellule = QSize(32, 32);  // 21 colonnes tiennent dans un écran de 800 x 600
      d.premiereColonne = 64;
      break;
  }
  return d;
}

}  // namespace

const ui::NomEcran& EcranTableReference::nomEcran(Genre genre) {
  switch (genre) {
    case Genre::CoutMage:
      return ui::NomEcran::CoutMage;
    case Genre::CoutPretre:
      return ui::NomEcran::CoutPretre;
    case Genre::Entropiste:
      break;
  }
  return ui::NomEcran::Entropiste;
}

QString EcranTableReference::nomFeuille(Genre genre) {
  switch (genre) {
    case Genre::CoutMage:
      return QStringLiteral("CoûtMageImp");
    case Genre::CoutPretre:
      return QStringLiteral("CoûtPrêtreImp");
    case Genre::Entropiste:
      break;
  }
  return QStringLiteral("EntroImp");
}

// The base class is initialised before genre_, so the helpers called here take the parameter and
// must not read the member.
EcranTableReference::EcranTableReference(Genre genre)
    : Ecran(nomEcran(genre), tableDu(genre).legende), genre_(genre) {
  const TableReference& table = tableDu(genre);
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(table.titre, this, 22.5));

  auto* panneau = new ui::style::Panneau(this);
  auto* dansPanneau = new QVBoxLayout(panneau);
  dansPanneau->setContentsMargins(14, 14, 14, 14);
  // The panel owns this grid through Qt parenting; grille_ only points to it.
  grille_ = new GrilleReference(table, GrilleReference::Rendu::Ecran, dessinDu(genre), panneau);
  dansPanneau->addWidget(grille_, 0, Qt::AlignCenter);
  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(
      boutonImage(QStringLiteral("Imprimer"), ui::Image::Imprimer, QStringLiteral("Impression"), [this] { imprimer(); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("Retour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                                 [this] { fermer(); }));
  colonne->addLayout(boutons);
}

EcranTableReference::~EcranTableReference() = default;

void EcranTableReference::imprimer() { ui::imprimerFeuille(feuille(), this); }

QWidget& EcranTableReference::feuille() {
  // Built once and never refreshed, which suffices because the genre is fixed at construction.
  if (!feuille_) {
    const TableReference& table = tableDu(genre_);
    // Without a Qt parent, the sheet belongs to the unique_ptr alone and dies with the screen.
    feuille_ = std::make_unique<QWidget>();
    feuille_->setObjectName(nomFeuille(genre_));
    ui::nommerDocument(*feuille_, table.document);
    ui::style::appliquerFeuille(feuille_.get());
    auto* colonne = new QVBoxLayout(feuille_.get());
    colonne->setContentsMargins(14, 10, 14, 14);
    colonne->setSpacing(10);
    auto* titre = new QLabel(table.titre, feuille_.get());
    titre->setAlignment(Qt::AlignCenter);
    titre->setFont(ui::style::police(ui::style::kTimes, 22.5, true));
    titre->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    colonne->addWidget(titre);
    auto* panneau = new ui::style::Panneau(feuille_.get(), ui::style::Panneau::Support::Feuille);
    auto* dansPanneau = new QVBoxLayout(panneau);
    dansPanneau->setContentsMargins(14, 14, 14, 14);
    dansPanneau->addWidget(
        new GrilleReference(table, GrilleReference::Rendu::Feuille, dessinDu(genre_), panneau), 0, Qt::AlignCenter);
    colonne->addWidget(panneau);
  }
  return *feuille_;
}

}  // namespace quelvane::catalogue
