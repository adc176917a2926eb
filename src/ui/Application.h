#pragma once

#include <QApplication>
#include <QPointer>

namespace quelvane::ui {

// L'application : en dernier recours, une data::ErreurBase qui sortirait d'un gestionnaire
// d'événement suit la règle fatale au lieu de terminer le programme par une exception non prise.
// Un dépôt (QDropEvent) qui arrive sans entrée de glissement acceptée avant lui (un dépôt envoyé
// seul, par un autre programme ou un banc d'essai) est précédé de cette entrée : Qt le jetterait
// sinon sans que la liste visée le voie.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* destinataire, QEvent* evenement) override;

 private:
  bool transmettre(QObject* destinataire, QEvent* evenement);
  QPointer<QObject> entreeAcceptee_;  // le widget dont la dernière entrée de glissement a été acceptée
};

}  // namespace quelvane::ui
