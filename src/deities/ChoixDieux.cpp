/*
 * Lets the user pick a pantheon, lists its deities with their rank, and opens one of them, or a
 * blank one, in the Dieux form. Loading fills only the pantheon list; choosing a pantheon then
 * reads its deities and enables the two buttons. Each listed deity carries its database row
 * number, and opening reads the texts again from that row instead of trusting the list. The chosen
 * pantheon is kept so that a new deity starts with it.
 */
#include "deities/ChoixDieux.h"

#include "deities/Dieux.h"
#include "deities/ListesCommunes.h"
#include "deities/logique/Divinites.h"
#include "ui/Clic.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/ListeChoix.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::deities {

namespace {

const QString kDisparue =
    QStringLiteral("Cette divinité n'existe plus dans la base.\nChoisissez de nouveau le panthéon pour relire la liste.");
// Written on column 0 by choisirPantheon and read back by ouvrirDivinite; both must use the same
// column and role, or the row number reads as 0.
constexpr int kRoleLigne = Qt::UserRole;

}  // namespace

ChoixDieux::ChoixDieux() : Ecran(ui::NomEcran::ChoixDieux, QStringLiteral("Dieux des Royaumes Oubliés")) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(QStringLiteral("Dieux des Royaumes"), this));

  auto* panneau = new ui::PanneauChoix(QStringLiteral("LPant"), QStringLiteral("Panthéons"), QSize(190, 330), this);
  pantheons_ = panneau->liste();

  divinites_ = new QTreeWidget(panneau);
  divinites_->setObjectName(QStringLiteral("ListView1"));
  ui::style::preparerListe(divinites_, {QStringLiteral("Nom de la Divinité"), QStringLiteral("Rang")});
  ui::style::largeursColonnes(divinites_, {130}, ui::style::Largeurs::Fixes);
  panneau->poserDetail(divinites_, 380);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour menu Précédent"), 10);
  nouveau_ = boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"), [this] { nouveau(); });
  ouvrir_ = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir, QStringLiteral("Visualisation de la Divinité"),
                        [this] { ouvrirDivinite(); });
  boutons->addWidget(nouveau_);
  boutons->addWidget(ouvrir_);
  colonne->addLayout(boutons);

  relier(pantheons_, &ui::ListeChoix::choisi, [this](const QString& pantheon) { choisirPantheon(pantheon); });
  relier(divinites_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  // Le double clic ouvre la divinité choisie, même sur la partie vide de la liste (le filtre du
  // viewport) ; Entrée sur la liste fait ce que fait le double clic.
  divinites_->viewport()->installEventFilter(this);
  relier(divinites_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    ouvrirDivinite();
  });
}

// Runs while the tree still exists: the child widgets are deleted later, by the QWidget
// destructor.
ChoixDieux::~ChoixDieux() { divinites_->viewport()->removeEventFilter(this); }

bool ChoixDieux::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == divinites_->viewport() && evenement->type() == QEvent::MouseButtonDblClick) {
    ui::garder(this, [this] {
      ui::jouerClic();
      ouvrirDivinite();
    });
    // Consuming the event keeps the tree from handling the same double click and emitting
    // itemDoubleClicked, which would call ouvrirDivinite a second time.
    return true;
  }
  return Ecran::eventFilter(objet, evenement);
}

bool ChoixDieux::chargement() {
  divinites_->clear();
  const QStringList liste = pantheons(ui::etat().donnees.baseSorts());
  pantheons_->clear();
  pantheons_->addItems(liste);  // déjà dans l'ordre français : la liste reste triée
  nouveau_->setEnabled(false);
  ouvrir_->setEnabled(false);
  return true;
}

// The buttons are enabled even when the pantheon has no deity: a first one can still be added, and
// ouvrirDivinite returns quietly when nothing is selected.
void ChoixDieux::choisirPantheon(const QString& pantheon) {
  ui::jouerClic();
  divinites_->clear();
  nouveau_->setEnabled(true);
  ouvrir_->setEnabled(true);
  const QList<DiviniteListee> liste = divinitesDuPantheon(ui::etat().donnees.baseSorts(), pantheon);
  pantheonCharge_ = pantheon;
  QList<QTreeWidgetItem*> items;
  items.reserve(liste.size());
  for (const DiviniteListee& d : liste) {
    auto* item = new QTreeWidgetItem({d.nom, d.rang});
    // Two deities with the same name stay distinct, since the row number and not the text
    // identifies them.
    item->setData(0, kRoleLigne, QVariant::fromValue<qlonglong>(d.ligne));
    items << item;
  }
  divinites_->addTopLevelItems(items);
  // La première divinité est choisie d'office : « Visualisation » l'ouvre sans autre clic.
  if (!items.isEmpty()) divinites_->setCurrentItem(items.first());
}

// Passes no row number, so the form has nothing to delete until a first save gives it one. The
// pantheon is set after the loop so that the blanking cannot erase it.
void ChoixDieux::nouveau() {
  TextesDivinite vides;
  for (const ChampDivinite& c : champsDivinite()) vides[c.boite] = QString();
  vides[kBoitePantheon] = pantheonCharge_;  // une divinité nouvelle prend le panthéon choisi
  ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, this,
                         {ui::GenreFiche::Divinite, ui::ModeFiche::Ajout, std::nullopt, vides, ui::Ouverture::CacherOuvreur});
}

// In Qt the current item and the selected item can differ, for instance after a Ctrl+click
// deselects the current one. The current item is used only if it is selected; otherwise the first
// selected item is taken, if there is one.
void ChoixDieux::ouvrirDivinite() {
  QTreeWidgetItem* choisie = divinites_->currentItem();
  if (choisie == nullptr || !choisie->isSelected()) {
    const QList<QTreeWidgetItem*> choisies = divinites_->selectedItems();
    choisie = choisies.isEmpty() ? nullptr : choisies.first();
  }
  if (choisie == nullptr) return;  // aucune divinité listée : rien à ouvrir
  data::Base& base = ui::etat().donnees.baseSorts();
  // La ligne même de l'élément choisi ; supprimée depuis, aucune autre ne la remplace.
  const qint64 ligne = choisie->data(0, kRoleLigne).toLongLong();
  const TextesDivinite textes = textesDivinite(base, ligne);
  // An empty result is the sign that the row is gone; the outdated list stays on screen until a
  // pantheon is chosen again.
  if (textes.isEmpty()) {
    // La liste date du dernier choix de panthéon : la divinité a pu être supprimée depuis.
    ui::afficherMessage(this, ui::Icone::Erreur, kDisparue, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, this,
                         {ui::GenreFiche::Divinite, ui::ModeFiche::Modif, ligne, textes,
                          ui::Ouverture::CacherOuvreur});
}

}  // namespace quelvane::deities
