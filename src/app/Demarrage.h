#pragma once

#include "app/MenuEcran.h"

namespace quelvane::app {

inline const QString kQuestionQuitter = QStringLiteral("Êtes-vous sûr de vouloir quitter ...?");

// Le menu principal `Démarrage` (« Menu Principal ») : chargé au premier « &Commencer » (ce chargement
// ouvre les bases), puis gardé jusqu'à la fin. Sa fermeture, d'où qu'elle vienne, est la question de sortie.
class Demarrage : public MenuEcran {
  Q_OBJECT
 public:
  Demarrage();

  // La question de sortie ; « Oui » termine le programme (rend true), « Non » laisse tout comme c'était.
  bool demanderQuitter();

 protected:
  bool chargement() override;
  bool accepterFermeture() override;
};

}  // namespace quelvane::app
