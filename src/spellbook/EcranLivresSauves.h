#pragma once

#include "ui/Ecran.h"

#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QTreeWidget;
class QToolButton;
class QVBoxLayout;

namespace quelvane::spellbook {

// Ce que partagent `LivreSave` et `LivreOpen` : l'invite rouge qui clignote dans `LMsg`, la liste
// `ListView1` des livres du dossier Sauve avec leur date, et `Timer1`.
class EcranLivresSauves : public ui::Ecran {
  Q_OBJECT

 public:
  // ListerLivres : la liste relue depuis le dossier, dans l'ordre français des noms.
  void lister();
  // Un battement de Timer1.
  void tic();
  // Le nom du livre choisi dans la liste, ou rien.
  std::optional<QString> livreChoisi() const;
  static QString dossierSauve();

 protected:
  EcranLivresSauves(const ui::NomEcran& nom, const QString& legende, QString invite, int& clignotement);
  bool chargement() override;
  bool accepterFermeture() override;

  // Un bouton à texte (« Enregistrer », « Annuler »…), son du clic compris.
  QToolButton* boutonTexte(const QString& nom, const QString& texte, std::function<void()> action);

  QVBoxLayout* colonne_ = nullptr;
  QTreeWidget* liste_ = nullptr;

 private:
  QString invite_;
  int& clignotement_;
  QLabel* message_ = nullptr;  // LMsg
  QTimer* minuterie_ = nullptr;
};

}  // namespace quelvane::spellbook
