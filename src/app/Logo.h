#pragma once

#include <QFrame>

namespace quelvane::app {

// L'écran d'accueil `Logo`, montré une seconde au démarrage : hors du cadre, centré sur l'écran,
// absent de la barre des tâches, sans boutons de barre de titre.
class Logo : public QFrame {
  Q_OBJECT
 public:
  Logo();

 protected:
  void showEvent(QShowEvent* evenement) override;
};

}  // namespace quelvane::app
