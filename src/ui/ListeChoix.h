#pragma once

#include <QListWidget>
#include <QSize>
#include <QString>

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

}  // namespace quelvane::ui
