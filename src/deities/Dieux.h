#pragma once

#include "deities/DieuxImp.h"
#include "deities/FormulaireDivinite.h"
#include "ui/OuvertureFiche.h"
#include "ui/SuiviChangements.h"

#include <memory>
#include <optional>

class QToolButton;

namespace quelvane::deities {

// La fiche d'une divinité (`Dieux`, « Divinités »). Trois modes, reçus par son ouverture
// (ui::EcranFiche::ouvrir) : ajout et modification depuis le navigateur, consultation depuis la liste du
// prêtre, où seul le retour reste. L'enregistrement réécrit la ligne ouverte (ou celle qu'un premier
// ajout a écrite), et la suppression supprime celle-là, quoi qu'on ait tapé depuis dans le nom.
class Dieux : public ui::EcranFiche {
  Q_OBJECT

 public:
  Dieux();
  ~Dieux() override;

  QString texte(const QString& boite) const { return formulaire_->texte(boite); }
  FormulaireDivinite& formulaire() { return *formulaire_; }

  // La feuille d'impression, faite à la première demande et gardée cachée tant que la fiche vit.
  DieuxImp& feuille();
  // Recopie les onze textes sur la feuille ; rend la feuille.
  DieuxImp& remplirFeuille();

 protected:
  void recevoir(const ui::OuvertureFiche& ouverture) override;
  bool accepterFermeture() override;

 private:
  bool enregistrer();
  void supprimer();
  void imprimer();
  void sortsDeLaDivinite();

  FormulaireDivinite* formulaire_ = nullptr;
  QToolButton* sorts_ = nullptr;
  QToolButton* ajout_ = nullptr;
  QToolButton* suppression_ = nullptr;
  QToolButton* impression_ = nullptr;
  std::unique_ptr<DieuxImp> feuille_;
  ui::SuiviChangements suivi_;
};

}  // namespace quelvane::deities
