#pragma once

#include "ui/Style.h"

#include <QListWidget>
#include <QSize>
#include <QString>

class QGridLayout;

namespace quelvane::ui {

// La liste de gauche des écrans « une liste, puis le détail du choix » (écoles, sphères, panthéons,
// divinités, types de prêtres) : police et sélection du style commun, taille fixe, et un seul signal
// pour le choix. Un clic de la souris choisit, même l'élément déjà choisi (le détail est alors relu) ;
// un déplacement au clavier choisit aussi. La pression de la souris change déjà la sélection : le
// choix attend son clic pour ne pas arriver deux fois.
class ListeChoix : public QListWidget {
  Q_OBJECT

 public:
  ListeChoix(const QString& nom, QSize taille, QWidget* parent);

  // Le texte de l'élément choisi, vide sans choix.
  QString texteChoisi() const;
  // Vrai pendant un choix venu du clavier (la sélection a bougé), faux pour un clic de la souris.
  bool choixAuClavier() const { return auClavier_; }

 signals:
  void choisi(const QString& texte);

 protected:
  void mousePressEvent(QMouseEvent* evenement) override;
  void mouseDoubleClickEvent(QMouseEvent* evenement) override;
  void mouseReleaseEvent(QMouseEvent* evenement) override;

 private:
  bool sourisEnfoncee_ = false;
  bool auClavier_ = false;
};

// Le panneau de ces écrans : la liste des choix sous son en-tête, à gauche, et le détail du choix à
// droite, aussi haut que les deux.
class PanneauChoix : public style::Panneau {
  Q_OBJECT

 public:
  PanneauChoix(const QString& nomListe, const QString& enTete, QSize tailleListe, QWidget* ecran);

  ListeChoix* liste() const { return liste_; }
  // Le détail prend sa place à droite, à cette largeur.
  void poserDetail(QWidget* detail, int largeur);

 private:
  QGridLayout* grille_ = nullptr;
  QWidget* enTete_ = nullptr;
  ListeChoix* liste_ = nullptr;
};

}  // namespace quelvane::ui
