#include "app/MenuEcran.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace quelvane::app {

ui::style::Panneau* MenuEcran::panneauMenu(const QList<EntreeMenu>& entrees) {
  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  grille->setContentsMargins(18, 14, 24, 14);
  grille->setHorizontalSpacing(14);
  grille->setVerticalSpacing(6);
  int rang = 0;
  for (const EntreeMenu& entree : entrees) {
    QToolButton* bouton = boutonImage(entree.bouton, entree.image, entree.legende, entree.action, ui::Clic::AvecSon,
                                      ui::style::kCoteBoutonMenu);
    QLabel* legende = ui::style::legende(entree.legende, panneau);
    legende->setObjectName(QStringLiteral("Label%1").arg(rang + 1));
    legende->setFont(entree.police);
    const bool disponible = entree.ecranCible == nullptr || ui::Ecrans::existe(*entree.ecranCible);
    bouton->setEnabled(disponible);
    legende->setEnabled(disponible);
    grille->addWidget(bouton, rang, 0);
    grille->addWidget(legende, rang, 1);
    ++rang;
  }
  grille->setColumnStretch(1, 1);
  return panneau;
}

void MenuEcran::ouvrirEcran(const ui::NomEcran& nom) { ui::Ecrans::ouvrir(nom, this); }

}  // namespace quelvane::app
