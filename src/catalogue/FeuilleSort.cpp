#include "catalogue/FeuilleSort.h"

#include "catalogue/GenreEcrans.h"
#include "ui/Images.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quelvane::catalogue {

namespace {

namespace style = ui::style;

QLabel* image(ui::Image quelle, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(ui::pixmap(quelle, QSize(48, 48)));
  l->setFixedSize(48, 48);
  return l;
}

}  // namespace

FeuilleSort::FeuilleSort(GenreSort genre) : QWidget(nullptr, Qt::FramelessWindowHint) {
  setObjectName(nomFeuilleSort(genre));
  ui::style::appliquerFeuille(this);

  auto* colonne = new QVBoxLayout(this);
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->setContentsMargins(18, 12, 18, 18);
  colonne->setSpacing(10);

  // L'en-tête : le titre de la fiche, en noir, entre les deux images de décor du programme.
  auto* entete = new QHBoxLayout;
  entete->addWidget(image(ui::Image::DecoDragon, this));
  auto* titre = new QLabel(genre == GenreSort::Mage ? QStringLiteral("Sort de Magiciens") : QStringLiteral("Sort de Prêtres"),
                           this);
  titre->setObjectName(QStringLiteral("LTitre"));
  titre->setFont(style::police(style::kTimes, 22.5, true));
  titre->setAlignment(Qt::AlignCenter);
  entete->addWidget(titre, 1);
  entete->addWidget(image(ui::Image::DecoDragonMiroir, this));
  colonne->addLayout(entete);

  auto* panneau = new style::Panneau(this, style::Panneau::Support::Feuille);
  auto* dansPanneau = new QVBoxLayout(panneau);
  dansPanneau->setContentsMargins(style::kBordurePanneau + 12, style::kBordurePanneau + 12,
                                  style::kBordurePanneau + 12, style::kBordurePanneau + 12);
  formulaire_ = new FormulaireSort(genre, FormulaireSort::Rendu::Feuille, panneau);
  dansPanneau->addWidget(formulaire_);
  colonne->addWidget(panneau);
}

}  // namespace quelvane::catalogue
