#pragma once

#include "ui/Ecran.h"

class QTreeWidget;

namespace quelvane::priestlist {

// `ListeSpéc` : le choix du prêtre spécialiste de la divinité choisie sur la liste (le nom vient de
// l'état, dieuListe). Le spécialiste choisi remplit les sphères majeures et mineures de la liste.
class ListeSpec : public ui::Ecran {
  Q_OBJECT

 public:
  ListeSpec();

  // Relit les spécialistes de la divinité de la liste.
  void relire();
  void choisir();
  // La liste se ferme, ou change de type : le choix s'en va sans la remontrer.
  void fermerSansRetour();

 protected:
  bool accepterFermeture() override;

 private:
  QTreeWidget* specialistes_ = nullptr;  // ListView1
  bool sansRetour_ = false;
};

}  // namespace quelvane::priestlist
