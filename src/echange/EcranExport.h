#pragma once

#include "echange/logique/Echange.h"
#include "ui/Ecran.h"

class QComboBox;
class QRadioButton;

namespace quelvane::echange {

// `Exporter` : toutes les données du joueur ou une part choisie (une sorte, un panthéon, un livre
// sauvegardé, un profil ou tous, avec leurs ensembles du jour) écrites dans un fichier d'échange que le joueur nomme.
class EcranExport : public ui::Ecran {
  Q_OBJECT
 public:
  EcranExport();

  // Le choix tel que les options le disent.
  ChoixExport choix() const;

 protected:
  bool chargement() override;

 private:
  void exporterChoix();
  void actualiser();

  QRadioButton* options_[5] = {};
  QComboBox* sorte_ = nullptr;
  QComboBox* pantheon_ = nullptr;
  QComboBox* livre_ = nullptr;
  QComboBox* profil_ = nullptr;
};

// Exporte le choix dans un fichier que le joueur nomme, avec la barre d'avancement et le message de la
// fin ; la recherche s'en sert pour ses résultats. Vrai si le fichier est écrit.
bool exporterVersFichier(QWidget* parent, const ChoixExport& choix, const QString& nomPropose);

}  // namespace quelvane::echange
