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
};

// Les trois bases et les dix jeux partagés, ouverts ensemble et fermés ensemble.
class Donnees {
 public:
  // Ouvre Sorts.mdb, Livre.mdb, Liste.mdb du dossier puis les dix tables, dans cet ordre ;
  // s'arrête au premier échec et le rend. Les bases déjà ouvertes restent ouvertes jusqu'à fermer().
  std::optional<EchecOuverture> ouvrir(const QString& cheminDonnees);
  void fermer();
  bool ouvertes() const { return baseListe_ != nullptr && rsTempDieu.has_value(); }

  Base& baseSorts() { return *baseSorts_; }
  Base& baseLivre() { return *baseLivre_; }
  Base& baseListe() { return *baseListe_; }
  Base& base(Fichier fichier);

  // Les jeux partagés sur les tables entières, tels qu'ouverts au démarrage ; un écran peut les rouvrir.
  std::optional<Jeu> rsMagicien, rsPretre, rsDivinite, rsLanceur, rsSpecialistes;
  std::optional<Jeu> rsTempLivre, rsTailleLivre;
  std::optional<Jeu> rsTempMajeur, rsTempMineur, rsTempDieu;

 private:
  std::optional<Jeu>& jeuPartage(std::size_t index);

  std::unique_ptr<Base> baseSorts_, baseLivre_, baseListe_;
};

}  // namespace quelvane::data
