/*
 * Lists the backups of the player's data and lets him ask for one to be restored or set how many
 * are kept. chargement reads the setting and fills the list, where each row carries the name of
 * its backup behind the displayed date. This screen does not restore anything itself: once the
 * player has agreed, it emits restaurationDemandee with that name and leaves the work to the
 * receiver. The setting follows its own path, from the number box to the data folder through
 * garderReglage.
 */
#include "echange/EcranSauvegardes.h"

#include "data/Sauvegardes.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::echange {

namespace {
const QString kTitre = QStringLiteral("Sauvegardes");
constexpr int kGardeesMax = 999;
}  // namespace

EcranSauvegardes::EcranSauvegardes() : Ecran(ui::NomEcran::Sauvegardes, kTitre) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->addWidget(ui::style::titre(QStringLiteral("Restaurer une sauvegarde"), this));
  auto* panneau = new ui::style::Panneau(this);
  auto* dedans = new QVBoxLayout(panneau);
  dedans->setContentsMargins(10, 10, 10, 10);
  liste_ = new QTreeWidget(panneau);
  liste_->setObjectName(QStringLiteral("LSauvegardes"));
  liste_->setRootIsDecorated(false);
  liste_->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Sorts mage"), QStringLiteral("Sorts prêtre"),
                           QStringLiteral("Divinités"), QStringLiteral("Spécialistes"), QStringLiteral("Lanceurs"),
                           QStringLiteral("Livres")});
  // Toutes les colonnes se voient sans défiler, même en 800 x 600.
  liste_->setColumnWidth(0, 150);
  for (int c = 1; c < liste_->columnCount(); ++c) liste_->setColumnWidth(c, 86);
  // The width adds the date column, the six counts and 24 more: 150 + 516 + 24 = 690. It must
  // follow the widths set just above and the number of columns.
  liste_->setMinimumSize(150 + 6 * 86 + 24, 240);
  ui::style::styliserEnTetes(liste_->header());
  dedans->addWidget(liste_);
  auto* reglage = new QHBoxLayout;
  reglage->addWidget(ui::style::legende(QStringLiteral("Sauvegardes gardées :"), panneau, 11));
  gardees_ = new QSpinBox(panneau);
  gardees_->setObjectName(QStringLiteral("TGardées"));
  // The lower bound of 1 means the player cannot ask for zero backups here.
  gardees_->setRange(1, kGardeesMax);
  reglage->addWidget(gardees_);
  reglage->addWidget(boutonImage(QStringLiteral("CRéglage"), ui::Image::Enregistrer,
                                 QStringLiteral("Garder ce nombre de sauvegardes"), [this] { garderReglage(); }));
  reglage->addStretch();
  dedans->addLayout(reglage);
  colonne->addWidget(panneau, 1);

  auto* bas = new QHBoxLayout;
  bas->addWidget(boutonImage(QStringLiteral("CRestaurer"), ui::Image::Valider,
                             QStringLiteral("Restaurer la sauvegarde choisie"), [this] { restaurerChoisie(); }));
  bas->addStretch();
  bas->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                             [this] { fermer(); }));
  colonne->addLayout(bas);
}

bool EcranSauvegardes::chargement() {
  // QSpinBox brings a value outside its range back to the nearest bound, so a stored number above
  // 999 would show as 999.
  gardees_->setValue(data::sauvegardesGardees(ui::dossierDonnees()));
  remplir();
  return true;
}

void EcranSauvegardes::remplir() {
  liste_->clear();
  const QLocale francais(QLocale::French);
  for (const data::InfoSauvegarde& s : data::listeSauvegardes(ui::dossierDonnees())) {
    auto* ligne = new QTreeWidgetItem(
        liste_, {francais.toString(s.date, QStringLiteral("dd/MM/yyyy HH:mm:ss")), QString::number(s.sortsMage),
                 QString::number(s.sortsPretre), QString::number(s.divinites), QString::number(s.specialistes),
                 QString::number(s.lanceurs), QString::number(s.livres)});
    // The date is only a display text; the name kept here is what identifies the backup when it is
    // restored.
    ligne->setData(0, Qt::UserRole, s.nom);
    for (int c = 1; c < liste_->columnCount(); ++c) ligne->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The first row is chosen in advance. With no backup at all there is no current row, a case
  // restaurerChoisie answers with a message.
  if (liste_->topLevelItemCount() > 0) liste_->setCurrentItem(liste_->topLevelItem(0));
}

// The confirmation is shown only after the setting has been written; on failure the refusal is
// told and the typed number stays in the box.
void EcranSauvegardes::garderReglage() {
  try {
    data::fixerSauvegardesGardees(ui::dossierDonnees(), gardees_->value());
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("Le réglage n'a pas pu être gardé"), e);
    return;
  }
  ui::afficherMessage(this, ui::Icone::Information,
                      QStringLiteral("Quelvane gardera les %1 dernières sauvegardes.").arg(gardees_->value()),
                      ui::Boutons::Ok, kTitre);
}

void EcranSauvegardes::restaurerChoisie() {
  QTreeWidgetItem* choisie = liste_->currentItem();
  if (!choisie) {
    ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Choisissez d'abord une sauvegarde dans la liste."),
                        ui::Boutons::Ok, kTitre);
    return;
  }
  // Anything but an explicit Oui gives up, including a closed question if it answers something
  // else.
  if (ui::afficherMessage(this, ui::Icone::Avertissement,
                          QStringLiteral("Remettre toutes vos données dans l'état de la sauvegarde du %1 ?\n"
                                         "L'état actuel sera sauvegardé d'abord ; les écrans ouverts seront fermés.")
                              .arg(choisie->text(0)),
                          ui::Boutons::OuiNon, kTitre) != ui::Reponse::Oui)
    return;
  // Emitted as the last statement, because the receiver closes the open screens and nothing here
  // should touch this one afterwards.
  emit restaurationDemandee(choisie->data(0, Qt::UserRole).toString());
}

}  // namespace quelvane::echange
