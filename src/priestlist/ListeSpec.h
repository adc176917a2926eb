#pragma once

#include "priestlist/SurLaListe.h"

class QTreeWidget;

namespace quelvane::priestlist {

// `ListeSpéc` : le choix du prêtre spécialiste de la divinité choisie sur la liste, reçue à son
// ouverture. Le spécialiste choisi remplit les sphères majeures et mineures de la liste.
class ListeSpec : public SurLaListe {
  Q_OBJECT

 public:
  ListeSpec();

  // Lit les spécialistes de cette divinité et s'ouvre depuis la liste, qui reste dessous.
  void ouvrirPour(const QString& dieu, ui::Ecran* liste);
  const QString& dieu() const { return dieu_; }
  void choisir();

 private:
  QTreeWidget* specialistes_ = nullptr;  // ListView1
  QString dieu_;  // la divinité reçue à l'ouverture
};

}  // namespace quelvane::priestlist
