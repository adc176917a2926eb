#pragma once

#include "ui/ServiceInstallable.h"

#include <QString>

class QWidget;

namespace quelvane::ui {

// Tout effet qui sort du programme passe par un de ces services ; les tests y installent leurs doubles.

enum class Icone { Aucune, Information, Question, Avertissement, Erreur };
enum class Boutons { Ok, OuiNon, EnregistrerAbandonnerAnnuler };
enum class Reponse { Ok, Oui, Non, Enregistrer, Abandonner, Annuler };

struct Message {
  QWidget* parent = nullptr;
  Icone icone = Icone::Aucune;
  QString titre;
  QString texte;
  Boutons boutons = Boutons::Ok;
  // Le bouton qu'Entrée choisit. Une question qui détruit ou qui quitte (icône d'avertissement, Oui et
  // Non) a Non par défaut : Entrée n'y supprime ni ne quitte jamais par mégarde.
  Reponse defaut = Reponse::Ok;
};

class ServiceMessages : public ServiceInstallable<ServiceMessages> {
 public:
  virtual ~ServiceMessages() = default;
  virtual Reponse afficher(const Message& message) = 0;
  static ServiceMessages& reel();
};

class ServiceSons : public ServiceInstallable<ServiceSons> {
 public:
  virtual ~ServiceSons() = default;
  virtual void bip() = 0;
  static ServiceSons& reel();
};

class ServiceFin : public ServiceInstallable<ServiceFin> {
 public:
  virtual ~ServiceFin() = default;
  // Termine le programme aussitôt ; l'appelant rend la main juste après.
  virtual void terminer(int code) = 0;
  static ServiceFin& reel();
};

// Registre des services en cours : les vrais par défaut, ou ceux qu'un test installe.
class Services {
 public:
  static ServiceMessages& messages() { return ServiceMessages::courant(); }
  static ServiceSons& sons() { return ServiceSons::courant(); }
  static ServiceFin& fin() { return ServiceFin::courant(); }

  // nullptr remet le vrai service.
  static void installer(ServiceMessages* service) { ServiceMessages::installer(service); }
  static void installer(ServiceSons* service) { ServiceSons::installer(service); }
  static void installer(ServiceFin* service) { ServiceFin::installer(service); }
};

// Titre de l'application, porté par toute boîte qui n'a pas de titre à elle.
inline const QString& titreApplication() {
  static const QString titre = QStringLiteral("Quelvane");
  return titre;
}

// Affiche une boîte de message ; sans titre, elle porte celui de l'application.
Reponse afficherMessage(QWidget* parent, Icone icone, const QString& texte, Boutons boutons = Boutons::Ok,
                        const QString& titre = {});

// La question d'une suppression : « Êtes-vous sûr de vouloir supprimer ...? », icône d'avertissement,
// Oui et Non (Non par défaut). Vrai pour Oui.
bool confirmerSuppression(QWidget* parent);

// Une question qui détruit ou remplace le travail du joueur : Oui et Non, Non par défaut quelle que
// soit l'icône, pour qu'Entrée ne perde jamais rien par mégarde. Vrai pour Oui.
bool confirmerDestruction(QWidget* parent, Icone icone, const QString& texte, const QString& titre = {});

// Ce qui n'est pas enregistré va être perdu : « Enregistrer », « Abandonner » (perdre les changements)
// ou « Annuler » (ne rien faire) ; Annuler par défaut et pour Échap.
Reponse demanderEnregistrement(QWidget* parent, const QString& texte, const QString& titre = {});

}  // namespace quelvane::ui
