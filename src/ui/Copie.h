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

  static ServiceCopie& reel();
};

// CopierFichier : vrai quand la copie a réussi.
bool copierFichier(const QString& source, const QString& destination, bool echouerSiExiste);

}  // namespace quelvane::ui
