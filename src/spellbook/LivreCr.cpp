/*
 * Lets the user pick one of four ways to get a book, then carries out that choice. A click writes
 * the way and the size into the session state and greys out the fields that do not apply; valider
 * later reads the state, not the radio buttons. From there the manual way opens Livre, printing
 * opens LivreOpen, and the two generated ways fill the book base and show the result in LivreAuto.
 * The level bounds and the non-player magician's details are read from their fields only at
 * validation.
 */
#include "spellbook/LivreCr.h"
#include "spellbook/LivreOpen.h"

#include "spellbook/LivreAuto.h"
#include "spellbook/PerteDuLivre.h"
#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Generation.h"
#include "spellbook/logique/LivrePnj.h"
#include "spellbook/logique/LivreRegle.h"
#include "profils/logique/TablesRegles.h"
#include "spellbook/logique/TablesLivre.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelvane::spellbook {

namespace {

// Le sablier le temps de la validation, rendu même si elle échoue.
struct Sablier {
  // Qt stacks override cursors, so each one set needs exactly one restore; the destructor gives it
  // on every way out of valider, early return or exception.
  Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Sablier() { QApplication::restoreOverrideCursor(); }
  // A copy would run the destructor twice and restore one cursor too many.
  Sablier(const Sablier&) = delete;
  Sablier& operator=(const Sablier&) = delete;
};

QRadioButton* option(const QString& nom, const QString& texte, QWidget* parent) {
  auto* o = new QRadioButton(texte, parent);
  o->setObjectName(nom);
  o->setFont(ui::style::police(ui::style::kTimes, 11, true));
  return o;
}

}  // namespace

LivreCr::LivreCr() : Ecran(ui::NomEcran::LivreCr, QStringLiteral("Création d'un Livre de Magie")) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(QStringLiteral("Choix de la façon de créér un Livre de Magie"), this, 18));

  auto* panneau = new ui::style::Panneau(this);
  auto* grille = ui::style::grilleDans(panneau, 14);
  grille->setVerticalSpacing(8);
  grille->setColumnMinimumWidth(0, 28);

  // All the radio buttons share one parent, and Qt makes such buttons mutually exclusive by
  // default. Two groups keep the choices apart; without them, ticking a size would untick the way
  // of making the book.
  groupeChoix_ = new QButtonGroup(this);
  groupeTailles_ = new QButtonGroup(this);
  const QString textesChoix[] = {QStringLiteral("Manuel"), QStringLiteral("Automatique"),
                                 QStringLiteral("Imprimer un Livre existant"),
                                 QStringLiteral("Livre au hasard d'un Magicien non joueur (PNJ)")};
  for (int i = 0; i < 4; ++i) {
    choix_[i] = option(QStringLiteral("OChoix(%1)").arg(i), textesChoix[i], panneau);
    groupeChoix_->addButton(choix_[i], i);
    // The clicked signal comes from a user's click and not from setChecked, so choisirFacon can
    // tick the button itself without being called again.
    relier(choix_[i], &QRadioButton::clicked, [this, i] { choisirFacon(i); });
  }
  const QString textesTailles[] = {textes::kLivreNormal, textes::kLivreVoyage};
  for (int i = 0; i < 2; ++i) {
    tailles_[i] = option(QStringLiteral("OLivre(%1)").arg(i), textesTailles[i], panneau);
    groupeTailles_->addButton(tailles_[i], i);
    relier(tailles_[i], &QRadioButton::clicked, [this, i] { choisirTaille(i); });
  }
  auto niveau = [panneau](const QString& nom) {
    auto* boite = new QLineEdit(panneau);
    boite->setObjectName(nom);
    boite->setAlignment(Qt::AlignCenter);
    boite->setFixedWidth(56);
    boite->setFont(ui::style::police(ui::style::kArial, 10, true));
    // Grisée, la boîte doit se voir grisée : le blanc du style laisserait croire qu'on peut y taper.
    QPalette p = boite->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, ui::style::kGrisBouton);
    boite->setPalette(p);
    return boite;
  };
  nivMin_ = niveau(QStringLiteral("TNivMin"));
  nivMax_ = niveau(QStringLiteral("TNivMax"));

  grille->addWidget(choix_[0], 0, 0, 1, 3);
  grille->addWidget(choix_[1], 1, 0, 1, 3);
  grille->addWidget(ui::style::legende(QStringLiteral("Taille du Livre (50/100 pages)"), panneau, 11), 2, 1, 1, 2);
  grille->addWidget(tailles_[0], 3, 2);
  grille->addWidget(tailles_[1], 4, 2);
  grille->addWidget(ui::style::legende(QStringLiteral("Intervalle des Niveau des Sorts contenus dans le Livre (1-9)"),
                                       panneau, 11),
                    5, 1, 1, 2);
  auto* niveaux = new QHBoxLayout;
  niveaux->addWidget(nivMin_);
  niveaux->addWidget(ui::style::legende(QStringLiteral("et"), panneau, 11));
  niveaux->addWidget(nivMax_);
  niveaux->addStretch();
  grille->addLayout(niveaux, 6, 2);
  grille->addWidget(choix_[2], 7, 0, 1, 3);
  // Le magicien non joueur : son niveau, son Intelligence et sa spécialité font son livre.
  grille->addWidget(choix_[3], 8, 0, 1, 3);
  niveauPnj_ = new QSpinBox(panneau);
  niveauPnj_->setObjectName(QStringLiteral("TNivPnj"));
  niveauPnj_->setRange(profils::kNiveauLanceurMin, profils::kNiveauLanceurMax);
  niveauPnj_->setValue(5);
  intelligencePnj_ = new QSpinBox(panneau);
  intelligencePnj_->setObjectName(QStringLiteral("TIntPnj"));
  intelligencePnj_->setRange(profils::TablesRegles::programme().intelligenceMinimaleMage(), 25);
  // Qt brings the value back into the range: if the minimum from the rules were above 15, the
  // field would start at that minimum.
  intelligencePnj_->setValue(15);
  ecolePnj_ = new QComboBox(panneau);
  ecolePnj_->setObjectName(QStringLiteral("CEcolePnj"));
  ecolePnj_->addItem(QStringLiteral("Aucune (magicien)"), QString());
  // The label shows the specialist and the school, but only the school is stored as the entry's
  // data, and that data is what genererPnj reads.
  for (const profils::Specialite& s : profils::TablesRegles::programme().specialites())
    ecolePnj_->addItem(QStringLiteral("%1 (%2)").arg(s.specialiste, s.ecole), s.ecole);
  auto* pnj = new QHBoxLayout;
  pnj->setSpacing(8);
  pnj->addWidget(ui::style::legende(QStringLiteral("Niveau"), panneau, 11));
  pnj->addWidget(niveauPnj_);
  pnj->addWidget(ui::style::legende(QStringLiteral("Intelligence"), panneau, 11));
  pnj->addWidget(intelligencePnj_);
  pnj->addWidget(ui::style::legende(QStringLiteral("Spécialité"), panneau, 11));
  pnj->addWidget(ecolePnj_);
  pnj->addStretch();
  grille->addLayout(pnj, 9, 1, 1, 2);
  grille->setColumnMinimumWidth(1, 20);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(textes::kRetour);
  boutons->addWidget(boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Ajout du Sort au Livre"),
                                 [this] { valider(); }));
  colonne->addLayout(boutons);
}

bool LivreCr::chargement() {
  activerAutomatique(false);
  activerPnj(false);
  etatCourant().ouvert = false;
  return true;
}

void LivreCr::activerAutomatique(bool actif) {
  for (QWidget* w : {static_cast<QWidget*>(tailles_[0]), static_cast<QWidget*>(tailles_[1]),
                     static_cast<QWidget*>(nivMin_), static_cast<QWidget*>(nivMax_)})
    w->setEnabled(actif);
}

void LivreCr::activerPnj(bool actif) {
  for (QWidget* w : {static_cast<QWidget*>(niveauPnj_), static_cast<QWidget*>(intelligencePnj_),
                     static_cast<QWidget*>(ecolePnj_)})
    w->setEnabled(actif);
}

// Stores the index that valider will branch on, then adjusts the fields: 0 and 2 leave them all
// greyed out, 1 enables the sizes and level bounds, 3 the sizes and the magician's fields.
void LivreCr::choisirFacon(int index) {
  ui::jouerClic();
  etatCourant().ind = static_cast<short>(index);
  choix_[static_cast<std::size_t>(index)]->setChecked(true);
  // La taille vaut aussi pour le livre du magicien non joueur.
  activerAutomatique(index == 1);
  // Must come after activerAutomatique, which has just greyed out the sizes for index 3; in the
  // other order, no size could be picked for a non-player magician.
  for (QRadioButton* o : tailles_) o->setEnabled(index == 1 || index == 3);
  activerPnj(index == 3);
}

// Index 0 gives 100 pages and index 1 gives 50. The size goes both into the session state, which
// valider checks, and to the book base.
void LivreCr::choisirTaille(int index) {
  ui::jouerClic();
  const int taille = index == 0 ? 100 : 50;
  etatCourant().tLivre = taille;
  tailles_[static_cast<std::size_t>(index)]->setChecked(true);
  fixerTailleLivre(ui::etat().donnees.baseLivre(), taille);
}

// The question about losing the current book comes first, before the wait cursor, and a refusal
// leaves everything as it was. A way other than 0 to 3 does nothing.
void LivreCr::valider() {
  if (!accepterPerteDuLivre(this)) return;
  Sablier sablier;
  EtatLivres& etat = etatCourant();
  auto& donnees = ui::etat().donnees;
  // Le livre en cours n'est vidé qu'une fois le choix vérifié et engagé : un choix refusé ou une
  // ouverture annulée le laisse tel qu'il était.
  if (etat.ind == 0) {
    viderLivre(donnees.baseLivre());
    marquerLivreNeuf();
    ui::Ecrans::ouvrir(ui::NomEcran::Livre, this);
  } else if (etat.ind == 2) {
    // LivreOpen does not ask about the current book when it opens for printing: the question at
    // the top of valider stands for both.
    etat.totpage = 0;
    LivreOpen::ouvrirPour(LivreOpen::But::Imprimer, this);
  } else if (etat.ind == 3) {
    genererPnj();
  } else if (etat.ind == 1) {
    // A size not yet chosen equals neither 50 nor 100, so it fails here too, and the size is
    // dereferenced below only once this test has passed.
    const bool tailleValide = etat.tLivre == 50 || etat.tLivre == 100;
    if (!tailleValide)
      ui::afficherMessage(this, ui::Icone::Erreur, textes::kChoisirType, ui::Boutons::Ok, ui::kTitreErreur);
    // Size and levels are checked independently, so a user with both wrong sees both messages in
    // one go. Generation needs both to pass.
    const auto bornes = bornesDesNiveaux(nivMin_->text(), nivMax_->text());
    if (const auto refus = refusDesNiveaux(nivMin_->text(), nivMax_->text()))
      ui::afficherMessage(this, ui::Icone::Erreur, *refus, ui::Boutons::Ok, ui::kTitreErreur);
    if (tailleValide && bornes) {
      viderLivre(donnees.baseLivre());
      genererLivre(donnees.baseSorts(), donnees.baseLivre(), bornes->first, bornes->second, *etat.tLivre,
                   SourceHasard::courante(), etat);
      marquerLivreChange();
      if (auto* resultat = ui::Ecrans::obtenir<LivreAuto>(ui::NomEcran::LivreAuto)) {
        resultat->recharger();
        resultat->ouvrirDepuis(this);
      }
    }
  }
}

// Works like the automatic way, but stops at the first problem: the size is checked before the
// request is built, since the request dereferences it.
void LivreCr::genererPnj() {
  EtatLivres& etat = etatCourant();
  auto& donnees = ui::etat().donnees;
  if (etat.tLivre != 50 && etat.tLivre != 100) {
    ui::afficherMessage(this, ui::Icone::Erreur, textes::kChoisirType, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  const DemandePnj demande{niveauPnj_->value(), intelligencePnj_->value(), ecolePnj_->currentData().toString(),
                           *etat.tLivre};
  const LivrePnj livre = genererLivrePnj(donnees.baseSorts(), donnees.baseLivre(), demande, SourceHasard::courante(), etat);
  // Leaving here keeps the owner, the name and the unsaved mark of the current book, which are
  // changed only after a successful generation.
  if (livre.refus) {
    ui::afficherMessage(this, ui::Icone::Erreur, *livre.refus, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // Un magicien non joueur n'a pas de profil : le livre n'appartient à personne.
  fixerProprietaireEnCours(donnees.baseJoueur(), std::nullopt);
  // The order matters: marquerLivreNeuf clears the name but also the unsaved mark, which
  // marquerLivreChange then sets. Swapped, the book just generated would count as having nothing
  // to lose.
  marquerLivreNeuf();
  marquerLivreChange();
  if (auto* resultat = ui::Ecrans::obtenir<LivreAuto>(ui::NomEcran::LivreAuto)) {
    resultat->recharger();
    resultat->ouvrirDepuis(this);
  }
}

}  // namespace quelvane::spellbook
