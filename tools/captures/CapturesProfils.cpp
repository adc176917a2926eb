// Les profils des lanceurs, avec un magicien et un prêtre de la base de référence, et les règles de la
// campagne.
#include "Captures.h"

#include "profils/EcranProfils.h"
#include "profils/logique/Profils.h"
#include "ui/Etat.h"

#include <QListWidget>

namespace quelvane::captures {

namespace {

// Makes sure at least one profile exists, then captures the profiles screen with its first row
// selected and the campaign rules opened from it. The rules are closed before the screen they were
// opened from.
void capturerProfils(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  auto& donnees = ui::etat().donnees;
  profils::Profils tous(donnees.baseJoueur(), donnees.baseSorts());
  // Steps run sorted by name and "7-profils" comes before "Jour", so the profile that step adds is
  // not in the list yet.
  if (tous.liste().isEmpty()) {
    profils::Profil mage;
    mage.nom = QStringLiteral("Mirela l'Illusionniste");
    mage.classe = profils::Classe::Specialiste;
    mage.ecole = QStringLiteral("Illusion");
    mage.niveau = 9;
    mage.intelligence = 15;
    mage.notes = QStringLiteral("Apprentie de la tour de Blackstaff.");
    // A refusal marks the run as failed but does not stop the step; the screen is still captured.
    if (const auto refus = tous.ajouter(mage)) captures.echec(*refus);
  }
  auto* ecran = ui::Ecrans::ouvrir(ui::NomEcran::Profils, menu);
  if (!ecran) return captures.echec(QStringLiteral("Profils ne s'est pas ouvert"));
  if (auto* liste = ecran->findChild<QListWidget*>(QStringLiteral("LProfils")); liste && liste->count() > 0)
    liste->setCurrentRow(0);
  captures.ecrire(&fond, QStringLiteral("Profils"));
  auto* regles = ui::Ecrans::ouvrir(ui::NomEcran::ReglesCampagne, ecran, ui::Ouverture::ResterDessous);
  if (!regles) return captures.echec(QStringLiteral("RèglesCampagne ne s'est pas ouvert"));
  captures.ecrire(&fond, QStringLiteral("RèglesCampagne"));
  fermerEcran(regles);
  fermerEcran(ecran);
}

// Declaring both screens keeps main from also capturing them in its general pass.
const InscriptionCaptures inscription("7-profils", &capturerProfils,
                                      {&ui::NomEcran::Profils, &ui::NomEcran::ReglesCampagne});

}  // namespace

}  // namespace quelvane::captures
