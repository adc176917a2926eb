#pragma once

#include <QTreeWidget>

#include <functional>

namespace quelvane::ui {

// Une liste où l'on dépose l'élément choisi dans une autre : elle accepte tout ce qu'on y glisse et le
// dépôt appelle `auDepot`, qui prend l'élément choisi de la liste source, quoi qu'on ait déposé.
class ListeDepot : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ListeDepot(QWidget* parent);
  std::function<void()> auDepot;

 protected:
  void dragEnterEvent(QDragEnterEvent* evenement) override;
  void dragMoveEvent(QDragMoveEvent* evenement) override;
  void dropEvent(QDropEvent* evenement) override;
};

}  // namespace quelvane::ui
