#pragma once

#include "ui/ChoixFichier.h"

#include <QStringList>

namespace quelvane::test {

// Les choix de fichier : le chemin préparé par le test (où enregistrer, quoi lire), chaque proposition
// d'enregistrement retenue ; installé pour la durée de l'objet.
class DoubleChoixFichier : public ui::ServiceChoixFichier {
 public:
  DoubleChoixFichier() { ui::ChoixFichier::installer(this); }
  ~DoubleChoixFichier() override { ui::ChoixFichier::installer(nullptr); }
  DoubleChoixFichier(const DoubleChoixFichier&) = delete;
  DoubleChoixFichier& operator=(const DoubleChoixFichier&) = delete;

  QString cheminEnregistrement(QWidget*, const QString&, const QString& proposition, const QString&) override {
    propositions << proposition;
    return reponse;
  }
  QString cheminOuverture(QWidget*, const QString&, const QString&, const QString&) override { return ouverture; }

  QString reponse;    // où enregistrer ; vide : le joueur renonce
  QString ouverture;  // le fichier à lire ; vide : le joueur renonce
  QStringList propositions;
};

}  // namespace quelvane::test
