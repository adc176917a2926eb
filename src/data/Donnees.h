#pragma once

#include "data/Base.h"
#include "data/Tables.h"

#include <memory>
#include <optional>

namespace quelvane::data {

// Échec de l'ouverture : sur un fichier (base) ou sur une table (enregistrement), avec le texte du moteur.
struct EchecOuverture {
  enum class Genre { Base, Enregistrement };
  Genre genre;
  QString texte;
  int code = 0;     // code du moteur, 0 s'il n'est pas connu
  QString chemin;   // le fichier en cause
};

// Les bases de BDonnées/, ouvertes ensemble et fermées ensemble ; chaque écran y lit et écrit par ses requêtes.
class Donnees {
 public:
  // Ouvre Sorts.mdb, Livre.mdb, Liste.mdb, Joueur.mdb du dossier, donne à Joueur.mdb les tables du schéma
  // qui lui manquent, puis vérifie les dix tables partagées et leurs champs, dans cet ordre ; s'arrête
  // au premier échec et le rend. Les bases déjà ouvertes restent
  // ouvertes jusqu'à fermer().
  std::optional<EchecOuverture> ouvrir(const QString& cheminDonnees);
  void fermer();
  bool ouvertes() const { return baseJoueur_ != nullptr && tablesVerifiees_; }

  // Les bases ouvertes. Fermées (ou jamais ouvertes), elles lèvent ErreurBase au lieu de rendre un
  // pointeur nul : un écran appelé après la fin du programme ne plante pas.
  Base& baseSorts() { return ouverte(baseSorts_, Fichier::Sorts); }
  Base& baseLivre() { return ouverte(baseLivre_, Fichier::Livre); }
  Base& baseListe() { return ouverte(baseListe_, Fichier::Liste); }
  Base& baseJoueur() { return ouverte(baseJoueur_, Fichier::Joueur); }
  Base& base(Fichier fichier);

 private:
  static Base& ouverte(const std::unique_ptr<Base>& base, Fichier fichier);

  std::unique_ptr<Base>& poignee(Fichier fichier);

  std::unique_ptr<Base> baseSorts_, baseLivre_, baseListe_, baseJoueur_;
  bool tablesVerifiees_ = false;
};

}  // namespace quelvane::data
