#pragma once

#include "ui/Ecran.h"

class QLineEdit;
class QTreeWidget;

namespace quelvane::spellbook {

// `LivreAuto` : le livre que la génération vient de remplir, ou un livre sauvegardé ouvert pour
// l'impression ; il l'enregistre et l'imprime. Sa fermeture remontre le choix.
class LivreAuto : public ui::Ecran {
  Q_OBJECT

 public:
  LivreAuto();
  // Relit TempLivre et le total du choix : à chaque nouveau livre, même s'il est déjà à l'écran.
  void recharger();
  // Le titre dit le nom du livre montré (sauvegardé ou ouvert), ou qu'il vient d'être tiré.
  void montrerNom();

 protected:
  bool chargement() override;
  bool accepterFermeture() override;

 private:
  QTreeWidget* liste_ = nullptr;
  QLineEdit* total_ = nullptr;
};

}  // namespace quelvane::spellbook
