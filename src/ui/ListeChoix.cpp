/*
 * Merges mouse clicks and selection moves of a single-selection list into one signal, choisi, and
 * lays that list out beside a detail pane. Two flags link the handlers: sourisEnfoncee_ mutes
 * selection changes from a press until after its release, and auClavier_ is true only while the
 * selection handler emits. PanneauChoix must have its list and header before poserDetail, which
 * takes the detail's height from them.
 */
#include "ui/ListeChoix.h"

#include "ui/Style.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMetaObject>

namespace quelvane::ui {

ListeChoix::ListeChoix(const QString& nom, QSize taille, QWidget* parent) : QListWidget(parent) {
  setObjectName(nom);
  setFont(style::police(style::kArial, 9, true));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFixedSize(taille);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The click comes from inside the base release handler, before the queued reset, so the flag
    // drops here first.
    sourisEnfoncee_ = false;
    auClavier_ = false;
    if (item && item->isSelected()) emit choisi(item->text());
  });
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    // A selection changed by code also gets past this test and counts as a keyboard choice.
    if (sourisEnfoncee_ || selectedItems().isEmpty()) return;
    auClavier_ = true;
    emit choisi(texteChoisi());
    auClavier_ = false;
  });
}

QString ListeChoix::texteChoisi() const {
  const QList<QListWidgetItem*> choisis = selectedItems();
  return choisis.isEmpty() ? QString() : choisis.first()->text();
}

void ListeChoix::mousePressEvent(QMouseEvent* evenement) {
  sourisEnfoncee_ = true;
  QListWidget::mousePressEvent(evenement);
}

void ListeChoix::mouseDoubleClickEvent(QMouseEvent* evenement) {
  sourisEnfoncee_ = true;
  QListWidget::mouseDoubleClickEvent(evenement);
}

void ListeChoix::mouseReleaseEvent(QMouseEvent* evenement) {
  QListWidget::mouseReleaseEvent(evenement);
  // Relâchée hors d'un élément, la souris ne donne pas de clic : le clavier reprend la main ensuite.
  QMetaObject::invokeMethod(this, [this] { sourisEnfoncee_ = false; }, Qt::QueuedConnection);
}

PanneauChoix::PanneauChoix(const QString& nomListe, const QString& enTete, QSize tailleListe, QWidget* ecran)
    : Panneau(ecran) {
  grille_ = style::grilleDans(this, 12);
  grille_->setHorizontalSpacing(12);
  grille_->setVerticalSpacing(0);
  liste_ = new ListeChoix(nomListe, tailleListe, this);
  enTete_ = style::enTeteSeul(enTete, this);
  grille_->addWidget(enTete_, 0, 0);
  grille_->addWidget(liste_, 1, 0);
}

void PanneauChoix::poserDetail(QWidget* detail, int largeur) {
  // Vertical spacing is zero, so the two heights add up exactly to the two rows spanned.
  detail->setFixedSize(largeur, liste_->height() + enTete_->height());
  grille_->addWidget(detail, 0, 1, 2, 1);
}

}  // namespace quelvane::ui
