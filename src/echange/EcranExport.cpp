/*
 * Lets the user choose what to export, then writes it to an exchange file. The screen fills its
 * lists when loading, enables only the one beside the checked option, and turns that state into a
 * ChoixExport. exporterVersFichier does the rest from such a choice alone: it asks for the path,
 * builds the whole content in memory, writes it and reports the outcome. It depends on no widget
 * of the screen, only on a parent for its dialogs.
 */
#include "echange/EcranExport.h"

#include "echange/Travaux.h"
#include "spellbook/logique/LivresSauves.h"
#include "ui/Avancement.h"
#include "ui/ChoixFichier.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelvane::echange {

namespace {

const QString kTitre = QStringLiteral("Exporter");

// Receives its own copy of the list and sorts that. Names differing only by case count as equal,
// so their relative order is not fixed.
QStringList trie(QStringList noms) {
  QCollator ordre{QLocale(QLocale::French)};
  ordre.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(noms.begin(), noms.end(), [&](const QString& a, const QString& b) { return ordre.compare(a, b) < 0; });
  return noms;
}

QStringList pantheons() {
  QStringList noms;
  ui::etat().donnees.baseSorts().parcourir(
      QStringLiteral("SELECT DISTINCT Pant FROM \"Divinité\" WHERE Pant IS NOT NULL AND Pant <> ''"), {},
      [&](const QVariantList& v) { noms << v.value(0).toString(); });
  // Compares exactly: spellings that differ by case stay separate entries, each exportable under
  // its own text.
  noms.removeDuplicates();
  return trie(noms);
}

// Saves without a name are skipped, since the name is what choix() uses to designate the book.
QStringList livres() {
  QStringList noms;
  for (const spellbook::LivreSauve& livre : spellbook::livresSauves(ui::dossierSauve()))
    if (!livre.nom.isEmpty()) noms << livre.nom;
  return trie(noms);
}

// Les profils, dans l'ordre français de leurs noms : (nom, uid).
QList<std::pair<QString, QString>> profils() {
  // The uid travels with the name because names alone may not tell two profiles apart; the list
  // shows the first and the export uses the second.
  QList<std::pair<QString, QString>> liste;
  ui::etat().donnees.baseJoueur().parcourir(QStringLiteral("SELECT Nom, Uid FROM Profil"), {}, [&](const QVariantList& v) {
    liste << std::pair{v.value(0).toString(), v.value(1).toString()};
  });
  QCollator ordre{QLocale(QLocale::French)};
  ordre.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(liste.begin(), liste.end(), [&](const auto& a, const auto& b) { return ordre.compare(a.first, b.first) < 0; });
  return liste;
}

}  // namespace

// Returns true only once the file has been written. Giving up in the file dialog returns false
// silently, while a cancellation or an error shows a message first.
bool exporterVersFichier(QWidget* parent, const ChoixExport& choix, const QString& nomPropose) {
  const QString chemin = ui::demanderCheminEnregistrement(
      parent, QStringLiteral("Exporter vers un fichier d'échange"), QDir(dossierPropose()).filePath(nomPropose),
      QStringLiteral("Fichier d'échange Quelvane (*.json)"), QStringLiteral("json"));
  if (chemin.isEmpty()) return false;  // renoncé
  // Declared outside the block so that it outlives the progress display. The file is touched only
  // after the content is complete, which is why a cancelled or failed export can say that nothing
  // was written.
  QByteArray contenu;
  {
    // Lives until the end of this block, so it is gone before the file is written and the final
    // message appears. The progression it supplies is handed to exporter.
    ui::Avancement avancement(parent, QStringLiteral("Export en cours…"));
    try {
      Bases bases = basesDuProgramme();
      contenu = exporter(bases, choix, avancement.progression());
    } catch (const data::Annulation&) {
      ui::afficherMessage(parent, ui::Icone::Information, QStringLiteral("Export annulé : aucun fichier n'a été écrit."),
                          ui::Boutons::Ok, kTitre);
      return false;
    } catch (const data::ErreurBase& e) {
      ui::afficherMessage(parent, ui::Icone::Erreur,
                          QStringLiteral("L'export n'a pas pu lire les données : ") + e.texte() +
                              QStringLiteral("\nAucun fichier n'a été écrit."),
                          ui::Boutons::Ok, kTitre);
      return false;
    }
  }
  // ecrireExport returns an error text on failure and nothing on success, so entering this branch
  // means the write failed.
  if (const auto erreur = ecrireExport(chemin, contenu)) {
    ui::afficherMessage(parent, ui::Icone::Erreur,
                        QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : %2\nRien n'a été exporté.")
                            .arg(QDir::toNativeSeparators(chemin), *erreur),
                        ui::Boutons::Ok, kTitre);
    return false;
  }
  ui::afficherMessage(parent, ui::Icone::Information,
                      QStringLiteral("Les données ont été exportées dans\n") + QDir::toNativeSeparators(chemin),
                      ui::Boutons::Ok, kTitre);
  return true;
}

EcranExport::EcranExport() : Ecran(ui::NomEcran::Exporter, kTitre) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->addWidget(ui::style::titre(QStringLiteral("Exporter mes données"), this));
  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  grille->setContentsMargins(16, 14, 16, 14);
  auto* groupe = new QButtonGroup(this);
  const QStringList textes{QStringLiteral("Toutes mes données"), QStringLiteral("Une sorte de fiches :"),
                           QStringLiteral("Un panthéon :"), QStringLiteral("Un livre sauvegardé :"),
                           QStringLiteral("Des profils :")};
  // The index serves as button id, grid row and place in options_ all at once. The list for option
  // i is placed on row i below, and actualiser() and choix() test the same indexes, so reordering
  // the texts means changing all of them.
  for (int i = 0; i < 5; ++i) {
    options_[i] = new QRadioButton(textes[i], panneau);
    options_[i]->setObjectName(QStringLiteral("OPortée(%1)").arg(i));
    groupe->addButton(options_[i], i);
    grille->addWidget(options_[i], i, 0);
  }
  options_[0]->setChecked(true);
  sorte_ = new QComboBox(panneau);
  sorte_->setObjectName(QStringLiteral("LSorte"));
  // Each entry carries its number as data, which choix() converts back into a Sorte; the displayed
  // title is never parsed.
  for (int s = 0; s < kNombreSortes; ++s) sorte_->addItem(titreSorte(Sorte(s)), s);
  pantheon_ = new QComboBox(panneau);
  pantheon_->setObjectName(QStringLiteral("LPanthéon"));
  livre_ = new QComboBox(panneau);
  livre_->setObjectName(QStringLiteral("LLivre"));
  grille->addWidget(sorte_, 1, 1);
  grille->addWidget(pantheon_, 2, 1);
  profil_ = new QComboBox(panneau);
  profil_->setObjectName(QStringLiteral("LProfil"));
  grille->addWidget(livre_, 3, 1);
  grille->addWidget(profil_, 4, 1);
  grille->setColumnMinimumWidth(1, 260);
  colonne->addWidget(panneau);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(boutonImage(QStringLiteral("CExporter"), ui::Image::Enregistrer,
                                 QStringLiteral("Exporter vers un fichier d'échange"), [this] { exporterChoix(); }));
  boutons->addStretch();
  boutons->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                                 [this] { fermer(); }));
  colonne->addLayout(boutons);
  // idClicked answers clicks only, not the setChecked call above, so the initial state of the
  // lists is set by chargement().
  relier(groupe, &QButtonGroup::idClicked, [this] { actualiser(); });
}

bool EcranExport::chargement() {
  pantheon_->addItems(pantheons());
  livre_->addItems(livres());
  const auto lesProfils = profils();
  // The empty data stands for all profiles: choix() copies it into c.profil, and exporterChoix()
  // recognises it with isEmpty().
  profil_->addItem(QStringLiteral("Tous les profils"), QString());
  for (const auto& [nom, uid] : lesProfils) profil_->addItem(nom, uid);
  // Sans panthéon ni livre, l'option qui les vise n'a rien à exporter.
  options_[2]->setEnabled(pantheon_->count() > 0);
  options_[3]->setEnabled(livre_->count() > 0);
  // Tests the profiles read rather than the list's count, which is at least 1 because of the «
  // Tous les profils » entry.
  options_[4]->setEnabled(!lesProfils.isEmpty());
  actualiser();
  return true;
}

// Leaves usable only the list beside the checked option. With « Toutes mes données » checked, all
// four are greyed.
void EcranExport::actualiser() {
  sorte_->setEnabled(options_[1]->isChecked());
  pantheon_->setEnabled(options_[2]->isChecked());
  livre_->setEnabled(options_[3]->isChecked());
  profil_->setEnabled(options_[4]->isChecked());
}

// Fills in only the field that goes with the chosen scope. When option 0 is checked no branch
// applies, and the ChoixExport keeps its default values.
ChoixExport EcranExport::choix() const {
  using P = ChoixExport::Portee;
  ChoixExport c;
  if (options_[1]->isChecked()) {
    c.portee = P::Sorte;
    c.sorte = Sorte(sorte_->currentData().toInt());
  } else if (options_[2]->isChecked()) {
    c.portee = P::Pantheon;
    c.pantheon = pantheon_->currentText();
  } else if (options_[3]->isChecked()) {
    c.portee = P::Livre;
    c.livre = livre_->currentText();
  } else if (options_[4]->isChecked()) {
    c.portee = P::Profils;
    c.profil = profil_->currentData().toString();
  }
  return c;
}

// Reads the choice once, so the proposed name and the exported content describe the same
// selection. A pantheon « Nord/Sud » proposes « Panthéon Nord-Sud.json »: without the replacement,
// the slash would be read as a folder when the name is joined to the proposed directory.
void EcranExport::exporterChoix() {
  const ChoixExport c = choix();
  QString nom = QStringLiteral("Mes données Quelvane.json");
  if (c.portee == ChoixExport::Portee::Sorte) nom = titreSorte(c.sorte) + QStringLiteral(".json");
  if (c.portee == ChoixExport::Portee::Pantheon) nom = QStringLiteral("Panthéon ") + c.pantheon + QStringLiteral(".json");
  if (c.portee == ChoixExport::Portee::Livre) nom = QStringLiteral("Livre ") + c.livre + QStringLiteral(".json");
  // c.profil holds a uid, so the readable name is taken from the list instead: « Profil Alba.json
  // » for one profile, « Profils.json » for all of them.
  if (c.portee == ChoixExport::Portee::Profils)
    nom = c.profil.isEmpty() ? QStringLiteral("Profils.json") : QStringLiteral("Profil ") + profil_->currentText() + QStringLiteral(".json");
  // Un nom de panthéon ou de livre ne porte pas de dossier dans le nom proposé.
  nom.replace(u'/', u'-').replace(u'\\', u'-');
  exporterVersFichier(this, c, nom);
}

}  // namespace quelvane::echange
