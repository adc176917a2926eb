/*
 * Turns a typed name into a saved copy of the current book. The caller hands over its own screen
 * and its spell list, then Enter or the save button runs one chain: check the name, confirm a
 * replacement, copy, mark the book as saved, refresh the names shown, close. A refusal, a declined
 * replacement or a failed copy leaves that chain early, with the screen still open and the book
 * not marked.
 */
#include "spellbook/LivreSave.h"

#include "spellbook/Livre.h"
#include "spellbook/LivreAuto.h"

#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/LivresSauves.h"
#include "ui/Copie.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::spellbook {

LivreSave::LivreSave()
    : EcranLivresSauves(ui::NomEcran::LivreSave, QStringLiteral("Sauvegarde du Livre"),
                        QStringLiteral("Veuillez indiquer le Nom  sous lequel le Livre sera sauvegardé"),
                        etatCourant().switchSave) {
  auto* ligneNom = new QHBoxLayout;
  ligneNom->addWidget(ui::style::legende(QStringLiteral("Nom"), this, 12));
  nom_ = new QLineEdit(this);
  nom_->setObjectName(QStringLiteral("TNom"));
  nom_->setFont(ui::style::police(ui::style::kArial, 10, true));
  ligneNom->addWidget(nom_, 1);
  colonne_->addLayout(ligneNom);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(boutonTexte(QStringLiteral("CEnrg"), QStringLiteral("Enregistrer"), [this] { enregistrer(); }));
  boutons->addWidget(boutonTexte(QStringLiteral("Cannul"), QStringLiteral("Annuler"), [this] { fermer(); }));
  boutons->addStretch();
  colonne_->addLayout(boutons);
  relier(nom_, &QLineEdit::returnPressed, [this] { enregistrer(); });
}

LivreSave* LivreSave::ouvrirPour(ui::Ecran* demandeur, const QTreeWidget* montre) {
  auto* sauve = ui::Ecrans::obtenir<LivreSave>(ui::NomEcran::LivreSave);
  if (!sauve) return nullptr;
  // Both pointers are overwritten at each opening, before the screen is shown, so a save never
  // counts the list of an earlier caller. A null list simply turns the count off.
  sauve->demandeur_ = demandeur;
  sauve->montre_ = montre;
  ui::Ecrans::ouvrir(ui::NomEcran::LivreSave, demandeur, ui::Ouverture::ResterDessous);
  return sauve;
}

// Le nom se tape d'abord : Entrée l'enregistre aussitôt.
QWidget* LivreSave::focusInitial() const { return nom_; }

void LivreSave::enregistrer() {
  const QString nom = nom_->text();
  // A filled optional means refusal and carries the text to show.
  if (const auto refus = refusDuNom(nom)) {
    ui::afficherMessage(this, ui::Icone::Erreur, *refus, ui::Boutons::Ok, ui::kTitreErreur);
    nom_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The order matters: the question is asked only when the name is already taken, and a new name
  // goes straight to the copy.
  if (livreExiste(dossierSauve(), nom) &&
      !ui::confirmerDestruction(this, ui::Icone::Question,
                                QStringLiteral("Un Livre nommé « %1 » est déjà sauvegardé.\n\nVoulez-vous le "
                                               "remplacer par le Livre en cours ?")
                                    .arg(nom),
                                ui::kTitreAttention)) {
    nom_->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, the next key typed replaces it.
    nom_->selectAll();
    return;
  }
  // Ce que montre l'écran qui a demandé la sauvegarde : le livre copié doit être celui-là.
  std::optional<int> montres;
  // The QPointers become null if the caller or its list is destroyed, and a hidden caller is not
  // counted either; the optional then stays empty. A visible list of 12 top-level rows gives 12.
  if (demandeur_ && demandeur_->estAffiche() && montre_) montres = montre_->topLevelItemCount();
  QString raisonCopie;
  const Sauvegarde resultat =
      sauverLivre(ui::etat().donnees.baseLivre(), dossierSauve(), nom,
                  [&raisonCopie](const QString& source, const QString& destination) {
                    // The copy writes its failure text into the same string whose address is
                    // passed below, so sauverLivre can read it after the callback returns.
                    return ui::copierFichier(source, destination, false, &raisonCopie);
                  },
                  &raisonCopie, montres);
  if (!resultat.reussie) {
    // L'écran reste ouvert avec le nom tapé : on peut le corriger.
    ui::afficherMessage(this, ui::Icone::Erreur, resultat.raison, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  marquerLivreSauve(nom);
  // Le livre sauvegardé garde son magicien : rouvert, il le retrouve.
  noterProprietaireSauve(ui::etat().donnees.baseJoueur(), nom);
  // These screens may not be loaded, hence the pointer tests. The refresh comes after the marking
  // so that it follows the new name.
  if (auto* livre = ui::Ecrans::charge<Livre>(ui::NomEcran::Livre)) livre->montrerNom();
  if (auto* resultat = ui::Ecrans::charge<LivreAuto>(ui::NomEcran::LivreAuto)) resultat->montrerNom();
  ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Livre Sauvegardé avec succès !"));
  fermer();
}

}  // namespace quelvane::spellbook
