#pragma once

#include "spellbook/logique/EtatLivres.h"
#include "ui/Etat.h"

namespace quelvane::spellbook {

// L'état du livre de la session en cours : celui de la base Livre.mdb ouverte par le programme.
inline EtatLivres& etatCourant() { return etatLivresPour(ui::etat().donnees.baseLivre()); }

}  // namespace quelvane::spellbook
