#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>

class QWidget;

namespace quelvane::ui {

// Suppression vers la corbeille du bureau, annulable par l'utilisateur. Le vrai service dit lui-même
// un échec (boîte d'erreur sur la fenêtre propriétaire, comme le ferait le bureau) et rend false :
// l'appelant n'annonce alors pas de succès. Jamais de suppression définitive à la place.
class ServiceCorbeille : public ServiceInstallable<ServiceCorbeille> {
 public:
  virtual ~ServiceCorbeille() = default;
  virtual bool supprimer(QWidget* proprietaire, const QString& chemin) = 0;

  static ServiceCorbeille& reel();
};

// SupprimerFichier : met le fichier à la corbeille ; vrai quand il y est.
bool supprimerFichier(QWidget* proprietaire, const QString& chemin);

}  // namespace quelvane::ui
