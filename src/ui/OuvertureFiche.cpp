#include "ui/OuvertureFiche.h"

#include "ui/Services.h"
#include "ui/Textes.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace quelvane::ui {

EcranFiche::EcranFiche(const NomEcran& nom, const QString& legende) : Ecran(nom, legende) {
  connect(this, &Ecran::ferme, this, [this] { terminer(); });
}

EcranFiche* EcranFiche::ouvrir(const NomEcran& nom, Ecran* ouvreur, const OuvertureFiche& ouverture) {
  if (auto* deja = Ecrans::charge<EcranFiche>(nom); deja && deja->enCours_) {
    if (deja->ouvreur_ != ouvreur) {
      // Ouverte pour un autre, elle tient peut-être une saisie en cours : la réécrire ferait
      // enregistrer ce qu'on y ouvrirait à la place de ce qu'elle tient. Un écran l'a peut-être
      // recouverte : elle passe devant, pour que le joueur voie de quoi on parle, sans relire ses boîtes.
      if (QMdiSubWindow* fenetre = deja->sousFenetre(); fenetre && fenetre->isVisible()) {
        fenetre->raise();
        if (fenetre->mdiArea()) fenetre->mdiArea()->setActiveSubWindow(fenetre);
      }
      afficherMessage(ouvreur, Icone::Avertissement,
                      QStringLiteral("La fiche « %1 » est déjà ouverte : elle est maintenant devant.\nEnregistrez-la "
                                     "ou fermez-la avant d'y ouvrir autre chose.")
                          .arg(deja->windowTitle()),
                      Boutons::Ok, kTitreAttention);
      return nullptr;
    }
    deja->terminer();
  }
  auto* fiche = Ecrans::obtenir<EcranFiche>(nom);
  if (fiche == nullptr) return nullptr;
  fiche->ouverture_ = ouverture;
  fiche->ouvreur_ = ouvreur;
  fiche->fin_ = FinFiche::Annulee;
  fiche->enCours_ = true;
  fiche->recevoir(fiche->ouverture_);
  fiche->ouvrirDepuis(ouvreur, ouverture.placement);
  return fiche;
}

void EcranFiche::noterFin(FinFiche fin) {
  if (fin_ != FinFiche::Supprimee) fin_ = fin;
}

void EcranFiche::terminer() {
  if (!enCours_) return;
  enCours_ = false;
  emit terminee(fin_);
}

}  // namespace quelvane::ui
