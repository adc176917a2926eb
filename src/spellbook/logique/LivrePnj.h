#pragma once

#include "data/Base.h"
#include "profils/logique/TablesRegles.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"

#include <QString>

#include <optional>

// Le livre au hasard d'un magicien non joueur : un livre que ce magicien pourrait avoir. Seuls les
// niveaux qu'il lance à son niveau, aucune école opposée à sa spécialité, pas plus de sorts par niveau
// que son Intelligence n'en permet, dans les pages du livre. Le nombre de sorts de chaque niveau suit
// une règle de la maison (README) : autant que ses sorts du jour à ce niveau (celui de plus du
// spécialiste compris), plus un dé à trois faces moins un. Le même pour une même suite de tirages.
namespace quelvane::spellbook {

struct DemandePnj {
  int niveau = 1;
  int intelligence = 9;
  QString ecole;  // l'école du spécialiste, ou vide pour un magicien sans spécialité
  int taille = 100;
};

struct LivrePnj {
  std::optional<QString> refus;       // la demande refusée, en français ; rien n'est alors écrit
  profils::Progression voulus{};      // sorts voulus par niveau (index 0 : niveau 1)
  profils::Progression ecrits{};      // sorts écrits par niveau
  int pages = 0;
  bool pagesPleines = false;          // un sort tiré ne tenait plus : le tirage s'est arrêté là
};

// Tire le livre et l'écrit dans TempLivre (vidée d'abord) et TailleLivre, en une seule transaction.
// Lève data::ErreurBase avec le texte du moteur ; rien n'est alors écrit.
LivrePnj genererLivrePnj(data::Base& sorts, data::Base& livre, const DemandePnj& demande, SourceHasard& hasard,
                         EtatLivres& etat, const profils::TablesRegles& regles = profils::TablesRegles::programme());

}  // namespace quelvane::spellbook
