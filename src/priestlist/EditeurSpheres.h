#pragma once

#include "ui/ListeDepot.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

class QAbstractButton;

namespace quelvane::priestlist {

class EditeurSpheres;

// Une des trois listes de l'éditeur : une colonne sous son titre. La liste des sphères disponibles
// est la seule d'où part un glissement ; les deux autres reçoivent les dépôts et la touche Suppr.
// Le contenu d'un glissement n'est pas lu : seule compte la sphère choisie dans les disponibles.
class ListeSpheres : public ui::ListeDepot {
  Q_OBJECT

 public:
  enum class Role { Disponibles, Majeures, Mineures };
  ListeSpheres(Role role, EditeurSpheres& editeur, QWidget* parent);

  Role role() const { return role_; }
  QStringList textes() const;
  void ajouter(const QString& sphere);
  // Le texte de l'élément choisi, s'il y en a un.
  bool choisi(QString* sphere) const;

 protected:
  void keyReleaseEvent(QKeyEvent* evenement) override;

 private:
  Role role_;
  EditeurSpheres& editeur_;
};

// L'éditeur des accès aux sphères : `ListView1` (« Sphères Disponibles »), `ListView2` (« Sphères
// Majeures ») et `ListView4` (« Sphères Mineures »), côte à côte. On glisse une sphère disponible sur
// l'une des deux autres ; un nom déjà présent dans l'une ou l'autre est refusé avec un message qui
// nomme la liste qui le tient (les majeures d'abord), et un nom portant « / » aussi, puisqu'il ne
// pourrait pas être rangé. Le bouton de retrait appartient à l'écran qui tient l'éditeur ; la touche
// Suppr dans ListView2 ou ListView4 fait ce que fait un clic sur ce bouton, s'il est disponible.
// Ce que l'écran range ou relit des listes ne passe pas par le test des doublons.
class EditeurSpheres : public QWidget {
  Q_OBJECT

 public:
  explicit EditeurSpheres(QWidget* parent = nullptr);

  ListeSpheres* disponibles() const { return disponibles_; }
  ListeSpheres* majeures() const { return majeures_; }
  ListeSpheres* mineures() const { return mineures_; }

  // Le bouton de retrait de l'écran : la touche Suppr ne fait rien quand il est grisé, et le
  // verrou le grise.
  void fixerBoutonRetrait(QAbstractButton* bouton);
  QAbstractButton* boutonRetrait() const { return bouton_; }

  void fixerDisponibles(const QStringList& spheres);
  QStringList textesMajeures() const { return majeures_->textes(); }
  QStringList textesMineures() const { return mineures_->textes(); }
  // Ajouts de l'écran (accès relus, règle de l'alignement) : au bout de la liste, sans test.
  void ajouterMajeures(const QStringList& spheres);
  void ajouterMineures(const QStringList& spheres);
  void viderMajeuresMineures();
  void vider();

  // Trouve := une majeure porte exactement ce nom (liste vide : faux).
  bool spherePresente(const QString& sphere);
  // Retire la première majeure qui porte exactement ce nom, s'il y en a une.
  void retirerSphere(const QString& sphere);

  // Le test des doublons sur la sphère choisie dans les disponibles : Trouve, et le message qui
  // nomme la liste qui la tient déjà.
  bool testerDoublon(const QString& sphere);
  bool trouve() const { return trouve_; }

  // Un dépôt sur ListView2 ou ListView4 : la sphère choisie dans les disponibles, si elle n'est ni
  // refusée ni déjà là. Rend vrai si elle a été ajoutée.
  bool deposer(ListeSpheres* cible);
  // Le retrait : l'élément choisi de chacune des deux listes, sans confirmation (le son du clic est
  // celui du bouton de l'écran).
  void retirer();

  // Verrou : les disponibles et le bouton de retrait grisés ; rien ne glisse, rien ne se retire.
  void verrouiller();
  void deverrouiller();

 signals:
  void listesChangees();

 private:
  friend class ListeSpheres;
  void toucheSuppr();

  ListeSpheres* disponibles_ = nullptr;
  ListeSpheres* majeures_ = nullptr;
  ListeSpheres* mineures_ = nullptr;
  QPointer<QAbstractButton> bouton_;
  bool trouve_ = false;
};

}  // namespace quelvane::priestlist
