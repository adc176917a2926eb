/*
 * Runs the two lists from which specialist priests and clerical casters are opened, created and
 * deleted. ListeAcces holds the common path: it watches the name list, finds the selected name,
 * then opens the card or deletes the row. The derived classes supply what depends on the table,
 * namely the lookup, the deletion and the display. Each constructor has to hand its tree to
 * suivreNoms, as the shared methods work on noms_. For specialists, diviniteChargee_ goes with
 * every name, since it records whose specialists are listed.
 */
#include "deities/ListesAcces.h"

#include "catalogue/logique/RequetesSorts.h"
#include "deities/FicheAcces.h"
#include "deities/ListesCommunes.h"
#include "deities/logique/Specialistes.h"
#include "priestlist/logique/AccesSpheres.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::deities {

namespace {

// Les textes propres à chacun des deux genres de fiches d'accès.
struct TextesGenre {
  // The order of the fields is that of the initialisers in textesGenre; all are QString, so
  // swapped texts would still compile.
  QString choisirPourVoir, choisirPourSupprimer, supprime, disparu, refusSuppression;
};

const TextesGenre& textesGenre(GenreAcces genre) {
  static const TextesGenre specialiste{
      QStringLiteral("Vous devez choisir le Prêtre Spécialiste\nque vous désirez visualiser !"),
      QStringLiteral("Vous devez choisir le Prêtre Spécialiste\nque vous désirez supprimer !"),
      QStringLiteral("Prêtre Spécialiste supprimée avec succès !"),
      QStringLiteral("Ce prêtre spécialiste n'existe plus dans la base : rien n'a été supprimé."),
      QStringLiteral("Le prêtre spécialiste n'a pas pu être supprimé")};
  static const TextesGenre lanceur{
      QStringLiteral("Vous devez choisir le Lanceur de Sorts\nque vous désirez visualiser !"),
      QStringLiteral("Vous devez choisir le Lanceur de Sorts\nque vous désirez supprimer !"),
      QStringLiteral("Lanceurs de Sorts supprimée avec succès !"),
      QStringLiteral("Ce lanceur de sorts n'existe plus dans la base : rien n'a été supprimé."),
      QStringLiteral("Le lanceur de sorts n'a pas pu être supprimé")};
  return genre == GenreAcces::Specialiste ? specialiste : lanceur;
}

// Acting on release and ignoring auto-repeat gives one deletion request per key stroke; a held key
// could otherwise send a series of them.
bool toucheSupprRelachee(QEvent* evenement) {
  if (evenement->type() != QEvent::KeyRelease) return false;
  auto* touche = static_cast<QKeyEvent*>(evenement);
  return touche->key() == Qt::Key_Delete && !touche->isAutoRepeat();
}

}  // namespace

// ─── Ce que les deux listes partagent ────────────────────────────────────────────────────────────

ListeAcces::ListeAcces(ui::NomEcran nom, const QString& titre, GenreAcces genre) : Ecran(nom, titre), genre_(genre) {}

// The tree is a child widget that QWidget's destructor destroys later, so it is still alive here.
// It is detached now because its last events must not reach a filter whose ListeAcces part is
// gone.
ListeAcces::~ListeAcces() {
  if (noms_) noms_->removeEventFilter(this);
}

// To be called once, by the derived constructor, after the tree is created: chargement and
// remplirNoms use noms_ without testing it. A single click only plays the sound, a double click
// does the same as the view button.
void ListeAcces::suivreNoms(QTreeWidget* noms) {
  noms_ = noms;
  relier(noms_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(noms_, &QTreeWidget::itemDoubleClicked, [this] { visualiser(); });
  noms_->installEventFilter(this);
}

bool ListeAcces::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == noms_ && toucheSupprRelachee(evenement)) {
    // La touche fait ce que fait le bouton, son du clic compris.
    ui::garder(this, [this] {
      ui::jouerClic();
      supprimer();
    });
    return true;
  }
  return Ecran::eventFilter(objet, evenement);
}

// clear deletes the old items, so an item pointer obtained before is invalid afterwards. The new
// ones are added in one go and then belong to the tree. The first becomes the current item; an
// empty list leaves none.
void ListeAcces::remplirNoms(const QStringList& noms) {
  noms_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(noms.size());
  for (const QString& n : noms) items << new QTreeWidgetItem(QStringList{n});
  noms_->addTopLevelItems(items);
  if (!items.isEmpty()) noms_->setCurrentItem(items.first());
}

// A null result means the user has already been told to choose, so callers just return. The item
// still belongs to the tree, which is why they take its text and do not keep the pointer.
QTreeWidgetItem* ListeAcces::nomChoisi(bool pourSupprimer) {
  const QList<QTreeWidgetItem*> choisis = noms_->selectedItems();
  if (!choisis.isEmpty()) return choisis.first();
  // Un refus sans titre de fenêtre, icône d'erreur.
  const TextesGenre& textes = textesGenre(genre_);
  ui::Services::messages().afficher(ui::Message{this, ui::Icone::Erreur, QString(),
                                                pourSupprimer ? textes.choisirPourSupprimer : textes.choisirPourVoir,
                                                ui::Boutons::Ok});
  return nullptr;
}

FicheAcces* ListeAcces::fiche() const {
  return ui::Ecrans::obtenir<FicheAcces>(genre_ == GenreAcces::Specialiste ? ui::NomEcran::PSpecialVisual
                                                                           : ui::NomEcran::LanceurVisual);
}

// Prepares the card before opening it, so it appears with its spheres in place. Casters pass an
// empty divinity.
void ListeAcces::nouveau(const QString& divinite) {
  const QStringList spheres = catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), catalogue::GenreSort::Pretre);
  FicheAcces* ouverte = fiche();
  if (ouverte == nullptr) return;
  ouverte->preparerCreation(divinite, spheres);
  ouverte->ouvrirDepuis(this);
}

// Asks in order for a selection, a confirmation and the row id. The id is looked up from the name
// after the confirmation, so a record that vanished while the question was open is noticed.
void ListeAcces::supprimer() {
  QTreeWidgetItem* item = nomChoisi(true);
  if (item == nullptr) return;
  if (!ui::confirmerSuppression(this)) return;
  data::Base& base = ui::etat().donnees.baseSorts();
  const std::optional<qint64> ligne = trouver(base, item->text(0));
  // Stays false in two cases, no row found by trouver or supprimerLigne answering false, and both
  // lead to the same message that nothing was deleted.
  bool supprime = false;
  if (ligne) {
    try {
      supprime = supprimerLigne(base, *ligne);
    } catch (const data::ErreurBase& e) {
      ui::direRefus(this, textesGenre(genre_).refusSuppression, e.texte());
      // A database refusal skips apresSuppression; a success and a vanished record both reach it.
      return;
    }
  }
  // Ce qui reste après la demande : le succès ou « rien n'a été supprimé ».
  if (supprime)
    ui::afficherMessage(this, ui::Icone::Information, textesGenre(genre_).supprime);
  else
    ui::afficherMessage(this, ui::Icone::Erreur, textesGenre(genre_).disparu, ui::Boutons::Ok, ui::kTitreErreur);
  apresSuppression();
}

// ─── PSpécialListe ───────────────────────────────────────────────────────────────────────────────

PSpecialListe::PSpecialListe()
    : ListeAcces(ui::NomEcran::PSpecialListe, QStringLiteral("Liste des Prêtres Spécialistes / Divinité"),
                 GenreAcces::Specialiste) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(QStringLiteral("Liste des Prêtres Spécialistes"), this));

  auto* panneau = new ui::PanneauChoix(QStringLiteral("LPant"), QStringLiteral("Divinité"), QSize(210, 330), this);
  divinites_ = panneau->liste();
  QTreeWidget* specialistes =
      listeUneColonne(QStringLiteral("ListView1"), QStringLiteral("Nom du Prêtre Spécialiste"), panneau);
  panneau->poserDetail(specialistes, 300);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour menu Précédent"), 10);
  boutons->addWidget(boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"),
                                 [this] { nouveau(diviniteChargee_); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("COuvrir"), ui::Image::Visualiser, QStringLiteral("Visualisation"),
                                 [this] { visualiser(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer, QStringLiteral("Suppression"),
                                 [this] { supprimer(); }));
  colonne->addLayout(boutons);

  relier(divinites_, &ui::ListeChoix::choisi, [this](const QString& divinite) { choisirDivinite(divinite); });
  suivreNoms(specialistes);
}

bool PSpecialListe::chargement() {
  // Only the divinities are loaded here; the names stay empty until choisirDivinite runs. The
  // query comes before divinites_ is emptied, so if it throws, the old divinities remain.
  noms_->clear();
  const QStringList noms = nomsDesDivinites(ui::etat().donnees.baseSorts());
  divinites_->clear();
  divinites_->addItems(noms);  // déjà dans l'ordre français : la liste reste triée
  return true;
}

void PSpecialListe::choisirDivinite(const QString& divinite) {
  ui::jouerClic();
  // The query runs before the loaded state is changed: if it throws, diviniteChargee_ still
  // matches the names on display, and the lookups that combine the two stay consistent.
  const QStringList noms = specialistesDe(ui::etat().donnees.baseSorts(), divinite);
  diviniteChargee_ = divinite;
  remplirNoms(noms);
}

void PSpecialListe::visualiser() {
  QTreeWidgetItem* item = nomChoisi(false);
  if (item == nullptr) return;
  const QString nom = item->text(0);
  data::Base& base = ui::etat().donnees.baseSorts();
  // Both lookups use diviniteChargee_ and the name. Editing needs the row id as well as the
  // accesses, so if either is missing the card opens read-only.
  const std::optional<TextesAcces> acces = accesSpecialiste(base, diviniteChargee_, nom);
  const std::optional<qint64> ligne = trouverSpecialiste(base, diviniteChargee_, nom);
  FicheAcces* ouverte = fiche();
  if (ouverte == nullptr) return;
  if (acces && ligne) {
    // Ses sphères se modifient ici : c'est là que le joueur entre celles que les données n'ont pas.
    ouverte->preparerSpheres(diviniteChargee_, nom, *ligne, priestlist::lireAcces(acces->majeur),
                             priestlist::lireAcces(acces->mineur),
                             catalogue::categoriesDesSorts(base, catalogue::GenreSort::Pretre));
  } else {
    // Introuvable (supprimé depuis la lecture de la liste) : les deux noms, sans sphère.
    ouverte->preparerConsultation(diviniteChargee_, nom, {}, {});
  }
  ouverte->ouvrirDepuis(this);
}

// The listed name is completed by the divinity it was loaded for, the pair trouverSpecialiste
// searches by.
std::optional<qint64> PSpecialListe::trouver(data::Base& base, const QString& nom) const {
  return trouverSpecialiste(base, diviniteChargee_, nom);
}

// La liste n'est pas relue : le spécialiste supprimé y reste jusqu'au prochain choix d'une divinité.
bool PSpecialListe::supprimerLigne(data::Base& base, qint64 ligne) const { return supprimerSpecialiste(base, ligne); }

// ─── LanceurListe ────────────────────────────────────────────────────────────────────────────────

LanceurListe::LanceurListe()
    : ListeAcces(ui::NomEcran::LanceurListe, QStringLiteral("Liste des Lanceurs de Sorts cléricaux"), GenreAcces::Lanceur) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(QStringLiteral("Lanceurs de Sorts cléricaux"), this));

  auto* rangee = new QHBoxLayout;
  rangee->setSpacing(12);
  auto* panneau = new ui::style::Panneau(this);
  auto* dansPanneau = ui::style::colonneDans(panneau, 12);
  QTreeWidget* lanceurs = listeUneColonne(QStringLiteral("ListView1"), QStringLiteral("Nom du Lanceur de Sort"), panneau);
  lanceurs->setFixedSize(330, 300);
  dansPanneau->addWidget(lanceurs);
  rangee->addWidget(panneau);

  auto* boutons = new QVBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"),
                                 [this] { nouveau(QString()); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("COuvrir"), ui::Image::Visualiser, QStringLiteral("Visualisation"),
                                 [this] { visualiser(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer, QStringLiteral("Suppression"),
                                 [this] { supprimer(); }));
  boutons->addStretch();
  boutons->addWidget(boutonRetour(QStringLiteral("Retour menu Précédent")));
  rangee->addLayout(boutons);
  colonne->addLayout(rangee);

  suivreNoms(lanceurs);
}

// À l'ouverture et à chaque retour de la fiche : un lanceur tout juste enregistré y est déjà.
void LanceurListe::ouverture() { remplir(); }

// Goes through remplirNoms, so each refill drops the previous selection and puts the first name
// back as current.
void LanceurListe::remplir() { remplirNoms(nomsDesLanceurs(ui::etat().donnees.baseSorts())); }

// Unlike specialists, casters open read-only and no row id is looked up. If the record has gone,
// accesLanceur gives nothing and the card shows the name with two empty lists.
void LanceurListe::visualiser() {
  QTreeWidgetItem* item = nomChoisi(false);
  if (item == nullptr) return;
  const QString nom = item->text(0);
  const std::optional<TextesAcces> acces = accesLanceur(ui::etat().donnees.baseSorts(), nom);
  FicheAcces* ouverte = fiche();
  if (ouverte == nullptr) return;
  ouverte->preparerConsultation(QString(), nom, acces ? priestlist::lireAcces(acces->majeur) : QStringList(),
                                acces ? priestlist::lireAcces(acces->mineur) : QStringList());
  ouverte->ouvrirDepuis(this);
}

// Here the name alone is searched for, without a divinity.
std::optional<qint64> LanceurListe::trouver(data::Base& base, const QString& nom) const { return trouverLanceur(base, nom); }

bool LanceurListe::supprimerLigne(data::Base& base, qint64 ligne) const { return supprimerLanceur(base, ligne); }

}  // namespace quelvane::deities
