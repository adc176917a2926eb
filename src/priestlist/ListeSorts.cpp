/*
 * Shows the spells of one sphere in a two-column list and opens the chosen one in the priest spell
 * sheet, for reading only. The constructor builds the widgets empty, then afficher fills them with
 * spells its caller has already gathered, so the database is read here only when a spell is
 * opened. Each item carries its spell's ligne, and voirSort uses that value, not the displayed
 * name, to fetch the texts for the sheet.
 */
#include "priestlist/ListeSorts.h"

#include "catalogue/FicheSortEcran.h"
#include "catalogue/GenreEcrans.h"
#include "catalogue/logique/FicheSort.h"
#include "catalogue/logique/RequetesSorts.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::priestlist {

ListeSorts::ListeSorts() : SurLaListe(ui::NomEcran::ListeSorts, QStringLiteral("Liste des Sorts de la Sphère choisie")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(8);
  QLabel* entete = ui::style::legende(QStringLiteral("Sorts de la Sphère :"), this, 18);
  entete->setObjectName(QStringLiteral("Label1"));
  entete->setAlignment(Qt::AlignCenter);
  colonne->addWidget(entete);
  sphere_ = new QLineEdit(this);
  sphere_->setObjectName(QStringLiteral("TSphère"));
  sphere_->setFont(ui::style::police(ui::style::kTimes, 18, true));
  sphere_->setAlignment(Qt::AlignCenter);
  sphere_->setFrame(false);
  // Jaune sur noir, comme le titre du panthéon des divinités.
  QPalette couleurs = sphere_->palette();
  // A Qt palette keeps separate colours for active, inactive and disabled widgets. Setting one
  // group alone would let the field change colours when the window loses focus.
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    couleurs.setColor(groupe, QPalette::Base, ui::style::kNoir);
    couleurs.setColor(groupe, QPalette::Text, ui::style::kJaune);
  }
  sphere_->setPalette(couleurs);
  colonne->addWidget(sphere_);

  auto* panneau = new ui::style::Panneau(this);
  auto* dans = ui::style::colonneDans(panneau, 10);
  sorts_ = new QTreeWidget(panneau);
  sorts_->setObjectName(QStringLiteral("ListView1"));
  ui::style::preparerListe(sorts_, {QStringLiteral("Sort"), QStringLiteral("Niv")});  // l'ordre de la table
  sorts_->header()->setSectionsClickable(false);
  ui::style::largeursColonnes(sorts_, {48}, ui::style::Largeurs::Fixes);
  sorts_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  sorts_->setFixedSize(380, 300);
  dans->addWidget(sorts_);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"));
  boutons->addWidget(boutonImage(QStringLiteral("CEdit"), ui::Image::Visualiser, QStringLiteral("Visualisation du Sort"),
                                 [this] { voirSort(); }));
  colonne->addLayout(boutons);
  // A double click ends in the same voirSort as the CEdit button; voirSort reads the list's
  // selection, not the item passed by the signal.
  relier(sorts_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    voirSort();
  });
}

// Replaces the previous content entirely, so it can be called again for another sphere. With no
// spells, the sphere name stands above an empty list.
void ListeSorts::afficher(const QString& sphere, const QList<SortDeSphere>& sorts) {
  sorts_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(sorts.size());
  for (const SortDeSphere& s : sorts) {
    auto* item = new QTreeWidgetItem(QStringList{s.nom, s.niveau});
    item->setTextAlignment(1, Qt::AlignCenter);
    // The ligne travels unseen in column 0 under Qt::UserRole. voirSort reads it back from the
    // same column and role as a 64-bit integer, so the two places must change together.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(s.ligne));
    items << item;
  }
  // From here the tree owns the items, and the clear() of the next call deletes them; no pointer
  // to an item may be kept across calls.
  sorts_->addTopLevelItems(items);
  sphere_->setText(sphere);
}

void ListeSorts::voirSort() {
  const QList<QTreeWidgetItem*> choisis = sorts_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort choisi : rien à montrer
  using catalogue::GenreSort;
  // La ligne même du sort choisi, en consultation, la visionneuse restée dessous.
  const qint64 ligne = choisis.first()->data(0, Qt::UserRole).toLongLong();
  // This only prepares the opening; the sheet is requested at the last line, so the early return
  // below leaves the user on this list.
  ui::OuvertureFiche vue = catalogue::ouvertureSort(GenreSort::Pretre, ui::ModeFiche::Consultation, ligne, {},
                                                   ui::Ouverture::ResterDessous);
  const auto textes = catalogue::textesDuSort(ui::etat().donnees.baseSorts(), GenreSort::Pretre, ligne);
  if (!textes) {
    // La liste date de l'ouverture de la visionneuse : le sort a pu être supprimé depuis.
    ui::afficherMessage(this, ui::Icone::Erreur, QStringLiteral("Ce sort n'existe plus dans la base."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // Chaque champ du sort, sauf le dieu, que la visionneuse ne montre pas.
  vue.textes = *textes;
  // The removal must follow the assignment above, which replaces all of vue.textes and would bring
  // the god's field back.
  vue.textes.remove(catalogue::kBoiteDieu);
  ui::EcranFiche::ouvrir(catalogue::nomFiche(GenreSort::Pretre), this, vue);
}

}  // namespace quelvane::priestlist
