#pragma once

#include <QLabel>

namespace quelvane::ui {

// Image qui réagit au clic (bouton gauche relâché sur elle), sans son : c'est à l'écran de le jouer.
class ImageCliquable : public QLabel {
  Q_OBJECT
 public:
  explicit ImageCliquable(QWidget* parent = nullptr) : QLabel(parent) {}

 signals:
  void clique();

 protected:
  void mouseReleaseEvent(QMouseEvent* evenement) override;
};

}  // namespace quelvane::ui
