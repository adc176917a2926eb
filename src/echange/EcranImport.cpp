/*
 * Reads a chosen file in full, compares it with the open bases and shows the result as a tree of
 * kinds, states and fiches, then writes the player's choices after a backup. The path is
 * choisirFichier, charger, remplir, then importerTout, and apercu_ is the state they share: the
 * tree rows keep indexes into its entries, while the combos, the name box and the check box write
 * straight into it. A row's data therefore has meaning for the current preview alone, which is why
 * loading a file empties the view before anything else. fait_ marks a preview already written and
 * stops a second import of it.
 */
#include "echange/EcranImport.h"

#include "echange/Travaux.h"
#include "ui/Avancement.h"
#include "ui/ChoixFichier.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace quelvane::echange {

namespace {

const QString kTitre = QStringLiteral("Importer");
// Fiche rows carry this role and headings or groups do not, so isValid() on it is how the handlers
// tell them apart.
constexpr int kRoleEntree = Qt::UserRole + 1;   // l'entrée de l'aperçu d'une fiche
constexpr int kRoleSorte = Qt::UserRole + 2;    // la sorte et l'état d'un groupe
constexpr int kRoleEtat = Qt::UserRole + 3;
constexpr int kColonneChoix = 2;
const QString kVide = QStringLiteral("(vide)");
const QColor kGrisVide{100, 100, 100};  // lisible sur le blanc de la liste, distinct d'une valeur

QString refus(const QString& chemin, const QString& raison) {
  return QStringLiteral("Le fichier « %1 » ne peut pas être importé :\n%2\nRien n'a été écrit.")
      .arg(QDir::toNativeSeparators(chemin), raison);
}

// Un CSV de sorts : nommé « .csv », ou d'un autre nom (« .txt » d'un tableur) sans rien d'un objet JSON.
// Un « .json » est toujours lu comme un fichier d'échange, pour que sa faute soit dite comme telle.
bool estUnCsv(const QString& chemin, const QByteArray& octets) {
  // suffix() is the text after the last dot, so "sorts.v2.CSV" gives "CSV" and is accepted
  // whatever its case.
  const QString suffixe = QFileInfo(chemin).suffix();
  if (suffixe.compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) return true;
  if (suffixe.compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0) return false;
  // The three bytes of a UTF-8 mark are skipped, otherwise they would hide the brace of a JSON
  // file. Only the first 64 bytes are looked at: "  {" once trimmed starts with a brace and goes
  // to the JSON reader, while an empty file has no brace and goes to the CSV reader.
  const QByteArray debut = octets.startsWith("\xEF\xBB\xBF") ? octets.mid(3, 64) : octets.left(64);
  return !debut.trimmed().startsWith('{');
}

// Each item keeps its Choix as an integer in its data, because the position of a choice depends on
// what choixPossibles offers for this kind and state. Code that reads the combo must go through
// itemData, not through the index.
QComboBox* listeDeChoix(Sorte sorte, Etat etat, Choix courant, QWidget* parent) {
  auto* choix = new QComboBox(parent);
  for (Choix c : choixPossibles(sorte, etat)) choix->addItem(texteChoix(c), int(c));
  // findData gives -1 when the current choice is not offered; the max then shows the first item
  // instead of a blank combo.
  choix->setCurrentIndex(std::max(0, choix->findData(int(courant))));
  // With a single possible choice there is nothing to decide, so the combo only displays it.
  choix->setEnabled(choix->count() > 1);
  return choix;
}

}  // namespace

EcranImport::EcranImport() : Ecran(ui::NomEcran::Importer, kTitre) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->addWidget(ui::style::titre(QStringLiteral("Importer des données"), this));

  auto* haut = new QHBoxLayout;
  haut->addWidget(boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir, QStringLiteral("Choisir le fichier à importer"),
                              [this] { choisirFichier(); }));
  fichier_ = ui::style::legende(QStringLiteral("Aucun fichier choisi"), this, 11);
  fichier_->setObjectName(QStringLiteral("LFichier"));
  // A QLabel guesses its format by default; plain text keeps a file name that looks like markup
  // displayed as it is.
  fichier_->setTextFormat(Qt::PlainText);
  haut->addWidget(fichier_, 1);
  colonne->addLayout(haut);

  auto* panneau = new ui::style::Panneau(this);
  auto* dedans = new QVBoxLayout(panneau);
  dedans->setContentsMargins(10, 10, 10, 10);
  liste_ = new QTreeWidget(panneau);
  liste_->setObjectName(QStringLiteral("LAperçu"));
  liste_->setHeaderLabels({QStringLiteral("Fiche"), QStringLiteral("Fiche d'ici"), QStringLiteral("Choix")});
  liste_->setColumnWidth(0, 280);
  liste_->setColumnWidth(1, 180);
  // Des hauteurs fixes : l'écran tient en 800 x 600, la liste défile.
  liste_->setFixedHeight(170);
  liste_->setMinimumWidth(700);
  ui::style::styliserEnTetes(liste_->header());
  dedans->addWidget(liste_, 3);
  differences_ = new QTreeWidget(panneau);
  differences_->setObjectName(QStringLiteral("LDifférences"));
  differences_->setRootIsDecorated(false);
  differences_->setHeaderLabels({QStringLiteral("Champ"), QStringLiteral("Ici"), QStringLiteral("Dans le fichier")});
  differences_->setColumnWidth(0, 140);
  differences_->setColumnWidth(1, 260);
  differences_->setFixedHeight(100);
  ui::style::styliserEnTetes(differences_->header());
  dedans->addWidget(differences_, 2);
  auto* nom = new QHBoxLayout;
  nom->addWidget(ui::style::legende(QStringLiteral("Importer sous le nom :"), panneau, 11));
  autreNom_ = new QLineEdit(panneau);
  autreNom_->setObjectName(QStringLiteral("TAutreNom"));
  // The box stays closed until montrerFiche meets a fiche whose choice is Renommer.
  autreNom_->setEnabled(false);
  nom->addWidget(autreNom_, 1);
  dedans->addLayout(nom);
  remplacerListe_ = new QCheckBox(QStringLiteral("Remplacer ma liste validée par celle du fichier"), panneau);
  remplacerListe_->setObjectName(QStringLiteral("CListe"));
  // remplir shows this box when the preview holds a validated list, since without one there is
  // nothing to replace.
  remplacerListe_->setVisible(false);
  dedans->addWidget(remplacerListe_);
  colonne->addWidget(panneau, 1);

  auto* bas = new QHBoxLayout;
  bas->addWidget(boutonImage(QStringLiteral("CImporter"), ui::Image::Valider,
                             QStringLiteral("Importer selon les choix (une sauvegarde est faite d'abord)"),
                             [this] { importerTout(); }));
  bilan_ = ui::style::legende(QString(), this, 11);
  bilan_->setObjectName(QStringLiteral("LBilan"));
  bilan_->setWordWrap(true);
  bas->addWidget(bilan_, 1);
  bas->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                             [this] { fermer(); }));
  colonne->addLayout(bas);

  // The new current item can be null, for instance when the tree is emptied; montrerFiche accepts
  // that and just clears the details.
  relier(liste_, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* e, QTreeWidgetItem*) { montrerFiche(e); });
  relier(autreNom_, &QLineEdit::editingFinished, [this] { autreNomChange(); });
  // The box exists before any file is loaded, hence the test on apercu_. The summary is rebuilt
  // because its ending depends on sansEffet(), asked again after the change.
  relier(remplacerListe_, &QCheckBox::toggled, [this](bool oui) {
    if (apercu_) apercu_->remplacerListe = oui;
    actualiserBilan();
  });
  actualiserBilan();
}

// Giving up in the dialog returns before charger is called, so the preview already on screen and
// its choices stay as they were.
bool EcranImport::choisirFichier() {
  const QString chemin = ui::ChoixFichier::service().cheminOuverture(
      this, QStringLiteral("Fichier à importer"), dossierPropose(),
      QStringLiteral("Fichier d'échange Quelvane (*.json);;Sorts en CSV (*.csv);;Tous les fichiers (*)"));
  if (chemin.isEmpty()) return false;  // renoncé
  return charger(chemin);
}

// The old state is dropped and the empty view drawn before the file is even opened. Each refusal
// below can then simply return false: the screen already shows no preview, and importerTout does
// nothing without one.
bool EcranImport::charger(const QString& chemin) {
  contenu_.reset();
  // This reset comes before remplir() clears the tree: if clearing changes the current row,
  // montrerFiche finds no preview and returns before using a stale index.
  apercu_.reset();
  fait_ = false;
  chemin_ = chemin;
  fichier_->setText(QDir::toNativeSeparators(chemin));
  remplir();
  QFile fichier(chemin);
  // The size is checked before readAll, which would otherwise bring a huge file into memory. A
  // missing file has size 0 here and is refused by open() just below.
  if (QFileInfo(chemin).size() > kOctetsFichierMax) {
    ui::afficherMessage(this, ui::Icone::Erreur, refus(chemin, QStringLiteral("il est bien trop grand pour un fichier d'échange.")),
                        ui::Boutons::Ok, kTitre);
    return false;
  }
  if (!fichier.open(QIODevice::ReadOnly)) {
    ui::afficherMessage(this, ui::Icone::Erreur, refus(chemin, QStringLiteral("il ne peut pas être lu (") + fichier.errorString() + u')'),
                        ui::Boutons::Ok, kTitre);
    return false;
  }
  const QByteArray octets = fichier.readAll();
  Lecture lecture;
  {
    // The bar lives in this block alone, so it is gone before the message about a refused content
    // is shown.
    ui::Avancement avancement(this, QStringLiteral("Lecture du fichier…"));
    try {
      // Only the exchange reader receives the progression; the CSV reader runs without it. A
      // cancelled reading arrives as data::Annulation, and the label then replaces the path with a
      // note that the reading was stopped.
      lecture = estUnCsv(chemin, octets) ? lireCsv(octets) : lireEchange(octets, avancement.progression());
    } catch (const data::Annulation&) {
      fichier_->setText(QStringLiteral("Lecture annulée"));
      return false;
    }
  }
  // A content that cannot be accepted is reported by value, with contenu empty and the reason in
  // erreur, not by an exception.
  if (!lecture.contenu) {
    ui::afficherMessage(this, ui::Icone::Erreur, refus(chemin, lecture.erreur), ui::Boutons::Ok, kTitre);
    return false;
  }
  try {
    // Getting the bases can throw data::ErreurBase as well as reading them, so both stand in the
    // try. emplace runs once preparerApercu has returned, which leaves apercu_ empty on failure.
    Bases bases = basesDuProgramme();
    apercu_.emplace(preparerApercu(*lecture.contenu, bases));
  } catch (const data::ErreurBase& e) {
    ui::afficherMessage(this, ui::Icone::Erreur, refus(chemin, QStringLiteral("les données d'ici n'ont pas pu être lues : ") + e.texte()),
                        ui::Boutons::Ok, kTitre);
    return false;
  }
  contenu_ = std::move(lecture.contenu);
  remplir();
  return true;
}

// Redraws everything from apercu_, or leaves an empty view when there is none. The tree has three
// levels: kind, then state with its count, then fiche; empty levels are not created.
void EcranImport::remplir() {
  liste_->clear();
  differences_->clear();
  autreNom_->clear();
  autreNom_->setEnabled(false);
  // Setting the box by program would raise toggled, whose handler writes into apercu_ and rebuilds
  // the summary; the signals are held back so that only a click of the player does this.
  remplacerListe_->blockSignals(true);
  remplacerListe_->setChecked(apercu_ && apercu_->remplacerListe);
  remplacerListe_->blockSignals(false);
  remplacerListe_->setVisible(apercu_ && apercu_->liste.has_value());
  if (apercu_) {
    for (int s = 0; s < kToutesLesSortes; ++s) {
      const Sorte sorte = Sorte(s);
      // The heading of a kind is created at its first non-empty group, so a kind absent from the
      // file leaves no bare title.
      QTreeWidgetItem* tete = nullptr;
      for (Etat etat : {Etat::Nouveau, Etat::Change, Etat::Conflit, Etat::Identique}) {
        // These are positions in apercu_->entrees, not fiches; the same numbers go into
        // kRoleEntree below.
        const std::vector<int> membres = apercu_->groupe(sorte, etat);
        if (membres.empty()) continue;
        if (!tete) {
          tete = new QTreeWidgetItem(liste_, {titreSorte(sorte)});
          tete->setExpanded(true);
        }
        auto* groupe = new QTreeWidgetItem(tete, {QStringLiteral("%1 (%2)").arg(texteEtat(etat)).arg(membres.size())});
        // The group row remembers its kind and state as integers, and choixChange casts them back
        // to know which entries a group choice applies to.
        groupe->setData(0, kRoleSorte, s);
        groupe->setData(0, kRoleEtat, int(etat));
        // Les identiques n'ont rien à montrer : le groupe reste fermé.
        groupe->setExpanded(etat != Etat::Identique);
        // The group combo starts on the choice of its first member. front() is valid because empty
        // groups were skipped above.
        const Entree& premiere = apercu_->entrees[std::size_t(membres.front())];
        auto* choixGroupe = listeDeChoix(sorte, etat, premiere.choix, liste_);
        choixGroupe->setObjectName(QStringLiteral("ChoixGroupe"));
        liste_->setItemWidget(groupe, kColonneChoix, choixGroupe);
        // activated is raised by the player's action and not by setCurrentIndex, so updating the
        // fiche combos from choixChange does not call it again for each of them.
        connect(choixGroupe, &QComboBox::activated, this, [this, groupe](int i) { choixChange(groupe, i); });
        for (int i : membres) {
          const Entree& entree = apercu_->entrees[std::size_t(i)];
          auto* element = new QTreeWidgetItem(groupe, {entree.fiche.nom(), entree.nomLocal});
          // The index stays right as long as no entry is added to or removed from entrees; this
          // screen only changes entries in place.
          element->setData(0, kRoleEntree, i);
          auto* choix = listeDeChoix(sorte, etat, entree.choix, liste_);
          choix->setObjectName(QStringLiteral("ChoixFiche"));
          liste_->setItemWidget(element, kColonneChoix, choix);
          connect(choix, &QComboBox::activated, this, [this, element](int k) { choixChange(element, k); });
        }
      }
    }
  }
  actualiserBilan();
}

// Walks the whole tree for the row that shows this entry, and returns null if there is none. The
// isValid() test matters: a missing role converts to 0, so without it a heading would be taken for
// entry 0.
QTreeWidgetItem* EcranImport::elementDeLEntree(int entree) const {
  for (QTreeWidgetItemIterator it(liste_); *it; ++it)
    if ((*it)->data(0, kRoleEntree).isValid() && (*it)->data(0, kRoleEntree).toInt() == entree) return *it;
  return nullptr;
}

// Fills the differences and the name box for one row. The panel is cleared first, so a heading, a
// group or a null item ends with an empty panel and a closed name box.
void EcranImport::montrerFiche(QTreeWidgetItem* element) {
  differences_->clear();
  autreNom_->clear();
  autreNom_->setEnabled(false);
  if (!apercu_ || !element || !element->data(0, kRoleEntree).isValid()) return;
  const Entree& entree = apercu_->entrees[std::size_t(element->data(0, kRoleEntree).toInt())];
  for (const Difference& d : entree.differences) {
    auto* ligne = new QTreeWidgetItem(differences_, {d.champ, d.ancien, d.nouveau});
    // Un champ vide se dit vide, en gris : sans cela l'ancien et le nouveau ne se lisent pas côte à côte.
    for (int colonne : {1, 2})
      if (ligne->text(colonne).isEmpty()) {
        ligne->setText(colonne, kVide);
        ligne->setForeground(colonne, kGrisVide);
      }
    // The tooltips take the original values, so a long text cut by its column can be read in full
    // and an empty one does not repeat the grey placeholder.
    ligne->setToolTip(1, d.ancien);
    ligne->setToolTip(2, d.nouveau);
  }
  // The name shows only while the choice is Renommer; for another choice the box is empty,
  // although the entry may still hold a name.
  autreNom_->setEnabled(entree.choix == Choix::Renommer);
  autreNom_->setText(entree.choix == Choix::Renommer ? entree.autreNom : QString());
}

// Serves both the fiche combos and the group combos: a fiche changes one entry, a group changes
// its entries through choisirGroupe and then aligns the combos of its child rows. The index is a
// position in the combo, converted to a Choix through the item's data.
void EcranImport::choixChange(QTreeWidgetItem* element, int index) {
  if (!apercu_ || !element) return;
  auto* liste = qobject_cast<QComboBox*>(liste_->itemWidget(element, kColonneChoix));
  if (!liste) return;
  const Choix choix = Choix(liste->itemData(index).toInt());
  if (element->data(0, kRoleEntree).isValid()) {
    apercu_->choisir(element->data(0, kRoleEntree).toInt(), choix);
  } else {
    const Sorte sorte = Sorte(element->data(0, kRoleSorte).toInt());
    const Etat etat = Etat(element->data(0, kRoleEtat).toInt());
    apercu_->choisirGroupe(sorte, etat, choix);
    // Chaque fiche du groupe montre le choix qu'elle a maintenant.
    for (int i = 0; i < element->childCount(); ++i)
      if (auto* fille = qobject_cast<QComboBox*>(liste_->itemWidget(element->child(i), kColonneChoix)))
        fille->setCurrentIndex(std::max(0, fille->findData(int(choix))));
  }
  // setCurrentItem raises no signal when the row is already current, so montrerFiche is called as
  // well; without it the name box would not open or close after the choice changes.
  liste_->setCurrentItem(element);
  montrerFiche(element);
  actualiserBilan();
}

// Copies the typed name into the entry of the current row. It does nothing on a heading or without
// a preview, so importerTout can call it at any moment.
void EcranImport::autreNomChange() {
  QTreeWidgetItem* element = liste_->currentItem();
  if (!apercu_ || !element || !element->data(0, kRoleEntree).isValid()) return;
  const int i = element->data(0, kRoleEntree).toInt();
  // For another choice the box is empty, and storing its text would erase a name typed earlier.
  if (apercu_->entrees[std::size_t(i)].choix != Choix::Renommer) return;
  // Gardé tel que tapé : « Importer » refuse un nom vide ou abîmé en nommant la fiche.
  apercu_->entrees[std::size_t(i)].autreNom = autreNom_->text().trimmed();
}

void EcranImport::actualiserBilan() {
  if (!apercu_) {
    bilan_->setText(fait_ ? bilan_->text() : QStringLiteral("Choisissez un fichier d'échange ou un CSV de sorts."));
    return;
  }
  // Indexed by the integer value of Etat, so the four states must be worth 0 to 3; a further state
  // would need a larger array.
  int compte[4] = {0, 0, 0, 0};
  for (const Entree& e : apercu_->entrees) ++compte[int(e.etat)];
  // With 2 new and 5 identical entries the text starts "2 nouvelle(s), 0 changée(s), 0 en conflit,
  // 5 identique(s)". The ending tests fait_ first, so a written preview says imported whatever
  // sansEffet() answers.
  bilan_->setText(QStringLiteral("%1 nouvelle(s), %2 changée(s), %3 en conflit, %4 identique(s)%5")
                      .arg(compte[int(Etat::Nouveau)])
                      .arg(compte[int(Etat::Change)])
                      .arg(compte[int(Etat::Conflit)])
                      .arg(compte[int(Etat::Identique)])
                      .arg(fait_ ? QStringLiteral(" : importé.") : apercu_->sansEffet() ? QStringLiteral(" : rien à écrire.") : QString()));
}

// Runs in a fixed order: save the pending name, stop if nothing would change, check the new names,
// back up, then write. Each early return leaves fait_ false and the choices in place, so the
// player can correct something and press the button again.
void EcranImport::importerTout() {
  if (!apercu_ || fait_) return;
  autreNomChange();  // le nom tapé sans quitter la boîte compte aussi
  if (apercu_->sansEffet()) {
    ui::afficherMessage(this, ui::Icone::Information,
                        QStringLiteral("Rien à importer : ce fichier n'apporte rien que vous n'ayez déjà, ou vous "
                                       "avez choisi de garder vos fiches."),
                        ui::Boutons::Ok, kTitre);
    return;
  }
  // All the new names are checked before the backup, so a bad one costs neither a backup nor a
  // partial import.
  for (const Entree& e : apercu_->entrees) {
    if (e.choix != Choix::Renommer) continue;
    if (e.autreNom.isEmpty() || !data::texteValide(e.autreNom)) {
      ui::afficherMessage(this, ui::Icone::Avertissement,
                          (e.autreNom.isEmpty() ? QStringLiteral("Le nom sous lequel importer « %1 » est vide : tapez-en un.")
                                                : QStringLiteral("Le nom sous lequel importer « %1 » : ") + data::kTexteInvalide)
                                  .arg(e.fiche.nom()) +
                              QStringLiteral("\nRien n'a été importé."),
                          ui::Boutons::Ok, kTitre);
      // The index comes from the distance between e and the start of the vector, which works
      // because the loop takes its entries by reference; with a copy the subtraction would mean
      // nothing.
      if (QTreeWidgetItem* element = elementDeLEntree(int(&e - apercu_->entrees.data()))) liste_->setCurrentItem(element);
      // The focus comes after the row is selected, since that selection is what fills and opens
      // the name box.
      autreNom_->setFocus();
      return;
    }
  }
  // Une sauvegarde avant toute écriture : l'import se défait en la restaurant.
  const data::ResultatSauvegarde sauvegarde = sauvegarderAvecAvancement(this, QStringLiteral("Sauvegarde avant l'import…"));
  // A cancelled backup stops the import just like a failed one, as there would be no earlier state
  // to restore; only the icon and the wording differ.
  if (!sauvegarde.reussie()) {
    ui::afficherMessage(this, sauvegarde.annulee ? ui::Icone::Information : ui::Icone::Erreur,
                        (sauvegarde.annulee ? QStringLiteral("La sauvegarde a été annulée")
                                            : QStringLiteral("La sauvegarde des données a échoué : ") + sauvegarde.erreur) +
                            QStringLiteral("\nRien n'a été importé."),
                        ui::Boutons::Ok, kTitre);
    return;
  }
  // Declared outside the block so that the counts outlive the progress bar and reach the final
  // message.
  BilanImport bilan;
  {
    ui::Avancement avancement(this, QStringLiteral("Import en cours…"));
    try {
      Bases bases = basesDuProgramme();
      // The messages below promise that nothing was written, so importer must write everything or
      // nothing whenever it throws. A change that lets it keep partial results would make them
      // false.
      bilan = importer(*apercu_, bases, avancement.progression());
    } catch (const data::Annulation&) {
      ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Import annulé : rien n'a été écrit."),
                          ui::Boutons::Ok, kTitre);
      return;
    } catch (const std::invalid_argument& e) {
      ui::afficherMessage(this, ui::Icone::Erreur, QString::fromUtf8(e.what()) + QStringLiteral("\nRien n'a été écrit."),
                          ui::Boutons::Ok, kTitre);
      return;
    } catch (const data::ErreurBase& e) {
      ui::afficherMessage(this, ui::Icone::Erreur,
                          QStringLiteral("L'import a échoué : ") + e.texte() + QStringLiteral("\nRien n'a été écrit."),
                          ui::Boutons::Ok, kTitre);
      return;
    }
  }
  // Set only after importer has returned normally; from here importerTout refuses to run again and
  // the screen closes without a question until another file is loaded.
  fait_ = true;
  actualiserBilan();
  // Chained arg() calls fill the lowest marker left, so the backup name goes in last and no later
  // call can mistake a part of it for a marker.
  ui::afficherMessage(this, ui::Icone::Information,
                      QStringLiteral("Import terminé : %1 fiche(s) ajoutée(s), %2 remplacée(s), %3 importée(s) sous un "
                                     "autre nom%4.\nLa sauvegarde « %5 » garde l'état d'avant.")
                          .arg(bilan.ajoutees)
                          .arg(bilan.remplacees)
                          .arg(bilan.renommees)
                          .arg((bilan.listeRemplacee ? QStringLiteral(", liste validée remplacée") : QString()) +
                               (bilan.reglesRemplacees ? QStringLiteral(", règles de la campagne remplacées") : QString()))
                          .arg(sauvegarde.nom),
                      ui::Boutons::Ok, kTitre);
}

// Asks only when choices would be lost: no preview, a preview already written or one without
// effect closes at once. Any answer other than Oui keeps the screen open.
bool EcranImport::accepterFermeture() {
  if (!apercu_ || fait_ || apercu_->sansEffet()) return true;
  return ui::afficherMessage(this, ui::Icone::Avertissement,
                             QStringLiteral("L'import n'a pas été fait : vos choix seront perdus.\nFermer quand même ?"),
                             ui::Boutons::OuiNon, kTitre) == ui::Reponse::Oui;
}

}  // namespace quelvane::echange
