#pragma once

#include <QString>
#include <QTemporaryDir>

namespace quelvane::test {

// Un dossier du programme jetable : BDonnées/ avec les trois bases vides (tables seules),
// Images/Autres/ avec les fonds du projet, START.wav ; il devient le dossier du programme de l'état.
class ProgrammeDeTest {
 public:
  struct Contenu {
    bool bases = true;
    bool images = true;
    bool son = true;
  };
  ProgrammeDeTest();
  explicit ProgrammeDeTest(Contenu contenu);

  bool valide() const { return dossier_.isValid(); }
  QString chemin() const { return dossier_.path(); }
  QString fichier(const QString& relatif) const { return dossier_.filePath(relatif); }

 private:
  QTemporaryDir dossier_;
};

}  // namespace quelvane::test
