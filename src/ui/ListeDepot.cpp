/*
 * Makes a tree widget a drop target that never looks at the dragged data: a drop just calls
 * auDepot. recoit_ gates the three drag handlers, and refuserDepots clears it for good.
 */
#include "ui/ListeDepot.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace quelvane::ui {

ListeDepot::ListeDepot(QWidget* parent) : QTreeWidget(parent) {
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
}

void ListeDepot::refuserDepots() {
  recoit_ = false;
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
}

void ListeDepot::dragEnterEvent(QDragEnterEvent* evenement) {
  if (recoit_)
    evenement->acceptProposedAction();
  else
    evenement->ignore();
}

void ListeDepot::dragMoveEvent(QDragMoveEvent* evenement) {
  if (recoit_)
    evenement->acceptProposedAction();
  else
    evenement->ignore();
}

void ListeDepot::dropEvent(QDropEvent* evenement) {
  if (!recoit_) {
    evenement->ignore();
    return;
  }
  // Reporting a copy keeps a source item view from deleting its dragged item, as it does after a
  // move.
  evenement->setDropAction(Qt::CopyAction);
  evenement->accept();
  if (auDepot) auDepot();
}

}  // namespace quelvane::ui
