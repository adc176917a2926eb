#pragma once

#include "priestlist/logique/TablesListe.h"
#include "profils/logique/ReglesCampagne.h"
#include "ui/Ecran.h"

#include <QPointer>
#include <QString>
#include <QStringList>

namespace quelvane::ui {
class ListeChoix;
}
class QToolButton;
class QTreeWidget;

class QLabel;

namespace quelvane::priestlist {

class EditeurSpheres;

// `Liste` : la liste des sorts d'un prêtre. On choisit un type de lanceur (`LPrêtre`), puis une
// divinité (`ListView3`) ; l'écran montre les sphères en accès majeur et mineur (l'éditeur des
// sphères, ouvert pour « Clerc (Aide au Joueur) », verrouillé pour les autres), valide la liste dans
// les tables de travail de Liste.mdb et l'imprime en deux ou trois rapports.
class Liste : public ui::Ecran {
  Q_OBJECT

 public:
  Liste();
  ~Liste() override;

  EditeurSpheres* editeur() const { return editeur_; }
  // Le type de lanceur choisi en dernier (texte de LPrêtre), vide avant tout choix.
  const QString& typeChoisi() const { return type_; }
  bool listeValidee() const { return listeValidee_; }

  // Les gestes de l'écran, tels que les boutons et les listes les déclenchent.
  void choisirType(const QString& type);
  void choisirDieu();
  void voirDieu();
  void valider();
  void imprimer();
  void imprimerCartes();
  void voirSphere();

 protected:
  bool chargement() override;
  bool accepterFermeture() override;

 private:
  // La divinité choisie dans ListView3 ; faux sans choix.
  bool dieuChoisi(QString* nom) const;
  void remplirDivinites(const QString& type);
  void regleAlignement(const QString& dieu);

  ui::ListeChoix* types_ = nullptr;  // LPrêtre
  QTreeWidget* divinites_ = nullptr;  // ListView3
  EditeurSpheres* editeur_ = nullptr;
  QToolButton* retrait_ = nullptr;  // CSupp
  QString type_;
  bool listeValidee_ = false;
  profils::AccesMineur regle_ = profils::AccesMineur::Niveaux1a3;  // la règle de la dernière validation
  QLabel* regleAcces_ = nullptr;
};

}  // namespace quelvane::priestlist
