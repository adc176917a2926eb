#pragma once

#include "catalogue/FeuilleSort.h"
#include "catalogue/FormulaireSort.h"
#include "catalogue/GenreEcrans.h"
#include "data/Jeu.h"
#include "ui/Ecran.h"
#include "ui/SuiviChangements.h"

#include <memory>
#include <optional>

class QToolButton;

namespace quelvane::catalogue {

// Les deux fiches jumelles d'un sort : `Mages` (table Magicien) et `Prêtres` (table Prêtre).
// Ouvertes depuis leur navigateur, elles ajoutent, modifient, suppriment et impriment ; ouvertes
// d'ailleurs, elles montrent seulement le sort. Leur mode vient d'Origine (lue à chaque ouverture et à
// la fermeture) et de ModeFiche (lue à l'enregistrement). L'ouvreur écrit le sort avec remplir() et dit
// sur quelle ligne il l'a lu avec fixerLigne() : une modification réécrit cette ligne-là.
class FicheSortEcran : public ui::Ecran {
  Q_OBJECT

 public:
  explicit FicheSortEcran(GenreSort genre);
  ~FicheSortEcran() override;

  GenreSort genre() const { return genre_; }

  // Ce que fait l'ouvreur : écrire les boîtes, montrer ou cacher le dieu (`Prêtres`).
  void remplir(const TextesFiche& textes) { formulaire_->remplir(textes); }
  void fixerLigne(std::optional<qint64> ligne) { ligne_ = ligne; }
  std::optional<qint64> ligne() const { return ligne_; }
  void montrerDieu(bool visible) { formulaire_->montrerDieu(visible); }
  QString texte(const QString& boite) const { return formulaire_->texte(boite); }
  FormulaireSort& formulaire() { return *formulaire_; }

  // Vide les boîtes ; `Prêtres` remet DieuCourant dans la boîte du dieu.
  void vider();

  // La feuille d'impression, faite à la première demande et gardée cachée tant que la fiche vit.
  FeuilleSort& feuille();
  // Recopie les boîtes sur la feuille, avec la règle de la ligne du dieu ; rend la feuille.
  FeuilleSort& remplirFeuille();
  // La note du joueur sur le sort ouvert (vide pour un sort neuf), pour la feuille.
  QString noteDuSortOuvert();

 protected:
  void ouverture() override;
  bool accepterFermeture() override;

 private:
  // À la fermeture, l'enregistrement ne pose pas sa question d'une autre catégorie ni ne ferme.
  enum class Suite { Normale, Fermeture };
  bool enregistrer(Suite suite = Suite::Normale);
  void supprimer();
  void imprimer();

  GenreSort genre_;
  FormulaireSort* formulaire_ = nullptr;
  QToolButton* ajout_ = nullptr;
  QToolButton* suppression_ = nullptr;
  QToolButton* impression_ = nullptr;
  std::unique_ptr<FeuilleSort> feuille_;
  std::optional<qint64> ligne_;  // la ligne ouverte, réécrite par une modification
  ui::SuiviChangements suivi_;
};

}  // namespace quelvane::catalogue
