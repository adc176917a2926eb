#pragma once

#include "ui/Ecran.h"

#include <QStringList>

class QLineEdit;
class QToolButton;

namespace quelvane::priestlist {
class EditeurSpheres;
}

namespace quelvane::deities {

// Les deux fiches jumelles des accès aux sphères : `PSpécialVisual` (un prêtre spécialiste d'une
// divinité, table Spécialistes) et `LanceurVisual` (un autre lanceur de sorts cléricaux, table Lanceur).
// En création, on nomme et on glisse les sphères disponibles dans les accès majeurs et mineurs, puis on
// enregistre une ligne nouvelle ; en consultation, on voit les sphères rangées. Les sphères d'un
// spécialiste déjà enregistré se modifient (les données livrées n'en ont aucune) ; ses noms et un
// lanceur ne se modifient pas : on supprime et on crée de nouveau. L'éditeur des sphères est celui de la
// liste du prêtre.
enum class GenreAcces { Specialiste, Lanceur };

class FicheAcces : public ui::Ecran {
  Q_OBJECT

 public:
  enum class Mode { Creation, Consultation, Spheres };

  explicit FicheAcces(GenreAcces genre);
  ~FicheAcces() override;

  GenreAcces genre() const { return genre_; }
  Mode mode() const { return mode_; }

  // Création : la divinité (spécialiste seulement ; vide si aucune n'est choisie), les sphères des
  // sorts de prêtre disponibles, les accès vides.
  void preparerCreation(const QString& divinite, const QStringList& spheres);
  // Consultation : les noms, les sphères rangées dans l'ordre, les disponibles vides et grisées.
  void preparerConsultation(const QString& divinite, const QString& nom, const QStringList& majeures,
                            const QStringList& mineures);

  // Sphères d'un spécialiste enregistré (sa ligne) : ses noms en lecture seule, ses accès et les sphères
  // disponibles modifiables ; « Ajout » devient l'enregistrement de ses sphères.
  void preparerSpheres(const QString& divinite, const QString& nom, qint64 ligne, const QStringList& majeures,
                       const QStringList& mineures, const QStringList& spheres);

  priestlist::EditeurSpheres& editeur() { return *editeur_; }
  QString divinite() const;  // TDiv (spécialiste)
  QString nom() const;       // TSpéc ou TLanc

 private:
  void enregistrer();
  void enregistrerSpheres();
  void montrerMode();

  GenreAcces genre_;
  Mode mode_ = Mode::Creation;
  qint64 ligne_ = 0;  // en mode Spheres : la ligne de Spécialistes modifiée
  priestlist::EditeurSpheres* editeur_ = nullptr;
  QLineEdit* divinite_ = nullptr;  // TDiv, spécialiste seulement
  QLineEdit* nom_ = nullptr;       // TSpéc ou TLanc
  QToolButton* ajout_ = nullptr;
  QToolButton* suppression_ = nullptr;
};

}  // namespace quelvane::deities
