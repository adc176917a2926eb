#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quelvane::ui {

// Ce qu'il faut pour lancer un autre programme du système : lire une valeur texte du registre
// (Windows, racine HKEY_LOCAL_MACHINE), savoir si un fichier existe, trouver un programme sur le PATH,
// et le démarrer détaché, avec une liste d'arguments et jamais par un interpréteur de commandes.
class ServiceProgrammes : public ServiceInstallable<ServiceProgrammes> {
 public:
  virtual ~ServiceProgrammes() = default;
  // Valeur texte `valeur` de la clé `cle` sous HKEY_LOCAL_MACHINE ; rien hors de Windows,
  // rien pour une clé ou une valeur absente, rien pour une valeur qui n'est pas du texte.
  virtual std::optional<QString> valeurRegistre(const QString& cle, const QString& valeur) = 0;
  virtual bool fichierExiste(const QString& chemin) = 0;
  // Chemin complet du programme trouvé sur le PATH, vide sinon.
  virtual QString chercher(const QString& programme) = 0;
  virtual bool demarrer(const QString& programme, const QStringList& arguments) = 0;

  static ServiceProgrammes& reel();
};

}  // namespace quelvane::ui
