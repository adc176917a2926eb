#pragma once

#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"
#include "data/Identites.h"
#include "data/Enregistrements.h"

#include <QString>

#include <optional>

// Ce qui tient la note du joueur attachée à sa fiche quand la fiche change : l'enregistrement d'un sort
// renomme son identité (la note suit), sa suppression l'emporte.
namespace quelvane::catalogue {

data::GenreFiche genreIdentite(GenreSort genre);

// La clé de la fiche sur la ligne courante du jeu (nom, école ou sphère, niveau, tels que rangés).
QString cleDeFiche(const data::Enregistrements& jeu, GenreSort genre);
// La clé de la fiche de cette ligne de Magicien ou de Prêtre ; rien si la ligne n'existe plus.
std::optional<QString> cleDeLigne(data::Base& sorts, GenreSort genre, qint64 ligne);

// Après un enregistrement réussi : la fiche qui avait la clé `ancienne` (aucune pour un ajout) est
// devenue la ligne `ecrite` ; son identifiant, donc sa note, passe à la nouvelle clé.
void suivreEnregistrement(data::Base& sorts, data::Base& joueur, GenreSort genre,
                          const std::optional<QString>& ancienne, qint64 ecrite);
// Après une suppression réussie de la fiche de cette clé : sa note et son identité disparaissent.
void suivreSuppression(data::Base& joueur, GenreSort genre, const QString& cle);

}  // namespace quelvane::catalogue
