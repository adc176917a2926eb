#pragma once

#include "deities/DieuxImp.h"
#include "deities/FormulaireDivinite.h"
#include "ui/Ecran.h"
#include "ui/SuiviChangements.h"

#include <memory>
#include <optional>

class QToolButton;

namespace quelvane::deities {

// La fiche d'une divinité (`Dieux`, « Divinités »). Trois modes, lus à son ouverture : ajout et
// modification depuis le navigateur (Origine Dieux, ModeFiche Ajout ou Modif), consultation depuis la
// liste du prêtre (Origine LDieux), où seul le retour reste. L'ouvreur écrit la divinité avec remplir()
// et dit sur quelle ligne il l'a lue avec fixerLigne() : l'enregistrement réécrit cette ligne-là, et la
// suppression supprime celle-là, quoi qu'on ait tapé depuis dans le nom.
class Dieux : public ui::Ecran {
  Q_OBJECT

 public:
  enum class Mode { Ajout, Modif, Consultation };

  Dieux();
  ~Dieux() override;

  void remplir(const TextesDivinite& textes) { formulaire_->remplir(textes); }
  void fixerLigne(std::optional<qint64> ligne) { ligne_ = ligne; }
  std::optional<qint64> ligne() const { return ligne_; }
  QString texte(const QString& boite) const { return formulaire_->texte(boite); }
  FormulaireDivinite& formulaire() { return *formulaire_; }
  Mode mode() const { return mode_; }

  // La feuille d'impression, faite à la première demande et gardée cachée tant que la fiche vit.
  DieuxImp& feuille();
  // Recopie les onze textes sur la feuille ; rend la feuille.
  DieuxImp& remplirFeuille();

 protected:
  void ouverture() override;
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
  std::optional<qint64> ligne_;  // la ligne ouverte, ou celle qu'un premier ajout a écrite
  Mode mode_ = Mode::Consultation;
  bool modeLu_ = false;
  ui::Origine origine_ = ui::Origine::Aucune;
  ui::ModeFiche modeFiche_ = ui::ModeFiche::Aucun;
  QString messageSucces_;
  ui::SuiviChangements suivi_;
};

}  // namespace quelvane::deities
