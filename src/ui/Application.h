#pragma once

#include <QApplication>

namespace quelvane::ui {

// L'application : en dernier recours, une data::ErreurBase qui sortirait d'un gestionnaire
// d'événement suit la règle fatale au lieu de terminer le programme par une exception non prise.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* destinataire, QEvent* evenement) override;
};

}  // namespace quelvane::ui
