#pragma once

#include "ui/Ecran.h"

class QTreeWidget;

namespace quelvane::priestlist {

// `ListeSpéc` : le choix du prêtre spécialiste de la divinité choisie sur la liste, reçue à son
// ouverture. Le spécialiste choisi remplit les sphères majeures et mineures de la liste.
class ListeSpec : public ui::Ecran {
  Q_OBJECT

 public:
  ListeSpec();

  // Lit les spécialistes de cette divinité et s'ouvre depuis la liste, qui reste dessous.
  void ouvrirPour(const QString& dieu, ui::Ecran* liste);
  const QString& dieu() const { return dieu_; }
  void choisir();
  // La liste se ferme, ou change de type : le choix s'en va sans la remontrer.
  void fermerSansRetour();

 protected:
  bool accepterFermeture() override;

 private:
  QTreeWidget* specialistes_ = nullptr;  // ListView1
  QString dieu_;  // la divinité reçue à l'ouverture
  bool sansRetour_ = false;
};

}  // namespace quelvane::priestlist
