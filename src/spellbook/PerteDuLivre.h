#pragma once

namespace quelvane::ui {
class Ecran;
}

namespace quelvane::spellbook {

// Avant de vider le livre en cours : vrai s'il peut l'être. Un livre vide ou sauvegardé depuis son
// dernier changement se vide sans question ; sinon le joueur choisit : « Enregistrer » ouvre la
// sauvegarde par-dessus `ecran` (rien n'est vidé, il reprendra son geste après), « Abandonner » vide,
// « Annuler » garde tout.
bool accepterPerteDuLivre(ui::Ecran* ecran);

}  // namespace quelvane::spellbook
