/*
 * Runs the spell search screen: the text box and the filters make up a query, the shared index
 * answers it, and the list shows the entries returned. Typing, filtering and sorting all end in
 * actualiser(), which queries again, hands the new numbers to the model, finds the chosen spell
 * again and sets the buttons. Results are only entry numbers, meaningful within the index that
 * gave them, so indexResultats_ is compared with the current index before they are used to open,
 * export or print. The index is prepared in the background, and the subscription taken in the
 * constructor refreshes the screen when it calls back.
 */
#include "catalogue/RechercheSorts.h"

#include "catalogue/FicheSortEcran.h"
#include "catalogue/GenreEcrans.h"
#include "catalogue/logique/Niveau.h"
#include "catalogue/logique/CartesSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "catalogue/logique/RechercheExport.h"
#include "catalogue/logique/RechercheTexte.h"
#include "data/rapport/Rapport.h"
#include "ui/ChoixCartes.h"
#include "ui/ChoixFichier.h"
#include "echange/EcranExport.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quelvane::catalogue {

namespace {

// Entry 0 of the category box. The code recognises it by its position, not by this text.
const QString kToutes = QStringLiteral("(toutes)");
const QString kEnPreparation = QStringLiteral("Préparation de l'index des sorts…");
const QString kInvite = QStringLiteral("Tapez une partie du nom d'un sort.");
// Au-delà, l'impression demande confirmation.
constexpr std::size_t kSortsSansQuestion = 2000;

// Zero and one have their own sentences because the plural would not suit them: 0 gives « Aucun
// sort trouvé. », 12 gives « 12 sorts trouvés. ».
QString texteNombre(int n) {
  if (n == 0) return QStringLiteral("Aucun sort trouvé.");
  if (n == 1) return QStringLiteral("1 sort trouvé.");
  return QStringLiteral("%1 sorts trouvés.").arg(n);
}

// Gives no bound, rather than zero, when the text is empty or does not begin with a digit, so a
// box still being filled in does not filter. « 3 » goes on to niveauDepuisTexte().
std::optional<double> borne(const QLineEdit* boite) {
  const QString t = boite->text().trimmed();
  if (t.isEmpty() || !t.front().isDigit()) return std::nullopt;  // « , » seule : pas encore un nombre
  return niveauDepuisTexte(t);
}

}  // namespace

// Les sorts trouvés, vus par la liste : l'index les tient, le modèle ne garde que leurs numéros.
class ModeleResultats : public QAbstractTableModel {
 public:
  // The screen serves twice: as the Qt parent, which deletes the model, and as the target that
  // sort() calls back.
  ModeleResultats(RechercheSorts* ecran) : QAbstractTableModel(ecran), ecran_(ecran) {}

  // The reset makes the view forget its rows, its current row and its selection, which is why
  // actualiser() selects the spell again afterwards. Only the two pointers are kept: the index and
  // the vector must stay alive while the model shows them.
  void remplacer(const IndexRecherche* index, const std::vector<int>* sorts) {
    beginResetModel();
    index_ = index;
    sorts_ = sorts;
    endResetModel();
  }

  // The table is flat, so a valid parent has no rows. Without an index or a list the count is also
  // 0, which makes the model usable before the first call to remplacer().
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !index_ || !sorts_ ? 0 : static_cast<int>(sorts_->size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColonnesRecherche; }

  QVariant data(const QModelIndex& i, int role) const override {
    // A row beyond the present list yields an empty value instead of a read past the end of the
    // vector.
    if (!i.isValid() || !index_ || !sorts_ || i.row() >= rowCount()) return {};
    const SortIndexe& s = index_->sort((*sorts_)[static_cast<std::size_t>(i.row())]);
    const auto colonne = static_cast<ColonneRecherche>(i.column());
    if (role == Qt::DisplayRole) {
      switch (colonne) {
        case ColonneRecherche::Nom: return s.nom;
        case ColonneRecherche::Niveau: return s.niveauTexte;
        case ColonneRecherche::Categories: return s.categoriesTexte;
        case ColonneRecherche::Genre: return s.texteGenre();
      }
    }
    if (role == Qt::TextAlignmentRole && colonne == ColonneRecherche::Niveau)
      return QVariant(Qt::AlignCenter);
    // The same text as the cell, so that a long list of categories can be read in full when the
    // column cuts it off.
    if (role == Qt::ToolTipRole && colonne == ColonneRecherche::Categories) return s.categoriesTexte;
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (static_cast<ColonneRecherche>(section)) {
      case ColonneRecherche::Nom: return QStringLiteral("Sort");
      case ColonneRecherche::Niveau: return QStringLiteral("Niveau");
      case ColonneRecherche::Categories: return QStringLiteral("Ecoles ou Sphères");
      case ColonneRecherche::Genre: return QStringLiteral("Genre");
    }
    return {};
  }

  // Un clic sur un titre de colonne : l'ordre français de cette colonne, croissant ou décroissant.
  void sort(int colonne, Qt::SortOrder ordre) override {
    // Nothing is reordered here: the criterion goes to the screen, which queries the index again
    // and comes back through remplacer(). A column outside the table is ignored, such as the -1 Qt
    // uses for no sort column.
    if (colonne < 0 || colonne >= kColonnesRecherche) return;
    ecran_->fixerTri({static_cast<ColonneRecherche>(colonne), ordre == Qt::AscendingOrder});
  }

 private:
  RechercheSorts* ecran_;
  // Both pointers are borrowed: the index comes from IndexPartage and the numbers are the screen's
  // own resultats_. While either is null the table is empty.
  const IndexRecherche* index_ = nullptr;
  const std::vector<int>* sorts_ = nullptr;
};

// Builds the widgets from top to bottom, connects the signals, subscribes to the index and then
// refreshes once. The order counts: the handlers read nearly all the boxes, so the boxes exist
// before the handlers are connected, and the sort started while the list is being built stops at
// the test on ouvrir_ in actualiser().
RechercheSorts::RechercheSorts() : Ecran(ui::NomEcran::RechercheSorts, QStringLiteral("Recherche de Sorts")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 8, 14, 10);
  colonne->setSpacing(8);
  colonne->addWidget(ui::style::titre(QStringLiteral("Recherche de Sorts"), this, 20));

  auto* panneau = new ui::style::Panneau(this);
  auto* dans = new QVBoxLayout(panneau);
  const int marge = ui::style::kBordurePanneau + 10;
  dans->setContentsMargins(marge, marge - 2, marge, marge);
  dans->setSpacing(6);
  const QFont policeOption = ui::style::police(ui::style::kTimes, 10.5, true);
  auto legende = [&](const QString& t) { return ui::style::legende(t, panneau, 11); };
  auto coche = [&](const QString& nom, const QString& t) {
    auto* c = new QCheckBox(t, panneau);
    c->setObjectName(nom);
    c->setFont(policeOption);
    return c;
  };

  // Le texte cherché, et où le chercher.
  auto* ligne1 = new QHBoxLayout;
  ligne1->addWidget(legende(QStringLiteral("Sort")));
  texte_ = new QLineEdit(panneau);
  texte_->setObjectName(QStringLiteral("TRecherche"));
  texte_->setFont(ui::style::police(ui::style::kArial, 11, true));
  texte_->setPlaceholderText(QStringLiteral("Nom du sort, ou une partie du nom"));
  texte_->setClearButtonEnabled(true);
  texte_->setMinimumWidth(300);
  ligne1->addWidget(texte_, 1);
  integral_ = coche(QStringLiteral("CocheTexte"), QStringLiteral("Texte intégral"));
  integral_->setToolTip(QStringLiteral("Chercher aussi dans la portée, la durée, la zone d'effet, les composantes "
                                       "matérielles et les autres champs"));
  ligne1->addWidget(integral_);
  dans->addLayout(ligne1);

  // Les filtres.
  auto* ligne2 = new QHBoxLayout;
  ligne2->setSpacing(6);
  ligne2->addWidget(legende(QStringLiteral("Genre")));
  auto* groupe = new QButtonGroup(this);
  const QString noms[3] = {QStringLiteral("Tous"), QStringLiteral("Magicien"), QStringLiteral("Prêtre")};
  // The position is also the button's id: 0 for both genres, 1 for magicien, 2 for prêtre.
  // filtres() and actualiserCategories() read the array by these same positions, so the order of
  // the names must not change alone.
  for (int i = 0; i < 3; ++i) {
    genres_[i] = new QRadioButton(noms[i], panneau);
    genres_[i]->setObjectName(QStringLiteral("OGenre(%1)").arg(i));
    genres_[i]->setFont(policeOption);
    groupe->addButton(genres_[i], i);
    ligne2->addWidget(genres_[i]);
  }
  genres_[0]->setChecked(true);
  ligne2->addSpacing(10);
  ligne2->addWidget(legende(QStringLiteral("Niveau de")));
  auto boiteNiveau = [&](const QString& nom) {
    auto* b = new QLineEdit(panneau);
    b->setObjectName(nom);
    b->setFixedWidth(42);
    b->setAlignment(Qt::AlignCenter);
    b->setFont(ui::style::police(ui::style::kArial, 10, true));
    // Un niveau : un nombre, décimales permises ; rien d'autre ne peut s'y taper.
    b->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}([.,]\\d{0,2})?")), b));
    return b;
  };
  niveauMin_ = boiteNiveau(QStringLiteral("TNivMin"));
  niveauMax_ = boiteNiveau(QStringLiteral("TNivMax"));
  ligne2->addWidget(niveauMin_);
  ligne2->addWidget(legende(QStringLiteral("à")));
  ligne2->addWidget(niveauMax_);
  ligne2->addSpacing(10);
  ligne2->addWidget(legende(QStringLiteral("Ecole ou Sphère")));
  categorie_ = new QComboBox(panneau);
  categorie_->setObjectName(QStringLiteral("LCatégorie"));
  categorie_->setFont(ui::style::police(ui::style::kArial, 9, true));
  categorie_->setMinimumWidth(150);
  categorie_->setMaxVisibleItems(16);
  // The only entry until an index is there to supply the categories.
  categorie_->addItem(kToutes);
  ligne2->addWidget(categorie_, 1);
  dans->addLayout(ligne2);

  auto* ligne3 = new QHBoxLayout;
  ligne3->setSpacing(6);
  ligne3->addWidget(legende(QStringLiteral("Composantes")));
  verbale_ = coche(QStringLiteral("CocheV"), QStringLiteral("V"));
  somatique_ = coche(QStringLiteral("CocheS"), QStringLiteral("S"));
  materielle_ = coche(QStringLiteral("CocheM"), QStringLiteral("M"));
  verbale_->setToolTip(QStringLiteral("Seulement les sorts à composante verbale"));
  somatique_->setToolTip(QStringLiteral("Seulement les sorts à composante somatique"));
  materielle_->setToolTip(QStringLiteral("Seulement les sorts à composante matérielle"));
  for (QCheckBox* c : {verbale_, somatique_, materielle_}) ligne3->addWidget(c);
  ligne3->addSpacing(10);
  reversible_ = coche(QStringLiteral("CocheRévers"), QStringLiteral("Réversible"));
  reversible_->setToolTip(QStringLiteral("Seulement les sorts réversibles"));
  ligne3->addWidget(reversible_);
  ligne3->addStretch();
  etat_ = ui::style::legende(kEnPreparation, panneau, 10);
  etat_->setObjectName(QStringLiteral("LEtat"));
  // Largeur fixe : l'écran, de taille fixe, ne suit pas la longueur du message.
  etat_->setFixedWidth(250);
  etat_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  etat_->setToolTip(QStringLiteral("Les accents, les majuscules et les ligatures (œ, æ) ne comptent pas."));
  ligne3->addWidget(etat_);
  dans->addLayout(ligne3);

  liste_ = new QTreeView(panneau);
  liste_->setObjectName(QStringLiteral("ListView1"));
  modele_ = new ModeleResultats(this);
  liste_->setModel(modele_);
  liste_->setRootIsDecorated(false);
  liste_->setItemsExpandable(false);
  // One height for all rows spares the view from measuring each of them, which counts when a
  // search returns thousands of spells.
  liste_->setUniformRowHeights(true);
  liste_->setAllColumnsShowFocus(true);
  liste_->setSelectionMode(QAbstractItemView::SingleSelection);
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste_->setFont(ui::style::police(ui::style::kArial, 9, true));
  ui::style::styliserEnTetes(liste_->header());
  liste_->header()->setSectionsClickable(true);
  liste_->header()->setSortIndicatorShown(true);
  // Set before setSortingEnabled(true), which sorts at once by the column and direction the
  // indicator shows. That way tri_ starts out in agreement with the header.
  liste_->header()->setSortIndicator(0, Qt::AscendingOrder);
  ui::style::largeursColonnes(liste_, {56, 230, 80}, ui::style::Largeurs::Fixes);
  // Triggers a first sort immediately: the model calls fixerTri(), which keeps the criterion, and
  // actualiser() then returns at once because the buttons do not exist yet.
  liste_->setSortingEnabled(true);
  liste_->setMinimumWidth(700);
  liste_->setFixedHeight(290);
  dans->addWidget(liste_);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"), 10);
  ouvrir_ = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir, QStringLiteral("Ouverture du Sort"),
                        [this] { ouvrirSelection(); });
  exporter_ = boutonImage(QStringLiteral("CExporter"), ui::Image::Enregistrer,
                          QStringLiteral("Exporter les sorts trouvés (CSV)"), [this] { exporter(); });
  echanger_ = boutonImage(QStringLiteral("CEchange"), ui::Image::Valider,
                          QStringLiteral("Exporter les sorts trouvés dans un fichier d'échange"),
                          [this] { exporterEchange(); });
  imprimer_ = boutonImage(QStringLiteral("CImprimer"), ui::Image::Imprimer,
                          QStringLiteral("Impression des sorts trouvés"), [this] { imprimer(); });
  cartes_ = boutonImage(QStringLiteral("CCartes"), ui::Image::Cartes, QStringLiteral("Cartes des sorts trouvés"),
                        [this] { imprimerCartes(); });
  for (QToolButton* b : {ouvrir_, exporter_, echanger_, imprimer_, cartes_}) boutons->addWidget(b);
  colonne->addLayout(boutons);

  // À chaque frappe, à chaque filtre : la liste suit.
  relier(texte_, &QLineEdit::textChanged, [this] { actualiser(); });
  relier(niveauMin_, &QLineEdit::textChanged, [this] { actualiser(); });
  relier(niveauMax_, &QLineEdit::textChanged, [this] { actualiser(); });
  // The categories are refilled before the search because they depend on the genre, and the search
  // reads its category from that box. In the other order it could still filter on a school the new
  // genre does not have.
  relier(groupe, &QButtonGroup::idClicked, [this] {
    ui::jouerClic();
    actualiserCategories();
    actualiser();
  });
  for (QCheckBox* c : {integral_, verbale_, somatique_, materielle_, reversible_})
    relier(c, &QCheckBox::clicked, [this] {
      ui::jouerClic();
      actualiser();
    });
  // The activated signal answers only to a choice made by the user, so a selection set from code
  // neither plays the click nor starts a search.
  relier(categorie_, &QComboBox::activated, [this] {
    ui::jouerClic();
    actualiser();
  });
  relier(liste_, &QTreeView::clicked, [] { ui::jouerClic(); });
  // The row comes from the double-clicked index itself, not from the current selection.
  relier(liste_, &QTreeView::doubleClicked, [this](const QModelIndex& i) {
    ui::jouerClic();
    ouvrir(i.row());
  });
  relier(liste_->header(), &QHeaderView::sectionClicked, [] { ui::jouerClic(); });
  relier(liste_->selectionModel(), &QItemSelectionModel::currentRowChanged,
         [this] { ouvrir_->setEnabled(rangCourant() >= 0); });
  texte_->installEventFilter(this);
  liste_->installEventFilter(this);

  // The callback captures this screen, so the subscription number is kept for the destructor to
  // end it. Categories come first here too, since the search reads the category box.
  abonnement_ = IndexPartage::instance().abonner([this] {
    ui::garder(this, [this] {
      actualiserCategories();
      actualiser();
    });
  });
  // The buttons now exist, so this refresh runs to its end and gives the status line and the
  // buttons their first state.
  actualiser();
}

// Ending the subscription keeps a later notice from reaching a destroyed screen. The text box and
// the list outlive this body, since the base class deletes them as child widgets, so their filters
// are removed while the screen is still whole.
RechercheSorts::~RechercheSorts() {
  IndexPartage::instance().desabonner(abonnement_);
  texte_->removeEventFilter(this);
  liste_->removeEventFilter(this);
}

// Returns true without waiting for the index: a failed read is reported later by actualiser() and
// does not prevent the screen from opening.
bool RechercheSorts::chargement() {
  // L'index se lit à part, en arrière-plan : la boîte reçoit déjà les frappes, la liste suivra.
  IndexPartage::instance().preparer(ui::etat().donnees.baseSorts());
  // If an index is already there, the screen fills at once. Otherwise the categories stay as they
  // are and the list stays empty until the subscription calls back.
  actualiserCategories();
  actualiser();
  return true;
}

void RechercheSorts::ouverture() { prendreSaisie(); }

void RechercheSorts::prendreSaisie() {
  // With the whole text selected, the next keystroke replaces the previous search.
  texte_->setFocus(Qt::ShortcutFocusReason);
  texte_->selectAll();
}

// Genre and category are written only when something other than « Tous » or entry 0 is chosen;
// otherwise they keep the defaults of FiltresRecherche. imprimer() calls this as well, so the
// criteria printed are read from the same boxes as the search.
FiltresRecherche RechercheSorts::filtres() const {
  FiltresRecherche f;
  if (genres_[1]->isChecked()) f.genre = GenreSort::Mage;
  if (genres_[2]->isChecked()) f.genre = GenreSort::Pretre;
  f.niveauMin = borne(niveauMin_);
  f.niveauMax = borne(niveauMax_);
  if (categorie_->currentIndex() > 0) f.categorie = categorie_->currentText();
  f.verbale = verbale_->isChecked();
  f.somatique = somatique_->isChecked();
  f.materielle = materielle_->isChecked();
  f.reversible = reversible_->isChecked();
  f.texteIntegral = integral_->isChecked();
  return f;
}

// The criterion is kept in tri_, so later keystrokes and filters return their results in the same
// order.
void RechercheSorts::fixerTri(TriRecherche tri) {
  tri_ = tri;
  actualiser();
}

// Qt keeps the current row and the selected row apart, and a row can be current without being
// selected. Both are required here, and -1 stands for no choice, so callers test for a rank of at
// least 0.
int RechercheSorts::rangCourant() const {
  const QModelIndex courant = liste_->selectionModel()->currentIndex();
  if (!courant.isValid() || !liste_->selectionModel()->isRowSelected(courant.row(), {})) return -1;
  return courant.row();
}

// Refills the category box for the checked genre. Without an index it leaves the box untouched, so
// the player's choice is not lost.
void RechercheSorts::actualiserCategories() {
  const IndexRecherche* index = IndexPartage::instance().index();
  if (!index) return;
  std::optional<GenreSort> genre;
  if (genres_[1]->isChecked()) genre = GenreSort::Mage;
  if (genres_[2]->isChecked()) genre = GenreSort::Pretre;
  // The choice is remembered by name, because positions change from one genre's list to the next.
  // Entry 0 is remembered as no choice.
  const QString choisie = categorie_->currentIndex() > 0 ? categorie_->currentText() : QString();
  const QStringList liste = index->categories(genre);
  // Emptying and refilling changes the box's current entry several times. With its signals
  // blocked, nobody is told of these passing states.
  categorie_->blockSignals(true);
  categorie_->clear();
  categorie_->addItem(kToutes);
  categorie_->addItems(liste);
  // La catégorie choisie reste choisie tant qu'elle existe pour le genre.
  const int rang = choisie.isEmpty() ? 0 : categorie_->findText(choisie, Qt::MatchFixedString);
  // findText() gives -1 for a name the new list lacks, and the box then falls back to entry 0. A
  // school with no namesake among the spheres thus turns into « (toutes) » on a switch to « Prêtre
  // », and the category filter goes with it.
  categorie_->setCurrentIndex(rang > 0 ? rang : 0);
  categorie_->blockSignals(false);
}

// Brings the whole screen into line with the boxes, and may be called at any moment, with or
// without an index. The steps depend on each other: the chosen spell is noted while the old
// results still exist, and it is selected again only once the model has the new ones.
void RechercheSorts::actualiser() {
  if (ouvrir_ == nullptr) return;  // la liste se trie déjà pendant la construction de l'écran
  IndexPartage& partage = IndexPartage::instance();
  const IndexRecherche* index = partage.index();
  // Le sort choisi reste choisi s'il est encore trouvé.
  std::optional<std::pair<GenreSort, qint64>> choisi;
  if (const int rang = rangCourant();
      rang >= 0 && index && index == indexResultats_ && rang < static_cast<int>(resultats_.size())) {
    // The old number is read only with the index it came from, as checked just above. After a
    // change of index the choice is therefore dropped.
    const SortIndexe& s = index->sort(resultats_[static_cast<std::size_t>(rang)]);
    // Genre and first row number identify the spell across queries, whereas its rank in the list
    // changes with the text, the filters and the sort.
    if (!s.lignes.isEmpty()) choisi = std::make_pair(s.genre, s.lignes.first());
  }
  // Emptied first, so that without an index no result of an earlier query remains.
  resultats_.clear();
  if (index) resultats_ = index->chercher(texte_->text(), filtres(), tri_);
  indexResultats_ = index;
  modele_->remplacer(index, &resultats_);

  if (!index) {
    if (partage.etat() == IndexPartage::Etat::Echec) {
      etat_->setText(QStringLiteral("Index des sorts illisible."));
      // The flag is raised before the message opens, so a refresh that arrives while it is showing
      // does not open a second one. Nothing lowers it again, so the error is told once in the life
      // of the screen.
      if (!erreurDite_ && estCharge()) {
        erreurDite_ = true;
        ui::afficherMessage(this, ui::Icone::Erreur,
                            QStringLiteral("Les sorts n'ont pas pu être lus pour la recherche : ") + partage.erreur() +
                                QStringLiteral("\nFermez la recherche et rouvrez-la pour réessayer."),
                            ui::Boutons::Ok, ui::kTitreErreur);
      }
    } else {
      etat_->setText(kEnPreparation);
    }
  } else if (requeteRecherche(texte_->text()).isEmpty()) {
    // The test bears on the query drawn from the text, not on the text itself: when nothing is
    // left to search for, the invitation replaces the count.
    etat_->setText(kInvite);
  } else {
    etat_->setText(texteNombre(static_cast<int>(resultats_.size())));
  }
  if (choisi) {
    for (std::size_t i = 0; i < resultats_.size(); ++i) {
      const SortIndexe& s = index->sort(resultats_[i]);
      // The genre has to match as well, since the two genres live in separate tables: row 12 of
      // one and row 12 of the other are different spells. If no entry matches, nothing is
      // selected.
      if (s.genre == choisi->first && s.lignes.value(0) == choisi->second) {
        const QModelIndex rang = modele_->index(static_cast<int>(i), 0);
        // Makes the row both current and selected, the two conditions rangCourant() checks.
        liste_->selectionModel()->setCurrentIndex(rang, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        liste_->scrollTo(rang);
        break;
      }
    }
  }
  const bool trouves = !resultats_.empty();
  // A model reset clears the selection without sending currentRowChanged, so the open button has
  // to be set here. It needs a chosen row, while the other buttons need only a list that is not
  // empty.
  ouvrir_->setEnabled(rangCourant() >= 0);
  exporter_->setEnabled(trouves);
  echanger_->setEnabled(trouves);
  imprimer_->setEnabled(trouves);
  cartes_->setEnabled(trouves);
}

// Lets the keyboard pass between the text box and the list. Returning true stops the key there;
// whatever is not handled goes on to Ecran.
bool RechercheSorts::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() != QEvent::KeyPress) return Ecran::eventFilter(objet, evenement);
  const int touche = static_cast<QKeyEvent*>(evenement)->key();
  // Qt tells the main Return key from the Enter key of the numeric keypad; both count here.
  const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
  if (objet == texte_) {
    if (touche == Qt::Key_Down && modele_->rowCount() > 0) {
      // Vers la liste : sur le sort choisi, ou sur le premier.
      const int rang = std::max(rangCourant(), 0);
      liste_->setFocus(Qt::TabFocusReason);
      liste_->selectionModel()->setCurrentIndex(modele_->index(rang, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      return true;
    }
    // Enter in the text box opens the chosen spell, or the first one when none is chosen, so
    // typing a name and pressing Enter is enough.
    if (entree && modele_->rowCount() > 0) {
      const int rang = rangCourant();
      ui::garder(this, [&] { ouvrir(rang >= 0 ? rang : 0); });
      return true;
    }
  } else if (objet == liste_) {
    // The key is consumed even when no row is chosen, so it goes no further than this filter.
    if (entree) {
      if (const int rang = rangCourant(); rang >= 0) ui::garder(this, [&] { ouvrir(rang); });
      return true;
    }
    // An invalid current index has row -1, so the test covers an empty list as well as the first
    // row.
    if (touche == Qt::Key_Up && liste_->currentIndex().row() <= 0) {
      prendreSaisie();  // au-dessus du premier sort : retour à la boîte
      return true;
    }
  }
  return Ecran::eventFilter(objet, evenement);
}

void RechercheSorts::ouvrirSelection() {
  if (const int rang = rangCourant(); rang >= 0) ouvrir(rang);
}

// Opens the spell at this rank of the list. The index serves only to find the row: the texts are
// read again from the database, so the card shows its present content.
void RechercheSorts::ouvrir(int rang) {
  const IndexRecherche* index = IndexPartage::instance().index();
  // The index may have been replaced since the list was filled. Its numbers would then point to
  // other entries, so nothing is opened.
  if (!index || index != indexResultats_ || rang < 0 || rang >= static_cast<int>(resultats_.size())) return;
  const SortIndexe& s = index->sort(resultats_[static_cast<std::size_t>(rang)]);
  if (s.lignes.isEmpty()) return;
  const GenreSort genre = s.genre;
  // One entry can stand for several rows of the table. The first one supplies the texts, and the
  // categories of the whole entry then replace that row's own.
  const qint64 ligne = s.lignes.first();
  const QString categories = s.categoriesTexte;
  data::Enregistrements jeu = ui::etat().donnees.baseSorts().ligne(tableDuGenre(genre), ligne);
  // The index can lag behind the database: a spell deleted since it was read is still listed but
  // no longer has a row.
  if (jeu.vide()) {
    ui::afficherMessage(this, ui::Icone::Erreur, QStringLiteral("Ce sort n'existe plus dans la base."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  jeu.premier();
  TextesFiche textes = textesDepuisLigne(jeu, genre);
  // La fiche montre toutes les écoles (sphères) du sort, comme la liste.
  if (!categories.isEmpty()) textes[boiteCategorie(genre)] = categories;
  // Consultation seule : la fiche n'offre que son retour et reste par-dessus la recherche.
  ui::EcranFiche::ouvrir(nomFiche(genre), this,
                         ouvertureSort(genre, ui::ModeFiche::Consultation, ligne, textes, ui::Ouverture::ResterDessous));
}

void RechercheSorts::exporter() {
  const IndexRecherche* index = IndexPartage::instance().index();
  // This method is public and can be called while its button is disabled, so the conditions are
  // checked again here.
  if (!index || index != indexResultats_ || resultats_.empty()) return;
  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Proposes the documents folder, or the home folder when the system names none.
  const QString chemin = ui::demanderCheminEnregistrement(
      this, QStringLiteral("Exporter les sorts trouvés"),
      QDir(dossier.isEmpty() ? QDir::homePath() : dossier).filePath(QStringLiteral("Sorts trouvés.csv")),
      QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral("csv"));
  if (chemin.isEmpty()) return;  // renoncé
  QString erreur;
  // On failure the reason comes back in erreur, and the method stops before the success message.
  if (!ecrireFichier(chemin, csvDesSorts(*index, resultats_), erreur)) {
    ui::afficherMessage(this, ui::Icone::Erreur,
                        QStringLiteral("Le fichier « ") + QDir::toNativeSeparators(chemin) +
                            QStringLiteral(" » n'a pas pu être écrit : ") + erreur +
                            QStringLiteral("\nRien n'a été exporté."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  const int n = static_cast<int>(resultats_.size());
  ui::afficherMessage(this, ui::Icone::Information,
                      (n == 1 ? QStringLiteral("Le sort trouvé a été exporté dans\n")
                              : QStringLiteral("Les %1 sorts trouvés ont été exportés dans\n").arg(n)) +
                          QDir::toNativeSeparators(chemin));
}

void RechercheSorts::exporterEchange() {
  const IndexRecherche* index = IndexPartage::instance().index();
  if (!index || index != indexResultats_ || resultats_.empty()) return;
  echange::ChoixExport choix;
  choix.portee = echange::ChoixExport::Portee::Sorts;
  for (int numero : resultats_) {
    const SortIndexe& sort = index->sort(numero);
    // Each spell is designated by genre, name and level. Entry numbers and row numbers stay out of
    // the choice handed over.
    choix.sorts << echange::SortDesigne{sort.genre == GenreSort::Pretre, sort.nom, sort.niveau};
  }
  echange::exporterVersFichier(this, choix, QStringLiteral("Sorts trouvés.json"));
}

// The common gate of both kinds of printing: a null result means stop, with nothing more to say to
// the player. The question comes only above the threshold: 2000 spells go straight through, 2001
// ask first, and any answer other than yes gives null.
const IndexRecherche* RechercheSorts::indexAImprimer(const QString& questionVolume) {
  const IndexRecherche* index = IndexPartage::instance().index();
  if (!index || index != indexResultats_ || resultats_.empty()) return nullptr;
  // Des milliers de sorts font des centaines de pages, longues à mettre en page : le joueur le décide.
  if (resultats_.size() > kSortsSansQuestion &&
      ui::afficherMessage(this, ui::Icone::Question, questionVolume.arg(resultats_.size()), ui::Boutons::OuiNon,
                          ui::kTitreAttention) != ui::Reponse::Oui)
    return nullptr;
  return index;
}

void RechercheSorts::imprimer() {
  const IndexRecherche* index =
      indexAImprimer(QStringLiteral("Le rapport comptera %1 sorts, soit plusieurs centaines de pages, et sa "
                                    "préparation peut prendre du temps.\nVoulez-vous l'imprimer quand même ?"));
  if (!index) return;
  // The optional lets the report be built inside the try and used after it, so the catch covers
  // the building alone and not the preview.
  std::optional<data::rapport::Rapport> rapport;
  try {
    rapport.emplace(rapportDesSorts(ui::etat().cheminDonnees + QStringLiteral("Recherche.rpt"), *index, resultats_,
                                    texteCriteres(texte_->text(), filtres())));
  } catch (const data::rapport::ErreurRapport& e) {
    ui::afficherMessage(this, ui::Icone::Erreur, e.message() + QStringLiteral("\nRien n'a été imprimé."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  ui::Impression::service().apercu(this, *rapport);
}

void RechercheSorts::imprimerCartes() {
  const IndexRecherche* index =
      indexAImprimer(QStringLiteral("Il y aura au moins %1 cartes, sur plusieurs centaines de pages, et leur "
                                    "préparation peut prendre du temps.\nVoulez-vous les imprimer quand même ?"));
  if (!index) return;
  // simplified() trims the ends and reduces inner runs of spaces to one, so a text made only of
  // spaces gets the general title.
  const QString tape = texte_->text().simplified();
  const QString titre = tape.isEmpty() ? QStringLiteral("Sorts trouvés")
                                       : QStringLiteral("Recherche « ") + tape + QStringLiteral(" »");
  // A copy, because a refresh empties and refills resultats_. The function below holds this copy
  // and the title by reference, so it must run before this method returns.
  const std::vector<int> sorts = resultats_;
  ui::imprimerCartesDe(this, [index, &sorts, &titre] { return cartesDesSorts(*index, sorts, titre); });
}

}  // namespace quelvane::catalogue
