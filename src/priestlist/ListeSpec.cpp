/*
 * Lists the specialist priests of one god and carries the chosen one's sphere accesses over to the
 * priest's list. ouvrirPour must come first, since it stores the god that choisir later combines
 * with the specialist's name to find the accesses. The result goes straight into the sphere editor
 * of the Liste screen, then this screen closes.
 */
#include "priestlist/ListeSpec.h"

#include "priestlist/EditeurSpheres.h"
#include "priestlist/Liste.h"
#include "priestlist/logique/RequetesListe.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::priestlist {

ListeSpec::ListeSpec() : SurLaListe(ui::NomEcran::ListeSpec, QStringLiteral("Choix du Prêtre Spécialiste")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 12, 14, 12);
  colonne->setSpacing(10);
  auto* panneau = new ui::style::Panneau(this);
  auto* dans = ui::style::colonneDans(panneau, 10);
  specialistes_ = new QTreeWidget(panneau);
  specialistes_->setObjectName(QStringLiteral("ListView1"));
  ui::style::preparerListe(specialistes_, {QStringLiteral("Nom du Prêtre Spécialiste")});
  specialistes_->header()->setSectionsClickable(false);
  specialistes_->setFixedSize(300, 200);
  dans->addWidget(specialistes_);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"));
  boutons->addWidget(boutonImage(QStringLiteral("CChoix"), ui::Image::Valider,
                                 QStringLiteral("Choix du Prêtre Spécialiste"), [this] { choisir(); }));
  colonne->addLayout(boutons);

  relier(specialistes_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    choisir();
  });
}

// Rereads the specialists on each opening, so the same screen can serve one god after another. A
// god without specialists gives an empty list, where choisir does nothing.
void ListeSpec::ouvrirPour(const QString& dieu, ui::Ecran* liste) {
  dieu_ = dieu;
  specialistes_->clear();
  QList<QTreeWidgetItem*> items;
  for (const QString& nom : specialistesDe(ui::etat().donnees.baseSorts(), dieu_))
    items << new QTreeWidgetItem(QStringList{nom});
  specialistes_->addTopLevelItems(items);
  ouvrirDepuis(liste, ui::Ouverture::ResterDessous);
}

void ListeSpec::choisir() {
  const QList<QTreeWidgetItem*> choisis = specialistes_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun spécialiste choisi : rien ne change
  // The list screen is looked up at the moment of the choice instead of being kept from
  // ouvrirPour. If it is no longer loaded, the choice is dropped and this screen still closes.
  auto* liste = ui::Ecrans::charge<Liste>(ui::NomEcran::Liste);
  if (liste != nullptr) {
    const Acces acces = accesDuSpecialiste(ui::etat().donnees.baseSorts(), dieu_, choisis.first()->text(0));
    EditeurSpheres* editeur = liste->editeur();
    // Emptying comes before the two additions, so the specialist's spheres replace those already
    // in the editor instead of mixing with them.
    editeur->viderMajeuresMineures();
    editeur->ajouterMajeures(acces.majeures);
    editeur->ajouterMineures(acces.mineures);
  }
  fermer();
}

}  // namespace quelvane::priestlist
