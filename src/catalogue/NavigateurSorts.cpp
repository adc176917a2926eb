/*
 * Lets the user pick a category of spells, then a spell, and opens its card. Loading fills the
 * categories, choosing one fills the spell list, and a double click or the open button reads the
 * selected spell's texts and hands them to the card. Each step queries the spell database afresh,
 * so the spell list is only as recent as the last category choice. The genre received at
 * construction selects the wording, the queries and the card throughout.
 */
#include "catalogue/NavigateurSorts.h"

#include "ui/Etat.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/ListeDeSorts.h"
#include "catalogue/logique/RequetesSorts.h"
#include "ui/Clic.h"
#include "ui/ListeChoix.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::catalogue {

namespace {

const QString kSortIntrouvable =
    QStringLiteral("Ce sort n'existe plus dans la base.\nChoisissez de nouveau l'école pour relire la liste.");
const QString kSphereIntrouvable =
    QStringLiteral("Ce sort n'existe plus dans la base.\nChoisissez de nouveau la sphère pour relire la liste.");

}  // namespace

NavigateurSorts::NavigateurSorts(GenreSort genre)
    : Ecran(nomNavigateur(genre),
            genre == GenreSort::Mage ? QStringLiteral("Sorts de Magiciens") : QStringLiteral("Sphères de Prêtre")),
      genre_(genre) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(
      genre == GenreSort::Mage ? QStringLiteral("Sort de Magiciens") : QStringLiteral("Sort de Prêtre"), this));

  auto* panneau = new ui::PanneauChoix(
      genre == GenreSort::Mage ? QStringLiteral("LEcole") : QStringLiteral("LSphère"),
      genre == GenreSort::Mage ? QStringLiteral("Ecoles de Magie") : QStringLiteral("Sphères de Magie"), QSize(190, 330), this);
  categories_ = panneau->liste();

  sorts_ = new QTreeWidget(panneau);
  sorts_->setObjectName(QStringLiteral("ListView1"));
  // Dans l'ordre de la requête : niveau, puis nom.
  ui::style::preparerListe(sorts_, {QStringLiteral("Sorts"), QStringLiteral("Niv")});
  ui::style::largeursColonnes(sorts_, {48}, ui::style::Largeurs::Fixes);
  sorts_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  panneau->poserDetail(sorts_, 340);

  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"), 10);
  boutons->addWidget(
      boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"), [this] { nouveau(); }));
  ouvrir_ = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir, QStringLiteral("Ouverture du Sort"),
                        [this] { ouvrirSort(); });
  boutons->addWidget(ouvrir_);
  colonne->addLayout(boutons);

  relier(categories_, &ui::ListeChoix::choisi, [this](const QString& categorie) { choisirCategorie(categorie); });
  // A single click only plays the sound and selects; opening takes a double click or the button,
  // and both go through ouvrirSort().
  relier(sorts_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(sorts_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    ouvrirSort();
  });
}

NavigateurSorts::~NavigateurSorts() = default;

// Returns to the starting state: the spells go along with the categories they belonged to, and the
// open button stays disabled until a category is chosen.
bool NavigateurSorts::chargement() {
  sorts_->clear();
  const QStringList liste = categoriesDesSorts(ui::etat().donnees.baseSorts(), genre_);
  categories_->clear();
  categories_->addItems(liste);  // déjà dans l'ordre français : la liste reste triée
  ouvrir_->setEnabled(false);
  return true;
}

void NavigateurSorts::choisirCategorie(const QString& categorie) {
  ui::jouerClic();
  // Emptied before the query, so a category without spells shows an empty list and not the
  // previous one's. This deletes the items, so no pointer to one may be kept across a choice.
  sorts_->clear();
  // Enabled as soon as a category is chosen, even with no spell selected or listed; ouvrirSort()
  // copes by returning without doing anything.
  ouvrir_->setEnabled(true);
  const QList<SortListe> liste = sortsDeCategorie(ui::etat().donnees.baseSorts(), genre_, categorie);
  categorieChargee_ = categorie;
  ajouterSorts(sorts_, liste);
}

// A new spell has no row yet, hence nullopt, and no texts to show.
void NavigateurSorts::nouveau() {
  ui::EcranFiche::ouvrir(nomFiche(genre_), this,
                         ouvertureSort(genre_, ui::ModeFiche::Ajout, std::nullopt, {}, ui::Ouverture::CacherOuvreur));
}

void NavigateurSorts::ouvrirSort() {
  const QList<QTreeWidgetItem*> choisis = sorts_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort choisi : rien à ouvrir
  // La ligne même de l'élément cliqué, quoi que son nom contienne.
  const qint64 ligne = ligneDuSort(choisis.first());
  // The texts are read again by row instead of being taken from the list, which holds only name
  // and level and may be out of date. An empty result means the row is gone, and the card is not
  // opened.
  const std::optional<TextesFiche> textes = textesDuSort(ui::etat().donnees.baseSorts(), genre_, ligne);
  if (!textes) {
    // La liste date du dernier choix de catégorie : le sort a pu être supprimé depuis.
    ui::afficherMessage(this, ui::Icone::Erreur, genre_ == GenreSort::Mage ? kSortIntrouvable : kSphereIntrouvable,
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // The row passed on must be the one the texts were read from, because the card rewrites or
  // deletes that row whatever is typed in its boxes afterwards.
  ui::EcranFiche::ouvrir(nomFiche(genre_), this,
                         ouvertureSort(genre_, ui::ModeFiche::Modif, ligne, *textes, ui::Ouverture::CacherOuvreur));
}

}  // namespace quelvane::catalogue
