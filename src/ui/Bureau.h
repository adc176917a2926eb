#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>

class QWidget;

namespace quelvane::ui {

// Remise au bureau : l'action par défaut du bureau sur un document ou un lien (pour un lien
// « mailto: », un nouveau message dans le logiciel de courrier de l'utilisateur).
class ServiceBureau : public ServiceInstallable<ServiceBureau> {
 public:
  virtual ~ServiceBureau() = default;
  virtual bool ouvrir(QWidget* proprietaire, const QString& cible) = 0;

  static ServiceBureau& reel();
};

// OuvrirDocument : un chemin de fichier ou un lien avec son schéma ; vrai quand le bureau l'a accepté.
bool ouvrirDocument(QWidget* proprietaire, const QString& cible);

// Adresse de contact de l'auteur : un réglage de la construction (QUELVANE_CONTACT), jamais un texte d'écran.
QString adresseContact();

}  // namespace quelvane::ui
