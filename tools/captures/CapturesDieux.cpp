// Captures des divinités et des lanceurs : le navigateur avec un panthéon choisi, la fiche d'une
// divinité avec son symbole, une divinité nouvelle (symbole de repli), la consultation et la feuille ;
// les listes des spécialistes et des lanceurs, leurs fiches en création avec des sphères déposées puis
// en consultation après l'enregistrement.
#include "catalogue/GenreEcrans.h"
#include "ui/OuvertureFiche.h"
#include "captures/Captures.h"
#include "deities/ChoixDieux.h"
#include "deities/Dieux.h"
#include "deities/FicheAcces.h"
#include "deities/ListesAcces.h"
#include "deities/logique/Divinites.h"
#include "priestlist/EditeurSpheres.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace quelvane::captures {

namespace {

// Selects the first row whose text equals texte exactly. When nothing matches it returns false and
// leaves the current row as it was, so a caller can turn the missing data into a reported failure.
// The liste pointer is used unchecked, so it must not be null.
bool choisirLigne(QListWidget* liste, const QString& texte) {
  const auto trouvees = liste->findItems(texte, Qt::MatchExactly);
  if (trouvees.isEmpty()) return false;
  liste->setCurrentItem(trouvees.first());  // comme au clavier : la liste voisine se lit
  liste->scrollToItem(trouvees.first());
  return true;
}

// Same contract for a tree. Without Qt::MatchRecursive the search covers top-level rows only, and
// it compares column 0, so a name shown in another column or in a child row is not found.
bool choisirLigne(QTreeWidget* liste, const QString& texte) {
  const auto trouvees = liste->findItems(texte, Qt::MatchExactly, 0);
  if (trouvees.isEmpty()) return false;
  liste->setCurrentItem(trouvees.first());
  liste->scrollToItem(trouvees.first());
  return true;
}

// click() runs the connected slots before it returns; the event pass then handles what they
// queued. A missing button raises no error here, which is why callers look up the expected screen
// afterwards and test it for null.
void cliquer(QWidget* ecran, const char* bouton) {
  if (auto* b = ecran->findChild<QToolButton*>(QString::fromUtf8(bouton))) b->click();
  QApplication::processEvents();
}

// Dépose ces sphères, comme la souris, dans la liste des majeures ou des mineures.
void deposer(priestlist::EditeurSpheres& editeur, const QStringList& spheres, bool majeures) {
  for (const QString& s : spheres) {
    // The lookup is redone for each sphere, so no item pointer is kept across a deposit that may
    // change the list.
    const auto trouvees = editeur.disponibles()->findItems(s, Qt::MatchExactly, 0);
    if (trouvees.isEmpty()) continue;
    // editeur.deposer() is given only the destination list, so the sphere has to be made current
    // beforehand.
    editeur.disponibles()->setCurrentItem(trouvees.first());
    editeur.deposer(majeures ? editeur.majeures() : editeur.mineures());
  }
}

void capturerDivinites(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  auto* autres = ui::Ecrans::ouvrir(ui::NomEcran::Autres, menu);
  auto* nav = qobject_cast<deities::ChoixDieux*>(ui::Ecrans::ouvrir(ui::NomEcran::ChoixDieux, autres));
  // A null here covers both a screen that did not open and one of another type, since qobject_cast
  // passes null through.
  if (nav == nullptr) {
    captures.echec(QStringLiteral("ChoixDieux ne s'ouvre pas"));
    return;
  }
  auto* pantheons = nav->findChild<QListWidget*>(QStringLiteral("LPant"));
  auto* divinites = nav->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  // The order matters: choosing the pantheon fills the list of divinities, and || evaluates its
  // left side first, so Mystra is searched for only once the Faerûnien rows are there.
  if (!choisirLigne(pantheons, QStringLiteral("Faerûnien")) || !choisirLigne(divinites, QStringLiteral("Mystra"))) {
    captures.echec(QStringLiteral("Faerûnien ou Mystra absents des données"));
    return;
  }
  captures.ecrire(&fond, QStringLiteral("ChoixDieux-Faerûnien"));

  cliquer(nav, "COuvrir");
  if (auto* fiche = ui::Ecrans::charge<deities::Dieux>(ui::NomEcran::Dieux)) {
    captures.ecrire(&fond, QStringLiteral("Dieux-Modif"));
    captures.ecrireFeuille(fiche->remplirFeuille(), QStringLiteral("DieuxImp"));
    // Closed before CNouveau is clicked, because the next lookup uses the same screen name and
    // must find the new record, not this one.
    fermerEcran(fiche);
  }
  cliquer(nav, "CNouveau");
  if (auto* fiche = ui::Ecrans::charge<deities::Dieux>(ui::NomEcran::Dieux)) {
    captures.ecrire(&fond, QStringLiteral("Dieux-Ajout"));
    fermerEcran(fiche);
  }
  // Closed in reverse order of opening: nav was opened from autres.
  fermerEcran(nav);
  fermerEcran(autres);

  // La consultation, comme la liste du prêtre l'ouvre : restée dessous.
  try {
    data::Base& base = ui::etat().donnees.baseSorts();
    const auto ligne = deities::trouverDivinite(base, QStringLiteral("Tempus"), QStringLiteral("Faerûnien"));
    // Throwing turns an empty result into the same failure as a database error, so the single
    // catch below reports both and ligne can be dereferenced after this point.
    if (!ligne) throw data::ErreurBase(QStringLiteral("aucune ligne"));
    if (auto* vue = ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, menu,
                                           {ui::GenreFiche::Divinite, ui::ModeFiche::Consultation, ligne,
                                            deities::textesDivinite(base, *ligne), ui::Ouverture::ResterDessous})) {
      captures.ecrire(&fond, QStringLiteral("Dieux-LDieux"));
      fermerEcran(vue);
    }
  } catch (const data::ErreurBase& e) {
    captures.echec(QStringLiteral("Tempus introuvable : ") + e.texte());
  }
}

// Une fiche d'accès en création avec des sphères déposées, enregistrée, puis rouverte en consultation.
void capturerFicheAcces(Captures& captures, QWidget& fond, ui::Ecran* liste, QTreeWidget* noms, const QString& nom,
                        const ui::NomEcran& nomFiche) {
  // Takes one record through its whole cycle from liste: create, save, find again, reopen. The
  // argument noms is the tree inside liste where the saved name must appear, and nom is both typed
  // into the form and searched for afterwards.
  cliquer(liste, "CNouveau");
  auto* fiche = ui::Ecrans::charge<deities::FicheAcces>(nomFiche);
  if (fiche == nullptr) {
    captures.echec(nomFiche.texte() + QStringLiteral(" ne s'ouvre pas"));
    return;
  }
  if (auto* boite = fiche->findChild<QLineEdit*>(fiche->genre() == deities::GenreAcces::Specialiste
                                                     ? QStringLiteral("TSpéc")
                                                     : QStringLiteral("TLanc")))
    boite->setText(nom);
  deposer(fiche->editeur(), {QStringLiteral("Générale"), QStringLiteral("Soleil"), QStringLiteral("Soins")}, true);
  deposer(fiche->editeur(), {QStringLiteral("Protection"), QStringLiteral("Divination")}, false);
  captures.ecrire(&fond, nomFiche.texte() + QStringLiteral("-Création"));
  cliquer(fiche, "CAjout");  // enregistre et revient à la liste
  if (fiche->genre() == deities::GenreAcces::Specialiste) {
    // La liste des spécialistes ne se relit qu'au choix d'une divinité.
    auto* divinites = liste->findChild<QListWidget*>(QStringLiteral("LPant"));
    const QString choisie = divinites->currentItem() ? divinites->currentItem()->text() : QString();
    // Choosing the row that is already current would emit no change signal, so the selection is
    // cleared first. With Lathandre current, its text is kept, the current item becomes null, then
    // Lathandre is chosen again and the list is reread.
    divinites->setCurrentItem(nullptr);
    choisirLigne(divinites, choisie);
  }
  // This also checks the save: a name missing from the tree is recorded as a failure. The selected
  // row is the one COuvrir then opens.
  if (!choisirLigne(noms, nom)) {
    captures.echec(nom + QStringLiteral(" n'est pas listé après son enregistrement"));
    return;
  }
  cliquer(liste, "COuvrir");
  if (auto* vue = ui::Ecrans::charge<deities::FicheAcces>(nomFiche)) {
    captures.ecrire(&fond, nomFiche.texte() + QStringLiteral("-Consultation"));
    fermerEcran(vue);
  }
}

void capturerLanceurs(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  auto* autres = ui::Ecrans::ouvrir(ui::NomEcran::Autres, menu);
  auto* parametres = ui::Ecrans::ouvrir(ui::NomEcran::Parametres, autres);

  if (auto* specialistes = ui::Ecrans::ouvrir(ui::NomEcran::PSpecialListe, parametres)) {
    // This choice also serves capturerFicheAcces, which reads the current divinity back from LPant
    // to refresh the list after saving.
    choisirLigne(specialistes->findChild<QListWidget*>(QStringLiteral("LPant")), QStringLiteral("Lathandre"));
    captures.ecrire(&fond, QStringLiteral("PSpécialListe-Lathandre"));
    capturerFicheAcces(captures, fond, specialistes, specialistes->findChild<QTreeWidget*>(QStringLiteral("ListView1")),
                       QStringLiteral("Aube nouvelle"), ui::NomEcran::PSpecialVisual);
    fermerEcran(specialistes);
  }
  // No divinity is chosen for this list; the LPant refresh in capturerFicheAcces is reserved for
  // the Specialiste kind.
  if (auto* lanceurs = ui::Ecrans::ouvrir(ui::NomEcran::LanceurListe, parametres)) {
    captures.ecrire(&fond, QStringLiteral("LanceurListe"));
    capturerFicheAcces(captures, fond, lanceurs, lanceurs->findChild<QTreeWidget*>(QStringLiteral("ListView1")),
                       QStringLiteral("Prêcheur"), ui::NomEcran::LanceurVisual);
    fermerEcran(lanceurs);
  }
  fermerEcran(parametres);
  fermerEcran(autres);
}

void capturer(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  capturerDivinites(captures, fond, menu);
  capturerLanceurs(captures, fond, menu);
}

// Constructing this namespace-scope object registers the step, with no explicit call needed. The
// "5-" prefix places it between "2-catalogue" and "9-echange". Autres and Parametres are opened on
// the way but not declared, so this entry does not exempt them from the tool's default capture.
const InscriptionCaptures inscription("5-divinites", &capturer,
                                      {&ui::NomEcran::ChoixDieux, &ui::NomEcran::Dieux, &ui::NomEcran::PSpecialListe,
                                       &ui::NomEcran::PSpecialVisual, &ui::NomEcran::LanceurListe,
                                       &ui::NomEcran::LanceurVisual});

}  // namespace

}  // namespace quelvane::captures
