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

// La fiche enregistrée (ajout : aucune ligne) avec ce qu'elle a dans Joueur.mdb : son identité qui suit la
// clé changée et, quand `note` est donnée, la note tapée. Une seule transaction couvre les deux fichiers
// (Joueur.mdb attaché à la connexion des sorts) : tout est écrit, ou rien, même coupé en route. Rend la
// ligne écrite. Lève ErreurBase.
qint64 enregistrerSortEtNote(data::Base& sorts, data::Base& joueur, GenreSort genre, std::optional<qint64> ligne,
                             const TextesFiche& textes, const std::optional<QString>& note);
// La fiche de cette ligne supprimée avec sa note et son identité, de même en une transaction. Faux quand la
// ligne n'existe plus (rien n'est alors touché). Lève ErreurBase.
bool supprimerSortEtNote(data::Base& sorts, data::Base& joueur, GenreSort genre, qint64 ligne);

}  // namespace quelvane::catalogue
