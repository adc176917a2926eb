#include "catalogue/NavigateurSorts.h"

#include "ui/Etat.h"
#include "catalogue/FicheSortEcran.h"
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
constexpr int kRoleLigne = Qt::UserRole + 1;  // la ligne du sort listé

}  // namespace

NavigateurSorts::NavigateurSorts(GenreSort genre)
    : Ecran(nomNavigateur(genre),
            genre == GenreSort::Mage ? QStringLiteral("Sorts de Magiciens") : QStringLiteral("Sphères de Prêtre")),
      genre_(genre) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(
      genre == GenreSort::Mage ? QStringLiteral("Sort de Magiciens") : QStringLiteral("Sort de Prêtre"), this));

  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  grille->setContentsMargins(ui::style::kBordurePanneau + 12, ui::style::kBordurePanneau + 12,
                             ui::style::kBordurePanneau + 12, ui::style::kBordurePanneau + 12);
  grille->setHorizontalSpacing(12);
  grille->setVerticalSpacing(0);

  categories_ = new ui::ListeChoix(genre == GenreSort::Mage ? QStringLiteral("LEcole") : QStringLiteral("LSphère"),
                                   QSize(190, 330), panneau);
  QHeaderView* entete =
      ui::style::enTeteSeul(genre == GenreSort::Mage ? QStringLiteral("Ecoles de Magie") : QStringLiteral("Sphères de Magie"), panneau);
  grille->addWidget(entete, 0, 0);
  grille->addWidget(categories_, 1, 0);

  sorts_ = new QTreeWidget(panneau);
  sorts_->setObjectName(QStringLiteral("ListView1"));
  sorts_->setColumnCount(2);
  sorts_->setHeaderLabels({QStringLiteral("Sorts"), QStringLiteral("Niv")});
  sorts_->setRootIsDecorated(false);
  sorts_->setUniformRowHeights(true);
  sorts_->setAllColumnsShowFocus(true);
  sorts_->setSelectionMode(QAbstractItemView::SingleSelection);
  sorts_->setSelectionBehavior(QAbstractItemView::SelectRows);
  sorts_->setSortingEnabled(false);  // l'ordre est celui de la requête : niveau, puis nom
  ui::style::styliserEnTetes(sorts_->header());
  sorts_->header()->setStretchLastSection(false);
  sorts_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  sorts_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  sorts_->header()->resizeSection(1, 48);
  sorts_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  sorts_->setFixedSize(340, categories_->height() + entete->height());
  grille->addWidget(sorts_, 0, 1, 2, 1);

  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                                 [this] { fermer(); }));
  boutons->addStretch();
  boutons->addWidget(
      boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"), [this] { nouveau(); }));
  ouvrir_ = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir, QStringLiteral("Ouverture du Sort"),
                        [this] { ouvrirSort(); });
  boutons->addWidget(ouvrir_);
  colonne->addLayout(boutons);

  relier(categories_, &ui::ListeChoix::choisi, [this](const QString& categorie) { choisirCategorie(categorie); });
  relier(sorts_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(sorts_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    ouvrirSort();
  });
}

NavigateurSorts::~NavigateurSorts() = default;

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
  sorts_->clear();
  ouvrir_->setEnabled(true);
  const QList<SortListe> liste = sortsDeCategorie(ui::etat().donnees.baseSorts(), genre_, categorie);
  categorieChargee_ = categorie;
  QList<QTreeWidgetItem*> items;
  items.reserve(liste.size());
  for (const SortListe& sort : liste) {
    auto* item = new QTreeWidgetItem({sort.nom, sort.niveau});
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setData(0, kRoleLigne, QVariant::fromValue<qlonglong>(sort.ligne));
    items << item;
  }
  sorts_->addTopLevelItems(items);
}

void NavigateurSorts::nouveau() {
  ui::EcranFiche::ouvrir(nomFiche(genre_), this,
                         ouvertureSort(genre_, ui::ModeFiche::Ajout, std::nullopt, {}, ui::Ouverture::CacherOuvreur));
}

void NavigateurSorts::ouvrirSort() {
  const QList<QTreeWidgetItem*> choisis = sorts_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort choisi : rien à ouvrir
  // La ligne même de l'élément cliqué, quoi que son nom contienne.
  const qint64 ligne = choisis.first()->data(0, kRoleLigne).toLongLong();
  const std::optional<TextesFiche> textes = textesDuSort(ui::etat().donnees.baseSorts(), genre_, ligne);
  if (!textes) {
    // La liste date du dernier choix de catégorie : le sort a pu être supprimé depuis.
    ui::afficherMessage(this, ui::Icone::Erreur, genre_ == GenreSort::Mage ? kSortIntrouvable : kSphereIntrouvable,
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  ui::EcranFiche::ouvrir(nomFiche(genre_), this,
                         ouvertureSort(genre_, ui::ModeFiche::Modif, ligne, *textes, ui::Ouverture::CacherOuvreur));
}

}  // namespace quelvane::catalogue
