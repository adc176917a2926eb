/*
 * Runs the screen where a cleric's spell list is prepared, validated and printed. Picking a type
 * in choisirType empties the editor, fills the deities and decides whether spheres are dragged by
 * the user or loaded and locked; choisirDieu then adapts the spheres to the deity. valider hands
 * the editor's contents to validerListePour and sets listeValidee_, which both imprimer and
 * imprimerCartes demand. Type, rule and flag live in members, so printing depends on the state
 * left by these earlier steps.
 */
#include "priestlist/Liste.h"

#include "priestlist/EditeurSpheres.h"
#include "priestlist/ListeSorts.h"
#include "priestlist/ListeSpec.h"
#include "priestlist/logique/AccesSpheres.h"
#include "priestlist/logique/ListeValidee.h"
#include "priestlist/logique/RequetesListe.h"
#include "priestlist/logique/TablesListe.h"
#include "deities/logique/Divinites.h"
#include "data/cartes/Sources.h"
#include "ui/ChoixCartes.h"
#include "ui/OuvertureFiche.h"
#include "ui/Clic.h"
#include "ui/ListeChoix.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::priestlist {

namespace {

const QString kInvite = QStringLiteral(
    "Vous devez choisir une Divinité dans la liste ci-dessous\npuis cliquer sur le bouton OK.\n\n"
    "Pour plus de renseignements consulter l'aide.");
const QString kTitreInvite = QStringLiteral("Message d'information");
const QString kValidationTerminee = QStringLiteral("Validation terminée !");
const QString kValiderAvant = QStringLiteral("Vous devez valider votre Liste avant de pouvoir l'imprimer !");

// Le pointeur d'attente le temps de la validation, rendu même si elle échoue.
struct Sablier {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copied Sablier
  // would restore twice and could pop a cursor installed by other code, which is why copying is
  // deleted.
  Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Sablier() { QApplication::restoreOverrideCursor(); }
  Sablier(const Sablier&) = delete;
  Sablier& operator=(const Sablier&) = delete;
};

// The view is owned by parent through Qt, so callers may keep a plain pointer. Its headings do not
// react to clicks, so the user cannot reorder the rows with them.
QTreeWidget* nouvelleVue(const QString& nom, const QStringList& colonnes, QWidget* parent) {
  auto* vue = new QTreeWidget(parent);
  vue->setObjectName(nom);
  ui::style::preparerListe(vue, colonnes);
  vue->header()->setSectionsClickable(false);
  return vue;
}

// Les bulles portent les noms des boutons de « Paramètres », que l'avertissement de validation cite.
const QString kBulleSpecialistes = QStringLiteral("Prêtres Spécialistes");
const QString kBulleLanceurs = QStringLiteral("Autres Lanceurs de Sorts cléricaux");

}  // namespace

// The button lambdas capture this and read editeur_, divinites_ or types_ only when clicked.
// Creation order therefore matters just for direct uses during construction, such as handing
// retrait_ to the editor near the end.
Liste::Liste() : Ecran(ui::NomEcran::Liste, QStringLiteral("Choix des Sphères et de leur accès suivant le Lanceur")) {
  auto* colonne = ui::style::colonneEcran(this);

  // En haut : le titre sur trois lignes, puis le panneau des types et des divinités.
  auto* haut = new QHBoxLayout;
  haut->setSpacing(14);
  auto* titre = new QVBoxLayout;
  titre->setSpacing(0);
  // This stretch and its twin below the three labels share the spare height, which keeps the title
  // vertically centred.
  titre->addStretch();
  for (const QString& ligne : {QStringLiteral("Création"), QStringLiteral("d'une"), QStringLiteral("Liste")}) {
    QLabel* l = ui::style::legende(ligne, this, 20);
    l->setAlignment(Qt::AlignCenter);
    titre->addWidget(l);
  }
  titre->addStretch();
  haut->addLayout(titre);

  auto* panneauHaut = new ui::style::Panneau(this);
  auto* grilleHaut = ui::style::grilleDans(panneauHaut, 10);
  grilleHaut->setHorizontalSpacing(14);
  grilleHaut->setVerticalSpacing(4);
  grilleHaut->addWidget(ui::style::legende(QStringLiteral("Types de Prêtres"), panneauHaut), 0, 0);
  types_ = new ui::ListeChoix(QStringLiteral("LPrêtre"), QSize(200, 150), panneauHaut);
  grilleHaut->addWidget(types_, 1, 0);
  divinites_ = nouvelleVue(QStringLiteral("ListView3"), {QStringLiteral("Nom des Divinités"), QStringLiteral("Panthéon")},
                           panneauHaut);
  // The view is 330 pixels wide and the pantheon column is fixed at 130, so the name column
  // stretches over at most 200, less the frame and any scroll bar. Stretching the last section has
  // to be off, or the pantheon column would not keep its fixed width.
  divinites_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  divinites_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  divinites_->header()->resizeSection(1, 130);
  divinites_->header()->setStretchLastSection(false);
  divinites_->setFixedSize(330, 150 + 24);
  // The view spans both grid rows, so it stands beside the caption and the list of types together.
  grilleHaut->addWidget(divinites_, 0, 1, 2, 1);
  haut->addWidget(panneauHaut);
  colonne->addLayout(haut);

  // Au milieu : l'éditeur des sphères.
  auto* panneauSpheres = new ui::style::Panneau(this);
  auto* dansSpheres = ui::style::colonneDans(panneauSpheres, 10);
  editeur_ = new EditeurSpheres(panneauSpheres);
  for (QTreeWidget* liste : {static_cast<QTreeWidget*>(editeur_->disponibles()),
                             static_cast<QTreeWidget*>(editeur_->majeures()),
                             static_cast<QTreeWidget*>(editeur_->mineures())})
    liste->setFixedSize(220, 190);
  dansSpheres->addWidget(editeur_);
  colonne->addWidget(panneauSpheres);

  // En bas : les boutons.
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  boutons->addWidget(boutonRetour(QStringLiteral("Retour Menu Précédent")));
  // Les sphères des spécialistes et des lanceurs s'entrent dans leurs écrans : un clic y mène d'ici,
  // et le retour ramène à la liste.
  boutons->addWidget(boutonImage(QStringLiteral("CSpécialistes"), ui::Image::Specialistes, kBulleSpecialistes,
                                 [this] { ui::Ecrans::ouvrir(ui::NomEcran::PSpecialListe, this); }));
  boutons->addWidget(boutonImage(QStringLiteral("CLanceurs"), ui::Image::Lanceurs, kBulleLanceurs,
                                 [this] { ui::Ecrans::ouvrir(ui::NomEcran::LanceurListe, this); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("CEDDieu"), ui::Image::Dieux,
                                 QStringLiteral("Visualisation de la Divinité"), [this] { voirDieu(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CCxDieu"), ui::Image::Valider, QStringLiteral("Choix de la Divinité"),
                                 [this] { choisirDieu(); }));
  boutons->addSpacing(16);
  boutons->addWidget(boutonImage(QStringLiteral("CEdit"), ui::Image::Visualiser,
                                 QStringLiteral("Visualisation de la Sphère"), [this] { voirSphere(); }));
  // The button is kept in a member because choisirDieu disables it directly, while the editor
  // disables and enables it through its lock.
  retrait_ = boutonImage(QStringLiteral("CSupp"), ui::Image::Retirer, QStringLiteral("Retire la Sphère de la Liste"),
                         [this] { editeur_->retirer(); });
  boutons->addWidget(retrait_);
  boutons->addWidget(boutonImage(QStringLiteral("CProfils"), ui::Image::Profils,
                                 QStringLiteral("Profils des Lanceurs de Sorts"),
                                 [this] { ui::Ecrans::ouvrir(ui::NomEcran::Profils, this); }));
  boutons->addSpacing(16);
  // La règle de l'accès mineur qui a fait la liste validée : elle change ce que contient la liste.
  regleAcces_ = ui::style::legende(QString(), this, 10);
  regleAcces_->setObjectName(QStringLiteral("LAccesMineur"));
  regleAcces_->setWordWrap(true);
  regleAcces_->setFixedWidth(110);
  boutons->addWidget(regleAcces_);
  // La validation ne joue pas le son du clic.
  boutons->addWidget(boutonImage(QStringLiteral("CEnrg"), ui::Image::Enregistrer, QStringLiteral("Validation"),
                                 [this] { valider(); }, ui::Clic::SansSon));
  boutons->addWidget(boutonImage(QStringLiteral("CImpLivre"), ui::Image::Imprimer,
                                 QStringLiteral("Impression de la Liste"), [this] { imprimer(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CCartes"), ui::Image::Cartes, QStringLiteral("Cartes des sorts de la Liste"),
                                 [this] { imprimerCartes(); }));
  colonne->addLayout(boutons);
  // From here on the Delete key in the editor goes through this button's click, and the editor's
  // lock covers it too.
  editeur_->fixerBoutonRetrait(retrait_);

  // Un clic sur le type déjà choisi refait les listes ; le clavier ne les refait que pour un autre type.
  relier(types_, &ui::ListeChoix::choisi, [this](const QString& type) {
    if (!types_->choixAuClavier() || type != type_) choisirType(type);
  });
  // A double click passes through no button, so the click sound is played explicitly before
  // running the same action as CCxDieu.
  relier(divinites_, &QTreeWidget::itemDoubleClicked, [this] {
    ui::jouerClic();
    choisirDieu();
  });
}

Liste::~Liste() = default;

// Puts the screen back to a blank start: no type, deity or sphere, and the list tables emptied.
// listeValidee_ has to fall together with the tables, otherwise printing would be accepted for a
// list that has just been cleared.
bool Liste::chargement() {
  data::Base& sorts = ui::etat().donnees.baseSorts();
  types_->clear();
  types_->addItems(typesDePretres(sorts));  // déjà dans l'ordre français
  viderTablesListe(ui::etat().donnees.baseListe());
  editeur_->vider();
  divinites_->clear();
  type_.clear();
  listeValidee_ = false;
  return true;
}

bool Liste::accepterFermeture() {
  // Les écrans ouverts par-dessus la liste s'en vont avec elle.
  if (auto* choix = ui::Ecrans::charge<ListeSpec>(ui::NomEcran::ListeSpec)) choix->fermerSansRetour();
  if (auto* vue = ui::Ecrans::charge<ListeSorts>(ui::NomEcran::ListeSorts)) vue->fermerSansRetour();
  return true;
}

// Appends without clearing, so the caller must empty divinites_ first, as choisirType does. The
// specialist type has its own query; the others are looked up by type name.
void Liste::remplirDivinites(const QString& type) {
  data::Base& sorts = ui::etat().donnees.baseSorts();
  const QList<DiviniteListe> liste =
      type == kPretreSpecialiste ? divinitesDesSpecialistes(sorts) : divinitesDuLanceur(sorts, type);
  QList<QTreeWidgetItem*> items;
  items.reserve(liste.size());
  for (const DiviniteListe& d : liste) items << new QTreeWidgetItem(QStringList{d.nom, d.pantheon});
  divinites_->addTopLevelItems(items);
}

// The type decides who fills the editor. For kClercAideAuJoueur the user drags from the available
// spheres, so the editor stays unlocked. For kPretreSpecialiste the lists stay empty and locked
// until a deity is chosen. For the remaining types the stored accesses are loaded, then locked.
// The lists are emptied before any of this, because the additions made here append without a
// duplicate test and would mix two types.
void Liste::choisirType(const QString& type) {
  ui::jouerClic();
  data::Base& sorts = ui::etat().donnees.baseSorts();
  // Un choix de spécialiste encore ouvert appartient au type d'avant.
  if (auto* choix = ui::Ecrans::charge<ListeSpec>(ui::NomEcran::ListeSpec)) choix->fermerSansRetour();
  type_ = type;
  editeur_->vider();
  divinites_->clear();
  // An earlier type may have left the editor locked, and choisirDieu may have disabled the removal
  // button, so both are re-enabled before each case; the cases that forbid editing lock again.
  editeur_->deverrouiller();
  if (type == kClercAideAuJoueur) {
    // This type has no deity query of its own here: it shows the deities of kClerc.
    remplirDivinites(kClerc);
    ui::afficherMessage(this, ui::Icone::Information, kInvite, ui::Boutons::Ok, kTitreInvite);
    editeur_->fixerDisponibles(spheresDesSorts(sorts));
    return;
  }
  if (type == kPretreSpecialiste) {
    remplirDivinites(kPretreSpecialiste);
    ui::afficherMessage(this, ui::Icone::Information, kInvite, ui::Boutons::Ok, kTitreInvite);
    editeur_->verrouiller();
    return;
  }
  remplirDivinites(type);
  if (type == kClerc) ui::afficherMessage(this, ui::Icone::Information, kInvite, ui::Boutons::Ok, kTitreInvite);
  // The lock only stops user actions: the adding methods do not look at it. These spheres could
  // therefore be added before or after verrouiller.
  const Acces acces = accesDuLanceur(sorts, type);
  editeur_->ajouterMajeures(acces.majeures);
  editeur_->ajouterMineures(acces.mineures);
  editeur_->verrouiller();
}

// nom is written only on success. A caller that passes an empty string gets it back empty when no
// deity is selected, which valider relies on.
bool Liste::dieuChoisi(QString* nom) const {
  const QList<QTreeWidgetItem*> choisis = divinites_->selectedItems();
  if (choisis.isEmpty()) return false;
  if (nom) *nom = choisis.first()->text(0);
  return true;
}

// Adapts the spheres to the selected deity. A specialist goes on to the ListeSpec screen, kCroise
// and kClerc get the alignment rule, and other types keep their spheres. choisirDieuTables runs in
// all these cases, once a deity is selected.
void Liste::choisirDieu() {
  QString dieu;
  if (!dieuChoisi(&dieu)) return;  // aucune divinité choisie : rien ne change
  // Plus de retrait jusqu'au prochain choix d'un type, touche Suppr comprise.
  retrait_->setEnabled(false);
  if (type_ == kPretreSpecialiste) {
    // Emptying first keeps spheres obtained for a previously chosen deity from staying beside
    // those of the new one.
    editeur_->viderMajeuresMineures();
    if (auto* choix = ui::Ecrans::obtenir<ListeSpec>(ui::NomEcran::ListeSpec)) choix->ouvrirPour(dieu, this);
  } else if (type_ == kCroise || type_ == kClerc) {
    regleAlignement(dieu);
  }
  choisirDieuTables(ui::etat().donnees.baseSorts(), ui::etat().donnees.baseListe(), dieu);
}

// Gives the major list the sphere matching the deity's tendency and takes the opposite one away.
// With Tendance::Loi and majors Chaos, Soleil, the addition gives Chaos, Soleil, Loi, then the
// removal leaves Soleil, Loi. Without a tendency nothing changes.
void Liste::regleAlignement(const QString& dieu) {
  const Tendance tendance = tendanceDe(alignementDe(ui::etat().donnees.baseSorts(), dieu));
  if (tendance == Tendance::Aucune) return;
  const QString gagne = tendance == Tendance::Loi ? QStringLiteral("Loi") : QStringLiteral("Chaos");
  const QString perd = tendance == Tendance::Loi ? QStringLiteral("Chaos") : QStringLiteral("Loi");
  // When the winning sphere is already a major one the method stops here, so choosing the same
  // deity again does not add it twice.
  if (editeur_->spherePresente(gagne)) return;
  editeur_->ajouterMajeures({gagne});
  editeur_->retirerSphere(perd);
}

void Liste::voirDieu() {
  QString dieu;
  if (!dieuChoisi(&dieu)) return;
  // La première divinité de ce nom, en consultation : seul son retour reste, la liste dessous.
  data::Base& sorts = ui::etat().donnees.baseSorts();
  ui::OuvertureFiche vue{ui::GenreFiche::Divinite, ui::ModeFiche::Consultation, std::nullopt, {},
                         ui::Ouverture::ResterDessous};
  // If no row carries this name, ligne stays empty and textes keeps its default, yet the screen
  // still opens.
  if (const std::optional<qint64> ligne = deities::premiereDiviniteNommee(sorts, dieu)) {
    vue.ligne = ligne;
    vue.textes = deities::textesDivinite(sorts, *ligne);
  }
  ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, this, vue);
}

// Builds the list from what the editor shows now, not from the accesses stored for the type, so
// dragged, removed and alignment-driven spheres count. The inner block ends before any message
// appears: the wait cursor is then already restored while the user reads it.
void Liste::valider() {
  {
    Sablier sablier;
    // La règle de la campagne, lue à chaque validation : changée entre deux, la liste suit.
    auto& donnees = ui::etat().donnees;
    // The rule is kept in a member so that the label and the printed headings name the rule that
    // built this list, even if the campaign setting changes afterwards. The maximum level and the
    // key passed below derive from this same value.
    regle_ = profils::lireReglesCampagne(donnees.baseJoueur()).accesMineur;
    QString dieu;
    // The result is ignored on purpose: without a selected deity the name stays empty and
    // validation goes on.
    dieuChoisi(&dieu);
    validerListePour(donnees.baseSorts(), donnees.baseListe(), donnees.baseJoueur(), editeur_->textesMajeures(),
                     editeur_->textesMineures(), profils::niveauMaxMineur(regle_),
                     {type_, dieu, QString(), profils::cleAccesMineur(regle_)});
  }
  regleAcces_->setText(profils::texteAccesMineur(regle_));
  // Sans aucune sphère, les listes d'accès sont vides : la validation le dit, avec l'endroit où les entrer,
  // au lieu d'un succès muet suivi de feuilles vides.
  if (editeur_->textesMajeures().isEmpty() && editeur_->textesMineures().isEmpty())
    ui::afficherMessage(
        this, ui::Icone::Avertissement,
        kValidationTerminee +
            QStringLiteral("\n\nAttention : %1 aucune sphère, ses listes d'accès majeur et mineur sont vides. "
                           "Faites glisser ses sphères depuis les Sphères Disponibles, ou entrez-les dans l'écran "
                           "« Liste des Prêtres Spécialistes » (bouton « Prêtres Spécialistes » en bas de cet écran) "
                           "pour un spécialiste, ou dans l'écran « Liste des Lanceurs de Sorts cléricaux » (bouton « Autres Lanceurs de Sorts cléricaux ») "
                           "pour un autre lanceur ; les deux sont aussi dans « Autres Documents › Paramètres ».")
                .arg(type_.isEmpty() ? QStringLiteral("ce prêtre n'a") : QStringLiteral("le type « %1 » n'a").arg(type_)),
        ui::Boutons::Ok, ui::kTitreAttention);
  else
    ui::afficherMessage(this, ui::Icone::Information, kValidationTerminee);
  // Reached only once validerListePour has returned normally, so an exception there does not mark
  // a list as validated. A list without spheres still counts as validated, after its warning.
  listeValidee_ = true;
}

void Liste::imprimerCartes() {
  // Les cartes viennent de la liste validée : sans validation, Liste.mdb peut tenir celle d'un autre prêtre.
  if (!listeValidee_) {
    ui::afficherMessage(this, ui::Icone::Avertissement,
                        QStringLiteral("Vous devez valider votre Liste avant de pouvoir en imprimer les cartes !"),
                        ui::Boutons::Ok, ui::kTitreAttention);
    return;
  }
  // The cards are gathered by a callback that looks up the databases when it is called and
  // captures nothing from this screen.
  ui::imprimerCartesDe(this, [] {
    data::Donnees& donnees = ui::etat().donnees;
    return data::cartes::cartesDeLaListe(donnees.baseListe(), data::cartes::NotesParSort(donnees.baseJoueur()));
  });
}

// Prints two or three sheets from Liste.mdb, each with its heading, the text for an empty sheet
// and a title. The spells come from the validated tables, whereas the type, deity and sphere names
// are read from the screen at this moment.
void Liste::imprimer() {
  if (listeValidee_) {
    const QString dossier = ui::etat().cheminDonnees;
    const QString donnees = dossier + QStringLiteral("Liste.mdb");
    QStringList modeles{QStringLiteral("ListeMaj.rpt"), QStringLiteral("ListeMin.rpt")};
    // The deity sheet is added only for the four types listed here; the others get the major and
    // minor sheets alone.
    if (type_ == kCroise || type_ == kPretreSpecialiste || type_ == kClercAideAuJoueur || type_ == kClerc)
      modeles << QStringLiteral("ListeDieu.rpt");
    // Chaque feuille dit pour qui elle est et selon quelle règle ; vide, elle dit pourquoi.
    QString dieu;
    // avecDieu is kept apart from the name because it selects the wording in the heading, in the
    // empty-sheet text and in the title.
    const bool avecDieu = dieuChoisi(&dieu);
    const QStringList pourQui{QStringLiteral("Type de prêtre : ") + type_,
                              QStringLiteral("Divinité : ") + (avecDieu ? dieu : QStringLiteral("aucune")),
                              profils::texteAccesMineur(regle_)};
    const bool sansMajeure = editeur_->textesMajeures().isEmpty();
    const bool sansMineure = editeur_->textesMineures().isEmpty();
    // Tells two causes of an empty sheet apart: no sphere at all in that access, or spheres that
    // brought no spell, in which case they are named. With majors Soleil and Loi, the second text
    // ends with "(Soleil, Loi)". The text is prepared for each sheet, whether or not the sheet
    // turns out empty.
    auto vide = [&](const QString& modele) -> QString {
      if (modele == u"ListeMaj.rpt")
        return sansMajeure ? QStringLiteral("Aucun sort : ce prêtre n'a aucune sphère en accès majeur.")
                           : QStringLiteral("Aucun sort : la liste validée ne tient aucun sort de ses sphères en "
                                            "accès majeur (%1).")
                                 .arg(editeur_->textesMajeures().join(QStringLiteral(", ")));
      if (modele == u"ListeMin.rpt")
        return sansMineure ? QStringLiteral("Aucun sort : ce prêtre n'a aucune sphère en accès mineur.")
                           : QStringLiteral("Aucun sort : la liste validée ne tient aucun sort de ses sphères en "
                                            "accès mineur (%1).")
                                 .arg(editeur_->textesMineures().join(QStringLiteral(", ")));
      return avecDieu ? QStringLiteral("Aucun sort : la divinité « %1 » n'a aucun sort qui lui soit propre.").arg(dieu)
                      : QStringLiteral("Aucun sort : aucune divinité n'a été choisie.");
    };
    // Gives the first part of the title. For type T and deity D, the major sheet is called "Accès
    // majeur - T de D"; without a deity, "Accès majeur - T".
    auto nomDeFeuille = [](const QString& modele) {
      if (modele == u"ListeMaj.rpt") return QStringLiteral("Accès majeur");
      if (modele == u"ListeMin.rpt") return QStringLiteral("Accès mineur");
      return QStringLiteral("Sorts de la divinité");
    };
    // L'un après l'autre : chaque aperçu rend la main quand il est fermé.
    for (const QString& modele : modeles)
      ui::imprimerRapport(dossier + modele, donnees, this,
                          {pourQui, vide(modele), nomDeFeuille(modele) + QStringLiteral(" - ") + type_ +
                                                      (avecDieu ? QStringLiteral(" de ") + dieu : QString())});
  } else {
    ui::afficherMessage(this, ui::Icone::Avertissement, kValiderAvant, ui::Boutons::Ok, ui::kTitreAttention);
  }
  // One validation is good for one printing run: the flag falls even when the request was refused.
  // Cards depend on the same flag, so they too need a new validation after this point, while
  // printing cards leaves it untouched.
  listeValidee_ = false;
}

// The lock decides where the sphere is read. While the available list is enabled, only its
// selection counts, even if a major or minor sphere is selected too. Once it is locked, the major
// list is consulted first, then the minor one.
void Liste::voirSphere() {
  QString sphere;
  ListeSpheres* majeures = editeur_->majeures();
  ListeSpheres* mineures = editeur_->mineures();
  if (editeur_->disponibles()->isEnabled()) {
    if (!editeur_->disponibles()->choisi(&sphere)) return;
  } else if (majeures->choisi(&sphere)) {
    // choisi has already copied the name, so the selection can go. Clearing it lets the next click
    // reach the minor list: with one sphere selected in each, the first click shows the major one
    // and the second the minor one.
    majeures->clearSelection();
  } else if (mineures->choisi(&sphere)) {
    mineures->clearSelection();
  } else {
    return;  // aucune sphère choisie : rien à montrer
  }
  auto* vue = ui::Ecrans::obtenir<ListeSorts>(ui::NomEcran::ListeSorts);
  if (vue == nullptr) return;
  // The spells are loaded before the view opens over this screen, and they come from the general
  // spell database, so no validation is needed to consult a sphere.
  vue->afficher(sphere, sortsDeSphere(ui::etat().donnees.baseSorts(), sphere));
  vue->ouvrirDepuis(this, ui::Ouverture::ResterDessous);
}

}  // namespace quelvane::priestlist
