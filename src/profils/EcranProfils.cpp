/*
 * Screen that lists the stored caster profiles and lets the user create, change and delete them
 * through one detail form. Choosing a row reloads that profile from the database into the form,
 * and the write actions rebuild a Profil from the form before handing it to Profils, which accepts
 * it or returns a refusal. The uid of the current row is the shared state: when it is empty, the
 * form describes a new profile. The boxes depend on one another in a fixed order, class, then
 * priest type, then deity, then specialist, so a change in one refills those after it. Closing
 * compares the form with the stored profile before letting it go.
 */
#include "profils/EcranProfils.h"

#include "data/Base.h"
#include "priestlist/logique/RequetesListe.h"
#include "profils/SortsDuJour.h"
#include "ui/Boites.h"
#include "ui/Clic.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quelvane::profils {

namespace {

constexpr int kLimiteNom = 60;
constexpr int kLimiteNotes = 4000;

// School and deity appear only for the classes that use them and only when filled in, so a profile
// left without them reads simply as name, class and level.
QString resume(const Profil& p) {
  QString quoi = texteClasse(p.classe);
  if (p.classe == Classe::Specialiste && !p.ecole.isEmpty()) quoi += QStringLiteral(" (%1)").arg(p.ecole);
  if (p.estPretre() && !p.divinite.isEmpty()) quoi += QStringLiteral(" de %1").arg(p.divinite);
  return QStringLiteral("%1 — %2, niveau %3").arg(p.nom, quoi).arg(p.niveau);
}

QComboBox* choix(const QString& nom, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(nom);
  c->setFont(ui::style::police(ui::style::kArial, 10, true));
  c->setMinimumWidth(230);
  return c;
}

// A text the box does not offer gives index -1, which leaves nothing selected and an empty
// currentText(). The current index signal fires only if the index really changes, so callers
// cannot count on it to refill the dependent boxes.
void choisirTexte(QComboBox* boite, const QString& texte) {
  const int i = boite->findText(texte);
  boite->setCurrentIndex(i);
}

}  // namespace

EcranProfils::EcranProfils() : Ecran(ui::NomEcran::Profils, QStringLiteral("Profils des Lanceurs de Sorts")) {
  auto* colonne = ui::style::colonneEcran(this, ui::style::Marges::Serrees);
  colonne->addWidget(ui::style::titre(QStringLiteral("Les Lanceurs de Sorts"), this, 18));

  auto* panneau = new ui::style::Panneau(this);
  auto* grille = ui::style::grilleDans(panneau, 8);
  grille->setHorizontalSpacing(10);
  grille->setVerticalSpacing(5);

  liste_ = new QListWidget(panneau);
  liste_->setObjectName(QStringLiteral("LProfils"));
  liste_->setFont(ui::style::police(ui::style::kArial, 9, true));
  liste_->setFixedWidth(260);
  grille->addWidget(liste_, 0, 0, 9, 1);

  auto ligne = [&](int rang, const QString& texte, QWidget* boite) {
    QLabel* legende = ui::style::legende(texte, panneau, 10);
    legende->setBuddy(boite);
    grille->addWidget(legende, rang, 1);
    grille->addWidget(boite, rang, 2);
    return legende;
  };
  nom_ = new QLineEdit(panneau);
  nom_->setObjectName(QStringLiteral("TNom"));
  nom_->setMaxLength(kLimiteNom);
  ligne(0, QStringLiteral("Nom"), nom_);
  classe_ = choix(QStringLiteral("CClasse"), panneau);
  // The enum value travels as item data and is what the form reads back. montrer() finds the entry
  // by its label instead, so both must take that label from texteClasse().
  for (Classe c : {Classe::Mage, Classe::Specialiste, Classe::Pretre, Classe::PretreSpecialiste})
    classe_->addItem(texteClasse(c), static_cast<int>(c));
  ligne(1, QStringLiteral("Classe"), classe_);
  ecole_ = choix(QStringLiteral("CEcole"), panneau);
  ligne(2, QStringLiteral("Ecole"), ecole_);
  lanceur_ = choix(QStringLiteral("CLanceur"), panneau);
  ligne(3, QStringLiteral("Type de prêtre"), lanceur_);
  divinite_ = choix(QStringLiteral("CDivinité"), panneau);
  ligne(4, QStringLiteral("Divinité"), divinite_);
  specialite_ = choix(QStringLiteral("CSpécialiste"), panneau);
  ligne(5, QStringLiteral("Prêtre spécialiste"), specialite_);
  niveau_ = new QSpinBox(panneau);
  niveau_->setObjectName(QStringLiteral("SNiveau"));
  niveau_->setRange(kNiveauLanceurMin, kNiveauLanceurMax);
  ligne(6, QStringLiteral("Niveau (1-20)"), niveau_);
  carac_ = new QSpinBox(panneau);
  carac_->setObjectName(QStringLiteral("SCaractéristique"));
  carac_->setRange(kCaracteristiqueMin, kCaracteristiqueMax);
  carac_->setValue(12);
  legendeCarac_ = ligne(7, QStringLiteral("Intelligence"), carac_);
  legendeCarac_->setObjectName(QStringLiteral("LCaractéristique"));
  notes_ = new QPlainTextEdit(panneau);
  notes_->setObjectName(QStringLiteral("TNotes"));
  notes_->setFixedHeight(70);
  ligne(8, QStringLiteral("Notes"), notes_);
  colonne->addWidget(panneau);

  auto* boutons = rangeeRetour(QStringLiteral("Retour Menu Précédent"), 8);
  boutons->addWidget(boutonImage(QStringLiteral("CNouveau"), ui::Image::Visualiser, QStringLiteral("Nouveau Profil (vide le détail)"),
                                 [this] { nouveau(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Ajouter ce Profil"),
                                 [this] { ajouter(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CModif"), ui::Image::Modifier, QStringLiteral("Enregistrer les modifications du Profil"),
                                 [this] { modifier(); }));
  boutons->addWidget(boutonImage(QStringLiteral("CSupp"), ui::Image::Supprimer, QStringLiteral("Supprimer le Profil"),
                                 [this] { supprimer(); }));
  boutonsProfil_ = new QHBoxLayout;
  boutons->addLayout(boutonsProfil_);
  // Les sorts du jour du profil choisi ; l'écran des profils reste chargé, rien de tapé ne s'y perd.
  boutonsProfil_->addWidget(boutonImage(QStringLiteral("CSortsJour"), ui::Image::Sorts, QStringLiteral("Sorts du jour"), [this] {
    if (profilChoisi().isEmpty())
      ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Choisissez d'abord un profil dans la liste."));
    else
      ouvrirSortsDuJour(this, profilChoisi());
  }));
  boutons->addWidget(boutonImage(QStringLiteral("CRègles"), ui::Image::Parametres, QStringLiteral("Règles de la Campagne"),
                                 [this] { ui::Ecrans::ouvrir(ui::NomEcran::ReglesCampagne, this, ui::Ouverture::ResterDessous); }));
  colonne->addLayout(boutons);

  // The row is -1 when nothing is current any more, and the form is then left as it is. If the
  // profile can no longer be found in the database, the form is not touched either.
  relier(liste_, &QListWidget::currentRowChanged, [this](int rang) {
    if (rang < 0) return;
    ui::jouerClic();
    if (const auto p = Profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts()).profil(profilChoisi()))
      montrer(*p);
  });
  // Connected last, once every box exists, because these handlers read and refill several of them.
  relier(classe_, &QComboBox::currentIndexChanged, [this] { adapterALaClasse(); });
  relier(lanceur_, &QComboBox::currentIndexChanged, [this] { remplirDivinites(); });
  relier(divinite_, &QComboBox::currentIndexChanged, [this] { remplirSpecialistes(); });
}

bool EcranProfils::chargement() {
  ecole_->clear();
  ecole_->addItem(QString());
  for (const Specialite& s : TablesRegles::programme().specialites()) ecole_->addItem(s.ecole);
  lanceur_->clear();
  lanceur_->addItem(QString());
  QStringList types = priestlist::typesDePretres(ui::etat().donnees.baseSorts());
  // The specialist priest is a class of its own on this screen, and profilSaisi() sets that type
  // itself. removeAll() also takes out a table row bearing the same name, since typesDePretres()
  // does not merge repeats.
  types.removeAll(priestlist::kPretreSpecialiste);
  lanceur_->addItems(types);
  adapterALaClasse();
  lister();
  return true;
}

QString EcranProfils::profilChoisi() const {
  const QListWidgetItem* element = liste_->currentItem();
  // An empty uid means that no profile is chosen, and the other methods test for exactly that.
  return element ? element->data(Qt::UserRole).toString() : QString();
}

void EcranProfils::lister(const QString& garder) {
  // Without the blocker, clearing the list and choosing the kept row again would run the row
  // handler, play the click and reload the form over what was typed.
  const QSignalBlocker bloque(liste_);
  liste_->clear();
  for (const Profil& p : Profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts()).liste()) {
    auto* element = new QListWidgetItem(resume(p), liste_);
    element->setData(Qt::UserRole, p.uid);
    if (p.uid == garder) liste_->setCurrentItem(element);
  }
}

void EcranProfils::adapterALaClasse() {
  const auto classe = static_cast<Classe>(classe_->currentData().toInt());
  const bool mage = classe == Classe::Mage || classe == Classe::Specialiste;
  ecole_->setEnabled(classe == Classe::Specialiste);
  lanceur_->setEnabled(classe == Classe::Pretre);
  divinite_->setEnabled(!mage);
  // This must be set before remplirDivinites(), which ends in remplirSpecialistes(), where the
  // enabled state of this box decides whether any specialist is listed.
  specialite_->setEnabled(classe == Classe::PretreSpecialiste);
  legendeCarac_->setText(mage ? QStringLiteral("Intelligence") : QStringLiteral("Sagesse"));
  remplirDivinites();
}

// Rebuilds the deities for the current class and priest type, keeping the one already chosen if it
// is still offered. If it is not, choisirTexte() leaves the box without a selection, and the
// specialists are then emptied too.
void EcranProfils::remplirDivinites() {
  const auto classe = static_cast<Classe>(classe_->currentData().toInt());
  const QString garde = divinite_->currentText();
  // Each clear, insertion and selection could otherwise start remplirSpecialistes() on a
  // half-filled box. The single call at the end replaces them.
  const QSignalBlocker bloque(divinite_);
  divinite_->clear();
  divinite_->addItem(QString());
  // For a specialist priest the type box is disabled but may still show the type of an earlier
  // choice, so the class decides here and the box is ignored.
  const QString type = classe == Classe::PretreSpecialiste ? priestlist::kPretreSpecialiste : lanceur_->currentText();
  if (classe == Classe::Pretre || classe == Classe::PretreSpecialiste)
    if (!type.isEmpty())
      for (const priestlist::DiviniteListe& d : priestlist::divinitesOffertes(ui::etat().donnees.baseSorts(), type))
        divinite_->addItem(d.nom);
  choisirTexte(divinite_, garde);
  remplirSpecialistes();
}

// No signal blocker is needed here, as the constructor connects nothing to this box. The blank
// first entry stands for no specialist, and it is the only entry when the class or an empty deity
// rules specialists out.
void EcranProfils::remplirSpecialistes() {
  const QString garde = specialite_->currentText();
  specialite_->clear();
  specialite_->addItem(QString());
  if (specialite_->isEnabled() && !divinite_->currentText().isEmpty())
    specialite_->addItems(priestlist::specialistesDe(ui::etat().donnees.baseSorts(), divinite_->currentText()));
  choisirTexte(specialite_, garde);
}

// The order matters: a deity can be chosen only once the class and type have filled its box, and a
// specialist only once the deity is set. The explicit refills are there because choosing a value
// that is already current emits no signal. For a specialist priest the stored type is absent from
// the type box, which goes blank, yet the deities still load because remplirDivinites() goes by
// the class.
void EcranProfils::montrer(const Profil& p) {
  choisirTexte(classe_, texteClasse(p.classe));
  ui::ecrireTexte(nom_, p.nom, kLimiteNom);
  choisirTexte(ecole_, p.ecole);
  choisirTexte(lanceur_, p.lanceur);
  remplirDivinites();
  choisirTexte(divinite_, p.divinite);
  remplirSpecialistes();
  choisirTexte(specialite_, p.specialite);
  niveau_->setValue(p.niveau);
  // One spin box serves both characteristics, and a missing value is shown as the minimum allowed.
  carac_->setValue(p.estMage() ? p.intelligence.value_or(kCaracteristiqueMin) : p.sagesse.value_or(kCaracteristiqueMin));
  ui::ecrireTexte(notes_, p.notes, kLimiteNotes);
}

// Reads only the boxes that count for the chosen class, because disabled ones keep their old text.
// Going from specialist to plain mage, for example, leaves the school visible but gives a profile
// with an empty ecole.
Profil EcranProfils::profilSaisi() const {
  Profil p;
  p.uid = profilChoisi();
  p.nom = ui::lireTexte(nom_).trimmed();
  p.classe = static_cast<Classe>(classe_->currentData().toInt());
  if (p.classe == Classe::Specialiste) p.ecole = ecole_->currentText();
  if (p.classe == Classe::Pretre) p.lanceur = lanceur_->currentText();
  if (p.classe == Classe::PretreSpecialiste) p.lanceur = priestlist::kPretreSpecialiste;
  if (p.estPretre()) p.divinite = divinite_->currentText();
  if (p.classe == Classe::PretreSpecialiste) p.specialite = specialite_->currentText();
  p.niveau = niveau_->value();
  if (p.estMage())
    p.intelligence = carac_->value();
  else
    p.sagesse = carac_->value();
  p.notes = ui::lireTexte(notes_);
  return p;
}

// Returns true when the entry is refused. The message has then been shown and the focus moved, so
// the caller only has to stop.
bool EcranProfils::texteRefuse() {
  // Un texte qui ne peut pas être gardé tel quel est refusé avant les règles, dans sa boîte.
  for (QWidget* boite : {static_cast<QWidget*>(nom_), static_cast<QWidget*>(notes_)}) {
    if (!data::texteValide(ui::lireTexte(boite))) {
      ui::afficherMessage(this, ui::Icone::Erreur, data::kTexteInvalide, ui::Boutons::Ok, ui::kTitreAttention);
      boite->setFocus();
      return true;
    }
  }
  return false;
}

void EcranProfils::direRefus(const QString& message, ChampProfil champ) {
  ui::afficherMessage(this, ui::Icone::Avertissement, message, ui::Boutons::Ok, ui::kTitreAttention);
  QWidget* boite = nom_;
  switch (champ) {
    case ChampProfil::Nom: boite = nom_; break;
    case ChampProfil::Niveau: boite = niveau_; break;
    case ChampProfil::Caracteristique: boite = carac_; break;
    case ChampProfil::Ecole: boite = ecole_; break;
    case ChampProfil::Lanceur: boite = lanceur_; break;
    case ChampProfil::Divinite: boite = divinite_; break;
    case ChampProfil::Specialite: boite = specialite_; break;
  }
  boite->setFocus();
}

void EcranProfils::nouveau() {
  {
    const QSignalBlocker bloque(liste_);
    // With no current row, profilChoisi() becomes empty, so accepting to save on closing will add
    // a profile instead of changing the previous one. The class, the priest boxes and the
    // characteristic keep their values.
    liste_->setCurrentRow(-1);
    liste_->clearSelection();
  }
  nom_->clear();
  notes_->clear();
  niveau_->setValue(kNiveauLanceurMin);
  nom_->setFocus();
}

bool EcranProfils::ajouter() {
  if (texteRefuse()) return false;
  Profil p = profilSaisi();
  // The form may still carry the uid of the chosen row. Clearing it lets a displayed profile serve
  // as the model for a new one.
  p.uid.clear();
  return ecrire(p, [](Profils& profils, Profil& q) { return profils.ajouter(q); });
}

// Common path for adding and changing: the callback returns a message on refusal and nothing on
// success. The field at fault is asked of the same Profils object that refused, so the object must
// outlive the callback.
bool EcranProfils::ecrire(Profil& p, const std::function<std::optional<QString>(Profils&, Profil&)>& ecriture) {
  Profils profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts());
  if (const auto refus = ecriture(profils, p)) {
    direRefus(*refus, profils.champEnFaute());
    return false;
  }
  // The uid is read after the write, from the profile the callback was able to change, so that the
  // saved profile becomes the current row.
  lister(p.uid);
  return true;
}

bool EcranProfils::modifier() {
  if (profilChoisi().isEmpty()) {
    ui::afficherMessage(this, ui::Icone::Avertissement, QStringLiteral("Choisissez d'abord le profil à modifier."),
                        ui::Boutons::Ok, ui::kTitreAttention);
    return false;
  }
  if (texteRefuse()) return false;
  Profil p = profilSaisi();
  return ecrire(p, [](Profils& profils, Profil& q) { return profils.modifier(q); });
}

bool EcranProfils::saisieChangee() const {
  const Profil saisi = profilSaisi();
  // For a new profile only the name and the notes count as typed work. A class or level changed
  // alone does not raise the question on closing.
  if (saisi.uid.isEmpty()) return !saisi.nom.isEmpty() || !saisi.notes.isEmpty();
  const auto range = Profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts()).profil(saisi.uid);
  // The chosen profile is no longer in the database, so there is nothing to compare with and
  // closing goes ahead without a question.
  if (!range) return false;
  // Both profiles are reduced to the same list of texts. The name is trimmed because profilSaisi()
  // trims it, and a missing characteristic becomes 0 on both sides: a mage without sagesse gives
  // "0" twice, hence no difference.
  auto cle = [](const Profil& p) {
    return QStringList{p.nom.trimmed(), texteClasse(p.classe), p.ecole, p.lanceur, p.divinite, p.specialite,
                       QString::number(p.niveau), QString::number(p.intelligence.value_or(0)),
                       QString::number(p.sagesse.value_or(0)), p.notes};
  };
  return cle(saisi) != cle(*range);
}

bool EcranProfils::accepterFermeture() {
  if (!saisieChangee()) return true;
  // Ce qui a été tapé ne part pas sans question ; un refus à l'enregistrement garde l'écran ouvert.
  switch (ui::demanderEnregistrement(this, QStringLiteral("Le profil affiché a été changé sans être enregistré. "
                                                          "L'enregistrer ?"),
                                     ui::kTitreAttention)) {
    case ui::Reponse::Enregistrer:
      // The result of the write decides the closing: a refusal returns false, and the user stays
      // on the field at fault.
      return profilChoisi().isEmpty() ? ajouter() : modifier();
    case ui::Reponse::Abandonner:
      return true;
    default:
      return false;
  }
}

void EcranProfils::supprimer() {
  const QString uid = profilChoisi();
  if (uid.isEmpty()) return;  // aucun profil choisi : rien à supprimer
  if (!ui::confirmerDestruction(this, ui::Icone::Question,
                                QStringLiteral("Désirez-vous réellement supprimer le profil « %1 » ?\n\nSes sorts "
                                               "manqués et ses sorts du jour partent avec lui.")
                                    .arg(liste_->currentItem()->text()),
                                ui::kTitreAttention))
    return;
  Profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts()).supprimer(uid);
  lister();
  // The form must be emptied as well: with no row chosen, the deleted profile's name left in it
  // would look like a new, unsaved profile to saisieChangee().
  nouveau();
}

}  // namespace quelvane::profils
