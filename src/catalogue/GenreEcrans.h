#pragma once

#include "catalogue/logique/FicheSort.h"
#include "ui/OuvertureFiche.h"

namespace quelvane::catalogue {

// Les écrans, la feuille et le genre de fiche propres à chaque genre de sort.
const ui::NomEcran& nomFiche(GenreSort genre);       // `Mages` ou `Prêtres`
const ui::NomEcran& nomNavigateur(GenreSort genre);  // `EcolesSorts` ou `SphèresSorts`
QString nomFeuilleSort(GenreSort genre);             // « MageImp » ou « PrêtreImp »
ui::GenreFiche genreFiche(GenreSort genre);

// L'ouverture d'une fiche de sort sur une ligne lue : ses textes, et la boîte du dieu de `Prêtres`
// montrée selon la règle du « 0 ».
ui::OuvertureFiche ouvertureSort(GenreSort genre, ui::ModeFiche mode, std::optional<qint64> ligne,
                                 const TextesFiche& textes, ui::Ouverture placement);

}  // namespace quelvane::catalogue
