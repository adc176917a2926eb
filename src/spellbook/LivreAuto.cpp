/*
 * Shows the book held in the book base as a list with its page total, and offers to save or print
 * it. The constructor lays out the widgets once; recharger then fills them, both on loading and
 * when a caller has just replaced the book. The rows come from the base but the total comes from
 * the session state, so both must be up to date before recharger is called.
 */
#include "spellbook/LivreAuto.h"

#include "spellbook/ListesLivre.h"
#include "spellbook/LivreSave.h"
#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/TablesLivre.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::spellbook {

namespace {
const QString kTitreTire = QStringLiteral("Résultat de la création automatique d'un Livre de Magie");
}  // namespace

LivreAuto::LivreAuto() : Ecran(ui::NomEcran::LivreAuto, kTitreTire) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(8);
  colonne->addWidget(titreLivre(this));

  auto* panneau = new ui::style::Panneau(this);
  auto* dans = ui::style::colonneDans(panneau, 10);
  liste_ = new QTreeWidget(panneau);
  liste_->setObjectName(QStringLiteral("ListView2"));
  preparerListe(liste_, {QStringLiteral("Sorts du Livre"), QStringLiteral("Niv"), QStringLiteral("Ecole"),
                         QStringLiteral("Nb Pg")});
  ui::style::largeursColonnes(liste_, {40, 200, 50});
  liste_->setFixedSize(600, 270);  // tient sous les décorations d'un écran de 800 x 600
  trierParLesTitres(liste_);
  dans->addWidget(liste_);
  colonne->addWidget(panneau);

  QWidget* ligneTotal = nullptr;
  total_ = boiteTotal(this, &ligneTotal);
  colonne->addWidget(ligneTotal);

  auto* boutons = rangeeRetour(textes::kRetour);
  boutons->addWidget(boutonImage(QStringLiteral("CEnrg"), ui::Image::Enregistrer, textes::kEnregistrer, [this] {
    LivreSave::ouvrirPour(this, liste_);
  }));
  boutons->addWidget(
      boutonImage(QStringLiteral("CImpLivre"), ui::Image::Imprimer, textes::kImprimer, [this] { imprimerLeLivre(this); }));
  colonne->addLayout(boutons);
}

bool LivreAuto::chargement() {
  recharger();
  return true;
}

void LivreAuto::recharger() {
  // The tree widget owns its rows and deletes them here; otherwise each reload would add the new
  // book below the previous one.
  liste_->clear();
  QList<QTreeWidgetItem*> elements;
  for (const LigneLivre& l : lignesDuLivre(ui::etat().donnees.baseLivre()))
    elements << elementDuLivre(l.sort, l.niveau, l.ecole, l.nbPage, l.rowid);
  // Rouverte, la liste repart de l'ordre du livre et de son haut.
  liste_->header()->setSortIndicatorShown(false);
  // For Qt, column -1 means no sort column. It is set before the rows go in, so that a title
  // clicked for the previous book does not reorder the new one.
  liste_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  liste_->addTopLevelItems(elements);
  liste_->scrollToTop();
  total_->setText(QString::number(etatCourant().totpage));
  montrerNom();
}

void LivreAuto::montrerNom() {
  setWindowTitle(titreDuLivre(etatCourant().nomDuLivre, kTitreTire));
}

// Closing is never refused here: the method only sees to the screen to return to, and leaves a
// return already set as it is.
bool LivreAuto::accepterFermeture() {
  // Ouvert pour l'impression, le choix est resté dessous : il est déjà là.
  if (retour() == nullptr) fixerRetour(ui::Ecrans::charge(ui::NomEcran::LivreCr));
  return true;
}

}  // namespace quelvane::spellbook
