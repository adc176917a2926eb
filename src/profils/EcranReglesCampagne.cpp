/*
 * Shows the campaign's spell settings and writes them to the player database on request. Loading
 * fills the widgets and keeps a text snapshot of the settings read. Closing builds the settings
 * again from the widgets, compares their text with the snapshot, and asks what to do if the two
 * differ. Saving writes the settings built in the same way and then moves the snapshot, so a
 * screen just saved closes without a question.
 */
#include "profils/EcranReglesCampagne.h"

#include "profils/logique/ReglesCampagne.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quelvane::profils {

namespace {

QCheckBox* caseACocher(const QString& nom, const QString& texte, QWidget* parent) {
  auto* c = new QCheckBox(texte, parent);
  c->setObjectName(nom);
  c->setFont(ui::style::police(ui::style::kTimes, 11, true));
  return c;
}

// Les réglages d'un écran en un texte, pour voir d'un coup s'ils ont changé.
QString enTexte(const ReglesCampagne& r) {
  // A setting left out of this text could change without the closing question being asked. With
  // the roll on, the cost on, 100 gold and 2 days, the text starts 1|1|100|2| and ends with the
  // key of the minor access.
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(r.jetApprentissage)
      .arg(r.coutCopie.compte)
      .arg(r.coutCopie.orParNiveau)
      .arg(r.coutCopie.joursParNiveau)
      .arg(cleAccesMineur(r.accesMineur));
}

}  // namespace

EcranReglesCampagne::EcranReglesCampagne()
    : Ecran(ui::NomEcran::ReglesCampagne, QStringLiteral("Règles de la Campagne")) {
  auto* colonne = ui::style::colonneEcran(this, ui::style::Marges::Serrees);
  colonne->addWidget(ui::style::titre(QStringLiteral("Règles de la Campagne"), this, 18));
  auto* panneau = new ui::style::Panneau(this);
  auto* grille = ui::style::grilleDans(panneau, 10);
  grille->setVerticalSpacing(6);

  jet_ = caseACocher(QStringLiteral("CJetApprendre"),
                     QStringLiteral("Jet pour apprendre chaque sort copié (chance de l'Intelligence)"), panneau);
  grille->addWidget(jet_, 0, 0, 1, 3);
  cout_ = caseACocher(QStringLiteral("CCoutCopie"), QStringLiteral("La copie d'un sort coûte, par niveau du sort :"),
                      panneau);
  grille->addWidget(cout_, 1, 0, 1, 3);
  orParNiveau_ = new QSpinBox(panneau);
  orParNiveau_->setObjectName(QStringLiteral("SOr"));
  // A QSpinBox stops at 99 by default, so the range has to be set before chargement() puts a
  // larger price in it.
  orParNiveau_->setRange(0, 100000);
  orParNiveau_->setSuffix(QStringLiteral(" po"));
  joursParNiveau_ = new QSpinBox(panneau);
  joursParNiveau_->setObjectName(QStringLiteral("SJours"));
  joursParNiveau_->setRange(0, 365);
  joursParNiveau_->setSuffix(QStringLiteral(" jour(s)"));
  auto* prix = new QHBoxLayout;
  prix->addSpacing(24);
  prix->addWidget(orParNiveau_);
  prix->addWidget(ui::style::legende(QStringLiteral("et"), panneau, 11));
  prix->addWidget(joursParNiveau_);
  prix->addStretch();
  grille->addLayout(prix, 2, 0, 1, 3);
  grille->addWidget(ui::style::legende(QStringLiteral("Accès mineur d'un prêtre"), panneau, 11), 3, 0, 1, 3);
  // The index is the meaning: 0 is levels 1 to 3, 1 is all levels. chargement() and
  // reglesSaisies() rely on this order, and the exclusive group keeps one button checked at most.
  auto* groupe = new QButtonGroup(this);
  const QString textes[] = {QStringLiteral("Sorts des niveaux 1 à 3 de ses sphères mineures"),
                            QStringLiteral("Sorts de tous les niveaux de ses sphères mineures")};
  for (int i = 0; i < 2; ++i) {
    acces_[static_cast<std::size_t>(i)] = new QRadioButton(textes[i], panneau);
    acces_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("OAcces(%1)").arg(i));
    acces_[static_cast<std::size_t>(i)]->setFont(ui::style::police(ui::style::kTimes, 11, true));
    groupe->addButton(acces_[static_cast<std::size_t>(i)], i);
    grille->addWidget(acces_[static_cast<std::size_t>(i)], 4 + i, 1, 1, 2);
  }
  // Column 0 is empty on the two radio button rows, so its width indents them by the same 24
  // pixels as the price row.
  grille->setColumnMinimumWidth(0, 24);
  colonne->addWidget(panneau);
  relier(cout_, &QCheckBox::toggled, [this](bool compte) {
    orParNiveau_->setEnabled(compte);
    joursParNiveau_->setEnabled(compte);
  });

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"));
  boutons->addWidget(boutonImage(QStringLiteral("CEnrg"), ui::Image::Enregistrer,
                                 QStringLiteral("Enregistrer les Règles de la Campagne"), [this] { enregistrer(); }));
  colonne->addLayout(boutons);
}

bool EcranReglesCampagne::chargement() {
  const ReglesCampagne r = lireReglesCampagne(ui::etat().donnees.baseJoueur());
  jet_->setChecked(r.jetApprentissage);
  cout_->setChecked(r.coutCopie.compte);
  orParNiveau_->setValue(r.coutCopie.orParNiveau);
  joursParNiveau_->setValue(r.coutCopie.joursParNiveau);
  // toggled is emitted when the state changes, so a box already in the state read would not reach
  // the handler. The price fields are therefore set here as well.
  orParNiveau_->setEnabled(r.coutCopie.compte);
  joursParNiveau_->setEnabled(r.coutCopie.compte);
  acces_[r.accesMineur == AccesMineur::Niveaux1a3 ? 0 : 1]->setChecked(true);
  lu_ = enTexte(r);
  return true;
}

namespace {
// Takes just the second radio button: when it is not checked, the access is levels 1 to 3.
ReglesCampagne reglesSaisies(const QCheckBox* jet, const QCheckBox* cout, const QSpinBox* po, const QSpinBox* jours,
                             const QRadioButton* tous) {
  ReglesCampagne r;
  r.jetApprentissage = jet->isChecked();
  r.coutCopie.compte = cout->isChecked();
  // The prices are read even when the cost is switched off and their fields are disabled, so they
  // are kept for the day it is switched on again.
  r.coutCopie.orParNiveau = po->value();
  r.coutCopie.joursParNiveau = jours->value();
  r.accesMineur = tous->isChecked() ? AccesMineur::TousNiveaux : AccesMineur::Niveaux1a3;
  return r;
}
}  // namespace

// Compares values, not gestures: a setting changed and then put back gives the same text and no
// question.
bool EcranReglesCampagne::change() const {
  return enTexte(reglesSaisies(jet_, cout_, orParNiveau_, joursParNiveau_, acces_[1])) != lu_;
}

void EcranReglesCampagne::enregistrer() {
  const ReglesCampagne r = reglesSaisies(jet_, cout_, orParNiveau_, joursParNiveau_, acces_[1]);
  ecrireReglesCampagne(ui::etat().donnees.baseJoueur(), r);
  // The snapshot moves after the write, so if the write throws, the settings still count as
  // changed.
  lu_ = enTexte(r);
  ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Les règles de la campagne sont enregistrées."));
}

bool EcranReglesCampagne::accepterFermeture() {
  if (!change()) return true;
  // Des réglages changés ne partent pas sans question.
  switch (ui::demanderEnregistrement(this, QStringLiteral("Les règles de la campagne ont changé. Les enregistrer ?"),
                                     QStringLiteral("Règles de la Campagne"))) {
    case ui::Reponse::Enregistrer:
      enregistrer();
      return true;
    case ui::Reponse::Abandonner:
      return true;
    // Any other answer keeps the screen open with the input as it stands.
    default:
      return false;
  }
}

}  // namespace quelvane::profils
