#include "spellbook/LivreSave.h"

#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/LivresSauves.h"
#include "ui/Copie.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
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

void LivreSave::enregistrer() {
  const Sauvegarde resultat =
      sauverLivre(ui::etat().donnees.baseLivre(), dossierSauve(), nom_->text(),
                  [](const QString& source, const QString& destination) {
                    return ui::copierFichier(source, destination, false);
                  });
  if (!resultat.reussie) {
    // L'écran reste ouvert avec le nom tapé : on peut le corriger.
    ui::afficherMessage(this, ui::Icone::Erreur, resultat.raison, ui::Boutons::Ok, textes::kTitreErreur);
    return;
  }
  ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Livre Sauvegardé avec succès !"));
  fermer();
}

}  // namespace quelvane::spellbook
