#pragma once

#include "ui/Ecran.h"
#include "ui/Style.h"

#include <QFont>
#include <QList>

#include <functional>

class QLabel;
class QToolButton;

namespace quelvane::app {

// Un bouton de menu : son image carrée, sa légende jaune à droite, et ce qu'il fait.
struct EntreeMenu {
  QString bouton;        // objectName exact du bouton
  ui::Image image;
  QString legende;
  std::function<void()> action;
  const ui::NomEcran* ecranCible = nullptr;  // le bouton reste grisé tant que cet écran n'est pas inscrit
  QFont police = ui::style::police(ui::style::kTimes, 12, true);
};

// Écran de menu (`Démarrage`, `Autres`, `Paramètres`) : une colonne de boutons sur le panneau brun.
class MenuEcran : public ui::Ecran {
  Q_OBJECT
 public:
  using Ecran::Ecran;

 protected:
  // Le panneau des boutons ; les légendes s'appellent Label1, Label2… dans l'ordre.
  ui::style::Panneau* panneauMenu(const QList<EntreeMenu>& entrees);
  // La légende se clique comme son bouton.
  static void rendreCliquable(QLabel* legende, QToolButton* bouton);
  // Ouvre l'écran inscrit sous ce nom en cachant ce menu.
  void ouvrirEcran(const ui::NomEcran& nom);
  // L'action qui l'ouvre, et le bouton de menu qui la fait (grisé tant que l'écran n'est pas inscrit).
  std::function<void()> vers(const ui::NomEcran& ecran);
  EntreeMenu entreeVers(const QString& bouton, ui::Image image, const QString& legende, const ui::NomEcran& ecran);
  // Un sous-menu : son titre, ses boutons, puis le retour nommé `nomRetour`, qui ferme ce menu.
  void garnirSousMenu(const QString& titre, QList<EntreeMenu> entrees, const QString& nomRetour);
};

}  // namespace quelvane::app
