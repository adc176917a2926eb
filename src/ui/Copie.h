#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>

namespace quelvane::ui {

// Copie de fichier. Sans echouerSiExiste, une destination existante est remplacée ; avec, la copie
// échoue quand elle existe. Le contenu est écrit à côté puis mis en place d'un coup : une copie qui
// échoue ne laisse jamais de fichier partiel sous le nom de la destination, et l'ancien reste entier.
class ServiceCopie : public ServiceInstallable<ServiceCopie> {
 public:
  virtual ~ServiceCopie() = default;
  virtual bool copier(const QString& source, const QString& destination, bool echouerSiExiste) = 0;
  // Pourquoi la dernière copie a échoué, en français ; vide quand on ne le sait pas.
  virtual QString raisonEchec() const { return {}; }

  static ServiceCopie& reel();
};

// CopierFichier : vrai quand la copie a réussi ; sinon `raison` reçoit ce qu'on sait de l'échec.
bool copierFichier(const QString& source, const QString& destination, bool echouerSiExiste, QString* raison = nullptr);

}  // namespace quelvane::ui
