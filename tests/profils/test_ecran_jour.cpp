// L'écran des sorts du jour, par ses vrais gestes : un illusionniste prépare depuis son livre sauvegardé
// (clavier et glisser-déposer), un niveau plein refuse, l'emplacement de l'école ne prend que l'école,
// l'ensemble est enregistré, renommé, rechargé après un redémarrage ; un sort lancé survit au
// redémarrage et « Repos » le rend ; un clerc prépare depuis la liste validée pour sa divinité ; la
// feuille du jour imprimée en PDF tient chaque sort préparé, une fois par emplacement.
#include "support/Banc.h"
#include "priestlist/logique/ListeValidee.h"
#include "profils/EcranProfils.h"
#include "profils/SortsDuJour.h"
#include "ui/ChoixCartes.h"
#include "profils/logique/Profils.h"
#include "spellbook/logique/LivreRegle.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quelvane;
using namespace quelvane::test;

namespace {

// Le joueur : le programme jetable, ses bases, et ce qu'il fait sur l'écran du jour.
struct Joueur {
  // Members are destroyed in reverse order, so the connection held below goes before the bench
  // whose file it has open. Keep this order if members are added.
  Banc banc;
  std::unique_ptr<data::Base> joueur;

  // The report template is copied from the source tree into the bench's own data folder. It is
  // placed here, for each new Joueur, and so is not among the files that garder and reprendre
  // carry over a restart.
  Joueur() {
    QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/Jour.rpt"), banc.fichier(QStringLiteral("BDonnées/Jour.rpt")));
  }
  // The connection is opened on first use and kept, so later calls share it. The restart tests
  // never call this on their second Joueur, so reprendre replaces Joueur.mdb while no connection
  // from here is open on it.
  data::Base& baseJoueur() {
    if (!joueur) joueur = data::Base::ouvrir(banc.fichier(QStringLiteral("BDonnées/Joueur.mdb")));
    return *joueur;
  }
  // Un sort du catalogue, avec ce que la feuille imprime.
  void sortMage(const QString& nom, int niveau, const QString& ecole) {
    // Range, duration and casting time are computed from the level, so a printed value tells which
    // spell it came from: level 3 gives "30 m" and "3 rounds", level 1 gives "10 m". The printed
    // sheet test relies on this to recognise Vol.
    banc.insererDans(QStringLiteral("Magicien"),
                     {{QStringLiteral("Sort"), nom},
                      {QStringLiteral("Niveau"), niveau},
                      {QStringLiteral("Ecole"), ecole},
                      {QStringLiteral("Portée"), QStringLiteral("%1 m").arg(niveau * 10)},
                      {QStringLiteral("Durée"), QStringLiteral("%1 rounds").arg(niveau)},
                      {QStringLiteral("Zeffet"), QStringLiteral("1 créature")},
                      {QStringLiteral("TI"), QStringLiteral("%1").arg(niveau)},
                      {QStringLiteral("JP"), QStringLiteral("Annule")},
                      {QStringLiteral("Elts"), QStringLiteral("V, S, M")}});
  }
  // Zed, illusionniste du 5e niveau, et son livre « Grimoire » sauvegardé dans Sauve.
  QString illusionniste() {
    // Levels 1 and 2 each hold one Illusion spell and one Evocation spell, which lets the tests
    // fill ordinary slots and the school slot separately. Level 3 has a single spell, Vol, outside
    // the specialist's school.
    const QList<std::pair<QString, std::pair<int, QString>>> livre = {
        {QStringLiteral("Projectile magique"), {1, QStringLiteral("Evocation")}},
        {QStringLiteral("Force fantasmatique"), {1, QStringLiteral("Illusion")}},
        {QStringLiteral("Image miroir"), {2, QStringLiteral("Illusion")}},
        {QStringLiteral("Toile d'araignée"), {2, QStringLiteral("Evocation")}},
        {QStringLiteral("Vol"), {3, QStringLiteral("Altération")}},
    };
    QTemporaryDir bases;
    creerBasesVides(bases.path());
    {
      // The inner scope releases this connection before Livre.mdb is copied to Sauve, so the copy
      // is taken from a file no longer open here.
      auto l = data::Base::ouvrir(bases.filePath(QStringLiteral("Livre.mdb")));
      for (const auto& [nom, n] : livre) {
        sortMage(nom, n.first, n.second);
        // The same loop feeds the catalogue and the book, so name, level and school agree in both.
        // The page count is a constant 2 for each spell.
        l->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES (?1, ?2, ?3, 2)"),
                    {nom, n.first, n.second});
      }
    }
    const QString sauve = banc.fichier(QStringLiteral("Sauve"));
    QDir().mkpath(sauve);
    // QFile::copy refuses to overwrite, so a second call on the same Joueur would stop here,
    // Grimoire.mdb being already in place. qFatal is used because QVERIFY expands to a plain
    // return, which does not fit a method that returns a QString.
    if (!QFile::copy(bases.filePath(QStringLiteral("Livre.mdb")), sauve + QStringLiteral("/Grimoire.mdb"))) qFatal("copie");
    profils::Profil p;
    p.nom = QStringLiteral("Zed");
    p.classe = profils::Classe::Specialiste;
    p.ecole = QStringLiteral("Illusion");
    p.niveau = 5;
    p.intelligence = 15;
    profils::Profils profils(baseJoueur(), banc.autreConnexion());
    // ajouter gives back something that tests true when the profile is refused, hence the stop.
    // The uid is not set by hand above, so p.uid may be read only after this call.
    if (profils.ajouter(p)) qFatal("profil refusé");
    // The owner is set before the book is noted: the next call names the book but not its
    // magician. The name given there is that of the saved file without its extension, "Grimoire"
    // for Grimoire.mdb.
    spellbook::fixerProprietaireEnCours(baseJoueur(), p.uid);
    spellbook::noterProprietaireSauve(baseJoueur(), QStringLiteral("Grimoire"));
    return p.uid;
  }

  // Le bouton du menu principal, puis le lanceur choisi dans sa liste.
  profils::SortsDuJour* ouvrir(const QString& uid) {
    // Returns null if the menu, its button, the screen or the uid in the list is missing, so that
    // the calling test fails on its own QVERIFY rather than on a null pointer.
    ui::Ecran* menu = banc.menu();
    if (!menu || !Banc::cliquer(menu, QStringLiteral("SortsJour"))) return nullptr;
    auto* ecran = ui::Ecrans::charge<profils::SortsDuJour>(ui::NomEcran::SortsDuJour);
    if (!ecran) return nullptr;
    auto* liste = ecran->findChild<QComboBox*>(QStringLiteral("CProfil"));
    const int i = liste->findData(uid);
    if (i < 0) return nullptr;
    liste->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is therefore emitted by hand to reproduce the whole gesture.
    emit liste->activated(i);
    return ecran;
  }

  static QTreeWidget* liste(QWidget* e, const QString& nom) { return e->findChild<QTreeWidget*>(nom); }
  // Un clic sur le sort possible de ce niveau.
  static bool choisir(QWidget* e, const QString& sort) {
    // The search is recursive, so a spell is found even when it sits under a parent item. It must
    // match the whole text of column 0, and the first match is taken.
    QTreeWidget* l = liste(e, QStringLiteral("LPossibles"));
    const auto trouves = l->findItems(sort, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (trouves.isEmpty()) return false;
    // Scrolling comes first because visualItemRect is given in viewport coordinates: the centre of
    // an item out of view would fall outside the area that receives the click.
    l->scrollToItem(trouves.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouves.first()).center());
    // The click counts as successful if the item has become the current one, which catches a click
    // that landed elsewhere.
    return l->currentItem() == trouves.first();
  }
  // Préparer au clavier : le sort choisi, puis Entrée.
  static bool preparerAuClavier(QWidget* e, const QString& sort) {
    if (!choisir(e, sort)) return false;
    // True means that the gesture was made, not that the spell was accepted. The tests of a full
    // level also get true here, then read the message and the slots to see the refusal.
    QTest::keyClick(liste(e, QStringLiteral("LPossibles")), Qt::Key_Return);
    return true;
  }
  // Préparer à la souris : le sort choisi glissé sur le jour.
  static bool deposer(QWidget* e, const QString& sort) {
    if (!choisir(e, sort)) return false;
    QTreeWidget* cible = liste(e, QStringLiteral("LJour"));
    // The drag is built by hand instead of being started from the list, since a real QDrag runs
    // its own event loop. The events keep a pointer to this object, which has to outlive them;
    // sendEvent is synchronous, so a local variable is enough.
    QMimeData donnees;
    donnees.setText(sort);
    QDragEnterEvent entree(QPoint(20, 20), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    // The enter event precedes the drop as in a real drag, and both go to the viewport, where an
    // item view receives its mouse and drag events.
    QApplication::sendEvent(cible->viewport(), &entree);
    QDropEvent depot(QPointF(20, 20), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible->viewport(), &depot);
    return true;
  }
  // Le jour à l'écran : « sort|niveau|état » par ligne.
  static QStringList jour(QWidget* e) {
    QStringList t;
    // The text is built from columns 0, 1 and 3; column 2 is left out. A prepared spell that has
    // left the book reads, for example, "Vol|3|Indisponible : …".
    QTreeWidget* l = liste(e, QStringLiteral("LJour"));
    for (int i = 0; i < l->topLevelItemCount(); ++i)
      t << l->topLevelItem(i)->text(0) + u'|' + l->topLevelItem(i)->text(1) + u'|' + l->topLevelItem(i)->text(3);
    return t;
  }
  // Les cases d'un niveau, dans l'ordre : L libre, P prêt, X lancé.
  static QString cases(QWidget* e, int niveau) {
    QString t;
    // Slots are numbered from 1 and the loop ends at the first missing label, so the length of the
    // result is the number of slots. A level without slots gives an empty string, and a gap in the
    // numbering would hide what follows it.
    for (int k = 1;; ++k) {
      auto* c = e->findChild<QLabel*>(QStringLiteral("Case(%1,%2)").arg(niveau).arg(k));
      if (!c) return t;
      const QString etat = c->property("etat").toString();
      // Any state other than "libre" and "prêt" reads as X, an unknown one included.
      t += etat == u"libre" ? u'L' : etat == u"prêt" ? u'P' : u'X';
    }
  }
  // Une ligne du jour choisie, puis une touche.
  static bool toucheSurLeJour(QWidget* e, int ligne, Qt::Key touche) {
    // The row is an index from 0 in the displayed order. Out of range, topLevelItem returns null
    // and the method returns false without sending the key.
    QTreeWidget* l = liste(e, QStringLiteral("LJour"));
    QTreeWidgetItem* item = l->topLevelItem(ligne);
    if (!item) return false;
    l->setCurrentItem(item);
    l->setFocus();
    QTest::keyClick(l, touche);
    return true;
  }
  static void nommer(QWidget* e, const QString& nom) {
    auto* boite = e->findChild<QLineEdit*>(QStringLiteral("TEnsemble"));
    // The box may already propose the name of a set, so its content is selected and deleted before
    // typing; otherwise the new name would be mixed with the old one.
    boite->setFocus();
    boite->selectAll();
    QTest::keyClick(boite, Qt::Key_Delete);
    Banc::frapper(boite, nom);
  }
  static QStringList ensembles(QWidget* e) {
    auto* c = e->findChild<QComboBox*>(QStringLiteral("CEnsemble"));
    QStringList t;
    for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    return t;
  }
  static void choisirEnsemble(QWidget* e, const QString& nom) {
    auto* c = e->findChild<QComboBox*>(QStringLiteral("CEnsemble"));
    // An unknown name gives -1 and leaves the box with no selection. Unlike ouvrir, this does not
    // emit activated: it selects a set, and the tests then click a button to act on it.
    c->setCurrentIndex(c->findText(nom));
  }

  // Ce qu'un redémarrage garde : le dossier des données du joueur, recopié dans un nouveau programme.
  static void garder(Joueur& avant, const QString& copie) {
    // This list must stay the same as the one in reprendre: a file present in just one of them
    // would not survive the simulated restart.
    for (const QString& f : {QStringLiteral("BDonnées/Joueur.mdb"), QStringLiteral("BDonnées/Sorts.mdb"),
                             QStringLiteral("BDonnées/Liste.mdb"), QStringLiteral("Sauve/Grimoire.mdb")}) {
      QDir().mkpath(QFileInfo(copie + u'/' + f).path());
      // QFile::copy does not replace an existing file, so the old copy is removed first.
      QFile::remove(copie + u'/' + f);
      QFile::copy(avant.banc.fichier(f), copie + u'/' + f);
    }
  }
  void reprendre(const QString& copie) {
    // To be called before the screen is opened, as the tests do, so that the screen reads the
    // restored files and not those of a new bench. The files already there are removed because the
    // copy would not overwrite them.
    for (const QString& f : {QStringLiteral("BDonnées/Joueur.mdb"), QStringLiteral("BDonnées/Sorts.mdb"),
                             QStringLiteral("BDonnées/Liste.mdb"), QStringLiteral("Sauve/Grimoire.mdb")}) {
      QDir().mkpath(QFileInfo(banc.fichier(f)).path());
      QFile::remove(banc.fichier(f));
      QFile::copy(copie + u'/' + f, banc.fichier(f));
    }
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// one with the same name. Each test builds its own Joueur, so none depends on the data left by
// another.
class TestEcranJour : public QObject {
  Q_OBJECT

 private slots:
  void illusionnistePrepareEnregistreEtRetrouveSonJour() {
    QTemporaryDir copie;
    QString uid;
    {
      Joueur j;
      uid = j.illusionniste();
      auto* e = j.ouvrir(uid);
      QVERIFY(e);
      // 5e niveau, spécialiste : 4-2-1, et une case de plus par niveau pour l'école.
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("LLLLL"));
      QCOMPARE(Joueur::cases(e, 2), QStringLiteral("LLL"));
      QCOMPARE(Joueur::cases(e, 3), QStringLiteral("LL"));
      // The grid must stop at level 3: a fifth-level caster has no label at all for level 4, not
      // an empty one.
      QVERIFY(!e->findChild<QLabel*>(QStringLiteral("Case(4,1)")));
      // Three spells by keyboard and one by drop fill the four ordinary slots, so both gestures
      // are checked against the same count: PPPP, then the free school slot.
      for (int i = 0; i < 3; ++i) QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Projectile magique")));
      QVERIFY(Joueur::deposer(e, QStringLiteral("Projectile magique")));
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPPPL"));
      // La dernière case du niveau 1 est celle de l'école : un cinquième Projectile est refusé.
      j.banc.messages().repondre(ui::Reponse::Ok);
      QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Projectile magique")));
      QVERIFY(j.banc.messages().derniere().texte.contains(QStringLiteral("l'emplacement de plus du spécialiste ne prend qu'un sort d'Illusion")));
      // Force fantasmatique is an Illusion spell, so it takes the fifth slot that the Projectile
      // was just denied. The next attempt, with the same spell, is refused for a different reason:
      // all five slots are taken.
      QVERIFY(Joueur::deposer(e, QStringLiteral("Force fantasmatique")));
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPPPP"));
      j.banc.messages().repondre(ui::Reponse::Ok);
      QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Force fantasmatique")));
      QCOMPARE(j.banc.messages().derniere().texte, QStringLiteral("Le niveau 1 est plein : 5 sorts sur 5."));
      QVERIFY(Joueur::deposer(e, QStringLiteral("Image miroir")));
      QVERIFY(Joueur::deposer(e, QStringLiteral("Vol")));
      // Seven rows: five spells of level 1, Image miroir at level 2 and Vol at level 3.
      QCOMPARE(Joueur::jour(e).size(), 7);

      // L'ensemble enregistré puis renommé.
      Joueur::nommer(e, QStringLiteral("Donjon"));
      QVERIFY(Banc::cliquer(e, QStringLiteral("CEnregistrer")));
      QCOMPARE(Joueur::ensembles(e), QStringList{QStringLiteral("Donjon")});
      Joueur::nommer(e, QStringLiteral("Crypte"));
      QVERIFY(Banc::cliquer(e, QStringLiteral("CRenommer")));
      // One name in the list shows that the set was renamed in place and not saved a second time
      // under the new name.
      QCOMPARE(Joueur::ensembles(e), QStringList{QStringLiteral("Crypte")});

      // Deux sorts lancés : Espace sur la ligne, puis le bouton.
      QVERIFY(Joueur::toucheSurLeJour(e, 0, Qt::Key_Space));
      // Row 6 is the last of the seven, the level 3 spell, as the slots show below: XL at level 3,
      // while level 1 loses a ready slot to the Space key on row 0.
      Joueur::liste(e, QStringLiteral("LJour"))->setCurrentItem(Joueur::liste(e, QStringLiteral("LJour"))->topLevelItem(6));
      QVERIFY(Banc::cliquer(e, QStringLiteral("CLance")));
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("XPPPP"));
      QCOMPARE(Joueur::cases(e, 3), QStringLiteral("XL"));
      // Les cases gardées d'un geste à l'autre se redessinent selon leur nouvel état.
      auto* lancee = e->findChild<QLabel*>(QStringLiteral("Case(1,1)"));
      auto* prete = e->findChild<QLabel*>(QStringLiteral("Case(1,2)"));
      QCOMPARE(lancee->text(), QStringLiteral("×"));
      QVERIFY(lancee->styleSheet().contains(QStringLiteral("background: #000000")));
      QVERIFY(prete->text().isEmpty());
      QVERIFY(prete->styleSheet().contains(QStringLiteral("background: #ffff00")));
      // An answer left in the queue would mean that an expected box never opened. Answers are
      // queued before the click, since the box opens during it.
      QVERIFY(j.banc.messages().reponsesEpuisees());
      // The files are copied while the bench still exists. Nothing was saved by button since the
      // two spells were cast, so finding them cast after the restart shows that the gesture itself
      // had recorded them.
      Joueur::garder(j, copie.path());
    }
    {
      // Redémarré : le jour, ses sorts lancés et l'ensemble sont là.
      Joueur j;
      j.reprendre(copie.path());
      auto* e = j.ouvrir(uid);
      QVERIFY(e);
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("XPPPP"));
      QCOMPARE(Joueur::cases(e, 3), QStringLiteral("XL"));
      QCOMPARE(Joueur::ensembles(e), QStringList{QStringLiteral("Crypte")});
      // Rest turns cast spells back into ready ones and leaves the preparation as it was: XPPPP
      // becomes PPPPP and XL becomes PL.
      QVERIFY(Banc::cliquer(e, QStringLiteral("CRepos")));
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPPPP"));
      QCOMPARE(Joueur::cases(e, 3), QStringLiteral("PL"));
      // Suppr retire un sort ; l'ensemble rechargé le rend (après la question, car le jour est remplacé).
      QVERIFY(Joueur::toucheSurLeJour(e, 0, Qt::Key_Delete));
      // The remaining four spells are shown first and the free slot last, even though the first
      // row was the one removed.
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPPPL"));
      Joueur::choisirEnsemble(e, QStringLiteral("Crypte"));
      j.banc.messages().repondre(ui::Reponse::Oui);
      QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
      QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPPPP"));
      QCOMPARE(Joueur::jour(e).size(), 7);
      // Supprimé après la question (Non d'abord : rien ne bouge), le jour en cours reste.
      j.banc.messages().repondre(ui::Reponse::Non);
      QVERIFY(Banc::cliquer(e, QStringLiteral("CSupprimer")));
      QCOMPARE(Joueur::ensembles(e), QStringList{QStringLiteral("Crypte")});
      j.banc.messages().repondre(ui::Reponse::Oui);
      QVERIFY(Banc::cliquer(e, QStringLiteral("CSupprimer")));
      QVERIFY(Joueur::ensembles(e).isEmpty());
      // Deleting the set does not touch the day, which keeps its seven rows: the set is a separate
      // record of the preparation.
      QCOMPARE(Joueur::jour(e).size(), 7);
      QVERIFY(j.banc.messages().reponsesEpuisees());
    }
  }

  // L'ensemble chargé, enregistré ou renommé en dernier est celui que l'écran montre après un redémarrage,
  // même quand un autre vient avant lui dans l'ordre ; supprimé, aucun ne l'est (ni son nom proposé).
  void lEnsembleCourantSurvitAuRedemarrage_data() {
    // Column names and types must match the QFETCH calls of the test. The second column is the
    // name expected after the restart; it is empty for the deleted set, meaning that no name is
    // proposed.
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("chargé") << QStringLiteral("charger") << QStringLiteral("Voyage");
    QTest::newRow("enregistré") << QStringLiteral("enregistrer") << QStringLiteral("Voyage");
    QTest::newRow("renommé") << QStringLiteral("renommer") << QStringLiteral("Route");
    QTest::newRow("supprimé") << QStringLiteral("supprimer") << QString();
  }
  void lEnsembleCourantSurvitAuRedemarrage() {
    QFETCH(QString, geste);
    QFETCH(QString, attendu);
    QTemporaryDir copie;
    QString uid;
    {
      Joueur j;
      uid = j.illusionniste();
      auto* e = j.ouvrir(uid);
      QVERIFY(e);
      QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Projectile magique")));
      // « Voyage » d'abord, « Donjon » ensuite : l'ordre français met Donjon en tête de la liste.
      for (const QString& nom : {QStringLiteral("Voyage"), QStringLiteral("Donjon")}) {
        Joueur::nommer(e, nom);
        QVERIFY(Banc::cliquer(e, QStringLiteral("CEnregistrer")));
      }
      // Donjon is both the last saved and the first in the list at this point. Expecting Voyage
      // afterwards therefore proves that the gesture below was remembered, not the order of the
      // list or of the first two saves.
      Joueur::choisirEnsemble(e, QStringLiteral("Voyage"));
      if (geste == u"charger") {
        // The day already holds a spell, so loading asks before replacing it; the answer has to be
        // ready before the click.
        j.banc.messages().repondre(ui::Reponse::Oui);
        QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
      } else if (geste == u"enregistrer") {
        Joueur::nommer(e, QStringLiteral("Voyage"));
        j.banc.messages().repondre(ui::Reponse::Oui);  // il existe déjà : remplacé
        QVERIFY(Banc::cliquer(e, QStringLiteral("CEnregistrer")));
      } else if (geste == u"renommer") {
        j.banc.messages().repondre(ui::Reponse::Oui);
        QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
        // Voyage is first loaded to make it the current set, then selected again so that the
        // renaming does not depend on what the load left selected. The current set must follow its
        // new name, Route.
        Joueur::choisirEnsemble(e, QStringLiteral("Voyage"));
        Joueur::nommer(e, QStringLiteral("Route"));
        QVERIFY(Banc::cliquer(e, QStringLiteral("CRenommer")));
      } else {
        j.banc.messages().repondre(ui::Reponse::Oui);
        QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
        Joueur::choisirEnsemble(e, QStringLiteral("Voyage"));
        // A second answer, for the deletion; the first was used by the load. Donjon still exists
        // after this, yet it must not be proposed in place of the deleted current set.
        j.banc.messages().repondre(ui::Reponse::Oui);
        QVERIFY(Banc::cliquer(e, QStringLiteral("CSupprimer")));
      }
      QVERIFY(j.banc.messages().reponsesEpuisees());
      Joueur::garder(j, copie.path());
    }
    Joueur j;
    j.reprendre(copie.path());
    auto* e = j.ouvrir(uid);
    QVERIFY(e);
    auto* liste = e->findChild<QComboBox*>(QStringLiteral("CEnsemble"));
    auto* nom = e->findChild<QLineEdit*>(QStringLiteral("TEnsemble"));
    QCOMPARE(nom->text(), attendu);
    // The list is compared only when a name is expected: in the deleted case Donjon is still in
    // it, so its displayed text says nothing about the current set.
    if (!attendu.isEmpty()) QCOMPARE(liste->currentText(), attendu);
    // Chargé de nouveau sans rien choisir : c'est bien lui qui revient.
    if (!attendu.isEmpty()) {
      j.banc.messages().repondre(ui::Reponse::Oui);
      QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
      QCOMPARE(nom->text(), attendu);
    }
  }

  // Un Joueur.mdb d'avant l'ensemble courant, qu'on n'a pas pu compléter : le jour et ses ensembles marchent
  // sans lui, seul l'ensemble courant n'est pas retenu.
  void sansLaTableDeLEnsembleCourantLeJourMarche() {
    Joueur j;
    const QString uid = j.illusionniste();
    // The table is dropped before the screen is opened, so that opening, saving, loading and
    // deleting all run without it.
    j.baseJoueur().executer(QStringLiteral("DROP TABLE EnsembleCourant"));
    auto* e = j.ouvrir(uid);
    QVERIFY(e);
    QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Projectile magique")));
    Joueur::nommer(e, QStringLiteral("Donjon"));
    QVERIFY(Banc::cliquer(e, QStringLiteral("CEnregistrer")));
    j.banc.messages().repondre(ui::Reponse::Oui);
    QVERIFY(Banc::cliquer(e, QStringLiteral("CCharger")));
    QCOMPARE(Joueur::ensembles(e), QStringList{QStringLiteral("Donjon")});
    QCOMPARE(Joueur::jour(e).size(), 1);
    j.banc.messages().repondre(ui::Reponse::Oui);
    QVERIFY(Banc::cliquer(e, QStringLiteral("CSupprimer")));
    QVERIFY(Joueur::ensembles(e).isEmpty());
    QVERIFY(j.banc.messages().reponsesEpuisees());
  }

  // Depuis la fiche des profils : le bouton du jour ouvre le profil choisi, et demande d'en choisir un.
  void ouvertDepuisLeProfilChoisi() {
    Joueur j;
    const QString uid = j.illusionniste();
    ui::Ecran* menu = j.banc.menu();
    QVERIFY(menu && Banc::cliquer(menu, QStringLiteral("CProfils")));
    auto* fiche = ui::Ecrans::charge<profils::EcranProfils>(ui::NomEcran::Profils);
    QVERIFY(fiche);
    j.banc.messages().repondre(ui::Reponse::Ok);
    // The list holds one profile but none is selected yet, so the button must ask for a choice
    // instead of taking the single one.
    QVERIFY(Banc::cliquer(fiche, QStringLiteral("CSortsJour")));
    QCOMPARE(j.banc.messages().derniere().texte, QStringLiteral("Choisissez d'abord un profil dans la liste."));
    auto* liste = fiche->findChild<QListWidget*>(QStringLiteral("LProfils"));
    QVERIFY(liste->count() == 1);
    QVERIFY(Banc::cliquerLigne(liste, liste->item(0)->text()));
    QVERIFY(Banc::cliquer(fiche, QStringLiteral("CSortsJour")));
    auto* e = ui::Ecrans::charge<profils::SortsDuJour>(ui::NomEcran::SortsDuJour);
    QVERIFY(e && e->estAffiche());
    QCOMPARE(e->profilCourant(), uid);
    QCOMPARE(Joueur::cases(e, 1), QStringLiteral("LLLLL"));
    // Le retour ramène à la fiche des profils.
    QVERIFY(Banc::cliquer(e, QStringLiteral("CRetour")));
    // The macro keeps processing events until the condition holds or its delay runs out, so the
    // return may take effect after the click.
    QTRY_VERIFY(fiche->estAffiche());
    QVERIFY(j.banc.messages().reponsesEpuisees());
  }

  void unSortSortiDuLivreResteMontreAvecSaRaison() {
    Joueur j;
    const QString uid = j.illusionniste();
    auto* e = j.ouvrir(uid);
    QVERIFY(e);
    QVERIFY(Joueur::deposer(e, QStringLiteral("Vol")));
    // Le livre sauvegardé de nouveau, sans Vol.
    {
      auto l = data::Base::ouvrir(j.banc.fichier(QStringLiteral("Sauve/Grimoire.mdb")));
      l->executer(QStringLiteral("DELETE FROM TempLivre WHERE Sort = 'Vol'"));
    }
    // Leaving and opening again makes the screen read the changed book. The pointer is fetched
    // anew because the earlier one may not outlive the return.
    QVERIFY(Banc::cliquer(e, QStringLiteral("CRetour")));
    e = j.ouvrir(uid);
    QVERIFY(e);
    QCOMPARE(Joueur::jour(e),
             QStringList{QStringLiteral("Vol|3|Indisponible : Ce sort n'est plus dans le livre « Grimoire ».")});
    // The row stays in the day but takes no slot: both level 3 slots are free although Vol is
    // listed.
    QCOMPARE(Joueur::cases(e, 3), QStringLiteral("LL"));
    // Lancé avant que le livre change : il se marque encore, dans les deux sens.
    QVERIFY(Joueur::toucheSurLeJour(e, 0, Qt::Key_Space));
    QCOMPARE(Joueur::jour(e),
             QStringList{QStringLiteral("Vol|3|Lancé ; indisponible : Ce sort n'est plus dans le livre « Grimoire ».")});
    QVERIFY(Joueur::toucheSurLeJour(e, 0, Qt::Key_Space));
    QCOMPARE(Joueur::jour(e),
             QStringList{QStringLiteral("Vol|3|Indisponible : Ce sort n'est plus dans le livre « Grimoire ».")});
  }

  void clercPrepareDepuisLaListeValidee() {
    Joueur j;
    j.banc.executer(QStringLiteral("INSERT INTO \"Lanceur\" (\"Lanceur\", SMaj, SMin) VALUES ('Clerc', 'Soins', 'Protection')"));
    j.banc.executer(QStringLiteral("INSERT INTO \"Divinité\" (NomDiv, Pant, Lanceurs) VALUES ('Azuth', 'Féerune', 'Clerc')"));
    {
      auto liste = data::Base::ouvrir(j.banc.fichier(QStringLiteral("BDonnées/Liste.mdb")));
      liste->executer(QStringLiteral("INSERT INTO TempMajeur (Sort, Niveau, \"Sphère\") VALUES "
                                     "('Soins des blessures légères', 1, 'Soins'), ('Bénédiction', 1, 'Générale'), "
                                     "('Rappel à la vie', 5, 'Nécromantique')"));
      liste->executer(QStringLiteral("INSERT INTO TempMineur (Sort, Niveau, \"Sphère\") VALUES ('Protection contre le mal', 1, 'Protection')"));
    }
    // The validated list is noted for the same priest type and deity as the profile created below,
    // which is what ties the spells inserted above to this cleric.
    priestlist::noterListeValidee(j.baseJoueur(), {QStringLiteral("Clerc"), QStringLiteral("Azuth"), {}, QStringLiteral("1-3")});
    profils::Profil p;
    p.nom = QStringLiteral("Frère Anselme");
    p.classe = profils::Classe::Pretre;
    p.lanceur = QStringLiteral("Clerc");
    p.divinite = QStringLiteral("Azuth");
    p.niveau = 1;
    p.sagesse = 15;
    profils::Profils profils(j.baseJoueur(), j.banc.autreConnexion());
    QVERIFY(!profils.ajouter(p));
    auto* e = j.ouvrir(p.uid);
    QVERIFY(e);
    // 1er niveau : un sort, deux de plus par la Sagesse 15 ; le 5e niveau de la liste n'est pas proposé.
    QCOMPARE(Joueur::cases(e, 1), QStringLiteral("LLL"));
    // The search goes through nested items too, so a level 5 spell placed under a parent would
    // still be found and fail the test.
    QVERIFY(Joueur::liste(e, QStringLiteral("LPossibles"))->findItems(QStringLiteral("Rappel à la vie"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QVERIFY(Joueur::deposer(e, QStringLiteral("Soins des blessures légères")));
    // The same spell is dropped twice on purpose: each preparation takes its own slot. The third
    // comes from the minor table, so both tables are shown to feed the list, and 1 + 2 slots are
    // full.
    QVERIFY(Joueur::deposer(e, QStringLiteral("Soins des blessures légères")));
    QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Protection contre le mal")));
    QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPP"));
    j.banc.messages().repondre(ui::Reponse::Ok);
    QVERIFY(Joueur::preparerAuClavier(e, QStringLiteral("Bénédiction")));
    QCOMPARE(j.banc.messages().derniere().texte, QStringLiteral("Le niveau 1 est plein : 3 sorts sur 3."));
    // Un autre lanceur sur le même écran : sa grille est la sienne ; celle du clerc revient telle quelle.
    const QString zed = j.illusionniste();
    // The profile was created while the screen was already open, and is chosen by its uid without
    // going through the list.
    e->choisirProfil(zed);
    QCOMPARE(Joueur::cases(e, 1), QStringLiteral("LLLLL"));
    QCOMPARE(Joueur::cases(e, 3), QStringLiteral("LL"));
    QVERIFY(e->findChild<QLabel*>(QStringLiteral("Case(1,5)"))->toolTip().contains(QStringLiteral("Illusion")));
    e->choisirProfil(p.uid);
    QCOMPARE(Joueur::cases(e, 1), QStringLiteral("PPP"));
    // The magician's grid had slots at levels 2 and 3. Back on the cleric, they must be gone or
    // renamed, since findChild would also find a hidden label.
    QVERIFY(!e->findChild<QLabel*>(QStringLiteral("Case(2,1)")));
    QCOMPARE(e->findChild<QLabel*>(QStringLiteral("Case(1,1)"))->toolTip(), QStringLiteral("Soins des blessures légères"));
  }

  void laFeuilleDuJourTientChaqueEmplacement_data() {
    QTest::addColumn<bool>("apercu");
    QTest::addColumn<bool>("imprimante");
    QTest::newRow("aperçu") << true << true;
    QTest::newRow("imprimante") << false << true;
    QTest::newRow("sans imprimante") << false << false;
  }
  void laFeuilleDuJourTientChaqueEmplacement() {
    QFETCH(bool, apercu);
    QFETCH(bool, imprimante);
    Joueur j;
    const QString uid = j.illusionniste();
    auto* e = j.ouvrir(uid);
    QVERIFY(e);
    // With the four drops that follow, the day holds 3 + 1 + 1 + 1 + 1 = 7 spells, the total that
    // the sheet must show in its boxes and its count.
    for (int i = 0; i < 3; ++i) QVERIFY(Joueur::deposer(e, QStringLiteral("Projectile magique")));
    QVERIFY(Joueur::deposer(e, QStringLiteral("Force fantasmatique")));
    QVERIFY(Joueur::deposer(e, QStringLiteral("Image miroir")));
    QVERIFY(Joueur::deposer(e, QStringLiteral("Toile d'araignée")));
    QVERIFY(Joueur::deposer(e, QStringLiteral("Vol")));
    Joueur::nommer(e, QStringLiteral("Donjon"));
    QVERIFY(Banc::cliquer(e, QStringLiteral("CEnregistrer")));
    e->findChild<QCheckBox*>(QStringLiteral("CAperçu"))->setChecked(apercu);
    if (!imprimante) {
      // The simulated printing answers that there is no printer. The sheet must then be written as
      // a PDF in the printing folder, with a message that says so.
      j.banc.impression.reponse = ui::EnvoiFeuille::Etat::SansImprimante;
      j.banc.messages().repondre(ui::Reponse::Ok);
    }
    QVERIFY(Banc::cliquer(e, QStringLiteral("CImprimer")));
    QString pdf;
    if (imprimante) {
      QCOMPARE(j.banc.impression.rapports.size(), 1);
      pdf = j.banc.impression.rapports.first();
    } else {
      QVERIFY(j.banc.impression.rapports.isEmpty());
      const QStringList faits = QDir(ui::dossierImpressions()).entryList({QStringLiteral("*.pdf")});
      // The comparison covers the whole folder listing, so it checks both the name, made of the
      // magician and the set, and that a single PDF was written.
      QCOMPARE(faits, QStringList{QStringLiteral("Sorts du jour – Zed – Donjon.pdf")});
      pdf = QDir(ui::dossierImpressions()).filePath(faits.first());
      QVERIFY(j.banc.messages().derniere().texte.contains(QStringLiteral("en PDF")));
    }
    const QString texte = texteDuPdf(pdf);
    QVERIFY2(texte.contains(QStringLiteral("Sorts du jour – Zed – Donjon")), qPrintable(texte));
    // This counts occurrences in the extracted text, case sensitive, including inside other words.
    // The names of the magician and of the set contain no spell name, so the title does not
    // distort the counts.
    const auto fois = [&](const QString& sort) { return static_cast<int>(texte.count(sort)); };
    QCOMPARE(fois(QStringLiteral("Projectile magique")), 3);
    QCOMPARE(fois(QStringLiteral("Force fantasmatique")), 1);
    QCOMPARE(fois(QStringLiteral("Image miroir")), 1);
    QCOMPARE(fois(QStringLiteral("Toile d'araignée")), 1);
    QCOMPARE(fois(QStringLiteral("Vol")), 1);
    // Les détails viennent du catalogue : la portée du sort du 3e niveau, et une case par ligne.
    QVERIFY(texte.contains(QStringLiteral("30 m")));
    // Space between the brackets is optional because text extracted from a PDF does not keep
    // spacing reliably.
    QCOMPARE(static_cast<int>(texte.count(QRegularExpression(QStringLiteral("\\[\\s*\\]")))), 7);
    QVERIFY(texte.contains(QStringLiteral("Sorts préparés : 7")));
    QVERIFY(j.banc.messages().reponsesEpuisees());
  }

  void lesCartesDuJourUneParSort() {
    Joueur j;
    const QString uid = j.illusionniste();
    auto* e = j.ouvrir(uid);
    QVERIFY(e);
    j.banc.messages().repondre(ui::Reponse::Ok);
    QVERIFY(Banc::cliquer(e, QStringLiteral("CCartes")));
    QCOMPARE(j.banc.messages().derniere().texte, QStringLiteral("Il n'y a aucun sort à mettre en cartes."));
    // With an empty day the button stops at the message, and no card file is produced.
    QVERIFY(j.banc.impression.cartes.isEmpty());
    for (int i = 0; i < 2; ++i) QVERIFY(Joueur::deposer(e, QStringLiteral("Projectile magique")));
    QVERIFY(Joueur::deposer(e, QStringLiteral("Vol")));
    // La boîte du format : cartes à jouer, en aperçu.
    bool choixVu = false;
    // The timer is set before the click because the format box is modal and the click does not
    // return until it closes. The lambda runs inside the box's own event loop and closes it by
    // choosing the preview.
    QTimer::singleShot(0, e, [&choixVu] {
      auto* choix = qobject_cast<ui::ChoixCartes*>(QApplication::activeModalWidget());
      if (!choix) return;
      choixVu = true;
      QTest::mouseClick(choix->findChild<QToolButton*>(QStringLiteral("CApercu")), Qt::LeftButton);
    });
    QVERIFY(Banc::cliquer(e, QStringLiteral("CCartes")));
    // Without this flag, a box that never opened, or was not the active modal window, would go
    // unnoticed in the lambda, which then returns without doing anything.
    QVERIFY(choixVu);
    QCOMPARE(j.banc.impression.cartes.size(), 1);
    const QString texte = texteDuPdf(j.banc.impression.cartes.first());
    // Two slots hold Projectile magique but it gets one card: cards are made per spell, where the
    // printed sheet has one line per slot.
    QCOMPARE(static_cast<int>(texte.count(QStringLiteral("Projectile magique"))), 1);
    QCOMPARE(static_cast<int>(texte.count(QStringLiteral("Vol"))), 1);
    QVERIFY(j.banc.messages().reponsesEpuisees());
  }
};

// The macro writes the main function and creates the application before running the tests. The moc
// file is included after it because the class with Q_OBJECT is declared in this source and not in
// a header.
QTEST_MAIN(TestEcranJour)
#include "test_ecran_jour.moc"
