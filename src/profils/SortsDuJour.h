#pragma once

#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "ui/Ecran.h"
#include "ui/ListeDepot.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace quelvane::profils {

// La liste des sorts préparés : on y dépose un sort possible ; Suppr le retire, Espace le marque lancé
// ou non.
class ListeDuJour : public ui::ListeDepot {
  Q_OBJECT
 public:
  explicit ListeDuJour(QWidget* parent) : ListeDepot(parent) {}
  std::function<void()> auRetrait, auBasculement;

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;
};

// `SortsDuJour` : les sorts qu'un lanceur prépare pour la journée. Ses emplacements par niveau en cases
// (pleines quand un sort y est prêt, vides quand il est lancé), les sorts qu'il peut préparer, le jour
// en cours et ses ensembles nommés. Chaque geste est écrit aussitôt par le jour (Journee) ; l'écran ne
// garde rien qu'il ne relise.
class SortsDuJour : public ui::Ecran {
  Q_OBJECT
 public:
  SortsDuJour();
  ~SortsDuJour() override;

  // Le profil montré ; un uid inconnu laisse le premier profil.
  void choisirProfil(const QString& uid);
  QString profilCourant() const;
  // Le profil à montrer à la prochaine ouverture.
  void demanderProfil(const QString& uid) { demande_ = uid; }

  // Les gestes de l'écran, tels que ses boutons et son clavier les font.
  void preparerChoisi();
  void basculerChoisi();
  void retirerChoisi();
  void repos();
  void enregistrerEnsemble();
  void renommerEnsemble();
  void supprimerEnsemble();
  void chargerEnsemble();
  void imprimer();
  void imprimerCartes();

 protected:
  void ouverture() override;

 private:
  void choisirProfilSousLecture(const QString& uid);
  void remplirProfils(const QString& garder);
  void rafraichir();
  void remplirCases(const QList<Prepare>& prepares);
  void remplirEnsembles(const QString& garder);
  std::optional<qint64> positionChoisie() const;
  QString titre() const;

  QComboBox* profils_ = nullptr;
  QTreeWidget* possibles_ = nullptr;
  ListeDuJour* jour_ = nullptr;
  QWidget* cadreCases_ = nullptr;
  QGridLayout* cases_ = nullptr;
  QList<QLabel*> casesFaites_;  // dans l'ordre des niveaux puis des emplacements
  QList<int> formeCases_;       // les emplacements (tous, de l'école) dont la grille est faite
  QLabel* infos_ = nullptr;
  QComboBox* ensembles_ = nullptr;
  QLineEdit* nomEnsemble_ = nullptr;
  QCheckBox* apercu_ = nullptr;
  std::optional<Profil> profil_;
  std::unique_ptr<Journee> journee_;
  QString demande_;
  QString ensembleCourant_;  // le dernier ensemble chargé ou enregistré : il nomme la feuille
};

// Ouvre les sorts du jour d'un profil depuis un autre écran (le menu, la fiche d'un profil).
SortsDuJour* ouvrirSortsDuJour(ui::Ecran* ouvreur, const QString& profilUid);

}  // namespace quelvane::profils
