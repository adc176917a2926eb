#pragma once

#include "data/cartes/Cartes.h"

#include <QDialog>

#include <functional>
#include <optional>

class QRadioButton;

namespace quelvane::ui {

// Ce que le joueur demande pour ses cartes : le format, et l'aperçu ou l'imprimante.
struct DemandeCartes {
  data::cartes::FormatCarte format = data::cartes::FormatCarte::Jeu;
  bool apercu = true;
};

// La boîte `ChoixCartes` : le format des cartes (carte à jouer ou A6), puis « Aperçu », « Imprimer »
// ou « Annuler ». Le format choisi est repris à l'ouverture suivante, le temps du programme.
class ChoixCartes : public QDialog {
  Q_OBJECT

 public:
  // `quoi` : ce qui sera mis en cartes (« Grimoire d'Élodie », « 12 sorts »), dit dans la boîte.
  ChoixCartes(const QString& quoi, int nombreSorts, QWidget* parent);

  DemandeCartes demande() const;

 private:
  void choisir(bool apercu);

  QRadioButton* jeu_ = nullptr;
  QRadioButton* a6_ = nullptr;
  bool apercu_ = true;
};

// Demande le format ; rien si le joueur annule.
std::optional<DemandeCartes> demanderCartes(QWidget* parent, const QString& quoi, int nombreSorts);

// Le bouton « cartes » de tout écran : prépare le jeu que rend `source` (une erreur de la base est dite
// et rien ne s'imprime), dit qu'il n'y a rien à mettre en cartes, ou demande le format et imprime par
// imprimerCartes. Rend vrai si des cartes sont imprimées, montrées ou enregistrées.
bool imprimerCartesDe(QWidget* parent, const std::function<data::cartes::JeuCartes()>& source);

}  // namespace quelvane::ui
