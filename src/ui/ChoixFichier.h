#pragma once

#include <QString>

class QWidget;

namespace quelvane::ui {

// Choix du fichier où enregistrer ce que le programme exporte ; les tests y installent leur double.
class ServiceChoixFichier {
 public:
  virtual ~ServiceChoixFichier() = default;
  // Le chemin choisi, ou vide si l'utilisateur renonce. `proposition` : le chemin proposé d'abord.
  virtual QString cheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                                       const QString& filtre) = 0;
  // Le fichier choisi pour être lu, ou vide si l'utilisateur renonce.
  virtual QString cheminOuverture(QWidget* parent, const QString& titre, const QString& dossier,
                                  const QString& filtre) = 0;
};

class ChoixFichier {
 public:
  static ServiceChoixFichier& service();
  // nullptr remet le vrai service.
  static void installer(ServiceChoixFichier* service);
};

// Demande où enregistrer ; le suffixe (« .csv ») est ajouté au nom choisi qui ne l'a pas. Vide : renoncé.
QString demanderCheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                                     const QString& filtre, const QString& suffixe);

}  // namespace quelvane::ui
