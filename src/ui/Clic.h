#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QObject;

namespace quelvane::ui {

// Son du clic. Le vrai service joue le fichier sans attendre ; un nouveau clic coupe le précédent
// et le reprend au début ; un fichier absent donne le son par défaut du système, sans message.
class ServiceClic : public ServiceInstallable<ServiceClic> {
 public:
  virtual ~ServiceClic() = default;
  virtual void jouer(const QString& fichier) = 0;

  static ServiceClic& reel();
};

// JouerClic : joue le son du clic (FichierSon de l'état de l'application).
void jouerClic();

// Relie le clic d'un bouton à une action, le son du clic d'abord : la règle de presque tous les boutons.
void relierClic(QAbstractButton* bouton, QObject* contexte, std::function<void()> action);
// Les exceptions que les écrans nomment (« &Commencer », l'image « Ecrire à l'auteur ») : sans son.
void relierSansClic(QAbstractButton* bouton, QObject* contexte, std::function<void()> action);

}  // namespace quelvane::ui
