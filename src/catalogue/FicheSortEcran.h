#pragma once

#include "catalogue/FeuilleSort.h"
#include "catalogue/FormulaireSort.h"
#include "catalogue/GenreEcrans.h"
#include "ui/OuvertureFiche.h"
#include "ui/SuiviChangements.h"

#include <memory>
#include <optional>

class QToolButton;

namespace quelvane::catalogue {

// Les deux fiches jumelles d'un sort : `Mages` (table Magicien) et `Prêtres` (table Prêtre).
// Ouvertes depuis leur navigateur, elles ajoutent, modifient, suppriment et impriment ; ouvertes
// d'ailleurs, elles montrent seulement le sort. Elles s'ouvrent par ui::EcranFiche::ouvrir() : le mode,
// la ligne et les textes reçus sont gardés jusqu'à la fermeture ; une modification réécrit cette
// ligne-là et la suppression supprime celle-là, quoi qu'on ait tapé depuis dans les boîtes.
class FicheSortEcran : public ui::EcranFiche {
  Q_OBJECT

 public:
  explicit FicheSortEcran(GenreSort genre);
  ~FicheSortEcran() override;

  GenreSort genre() const { return genre_; }

  QString texte(const QString& boite) const { return formulaire_->texte(boite); }
  FormulaireSort& formulaire() { return *formulaire_; }

  // Vide les boîtes ; `Prêtres` remet dans la boîte du dieu celui que l'ouverture a donné.
  void vider();

  // La feuille d'impression, faite à la première demande et gardée cachée tant que la fiche vit.
  FeuilleSort& feuille();
  // Recopie les boîtes sur la feuille, avec la règle de la ligne du dieu ; rend la feuille.
  FeuilleSort& remplirFeuille();

 protected:
  void recevoir(const ui::OuvertureFiche& ouverture) override;
  bool accepterFermeture() override;

 private:
  // À la fermeture, l'enregistrement ne pose pas sa question d'une autre catégorie ni ne ferme.
  enum class Suite { Normale, Fermeture };
  bool enregistrer(Suite suite = Suite::Normale);
  void supprimer();
  void imprimer();
  void imprimerCarte();
  // La note du sort ouvert dans sa boîte (vide pour un sort neuf).
  void lireNote();

  GenreSort genre_;
  FormulaireSort* formulaire_ = nullptr;
  QToolButton* ajout_ = nullptr;
  QToolButton* suppression_ = nullptr;
  QToolButton* impression_ = nullptr;
  QToolButton* cartes_ = nullptr;
  QString noteOuverte_;  // la note telle qu'elle était rangée à l'ouverture
  bool noteLue_ = true;  // faux : la note rangée n'a pas pu être lue, elle n'est pas réécrite
  std::unique_ptr<FeuilleSort> feuille_;
  QString dieuOuvert_;  // le dieu de l'ouverture, remis à chaque fois que la fiche se vide
  ui::SuiviChangements suivi_;
};

}  // namespace quelvane::catalogue
