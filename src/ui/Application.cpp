/*
 * Passes every event through a guarded delivery and follows each drag from entry to drop. The
 * widget that accepted the last entry is remembered; while there is none, a move or drop is
 * preceded by an entry built from its own data. A leave or a drop clears that memory for the next
 * drag.
 */
#include "ui/Application.h"

#include "data/Base.h"
#include "ui/Echec.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace quelvane::ui {

bool Application::transmettre(QObject* destinataire, QEvent* evenement) {
  bool traite = false;
  // When garder returns false, the event counts as handled.
  if (!garder(nullptr, [&] { traite = QApplication::notify(destinataire, evenement); })) return true;
  return traite;
}

bool Application::notify(QObject* destinataire, QEvent* evenement) {
  switch (evenement->type()) {
    case QEvent::DragEnter: {
      const bool traite = transmettre(destinataire, evenement);
      entreeAcceptee_ = evenement->isAccepted() ? destinataire : nullptr;
      return traite;
    }
    case QEvent::DragMove:
    case QEvent::Drop:
      // The pointer is also null if the remembered widget was destroyed during the drag.
      if (entreeAcceptee_.isNull() && destinataire->isWidgetType()) {
        // Valid for both cases, since QDragMoveEvent derives from QDropEvent.
        const auto* depot = static_cast<QDropEvent*>(evenement);
        QDragEnterEvent entree(depot->position().toPoint(), depot->possibleActions(), depot->mimeData(),
                               depot->buttons(), depot->modifiers());
        transmettre(destinataire, &entree);
        entreeAcceptee_ = entree.isAccepted() ? destinataire : nullptr;
      }
      if (evenement->type() == QEvent::Drop) {
        const bool traite = transmettre(destinataire, evenement);
        entreeAcceptee_ = nullptr;  // le glissement est fini
        return traite;
      }
      break;
    case QEvent::DragLeave: {
      const bool traite = transmettre(destinataire, evenement);
      entreeAcceptee_ = nullptr;
      return traite;
    }
    default:
      break;
  }
  return transmettre(destinataire, evenement);
}

}  // namespace quelvane::ui
