/*
 * Lays out the printable sheet of one spell: a title between two images, the form inside a panel,
 * then the player's notes. The layout is built once in the constructor; afterwards the owner fills
 * the form through its accessor and passes the notes separately. The window size follows the
 * layout, so showing or hiding the notes section changes the height of what is printed.
 */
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

// Created without a parent, so whoever creates the sheet must also destroy it.
FeuilleSort::FeuilleSort(GenreSort genre) : QWidget(nullptr, Qt::FramelessWindowHint) {
  setObjectName(nomFeuilleSort(genre));
  ui::style::appliquerFeuille(this);

  auto* colonne = new QVBoxLayout(this);
  // Ties the window to the layout's size hint, so the sheet cannot be resized by hand or keep
  // blank space.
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

  // Les notes du joueur, en texte suivi sous le panneau, à la largeur de la fiche.
  rubriqueNotes_ = new QWidget(this);
  auto* dansNotes = new QVBoxLayout(rubriqueNotes_);
  dansNotes->setContentsMargins(0, 0, 0, 0);
  auto* legende = new QLabel(QStringLiteral("Notes"), rubriqueNotes_);
  legende->setObjectName(QStringLiteral("LNotes"));
  legende->setFont(style::police(style::kTimes, 12, true));
  dansNotes->addWidget(legende);
  notes_ = new QLabel(rubriqueNotes_);
  notes_->setObjectName(QStringLiteral("TNotes"));
  // Notes are free text: a typed "<b>" must print as it stands instead of being read as rich text.
  notes_->setTextFormat(Qt::PlainText);
  notes_->setWordWrap(true);
  notes_->setFont(style::police(style::kTimes, 11, false));
  // Read once the form is in the panel, otherwise the hint would miss its width. With the width
  // fixed, a long note wraps and grows downwards instead of widening the sheet.
  notes_->setFixedWidth(panneau->sizeHint().width());
  dansNotes->addWidget(notes_);
  colonne->addWidget(rubriqueNotes_);
  rubriqueNotes_->hide();
}

// Call it at each filling, even with an empty note, since a reused sheet would otherwise keep the
// previous spell's text. A note made only of spaces or line breaks is trimmed to nothing and hides
// the section, caption included.
void FeuilleSort::fixerNotes(const QString& notes) {
  notes_->setText(notes.trimmed());
  rubriqueNotes_->setVisible(!notes.trimmed().isEmpty());
  // La feuille reprend sa taille prévue, avec ou sans la rubrique.
  if (layout()) layout()->activate();
}

}  // namespace quelvane::catalogue
