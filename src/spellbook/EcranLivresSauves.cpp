/*
 * Shows the saved books of the folder given by dossierSauve() and blinks a red prompt above them,
 * as a base for screens that add their own buttons. The constructor builds the widgets, chargement
 * fills the list and starts the timer, and accepterFermeture stops it. Each list item carries the
 * book's name as data, which livreChoisi hands back to the derived screen. The blink state is an
 * int held by reference, so it belongs to the caller and must outlive the screen.
 */
#include "spellbook/EcranLivresSauves.h"

#include "spellbook/ListesLivre.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/LivresSauves.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Style.h"

#include <QHeaderView>
#include <optional>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::spellbook {

EcranLivresSauves::EcranLivresSauves(const ui::NomEcran& nom, const QString& legende, QString invite,
                                     int& clignotement)
    : Ecran(nom, legende), invite_(std::move(invite)), clignotement_(clignotement) {
  colonne_ = new QVBoxLayout(this);
  colonne_->setContentsMargins(14, 10, 14, 12);
  colonne_->setSpacing(8);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("LMsg"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setFont(ui::style::police(ui::style::kTimes, 12, true));
  message_->setWordWrap(true);
  // The fixed height keeps the list from moving when tic empties the label.
  message_->setFixedHeight(44);
  {
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, ui::style::kRougeTitre);
    message_->setPalette(p);
  }
  colonne_->addWidget(message_);

  auto* panneau = new ui::style::Panneau(this);
  auto* dans = ui::style::colonneDans(panneau, 8);
  liste_ = new QTreeWidget(panneau);
  liste_->setObjectName(QStringLiteral("ListView1"));
  preparerListe(liste_, {QStringLiteral("Livres sauvegardés"), QStringLiteral("Date")});
  ui::style::largeursColonnes(liste_, {130});
  liste_->setFixedSize(420, 220);
  dans->addWidget(liste_);
  colonne_->addWidget(panneau);
  relier(liste_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });

  minuterie_ = new QTimer(this);
  minuterie_->setObjectName(QStringLiteral("Timer1"));
  minuterie_->setInterval(1000);
  // One beat per second while the timer runs; the constructor does not start it, chargement does.
  relier(minuterie_, &QTimer::timeout, [this] { tic(); });
}

QString EcranLivresSauves::dossierSauve() { return ui::dossierSauve(); }

bool EcranLivresSauves::chargement() {
  lister();
  minuterie_->start();
  return true;
}

bool EcranLivresSauves::accepterFermeture() {
  minuterie_->stop();
  return true;
}

// Clearing the list also drops the selection, so livreChoisi returns nothing until the user picks
// again. The items are collected first and added in one call, in the order livresSauves gives
// them.
void EcranLivresSauves::lister() {
  liste_->clear();
  QList<QTreeWidgetItem*> elements;
  for (const LivreSauve& livre : livresSauves(dossierSauve())) {
    auto* element = new QTreeWidgetItem({livre.nom, texteDate(livre.modifie)});
    element->setTextAlignment(1, Qt::AlignCenter);
    // livreChoisi reads the name from this data and not from the text shown in the column.
    element->setData(0, Qt::UserRole, livre.nom);
    elements << element;
  }
  liste_->addTopLevelItems(elements);
}

// changeDeTexte works on the shared blink state: -1 shows the prompt, another value blanks it.
void EcranLivresSauves::tic() {
  if (changeDeTexte(clignotement_) == -1)
    message_->setText(invite_);
  else
    message_->clear();
}

std::optional<QString> EcranLivresSauves::livreChoisi() const {
  const QList<QTreeWidgetItem*> choisis = liste_->selectedItems();
  if (choisis.isEmpty()) return std::nullopt;
  return choisis.first()->data(0, Qt::UserRole).toString();
}

// The button is a child of the screen but sits in no layout yet: the caller has to place it.
QToolButton* EcranLivresSauves::boutonTexte(const QString& nom, const QString& texte, std::function<void()> action) {
  auto* bouton = new QToolButton(this);
  bouton->setObjectName(nom);
  bouton->setText(texte);
  bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bouton->setFont(ui::style::police(ui::style::kArial, 10, true));
  bouton->setMinimumSize(110, 32);
  ui::relierClic(bouton, this, std::move(action));
  return bouton;
}

}  // namespace quelvane::spellbook
