#pragma once

#include "ui/Services.h"

#include <QString>

#include <functional>

class QWidget;

namespace quelvane::app {

// Les gestes que le programme joue lui-même sur ses vrais écrans, sans joueur devant : le pilote
// d'essai et la vérification de l'installation. Un contrôle se trouve par son nom exact.

// Presse le bouton (ou l'option) de ce nom ; faux s'il manque ou s'il est grisé.
bool presser(QWidget* ecran, const QString& nom);
// Écrit le texte dans la boîte de ce nom (une ligne ou plusieurs) ; faux si elle manque.
bool ecrireBoite(QWidget* ecran, const QString& nom, const QString& texte);

// Les boîtes de message sans personne pour y répondre : chacune est dite, puis reçoit Ok, ou Non à une
// question, Annuler à une question qui offre d'enregistrer (aucune ne mène à quitter ni à perdre ce qui
// est écrit).
class ReponsesSansPersonne : public ui::ServiceMessages {
 public:
  explicit ReponsesSansPersonne(std::function<void(const ui::Message&)> dire) : dire_(std::move(dire)) {}
  ui::Reponse afficher(const ui::Message& message) override {
    dire_(message);
    if (message.boutons == ui::Boutons::EnregistrerAbandonnerAnnuler) return ui::Reponse::Annuler;
    return message.boutons == ui::Boutons::OuiNon ? ui::Reponse::Non : ui::Reponse::Ok;
  }

 private:
  std::function<void(const ui::Message&)> dire_;
};

}  // namespace quelvane::app
