/*
 * Builds the pieces shared by the book screens and gathers what is said about the current book:
 * its owner, its copying price and its title. Each book row is an item that keeps the rowid of its
 * database line, so a row on screen leads back to its record. The same item class supplies the
 * comparison that trierParLesTitres relies on when a heading is clicked. The owner and price lines
 * are read afresh from the databases at each call, and the printed report reuses them.
 */
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/ListesLivre.h"

#include "catalogue/logique/Niveau.h"
#include "profils/logique/ReglesCampagne.h"
#include "spellbook/logique/LivreRegle.h"
#include "ui/Images.h"
#include "ui/Style.h"

#include <QLocale>
#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quelvane::spellbook {

void preparerListe(QTreeWidget* liste, const QStringList& colonnes) {
  ui::style::preparerListe(liste, colonnes);
  liste->header()->setSectionsMovable(false);
  // Starts at 1 because the first column holds names and keeps its default alignment.
  for (int i = 1; i < liste->columnCount(); ++i) liste->headerItem()->setTextAlignment(i, Qt::AlignCenter);
}

namespace {

// Les colonnes de nombres se comparent en nombres (« 10 » après « 9 »), les textes à la française.
class ElementDuLivre : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Sorting calls this for each pair of items, using the list's current sort column. Columns 1
  // (level) and 3 (pages) are tried as numbers first, then the French comparison decides, and the
  // name in column 0 breaks ties. Two level 3 spells therefore come out in name order.
  bool operator<(const QTreeWidgetItem& autre) const override {
    const int colonne = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (colonne == 1 || colonne == 3) {
      bool a = false, b = false;
      const double x = text(colonne).toDouble(&a), y = autre.text(colonne).toDouble(&b);
      // With « 9 » and « 10 » this gives 9 < 10, where a text comparison would put « 10 » first.
      // Equal numbers fall through to the text and name comparisons.
      if (a && b && x != y) return x < y;
      if (a != b) return a;  // un niveau vide va à la fin
    }
    // Built once and kept, since a sort makes many comparisons.
    static const QCollator francais = [] {
      QCollator c{QLocale(QLocale::French, QLocale::France)};
      c.setCaseSensitivity(Qt::CaseInsensitive);
      return c;
    }();
    const int ordre = francais.compare(text(colonne), autre.text(colonne));
    if (ordre != 0) return ordre < 0;
    // When both the column and the name are equal, neither item is less than the other, as a sort
    // requires.
    return francais.compare(text(0), autre.text(0)) < 0;
  }
};

}  // namespace

// The file names are glued straight onto cheminDonnees, so that path must end with a separator. A
// book without a name prints without the « Livre : » line and leaves nomDocument at its default.
void imprimerLeLivre(QWidget* parent) {
  const QString dossier = ui::etat().cheminDonnees;
  const QString nom = etatCourant().nomDuLivre;
  ui::PrecisionsRapport precisions;
  if (!nom.isEmpty()) {
    precisions.lignes << QStringLiteral("Livre : ") + nom;
    precisions.nomDocument = nom;
  }
  precisions.lignes << precisionsDuLivre();
  ui::imprimerRapport(dossier + QStringLiteral("Livre.rpt"), dossier + QStringLiteral("Livre.mdb"), parent, precisions);
}

std::optional<profils::Profil> profilDuLivreEnCours() {
  auto& donnees = ui::etat().donnees;
  const auto uid = proprietaireEnCours(donnees.baseJoueur());
  if (!uid) return std::nullopt;
  return profils::Profils(donnees.baseJoueur(), donnees.baseSorts()).profil(*uid);
}

// Without a profile the « Magicien » line is left out, and an empty price leaves out the « Copie »
// line, so the list may be empty. An unknown Intelligence is written as 0.
QStringList precisionsDuLivre() {
  auto& donnees = ui::etat().donnees;
  QStringList lignes;
  if (const auto profil = profilDuLivreEnCours())
    lignes << QStringLiteral("Magicien : %1 (%2, niveau %3, Intelligence %4)")
                  .arg(profil->nom, profils::texteClasse(profil->classe) +
                                        (profil->ecole.isEmpty() ? QString() : QStringLiteral(" ") + profil->ecole))
                  .arg(profil->niveau)
                  .arg(profil->intelligence.value_or(0));
  const profils::CoutCopie regle = profils::lireReglesCampagne(donnees.baseJoueur()).coutCopie;
  const QString prix = textePrix(prixDuLivre(sortsDuLivreEnCours(donnees.baseLivre()), regle), regle);
  if (!prix.isEmpty()) lignes << QStringLiteral("Copie : ") + prix;
  return lignes;
}

QString titreDuLivre(const QString& nom, const QString& sansNom) {
  return nom.isEmpty() ? sansNom : QStringLiteral("Livre « %1 »").arg(nom);
}

void trierParLesTitres(QTreeWidget* liste) {
  QHeaderView* titres = liste->header();
  titres->setSectionsClickable(true);
  // Une fois l'indicateur montré, l'en-tête le retourne lui-même avant d'annoncer le clic.
  QObject::connect(titres, &QHeaderView::sectionClicked, liste, [liste, titres](int colonne) {
    // On the first click no indicator is shown, so ascending order is set here. On a second click
    // on the same heading this block is skipped and the order already reversed by the header is
    // used.
    if (!titres->isSortIndicatorShown() || titres->sortIndicatorSection() != colonne) {
      titres->setSortIndicatorShown(true);
      titres->setSortIndicator(colonne, Qt::AscendingOrder);
    }
    liste->sortItems(colonne, titres->sortIndicatorOrder());
  });
}

// The item comes back without a parent: the caller adds it to a list, which then owns it. A null
// level gives an empty cell, which the comparison places after the numbers in ascending order.
QTreeWidgetItem* elementDuLivre(const QString& sort, const QVariant& niveau, const QString& ecole, int pages,
                                qint64 rowid) {
  auto* element = new ElementDuLivre(
      {sort, niveau.isNull() ? QString() : catalogue::texteDuNiveau(niveau.toDouble()), ecole, QString::number(pages)});
  element->setTextAlignment(1, Qt::AlignCenter);
  element->setTextAlignment(3, Qt::AlignCenter);
  element->setToolTip(2, ecole);  // plusieurs écoles ne tiennent pas toujours dans la colonne
  // rowidDeLElement reads this back; column 0 and UserRole must stay the same in both places.
  element->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(rowid));
  return element;
}

qint64 rowidDeLElement(const QTreeWidgetItem* element) { return element->data(0, Qt::UserRole).toLongLong(); }

// Two results come back: the box, for updating the total, and through ligne the whole row, for
// placing it in a layout. ligne is written without a test, so it must point to a real variable.
QLineEdit* boiteTotal(QWidget* parent, QWidget** ligne) {
  auto* conteneur = new QWidget(parent);
  auto* h = new QHBoxLayout(conteneur);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(ui::style::legende(QStringLiteral("Nombre Total de Pages :"), conteneur, 11));
  auto* boite = new QLineEdit(conteneur);
  boite->setObjectName(QStringLiteral("TNbPages"));
  boite->setAlignment(Qt::AlignCenter);
  boite->setReadOnly(true);
  boite->setFixedWidth(60);
  boite->setFont(ui::style::police(ui::style::kArial, 10, true));
  h->addWidget(boite);
  h->addWidget(ui::style::legende(QStringLiteral("Page(s)"), conteneur, 11));
  h->addStretch();
  *ligne = conteneur;
  return boite;
}

QWidget* titreLivre(QWidget* parent) {
  auto* bloc = new QWidget(parent);
  auto* h = new QHBoxLayout(bloc);
  h->setContentsMargins(0, 0, 0, 0);
  auto* image = new QLabel(bloc);
  image->setPixmap(ui::pixmap(ui::Image::LivreMage, QSize(64, 64)));
  h->addWidget(image);
  auto* mots = new QVBoxLayout;
  mots->setSpacing(0);
  mots->addWidget(ui::style::titre(QStringLiteral("Création"), bloc, 16));
  mots->addWidget(ui::style::titre(QStringLiteral("d'un"), bloc, 13));
  mots->addWidget(ui::style::titre(QStringLiteral("Livre"), bloc, 30));
  h->addLayout(mots);
  h->addStretch();
  return bloc;
}

}  // namespace quelvane::spellbook
