// Captures des sorts du jour : un illusionniste dont le livre sauvegardé vient des sorts du programme,
// son jour à moitié préparé avec un sort lancé, et un ensemble enregistré.
#include "captures/Captures.h"
#include "profils/SortsDuJour.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "spellbook/logique/LivreRegle.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

namespace quelvane::captures {

namespace {

// Builds a spell book from the reference spells, saves it under a name, registers a specialist
// profile as its owner, then opens the day's screen for that profile. The book, profile and owner
// have to exist before the screen opens. Two images come out: one before any spell is prepared,
// one after some are prepared, one is toggled and a set is stored. A refused profile, a database
// error or a missing screen ends the step early through echec, which makes the whole run return 1.
void capturerJour(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  ui::EtatApplication& e = ui::etat();
  QString uid;
  try {
    // Le livre : quelques sorts de chaque niveau des sorts du programme, sauvegardé pour le profil.
    data::Base& livre = e.donnees.baseLivre();
    livre.transaction([&] {
      livre.executer(QStringLiteral("DELETE FROM TempLivre"));
      for (int n = 1; n <= 4; ++n)
        e.donnees.baseSorts().parcourir(
            QStringLiteral("SELECT Sort, Niveau, Ecole FROM Magicien WHERE Niveau = ?1 ORDER BY rowid LIMIT 4"), {n},
            [&](const QVariantList& v) {
              // Four levels with at most four spells each give at most 16 rows; at a fixed 2 pages
              // per spell, that is 32 pages.
              livre.executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES (?1, ?2, ?3, 2)"),
                             {v.at(0), v.at(1), v.at(2)});
            });
    });
    const QString sauve = ui::dossierSauve();
    QDir().mkpath(sauve);
    QFile::remove(sauve + QStringLiteral("/Grimoire d'Élodie.mdb"));
    // SQLite refuses VACUUM inside a transaction and refuses a target that already holds data,
    // hence its place after the block and the removal just before.
    livre.valeur(QStringLiteral("VACUUM INTO ?1"), {sauve + QStringLiteral("/Grimoire d'Élodie.mdb")});
    profils::Profil p;
    p.nom = QStringLiteral("Élodie");
    p.classe = profils::Classe::Specialiste;
    p.ecole = QStringLiteral("Illusion");
    p.niveau = 7;
    p.intelligence = 17;
    profils::Profils profils(e.donnees.baseJoueur(), e.donnees.baseSorts());
    if (const auto refus = profils.ajouter(p)) {
      captures.echec(QStringLiteral("Profil refusé : ") + *refus);
      return;
    }
    uid = p.uid;
    spellbook::fixerProprietaireEnCours(e.donnees.baseJoueur(), uid);
    spellbook::noterProprietaireSauve(e.donnees.baseJoueur(), QStringLiteral("Grimoire d'Élodie"));
  } catch (const data::ErreurBase& erreur) {
    captures.echec(QStringLiteral("Sorts du jour : ") + erreur.texte());
    return;
  }
  auto* ecran = profils::ouvrirSortsDuJour(menu, uid);
  if (!ecran) {
    captures.echec(QStringLiteral("SortsDuJour absent"));
    return;
  }
  QApplication::processEvents();
  captures.ecrire(&fond, QStringLiteral("SortsDuJour-Vide"));
  auto* possibles = ecran->findChild<QTreeWidget*>(QStringLiteral("LPossibles"));
  int prepares = 0;
  for (int g = 0; possibles && g < possibles->topLevelItemCount(); ++g)
    for (int i = 0; i < possibles->topLevelItem(g)->childCount() && i < (g < 3 ? 2 : 1); ++i) {
      // Items are looked up again by index on each pass, so no pointer is kept across
      // preparerChoisi. Groups 0 to 2 give up to two spells and later ones one: five full groups
      // give 2+2+2+1+1 = 8.
      possibles->setCurrentItem(possibles->topLevelItem(g)->child(i));
      ecran->preparerChoisi();
      ++prepares;
    }
  auto* jour = ecran->findChild<QTreeWidget*>(QStringLiteral("LJour"));
  if (jour && jour->topLevelItemCount() > 0) {
    jour->setCurrentItem(jour->topLevelItem(0));
    ecran->basculerChoisi();
  }
  ecran->findChild<QLineEdit*>(QStringLiteral("TEnsemble"))->setText(QStringLiteral("Donjon"));
  ecran->enregistrerEnsemble();
  QApplication::processEvents();
  // A missing tree also ends up here, since the loop then never runs; the image is still written.
  if (prepares == 0) captures.echec(QStringLiteral("Sorts du jour : aucun sort possible"));
  captures.ecrire(&fond, QStringLiteral("SortsDuJour-Prepare"));
  fermerEcran(ecran);
}

const InscriptionCaptures inscription("Jour", capturerJour, {&ui::NomEcran::SortsDuJour});

}  // namespace

}  // namespace quelvane::captures
