#pragma once

#include "spellbook/logique/EtatLivres.h"
#include "ui/Etat.h"

namespace quelvane::spellbook {

// L'état du livre de la session en cours : celui de la base Livre.mdb ouverte par le programme.
inline EtatLivres& etatCourant() { return etatLivresPour(ui::etat().donnees.baseLivre()); }

// Le livre en cours vient d'être sauvegardé ou ouvert sous ce nom : rien n'est à perdre.
inline void marquerLivreSauve(const QString& nom) {
  etatCourant().nomDuLivre = nom;
  etatCourant().changeNonSauve = false;
}
// Le livre en cours a changé (sort ajouté, retiré, livre tiré) ; vidé, il redevient neuf.
inline void marquerLivreChange() { etatCourant().changeNonSauve = true; }
inline void marquerLivreNeuf() { marquerLivreSauve({}); }

}  // namespace quelvane::spellbook
