#pragma once

#include "catalogue/logique/FicheSort.h"
#include "ui/Noms.h"

namespace quelvane::catalogue {

// Les écrans, la feuille et l'Origine propres à chaque genre de sort.
const ui::NomEcran& nomFiche(GenreSort genre);       // `Mages` ou `Prêtres`
const ui::NomEcran& nomNavigateur(GenreSort genre);  // `EcolesSorts` ou `SphèresSorts`
QString nomFeuilleSort(GenreSort genre);             // « MageImp » ou « PrêtreImp »
// L'Origine que pose le navigateur du genre en ouvrant la fiche (Mage ou Prêtre).
ui::Origine origineNavigateur(GenreSort genre);

// Modes de la fiche selon l'Origine lue à son ouverture : enregistrer, supprimer et imprimer ne
// sont offerts que depuis le navigateur ; `Mages` les garde aussi pour une Origine autre, que seul
// le livre (Livre) retire, alors que `Prêtres` ne les offre que pour Prêtre.
bool actionsPermises(GenreSort genre, ui::Origine origine);
// À la fermeture : le navigateur n'est remontré que pour son Origine ; sinon l'écran resté dessous se voit.
bool retourAuNavigateur(GenreSort genre, ui::Origine origine);

}  // namespace quelvane::catalogue
