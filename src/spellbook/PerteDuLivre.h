#pragma once

class QTreeWidget;

namespace quelvane::ui {
class Ecran;
}

namespace quelvane::spellbook {

// Avant de vider le livre en cours : vrai s'il peut l'être. Un livre vide ou sauvegardé depuis son
// dernier changement se vide sans question ; sinon le joueur choisit : « Enregistrer » ouvre la
// sauvegarde par-dessus `ecran` (rien n'est vidé, il reprendra son geste après), « Abandonner » vide,
// « Annuler » garde tout. `montre` : la liste du livre que `ecran` montre, s'il en montre un (voir
// LivreSave::ouvrirPour).
bool accepterPerteDuLivre(ui::Ecran* ecran, const QTreeWidget* montre = nullptr);

}  // namespace quelvane::spellbook
