/*
 * Fills two fixed sub-menus, the second reached from the last entry of the first. Each constructor
 * gives MenuEcran its screen name and title, then passes garnirSousMenu a heading, the entries in
 * order and a return name. Entries point to their targets by ui::NomEcran, so no target class is
 * needed here, but a target must be registered in ui::Ecrans for its entry to lead anywhere.
 */
#include "app/Autres.h"

#include "ui/Etat.h"

namespace quelvane::app {

Autres::Autres() : MenuEcran(ui::NomEcran::Autres, QStringLiteral("Autres Documents")) {
  using ui::Image;
  garnirSousMenu(
      QStringLiteral("Autres Documents"),
      {entreeVers(QStringLiteral("BDieux"), Image::Dieux, QStringLiteral("Dieux"), ui::NomEcran::ChoixDieux),
       entreeVers(QStringLiteral("VarEntro"), Image::Entropiste, QStringLiteral("Variation du niveau d'un entropiste"),
                  ui::NomEcran::Entropiste),
       entreeVers(QStringLiteral("CoûtsMage"), Image::CoutsMage, QStringLiteral("Coûts des Sorts de Magiciens"),
                  ui::NomEcran::CoutMage),
       entreeVers(QStringLiteral("CoûtsPrêtre"), Image::CoutsPretre, QStringLiteral("Coût des Sorts de Prêtres"),
                  ui::NomEcran::CoutPretre),
       entreeVers(QStringLiteral("Paramètre"), Image::Parametres, QStringLiteral("Paramètres"), ui::NomEcran::Parametres)},
      QStringLiteral("Retour"));
}

Parametres::Parametres() : MenuEcran(ui::NomEcran::Parametres, QStringLiteral("Paramètres")) {
  using ui::Image;
  // Image::Parametres serves twice, for the entry in Autres that leads here and for the campaign
  // rules below, so changing that picture alters both menus.
  garnirSousMenu(QStringLiteral("Paramètres"),
                 {entreeVers(QStringLiteral("CSpéc"), Image::Specialistes, QStringLiteral("Prêtres Spécialistes"),
                             ui::NomEcran::PSpecialListe),
                  entreeVers(QStringLiteral("CLanceur"), Image::Lanceurs,
                             QStringLiteral("Autres Lanceurs de Sorts cléricaux"), ui::NomEcran::LanceurListe),
                  entreeVers(QStringLiteral("CRègles"), Image::Parametres, QStringLiteral("Règles de la Campagne"),
                             ui::NomEcran::ReglesCampagne)},
                 QStringLiteral("CRetour"));
}

}  // namespace quelvane::app
