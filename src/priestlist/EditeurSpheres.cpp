/*
 * Builds a sphere editor from three one-column lists: a sphere is dragged from the available list
 * and dropped on the major or minor one. The drop only triggers the auDepot callback, which leads
 * to deposer; that method reads the selection of the available list, runs the refusal tests and
 * appends the name. Removal of the user's selection goes through retirer, reached by a button
 * owned elsewhere or by the Delete key. Changes to the two receiving lists are announced by
 * listesChangees, whereas refilling the available list is silent, and trouve_ keeps the outcome of
 * the latest presence test.
 */
#include "priestlist/EditeurSpheres.h"

#include "priestlist/logique/AccesSpheres.h"
#include "ui/Clic.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

namespace quelvane::priestlist {

namespace {

const QString kDejaMajeure = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Majeur !");
const QString kDejaMineure = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Mineur !");
const QString kNomAvecBarre = QStringLiteral(
    "Le nom de cette Sphère contient le caractère « / », qui sépare les Sphères dans les listes d'accès.\n"
    "Elle ne peut pas être choisie.");

// The switch has no default label, so a compiler can warn when a new Role lacks a case; the final
// return covers a value outside the enumeration.
QString nomListe(ListeSpheres::Role role) {
  switch (role) {
    case ListeSpheres::Role::Disponibles:
      return QStringLiteral("ListView1");
    case ListeSpheres::Role::Majeures:
      return QStringLiteral("ListView2");
    case ListeSpheres::Role::Mineures:
      return QStringLiteral("ListView4");
  }
  return {};
}

QString titreListe(ListeSpheres::Role role) {
  switch (role) {
    case ListeSpheres::Role::Disponibles:
      return QStringLiteral("Sphères Disponibles");
    case ListeSpheres::Role::Majeures:
      return QStringLiteral("Sphères Majeures");
    case ListeSpheres::Role::Mineures:
      return QStringLiteral("Sphères Mineures");
  }
  return {};
}

}  // namespace

// The editor is still under construction when it creates its lists, so this constructor only
// stores the reference; the callback uses it later, when a drop happens.
ListeSpheres::ListeSpheres(Role role, EditeurSpheres& editeur, QWidget* parent)
    : ListeDepot(parent), role_(role), editeur_(editeur) {
  setObjectName(nomListe(role));
  ui::style::preparerListe(this, {titreListe(role)});  // l'ordre est celui des ajouts
  header()->setStretchLastSection(true);
  header()->setSectionsClickable(false);
  header()->setDefaultAlignment(Qt::AlignCenter);
  if (role == Role::Disponibles) {
    refuserDepots();
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Une copie : la sphère reste disponible après le dépôt.
    setDefaultDropAction(Qt::CopyAction);
  } else {
    setDragEnabled(false);
    auDepot = [this] { editeur_.deposer(this); };
  }
}

QStringList ListeSpheres::textes() const {
  QStringList t;
  t.reserve(topLevelItemCount());
  for (int i = 0; i < topLevelItemCount(); ++i) t << topLevelItem(i)->text(0);
  return t;
}

void ListeSpheres::ajouter(const QString& sphere) { addTopLevelItem(new QTreeWidgetItem(QStringList{sphere})); }

bool ListeSpheres::choisi(QString* sphere) const {
  const QList<QTreeWidgetItem*> choisis = selectedItems();
  if (choisis.isEmpty()) return false;
  if (sphere) *sphere = choisis.first()->text(0);
  return true;
}

// A held key produces releases flagged as auto-repeat, which trigger no removal, so one long press
// removes at most one item per list. Other keys, and Delete in the available list, go on to
// QTreeWidget.
void ListeSpheres::keyReleaseEvent(QKeyEvent* evenement) {
  if (role_ != Role::Disponibles && evenement->key() == Qt::Key_Delete && !evenement->isAutoRepeat()) {
    editeur_.toucheSuppr();
    evenement->accept();
    return;
  }
  QTreeWidget::keyReleaseEvent(evenement);
}

EditeurSpheres::EditeurSpheres(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EditeurSphères"));
  auto* rangee = new QHBoxLayout(this);
  rangee->setContentsMargins(0, 0, 0, 0);
  rangee->setSpacing(10);
  disponibles_ = new ListeSpheres(ListeSpheres::Role::Disponibles, *this, this);
  majeures_ = new ListeSpheres(ListeSpheres::Role::Majeures, *this, this);
  mineures_ = new ListeSpheres(ListeSpheres::Role::Mineures, *this, this);
  for (ListeSpheres* liste : {disponibles_, majeures_, mineures_}) rangee->addWidget(liste);
}

void EditeurSpheres::fixerBoutonRetrait(QAbstractButton* bouton) { bouton_ = bouton; }

void EditeurSpheres::fixerDisponibles(const QStringList& spheres) {
  disponibles_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(spheres.size());
  for (const QString& s : spheres) items << new QTreeWidgetItem(QStringList{s});
  disponibles_->addTopLevelItems(items);
}

// The signal is emitted once for the whole batch, and not at all for an empty one.
void EditeurSpheres::ajouterMajeures(const QStringList& spheres) {
  for (const QString& s : spheres) majeures_->ajouter(s);
  if (!spheres.isEmpty()) emit listesChangees();
}

void EditeurSpheres::ajouterMineures(const QStringList& spheres) {
  for (const QString& s : spheres) mineures_->ajouter(s);
  if (!spheres.isEmpty()) emit listesChangees();
}

void EditeurSpheres::viderMajeuresMineures() {
  mineures_->clear();
  majeures_->clear();
  emit listesChangees();
}

void EditeurSpheres::vider() {
  disponibles_->clear();
  viderMajeuresMineures();
}

bool EditeurSpheres::spherePresente(const QString& sphere) {
  trouve_ = majeures_->textes().contains(sphere);
  return trouve_;
}

// ajouterMajeures may have stored the same name twice; the search stops at the first exact match,
// so a second copy stays.
void EditeurSpheres::retirerSphere(const QString& sphere) {
  for (int i = 0; i < majeures_->topLevelItemCount(); ++i) {
    if (majeures_->topLevelItem(i)->text(0) == sphere) {
      // takeTopLevelItem hands ownership to the caller, hence the delete. Returning right after
      // avoids going on with shifted indexes.
      delete majeures_->takeTopLevelItem(i);
      emit listesChangees();
      return;
    }
  }
}

bool EditeurSpheres::testerDoublon(const QString& sphere) {
  trouve_ = false;
  switch (chercherDoublon(sphere, majeures_->textes(), mineures_->textes())) {
    case Presence::Majeure:
      ui::afficherMessage(this, ui::Icone::Erreur, kDejaMajeure);
      trouve_ = true;
      break;
    case Presence::Mineure:
      ui::afficherMessage(this, ui::Icone::Erreur, kDejaMineure);
      trouve_ = true;
      break;
    case Presence::Absente:
      break;
  }
  return trouve_;
}

bool EditeurSpheres::deposer(ListeSpheres* cible) {
  if (cible == nullptr || cible == disponibles_) return false;
  // Verrouillée, la liste des disponibles ne laisse partir aucun glissement.
  if (!disponibles_->isEnabled()) return false;
  QString sphere;
  if (!disponibles_->choisi(&sphere)) return false;
  if (nomCoupeLesAcces(sphere)) {
    // testerDoublon is not reached on this path, so the result of an earlier test has to be
    // cleared here.
    trouve_ = false;
    ui::afficherMessage(this, ui::Icone::Erreur, kNomAvecBarre, ui::Boutons::Ok, ui::kTitreErreur);
    return false;
  }
  if (testerDoublon(sphere)) return false;
  cible->ajouter(sphere);
  emit listesChangees();
  return true;
}

// Deleting a QTreeWidgetItem also detaches it from its tree. With one item selected in each list,
// both go and the signal is emitted once; with nothing selected, no signal leaves.
void EditeurSpheres::retirer() {
  bool change = false;
  for (ListeSpheres* liste : {majeures_, mineures_}) {
    const QList<QTreeWidgetItem*> choisis = liste->selectedItems();
    if (liste->topLevelItemCount() > 0 && !choisis.isEmpty()) {
      delete choisis.first();
      change = true;
    }
  }
  if (change) emit listesChangees();
}

// bouton_ is a QPointer, so it turns null if the screen's button is destroyed; the key then plays
// the click and removes directly.
void EditeurSpheres::toucheSuppr() {
  if (bouton_) {
    // Exactement ce que fait le bouton, son du clic compris ; grisé, il ne fait rien.
    if (bouton_->isEnabled()) bouton_->click();
    return;
  }
  ui::jouerClic();
  retirer();
}

void EditeurSpheres::verrouiller() {
  disponibles_->setEnabled(false);
  if (bouton_) bouton_->setEnabled(false);
}

void EditeurSpheres::deverrouiller() {
  disponibles_->setEnabled(true);
  if (bouton_) bouton_->setEnabled(true);
}

}  // namespace quelvane::priestlist
