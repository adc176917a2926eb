#pragma once

#include "profils/logique/Profils.h"
#include "ui/Ecran.h"

#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace quelvane::profils {

// `Profils` : les lanceurs de sorts du joueur. La liste, le détail du profil choisi, et l'ajout, la
// modification et la suppression ; chaque refus vient des règles, le focus va à la donnée en cause.
class EcranProfils : public ui::Ecran {
  Q_OBJECT

 public:
  EcranProfils();

  // La rangée des boutons d'un profil, où d'autres écrans du profil ajoutent le leur.
  QHBoxLayout* boutonsDuProfil() const { return boutonsProfil_; }
  // Le profil choisi dans la liste (son uid), ou vide.
  QString profilChoisi() const;
  // Le profil tel que le détail le montre.
  Profil profilSaisi() const;

  // Vrai si le profil a été rangé.
  bool ajouter();
  bool modifier();
  void supprimer();
  void nouveau();
  // Vrai si le détail montre autre chose que le profil rangé (ou, sans profil choisi, un nom ou des notes).
  bool saisieChangee() const;

 protected:
  bool chargement() override;
  bool accepterFermeture() override;

 private:
  // L'ajout ou la modification du profil saisi : refusée, le refus est dit à sa boîte ; faite, la liste
  // relue le garde choisi.
  bool ecrire(Profil& profil, const std::function<std::optional<QString>(Profils&, Profil&)>& ecriture);
  void lister(const QString& garder = {});
  void montrer(const Profil& profil);
  void adapterALaClasse();
  void remplirDivinites();
  void remplirSpecialistes();
  void direRefus(const QString& message, ChampProfil champ);
  bool texteRefuse();

  QListWidget* liste_ = nullptr;  // LProfils
  QLineEdit* nom_ = nullptr;
  QComboBox* classe_ = nullptr;
  QComboBox* ecole_ = nullptr;
  QComboBox* lanceur_ = nullptr;
  QComboBox* divinite_ = nullptr;
  QComboBox* specialite_ = nullptr;
  QSpinBox* niveau_ = nullptr;
  QSpinBox* carac_ = nullptr;
  QLabel* legendeCarac_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QHBoxLayout* boutonsProfil_ = nullptr;
};

}  // namespace quelvane::profils
