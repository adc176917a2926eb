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

void ListeDepot::dragEnterEvent(QDragEnterEvent* evenement) { evenement->acceptProposedAction(); }
void ListeDepot::dragMoveEvent(QDragMoveEvent* evenement) { evenement->acceptProposedAction(); }

void ListeDepot::dropEvent(QDropEvent* evenement) {
  evenement->setDropAction(Qt::CopyAction);
  evenement->accept();
  if (auDepot) auDepot();
}

}  // namespace quelvane::ui
