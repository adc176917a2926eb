#include "deities/Dieux.h"

#include "catalogue/FicheSortEcran.h"
#include "ui/Boites.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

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
const QString kDisparue = QStringLiteral("Cette divinité n'existe plus dans la base : rien n'a été supprimé.");
const QString kPasEncoreEnregistree =
    QStringLiteral("Cette divinité n'a pas encore été enregistrée : il n'y a rien à supprimer.");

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

Dieux::Dieux() : EcranFiche(ui::NomEcran::Dieux, QStringLiteral("Divinités")) {
  auto* colonne = ui::style::colonneEcran(this);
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
  QToolButton* retour = boutonRetour(QStringLiteral("Retour menu Précédent"));
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  for (QToolButton* b : {sorts_, ajout_, suppression_, impression_}) {
    // Cachés en consultation, ils gardent leur place : le retour ne bouge pas.
    ui::style::garderPlaceCache(b);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(retour);
  colonne->addLayout(boutons);
}

Dieux::~Dieux() = default;

void Dieux::recevoir(const ui::OuvertureFiche& ouverture) {
  // Une boîte que l'ouverture ne donne pas est vide : rien d'une ouverture précédente n'y reste.
  for (const ChampDivinite& c : champsDivinite()) formulaire_->fixerTexte(c.boite, ouverture.textes.value(c.boite));
  for (QToolButton* b : {sorts_, ajout_, suppression_, impression_}) b->setVisible(ouverture.actions());
  const QString action = ouverture.mode == ui::ModeFiche::Ajout ? QStringLiteral("Ajout de la Divinité")
                                                                 : QStringLiteral("Modification de la Divinité");
  ajout_->setToolTip(action);
  ajout_->setAccessibleName(action);
  // Le symbole est choisi une fois : renommer la divinité à l'écran ne le change pas.
  formulaire_->montrerSymbole(cheminSymbole(ui::dossierProgramme(), texte(kBoiteNom)));
  suivi_.retenir(formulaire_);
}

bool Dieux::enregistrer() {
  if (!ouvertureRecue().actions()) return false;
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
    if (mode() == ui::ModeFiche::Modif && !ligne())
      throw data::ErreurBase(QStringLiteral("aucune divinité n'a été ouverte"));
    // Après un premier ajout, la ligne écrite est celle que les enregistrements suivants réécrivent.
    retenirLigne(enregistrerDivinite(ui::etat().donnees.baseSorts(), ligne(), textes));
    noterFin(ui::FinFiche::Enregistree);
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("La divinité n'a pas pu être enregistrée"), e);
    return false;
  }
  ui::afficherMessage(this, ui::Icone::Information, mode() == ui::ModeFiche::Ajout ? kAjoutee : kModifiee);
  suivi_.retenir(formulaire_);
  return true;
}

bool Dieux::accepterFermeture() {
  if (!ouvertureRecue().actions() || !suivi_.change(formulaire_)) return true;
  const QString nom = texte(kBoiteNom).simplified();
  const QString quoi = nom.isEmpty() ? QStringLiteral("La divinité") : QStringLiteral("La divinité « %1 »").arg(nom);
  return ui::accepterFermetureFiche(this, quoi, [this] { return enregistrer(); });
}

void Dieux::supprimer() {
  if (!ouvertureRecue().actions()) return;
  if (!ui::confirmerSuppression(this)) return;
  if (!ligne()) {
    // Une divinité nouvelle jamais enregistrée : rien n'est stocké, la fiche garde ce qui est tapé.
    ui::afficherMessage(this, ui::Icone::Erreur, kPasEncoreEnregistree, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  data::Base& base = ui::etat().donnees.baseSorts();
  bool supprimee = false;
  try {
    supprimee = supprimerDivinite(base, *ligne());
  } catch (const data::ErreurBase& e) {
    // Un refus d'écrire du moteur est dit ; la fiche reste ouverte.
    ui::direRefus(this, QStringLiteral("La divinité n'a pas pu être supprimée"), e.texte());
    return;
  }
  if (!supprimee) {
    // Supprimée entre-temps par un autre : rien n'est supprimé, et la fiche le dit au lieu du succès.
    ui::afficherMessage(this, ui::Icone::Erreur, kDisparue, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  noterFin(ui::FinFiche::Supprimee);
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
  if (!ouvertureRecue().actions()) return;
  ui::imprimerFeuille(remplirFeuille(), this);
}

void Dieux::sortsDeLaDivinite() {
  if (!ouvertureRecue().actions()) return;
  // La fiche de prêtre en ajout, ses boutons offerts, le dieu de cette divinité : c'est ainsi qu'une
  // divinité reçoit ses sorts. Elle reste dessous et se revoit à la fermeture de la fiche.
  ui::OuvertureFiche ajout{ui::GenreFiche::Pretre, ui::ModeFiche::Ajout, std::nullopt,
                           {{catalogue::kBoiteDieu, texte(kBoiteNom)}}, ui::Ouverture::ResterDessous};
  ui::EcranFiche::ouvrir(ui::NomEcran::Pretres, this, ajout);
}

}  // namespace quelvane::deities
