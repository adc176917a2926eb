#pragma once

#include "deities/FormulaireDivinite.h"

#include <QWidget>

namespace quelvane::deities {

// Feuille d'impression d'une divinité (`DieuxImp`) : fenêtre sans bord, noir sur fond clair, disposée
// comme l'écran `Dieux` avec les mêmes noms de boîtes, sans image du symbole ni boutons. Jamais
// montrée : l'écran la remplit et l'imprime comme l'image de sa fenêtre.
class DieuxImp : public QWidget {
  Q_OBJECT

 public:
  DieuxImp();

  FormulaireDivinite& formulaire() { return *formulaire_; }

 private:
  FormulaireDivinite* formulaire_ = nullptr;
};

}  // namespace quelvane::deities
