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

// Un refus sans titre de fenêtre, icône d'erreur : ce qu'on dit quand aucun nom n'est choisi.
void direSansTitre(QWidget* parent, const QString& texte) {
  ui::Services::messages().afficher(ui::Message{parent, ui::Icone::Erreur, QString(), texte, ui::Boutons::Ok});
}

QTreeWidgetItem* choisi(QTreeWidget* liste) {
  const QList<QTreeWidgetItem*> choisis = liste->selectedItems();
  return choisis.isEmpty() ? nullptr : choisis.first();
}

// Remplit la liste d'une colonne ; le premier nom est choisi d'office, comme dans les navigateurs.
void remplirListe(QTreeWidget* liste, const QStringList& noms) {
  liste->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(noms.size());
  for (const QString& n : noms) items << new QTreeWidgetItem(QStringList{n});
  liste->addTopLevelItems(items);
  if (!items.isEmpty()) liste->setCurrentItem(items.first());
}

bool toucheSupprRelachee(QEvent* evenement) {
  if (evenement->type() != QEvent::KeyRelease) return false;
  auto* touche = static_cast<QKeyEvent*>(evenement);
  return touche->key() == Qt::Key_Delete && !touche->isAutoRepeat();
}

FicheAcces* ficheDuGenre(GenreAcces genre) {
  return ui::Ecrans::obtenir<FicheAcces>(genre == GenreAcces::Specialiste ? ui::NomEcran::PSpecialVisual
                                                                          : ui::NomEcran::LanceurVisual);
}

// Ce qui reste après une demande de suppression : le succès ou « rien n'a été supprimé ».
void direSuppression(QWidget* parent, GenreAcces genre, bool supprime) {
  if (supprime)
    ui::afficherMessage(parent, ui::Icone::Information, textesGenre(genre).supprime);
  else
    ui::afficherMessage(parent, ui::Icone::Erreur, textesGenre(genre).disparu, ui::Boutons::Ok, ui::kTitreErreur);
}

}  // namespace

// ─── PSpécialListe ───────────────────────────────────────────────────────────────────────────────

PSpecialListe::PSpecialListe()
    : Ecran(ui::NomEcran::PSpecialListe, QStringLiteral("Liste des Prêtres Spécialistes / Divinité")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Liste des Prêtres Spécialistes"), this));

  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  const int marge = ui::style::kBordurePanneau + 12;
  grille->setContentsMargins(marge, marge, marge, marge);
  grille->setHorizontalSpacing(12);
  grille->setVerticalSpacing(0);
  divinites_ = new ui::ListeChoix(QStringLiteral("LPant"), QSize(210, 330), panneau);
  QHeaderView* entete = enTeteSimple(QStringLiteral("Divinité"), panneau);
  grille->addWidget(entete, 0, 0);
  grille->addWidget(divinites_, 1, 0);
  specialistes_ = listeUneColonne(QStringLiteral("ListView1"), QStringLiteral("Nom du Prêtre Spécialiste"), panneau);
  specialistes_->setFixedSize(300, divinites_->height() + entete->height());
  grille->addWidget(specialistes_, 0, 1, 2, 1);
  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour menu Précédent"),
                                 [this] { fermer(); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"),
                                 [this] { nouveau(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("COuvrir"), ui::Image::Visualiser, QStringLiteral("Visualisation"),
                                 [this] { visualiser(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer, QStringLiteral("Suppression"),
                                 [this] { supprimer(); }));
  colonne->addLayout(boutons);

  relier(divinites_, &ui::ListeChoix::choisi, [this](const QString& divinite) { choisirDivinite(divinite); });
  relier(specialistes_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(specialistes_, &QTreeWidget::itemDoubleClicked, [this] { visualiser(); });
  specialistes_->installEventFilter(this);
}

PSpecialListe::~PSpecialListe() { specialistes_->removeEventFilter(this); }

bool PSpecialListe::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == specialistes_ && toucheSupprRelachee(evenement)) {
    // La touche fait ce que fait le bouton, son du clic compris.
    ui::garder(this, [this] {
      ui::jouerClic();
      supprimer();
    });
    return true;
  }
  return Ecran::eventFilter(objet, evenement);
}

bool PSpecialListe::chargement() {
  specialistes_->clear();
  const QStringList noms = nomsDesDivinites(ui::etat().donnees.baseSorts());
  divinites_->clear();
  divinites_->addItems(noms);  // déjà dans l'ordre français : la liste reste triée
  return true;
}

void PSpecialListe::choisirDivinite(const QString& divinite) {
  ui::jouerClic();
  const QStringList noms = specialistesDe(ui::etat().donnees.baseSorts(), divinite);
  diviniteChargee_ = divinite;
  remplirListe(specialistes_, noms);
}

void PSpecialListe::nouveau() {
  const QStringList spheres = catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), catalogue::GenreSort::Pretre);
  FicheAcces* fiche = ficheDuGenre(GenreAcces::Specialiste);
  if (fiche == nullptr) return;
  fiche->preparerCreation(diviniteChargee_, spheres);
  fiche->ouvrirDepuis(this);
}

void PSpecialListe::visualiser() {
  QTreeWidgetItem* item = choisi(specialistes_);
  if (item == nullptr) {
    direSansTitre(this, textesGenre(GenreAcces::Specialiste).choisirPourVoir);
    return;
  }
  const QString nom = item->text(0);
  data::Base& base = ui::etat().donnees.baseSorts();
  const std::optional<TextesAcces> acces = accesSpecialiste(base, diviniteChargee_, nom);
  const std::optional<qint64> ligne = trouverSpecialiste(base, diviniteChargee_, nom);
  FicheAcces* fiche = ficheDuGenre(GenreAcces::Specialiste);
  if (fiche == nullptr) return;
  if (acces && ligne) {
    // Ses sphères se modifient ici : c'est là que le joueur entre celles que les données n'ont pas.
    fiche->preparerSpheres(diviniteChargee_, nom, *ligne, priestlist::lireAcces(acces->majeur),
                           priestlist::lireAcces(acces->mineur),
                           catalogue::categoriesDesSorts(base, catalogue::GenreSort::Pretre));
  } else {
    // Introuvable (supprimé depuis la lecture de la liste) : les deux noms, sans sphère.
    fiche->preparerConsultation(diviniteChargee_, nom, {}, {});
  }
  fiche->ouvrirDepuis(this);
}

void PSpecialListe::supprimer() {
  QTreeWidgetItem* item = choisi(specialistes_);
  if (item == nullptr) {
    direSansTitre(this, textesGenre(GenreAcces::Specialiste).choisirPourSupprimer);
    return;
  }
  if (!ui::confirmerSuppression(this)) return;
  data::Base& base = ui::etat().donnees.baseSorts();
  const std::optional<qint64> ligne = trouverSpecialiste(base, diviniteChargee_, item->text(0));
  bool supprime = false;
  if (ligne) {
    try {
      supprime = supprimerSpecialiste(base, *ligne);
    } catch (const data::ErreurBase& e) {
      ui::direRefus(this, textesGenre(GenreAcces::Specialiste).refusSuppression, e.texte());
      return;
    }
  }
  direSuppression(this, GenreAcces::Specialiste, supprime);
  // La liste n'est pas relue : le spécialiste supprimé y reste jusqu'au prochain choix d'une divinité.
}

// ─── LanceurListe ────────────────────────────────────────────────────────────────────────────────

LanceurListe::LanceurListe() : Ecran(ui::NomEcran::LanceurListe, QStringLiteral("Liste des Lanceurs de Sorts cléricaux")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Lanceurs de Sorts cléricaux"), this));

  auto* rangee = new QHBoxLayout;
  rangee->setSpacing(12);
  auto* panneau = new ui::style::Panneau(this);
  auto* dansPanneau = new QVBoxLayout(panneau);
  const int marge = ui::style::kBordurePanneau + 12;
  dansPanneau->setContentsMargins(marge, marge, marge, marge);
  lanceurs_ = listeUneColonne(QStringLiteral("ListView1"), QStringLiteral("Nom du Lanceur de Sort"), panneau);
  lanceurs_->setFixedSize(330, 300);
  dansPanneau->addWidget(lanceurs_);
  rangee->addWidget(panneau);

  auto* boutons = new QVBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(boutonImage(QStringLiteral("CNouveau"), ui::Image::Ajout, QStringLiteral("Nouveau"),
                                 [this] { nouveau(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("COuvrir"), ui::Image::Visualiser, QStringLiteral("Visualisation"),
                                 [this] { visualiser(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer, QStringLiteral("Suppression"),
                                 [this] { supprimer(); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour menu Précédent"),
                                 [this] { fermer(); }));
  rangee->addLayout(boutons);
  colonne->addLayout(rangee);

  relier(lanceurs_, &QTreeWidget::itemClicked, [] { ui::jouerClic(); });
  relier(lanceurs_, &QTreeWidget::itemDoubleClicked, [this] { visualiser(); });
  lanceurs_->installEventFilter(this);
}

LanceurListe::~LanceurListe() { lanceurs_->removeEventFilter(this); }

bool LanceurListe::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == lanceurs_ && toucheSupprRelachee(evenement)) {
    // La touche fait ce que fait le bouton, son du clic compris.
    ui::garder(this, [this] {
      ui::jouerClic();
      supprimer();
    });
    return true;
  }
  return Ecran::eventFilter(objet, evenement);
}

// À l'ouverture et à chaque retour de la fiche : un lanceur tout juste enregistré y est déjà.
void LanceurListe::ouverture() { remplir(); }

void LanceurListe::remplir() { remplirListe(lanceurs_, nomsDesLanceurs(ui::etat().donnees.baseSorts())); }

void LanceurListe::nouveau() {
  const QStringList spheres = catalogue::categoriesDesSorts(ui::etat().donnees.baseSorts(), catalogue::GenreSort::Pretre);
  FicheAcces* fiche = ficheDuGenre(GenreAcces::Lanceur);
  if (fiche == nullptr) return;
  fiche->preparerCreation(QString(), spheres);
  fiche->ouvrirDepuis(this);
}

void LanceurListe::visualiser() {
  QTreeWidgetItem* item = choisi(lanceurs_);
  if (item == nullptr) {
    direSansTitre(this, textesGenre(GenreAcces::Lanceur).choisirPourVoir);
    return;
  }
  const QString nom = item->text(0);
  const std::optional<TextesAcces> acces = accesLanceur(ui::etat().donnees.baseSorts(), nom);
  FicheAcces* fiche = ficheDuGenre(GenreAcces::Lanceur);
  if (fiche == nullptr) return;
  fiche->preparerConsultation(QString(), nom, acces ? priestlist::lireAcces(acces->majeur) : QStringList(),
                              acces ? priestlist::lireAcces(acces->mineur) : QStringList());
  fiche->ouvrirDepuis(this);
}

void LanceurListe::supprimer() {
  QTreeWidgetItem* item = choisi(lanceurs_);
  if (item == nullptr) {
    direSansTitre(this, textesGenre(GenreAcces::Lanceur).choisirPourSupprimer);
    return;
  }
  if (!ui::confirmerSuppression(this)) return;
  data::Base& base = ui::etat().donnees.baseSorts();
  const std::optional<qint64> ligne = trouverLanceur(base, item->text(0));
  bool supprime = false;
  if (ligne) {
    try {
      supprime = supprimerLanceur(base, *ligne);
    } catch (const data::ErreurBase& e) {
      ui::direRefus(this, textesGenre(GenreAcces::Lanceur).refusSuppression, e.texte());
      return;
    }
  }
  direSuppression(this, GenreAcces::Lanceur, supprime);
  remplir();
}

}  // namespace quelvane::deities
