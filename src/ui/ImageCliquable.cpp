/*
 * Emits a signal when the left button is released over the label.
 */
#include "ui/ImageCliquable.h"

#include <QMouseEvent>

namespace quelvane::ui {

void ImageCliquable::mouseReleaseEvent(QMouseEvent* evenement) {
  QLabel::mouseReleaseEvent(evenement);
  // Qt's mouse grab also delivers releases made outside the label.
  if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint())) emit clique();
}

}  // namespace quelvane::ui
