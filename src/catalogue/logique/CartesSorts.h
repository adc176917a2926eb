#pragma once

#include "catalogue/logique/FicheSort.h"
#include "catalogue/logique/RechercheIndex.h"
#include "data/cartes/Cartes.h"

#include <QString>

#include <vector>

// Les cartes qui viennent du catalogue : les sorts trouvés par la recherche, un sort depuis sa fiche.
namespace quelvane::catalogue {

data::cartes::SortCarte carteDuSort(const SortIndexe& sort);
// Les sorts trouvés, dans l'ordre de la recherche ; leurs notes sont celles que l'index connaît.
data::cartes::JeuCartes cartesDesSorts(const IndexRecherche& index, const std::vector<int>& sorts, const QString& titre);
// Le sort d'une fiche, tel que ses boîtes le montrent, avec sa note ; le jeu porte le nom du sort.
data::cartes::JeuCartes cartesDeLaFiche(GenreSort genre, const TextesFiche& textes, const QString& note);

}  // namespace quelvane::catalogue
