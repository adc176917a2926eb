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
  // Devenue la source d'un glissement, elle ne reçoit plus rien : tout dépôt y est refusé.
  void refuserDepots();

 protected:
  void dragEnterEvent(QDragEnterEvent* evenement) override;
  void dragMoveEvent(QDragMoveEvent* evenement) override;
  void dropEvent(QDropEvent* evenement) override;

 private:
  bool recoit_ = true;
};

}  // namespace quelvane::ui
