/*
 * Shows one specialist priest or clerical caster with its major and minor spheres, and writes them
 * to the spell database. A caller picks one of the three preparer methods, which set the mode,
 * fill the name boxes and the sphere editor, then let montrerMode open or lock the controls. The
 * save button leads to enregistrer, which adds a new row in Creation and hands over to
 * enregistrerSpheres in Spheres. The mode thus decides both what can be edited and what gets
 * written. The screen closes itself only after a successful write.
 */
#include "deities/FicheAcces.h"

#include "deities/logique/Specialistes.h"
#include "priestlist/EditeurSpheres.h"
#include "priestlist/logique/AccesSpheres.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Images.h"
#include "ui/Services.h"
#include "ui/Boites.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quelvane::deities {

namespace {

namespace style = ui::style;

const QString kSpecialisteAjoute = QStringLiteral("Prêtre Spécialiste ajouté avec succés !");
const QString kLanceurAjoute = QStringLiteral("Lanceur de Sorts ajouté avec succés !");
constexpr int kLongueurNom = 255;

// Un nom montré en consultation reste entier, même plus long que ce qu'on peut taper.
void montrerNom(QLineEdit* boite, const QString& nom) {
  // The limit is raised before the text is set, because QLineEdit cuts a text longer than its
  // maxLength. A name of 300 characters gives max(255, 300) = 300 and stays whole, one of 12 gives
  // 255. The cap at 2^30 keeps the conversion from qsizetype to int in range.
  boite->setMaxLength(std::max<int>(kLongueurNom, static_cast<int>(std::min<qsizetype>(nom.size(), 1 << 30))));
  boite->setText(nom);
  // setText leaves the cursor at the end, which would scroll the start of a long name out of view;
  // position 0 shows its beginning.
  boite->setCursorPosition(0);
}

QLineEdit* boiteNom(const QString& nom, QWidget* parent) {
  auto* z = new QLineEdit(parent);
  z->setObjectName(nom);
  z->setFont(style::police(style::kArial, 9, true));
  z->setMinimumWidth(220);
  z->setMaxLength(kLongueurNom);  // ce que le champ du nom peut tenir
  return z;
}

QVBoxLayout* dansPanneau(style::Panneau* panneau) {
  auto* colonne = ui::style::colonneDans(panneau, 10);
  colonne->setSpacing(4);
  return colonne;
}

}  // namespace

FicheAcces::FicheAcces(GenreAcces genre)
    : Ecran(genre == GenreAcces::Specialiste ? ui::NomEcran::PSpecialVisual : ui::NomEcran::LanceurVisual,
            genre == GenreAcces::Specialiste ? QStringLiteral("Prêtres Spécialistes")
                                             : QStringLiteral("Autres Lanceurs de Sorts cléricaux")),
      genre_(genre) {
  auto* colonne = ui::style::colonneEcran(this);
  QLabel* titre = style::titre(genre == GenreAcces::Specialiste ? QStringLiteral("Prêtres Spécialistes par Divinités")
                                                                : QStringLiteral("Autres Lanceurs de Sorts cléricaux"),
                               this, 18);
  titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  colonne->addWidget(titre);

  auto* grille = new QGridLayout;
  grille->setHorizontalSpacing(12);
  grille->setVerticalSpacing(10);

  // Les noms, chacun sous sa légende ; le lanceur a une image de décor sous le sien.
  auto* noms = new style::Panneau(this);
  QVBoxLayout* dansNoms = dansPanneau(noms);
  if (genre == GenreAcces::Specialiste) {
    dansNoms->addWidget(style::legende(QStringLiteral("Nom de la Divinité"), noms));
    // divinite_ is created for a specialist only and stays null for a caster, so the other methods
    // test it before use; nom_ exists for both kinds.
    divinite_ = boiteNom(QStringLiteral("TDiv"), noms);
    dansNoms->addWidget(divinite_);
    dansNoms->addSpacing(10);
    dansNoms->addWidget(style::legende(QStringLiteral("Nom du Prêtre Spécialiste"), noms));
    nom_ = boiteNom(QStringLiteral("TSpéc"), noms);
    dansNoms->addWidget(nom_);
  } else {
    dansNoms->addWidget(style::legende(QStringLiteral("Nom du Lanceur de Sort"), noms));
    nom_ = boiteNom(QStringLiteral("TLanc"), noms);
    dansNoms->addWidget(nom_);
    dansNoms->addSpacing(12);
    auto* decor = new QLabel(noms);
    decor->setObjectName(QStringLiteral("Image1"));
    decor->setPixmap(ui::pixmap(ui::Image::Lanceurs, QSize(110, 110)));
    decor->setAlignment(Qt::AlignCenter);
    dansNoms->addWidget(decor);
  }
  dansNoms->addStretch();
  grille->addWidget(noms, 0, 0, 2, 1);

  // L'éditeur des sphères : ses trois listes prennent leur place sur l'écran, les disponibles en haut
  // à droite, les majeures et les mineures côte à côte dessous.
  editeur_ = new priestlist::EditeurSpheres(this);
  // The editor itself remains hidden and serves as the controller of the three lists. They are
  // taken out of its layout and given to visible panels, whose layouts then place them; left
  // inside the hidden editor, they would not show.
  editeur_->hide();
  for (QWidget* liste : {static_cast<QWidget*>(editeur_->disponibles()), static_cast<QWidget*>(editeur_->majeures()),
                         static_cast<QWidget*>(editeur_->mineures())})
    editeur_->layout()->removeWidget(liste);
  auto* haut = new style::Panneau(this);
  dansPanneau(haut)->addWidget(editeur_->disponibles());
  editeur_->disponibles()->setFixedSize(300, 150);
  grille->addWidget(haut, 0, 1);
  auto* bas = new style::Panneau(this);
  auto* rangee = new QHBoxLayout(bas);
  const int marge = style::kBordurePanneau + 10;
  rangee->setContentsMargins(marge, marge, marge, marge);
  rangee->setSpacing(10);
  for (QWidget* liste : {static_cast<QWidget*>(editeur_->majeures()), static_cast<QWidget*>(editeur_->mineures())}) {
    // Two lists of 145 pixels and the spacing of 10 make 300, the width of the available list
    // above.
    liste->setFixedSize(145, 170);
    rangee->addWidget(liste);
  }
  grille->addWidget(bas, 1, 1);
  colonne->addLayout(grille);

  ajout_ = boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Ajout"), [this] { enregistrer(); },
                       ui::Clic::SansSon);
  suppression_ = boutonImage(QStringLiteral("CSupprimer"), ui::Image::Retirer, QStringLiteral("Suppression"),
                             [this] { editeur_->retirer(); });
  // Jamais grisé : la touche Suppr retire aussi en consultation, où le bouton est caché.
  editeur_->fixerBoutonRetrait(suppression_);
  QToolButton* retour = boutonRetour(QStringLiteral("Retour menu Précédent"));
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  for (QToolButton* b : {ajout_, suppression_}) {
    style::garderPlaceCache(b);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(retour);
  colonne->addLayout(boutons);
  ui::suivreDebordements(this);  // un nom trop long pour sa boîte se lit entier dans sa bulle
}

FicheAcces::~FicheAcces() = default;

QString FicheAcces::divinite() const { return divinite_ ? divinite_->text() : QString(); }
QString FicheAcces::nom() const { return nom_->text(); }

// The name is left blank for the user to type, and the editor is emptied before it receives the
// available spheres, so nothing from an earlier display of this screen remains. ligne_ keeps its
// old value, which only the Spheres save reads.
void FicheAcces::preparerCreation(const QString& divinite, const QStringList& spheres) {
  mode_ = Mode::Creation;
  if (divinite_) montrerNom(divinite_, divinite);
  nom_->clear();
  editeur_->vider();
  editeur_->fixerDisponibles(spheres);
  montrerMode();
}

// No available spheres are given, so after vider only the two access lists are filled. For a
// caster the divinity argument has no box to go to and is ignored.
void FicheAcces::preparerConsultation(const QString& divinite, const QString& nom, const QStringList& majeures,
                                      const QStringList& mineures) {
  mode_ = Mode::Consultation;
  if (divinite_) montrerNom(divinite_, divinite);
  montrerNom(nom_, nom);
  editeur_->vider();
  editeur_->ajouterMajeures(majeures);
  editeur_->ajouterMineures(mineures);
  montrerMode();
}

// Keeps the row id, because enregistrerSpheres updates by that id and not by the displayed names.
// The id must be that of the named specialist, since nothing here checks that they match.
void FicheAcces::preparerSpheres(const QString& divinite, const QString& nom, qint64 ligne, const QStringList& majeures,
                                 const QStringList& mineures, const QStringList& spheres) {
  mode_ = Mode::Spheres;
  ligne_ = ligne;
  if (divinite_) montrerNom(divinite_, divinite);
  montrerNom(nom_, nom);
  editeur_->vider();
  editeur_->fixerDisponibles(spheres);
  editeur_->ajouterMajeures(majeures);
  editeur_->ajouterMineures(mineures);
  montrerMode();
}

void FicheAcces::montrerMode() {
  // Creation opens everything, Spheres opens the sphere controls but not the names, Consultation
  // opens neither: (modifiable, nomsLibres) is (true, true), (true, false) and (false, false).
  const bool modifiable = mode_ != Mode::Consultation;
  editeur_->disponibles()->setEnabled(modifiable);
  ajout_->setVisible(modifiable);
  suppression_->setVisible(modifiable);
  // Les noms d'un spécialiste enregistré le désignent : seules ses sphères changent ici.
  const bool nomsLibres = mode_ == Mode::Creation;
  nom_->setReadOnly(!nomsLibres);
  if (divinite_) divinite_->setReadOnly(!nomsLibres);
  // Le bouton dit ce qu'il fait : ajouter une fiche, ou enregistrer les sphères d'une fiche existante.
  ajout_->setToolTip(mode_ == Mode::Spheres ? QStringLiteral("Enregistrer les sphères") : QStringLiteral("Ajout"));
  ajout_->setIcon(ui::icone(mode_ == Mode::Spheres ? ui::Image::Enregistrer : ui::Image::Ajout));
}

// One button serves two modes. In Consultation the button is hidden and this returns without
// writing, so spheres taken out with the Delete key there change the display only.
void FicheAcces::enregistrer() {
  if (mode_ == Mode::Spheres) return enregistrerSpheres();
  if (mode_ != Mode::Creation) return;
  // Les fiches des divinités séparent leurs lanceurs par « / » : un tel nom ne pourrait jamais servir.
  if (genre_ == GenreAcces::Lanceur && priestlist::nomCoupeLesAcces(nom())) {
    ui::afficherMessage(this, ui::Icone::Erreur,
                        QStringLiteral("Le nom de ce lanceur de sorts contient le caractère « / », qui sépare les "
                                       "lanceurs dans les fiches des divinités.\nIl ne peut pas être enregistré."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  // The two lists become stored texts, the form that lireAcces turns back into lists when a record
  // is opened.
  const TextesAcces acces{priestlist::ecrireAcces(editeur_->textesMajeures()),
                          priestlist::ecrireAcces(editeur_->textesMineures())};
  // Getting the database is inside the try as well, so an ErreurBase raised at either step is
  // reported here and the screen stays open with the user's input.
  try {
    data::Base& base = ui::etat().donnees.baseSorts();
    if (genre_ == GenreAcces::Specialiste)
      ajouterSpecialiste(base, divinite(), nom(), acces);
    else
      ajouterLanceur(base, nom(), acces);
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this,
                  genre_ == GenreAcces::Specialiste ? QStringLiteral("Le prêtre spécialiste n'a pas pu être enregistré")
                                                    : QStringLiteral("Le lanceur de sorts n'a pas pu être enregistré"),
                  e);
    return;
  }
  ui::afficherMessage(this, ui::Icone::Aucune,
                      genre_ == GenreAcces::Specialiste ? kSpecialisteAjoute : kLanceurAjoute);
  fermer();
}

// Reached from enregistrer in Spheres mode only, as ligne_ is set by preparerSpheres. It rewrites
// the accesses of that row and leaves the names alone.
void FicheAcces::enregistrerSpheres() {
  const TextesAcces acces{priestlist::ecrireAcces(editeur_->textesMajeures()),
                          priestlist::ecrireAcces(editeur_->textesMineures())};
  // Two failures are told apart: an exception means the database refused the write, false means
  // the row was no longer there to update.
  bool modifie = false;
  try {
    modifie = modifierAccesSpecialiste(ui::etat().donnees.baseSorts(), ligne_, acces);
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("Les sphères du prêtre spécialiste n'ont pas pu être enregistrées"), e);
    return;
  }
  if (!modifie) {
    // Supprimé ailleurs depuis son ouverture : rien n'est écrit, et la fiche reste pour qu'on le voie.
    ui::afficherMessage(this, ui::Icone::Erreur,
                        QStringLiteral("Ce prêtre spécialiste n'existe plus dans la base : ses sphères n'ont pas "
                                       "été enregistrées."),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  ui::afficherMessage(this, ui::Icone::Aucune, QStringLiteral("Sphères du Prêtre Spécialiste enregistrées !"));
  fermer();
}

}  // namespace quelvane::deities
