#pragma once

// Le choix du fichier où enregistrer : le chemin préparé par le test, et chaque demande comptée.
#include "ui/ChoixFichier.h"

#include <QString>
#include <QStringList>

namespace quelvane::test {

class ChoixDeTest : public ui::ServiceChoixFichier {
 public:
  ChoixDeTest() { ui::ChoixFichier::installer(this); }
  ~ChoixDeTest() override { ui::ChoixFichier::installer(nullptr); }
  ChoixDeTest(const ChoixDeTest&) = delete;
  ChoixDeTest& operator=(const ChoixDeTest&) = delete;
  QString cheminEnregistrement(QWidget*, const QString&, const QString& proposition, const QString&) override {
    propositions << proposition;
    return reponse;
  }
  QString reponse;
  QStringList propositions;
};

}  // namespace quelvane::test
