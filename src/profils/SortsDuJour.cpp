/*
 * Lets the player prepare a caster's spells for the day, mark them as cast, keep days as named
 * sets, and print a sheet or cards. Choosing a profile works out its slots and its source of
 * spells, and builds a Journee from both. Each gesture that changes the day goes to that Journee,
 * then rafraichir() rebuilds the two lists, the slot boxes and the information text from it. The
 * list rows carry in data roles what the gestures need to name a spell. Without a profile journee_
 * is null, and the gestures return at once.
 */
#include "profils/SortsDuJour.h"

#include "data/cartes/Cartes.h"
#include "data/cartes/Sources.h"
#include "profils/logique/FeuilleDuJour.h"
#include "ui/ChoixCartes.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/SuiviChangements.h"
#include "ui/Textes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quelvane::profils {

namespace {

// Name and level are set on the rows of the possible spells, position and cast state on the rows
// of the day, all in column 0. The level headings carry none of them, which is how
// preparerChoisi() recognises a heading.
constexpr int kRoleNom = Qt::UserRole;
constexpr int kRoleNiveau = Qt::UserRole + 1;
constexpr int kRolePosition = Qt::UserRole + 2;
constexpr int kRoleLance = Qt::UserRole + 3;
constexpr int kCote = 16;  // côté d'une case d'emplacement, en pixels


QString texteProfil(const Profil& p) {
  return QStringLiteral("%1 (%2, niveau %3)").arg(p.nom, texteClasse(p.classe)).arg(p.niveau);
}

// Une case : libre (vide), un sort prêt (pleine), un sort lancé (vide, barrée). Celle du spécialiste a
// un cadre rouge : elle ne prend qu'un sort de l'école. Seul ce qui change est réécrit : relire une
// feuille de style coûte plus que tout le reste de l'écran.
void peindreCase(QLabel* c, const QString& etat, bool deLEcole, const QString& bulle) {
  // The bubble is handled before the early return, because another spell can take the box while
  // its state stays the same.
  if (c->toolTip() != bulle) c->setToolTip(bulle);
  const QVariant ancien = c->property("etat");
  const QVariant ecoleAvant = c->property("deLEcole");
  // The two properties remember what was last painted. A new label has no "etat" property, so its
  // first call goes on to paint it.
  if (ancien.isValid() && ancien.toString() == etat && ecoleAvant.toBool() == deLEcole) return;
  c->setProperty("etat", etat);
  c->setProperty("deLEcole", deLEcole);
  const QString cadre = deLEcole ? QStringLiteral("#ff2828") : QStringLiteral("#ffff00");
  const QString fond = etat == u"prêt" ? QStringLiteral("#ffff00") : QStringLiteral("#000000");
  c->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 2px solid %2; color: #808080; }").arg(fond, cadre));
  c->setText(etat == u"lancé" ? QStringLiteral("×") : QString());
}

QLabel* caseEmplacement(QWidget* parent) {
  auto* c = new QLabel(parent);
  c->setFixedSize(kCote, kCote);
  c->setAlignment(Qt::AlignCenter);
  return c;
}

}  // namespace

// Delete and Space are taken over when their callback is set, and the tree then does not see them.
// Other keys, and these two without a callback, go to QTreeWidget, which keeps the usual keyboard
// navigation.
void ListeDuJour::keyPressEvent(QKeyEvent* evenement) {
  if (evenement->key() == Qt::Key_Delete && auRetrait) {
    auRetrait();
    return;
  }
  if (evenement->key() == Qt::Key_Space && auBasculement) {
    auBasculement();
    return;
  }
  QTreeWidget::keyPressEvent(evenement);
}

// Builds and connects the widgets without reading any data; ouverture() fills them each time it
// runs.
SortsDuJour::SortsDuJour() : Ecran(ui::NomEcran::SortsDuJour, QStringLiteral("Sorts du jour")) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(12, 8, 12, 10);
  colonne->setSpacing(6);
  const int marge = ui::style::kBordurePanneau + 6;

  auto* haut = new QHBoxLayout;
  haut->addWidget(ui::style::titre(QStringLiteral("Sorts du jour"), this));
  haut->addStretch();
  haut->addWidget(ui::style::legende(QStringLiteral("Lanceur"), this, 11));
  profils_ = new QComboBox(this);
  profils_->setObjectName(QStringLiteral("CProfil"));
  profils_->setMinimumWidth(260);
  haut->addWidget(profils_);
  colonne->addLayout(haut);
  // activated is emitted for a choice made by the user, not for setCurrentIndex().
  // remplirProfils() and choisirProfilSousLecture() can therefore move the combo without coming
  // back here.
  relier(profils_, &QComboBox::activated, [this] {
    ui::jouerClic();
    choisirProfil(profils_->currentData().toString());
  });

  // Au milieu : les sorts possibles à gauche, le jour à droite, les cases au-dessus du jour.
  auto* milieu = new QHBoxLayout;
  auto* panneauPossibles = new ui::style::Panneau(this);
  auto* dansPossibles = new QVBoxLayout(panneauPossibles);
  dansPossibles->setContentsMargins(marge, marge, marge, marge);
  possibles_ = new QTreeWidget(panneauPossibles);
  possibles_->setObjectName(QStringLiteral("LPossibles"));
  ui::style::preparerListe(possibles_, {QStringLiteral("Sorts possibles"), QStringLiteral("Niv")});
  ui::style::largeursColonnes(possibles_, {36});
  possibles_->setDragEnabled(true);
  possibles_->setDragDropMode(QAbstractItemView::DragOnly);
  // Copying matters: with a move, the view would remove the dragged row from the possible spells
  // after the drop.
  possibles_->setDefaultDropAction(Qt::CopyAction);
  possibles_->setMinimumSize(260, 300);
  dansPossibles->addWidget(possibles_);
  milieu->addWidget(panneauPossibles, 1);
  relier(possibles_, &QTreeWidget::itemDoubleClicked, [this] { preparerChoisi(); });

  auto* panneauJour = new ui::style::Panneau(this);
  auto* dansJour = new QVBoxLayout(panneauJour);
  dansJour->setContentsMargins(marge, marge, marge, marge);
  cadreCases_ = new QWidget(panneauJour);
  cadreCases_->setObjectName(QStringLiteral("Emplacements"));
  cases_ = new QGridLayout(cadreCases_);
  cases_->setContentsMargins(0, 0, 0, 0);
  cases_->setHorizontalSpacing(3);
  cases_->setVerticalSpacing(3);
  dansJour->addWidget(cadreCases_);
  jour_ = new ListeDuJour(panneauJour);
  jour_->setObjectName(QStringLiteral("LJour"));
  ui::style::preparerListe(jour_, {QStringLiteral("Sorts préparés"), QStringLiteral("Niv"),
                                   QStringLiteral("École / Sphère"), QStringLiteral("État")});
  jour_->header()->setStretchLastSection(true);
  jour_->header()->resizeSection(0, 170);
  jour_->header()->resizeSection(1, 36);
  jour_->header()->resizeSection(2, 110);
  jour_->setMinimumSize(380, 180);
  dansJour->addWidget(jour_, 1);
  infos_ = new QLabel(panneauJour);
  infos_->setObjectName(QStringLiteral("TInfos"));
  infos_->setWordWrap(true);
  infos_->setFont(ui::style::police(ui::style::kTimes, 10, true));
  infos_->setStyleSheet(QStringLiteral("color: #ffff00;"));
  dansJour->addWidget(infos_);
  milieu->addWidget(panneauJour, 2);
  colonne->addLayout(milieu, 1);
  // The drop hands over no spell. preparerChoisi() takes the current row of possibles_, which the
  // mouse press that began the drag has already made current.
  jour_->auDepot = [this] { ui::garder(this, [this] { preparerChoisi(); }); };
  jour_->auRetrait = [this] { ui::garder(this, [this] { retirerChoisi(); }); };
  jour_->auBasculement = [this] { ui::garder(this, [this] { basculerChoisi(); }); };
  relier(jour_, &QTreeWidget::itemDoubleClicked, [this] { basculerChoisi(); });

  // Les ensembles nommés.
  auto* ligneEnsembles = new QHBoxLayout;
  ligneEnsembles->addWidget(ui::style::legende(QStringLiteral("Ensembles"), this, 11));
  ensembles_ = new QComboBox(this);
  ensembles_->setObjectName(QStringLiteral("CEnsemble"));
  ensembles_->setMinimumWidth(160);
  ligneEnsembles->addWidget(ensembles_);
  ligneEnsembles->addWidget(ui::style::legende(QStringLiteral("Nom"), this, 11));
  nomEnsemble_ = new QLineEdit(this);
  nomEnsemble_->setObjectName(QStringLiteral("TEnsemble"));
  nomEnsemble_->setMaxLength(60);
  nomEnsemble_->setPlaceholderText(QStringLiteral("Voyage, Donjon…"));
  ligneEnsembles->addWidget(nomEnsemble_, 1);
  ligneEnsembles->addWidget(boutonImage(QStringLiteral("CEnregistrer"), ui::Image::Enregistrer,
                                        QStringLiteral("Enregistrer le jour sous ce nom"), [this] { enregistrerEnsemble(); }));
  ligneEnsembles->addWidget(boutonImage(QStringLiteral("CCharger"), ui::Image::Ouvrir,
                                        QStringLiteral("Charger l'ensemble choisi"), [this] { chargerEnsemble(); }));
  ligneEnsembles->addWidget(boutonImage(QStringLiteral("CRenommer"), ui::Image::Modifier,
                                        QStringLiteral("Renommer l'ensemble choisi"), [this] { renommerEnsemble(); }));
  ligneEnsembles->addWidget(boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer,
                                        QStringLiteral("Supprimer l'ensemble choisi"), [this] { supprimerEnsemble(); }));
  colonne->addLayout(ligneEnsembles);
  // Choosing a set just copies its name into the field, ready to be edited for a renaming. The day
  // changes when the load button is used.
  relier(ensembles_, &QComboBox::activated, [this] { nomEnsemble_->setText(ensembles_->currentText()); });

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"));
  boutons->addWidget(boutonImage(QStringLiteral("CPreparer"), ui::Image::Ajout,
                                 QStringLiteral("Préparer le sort choisi (Entrée)"), [this] { preparerChoisi(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CRetirer"), ui::Image::Retirer,
                                 QStringLiteral("Retirer le sort préparé choisi (Suppr)"), [this] { retirerChoisi(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CLance"), ui::Image::Valider,
                                 QStringLiteral("Marquer le sort lancé, ou non (Espace)"), [this] { basculerChoisi(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CRepos"), ui::Image::Sorts, QStringLiteral("Repos : tous les sorts reviennent"),
                                 [this] { repos(); }));
  boutons->addStretch();
  apercu_ = new QCheckBox(QStringLiteral("Aperçu"), this);
  apercu_->setObjectName(QStringLiteral("CAperçu"));
  apercu_->setChecked(true);
  apercu_->setStyleSheet(QStringLiteral("color: #ffff00;"));
  boutons->addWidget(apercu_);
  boutons->addWidget(boutonImage(QStringLiteral("CImprimer"), ui::Image::Imprimer,
                                 QStringLiteral("Imprimer la feuille du jour"), [this] { imprimer(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CCartes"), ui::Image::Cartes, QStringLiteral("Cartes des sorts préparés"),
                                 [this] { imprimerCartes(); }));
  colonne->addLayout(boutons);
  setMinimumSize(760, 540);
}

// Defined here, where Journee is a complete type, as deleting journee_ requires.
SortsDuJour::~SortsDuJour() = default;

void SortsDuJour::ouverture() {
  // Le profil demandé par l'ouvreur, sinon celui déjà montré : les profils ont pu changer entre-temps.
  const QString garder = !demande_.isEmpty() ? demande_ : profil_ ? profil_->uid : QString();
  // A request serves one opening. The next one without a request falls back on the profile already
  // shown.
  demande_.clear();
  remplirProfils(garder);
  choisirProfil(profils_->currentData().toString());
}

void SortsDuJour::remplirProfils(const QString& garder) {
  ui::EtatApplication& e = ui::etat();
  Profils profils(e.donnees.baseJoueur(), e.donnees.baseSorts());
  profils_->clear();
  for (const Profil& p : profils.liste()) profils_->addItem(texteProfil(p), p.uid);
  const int i = profils_->findData(garder);
  // An unknown or empty uid falls back on the first profile. In an empty combo, index 0 leaves
  // nothing selected.
  profils_->setCurrentIndex(i >= 0 ? i : 0);
}

QString SortsDuJour::profilCourant() const { return profil_ ? profil_->uid : QString(); }

void SortsDuJour::choisirProfil(const QString& uid) {
  // Une dizaine de lectures de Joueur.mdb à la suite (profil, livres, jour, ensembles) : sous une
  // seule transaction, le moteur ne reprend pas verrou et en-tête du fichier à chacune.
  ui::etat().donnees.baseJoueur().lectures([&] { choisirProfilSousLecture(uid); });
}

void SortsDuJour::choisirProfilSousLecture(const QString& uid) {
  // The combo is filled again when it does not hold the uid, for instance for a profile added
  // since it was last read.
  if (profils_->count() == 0 || profils_->findData(uid) < 0) remplirProfils(uid);
  const int i = profils_->findData(uid);
  if (i >= 0) profils_->setCurrentIndex(i);
  ui::EtatApplication& e = ui::etat();
  Profils profils(e.donnees.baseJoueur(), e.donnees.baseSorts());
  // The uid comes from the combo and not from the argument: if the requested one was not found,
  // the first profile is selected and is the one loaded. Reading the profile again also picks up a
  // level or class changed elsewhere.
  profil_ = profils.profil(profils_->currentData().toString());
  // The old day goes before the new one is built. If a step below throws, journee_ stays null and
  // the gestures do nothing, rather than acting on the day of another profile.
  journee_.reset();
  ensembleCourant_.clear();
  if (profil_) {
    const Emplacements places = emplacements(*profil_);
    // A profile that is not a mage is handled as a priest, whose spells come from the player and
    // list databases instead of the save folder.
    SourceDuJour source = profil_->estMage()
                              ? sourceMage(e.donnees.baseJoueur(), ui::dossierSauve(), *profil_, places)
                              : sourcePretre(e.donnees.baseJoueur(), e.donnees.baseListe(), *profil_, places);
    // The source and the day are built from the same slots, so their levels agree. source is moved
    // from here and must not be used afterwards.
    journee_ = std::make_unique<Journee>(e.donnees.baseJoueur(), *profil_, places, std::move(source));
    // L'ensemble du profil tel que le joueur l'a laissé, même après un redémarrage.
    ensembleCourant_ = journee_->ensembleCourant().value_or(QString());
  }
  // Runs after the current set is known, because the combo, the name field and the information
  // text all show it. With no profile, the name is empty and the list of sets is cleared.
  remplirEnsembles(ensembleCourant_);
  nomEnsemble_->setText(ensembleCourant_);
  rafraichir();
}

void SortsDuJour::remplirEnsembles(const QString& garder) {
  ensembles_->clear();
  if (!journee_) return;
  ensembles_->addItems(journee_->ensembles());
  // The search is exact, case included. When the name is not found, the combo keeps the selection
  // that filling gave it.
  const int i = ensembles_->findText(garder);
  if (i >= 0) ensembles_->setCurrentIndex(i);
}

void SortsDuJour::rafraichir() {
  // Ce qui était choisi le reste : on prépare souvent le même sort plusieurs fois de suite.
  QString nomChoisi;
  int niveauChoisi = 0;
  if (const QTreeWidgetItem* c = possibles_->currentItem()) {
    nomChoisi = c->data(0, kRoleNom).toString();
    niveauChoisi = c->data(0, kRoleNiveau).toInt();
  }
  // Has to be read before the lists are cleared, since clear() deletes the rows. The same spell
  // can be prepared several times at one level, so the position is kept here rather than the name.
  const std::optional<qint64> positionGardee = positionChoisie();
  possibles_->clear();
  jour_->clear();
  QStringList lignes;
  if (!journee_) {
    lignes << QStringLiteral("Aucun profil de lanceur : créez-en un pour préparer ses sorts.");
    // With no day the grid shape is empty, so the boxes of a profile shown earlier are removed.
    remplirCases({});
    infos_->setText(lignes.join(u'\n'));
    return;
  }
  const Emplacements& places = journee_->emplacementsDuJour();
  // Les lignes sont faites hors de l'arbre puis posées d'un coup : posées une à une, chacune préviendrait
  // la vue de chaque donnée qu'on y met.
  QList<QTreeWidgetItem*> groupes;
  for (int n = 1; n <= places.niveauMax; ++n) {
    auto* groupe = new QTreeWidgetItem({QStringLiteral("Niveau %1").arg(n)});
    // Enabled but not selectable or draggable: a heading can be folded and can become the current
    // row, but it cannot be dragged to the day.
    groupe->setFlags(Qt::ItemIsEnabled);
    groupes << groupe;
  }
  QList<QList<QTreeWidgetItem*>> parNiveau(groupes.size());
  QTreeWidgetItem* choisi = nullptr;
  for (const SortPossible& s : journee_->source().sorts) {
    // A spell above the highest slot level has no heading to go under. With three levels of slots,
    // a level 4 spell is left out, and a level 0 would give index -1 below.
    if (s.niveau < 1 || s.niveau > groupes.size()) continue;
    auto* item = new QTreeWidgetItem({s.nom, QString::number(s.niveau)});
    item->setData(0, kRoleNom, s.nom);
    item->setData(0, kRoleNiveau, s.niveau);
    item->setToolTip(0, s.origine);
    // The level counts too, because the same name may be listed at several levels.
    if (s.nom == nomChoisi && s.niveau == niveauChoisi) choisi = item;
    parNiveau[s.niveau - 1] << item;
  }
  for (qsizetype n = 0; n < groupes.size(); ++n) groupes[n]->addChildren(parNiveau[n]);
  possibles_->addTopLevelItems(groupes);
  // Expanding works through the tree that holds the row, so it has to follow addTopLevelItems(),
  // as does setCurrentItem().
  for (QTreeWidgetItem* groupe : groupes) groupe->setExpanded(true);
  if (choisi) possibles_->setCurrentItem(choisi);
  const QList<Prepare> prepares = journee_->prepares();
  for (const Prepare& p : prepares) {
    // Un sort indisponible reste marquable : le joueur a pu le lancer avant que le livre change.
    QString etat = p.lance ? QStringLiteral("Lancé") : QStringLiteral("Prêt");
    if (!p.disponible) etat = (p.lance ? QStringLiteral("Lancé ; indisponible : ") : QStringLiteral("Indisponible : ")) + p.raison;
    auto* item = new QTreeWidgetItem(jour_, {p.sort, QString::number(p.niveau), p.origine, etat});
    // basculerChoisi() and retirerChoisi() identify the spell by this position, and the first also
    // reads the cast state to reverse it.
    item->setData(0, kRolePosition, p.position);
    item->setData(0, kRoleLance, p.lance);
    item->setToolTip(3, etat);
    if (!p.disponible)
      for (int c = 0; c < 4; ++c) item->setForeground(c, QColor(0xff, 0x28, 0x28));
    if (positionGardee && *positionGardee == p.position) jour_->setCurrentItem(item);
  }
  // The boxes receive the list that was just shown, so both display the same state of the day.
  remplirCases(prepares);
  if (const auto& pourquoi = journee_->source().indisponible) lignes << *pourquoi;
  if (places.niveauMax == 0) lignes << QStringLiteral("Ce lanceur n'a aucun emplacement de sort à ce niveau.");
  if (places.echec)
    lignes << QStringLiteral("Chance d'échec d'un sort (Sagesse) : %1 % ; le MJ la tire à chaque sort lancé.").arg(*places.echec);
  lignes << places.notes;
  if (!ensembleCourant_.isEmpty()) lignes << QStringLiteral("Ensemble : %1").arg(ensembleCourant_);
  infos_->setText(lignes.join(u'\n'));
}

void SortsDuJour::remplirCases(const QList<Prepare>& prepares) {
  // La grille ne change qu'avec les emplacements : d'un geste à l'autre, seules les cases changent d'état.
  QList<int> forme;
  if (journee_) {
    const Emplacements& places = journee_->emplacementsDuJour();
    // Each level adds two numbers, its total and its share for the school. Four slots then two,
    // with one of each for the school, give 4, 1, 2, 1. Comparing these lists tells whether the
    // grid has to be rebuilt.
    for (int n = 1; n <= places.niveauMax; ++n)
      forme << places.parNiveau[static_cast<std::size_t>(n - 1)] << places.deLEcole[static_cast<std::size_t>(n - 1)];
  }
  if (forme != formeCases_) {
    // takeAt() hands over the layout item but does not delete the widget in it, so each is deleted
    // separately. The level captions go with the boxes.
    while (QLayoutItem* element = cases_->takeAt(0)) {
      delete element->widget();
      delete element;
    }
    // The pointers refer to deleted labels from here on. The empty list also tells the code below
    // to create the boxes again.
    casesFaites_.clear();
    formeCases_ = forme;
  }
  if (!journee_) return;
  const Emplacements& places = journee_->emplacementsDuJour();
  // True after a change of shape: this pass then creates the boxes as well as painting them.
  // Otherwise it repaints those already there.
  const bool aFaire = casesFaites_.isEmpty();
  // Runs on across the levels, in the order the boxes were created. With four slots at level 1 and
  // two at level 2, the boxes of level 2 are numbers 4 and 5.
  int numero = 0;
  for (int n = 1; n <= places.niveauMax; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (aFaire) {
      auto* legende = ui::style::legende(QStringLiteral("Niv. %1").arg(n), cadreCases_, 10);
      legende->setObjectName(QStringLiteral("NivCases(%1)").arg(n));
      cases_->addWidget(legende, n - 1, 0);
    }
    // An unavailable spell takes no box, though it stays in the list of the day. The pointers
    // refer to elements of prepares, which must not change during the loop.
    QList<const Prepare*> prets;
    for (const Prepare& p : prepares)
      if (p.niveau == n && p.disponible) prets << &p;
    const int total = places.parNiveau[i];
    // The school slots are the last of the level. With four slots, one of them for the school,
    // boxes 0 to 2 have the ordinary frame and box 3 the red one.
    const int horsEcole = total - places.deLEcole[i];
    for (int k = 0; k < total; ++k) {
      // The spells fill the boxes from the left in the order of the day, and the boxes beyond them
      // are free.
      const Prepare* p = k < prets.size() ? prets.at(k) : nullptr;
      const QString etat = !p ? QStringLiteral("libre") : p->lance ? QStringLiteral("lancé") : QStringLiteral("prêt");
      const bool ecole = k >= horsEcole;
      QString bulle = p ? p->sort : QStringLiteral("Libre");
      if (ecole) bulle += QStringLiteral(" (emplacement de l'école : %1)").arg(profil_->ecole);
      if (aFaire) {
        QLabel* c = caseEmplacement(cadreCases_);
        c->setObjectName(QStringLiteral("Case(%1,%2)").arg(n).arg(k + 1));
        // Column 0 holds the caption of the level, so the boxes start at column 1.
        cases_->addWidget(c, n - 1, k + 1);
        casesFaites_ << c;
      }
      peindreCase(casesFaites_.at(numero++), etat, ecole, bulle);
    }
    if (aFaire) cases_->setColumnStretch(cases_->columnCount(), 1);
  }
}

// Gives nothing when no row of the day is current, so that callers do not take a missing position
// for position 0.
std::optional<qint64> SortsDuJour::positionChoisie() const {
  const QTreeWidgetItem* item = jour_->currentItem();
  if (!item) return std::nullopt;
  return item->data(0, kRolePosition).toLongLong();
}

void SortsDuJour::preparerChoisi() {
  if (!journee_) return;
  const QTreeWidgetItem* item = possibles_->currentItem();
  // A level heading can be the current row, after a double click for example. It has no name, so
  // the player is asked to choose a spell.
  if (!item || item->data(0, kRoleNom).isNull()) {
    ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Choisissez d'abord un sort parmi les sorts possibles."));
    return;
  }
  // The day decides whether the spell fits and returns the reason when it refuses. The screen
  // shows that text and redraws nothing.
  if (const auto refus = journee_->preparer(item->data(0, kRoleNom).toString(), item->data(0, kRoleNiveau).toInt())) {
    ui::afficherMessage(this, ui::Icone::Avertissement, *refus, ui::Boutons::Ok, QStringLiteral("Sorts du jour"));
    return;
  }
  rafraichir();
}

void SortsDuJour::basculerChoisi() {
  if (!journee_) return;
  const auto position = positionChoisie();
  if (!position) return;
  // The new state is the opposite of the one the row was drawn with. The row exists here, since
  // positionChoisie() has just found it. The double click, the Space key and the button all end up
  // on this line.
  journee_->marquer(*position, !jour_->currentItem()->data(0, kRoleLance).toBool());
  rafraichir();
}

void SortsDuJour::retirerChoisi() {
  if (!journee_) return;
  const auto position = positionChoisie();
  if (!position) return;
  journee_->retirer(*position);
  rafraichir();
}

void SortsDuJour::repos() {
  if (!journee_) return;
  journee_->repos();
  rafraichir();
}

void SortsDuJour::enregistrerEnsemble() {
  if (!journee_) return;
  if (ui::refuserNomVide(this, nomEnsemble_, QStringLiteral("Nom"), QStringLiteral("L'ensemble"))) return;
  const QString nom = nomEnsemble_->text().trimmed();
  // MatchFixedString ignores case, so typing "voyage" when "Voyage" exists asks before replacing
  // it.
  if ( ensembles_->findText(nom, Qt::MatchFixedString) >= 0 &&
      ui::afficherMessage(this, ui::Icone::Question,
                          QStringLiteral("L'ensemble « %1 » existe déjà.\nVoulez-vous le remplacer par le jour en cours ?").arg(nom),
                          ui::Boutons::OuiNon, QStringLiteral("Sorts du jour")) != ui::Reponse::Oui)
    return;
  if (const auto refus = journee_->enregistrerSous(nom)) {
    ui::afficherMessage(this, ui::Icone::Avertissement, *refus, ui::Boutons::Ok, QStringLiteral("Sorts du jour"));
    return;
  }
  // The set becomes the current one once the day has accepted the save; a refusal above leaves the
  // former name. rafraichir() comes last because it displays this name.
  ensembleCourant_ = nom;
  remplirEnsembles(nom);
  rafraichir();
}

void SortsDuJour::renommerEnsemble() {
  if (!journee_ || ensembles_->currentIndex() < 0) return;
  if (ui::refuserNomVide(this, nomEnsemble_, QStringLiteral("Nom"), QStringLiteral("L'ensemble"))) return;
  // The old name comes from the combo and the new one from the field, so both are read before
  // remplirEnsembles() empties the combo.
  const QString ancien = ensembles_->currentText();
  const QString nouveau = nomEnsemble_->text().trimmed();
  if (const auto refus = journee_->renommerEnsemble(ancien, nouveau)) {
    ui::afficherMessage(this, ui::Icone::Avertissement, *refus, ui::Boutons::Ok, QStringLiteral("Sorts du jour"));
    return;
  }
  // The current name follows when the set in use is the one renamed. If "Voyage" is in use and
  // "Donjon" is renamed, "Voyage" stays.
  if (ensembleCourant_.compare(ancien, Qt::CaseInsensitive) == 0) ensembleCourant_ = nouveau;
  remplirEnsembles(nouveau);
  rafraichir();
}

void SortsDuJour::supprimerEnsemble() {
  if (!journee_ || ensembles_->currentIndex() < 0) return;
  const QString nom = ensembles_->currentText();
  if (!ui::confirmerSuppression(this)) return;
  journee_->supprimerEnsemble(nom);
  // When the set in use is deleted, the day no longer bears its name: the information text drops
  // its line and the title receives an empty set name.
  if (ensembleCourant_.compare(nom, Qt::CaseInsensitive) == 0) ensembleCourant_.clear();
  remplirEnsembles({});
  rafraichir();
}

void SortsDuJour::chargerEnsemble() {
  if (!journee_ || ensembles_->currentIndex() < 0) return;
  const QString nom = ensembles_->currentText();
  // Le jour en cours est remplacé : on ne le perd pas sans l'avoir demandé.
  if (!journee_->prepares().isEmpty() &&
      ui::afficherMessage(this, ui::Icone::Question,
                          QStringLiteral("Les sorts préparés seront remplacés par l'ensemble « %1 ».\nVoulez-vous continuer ?").arg(nom),
                          ui::Boutons::OuiNon, QStringLiteral("Sorts du jour")) != ui::Reponse::Oui)
    return;
  if (const auto refus = journee_->charger(nom)) {
    ui::afficherMessage(this, ui::Icone::Avertissement, *refus, ui::Boutons::Ok, QStringLiteral("Sorts du jour"));
    // After a refusal the sets are read again from the day, while the current set name stays as it
    // was.
    remplirEnsembles({});
    return;
  }
  // The name field follows as well, so that saving again proposes the set just loaded.
  ensembleCourant_ = nom;
  nomEnsemble_->setText(nom);
  rafraichir();
}

// Shared by the sheet and the cards, so both are printed under the same title. Without a profile
// the name is empty.
QString SortsDuJour::titre() const { return titreDuJour(profil_ ? profil_->nom : QString(), ensembleCourant_); }

void SortsDuJour::imprimer() {
  if (!journee_) return;
  const QList<Prepare> prepares = journee_->prepares();
  // The report is built inside the try and used after it, hence the optional. The catch covers the
  // building alone: an error raised while printing is not reported as a failure to build the
  // sheet.
  std::optional<data::rapport::Rapport> rapport;
  try {
    rapport.emplace(feuilleDuJour(ui::etat().cheminDonnees + QStringLiteral("Jour.rpt"), ui::etat().donnees.baseSorts(),
                                  profil_->estPretre(), prepares, titre()));
  } catch (const data::rapport::ErreurRapport& e) {
    ui::afficherMessage(this, ui::Icone::Erreur, e.message() + QStringLiteral("\nRien n'a été imprimé."), ui::Boutons::Ok,
                        ui::kTitreErreur);
    return;
  }
  ui::imprimerRapport(*rapport, apercu_->isChecked(), this);
}

void SortsDuJour::imprimerCartes() {
  // A day exists only with its profile: choisirProfilSousLecture() drops the day when it changes
  // profile and builds one when a profile was found. This check therefore also covers the uses of
  // profil_ below.
  if (!journee_) return;
  // Le chemin commun des cartes : rien à mettre en cartes est dit, puis le format et l'aperçu demandés.
  ui::imprimerCartesDe(this, [this] {
    ui::EtatApplication& e = ui::etat();
    return cartesDuJour(e.donnees.baseSorts(), profil_->estPretre(), journee_->prepares(), titre(),
                        data::cartes::NotesParSort(e.donnees.baseJoueur()));
  });
}

// Returns null when the screen cannot be obtained, so callers must check the result. The profile
// is requested before the screen opens, because ouverture() reads the request and then clears it.
SortsDuJour* ouvrirSortsDuJour(ui::Ecran* ouvreur, const QString& profilUid) {
  auto* ecran = ui::Ecrans::obtenir<SortsDuJour>(ui::NomEcran::SortsDuJour);
  if (!ecran) return nullptr;
  ecran->demanderProfil(profilUid);
  ecran->ouvrirDepuis(ouvreur);
  return ecran;
}

}  // namespace quelvane::profils
