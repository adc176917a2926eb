#include "spellbook/LivreCr.h"
#include "spellbook/LivreOpen.h"

#include "spellbook/LivreAuto.h"
#include "spellbook/PerteDuLivre.h"
#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Generation.h"
#include "spellbook/logique/TablesLivre.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QApplication>
#include <QButtonGroup>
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
  Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Sablier() { QApplication::restoreOverrideCursor(); }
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
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Choix de la façon de créér un Livre de Magie"), this, 18));

  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  const int marge = ui::style::kBordurePanneau + 14;
  grille->setContentsMargins(marge, marge, marge, marge);
  grille->setVerticalSpacing(8);
  grille->setColumnMinimumWidth(0, 28);

  groupeChoix_ = new QButtonGroup(this);
  groupeTailles_ = new QButtonGroup(this);
  const QString textesChoix[] = {QStringLiteral("Manuel"), QStringLiteral("Automatique"),
                                 QStringLiteral("Imprimer un Livre existant")};
  for (int i = 0; i < 3; ++i) {
    choix_[i] = option(QStringLiteral("OChoix(%1)").arg(i), textesChoix[i], panneau);
    groupeChoix_->addButton(choix_[i], i);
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
  grille->setColumnMinimumWidth(1, 20);
  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, textes::kRetour, [this] { fermer(); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Ajout du Sort au Livre"),
                                 [this] { valider(); }));
  colonne->addLayout(boutons);
}

bool LivreCr::chargement() {
  activerAutomatique(false);
  etatCourant().ouvert = false;
  return true;
}

void LivreCr::activerAutomatique(bool actif) {
  for (QWidget* w : {static_cast<QWidget*>(tailles_[0]), static_cast<QWidget*>(tailles_[1]),
                     static_cast<QWidget*>(nivMin_), static_cast<QWidget*>(nivMax_)})
    w->setEnabled(actif);
}

void LivreCr::choisirFacon(int index) {
  ui::jouerClic();
  etatCourant().ind = static_cast<short>(index);
  choix_[static_cast<std::size_t>(index)]->setChecked(true);
  activerAutomatique(index == 1);
}

void LivreCr::choisirTaille(int index) {
  ui::jouerClic();
  const int taille = index == 0 ? 100 : 50;
  etatCourant().tLivre = taille;
  tailles_[static_cast<std::size_t>(index)]->setChecked(true);
  fixerTailleLivre(ui::etat().donnees.baseLivre(), taille);
}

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
    etat.totpage = 0;
    LivreOpen::ouvrirPour(LivreOpen::But::Imprimer, this);
  } else if (etat.ind == 1) {
    const bool tailleValide = etat.tLivre == 50 || etat.tLivre == 100;
    if (!tailleValide)
      ui::afficherMessage(this, ui::Icone::Erreur, textes::kChoisirType, ui::Boutons::Ok, textes::kTitreErreur);
    const auto bornes = bornesDesNiveaux(nivMin_->text(), nivMax_->text());
    if (const auto refus = refusDesNiveaux(nivMin_->text(), nivMax_->text()))
      ui::afficherMessage(this, ui::Icone::Erreur, *refus, ui::Boutons::Ok, textes::kTitreErreur);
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

}  // namespace quelvane::spellbook
