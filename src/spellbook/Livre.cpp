/*
 * Runs the screen where a mage's spell book is put together: a school fills the upper list, and a
 * spell dragged from there to the book passes a chain of checks before it is added. The book lives
 * both in the list on screen and in the book database, and additions and removals change the two
 * along with total_. The book's name, size, size lock and blink state sit in the shared state
 * returned by etatCourant(). The chosen profile decides which rules apply, and without one a drop
 * is checked only for duplicates, a missing record, size and room. Owner and price lines are
 * refreshed after the database changes, because they are computed from it.
 */
#include "spellbook/Livre.h"

#include "spellbook/PerteDuLivre.h"

#include "catalogue/FicheSortEcran.h"
#include "catalogue/GenreEcrans.h"
#include "catalogue/ListeDeSorts.h"
#include "spellbook/LivreOpen.h"
#include "spellbook/LivreSave.h"
#include "catalogue/logique/FicheSort.h"
#include "catalogue/logique/RequetesSorts.h"
#include "spellbook/ListesLivre.h"
#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"
#include "data/cartes/Sources.h"
#include "ui/ChoixCartes.h"
#include "spellbook/logique/LivreRegle.h"
#include "profils/logique/ReglesCampagne.h"
#include "ui/Clic.h"
#include "ui/ListeChoix.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace quelvane::spellbook {

namespace {

const QString kDejaPresent = QStringLiteral("Ce Sort est déjà présent dans votre Livre !");
const QString kLivrePlein = QStringLiteral(
    "Vous ne pouvez plus ajouter de Sort à votre Livre\n\nSi vous voulez en créér un autre cliquez sur le Bouton "
    "Impression");
const QString kSortDisparu =
    QStringLiteral("Ce sort n'existe plus dans la base.\nChoisissez de nouveau l'école pour relire la liste.");
// These two names are compared letter for letter with the chosen school in tic, so they must match
// the categories read from the database.
const QString kHauteMagie = QStringLiteral("Haute-Magie");
const QString kMagieEntropique = QStringLiteral("Magie Entropique");
const QString kMessageHauteMagie = QStringLiteral("Cette Ecole est réservée aux Elfes de l'île de l'Eternelle Rencontre");
const QString kMessageEntropique = QStringLiteral("Cette Ecole est réservée aux Magiciens Entropistes");

QLabel* enTete(const QString& texte, QWidget* parent) {
  auto* l = new QLabel(texte, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(ui::style::police(ui::style::kArial, 9, true));
  // A QLabel does not paint its Window colour by itself; without this the grey heading background
  // would not show.
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, ui::style::kGrisEnTete);
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

}  // namespace

namespace {
const QString kTitreNeuf = QStringLiteral("Création d'un Livre");

// La ligne même de l'élément cliqué : un nom qui contient une apostrophe, ou deux sorts de même nom,
// ne mènent jamais à un autre sort.
data::Enregistrements ligneDeLElement(const QTreeWidgetItem* element) {
  return ui::etat().donnees.baseSorts().ligne(QStringLiteral("Magicien"), catalogue::ligneDuSort(element));
}
}  // namespace

Livre::Livre() : Ecran(ui::NomEcran::Livre, kTitreNeuf) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(12, 6, 12, 8);
  colonne->setSpacing(6);

  // Haut : le titre sur son livre, et les sorts de l'école choisie dans leur cadre.
  auto* haut = new QHBoxLayout;
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(titreLivre(this), 0, Qt::AlignTop);
  // Le magicien à qui le livre appartient : ses règles disent ce qu'il peut y copier ; sans lui, aucune.
  auto* ligneProfil = new QHBoxLayout;
  ligneProfil->addWidget(ui::style::legende(QStringLiteral("Magicien"), this, 10));
  profil_ = new QComboBox(this);
  profil_->setObjectName(QStringLiteral("CProfil"));
  profil_->setFont(ui::style::police(ui::style::kArial, 9, true));
  profil_->setMinimumWidth(170);
  profil_->setToolTip(QStringLiteral("Le magicien du livre : ses règles s'appliquent à chaque sort ajouté"));
  ligneProfil->addWidget(profil_, 1);
  // Profiles can be changed on the screen opened here, which is why ouverture refills the choice.
  ligneProfil->addWidget(boutonImage(QStringLiteral("CProfils"), ui::Image::Profils,
                                     QStringLiteral("Profils des Lanceurs de Sorts"),
                                     [this] { ui::Ecrans::ouvrir(ui::NomEcran::Profils, this); }, ui::Clic::AvecSon, 30));
  gauche->addLayout(ligneProfil);
  gauche->addStretch();
  haut->addLayout(gauche);
  haut->addStretch();
  auto* cadreSorts = new ui::style::Panneau(this);
  auto* dansCadre = ui::style::colonneDans(cadreSorts, 6);
  sorts_ = new QTreeWidget(cadreSorts);
  sorts_->setObjectName(QStringLiteral("ListView1"));
  preparerListe(sorts_, {QStringLiteral("Sorts de l'Ecole choisie"), QStringLiteral("Niv")});
  ui::style::largeursColonnes(sorts_, {44}, ui::style::Largeurs::Fixes);
  sorts_->setDragEnabled(true);
  // This list is only a drag source. The drop is received by livre_, which calls auDepot, and
  // deposer then reads the selection here instead of the dragged data.
  sorts_->setDragDropMode(QAbstractItemView::DragOnly);
  sorts_->setDefaultDropAction(Qt::CopyAction);
  // Hauteurs comptées pour un écran de 800 x 600 sous la barre de titre et les bords de la fenêtre.
  sorts_->setFixedSize(400, 130);
  dansCadre->addWidget(sorts_);
  haut->addWidget(cadreSorts);
  colonne->addLayout(haut);

  // Bas : les écoles, la taille, le livre, son total et le message.
  auto* panneau = new ui::style::Panneau(this);
  auto* grille = ui::style::grilleDans(panneau, 10);
  grille->setHorizontalSpacing(12);
  grille->setVerticalSpacing(6);

  auto* blocEcoles = new QVBoxLayout;
  blocEcoles->setSpacing(0);
  blocEcoles->addWidget(enTete(QStringLiteral("Ecoles"), panneau));
  ecoles_ = new ui::ListeChoix(QStringLiteral("LEcole"), QSize(170, 150), panneau);
  blocEcoles->addWidget(ecoles_);
  grille->addLayout(blocEcoles, 0, 0);

  cadreTaille_ = new QGroupBox(QStringLiteral("Type du Livre"), panneau);
  cadreTaille_->setObjectName(QStringLiteral("FTaille"));
  cadreTaille_->setFont(ui::style::police(ui::style::kTimes, 10, true));
  auto* dansTaille = new QVBoxLayout(cadreTaille_);
  dansTaille->setSpacing(2);
  // The group makes the two sizes exclusive. Its ids 0 and 1 are the same indexes that
  // choisirTaille turns into 100 and 50 pages.
  groupeTailles_ = new QButtonGroup(this);
  const QString textesTailles[] = {textes::kLivreNormal, textes::kLivreVoyage};
  for (int i = 0; i < 2; ++i) {
    tailles_[i] = new QRadioButton(textesTailles[i], cadreTaille_);
    tailles_[i]->setObjectName(QStringLiteral("OLivre(%1)").arg(i));
    tailles_[i]->setFont(ui::style::police(ui::style::kTimes, 9, true));
    groupeTailles_->addButton(tailles_[i], i);
    dansTaille->addWidget(tailles_[i]);
    relier(tailles_[i], &QRadioButton::clicked, [this, i] { choisirTaille(i); });
  }
  grille->addWidget(cadreTaille_, 1, 0, 2, 1, Qt::AlignTop);

  livre_ = new ListeDuLivre(panneau);
  livre_->setObjectName(QStringLiteral("ListView2"));
  preparerListe(livre_, {QStringLiteral("Sorts du Livre"), QStringLiteral("Niv"), QStringLiteral("Ecole"),
                         QStringLiteral("Nb Page")});
  ui::style::largeursColonnes(livre_, {36, 150, 56});
  livre_->setFixedSize(470, 160);
  grille->addWidget(livre_, 0, 1, 1, 1);

  QWidget* ligneTotal = nullptr;
  // boiteTotal returns the box that montrerTotal fills and sets ligneTotal to the row that goes
  // into the grid.
  nbPages_ = boiteTotal(panneau, &ligneTotal);
  grille->addWidget(ligneTotal, 1, 1);

  message_ = new QTextEdit(panneau);
  message_->setObjectName(QStringLiteral("TMsg"));
  message_->setReadOnly(true);
  message_->setFrameShape(QFrame::NoFrame);
  message_->setFocusPolicy(Qt::NoFocus);
  message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  message_->setFont(ui::style::police(ui::style::kTimes, 11, true));
  {
    QPalette p = message_->palette();
    // The colours are set for the three states so the message keeps its black and yellow look when
    // the window is inactive or the box disabled.
    for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(groupe, QPalette::Base, ui::style::kNoir);
      p.setColor(groupe, QPalette::Text, ui::style::kJaune);
    }
    message_->setPalette(p);
  }
  message_->setFixedSize(470, 44);
  grille->addWidget(message_, 2, 1);
  // Le magicien, le prix de la copie et le dernier jet : dans la rangée des boutons, sans grandir l'écran.
  precisions_ = ui::style::legende(QString(), this, 9);
  precisions_->setObjectName(QStringLiteral("LPrix"));
  precisions_->setWordWrap(true);
  precisions_->setFixedWidth(330);
  jet_ = ui::style::legende(QString(), this, 9);
  jet_->setObjectName(QStringLiteral("LJet"));
  jet_->setWordWrap(true);
  jet_->setFixedWidth(330);
  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(8);
  boutons->addWidget(boutonRetour(textes::kRetour));
  auto* lignes = new QVBoxLayout;
  lignes->setSpacing(0);
  lignes->addWidget(precisions_);
  lignes->addWidget(jet_);
  boutons->addLayout(lignes);
  boutons->addStretch();
  boutons->addWidget(
      boutonImage(QStringLiteral("CNew"), ui::Image::Ajout, QStringLiteral("Nouveau Livre"), [this] { nouveauLivre(); }));
  boutons->addWidget(boutonImage(QStringLiteral("COpen"), ui::Image::Ouvrir, QStringLiteral("Ouvrir un Livre existant"),
                                 [this] { ouvrirLivre(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CEnrg"), ui::Image::Enregistrer, textes::kEnregistrer, [this] {
    LivreSave::ouvrirPour(this, livre_);
  }));
  boutons->addWidget(
      boutonImage(QStringLiteral("CImpLivre"), ui::Image::Imprimer, textes::kImprimer, [this] { imprimerLeLivre(this); }));
  boutons->addWidget(boutonImage(QStringLiteral("CCartes"), ui::Image::Cartes, QStringLiteral("Cartes des sorts du Livre"),
                                 [this] { imprimerCartes(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CEdit"), ui::Image::Visualiser, QStringLiteral("Visualisation du Sort"),
                                 [this] { visualiser(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CSupp"), ui::Image::Retirer, QStringLiteral("Retire le Sort du Livre"),
                                 [this] { retirer(); }));
  colonne->addLayout(boutons);

  minuterie_ = new QTimer(this);
  minuterie_->setObjectName(QStringLiteral("Timer1"));
  minuterie_->setInterval(1000);
  relier(minuterie_, &QTimer::timeout, [this] { tic(); });

  // The drop runs inside ui::garder, as does the Delete key in eventFilter, since neither comes
  // through a button or a relier connection.
  livre_->auDepot = [this] { ui::garder(this, [this] { deposer(); }); };
  livre_->installEventFilter(this);
  relier(ecoles_, &ui::ListeChoix::choisi, [this](const QString& ecole) { choisirEcole(ecole); });
  relier(sorts_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(sorts_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    visualiser();
  });
  relier(livre_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  // activated is sent for a choice made by the user, not for setCurrentIndex, so setting the index
  // in code does not run choisirProfil again.
  relier(profil_, &QComboBox::activated, [this](int index) {
    ui::jouerClic();
    choisirProfil(profil_->itemData(index).toString());
  });
}

// The list is a child widget, destroyed by the base class after this destructor body. Removing the
// filter first keeps its last events from reaching a Livre that is already partly destroyed.
Livre::~Livre() { livre_->removeEventFilter(this); }

// Releasing Delete over the book list removes the selected spell, and returning true stops the
// event there. The other events go on to the base class.
bool Livre::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == livre_ && evenement->type() == QEvent::KeyRelease &&
             static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Delete) {
    ui::garder(this, [this] { retirer(); });
    return true;
  }
  return Ecran::eventFilter(objet, evenement);
}

bool Livre::chargement() {
  const QStringList liste = catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), catalogue::GenreSort::Mage);
  ecoles_->clear();
  ecoles_->addItems(liste);
  total_ = 0;
  dejaPresent_ = false;
  montrerTotal();
  montrerNom();
  EtatLivres& etat = etatCourant();
  // Un livre ouvert pour l'impression a posé et verrouillé la taille : elle se montre ainsi.
  if (etat.taillesVerrouillees && etat.totPLivre) {
    // setChecked does not emit clicked, so choisirTaille is not run: no click sound and no second
    // write of the size.
    if (*etat.totPLivre == 100) tailles_[0]->setChecked(true);
    if (*etat.totPLivre == 50) tailles_[1]->setChecked(true);
  }
  for (QRadioButton* o : tailles_) o->setEnabled(!etat.taillesVerrouillees);
  remplirProfils();
  // The timer runs from loading until accepterFermeture; tic does nothing for schools without a
  // special message.
  minuterie_->start();
  return true;
}

void Livre::ouverture() {
  // Revenu des profils : un profil ajouté, renommé ou supprimé se voit dans le choix.
  if (estCharge()) remplirProfils();
}

// Rebuilds the choice from the profiles that are mages, after a first entry with an empty uid that
// stands for no owner. The current owner is looked up again and reselected.
void Livre::remplirProfils() {
  auto& donnees = ui::etat().donnees;
  const std::optional<profils::Profil> courant = profilDuLivreEnCours();
  // Clearing and refilling moves the current index; the blocker keeps those changes from sending
  // signals until the method ends.
  const QSignalBlocker bloque(profil_);
  profil_->clear();
  profil_->addItem(QStringLiteral("(aucun : sans règles)"), QString());
  for (const profils::Profil& p : profils::Profils(donnees.baseJoueur(), donnees.baseSorts()).liste())
    if (p.estMage()) profil_->addItem(p.nom, p.uid);
  // findData gives -1 for an owner who is not in the list, and max turns that into 0, the « aucun
  // » entry.
  profil_->setCurrentIndex(courant ? std::max(0, profil_->findData(courant->uid)) : 0);
  montrerPrecisions();
}

// Sets the book's owner, or none for an empty uid, then checks the spells already in the book
// against the new owner's rules. The owner is stored first because profilDuLivreEnCours and
// montrerPrecisions read it back.
void Livre::choisirProfil(const QString& uid) {
  auto& donnees = ui::etat().donnees;
  fixerProprietaireEnCours(donnees.baseJoueur(), uid.isEmpty() ? std::nullopt : std::optional<QString>(uid));
  profil_->setCurrentIndex(std::max(0, profil_->findData(uid)));
  // The last roll shown belonged to the previous choice of owner.
  jet_->clear();
  marquerLivreChange();
  montrerPrecisions();
  // Le nouveau propriétaire relit le livre par les règles de la copie : ce qu'il ne peut pas avoir lui est
  // dit, et ne part du livre que s'il le demande.
  const std::optional<profils::Profil> profil = profilDuLivreEnCours();
  if (!profil) return;
  const QList<SortRefuse> refuses = sortsRefuses(profil, sortsDuLivreEnCours(donnees.baseLivre()),
                                                 sortsManques(donnees.baseJoueur(), *profil));
  if (refuses.isEmpty()) return;
  const QString question = questionSortsRefuses(profil->nom, refuses);
  // Declining keeps the new owner and leaves the refused spells in the book.
  if (!ui::confirmerDestruction(this, ui::Icone::Question, question, ui::kTitreAttention)) return;
  // Each refused name is searched from the last row to the first, since retirerElement deletes the
  // item and shifts the rows after it. Going down, the indexes still to visit stay valid: deleting
  // row 4 leaves rows 3 to 0 in place.
  for (const SortRefuse& r : refuses)
    for (int i = livre_->topLevelItemCount() - 1; i >= 0; --i)
      if (livre_->topLevelItem(i)->text(0) == r.sort.nom) retirerElement(livre_->topLevelItem(i));
}

void Livre::montrerPrecisions() { precisions_->setText(precisionsDuLivre().join(QStringLiteral("\n"))); }

bool Livre::accepterFermeture() {
  minuterie_->stop();
  // Le livre se décharge : rouvert, ses tailles seront de nouveau libres.
  etatCourant().taillesVerrouillees = false;
  return true;
}

void Livre::montrerTotal() { nbPages_->setText(QString::number(total_)); }

// Remembers the school for tic and replaces the spell list. The message is cleared at once so that
// the previous school's text does not stay on screen.
void Livre::choisirEcole(const QString& ecole) {
  ui::jouerClic();
  message_->clear();
  sorts_->clear();
  ecoleChoisie_ = ecole;
  catalogue::ajouterSorts(sorts_, catalogue::sortsDeCategorie(ui::etat().donnees.baseSorts(), catalogue::GenreSort::Mage, ecole));
  // Chaque école s'ouvre sur ses premiers sorts, pas à la hauteur où était la précédente.
  sorts_->scrollToTop();
}

void Livre::tic() {
  QString texte;
  if (ecoleChoisie_ == kHauteMagie)
    texte = kMessageHauteMagie;
  else if (ecoleChoisie_ == kMagieEntropique)
    texte = kMessageEntropique;
  else
    return;
  // The blink state is in the shared state, not in this screen. -1 shows the text and another
  // value hides it, once per second.
  if (changeDeTexte(etatCourant().switchLivre) == -1) {
    message_->setPlainText(texte);
    // Alignment applies to the paragraph at the cursor, so it is set after the text has been put
    // in.
    message_->setAlignment(Qt::AlignCenter);
  } else {
    message_->clear();
  }
}

// Index 0 gives 100 pages, index 1 gives 50. The size goes to the shared state, which deposer
// reads for its limit, and to the book database. setChecked matters when the call comes from
// nouveauLivre and not from a click on the button.
void Livre::choisirTaille(int index) {
  ui::jouerClic();
  const int taille = index == 0 ? 100 : 50;
  etatCourant().totPLivre = taille;
  tailles_[static_cast<std::size_t>(index)]->setChecked(true);
  fixerTailleLivre(ui::etat().donnees.baseLivre(), taille);
}

// The lock is written to the shared state as well as to the buttons, so chargement can show it
// again; accepterFermeture and nouveauLivre lift it.
void Livre::verrouillerTailles() {
  etatCourant().taillesVerrouillees = true;
  for (QRadioButton* o : tailles_) o->setEnabled(false);
}

// Takes the spell selected in the school list through the checks in this order: duplicate, record
// still in the database, owner's rules, chosen size, room left, then the learning roll if the
// campaign asks for one. A refusal returns before the book is touched. Only a failed learning roll
// leaves a trace, in the player database.
void Livre::deposer() {
  ui::jouerClic();
  const QList<QTreeWidgetItem*> choisis = sorts_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort choisi dans l'école : rien à prendre
  const QString nom = choisis.first()->text(0);
  // TesterDoublon : le nom exact, casse comprise, quelle que soit l'école.
  dejaPresent_ = false;
  for (int i = 0; i < livre_->topLevelItemCount(); ++i) {
    if (livre_->topLevelItem(i)->text(0) == nom) {
      ui::afficherMessage(this, ui::Icone::Erreur, kDejaPresent);
      dejaPresent_ = true;
      break;
    }
  }
  if (dejaPresent_) return;
  auto& donnees = ui::etat().donnees;
  // The record is read again from the database because the list may be older than it; an empty
  // result means the row is gone.
  data::Enregistrements trouve = ligneDeLElement(choisis.first());
  if (trouve.vide()) {
    ui::afficherMessage(this, ui::Icone::Erreur, kSortDisparu, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // Moves to the first record before its fields are read.
  trouve.premier();
  // Le magicien du livre : ses règles refusent avant tout tirage, chaque refus avec son message.
  const std::optional<profils::Profil> profil = profilDuLivreEnCours();
  // The school text may name several schools: « Altération, Evocation » becomes two entries, so
  // the rules can look at each one.
  const SortDuLivre sort{nom, trouve.champ(QStringLiteral("Niveau")).toDouble(),
                         profils::ecolesDuTexte(trouve.texte(QStringLiteral("Ecole")))};
  if (profil) {
    // The spells already in the book and those this mage failed to learn are both passed in, as
    // the verdict may depend on them.
    const Verdict verdict = peutCopier(profil, sortsDuLivreEnCours(donnees.baseLivre()), sort,
                                       sortsManques(donnees.baseJoueur(), *profil));
    if (!verdict.accepte()) {
      ui::afficherMessage(this, ui::Icone::Avertissement, verdict.message, ui::Boutons::Ok, ui::kTitreAttention);
      return;
    }
  }
  // The cost is drawn once and kept: the same number serves the room check, the database row, the
  // total and the page column. Dropping the spell again after a refusal makes a new draw.
  const int cout = coutEnPages(trouve.champ(QStringLiteral("Niveau")), SourceHasard::courante().tirer());
  const EtatLivres& etat = etatCourant();
  // No size and size 0 both mean that no type has been chosen yet.
  if (!etat.totPLivre || *etat.totPLivre == 0) {
    ui::afficherMessage(this, ui::Icone::Erreur, textes::kChoisirType, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // The book may be filled exactly. With 100 pages and a total of 95, a cost of 5 gives 100 and
  // passes, while a cost of 6 gives 101 and is refused.
  if (total_ + cout > *etat.totPLivre) {
    ui::afficherMessage(this, ui::Icone::Avertissement, kLivrePlein, ui::Boutons::Ok, ui::kTitreAttention);
    return;
  }
  // Le jet pour apprendre, quand la campagne le veut : un sort manqué le reste jusqu'au niveau suivant.
  if (profil && profils::lireReglesCampagne(donnees.baseJoueur()).jetApprentissage) {
    // The roll comes after the room check, so a full book never costs the mage a chance to learn
    // the spell.
    const Apprentissage jet = jeterApprentissage(*profil, sort, SourceHasard::courante());
    jet_->setText(jet.texte);
    if (!jet.reussi) {
      // The failure is stored in the player database, where sortsManques finds it for the next
      // drop or change of owner.
      noterSortManque(donnees.baseJoueur(), *profil, nom);
      ui::afficherMessage(this, ui::Icone::Information,
                          QStringLiteral("%1\n\n%2 n'a pas appris « %3 » : il ne pourra le retenter qu'au niveau "
                                         "suivant.")
                              .arg(jet.texte, profil->nom, nom),
                          ui::Boutons::Ok, ui::kTitreAttention);
      return;
    }
  }
  ajouterAuLivre(ligneDepuisJeu(trouve), cout);
}

// Adds a spell that has already been accepted; no rule or room is checked here. The database row
// is written first because the list item needs the rowid and school text that come back from it.
void Livre::ajouterAuLivre(const LigneSort& source, int cout) {
  auto& donnees = ui::etat().donnees;
  EtatLivres& etat = etatCourant();
  // The spellbook:: prefix is needed: inside the class, the bare name would find this method
  // instead of the free function.
  const AjoutLivre ajout = spellbook::ajouterAuLivre(donnees.baseLivre(), donnees.baseSorts(), source, cout, etat);
  total_ += cout;
  montrerTotal();
  marquerLivreChange();
  livre_->addTopLevelItem(elementDuLivre(source.value(QStringLiteral("Sort")).toString(),
                                         source.value(QStringLiteral("Niveau")), ajout.ecole, cout, ajout.rowid));
  // The price is computed from the book in the database, so it is refreshed once the new row is
  // there.
  montrerPrecisions();
}

void Livre::imprimerCartes() {
  ui::imprimerCartesDe(this, [] {
    data::Donnees& donnees = ui::etat().donnees;
    // The cards are made from the book database, not from the rows on screen, with the notes taken
    // from the player database.
    return data::cartes::cartesDuLivre(donnees.baseLivre(), QStringLiteral("Livre en cours"),
                                       data::cartes::NotesParSort(donnees.baseJoueur()));
  });
}

void Livre::retirer() {
  const QList<QTreeWidgetItem*> choisis = livre_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort du livre choisi : rien à retirer
  retirerElement(choisis.first());
}

// Removes one row from the database, the total and the list. The database comes first because the
// rowid is stored on the item. The pointer is dead on return, so a caller must not use it again.
void Livre::retirerElement(QTreeWidgetItem* element) {
  // La ligne même de cet élément : son coût est celui que montre « Nb Page ».
  const std::optional<int> pages = retirerDuLivre(ui::etat().donnees.baseLivre(), rowidDeLElement(element));
  // The page count returned by the database is preferred; without one, the number shown in column
  // 3 is used. A total of 42 less a 7 page spell becomes 35.
  total_ -= pages.value_or(element->text(3).toInt());
  montrerTotal();
  marquerLivreChange();
  // Deleting a QTreeWidgetItem also takes it out of its list, so no separate removal is needed.
  delete element;
  montrerPrecisions();
}

// Shows the spell selected in the school list, not the one selected in the book. Its record is
// read again, and a row that has vanished gives a message instead of a sheet.
void Livre::visualiser() {
  const QList<QTreeWidgetItem*> choisis = sorts_->selectedItems();
  if (choisis.isEmpty()) return;  // aucun sort de l'école choisi : rien à montrer
  using catalogue::GenreSort;
  data::Enregistrements lignes = ligneDeLElement(choisis.first());
  if (lignes.vide()) {
    ui::afficherMessage(this, ui::Icone::Erreur, kSortDisparu, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  lignes.premier();
  // Consultation seule : la fiche n'offre que son retour et le constructeur reste dessous.
  ui::EcranFiche::ouvrir(ui::NomEcran::Mages, this,
                         catalogue::ouvertureSort(GenreSort::Mage, ui::ModeFiche::Consultation, lignes.rowid(),
                                                  catalogue::textesDepuisLigne(lignes, GenreSort::Mage),
                                                  ui::Ouverture::ResterDessous));
}

void Livre::montrerNom() { setWindowTitle(titreDuLivre(etatCourant().nomDuLivre, kTitreNeuf)); }

// Empties the list and the database together and sets the total back to 0. It asks nothing, so the
// user's agreement must be obtained beforehand, as nouveauLivre does.
void Livre::viderLeLivre() {
  livre_->clear();
  viderLivre(ui::etat().donnees.baseLivre());
  // The state is marked as new before montrerNom, which builds the window title from the name held
  // there.
  marquerLivreNeuf();
  montrerNom();
  total_ = 0;
  montrerTotal();
  montrerPrecisions();
}

void Livre::nouveauLivre() {
  // Nothing has been changed yet at this point, so a refusal leaves the current book whole.
  if (!accepterPerteDuLivre(this, livre_)) return;
  sorts_->clear();
  viderLeLivre();
  etatCourant().taillesVerrouillees = false;
  for (QRadioButton* o : tailles_) o->setEnabled(true);
  // A new book starts with the 50 page type. The call checks the button and writes the size to the
  // state and the database, so a spell can be dropped straight away.
  choisirTaille(1);
}

void Livre::ouvrirLivre() {
  // Le livre en cours n'est vidé que si un livre est vraiment ouvert : « Annuler » le garde.
  LivreOpen::ouvrirPour(LivreOpen::But::Construire, this);
}

}  // namespace quelvane::spellbook
