#pragma once

#include "spellbook/EcranLivresSauves.h"

namespace quelvane::spellbook {

// `LivreOpen` : ouvre un livre sauvegardé dans le livre (depuis le constructeur) ou pour l'impression
// (depuis le choix), et met des livres à la corbeille. Le but est reçu à l'ouverture et gardé jusqu'à la
// fermeture : ce qu'un autre écran ouvre entre-temps n'y change rien.
class LivreOpen : public EcranLivresSauves {
  Q_OBJECT

 public:
  enum class But { Construire, Imprimer };

  LivreOpen();
  // Ouvre l'écran depuis `ouvreur`, qui reste dessous, pour ce but ; nullptr s'il n'existe pas.
  static LivreOpen* ouvrirPour(But but, ui::Ecran* ouvreur);
  But but() const { return but_; }

  void ouvrir();
  void supprimer();
  // Les cartes des sorts du livre choisi, lu à part : le livre en cours n'y est pour rien.
  void imprimerCartes();

 private:
  But but_ = But::Construire;
};

}  // namespace quelvane::spellbook
