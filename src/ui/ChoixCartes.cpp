/*
 * Takes a set of spell cards from its source to the printer or the preview, asking for the card
 * format on the way. imprimerCartesDe builds the set first, because the dialog shows its title and
 * its number of spells, then passes the set and the answer on to imprimerCartes. The dialog prints
 * nothing itself: it records a format and a preview flag, which demanderCartes reads back once
 * exec() has returned. The format last confirmed is shared by later dialogs through a static
 * variable.
 */
#include "ui/ChoixCartes.h"

#include "data/Base.h"
#include "ui/Aide.h"
#include "ui/Boites.h"
#include "ui/Clic.h"
#include "ui/Echec.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace quelvane::ui {

namespace {

// Le dernier format choisi : qui imprime ses cartes en A6 les veut en A6 la fois suivante.
data::cartes::FormatCarte& dernierFormat() {
  // Lives as long as the process and is not stored here, so each launch starts again from Jeu.
  // Only choisir() writes to it, so a cancelled dialog leaves the previous choice in place.
  static data::cartes::FormatCarte format = data::cartes::FormatCarte::Jeu;
  return format;
}

// Only 1 takes the singular wording. 0 would give "0 sorts", but imprimerCartesDe returns before
// opening the dialog on an empty set.
QString texteNombre(int n) {
  return n == 1 ? QStringLiteral("1 sort, une carte au moins") : QStringLiteral("%1 sorts, une carte au moins pour chacun").arg(n);
}

}  // namespace

ChoixCartes::ChoixCartes(const QString& quoi, int nombreSorts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChoixCartes"));
  setWindowTitle(QStringLiteral("Cartes de sorts"));
  setModal(true);
  style::appliquerFenetre(this);

  auto* colonne = style::colonneEcran(this);
  colonne->addWidget(style::titre(QStringLiteral("Cartes de sorts"), this, 18));

  auto* panneau = new style::Panneau(this);
  auto* dansPanneau = new QVBoxLayout(panneau);
  dansPanneau->setContentsMargins(style::kBordurePanneau + 12, style::kBordurePanneau + 10,
                                  style::kBordurePanneau + 12, style::kBordurePanneau + 10);
  QLabel* sujet = style::legende(quoi, panneau, 12);
  sujet->setObjectName(QStringLiteral("LSujet"));
  sujet->setWordWrap(true);
  dansPanneau->addWidget(sujet);
  QLabel* nombre = style::legende(texteNombre(nombreSorts), panneau, 10);
  nombre->setObjectName(QStringLiteral("LNombre"));
  dansPanneau->addWidget(nombre);
  dansPanneau->addWidget(style::legende(QStringLiteral("Format des cartes :"), panneau, 12));
  jeu_ = new QRadioButton(QStringLiteral("Carte à jouer (63 × 88 mm, neuf par page, avec traits de coupe)"), panneau);
  jeu_->setObjectName(QStringLiteral("OFormat(0)"));
  a6_ = new QRadioButton(QStringLiteral("Grande carte A6 (105 × 148 mm, quatre par page)"), panneau);
  a6_->setObjectName(QStringLiteral("OFormat(1)"));
  // A button group is exclusive by default: checking one format unchecks the other, which lets
  // demande() look at a6_ alone.
  auto* groupe = new QButtonGroup(this);
  for (QRadioButton* r : {jeu_, a6_}) {
    r->setFont(style::police(style::kArial, 10, true));
    groupe->addButton(r);
    dansPanneau->addWidget(r);
  }
  (dernierFormat() == data::cartes::FormatCarte::A6 ? a6_ : jeu_)->setChecked(true);
  colonne->addWidget(panneau);

  // The action is moved into the connected lambda, since this helper and its parameters are gone
  // when a button is clicked.
  auto bouton = [this](const QString& nom, Image image, const QString& bulle, std::function<void()> action) {
    QToolButton* b = style::boutonImage(nom, image, bulle, this);
    connect(b, &QToolButton::clicked, this, [action = std::move(action)] {
      jouerClic();
      action();
    });
    return b;
  };
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(bouton(QStringLiteral("CRetour"), Image::Retour, QStringLiteral("Annuler"), [this] { reject(); }));
  boutons->addStretch();
  boutons->addWidget(bouton(QStringLiteral("CApercu"), Image::Visualiser,
                            QStringLiteral("Aperçu des cartes (imprimante ou fichier PDF au choix)"),
                            [this] { choisir(true); }));
  boutons->addWidget(bouton(QStringLiteral("CImprimer"), Image::Imprimer,
                            QStringLiteral("Impression des cartes sur l'imprimante par défaut"),
                            [this] { choisir(false); }));
  colonne->addLayout(boutons);
  // Le raccourci du cadre ne traverse pas une boîte modale : la sienne mène à la même aide.
  auto* aide = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(aide, &QShortcut::activated, this, [] { montrerAide(QStringLiteral("cartes")); });
}

// Both confirming buttons end here and differ only by the flag. accept() comes last, as it ends
// the exec() that demanderCartes is waiting on.
void ChoixCartes::choisir(bool apercu) {
  apercu_ = apercu;
  dernierFormat() = demande().format;
  accept();
}

DemandeCartes ChoixCartes::demande() const {
  return {a6_->isChecked() ? data::cartes::FormatCarte::A6 : data::cartes::FormatCarte::Jeu, apercu_};
}

// An empty result means the dialog was cancelled. After exec() the dialog is closed but not
// destroyed, so its radio buttons can still be read.
std::optional<DemandeCartes> demanderCartes(QWidget* parent, const QString& quoi, int nombreSorts) {
  ChoixCartes choix(quoi, nombreSorts, parent);
  if (choix.exec() != QDialog::Accepted) return std::nullopt;
  return choix.demande();
}

// False covers a failed source, an empty set and a cancelled dialog alike. Only ErreurBase is
// caught; another exception from the source reaches the caller.
bool imprimerCartesDe(QWidget* parent, const std::function<data::cartes::JeuCartes()>& source) {
  data::cartes::JeuCartes jeu;
  try {
    jeu = source();
  } catch (const data::ErreurBase& e) {
    direRefus(parent, QStringLiteral("Les cartes n'ont pas pu être préparées"), e);
    return false;
  }
  if (jeu.sorts.empty()) {
    afficherMessage(parent, Icone::Information, QStringLiteral("Il n'y a aucun sort à mettre en cartes."));
    return false;
  }
  const std::optional<DemandeCartes> demande =
      demanderCartes(parent, jeu.titre, static_cast<int>(jeu.sorts.size()));
  if (!demande) return false;
  // The set is moved away here, so its title and size have to be read before this point.
  const data::cartes::Cartes cartes(std::move(jeu), demande->format);
  return imprimerCartes(cartes, demande->apercu, parent);
}

}  // namespace quelvane::ui
