#include "app/EcransConnus.h"

#include "app/Autres.h"
#include "app/Demarrage.h"
#include "catalogue/EcranTableReference.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/NavigateurSorts.h"
#include "catalogue/RechercheSorts.h"
#include "deities/ChoixDieux.h"
#include "echange/EcranExport.h"
#include "echange/EcranImport.h"
#include "echange/EcranSauvegardes.h"
#include "deities/Dieux.h"
#include "deities/FicheAcces.h"
#include "deities/ListesAcces.h"
#include "priestlist/Liste.h"
#include "profils/EcranProfils.h"
#include "profils/EcranReglesCampagne.h"
#include "priestlist/ListeSorts.h"
#include "priestlist/ListeSpec.h"
#include "profils/SortsDuJour.h"
#include "spellbook/Livre.h"
#include "spellbook/LivreAuto.h"
#include "spellbook/LivreCr.h"
#include "spellbook/LivreOpen.h"
#include "spellbook/LivreSave.h"
#include "ui/Ecran.h"

namespace quelvane::app {

void enregistrerEcrans() {
  using ui::Ecrans;
  using ui::NomEcran;
  Ecrans::enregistrer(NomEcran::Demarrage, [] { return new Demarrage; });
  Ecrans::enregistrer(NomEcran::Autres, [] { return new Autres; });
  Ecrans::enregistrer(NomEcran::Parametres, [] { return new Parametres; });
  using catalogue::EcranTableReference;
  for (auto genre : {EcranTableReference::Genre::CoutMage, EcranTableReference::Genre::CoutPretre,
                     EcranTableReference::Genre::Entropiste})
    Ecrans::enregistrer(EcranTableReference::nomEcran(genre), [genre] { return new EcranTableReference(genre); });
  // Les navigateurs de sorts (menu principal) et les fiches qu'ils ouvrent : `EcolesSorts` et `Mages`,
  // `SphèresSorts` et `Prêtres`.
  for (auto genre : {catalogue::GenreSort::Mage, catalogue::GenreSort::Pretre}) {
    Ecrans::enregistrer(catalogue::nomNavigateur(genre), [genre] { return new catalogue::NavigateurSorts(genre); });
    Ecrans::enregistrer(catalogue::nomFiche(genre), [genre] { return new catalogue::FicheSortEcran(genre); });
  }
  // Le livre de magicien : le choix (menu principal) et les écrans qu'il ouvre.
  Ecrans::enregistrer(NomEcran::LivreCr, [] { return new spellbook::LivreCr; });
  Ecrans::enregistrer(NomEcran::Livre, [] { return new spellbook::Livre; });
  Ecrans::enregistrer(NomEcran::LivreAuto, [] { return new spellbook::LivreAuto; });
  Ecrans::enregistrer(NomEcran::LivreSave, [] { return new spellbook::LivreSave; });
  Ecrans::enregistrer(NomEcran::LivreOpen, [] { return new spellbook::LivreOpen; });
  // La recherche dans les deux catalogues (menu principal, « &Rechercher » du cadre).
  Ecrans::enregistrer(NomEcran::RechercheSorts, [] { return new catalogue::RechercheSorts; });
  // La liste des sorts d'un prêtre (menu principal) et les écrans qu'elle ouvre par-dessus elle.
  Ecrans::enregistrer(NomEcran::Liste, [] { return new priestlist::Liste; });
  Ecrans::enregistrer(NomEcran::ListeSpec, [] { return new priestlist::ListeSpec; });
  Ecrans::enregistrer(NomEcran::ListeSorts, [] { return new priestlist::ListeSorts; });
  // Les divinités (Autres) : le navigateur et la fiche qu'il ouvre, que la liste du prêtre ouvre aussi.
  Ecrans::enregistrer(NomEcran::ChoixDieux, [] { return new deities::ChoixDieux; });
  Ecrans::enregistrer(NomEcran::Dieux, [] { return new deities::Dieux; });
  // Les prêtres spécialistes et les autres lanceurs (Paramètres), et leurs fiches d'accès aux sphères.
  Ecrans::enregistrer(NomEcran::PSpecialListe, [] { return new deities::PSpecialListe; });
  Ecrans::enregistrer(NomEcran::LanceurListe, [] { return new deities::LanceurListe; });
  Ecrans::enregistrer(NomEcran::PSpecialVisual, [] { return new deities::FicheAcces(deities::GenreAcces::Specialiste); });
  Ecrans::enregistrer(NomEcran::LanceurVisual, [] { return new deities::FicheAcces(deities::GenreAcces::Lanceur); });
  // L'échange et les sauvegardes (menu « &Données » du cadre).
  Ecrans::enregistrer(NomEcran::Exporter, [] { return new echange::EcranExport; });
  Ecrans::enregistrer(NomEcran::Importer, [] { return new echange::EcranImport; });
  Ecrans::enregistrer(NomEcran::Sauvegardes, [] { return new echange::EcranSauvegardes; });
  // Les profils des lanceurs (menu principal, livre, liste) et les règles de la campagne (profils, Paramètres).
  Ecrans::enregistrer(NomEcran::Profils, [] { return new profils::EcranProfils; });
  Ecrans::enregistrer(NomEcran::ReglesCampagne, [] { return new profils::EcranReglesCampagne; });
  // Les sorts du jour d'un lanceur (menu principal, fiche d'un profil).
  Ecrans::enregistrer(NomEcran::SortsDuJour, [] { return new profils::SortsDuJour; });
  // Une ligne par écran, quand il existe, et le bouton de menu qui y mène s'active :
  //   EcolesSorts, SphèresSorts, LivreCr, Liste (menu principal) ;
  //   ChoixDieux, Entropiste, CoûtMage, CoûtPrêtre (Autres) ; PSpécialListe, LanceurListe (Paramètres) ;
  //   puis les écrans qu'ouvrent ceux-là (Mages, Prêtres, Dieux, Livre, LivreAuto…).
}

}  // namespace quelvane::app
