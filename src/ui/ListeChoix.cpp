#include "ui/ListeChoix.h"

#include "ui/Style.h"

#include <QMetaObject>

namespace quelvane::ui {

ListeChoix::ListeChoix(const QString& nom, QSize taille, QWidget* parent) : QListWidget(parent) {
  setObjectName(nom);
  setFont(style::police(style::kArial, 9, true));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFixedSize(taille);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    sourisEnfoncee_ = false;
    auClavier_ = false;
    if (item && item->isSelected()) emit choisi(item->text());
  });
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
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

}  // namespace quelvane::ui
