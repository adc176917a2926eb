// L'écran `RechercheSorts` tel que le joueur s'en sert : ouvert par « &Rechercher » (Ctrl+F) et par le
// menu principal une fois les bases ouvertes, les sorts trouvés à chaque frappe, les filtres, le tri par
// les titres, le clavier, la fiche ouverte en consultation par-dessus, un sort enregistré ou supprimé sur
// sa fiche trouvé ou disparu aussitôt, l'export CSV et l'aperçu du rapport.
#include "app/EcransConnus.h"
#include "catalogue/BancSorts.h"
#include "catalogue/RechercheFixture.h"
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "support/DoubleChoixFichier.h"
#include "ui/ChoixFichier.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QTreeView>

using namespace quelvane;
using catalogue::FicheSortEcran;
using catalogue::GenreSort;
using catalogue::NavigateurSorts;
using catalogue::IndexPartage;
using catalogue::RechercheSorts;
using test::BancSorts;
using ui::Reponse;

// Makes GenreSort storable in a QVariant, which QTest::addColumn and QFETCH need for the "genre"
// column. The macro specialises a Qt template, so it has to stand at global scope and come before
// the first use of the type in a test table.
Q_DECLARE_METATYPE(GenreSort)

namespace {

using ChoixDeTest = test::DoubleChoixFichier;

// Reads an exported file back with Python's csv module, a parser that owes nothing to the
// program's own writer. Returns one QStringList per record, header included. On failure it returns
// an empty list and puts Python's stderr in erreur, so callers check the size first and print
// erreur when it is wrong; on success erreur is left as it was.
QList<QStringList> lireAvecPython(const QString& chemin, QString& erreur) {
  QProcess python;
  // With "-c", sys.argv[0] is "-c" itself, so the path arrives as argv[1]. The assert demands the
  // UTF-8 BOM, then utf-8-sig strips it, otherwise it would stick to the first header cell.
  // newline='' keeps \n and \r\n inside quoted fields as written. JSON carries those fields over
  // stdout intact, since json.dump escapes line breaks, quotes and non-ASCII letters.
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, json, sys\n"
                               "assert open(sys.argv[1], 'rb').read(3) == b'\\xef\\xbb\\xbf', 'pas de BOM'\n"
                               "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                               "    json.dump(list(csv.reader(f, delimiter=';')), sys.stdout)\n"),
                chemin});
  // waitForFinished is false after 30 seconds or when python3 could not be started; in the second
  // case stderr is empty and so is the message. A failed assert or a csv error ends Python with a
  // non-zero exit code and its traceback on stderr.
  if (!python.waitForFinished(30000) || python.exitCode() != 0) {
    erreur = QString::fromUtf8(python.readAllStandardError());
    return {};
  }
  QList<QStringList> lignes;
  for (const QJsonValue& l : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList champs;
    for (const QJsonValue& c : l.toArray()) champs << c.toString();
    lignes << champs;
  }
  return lignes;
}

}  // namespace

// Each test, and each row of a test table, gets its own bench from init and loses it in cleanup,
// so spells saved or deleted by one are not seen by the next. The static helpers reach widgets by
// object name and read the list through its model, so they see what the view holds, in its order.
// Expected counts and orders rest on sortsDeRecherche: adding a spell there can change them.
class TestRechercheEcran : public QObject {
  Q_OBJECT

  std::unique_ptr<BancSorts> banc_;

  // Writes through the bench's second connection, so the application's own bases stay closed, as
  // ouvertureParLeCadreEtLeMenu checks at its start.
  void poserSorts() {
    for (const test::SortFixture& s : test::sortsDeRecherche()) test::insererSort(banc_->autreConnexion(), s);
  }
  // « &Rechercher » du cadre, le menu principal ouvert ; l'index lu.
  RechercheSorts* ouvrirRecherche() {
    // The menu comes first because the search is disabled until the bases are open. Reading the
    // index goes on after the screen is shown, so the helper waits for it and then runs the
    // pending events; a test that typed earlier would be testing the case of
    // frappeAvantLIndexPrete. The result is null if the screen did not load, hence the QVERIFY(r)
    // in the callers.
    banc_->menu();
    banc_->fond().rechercher();
    IndexPartage::instance().attendre();
    QCoreApplication::processEvents();
    return ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
  }
  // The default is the main search box; the level bounds are reached with "TNivMin" and "TNivMax".
  // findChild gives null for an unknown name, and the callers use the result without a check.
  static QLineEdit* boite(RechercheSorts* r, const QString& nom = QStringLiteral("TRecherche")) {
    return r->findChild<QLineEdit*>(nom);
  }
  static QTreeView* liste(RechercheSorts* r) { return r->findChild<QTreeView*>(QStringLiteral("ListView1")); }
  // Remplace le texte au clavier, comme le joueur.
  static void taper(RechercheSorts* r, const QString& texte, const QString& nom = QStringLiteral("TRecherche")) {
    // The old text is selected and deleted before typing, so an empty texte simply clears the box.
    // The screen therefore passes through an empty search between two texts. To add to what is
    // already there, call BancSorts::frapper directly.
    QLineEdit* b = boite(r, nom);
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    BancSorts::frapper(b, texte);
  }
  // Ce que montre la liste : « nom|niveau|écoles ou sphères|genre » par ligne.
  static QStringList lignes(RechercheSorts* r) {
    // Joins the displayed text of all columns, so one comparison covers content, column order and
    // row order at once, for example "Éclair|3|Evocation|Magicien". A cell that itself held "|"
    // could not be told from two cells.
    QStringList t;
    QAbstractItemModel* m = liste(r)->model();
    for (int i = 0; i < m->rowCount(); ++i) {
      QStringList cases;
      for (int c = 0; c < m->columnCount(); ++c) cases << m->index(i, c).data().toString();
      t << cases.join(u'|');
    }
    return t;
  }
  // Column 0 only, for tests where the order or the set of names matters and the other cells do
  // not.
  static QStringList noms(RechercheSorts* r) {
    QStringList t;
    QAbstractItemModel* m = liste(r)->model();
    for (int i = 0; i < m->rowCount(); ++i) t << m->index(i, 0).data().toString();
    return t;
  }
  // Aims at the middle of the section, since a press near its edge would start a column resize
  // instead of a click. sectionViewportPosition already allows for horizontal scrolling, and the
  // event goes to the viewport because that is where a header receives its mouse events.
  static void cliquerTitre(RechercheSorts* r, int colonne) {
    QHeaderView* titres = liste(r)->header();
    const int x = titres->sectionViewportPosition(colonne) + titres->sectionSize(colonne) / 2;
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(x, titres->height() / 2));
  }
  // A missing button counts as not visible. isVisible is also false when a parent is hidden, so a
  // negative answer means something only once the screen itself is known to be displayed.
  static bool visible(QWidget* ecran, const QString& bouton) {
    QToolButton* b = BancSorts::bouton(ecran, bouton);
    return b && b->isVisible();
  }

 private slots:
  void init() {
    qRegisterMetaType<GenreSort>();
    banc_ = std::make_unique<BancSorts>();
    // The bench is created before cheminDonnees is read. The file name is appended without a
    // separator, so that path has to end with one. apercuDesResultats deletes this copy to test
    // the missing model, which leaves the one in the sources untouched.
    QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/Recherche.rpt"),
                ui::etat().cheminDonnees + QStringLiteral("Recherche.rpt"));
    poserSorts();
  }
  void cleanup() {
    // The index is shared by the whole process and outlives the bench. Unless it is forgotten
    // here, the next test would search the spells of the previous base.
    banc_.reset();
    IndexPartage::instance().oublier();
    app::enregistrerEcrans();
  }

  // « &Rechercher » est grisé tant que les bases ne sont pas ouvertes ; puis Ctrl+F ouvre la recherche
  // par-dessus ce qui est affiché, Échap la ferme ; le bouton du menu principal la mène en cachant le menu,
  // qui revient à sa fermeture. L'index n'est lu qu'une fois.
  void ouvertureParLeCadreEtLeMenu() {
    app::Fond& fond = banc_->fond();
    fond.activateWindow();
    // Qt fires a window shortcut only when that window is active, so without this wait the Ctrl+F
    // below could be lost for a reason that has nothing to do with the action.
    QVERIFY(QTest::qWaitForWindowActive(&fond));
    auto* action = fond.findChild<QAction*>(QStringLiteral("mnuRechercher"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Rechercher"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(!action->isEnabled());
    // A disabled action ignores its shortcut: no screen is loaded, and the attempt does not open
    // the bases either.
    QTest::keyClick(&fond, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::RechercheSorts));
    QVERIFY(!ui::etat().donnees.ouvertes());

    ui::Ecran* menu = banc_->menu();
    QVERIFY(menu && action->isEnabled());
    QTest::keyClick(&fond, Qt::Key_F, Qt::ControlModifier);
    auto* recherche = ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(recherche && recherche->estAffiche());
    QVERIFY(menu->estAffiche());  // ouverte du cadre : rien n'est caché
    QCOMPARE(recherche->windowTitle(), QStringLiteral("Recherche de Sorts"));
    QCOMPARE(QApplication::focusWidget(), boite(recherche));
    IndexPartage::instance().attendre();
    // Only the address is kept, to be compared after the screen has been closed and reopened from
    // the menu. An equal pointer shows that the index belongs to IndexPartage rather than to the
    // screen, and survives it.
    const catalogue::IndexRecherche* index = IndexPartage::instance().index();
    QVERIFY(index);
    QTest::keyClick(boite(recherche), Qt::Key_Escape);
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::RechercheSorts));
    QVERIFY(menu->estAffiche());

    // The counter is read before the click and compared after, so the sounds already played do not
    // matter and exactly one must be added.
    const int clics = banc_->clics();
    QVERIFY(BancSorts::cliquer(menu, QStringLiteral("Recherche")));
    QCOMPARE(banc_->clics(), clics + 1);
    recherche = ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(recherche && recherche->estAffiche());
    QVERIFY(!menu->estAffiche());
    QCOMPARE(IndexPartage::instance().index(), index);  // le même index, pas relu
    QVERIFY(BancSorts::cliquer(recherche, QStringLiteral("CRetour")));
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::RechercheSorts));
    QVERIFY(menu->estAffiche());
    // La légende du bouton se clique comme lui.
    auto* legende = menu->findChild<QLabel*>(QStringLiteral("LRecherche"));
    QVERIFY(legende);
    QCOMPARE(legende->text(), QStringLiteral("Rechercher un Sort"));
    QTest::mouseClick(legende, Qt::LeftButton);
    recherche = ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(recherche && recherche->estAffiche());
    QVERIFY(!menu->estAffiche());
  }

  // À chaque frappe : les sorts des deux genres dont le nom contient le texte, un par genre et par sort,
  // avec niveau, écoles ou sphères et genre ; le texte vide ne montre rien.
  void sortsTrouvesAChaqueFrappe() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    auto* etat = r->findChild<QLabel*>(QStringLiteral("LEtat"));
    QVERIFY(lignes(r).isEmpty());
    QVERIFY(etat->text().startsWith(QStringLiteral("Tapez")));
    // Accents and case are ignored on both sides: "ecl" finds "Éclair", "BÉNÉ" finds
    // "Bénédiction", and further down "oeil" finds the ligature of "Mauvais œil". The whole line
    // is compared, so a spell filed under two categories must appear once, with both joined:
    // "Charme, Générale".
    taper(r, QStringLiteral("ecl"));
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Éclair|3|Evocation|Magicien")});
    QCOMPARE(etat->text(), QStringLiteral("1 sort trouvé."));
    taper(r, QStringLiteral("BÉNÉ"));
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Bénédiction|1|Charme, Générale|Prêtre")});
    taper(r, QStringLiteral("écran"));
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Écran|8|Abjuration, Illusion|Magicien")});
    taper(r, QStringLiteral("oeil"));
    QCOMPARE(noms(r), QStringList{QStringLiteral("Mauvais œil")});
    // The text may stand anywhere in the name: "Soins des blessures légères" is found by the b of
    // "blessures".
    taper(r, QStringLiteral("b"));
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Bénédiction"), QStringLiteral("Boule de feu"),
                                   QStringLiteral("Soins des blessures légères")}));
    QCOMPARE(etat->text(), QStringLiteral("3 sorts trouvés."));
    // Un caractère à la fois : « bo » resserre la liste sans attendre.
    BancSorts::frapper(boite(r), QStringLiteral("o"));
    QCOMPARE(noms(r), QStringList{QStringLiteral("Boule de feu")});
    // "%" is an ordinary character here. Passed unescaped to an SQL LIKE it would match every
    // name, and the list would be full instead of empty.
    taper(r, QStringLiteral("%"));
    QVERIFY(lignes(r).isEmpty());
    QCOMPARE(etat->text(), QStringLiteral("Aucun sort trouvé."));
    taper(r, QString());
    QVERIFY(lignes(r).isEmpty());
    // With nothing in the list there is nothing to export or print, so both buttons are disabled.
    QVERIFY(!BancSorts::bouton(r, QStringLiteral("CExporter"))->isEnabled());
    QVERIFY(!BancSorts::bouton(r, QStringLiteral("CImprimer"))->isEnabled());
  }

  // Le texte tapé avant que l'index soit lu n'est pas perdu : la liste le suit dès que l'index est prêt,
  // et un sort enregistré pendant la lecture y est.
  void frappeAvantLIndexPrete() {
    ui::Ecran* menu = banc_->menu();
    QVERIFY(menu);
    // Forgotten after the menu is open, so that the search just below has to read the index again
    // and the typing can come before it is ready.
    IndexPartage::instance().oublier();
    banc_->fond().rechercher();
    auto* r = ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(r && r->estAffiche());
    taper(r, QStringLiteral("glace"));
    // Same two steps as a save: the row is written in the application's own base, then announced
    // with the id that insererSort returned. The reading may or may not have seen the new row by
    // then; in both cases the list must show the spell, and show it once.
    const qint64 ligne = test::insererSort(ui::etat().donnees.baseSorts(),
                                           {GenreSort::Mage, QStringLiteral("Cône de glace"), 5,
                                            QStringLiteral("Evocation"), {}});
    catalogue::avertirSortEnregistre(ui::etat().donnees.baseSorts(), GenreSort::Mage, ligne);
    IndexPartage::instance().attendre();
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Cône de glace|5|Evocation|Magicien")});
  }

  // Les filtres de l'écran, chacun avec le son du clic.
  void filtresDeLEcran() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("e"));
    // Twelve spells have an "e" in their name, accented or not. This is the unfiltered total that
    // the later filters reduce.
    QCOMPARE(lignes(r).size(), 12);
    int clics = banc_->clics();
    // Button 2 keeps the priests' spells alone, button 0 brings both genres back. The click has to
    // play its sound once, even though it also rebuilds the list of categories.
    QTest::mouseClick(r->findChild<QRadioButton*>(QStringLiteral("OGenre(2)")), Qt::LeftButton);
    QCOMPARE(banc_->clics(), clics + 1);
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Appel de la foudre"), QStringLiteral("Bénédiction"),
                                   QStringLiteral("Divination des présages"),
                                   QStringLiteral("Soins des blessures légères")}));
    // La liste des écoles ou sphères suit le genre.
    auto* categorie = r->findChild<QComboBox*>(QStringLiteral("LCatégorie"));
    QVERIFY(categorie);
    // "(toutes)" comes first, at index 0, then only the categories of the chosen genre, in
    // alphabetical order: "Evocation", a mage's school, is not offered.
    QStringList offertes;
    for (int i = 0; i < categorie->count(); ++i) offertes << categorie->itemText(i);
    QCOMPARE(offertes, (QStringList{QStringLiteral("(toutes)"), QStringLiteral("Charme"), QStringLiteral("Climat"),
                                    QStringLiteral("Divination"), QStringLiteral("Générale"), QStringLiteral("Soins")}));
    // The upper bound is inclusive: with 1, the level 1 "Bénédiction" stays while "Appel de la
    // foudre", level 3, goes.
    taper(r, QStringLiteral("1"), QStringLiteral("TNivMax"));
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Bénédiction"), QStringLiteral("Soins des blessures légères")}));
    // Rien d'autre qu'un nombre ne s'écrit dans une borne.
    taper(r, QStringLiteral("abc"), QStringLiteral("TNivMin"));
    QCOMPARE(boite(r, QStringLiteral("TNivMin"))->text(), QString());
    QTest::mouseClick(r->findChild<QRadioButton*>(QStringLiteral("OGenre(0)")), Qt::LeftButton);
    // The upper bound is cleared before the search by school; left at 1 it would hide "Éclair",
    // which is level 3.
    taper(r, QString(), QStringLiteral("TNivMax"));
    categorie->setCurrentIndex(categorie->findText(QStringLiteral("Evocation")));
    // setCurrentIndex does not emit activated, which QComboBox reserves for a choice made by the
    // user. The test emits it so that the screen reacts as it would to the mouse.
    emit categorie->activated(categorie->currentIndex());
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Boule de feu"), QStringLiteral("Éclair")}));
    categorie->setCurrentIndex(0);
    emit categorie->activated(0);
    clics = banc_->clics();
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheRévers")), Qt::LeftButton);
    QCOMPARE(banc_->clics(), clics + 1);
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Agrandissement"), QStringLiteral("Bénédiction"),
                                   QStringLiteral("Soins des blessures légères")}));
    // The previous box is unticked first so that only the three component boxes count. Together
    // they bring the twelve spells down to seven.
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheRévers")), Qt::LeftButton);
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheV")), Qt::LeftButton);
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheS")), Qt::LeftButton);
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheM")), Qt::LeftButton);
    QCOMPARE(lignes(r).size(), 7);
    // All three boxes are cleared again, so that the search for "guano" depends on CocheTexte
    // alone. The word is in no name, hence the empty list until that box is ticked.
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheM")), Qt::LeftButton);
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheV")), Qt::LeftButton);
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheS")), Qt::LeftButton);
    // Ce qui demande du guano : le texte intégral.
    taper(r, QStringLiteral("guano"));
    QVERIFY(lignes(r).isEmpty());
    QTest::mouseClick(r->findChild<QCheckBox*>(QStringLiteral("CocheTexte")), Qt::LeftButton);
    QCOMPARE(noms(r), QStringList{QStringLiteral("Boule de feu")});
  }

  // Un clic sur un titre trie cette colonne dans l'ordre français, un second l'inverse.
  void triParLesTitres() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("e"));
    const QStringList parNom = noms(r);
    // Accented letters sort with their base letter. Four names come before index 4
    // (Agrandissement, Appel de la foudre, Bénédiction, Boule de feu), then "Divination" is
    // followed by "Éclair" and "Écran".
    QCOMPARE(parNom.mid(4, 3), (QStringList{QStringLiteral("Divination des présages"), QStringLiteral("Éclair"),
                                            QStringLiteral("Écran")}));
    QCOMPARE(parNom.last(), QStringLiteral("Zèle"));  // pas avant « Éclair » comme dans l'ordre des codes
    const int clics = banc_->clics();
    // The first click on a new column sorts upwards, and a spell without a known level comes
    // before level 1. The second click turns the order round, with "Écran", level 8, at the top.
    cliquerTitre(r, 1);
    QCOMPARE(banc_->clics(), clics + 1);
    QCOMPARE(noms(r).mid(0, 3), (QStringList{QStringLiteral("Sort de niveau inconnu"), QStringLiteral("Agrandissement"),
                                             QStringLiteral("Bénédiction")}));
    cliquerTitre(r, 1);
    QCOMPARE(noms(r).mid(0, 3), (QStringList{QStringLiteral("Écran"), QStringLiteral("Mauvais œil"),
                                             QStringLiteral("Divination des présages")}));
    cliquerTitre(r, 3);
    QCOMPARE(lignes(r).first().section(u'|', 3), QStringLiteral("Magicien"));
    // Equal cells are ordered by name, and that order stays upwards even when the column is
    // reversed: of the four priests' spells, "Appel de la foudre" comes first.
    cliquerTitre(r, 3);
    QCOMPARE(lignes(r).first(), QStringLiteral("Appel de la foudre|3|Climat|Prêtre"));
    // Coming back to the first column starts upwards again, whatever the direction of the column
    // before, and gives exactly the initial list. The next click reverses it.
    cliquerTitre(r, 0);
    QCOMPARE(noms(r), parNom);
    cliquerTitre(r, 0);
    QCOMPARE(noms(r).first(), QStringLiteral("Zèle"));
    // Le tri reste pour la frappe suivante.
    taper(r, QStringLiteral("de"));
    // Still sorted by name downwards: "Sort de niveau inconnu" is ahead of "Soins des blessures
    // légères", which also contains "de". In the default order it would not be first.
    QCOMPARE(noms(r).first(), QStringLiteral("Sort de niveau inconnu"));
  }

  // Bas : dans la liste ; Entrée : la fiche du sort choisi ; Haut sur le premier : retour à la boîte ;
  // Échap : la recherche se ferme.
  void clavier() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("éc"));
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Éclair"), QStringLiteral("Écran")}));
    // The first Down only moves the focus and selects row 0; it takes a second one, sent to the
    // list, to reach row 1.
    QTest::keyClick(boite(r), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), liste(r));
    QCOMPARE(liste(r)->currentIndex().row(), 0);
    QTest::keyClick(liste(r), Qt::Key_Down);
    QCOMPARE(liste(r)->currentIndex().row(), 1);
    QTest::keyClick(liste(r), Qt::Key_Return);
    FicheSortEcran* fiche = BancSorts::fiche(GenreSort::Mage);
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Écran"));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QVERIFY(!BancSorts::fiche(GenreSort::Mage));
    QVERIFY(r->estAffiche());
    QCOMPARE(liste(r)->currentIndex().row(), 1);  // la recherche telle qu'elle était
    // The row is 1 at this point, so the first Up goes to row 0 and the second, with no row left
    // above, gives the focus back to the box.
    QTest::keyClick(liste(r), Qt::Key_Up);
    QTest::keyClick(liste(r), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), boite(r));
    // Entrée dans la boîte : le sort choisi, ou le premier.
    QTest::keyClick(boite(r), Qt::Key_Enter);
    fiche = BancSorts::fiche(GenreSort::Mage);
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Éclair"));
    fiche->fermer();
    QTest::keyClick(boite(r), Qt::Key_Down);
    QTest::keyClick(liste(r), Qt::Key_Escape);
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::RechercheSorts));
  }

  // Ouvert depuis la recherche, le sort se montre en consultation : seulement le retour, les boîtes en
  // lecture seule, toutes ses écoles (sphères), la fiche par-dessus la recherche qui se revoit au retour.
  void consultationDepuisLesResultats_data() {
    // The column names must match the variable names in QFETCH, which looks them up by that text.
    // The plain literals in the rows become QString through fromUtf8, so their accents hold as
    // long as the source is UTF-8.
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<bool>("dieu");
    QTest::newRow("magicien") << GenreSort::Mage << "boule" << "Boule de feu" << "Evocation" << false;
    QTest::newRow("magicien de deux écoles") << GenreSort::Mage << "écran" << "Écran" << "Abjuration, Illusion" << false;
    QTest::newRow("prêtre commun") << GenreSort::Pretre << "bénédiction" << "Bénédiction" << "Charme, Générale" << false;
    QTest::newRow("prêtre d'une divinité") << GenreSort::Pretre << "présages" << "Divination des présages"
                                           << "Divination" << true;
  }
  void consultationDepuisLesResultats() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, tape);
    QFETCH(QString, sort);
    QFETCH(QString, categories);
    QFETCH(bool, dieu);
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, tape);
    // Each text is chosen to find a single spell, so row 0, clicked just below, is certainly the
    // expected one.
    QCOMPARE(noms(r), QStringList{sort});
    const QModelIndex premier = liste(r)->model()->index(0, 0);
    const QPoint centre = liste(r)->visualRect(premier).center();
    // QAbstractItemView reports a double click only on the row that was pressed last, so a single
    // click comes first, as with a real mouse. visualRect is in viewport coordinates, hence the
    // events sent to the viewport.
    QTest::mouseClick(liste(r)->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(liste(r)->viewport(), Qt::LeftButton, {}, centre);
    FicheSortEcran* fiche = BancSorts::fiche(genre);
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(fiche->mode(), ui::ModeFiche::Consultation);
    QVERIFY(visible(fiche, QStringLiteral("CRetour")));
    for (const QString& b : {QStringLiteral("CAjout"), QStringLiteral("CSupprimer"), QStringLiteral("CImprimer")})
      QVERIFY2(!visible(fiche, b), qPrintable(b));
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), sort);
    QCOMPARE(fiche->texte(catalogue::boiteCategorie(genre)), categories);
    auto* boiteSort = qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TSort")));
    QVERIFY(boiteSort && boiteSort->isReadOnly());
    // The deity box is looked up for priests only. It has to be hidden for a common spell and
    // shown with its name for the spell of a deity.
    if (genre == GenreSort::Pretre) {
      QWidget* boiteDieu = fiche->formulaire().boite(catalogue::kBoiteDieu);
      QCOMPARE(boiteDieu->isVisible(), dieu);
      if (dieu) QCOMPARE(fiche->texte(catalogue::kBoiteDieu), QStringLiteral("Mystra"));
    }
    // Par-dessus la recherche, qui reste affichée dessous.
    QVERIFY(r->estAffiche());
    QCOMPARE(ui::Ecrans::zone()->activeSubWindow(), fiche->sousFenetre());
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QVERIFY(!BancSorts::fiche(genre));
    QVERIFY(r->estAffiche());
    QCOMPARE(noms(r), QStringList{sort});
    // The sheet came straight from the search, so the navigator of that genre must not have been
    // loaded along the way.
    QVERIFY(!ui::Ecrans::charge(catalogue::nomNavigateur(genre)));
  }

  // Une fiche déjà ouverte ailleurs (en modification) n'est pas remplacée par un sort de la recherche :
  // elle passe devant, et le message le dit.
  void ficheDejaOuverteGardee() {
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    FicheSortEcran* fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Éclair"));
    QVERIFY(fiche);
    // The level typed here is never saved. It is what would be lost if the search loaded "Boule de
    // feu" into the mages' sheet, and the last checks find the "4" still there.
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("4"));
    banc_->fond().rechercher();
    IndexPartage::instance().attendre();
    QCoreApplication::processEvents();
    auto* r = ui::Ecrans::charge<RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(r);
    taper(r, QStringLiteral("boule"));
    // Replies are queued before the action that brings up the message, and are used in order.
    // reponsesEpuisees then proves that the message really appeared, since otherwise the reply
    // would still be waiting.
    banc_->messages().repondre(Reponse::Ok);
    QTest::keyClick(boite(r), Qt::Key_Return);
    QVERIFY(banc_->messages().reponsesEpuisees());
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Avertissement);
    // La fiche dont parle le message est devant la recherche, et le message le dit.
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("maintenant devant")));
    QCOMPARE(ui::Ecrans::zone()->activeSubWindow(), fiche->sousFenetre());
    QCOMPARE(BancSorts::fiche(GenreSort::Mage), fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Éclair"));
    QCOMPARE(fiche->texte(QStringLiteral("TNiveau")), QStringLiteral("4"));
    QCOMPARE(fiche->mode(), ui::ModeFiche::Modif);
  }

  // Un sort ajouté, renommé ou supprimé sur sa fiche est trouvé, ou ne l'est plus, aussitôt : la liste
  // affichée suit sans nouvelle frappe.
  void enregistrementEtSuppressionVusAussitot() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("cone"));
    QVERIFY(lignes(r).isEmpty());

    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    QVERIFY(BancSorts::cliquer(menu, QStringLiteral("SortsMage")));
    auto* nav = ui::Ecrans::charge<NavigateurSorts>(ui::NomEcran::EcolesSorts);
    QVERIFY(nav && BancSorts::cliquer(nav, QStringLiteral("CNouveau")));
    FicheSortEcran* fiche = BancSorts::fiche(GenreSort::Mage);
    QVERIFY(fiche);
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Cône de glace"));
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("5"));
    BancSorts::taper(fiche, QStringLiteral("TEcole"), QStringLiteral("Evocation"));
    // Two messages follow the save: a notice, then the question about filing the same spell
    // elsewhere. Oui keeps the sheet open with its fields, so only the school needs retyping for
    // the second save; the Non given there ends the series.
    banc_->messages().repondre(Reponse::Ok);
    banc_->messages().repondre(Reponse::Oui);  // la même, dans une autre école
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Cône de glace|5|Evocation|Magicien")});
    BancSorts::taper(fiche, QStringLiteral("TEcole"), QStringLiteral("Conjuration"));
    banc_->messages().repondre(Reponse::Ok);
    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // The base now holds the spell under two schools, but the list merges them into one line
    // because genre, name and level agree, with the schools in alphabetical order.
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Cône de glace|5|Conjuration, Evocation|Magicien")});
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));

    // Renommé depuis le navigateur : l'ancien nom ne trouve plus rien.
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Cône de glace"));
    QVERIFY(fiche);
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Cône de froid"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // Only the entry opened through Evocation was renamed. The two entries no longer share a name,
    // so the single line splits in two, each with its own school.
    QCOMPARE(lignes(r), (QStringList{QStringLiteral("Cône de froid|5|Evocation|Magicien"),
                                     QStringLiteral("Cône de glace|5|Conjuration|Magicien")}));
    taper(r, QStringLiteral("glace"));
    QCOMPARE(lignes(r), QStringList{QStringLiteral("Cône de glace|5|Conjuration|Magicien")});
    taper(r, QStringLiteral("cône de"));
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Cône de froid"), QStringLiteral("Cône de glace")}));

    // Supprimé : disparu de la liste affichée.
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Cône de froid"));
    QVERIFY(fiche);
    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    QCOMPARE(noms(r), QStringList{QStringLiteral("Cône de glace")});
    // Et un sort de prêtre, par sa propre fiche.
    nav->fermer();
    QCoreApplication::processEvents();
    QVERIFY(BancSorts::cliquer(menu, QStringLiteral("SortsPrêtre")));
    nav = ui::Ecrans::charge<NavigateurSorts>(ui::NomEcran::SpheresSorts);
    QVERIFY(nav);
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Soins"), QStringLiteral("Soins des blessures légères"));
    QVERIFY(fiche);
    // Typed with the sheet already open, so that the list shows one spell just before the deletion
    // and has to lose it without another keystroke.
    taper(r, QStringLiteral("soins"));
    QCOMPARE(lignes(r).size(), 1);
    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    QVERIFY(lignes(r).isEmpty());
  }

  // Les sorts trouvés, dans l'ordre de la liste, relus par Python champ par champ ; « .csv » ajouté au nom
  // choisi ; renoncer n'écrit rien ; un fichier impossible à écrire est dit, sans rien d'autre.
  void exportCsv() {
    // Holds everything that forces quoting in the CSV: quotes, the separator, and both \n and \r\n
    // in one field. It is inserted before the screen opens because this connection announces
    // nothing: the spell is found only if it is there when the index is read.
    test::insererSort(banc_->autreConnexion(),
                      {GenreSort::Mage, QStringLiteral("Le \"vrai\" éclair; bis"), 4, QStringLiteral("Evocation"),
                       {{QStringLiteral("Compo"), QStringLiteral("Du « sel » ;\n\"poudre\"\r\nfin")}}});
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("éclair"));
    // By name "Éclair" would come first; by level downwards the 4 is ahead of the 3. The file can
    // therefore show that it follows the order of the list and not the default one.
    cliquerTitre(r, 1);
    cliquerTitre(r, 1);  // niveau décroissant
    QCOMPARE(noms(r), (QStringList{QStringLiteral("Le \"vrai\" éclair; bis"), QStringLiteral("Éclair")}));

    ChoixDeTest choix;
    QTemporaryDir dossier;
    // choix answers in place of the file dialog: reponse is the path "chosen", and propositions
    // records the names the screen suggested. The extension is left out on purpose, so the file
    // has to turn up under "mes sorts.csv".
    choix.reponse = dossier.filePath(QStringLiteral("mes sorts"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    QCOMPARE(choix.propositions.size(), 1);
    QVERIFY(choix.propositions.first().endsWith(QStringLiteral(".csv")));
    const QString chemin = choix.reponse + QStringLiteral(".csv");
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);
    QVERIFY(banc_->messages().derniere().texte.contains(QDir::toNativeSeparators(chemin)));
    QString erreur;
    const QList<QStringList> lues = lireAvecPython(chemin, erreur);
    // One header and two spells. A line break or a ";" that was badly quoted would change this
    // count or shift the cells compared below.
    QVERIFY2(lues.size() == 3, qPrintable(erreur));
    QCOMPARE(lues[0].mid(0, 4), (QStringList{QStringLiteral("Sort"), QStringLiteral("Niveau"),
                                             QStringLiteral("Écoles ou sphères"), QStringLiteral("Genre")}));
    QCOMPARE(lues[1].mid(0, 4), (QStringList{QStringLiteral("Le \"vrai\" éclair; bis"), QStringLiteral("4"),
                                             QStringLiteral("Evocation"), QStringLiteral("Magicien")}));
    // Looked for in the whole record and not at a fixed position, so only the order of the first
    // four columns is imposed.
    QVERIFY(lues[1].contains(QStringLiteral("Du « sel » ;\n\"poudre\"\r\nfin")));
    QCOMPARE(lues[2].mid(0, 4), (QStringList{QStringLiteral("Éclair"), QStringLiteral("3"),
                                             QStringLiteral("Evocation"), QStringLiteral("Magicien")}));
    QVERIFY(lues[2].contains(QStringLiteral("Un peu de fourrure et une baguette d'ambre.")));

    // Renoncé : pas de fichier, pas de message.
    choix.reponse.clear();
    const int boites = banc_->messages().boites().size();
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QCOMPARE(banc_->messages().boites().size(), boites);

    // Un dossier qui n'existe pas : l'erreur, en français.
    choix.reponse = dossier.filePath(QStringLiteral("absent/sorts.csv"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.endsWith(QStringLiteral("Rien n'a été exporté.")));
    QVERIFY(!QFileInfo::exists(choix.reponse));
  }

  // Un champ qui commencerait une formule dans un tableur est précédé d'une apostrophe ; un nom tapé
  // sans « .csv » ne remplace pas sans le demander le fichier qui porte le nom complété ; un lien planté
  // sous le nom choisi est remplacé, jamais suivi.
  void exportSansFormuleNiEcrasement() {
    // One value for each case: "=" and "-" would begin a formula, and so would the "+" of the
    // name. The value "'=x" already has an apostrophe and must receive a second one, otherwise it
    // could not be told from "=x" once protected.
    test::insererSort(banc_->autreConnexion(),
                      {GenreSort::Mage, QStringLiteral("+Éclair rouge"), 4, QStringLiteral("Evocation"),
                       {{QStringLiteral("Compo"), QStringLiteral("=1+1")},
                        {QStringLiteral("Portée"), QStringLiteral("-3 m")},
                        {QStringLiteral("Durée"), QStringLiteral("'=x")}}});
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("éclair rouge"));
    QCOMPARE(noms(r), QStringList{QStringLiteral("+Éclair rouge")});
    ChoixDeTest choix;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("sorts.csv"));
    QVERIFY(test::ecrireFichier(chemin, QByteArrayLiteral("à garder")));

    // The answer is "sorts", while the file in place is "sorts.csv". The question has to be about
    // the completed name, which the user did not type; after Non there is no further box and the
    // content is unchanged.
    choix.reponse = dossier.filePath(QStringLiteral("sorts"));
    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().boutons, ui::Boutons::OuiNon);
    QVERIFY(banc_->messages().derniere().texte.contains(QDir::toNativeSeparators(chemin)));
    QCOMPARE(test::contenuFichier(chemin), QByteArrayLiteral("à garder"));

    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);
    QString erreur;
    const QList<QStringList> lues = lireAvecPython(chemin, erreur);
    // The header and one spell: the old content has been replaced, not added to.
    QVERIFY2(lues.size() == 2, qPrintable(erreur));
    const QStringList& ligne = lues[1];
    QCOMPARE(ligne.value(0), QStringLiteral("'+Éclair rouge"));
    // An ordinary value is written as it is, without the apostrophe.
    QCOMPARE(ligne.value(2), QStringLiteral("Evocation"));
    QVERIFY2(ligne.contains(QStringLiteral("'=1+1")), qPrintable(ligne.join(u'|')));
    QVERIFY2(ligne.contains(QStringLiteral("'-3 m")), qPrintable(ligne.join(u'|')));
    QVERIFY2(ligne.contains(QStringLiteral("''=x")), qPrintable(ligne.join(u'|')));

    const QString notes = dossier.filePath(QStringLiteral("notes.txt"));
    QVERIFY(test::ecrireFichier(notes, QByteArrayLiteral("mes notes")));
    const QString lien = dossier.filePath(QStringLiteral("lien.csv"));
    QVERIFY(QFile::link(notes, lien));
    // The name is already complete this time, so only the final notice is given a reply.
    // Afterwards the target still holds its own text, the link has become a regular file, and that
    // file contains the header and the spell.
    choix.reponse = lien;
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CExporter")));
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);
    QCOMPARE(test::contenuFichier(notes), QByteArrayLiteral("mes notes"));
    QVERIFY(!QFileInfo(lien).isSymLink());
    QCOMPARE(lireAvecPython(lien, erreur).size(), 2);
  }

  // L'aperçu du rapport des sorts trouvés, d'après le modèle Recherche.rpt ; sans modèle, l'erreur.
  void apercuDesResultats() {
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    // "bou" leaves "Boule de feu" alone, which is why the report must not mention "Éclair". The
    // search criterion is printed too, so the page tells what it answers.
    taper(r, QStringLiteral("bou"));
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CImprimer")));
    QCOMPARE(banc_->impression.rapports.size(), 1);
    QCOMPARE(banc_->impression.titres.first(), QStringLiteral("Recherche de sorts"));
    const QString texte = test::texteDuPdf(banc_->impression.rapports.first());
    QVERIFY2(texte.contains(QStringLiteral("Boule de feu")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Evocation")));
    QVERIFY(texte.contains(QStringLiteral("Nom contenant « bou »")));
    QVERIFY(!texte.contains(QStringLiteral("Éclair")));

    QFile::remove(ui::etat().cheminDonnees + QStringLiteral("Recherche.rpt"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CImprimer")));
    // Still the single report of the first preview: without the model nothing more was produced,
    // not even an empty one.
    QCOMPARE(banc_->impression.rapports.size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.endsWith(QStringLiteral("Rien n'a été imprimé.")));
  }

  // Des milliers de sorts trouvés : l'impression, longue, demande d'abord ; Non n'imprime rien.
  void grosRapportDemandeConfirmation() {
    data::Base& autre = banc_->autreConnexion();
    // A single transaction means one commit instead of 2001. As elsewhere, the insertion comes
    // before the screen opens, so that the index reads these spells.
    autre.transaction([&] {
      // Levels run from 1 to 9 and start over: i = 0 gives 1, i = 8 gives 9, i = 9 gives 1 again,
      // and the last, i = 2000, gives 3.
      for (int i = 0; i < 2001; ++i)
        test::insererSort(autre, {GenreSort::Mage, QStringLiteral("Sort d'essai %1").arg(i), 1 + i % 9,
                                  QStringLiteral("Evocation"), {}});
    });
    RechercheSorts* r = ouvrirRecherche();
    QVERIFY(r);
    taper(r, QStringLiteral("essai"));
    // No other spell of the bench contains "essai", so the count is exactly that of the loop, and
    // it is also the number the question has to quote.
    QCOMPARE(lignes(r).size(), 2001);
    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancSorts::cliquer(r, QStringLiteral("CImprimer")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Question);
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("2001 sorts")));
    QVERIFY(banc_->impression.rapports.isEmpty());
  }
};

// The class has Q_OBJECT and is declared in a .cpp, so the code moc generates for it is included
// just below, after the full definition. Without that include the meta-object, and with it the
// private slots that QTest runs, would be missing at link time.
QUELVANE_TEST_MAIN(TestRechercheEcran)
#include "test_recherche_ecran.moc"
