#include "deities/Dieux.h"

#include "catalogue/FicheSortEcran.h"
#include "ui/Boites.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

namespace quelvane::deities {

namespace {

const QString kAjoutee = QStringLiteral("Divinité ajoutée avec succès !");
const QString kModifiee = QStringLiteral("Divinité modifiée avec succès !");
const QString kSupprimee = QStringLiteral("Divinité supprimée avec succès !");
const QString kTitreErreur = QStringLiteral("Erreur");
const QString kDisparue = QStringLiteral("Cette divinité n'existe plus dans la base : rien n'a été supprimé.");
const QString kPasEncoreEnregistree =
    QStringLiteral("Cette divinité n'a pas encore été enregistrée : il n'y a rien à supprimer.");
const QString kFicheSortOuverte = QStringLiteral(
    "Une fiche de sort de prêtre est déjà ouverte.\nFermez-la avant d'ajouter les sorts de la divinité.");

// La légende de chaque boîte, pour dire laquelle ne tient pas dans son champ.
QString legendeBoite(const QString& boite) {
  static const QHash<QString, QString> legendes{
      {QStringLiteral("TNom"), QStringLiteral("Nom")},
      {QStringLiteral("TName"), QStringLiteral("Nom anglais")},
      {QStringLiteral("TRéf"), QStringLiteral("Livre/Pages")},
      {QStringLiteral("TSurnom"), QStringLiteral("Surnom")},
      {QStringLiteral("TAl"), QStringLiteral("Alignement")},
      {QStringLiteral("TRang"), QStringLiteral("Rang")},
      {QStringLiteral("TEtat"), QStringLiteral("Etat")},
      {QStringLiteral("TZones"), QStringLiteral("Zones d'influences")},
      {QStringLiteral("TSymb"), QStringLiteral("Symbôle")},
      {QStringLiteral("TPanthéon"), QStringLiteral("Panthéon")},
      {QStringLiteral("TLanceurs"), QStringLiteral("Liste des lanceurs")}};
  return legendes.value(boite, boite);
}

}  // namespace

Dieux::Dieux() : Ecran(ui::NomEcran::Dieux, QStringLiteral("Divinités")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 12);
  colonne->setSpacing(10);
  formulaire_ = new FormulaireDivinite(FormulaireDivinite::Rendu::Ecran, this);
  formulaire_->setMinimumWidth(660);
  colonne->addWidget(formulaire_);

  sorts_ = boutonImage(QStringLiteral("CSorts"), ui::Image::Sorts, QStringLiteral("Ajout des Sorts de la Divinité"),
                       [this] { sortsDeLaDivinite(); }, ui::Clic::SansSon);
  ajout_ = boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Modification de la Divinité"),
                       [this] { enregistrer(); });
  suppression_ = boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer,
                             QStringLiteral("Suppression de la Divinité"), [this] { supprimer(); });
  impression_ = boutonImage(QStringLiteral("CImprimer"), ui::Image::Imprimer, QStringLiteral("Impression de la Divinité"),
                            [this] { imprimer(); });
  QToolButton* retour = boutonImage(QStringLiteral("CRetour"), ui::Image::Retour,
                                    QStringLiteral("Retour menu Précédent"), [this] { fermer(); });
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  for (QToolButton* b : {sorts_, ajout_, suppression_, impression_}) {
    // Cachés en consultation, ils gardent leur place : le retour ne bouge pas.
    QSizePolicy politique = b->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    b->setSizePolicy(politique);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(retour);
  colonne->addLayout(boutons);
}

Dieux::~Dieux() = default;

void Dieux::ouverture() {
  // Le mode se lit une seule fois, à la première ouverture : la fiche de sort ouverte par CSorts pose
  // son propre contexte, et la fiche reste ce qu'elle était quand celle-là se ferme.
  if (modeLu_) return;
  modeLu_ = true;
  origine_ = ui::etat().origine;
  modeFiche_ = ui::etat().modeFiche;
  if (origine_ == ui::Origine::Dieux) {
    mode_ = modeFiche_ == ui::ModeFiche::Ajout ? Mode::Ajout : Mode::Modif;
    messageSucces_ = mode_ == Mode::Ajout ? kAjoutee : kModifiee;
  } else {
    mode_ = Mode::Consultation;
    messageSucces_.clear();
  }
  if (mode_ == Mode::Modif && !ligne_) {
    // Un ouvreur qui n'a écrit que les boîtes : la divinité est celle de ce nom dans ce panthéon.
    ligne_ = trouverDivinite(ui::etat().donnees.baseSorts(), texte(kBoiteNom), texte(kBoitePantheon));
  }
  const bool actions = mode_ != Mode::Consultation;
  for (QToolButton* b : {sorts_, ajout_, suppression_, impression_}) b->setVisible(actions);
  const QString action =
      mode_ == Mode::Ajout ? QStringLiteral("Ajout de la Divinité") : QStringLiteral("Modification de la Divinité");
  ajout_->setToolTip(action);
  ajout_->setAccessibleName(action);
  suivi_.retenir(formulaire_);
  // Le symbole est choisi une fois : renommer la divinité à l'écran ne le change pas.
  formulaire_->montrerSymbole(cheminSymbole(ui::dossierProgramme(), texte(kBoiteNom)));
}

bool Dieux::enregistrer() {
  if (mode_ == Mode::Consultation) return false;
  // Une divinité sans nom ne serait qu'une ligne blanche dans les listes.
  if (ui::refuserNomVide(this, formulaire_->boite(kBoiteNom), legendeBoite(kBoiteNom), QStringLiteral("La divinité")))
    return false;
  const TextesDivinite textes = formulaire_->textes();
  if (const QStringList trop = boitesTropLongues(textes); !trop.isEmpty()) {
    const QString& boite = trop.first();
    ui::direTexteTropLong(this, formulaire_->boite(boite), legendeBoite(boite), textes.value(boite).trimmed().size(),
                          longueurMaximale(boite));
    return false;
  }
  try {
    if (mode_ == Mode::Modif && !ligne_) throw data::ErreurBase(QStringLiteral("aucune divinité n'a été ouverte"));
    // Après un premier ajout, la ligne écrite est celle que les enregistrements suivants réécrivent.
    ligne_ = enregistrerDivinite(ui::etat().donnees.baseSorts(), ligne_, textes);
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("La divinité n'a pas pu être enregistrée"), e);
    return false;
  }
  ui::afficherMessage(this, ui::Icone::Information, messageSucces_);
  suivi_.retenir(formulaire_);
  return true;
}

bool Dieux::accepterFermeture() {
  if (mode_ == Mode::Consultation || !suivi_.change(formulaire_)) return true;
  const QString nom = texte(kBoiteNom).simplified();
  const QString quoi = nom.isEmpty() ? QStringLiteral("La divinité") : QStringLiteral("La divinité « %1 »").arg(nom);
  return ui::accepterFermetureFiche(this, quoi, [this] { return enregistrer(); });
}

void Dieux::supprimer() {
  if (mode_ == Mode::Consultation) return;
  if (!ui::confirmerSuppression(this)) return;
  if (!ligne_) {
    // Une divinité nouvelle jamais enregistrée : rien n'est stocké, la fiche garde ce qui est tapé.
    ui::afficherMessage(this, ui::Icone::Erreur, kPasEncoreEnregistree, ui::Boutons::Ok, kTitreErreur);
    return;
  }
  data::Base& base = ui::etat().donnees.baseSorts();
  bool supprimee = false;
  try {
    supprimee = supprimerDivinite(base, *ligne_);
  } catch (const data::ErreurBase& e) {
    // Un refus d'écrire du moteur est dit ; la fiche reste ouverte.
    ui::direRefus(this, QStringLiteral("La divinité n'a pas pu être supprimée"), e.texte());
    return;
  }
  if (!supprimee) {
    // Supprimée entre-temps par un autre : rien n'est supprimé, et la fiche le dit au lieu du succès.
    ui::afficherMessage(this, ui::Icone::Erreur, kDisparue, ui::Boutons::Ok, kTitreErreur);
    return;
  }
  ui::afficherMessage(this, ui::Icone::Information, kSupprimee);
  // Supprimé : plus rien à enregistrer.
  suivi_.retenir(formulaire_);
  fermer();
}

DieuxImp& Dieux::feuille() {
  if (!feuille_) feuille_ = std::make_unique<DieuxImp>();
  return *feuille_;
}

DieuxImp& Dieux::remplirFeuille() {
  feuille().formulaire().remplir(formulaire_->textes());
  // La feuille porte le nom de la divinité : celui du travail d'impression ou du PDF.
  const QString nom = formulaire_->texte(kBoiteNom).simplified();
  ui::nommerDocument(*feuille_, nom.isEmpty() ? QStringLiteral("Divinité") : nom);
  return *feuille_;
}

void Dieux::imprimer() {
  if (mode_ == Mode::Consultation) return;
  ui::imprimerFeuille(remplirFeuille(), this);
}

void Dieux::sortsDeLaDivinite() {
  if (mode_ == Mode::Consultation) return;
  if (ui::Ecrans::charge(ui::NomEcran::Pretres) != nullptr) {
    // Déjà ouverte ailleurs, elle tient peut-être un sort en cours : on ne l'écrase pas.
    ui::afficherMessage(this, ui::Icone::Information, kFicheSortOuverte);
    return;
  }
  auto& etat = ui::etat();
  etat.dieuCourant = texte(kBoiteNom);
  // La fiche de prêtre en ajout, ses boutons offerts : c'est ainsi qu'une divinité reçoit ses sorts.
  etat.origine = ui::Origine::Pretre;
  etat.modeFiche = ui::ModeFiche::Ajout;
  auto* fiche = ui::Ecrans::obtenir<catalogue::FicheSortEcran>(ui::NomEcran::Pretres);
  if (fiche == nullptr) {
    etat.origine = origine_;
    etat.modeFiche = modeFiche_;
    return;
  }
  fiche->vider();
  fiche->fixerLigne(std::nullopt);
  fiche->montrerDieu(true);
  connect(fiche, &ui::Ecran::ferme, this, [this] {
    ui::etat().origine = origine_;
    ui::etat().modeFiche = modeFiche_;
  });
  fiche->ouvrirDepuis(this, ui::Ouverture::ResterDessous);
  // La fiche a lu son Origine à l'ouverture ; à sa fermeture, celle de la divinité la renvoie à
  // l'écran resté dessous, et non au navigateur des sphères.
  etat.origine = origine_;
}

}  // namespace quelvane::deities
