#include "ui/Application.h"

#include "data/Base.h"
#include "ui/Echec.h"

namespace quelvane::ui {

bool Application::notify(QObject* destinataire, QEvent* evenement) {
  bool traite = false;
  if (!garder(nullptr, [&] { traite = QApplication::notify(destinataire, evenement); })) return true;
  return traite;
}

}  // namespace quelvane::ui
