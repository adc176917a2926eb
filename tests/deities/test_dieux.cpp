// La fiche `Dieux` et le navigateur `ChoixDieux` : les panthéons et leurs divinités, les trois modes de
// la fiche, l'enregistrement (espaces de bord retirés, une seule ligne même en deux pressions), la
// suppression de la divinité ouverte, le symbole, les noms à apostrophes et à caractères de motif, la
// feuille `DieuxImp`, et les sorts de la divinité ajoutés par la fiche de prêtre.
#include "ui/OuvertureFiche.h"
#include "app/EcransConnus.h"
#include "catalogue/FicheSortEcran.h"
#include "deities/BancDieux.h"
#include "deities/ChoixDieux.h"
#include "deities/Dieux.h"
#include "deities/logique/Divinites.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>

using namespace quelvane;
using deities::ChoixDieux;
using deities::Dieux;
using test::BancDieux;
using ui::Reponse;

namespace {

// Deity rows are read back through this name, but the raw SQL in the tests spells the table out
// again inside its strings, so a renamed table has to be changed in both places.
const QString kTable = QStringLiteral("Divinité");
// The buttons that add and modify modes show and consultation hides. CRetour is left out because
// it has to stay visible in all three modes.
const QStringList kQuatreBoutons{QStringLiteral("CSorts"), QStringLiteral("CAjout"), QStringLiteral("CSupprimer"),
                                 QStringLiteral("CImprimer")};

// The boxes a user can fill, in the order of champsDivinite(). The pantheon box is skipped because
// it is read-only on the sheet and gets its text from whoever opens it; typing into it would
// change nothing.
QStringList boitesTexte() {
  QStringList noms;
  for (const deities::ChampDivinite& c : deities::champsDivinite())
    if (c.boite != deities::kBoitePantheon) noms << c.boite;
  return noms;
}

// Maps a box to its table column by a linear search. An unknown box gives an empty string, which
// would become an empty key in an expected row; the callers avoid that by passing names that come
// from boitesTexte(), built from the same list.
QString champDe(const QString& boite) {
  for (const deities::ChampDivinite& c : deities::champsDivinite())
    if (c.boite == boite) return c.champ;
  return {};
}

}  // namespace

// Drives the real screens with clicks and typing, then compares the table with what was expected.
// A test first places its rows, goes through the menus to the navigator, opens a sheet from there,
// and reads the rows back by rowid. Answers to message boxes are queued in messages() before the
// click that raises them. Screens are destroyed some time after they close, so tests hold them in
// a QPointer or ask fiche() again, and wait with QTRY_VERIFY.
class TestDieux : public QObject {
  Q_OBJECT

  std::unique_ptr<BancDieux> banc_;

  // Null if any step fails: the menu, the button or the type of the screen found. The tests place
  // their starting rows before calling it, and check the result before using it.
  ChoixDieux* navigateur() {
    return qobject_cast<ChoixDieux*>(
        banc_->ouvrirDepuis(banc_->autres(), QStringLiteral("BDieux"), ui::NomEcran::ChoixDieux));
  }
  static QListWidget* pantheons(ChoixDieux* nav) { return nav->findChild<QListWidget*>(QStringLiteral("LPant")); }
  static QTreeWidget* divinites(ChoixDieux* nav) { return nav->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
  // Asks the screen registry again at each call and gives null when no deity sheet is loaded,
  // which is how several tests see that the sheet has really gone.
  static Dieux* fiche() { return ui::Ecrans::charge<Dieux>(ui::NomEcran::Dieux); }
  // Le panthéon, la divinité, puis « Visualisation de la Divinité ».
  Dieux* ouvrir(ChoixDieux* nav, const QString& pantheon, const QString& nom) {
    // The order matters: the deity list is empty and COuvrir is disabled until a pantheon is
    // clicked. The chain stops at the first click that finds no target, so a missing pantheon or
    // deity gives null instead of opening another one.
    if (!BancDieux::cliquerLigne(pantheons(nav), pantheon) || !BancDieux::cliquerLigne(divinites(nav), nom) ||
        !BancDieux::cliquer(nav, QStringLiteral("COuvrir")))
      return nullptr;
    return fiche();
  }
  // Needs a pantheon but no deity: the pantheon click enables CNouveau and supplies the pantheon
  // of the new sheet.
  Dieux* nouvelle(ChoixDieux* nav, const QString& pantheon) {
    if (!BancDieux::cliquerLigne(pantheons(nav), pantheon) || !BancDieux::cliquer(nav, QStringLiteral("CNouveau")))
      return nullptr;
    return fiche();
  }
  // La fiche en consultation, comme la liste du prêtre l'ouvre : restée dessous.
  Dieux* consultation(const QString& nom, qint64 ligne) {
    ui::Ecran* dessous = banc_->menu();  // ouvre les bases
    if (!dessous) return nullptr;
    // The texts are read from the row itself, so this has to come after the menu call above; the
    // name box is then set from the argument, as an opener that passes its own name would do.
    deities::TextesDivinite textes = deities::textesDivinite(ui::etat().donnees.baseSorts(), ligne);
    textes[deities::kBoiteNom] = nom;
    return ui::EcranFiche::ouvrir<Dieux>(
        ui::NomEcran::Dieux, dessous,
        {ui::GenreFiche::Divinite, ui::ModeFiche::Consultation, ligne, textes, ui::Ouverture::ResterDessous});
  }
  QWidget* boite(Dieux* f, const QString& nom) { return f->formulaire().boite(nom); }
  // Scans the table for one rowid. A row that is gone gives an empty map, while a row that is
  // found holds at least its rowid, so isEmpty() is a reliable test of deletion.
  QVariantMap ligne(qint64 rowid) {
    for (const QVariantMap& l : banc_->lignes(kTable))
      if (l.value(QStringLiteral("rowid")).toLongLong() == rowid) return l;
    return {};
  }
  // The Ok is queued first because the success box asks for its answer during the click. A check
  // that fails in here marks the test as failed but returns only from this helper, so the calling
  // test goes on to its next line.
  void enregistrer(Dieux* f, const QString& attendu) {
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().texte, attendu);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);
    QCOMPARE(banc_->messages().derniere().titre, ui::titreApplication());
  }

 private slots:
  // Qt Test calls this before each data row and not just before each test function, so rows,
  // queued answers and click counts start afresh every time.
  void init() { banc_ = std::make_unique<BancDieux>(); }
  // Runs after a failed row too, so a bench never outlives its row. The old bench is destroyed
  // before the screens are registered again for the next one.
  void cleanup() {
    banc_.reset();
    app::enregistrerEcrans();
  }

  // Les boutons des menus qui mènent ici sont actifs et ouvrent leur écran.
  void boutonsDesMenus_data() {
    // Column names have to match the QFETCH names exactly, since the link is made at run time.
    // Plain literals are accepted in a QString column and are read as UTF-8, which keeps the
    // accents of values such as CSpéc.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("ecran");
    QTest::newRow("Dieux") << "Autres" << "BDieux" << "ChoixDieux";
    QTest::newRow("Prêtres Spécialistes") << "Paramètres" << "CSpéc" << "PSpécialListe";
    QTest::newRow("Autres Lanceurs") << "Paramètres" << "CLanceur" << "LanceurListe";
  }
  void boutonsDesMenus() {
    QFETCH(QString, menu);
    QFETCH(QString, bouton);
    QFETCH(QString, ecran);
    // Anything other than "Autres" takes the longer path, since parametres() itself goes through
    // autres() before opening the next menu.
    ui::Ecran* m = menu == u"Autres" ? banc_->autres() : banc_->parametres();
    QVERIFY(m);
    QVERIFY(BancDieux::bouton(m, bouton)->isEnabled());
    QVERIFY(BancDieux::cliquer(m, bouton));
    // The data row gives the screen as text, so it is searched by object name among all widgets.
    // The cast to Ecran rejects an ordinary widget that happens to bear the same name.
    QWidget* ouvert = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == ecran && qobject_cast<ui::Ecran*>(w)) ouvert = w;
    QVERIFY(ouvert && qobject_cast<ui::Ecran*>(ouvert)->estAffiche());
    QVERIFY(!m->estAffiche());
    // The raw pointer must not be used once the screen has closed. The QPointer turns null when
    // the widget is destroyed, and QTRY_VERIFY keeps the event loop running until that happens.
    QPointer<QWidget> ferme = ouvert;
    QVERIFY(BancDieux::cliquer(ouvert, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());
    QVERIFY(m->estAffiche());
  }

  // Les panthéons, une fois chacun et dans l'ordre français ; les boutons s'activent au premier choix ;
  // les divinités du panthéon par nom, avec leur rang.
  void navigateurListeLesPantheonsEtLeursDivinites() {
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"), {{QStringLiteral("Rang"), QStringLiteral("Dieu majeur")}});
    banc_->divinite(QStringLiteral("Éclat"), QStringLiteral("Faerûnien"), {{QStringLiteral("Rang"), QStringLiteral("Demi-dieu")}});
    banc_->divinite(QStringLiteral("Azuth"), QStringLiteral("Faerûnien"), {{QStringLiteral("Rang"), QStringLiteral("Dieu mineur")}});
    // The same pantheon in another case and with no rank: it must not add a second entry to the
    // pantheon list, yet the deity must appear with the others of Faerûnien.
    banc_->divinite(QStringLiteral("Zèle"), QStringLiteral("faerûnien"));
    banc_->divinite(QStringLiteral("Moradin"), QStringLiteral("Nain"));
    banc_->divinite(QStringLiteral("Ézéchiel"), QStringLiteral("Éthéré"));
    banc_->divinite(QStringLiteral("Lolth"), QStringLiteral("Drow"));
    banc_->divinite(QStringLiteral("Sans panthéon"), QString());
    // divinite() writes empty strings, so a true NULL has to be set by hand. A row without a
    // pantheon must add no entry to the list.
    banc_->executer(QStringLiteral("UPDATE \"Divinité\" SET Pant = NULL WHERE NomDiv = 'Sans panthéon'"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav && nav->estAffiche());
    QCOMPARE(nav->windowTitle(), QStringLiteral("Dieux des Royaumes Oubliés"));
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
    // Eight rows give four entries: Drow, Éthéré, Faerûnien under its two spellings, and Nain.
    // Éthéré in second place proves the French order, since by character code É would come after
    // N.
    const QStringList liste = BancDieux::textes(pantheons(nav));
    QCOMPARE(liste.size(), 4);
    QCOMPARE(liste[0], QStringLiteral("Drow"));
    QCOMPARE(liste[1], QStringLiteral("Éthéré"));
    // Either spelling may stand for the merged pantheon, so the comparison ignores case, and the
    // click further down uses the text as it was listed.
    QCOMPARE(liste[2].toLower(), QStringLiteral("faerûnien"));
    QCOMPARE(liste[3], QStringLiteral("Nain"));
    QVERIFY(!BancDieux::bouton(nav, QStringLiteral("CNouveau"))->isEnabled());
    QVERIFY(!BancDieux::bouton(nav, QStringLiteral("COuvrir"))->isEnabled());
    QVERIFY(divinites(nav)->topLevelItemCount() == 0);

    // The bench counts click sounds; choosing a pantheon must add exactly one.
    const int clics = banc_->clics();
    QVERIFY(BancDieux::cliquerLigne(pantheons(nav), liste[2]));
    QCOMPARE(banc_->clics(), clics + 1);
    QVERIFY(BancDieux::bouton(nav, QStringLiteral("CNouveau"))->isEnabled());
    QVERIFY(BancDieux::bouton(nav, QStringLiteral("COuvrir"))->isEnabled());
    // Éclat sorts between Azuth and Tyr as if it had no accent, and Zèle is found although its row
    // spells the pantheon in lower case.
    QCOMPARE(BancDieux::textes(divinites(nav)),
             (QStringList{QStringLiteral("Azuth"), QStringLiteral("Éclat"), QStringLiteral("Tyr"), QStringLiteral("Zèle")}));
    // Ranks must follow the sorted names and not the order of insertion; Zèle, stored without a
    // rank, shows an empty cell.
    QCOMPARE(BancDieux::textes(divinites(nav), 1),
             (QStringList{QStringLiteral("Dieu mineur"), QStringLiteral("Demi-dieu"), QStringLiteral("Dieu majeur"),
                          QString()}));
    QCOMPARE(divinites(nav)->headerItem()->text(0), QStringLiteral("Nom de la Divinité"));
    QCOMPARE(divinites(nav)->headerItem()->text(1), QStringLiteral("Rang"));

    // Le retour remontre le sous-menu.
    QPointer<ChoixDieux> ferme = nav;
    QVERIFY(BancDieux::cliquer(nav, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
  }

  // « Visualisation » juste après le choix d'un panthéon ouvre la première divinité ; le double clic
  // ouvre la divinité choisie, même sur la partie vide de la liste. La fiche reçoit chaque champ.
  void ouvertureDUneDivinite_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QString>("attendue");
    // The expected name tells the gestures apart: with no line chosen the first in the list opens,
    // and the other gestures choose Mystra beforehand or by the double click itself.
    QTest::newRow("bouton sans toucher la liste") << "bouton" << "Azuth";
    QTest::newRow("double clic sur la divinité") << "double clic" << "Mystra";
    QTest::newRow("double clic sous les lignes") << "double clic vide" << "Mystra";
    QTest::newRow("Entrée sur la liste") << "entrée" << "Mystra";
  }
  void ouvertureDUneDivinite() {
    QFETCH(QString, geste);
    QFETCH(QString, attendue);
    // Each field gets a text built from its own name, such as "Valeur de Rang", so two boxes wired
    // to each other's columns would show up. Name and pantheon are left out because the test sets
    // them itself.
    QVariantMap champs;
    for (const deities::ChampDivinite& c : deities::champsDivinite())
      if (c.boite != deities::kBoitePantheon && c.boite != deities::kBoiteNom)
        champs[c.champ] = QStringLiteral("Valeur de ") + c.champ;
    // A line break inside the value checks that it survives the trip from the table to the box.
    champs[QStringLiteral("Zones")] = QStringLiteral("Magie,\nsorts");
    // Mystra is inserted before Azuth, so opening Azuth with the bare button shows that "first"
    // means first in the displayed list and not first in the table.
    banc_->divinite(QStringLiteral("Mystra"), QStringLiteral("Faerûnien"), champs);
    banc_->divinite(QStringLiteral("Azuth"), QStringLiteral("Faerûnien"), champs);
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    QVERIFY(BancDieux::cliquerLigne(pantheons(nav), QStringLiteral("Faerûnien")));
    if (geste == u"bouton") {
      QVERIFY(BancDieux::cliquer(nav, QStringLiteral("COuvrir")));
    } else if (geste == u"double clic") {
      QVERIFY(BancDieux::cliquerLigne(divinites(nav), QStringLiteral("Mystra"), true));
    } else if (geste == u"entrée") {
      QVERIFY(BancDieux::cliquerLigne(divinites(nav), QStringLiteral("Mystra")));
      // The key event goes to the list itself, with Mystra already chosen by the click above, so
      // Return has to act on the current line.
      divinites(nav)->setFocus();
      QTest::keyClick(divinites(nav), Qt::Key_Return);
    } else {
      QVERIFY(BancDieux::cliquerLigne(divinites(nav), QStringLiteral("Mystra")));
      QTreeWidget* liste = divinites(nav);
      // Five pixels above the bottom of the viewport, well under the two lines. The next check
      // makes sure no line is there, as otherwise the test would only repeat the ordinary double
      // click.
      const QPoint vide(20, liste->viewport()->height() - 5);
      QVERIFY(liste->itemAt(vide) == nullptr);
      QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, vide);
    }
    Dieux* f = fiche();
    QVERIFY(f && f->estAffiche());
    QVERIFY(!nav->estAffiche());
    QCOMPARE(f->windowTitle(), QStringLiteral("Divinités"));
    QCOMPARE(f->mode(), ui::ModeFiche::Modif);
    QCOMPARE(f->texte(deities::kBoiteNom), attendue);
    QCOMPARE(f->texte(deities::kBoitePantheon), QStringLiteral("Faerûnien"));
    // champs holds neither the name nor the pantheon, both compared just above, so the filter
    // keeps to the fields filled with known values.
    for (const deities::ChampDivinite& c : deities::champsDivinite())
      if (champs.contains(c.champ)) QCOMPARE(f->texte(c.boite), champs.value(c.champ).toString());
  }

  // Les boutons de chaque mode ; en consultation rien de ce qu'on tape ne peut être gardé.
  void boutonsDeChaqueMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("quatre");
    QTest::newRow("ajout") << "ajout" << true;
    QTest::newRow("modification") << "modif" << true;
    QTest::newRow("consultation") << "consultation" << false;
  }
  void boutonsDeChaqueMode() {
    QFETCH(QString, mode);
    QFETCH(bool, quatre);
    const qint64 tyr = banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"), {{QStringLiteral("Al"), QStringLiteral("Loyal Bon")}});
    Dieux* f = nullptr;
    if (mode == u"consultation") {
      // Consultation is opened straight over the main menu, without the navigator; the other two
      // modes go through it as a user would.
      f = consultation(QStringLiteral("Tyr"), tyr);
    } else {
      ChoixDieux* nav = navigateur();
      QVERIFY(nav);
      f = mode == u"ajout" ? nouvelle(nav, QStringLiteral("Faerûnien"))
                           : ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    }
    QVERIFY(f && f->estAffiche());
    // isVisible() also depends on the parents being shown, so this is meaningful only after the
    // check that the sheet is displayed.
    for (const QString& b : kQuatreBoutons) QCOMPARE(BancDieux::bouton(f, b)->isVisible(), quatre);
    QVERIFY(BancDieux::bouton(f, QStringLiteral("CRetour"))->isVisible());
    // Le bouton vert dit ce qu'il fait : ajouter une divinité neuve, ou réécrire celle qui est ouverte.
    QCOMPARE(BancDieux::bouton(f, QStringLiteral("CAjout"))->toolTip(),
             mode == u"ajout" ? QStringLiteral("Ajout de la Divinité") : QStringLiteral("Modification de la Divinité"));
    QCOMPARE(BancDieux::bouton(f, QStringLiteral("CSorts"))->toolTip(), QStringLiteral("Ajout des Sorts de la Divinité"));
    if (mode != u"consultation") return;
    // The whole table is copied, rowids included, so an added, removed or altered row would all
    // make the comparison at the end fail.
    const QList<QVariantMap> avant = banc_->lignes(kTable);
    BancDieux::taper(boite(f, QStringLiteral("TAl")), QStringLiteral("Chaotique Mauvais"));
    QCOMPARE(f->texte(QStringLiteral("TAl")), QStringLiteral("Chaotique Mauvais"));  // les boîtes restent modifiables
    // Return pressed in a box must not save; the unchanged table below proves it. The empty list
    // of messages also proves that closing a changed sheet asks nothing in this mode.
    QTest::keyClick(boite(f, QStringLiteral("TAl")), Qt::Key_Return);
    QPointer<Dieux> ferme = f;
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());
    QCOMPARE(banc_->lignes(kTable), avant);
    QVERIFY(banc_->messages().boites().isEmpty());
  }

  // Chaque boîte va dans son champ, sans ses espaces de bord, ses retours à la ligne intérieurs
  // gardés ; un second enregistrement réécrit la même ligne, en ajout comme en modification.
  void enregistrementRetireLesEspacesDeBord_data() {
    QTest::addColumn<bool>("ajout");
    QTest::newRow("ajout") << true;
    QTest::newRow("modification") << false;
  }
  void enregistrementRetireLesEspacesDeBord() {
    QFETCH(bool, ajout);
    // A neighbour in the same pantheon, there to show at the end that saving touched only the row
    // of the open sheet.
    const qint64 autre = banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Faerûnien"));
    const qint64 ouverte = banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ajout ? nouvelle(nav, QStringLiteral("Faerûnien"))
                     : ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    QVERIFY(f);
    QVariantMap attendu;
    // Types "  Valeur de Rang  " in the box of Rang, for example, and expects "Valeur de Rang" in
    // its column. A text per column catches a value written to the wrong place as well as spaces
    // left on.
    for (const QString& b : boitesTexte()) {
      const QString texte = QStringLiteral("Valeur de ") + champDe(b);
      BancDieux::taper(boite(f, b), QStringLiteral("  ") + texte + QStringLiteral("  "));
      attendu[champDe(b)] = texte;
    }
    // This replaces what the loop typed in the same box. The spaces at both ends must go, while
    // the line break in the middle must stay.
    BancDieux::taper(boite(f, QStringLiteral("TSurnom")), QStringLiteral("  Le Juste,\nle Mutilé  "));
    attendu[QStringLiteral("SurnomDiv")] = QStringLiteral("Le Juste,\nle Mutilé");
    attendu[QStringLiteral("Pant")] = QStringLiteral("Faerûnien");
    enregistrer(f, ajout ? QStringLiteral("Divinité ajoutée avec succès !") : QStringLiteral("Divinité modifiée avec succès !"));
    QVERIFY(f->estAffiche());
    // In add mode the sheet has a row only once it has been saved; that number is what turns the
    // second save into an update instead of another insert.
    QVERIFY(f->ligne().has_value());
    const qint64 ecrite = *f->ligne();
    if (!ajout) QCOMPARE(ecrite, ouverte);
    // The rowid is taken out because the expected map holds only fields. Comparing the whole maps
    // also catches a column that was written without being expected.
    QVariantMap stockee = ligne(ecrite);
    stockee.remove(QStringLiteral("rowid"));
    QCOMPARE(stockee, attendu);

    // Deuxième pression : la même ligne, jamais une copie.
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Dieu majeur"));
    // The wording stays that of the mode in which the sheet was opened: a new deity saved a second
    // time is still announced as added, although its row is only rewritten.
    enregistrer(f, ajout ? QStringLiteral("Divinité ajoutée avec succès !") : QStringLiteral("Divinité modifiée avec succès !"));
    // Three rows after an addition (Torm, Tyr and the new one), two after a modification. A copy
    // made by the second save would give one more.
    QCOMPARE(banc_->lignes(kTable).size(), ajout ? 3 : 2);
    QCOMPARE(ligne(ecrite).value(QStringLiteral("Rang")).toString(), QStringLiteral("Dieu majeur"));
    QCOMPARE(ligne(autre).value(QStringLiteral("NomDiv")).toString(), QStringLiteral("Torm"));
  }

  // Une divinité sans nom (vide ou d'espaces) n'est pas ajoutée : refus en français, rien d'écrit, le
  // nom prend le focus.
  void diviniteSansNomRefusee_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("vide") << QString();
    QTest::newRow("espaces") << QStringLiteral("   ");
  }
  void diviniteSansNomRefusee() {
    QFETCH(QString, nom);
    banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = nouvelle(nav, QStringLiteral("Faerûnien"));
    QVERIFY(f);
    const auto avant = banc_->lignes(kTable);
    BancDieux::taper(boite(f, QStringLiteral("TNom")), nom);
    // A rank is typed so that the sheet holds something to lose: the name is what gets refused,
    // and CRetour will have a question to ask.
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Dieu mineur"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.startsWith(QStringLiteral("La divinité doit avoir un nom")));
    QCOMPARE(banc_->lignes(kTable), avant);
    // focusWidget() is asked of the sheet and not of the application, so the result does not
    // depend on which window is active.
    QCOMPARE(f->focusWidget(), boite(f, QStringLiteral("TNom")));
    // The refused sheet still counts as changed, so closing it raises the question; Abandonner
    // closes it without writing.
    banc_->messages().repondre(Reponse::Abandonner);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    QTRY_VERIFY(fiche() == nullptr);
  }

  // Une divinité changée demande avant de se fermer : Annuler la garde ouverte, Enregistrer l'écrit
  // puis ferme ; sans changement, rien n'est demandé.
  void diviniteChangeeDemandeAvantDeFermer_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("annuler") << int(Reponse::Annuler);
    QTest::newRow("abandonner") << int(Reponse::Abandonner);
    QTest::newRow("enregistrer") << int(Reponse::Enregistrer);
  }
  void diviniteChangeeDemandeAvantDeFermer() {
    QFETCH(int, reponse);
    const qint64 tyr = banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    QVERIFY(f);
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Dieu majeur"));
    banc_->messages().repondre(Reponse(reponse));
    // Enregistrer brings up a second box, the success message, which needs its own answer. The
    // other two replies end with the question.
    if (Reponse(reponse) == Reponse::Enregistrer) banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    const ui::Message question = banc_->messages().boites().first();
    QCOMPARE(question.boutons, ui::Boutons::EnregistrerAbandonnerAnnuler);
    QVERIFY(question.texte.contains(QStringLiteral("« Tyr »")));
    // Only Enregistrer may reach the table; after Annuler or Abandonner the rank is still the
    // empty string that divinite() stored.
    QCOMPARE(ligne(tyr).value(QStringLiteral("Rang")).toString(),
             Reponse(reponse) == Reponse::Enregistrer ? QStringLiteral("Dieu majeur") : QString());
    if (Reponse(reponse) == Reponse::Annuler) {
      QVERIFY(fiche() && fiche()->estAffiche());
      // Enregistrée ensuite, elle se ferme sans question.
      enregistrer(fiche(), QStringLiteral("Divinité modifiée avec succès !"));
      QVERIFY(BancDieux::cliquer(fiche(), QStringLiteral("CRetour")));
    }
    QTRY_VERIFY(fiche() == nullptr);
    // Confirms that each queued answer was used, so an expected box that did not appear would be
    // noticed here.
    QVERIFY(banc_->messages().reponsesEpuisees());
  }

  // Un ouvreur qui donne la ligne et quelques boîtes seulement : la modification vise cette ligne, et
  // aucune autre du même nom.
  void modificationSansLigneDonnee() {
    // Two rows share the name and differ by pantheon, so a search by name alone could not tell
    // which one to modify.
    const qint64 autre = banc_->divinite(QStringLiteral("Séluné"), QStringLiteral("Faerûnien"));
    const qint64 visee = banc_->divinite(QStringLiteral("Séluné"), QStringLiteral("Ancien"));
    ui::Ecran* dessous = banc_->autres();
    QVERIFY(dessous);
    // Only the name and the pantheon are handed over, the name even in another case than the
    // stored one. The row number decides which deity is saved.
    auto* f = ui::EcranFiche::ouvrir<Dieux>(
        ui::NomEcran::Dieux, dessous,
        {ui::GenreFiche::Divinite, ui::ModeFiche::Modif, visee,
         {{deities::kBoiteNom, QStringLiteral("séluné")}, {deities::kBoitePantheon, QStringLiteral("Ancien")}}});
    QVERIFY(f);
    QCOMPARE(f->ligne(), std::optional<qint64>(visee));
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Dieu intermédiaire"));
    enregistrer(f, QStringLiteral("Divinité modifiée avec succès !"));
    QCOMPARE(ligne(visee).value(QStringLiteral("Rang")).toString(), QStringLiteral("Dieu intermédiaire"));
    QCOMPARE(ligne(autre).value(QStringLiteral("Rang")).toString(), QString());
  }

  // Le panthéon ne change jamais à l'écran ; une divinité nouvelle prend celui du navigateur, et
  // paraît à sa place au prochain choix du panthéon, pas avant.
  void nouvelleDiviniteDansLePantheonChoisi() {
    banc_->divinite(QStringLiteral("Azuth"), QStringLiteral("Faerûnien"));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    banc_->divinite(QStringLiteral("Moradin"), QStringLiteral("Nain"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = nouvelle(nav, QStringLiteral("Faerûnien"));
    QVERIFY(f);
    QCOMPARE(f->mode(), ui::ModeFiche::Ajout);
    for (const QString& b : boitesTexte()) QCOMPARE(f->texte(b), QString());
    QCOMPARE(f->texte(deities::kBoitePantheon), QStringLiteral("Faerûnien"));
    auto* titre = qobject_cast<QLineEdit*>(boite(f, deities::kBoitePantheon));
    QVERIFY(titre && titre->isReadOnly());
    // Typing in the read-only title must have no effect, so the deity is saved under the pantheon
    // chosen in the navigator.
    BancDieux::taper(titre, QStringLiteral("Nain"));
    QCOMPARE(f->texte(deities::kBoitePantheon), QStringLiteral("Faerûnien"));
    BancDieux::taper(boite(f, deities::kBoiteNom), QStringLiteral("Mystra"));
    enregistrer(f, QStringLiteral("Divinité ajoutée avec succès !"));
    QCOMPARE(ligne(*f->ligne()).value(QStringLiteral("Pant")).toString(), QStringLiteral("Faerûnien"));

    QPointer<Dieux> ferme = f;
    f->sousFenetre()->close();  // la case de fermeture ramène au navigateur, comme le retour
    QTRY_VERIFY(ferme.isNull());
    QVERIFY(nav->estAffiche());
    QCOMPARE(pantheons(nav)->currentItem()->text(), QStringLiteral("Faerûnien"));
    // The navigator comes back with the list it had before; Mystra is in the table but is not
    // listed yet.
    QCOMPARE(BancDieux::textes(divinites(nav)), (QStringList{QStringLiteral("Azuth"), QStringLiteral("Tyr")}));
    // This clicks the pantheon that is already current, so the list has to be read again on the
    // click itself; waiting for a change of selection would leave Mystra out.
    QVERIFY(BancDieux::cliquerLigne(pantheons(nav), QStringLiteral("Faerûnien")));
    QCOMPARE(BancDieux::textes(divinites(nav)),
             (QStringList{QStringLiteral("Azuth"), QStringLiteral("Mystra"), QStringLiteral("Tyr")}));
  }

  // La suppression : Non ne change rien ; Oui supprime la divinité ouverte (celle de son panthéon, même
  // si son nom a été retapé), dit son succès, et le navigateur la liste jusqu'au prochain choix. Sans
  // ligne à supprimer, elle le dit au lieu du succès.
  void suppression_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("oui") << "oui";
    QTest::newRow("non") << "non";
    QTest::newRow("nom retapé") << "renommée";
    QTest::newRow("supprimée entre-temps") << "disparue";
    QTest::newRow("nouvelle jamais enregistrée") << "nouvelle";
  }
  void suppression() {
    QFETCH(QString, cas);
    // The same name in two pantheons, plus a neighbour in the pantheon of the target: deleting by
    // name alone or by pantheon alone would remove one row too many.
    const qint64 autrePantheon = banc_->divinite(QStringLiteral("Séluné"), QStringLiteral("Faerûnien"));
    const qint64 visee = banc_->divinite(QStringLiteral("Séluné"), QStringLiteral("Ancien"));
    const qint64 voisine = banc_->divinite(QStringLiteral("Shar"), QStringLiteral("Ancien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    // Held in a QPointer because a successful deletion closes and destroys the sheet, whereas the
    // other cases go on using it.
    QPointer<Dieux> f = cas == u"nouvelle" ? nouvelle(nav, QStringLiteral("Ancien"))
                                          : ouvrir(nav, QStringLiteral("Ancien"), QStringLiteral("Séluné"));
    QVERIFY(f);
    // The typed name is that of a real neighbour, Shar. If deletion followed the box instead of
    // the row that was opened, Shar would disappear.
    if (cas == u"renommée" || cas == u"nouvelle") BancDieux::taper(boite(f, deities::kBoiteNom), QStringLiteral("Shar"));
    if (cas == u"disparue") banc_->executer(QStringLiteral("DELETE FROM \"Divinité\" WHERE rowid = ?1"), {visee});
    // Taken after the row has been removed in the "disparue" case, so the later comparison means
    // that the button itself changed nothing.
    const QList<QVariantMap> avant = banc_->lignes(kTable);
    const QStringList listeAvant = BancDieux::textes(divinites(nav));

    // The first answer goes to the confirmation. Any case but "non" then gets a second box with
    // the outcome, so it needs a second answer in the queue.
    banc_->messages().repondre(cas == u"non" ? Reponse::Non : Reponse::Oui);
    if (cas != u"non") banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CSupprimer")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    const QList<ui::Message>& boites = banc_->messages().boites();
    QCOMPARE(boites[0].texte, QStringLiteral("Êtes-vous sûr de vouloir supprimer ...?"));
    QCOMPARE(boites[0].icone, ui::Icone::Avertissement);
    QCOMPARE(boites[0].boutons, ui::Boutons::OuiNon);

    if (cas == u"oui" || cas == u"renommée") {
      QCOMPARE(boites[1].texte, QStringLiteral("Divinité supprimée avec succès !"));
      QCOMPARE(boites[1].icone, ui::Icone::Information);
      QTRY_VERIFY(f.isNull());
      QVERIFY(nav->estAffiche());
      QCOMPARE(BancDieux::textes(divinites(nav)), listeAvant);  // encore listée jusqu'au prochain choix
      QVERIFY(ligne(visee).isEmpty());
      QVERIFY(!ligne(autrePantheon).isEmpty());  // la même divinité d'un autre panthéon reste
      QVERIFY(!ligne(voisine).isEmpty());
      // Three rows were placed and one was deleted; together with the three checks above, this
      // leaves no room for an extra row.
      QCOMPARE(banc_->lignes(kTable).size(), 2);
      QVERIFY(BancDieux::cliquerLigne(pantheons(nav), QStringLiteral("Ancien")));
      QCOMPARE(BancDieux::textes(divinites(nav)), QStringList{QStringLiteral("Shar")});
      return;
    }
    QVERIFY(f->estAffiche());
    QCOMPARE(banc_->lignes(kTable), avant);
    if (cas == u"non") {
      QCOMPARE(boites.size(), 1);
      return;
    }
    QCOMPARE(boites.size(), 2);
    QCOMPARE(boites[1].icone, ui::Icone::Erreur);
    QVERIFY(!boites[1].texte.contains(QStringLiteral("succès")));
    // The two failures have different wording: a sheet never saved has no row to delete, while a
    // row removed in the meantime is looked for and not found.
    QVERIFY2(boites[1].texte.contains(cas == u"nouvelle" ? QStringLiteral("rien à supprimer")
                                                          : QStringLiteral("rien n'a été supprimé")),
             qPrintable(boites[1].texte));
  }

  // L'image du symbole : celle du nom de la divinité ouverte, sinon Tsr.gif ; un nom qui n'est pas un
  // simple nom de fichier ne va jamais chercher ailleurs.
  void symboleDeLaDivinite_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("nouvelle");
    QTest::addColumn<QString>("image");
    QTest::newRow("nom avec son image") << "Mystra" << false << "Mystra.gif";
    QTest::newRow("nom accentué avec son image") << "Séluné" << false << "Séluné.gif";
    QTest::newRow("nom sans image") << "Azuth" << false << "Tsr.gif";
    QTest::newRow("divinité nouvelle") << "" << true << "Tsr.gif";
    // With ".gif" added, this path would lead back to Images/Symbôles/Mystra.gif, which exists.
    // Falling back to Tsr.gif therefore shows that the name was rejected as a path, not that the
    // image was missing.
    QTest::newRow("chemin qui remonte") << "../Symbôles/Mystra" << false << "Tsr.gif";
    QTest::newRow("chemin dans un dossier") << "Sous/Mystra" << false << "Tsr.gif";
  }
  void symboleDeLaDivinite() {
    QFETCH(QString, nom);
    QFETCH(bool, nouvelle);
    QFETCH(QString, image);
    QVERIFY(banc_->poserSymbole(QStringLiteral("Tsr.gif"), QStringLiteral("Tsr.gif")));
    QVERIFY(banc_->poserSymbole(QStringLiteral("Mystra.gif"), QStringLiteral("Mystra.gif")));
    QVERIFY(banc_->poserSymbole(QStringLiteral("Séluné.gif"), QStringLiteral("Séluné.gif")));
    // poserSymbole() creates only Images/Symbôles, and QFile::copy does not create folders, so the
    // subfolder has to exist before the copy into it.
    QDir(banc_->dossierProgramme()).mkpath(QStringLiteral("Images/Symbôles/Sous"));
    QVERIFY(banc_->poserSymbole(QStringLiteral("Mystra.gif"), QStringLiteral("Sous/Mystra.gif")));
    // A new deity still needs a pantheon to click in the navigator, and a pantheon is listed only
    // if a row has it; Tyr supplies it.
    banc_->divinite(nouvelle ? QStringLiteral("Tyr") : nom, QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    // The local bool nouvelle hides the method of the same name, hence the this-> in front of the
    // call.
    Dieux* f = nouvelle ? this->nouvelle(nav, QStringLiteral("Faerûnien")) : ouvrir(nav, QStringLiteral("Faerûnien"), nom);
    QVERIFY(f);
    const QString attendu = banc_->dossierProgramme() + QStringLiteral("/Images/Symbôles/") + image;
    QCOMPARE(f->formulaire().fichierSymbole(), attendu);
    auto* symbole = f->findChild<QLabel*>(QStringLiteral("ISymb"));
    QVERIFY(symbole);
    // Both images are brought to the same format first, because QImage can call two images with
    // the same pixels different when their formats differ.
    QCOMPARE(symbole->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(attendu).convertToFormat(QImage::Format_ARGB32));
    // Renommer à l'écran ne change pas l'image choisie à l'ouverture.
    BancDieux::taper(boite(f, deities::kBoiteNom), QStringLiteral("Mystra"));
    QCOMPARE(f->formulaire().fichierSymbole(), attendu);
  }

  // Les noms se cherchent à la lettre, sans casse : une apostrophe ou un caractère de motif ne trouve
  // que lui-même. Une divinité supprimée depuis la lecture de la liste est dite introuvable.
  void nomsAApostropheEtCaracteresDeMotif_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voisine");  // une autre divinité qu'un motif trouverait à tort
    QTest::newRow("apostrophe") << "Tyr'Ahm" << "TyrXAhm";
    // % and _ are wildcards for LIKE, while *, ? and brackets are wildcards for GLOB. Taken as a
    // LIKE pattern, T%r would match Tor; taken as a GLOB pattern, T[a]r would match Tar and not
    // itself.
    QTest::newRow("pour cent") << "T%r" << "Tor";
    QTest::newRow("souligné") << "T_r" << "Tar";
    QTest::newRow("étoile") << "Ty*" << "Tyr";
    QTest::newRow("point d'interrogation") << "T?r" << "Tir";
    QTest::newRow("dièse") << "T#r" << "T1r";
    QTest::newRow("crochet") << "T[a]r" << "Tar";
  }
  void nomsAApostropheEtCaracteresDeMotif() {
    QFETCH(QString, nom);
    QFETCH(QString, voisine);
    // The pantheon also has an apostrophe, so the query that fills the deity list is tested as
    // well as the one that finds a deity. The rank tells which of the two rows was opened.
    banc_->divinite(voisine, QStringLiteral("Faerûn'ien"), {{QStringLiteral("Rang"), QStringLiteral("voisine")}});
    const qint64 visee = banc_->divinite(nom, QStringLiteral("Faerûn'ien"), {{QStringLiteral("Rang"), QStringLiteral("visée")}});
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûn'ien"), nom);
    QVERIFY(f);
    QCOMPARE(f->ligne(), std::optional<qint64>(visee));
    QCOMPARE(f->texte(QStringLiteral("TRang")), QStringLiteral("visée"));
    QPointer<Dieux> ferme = f;
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());

    // Supprimée depuis la lecture de la liste : la recherche par le nom ne prend pas la voisine.
    banc_->executer(QStringLiteral("DELETE FROM \"Divinité\" WHERE rowid = ?1"), {visee});
    banc_->messages().repondre(Reponse::Ok);
    // The line can still be clicked because closing the sheet did not read the list again; the
    // missing row is discovered only when it is opened.
    QVERIFY(BancDieux::cliquerLigne(divinites(nav), nom));
    QVERIFY(BancDieux::cliquer(nav, QStringLiteral("COuvrir")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.startsWith(QStringLiteral("Cette divinité n'existe plus")));
    QVERIFY(fiche() == nullptr);
    QVERIFY(nav->estAffiche());
    // A deity that cannot be found is an ordinary refusal: the message is shown and the program
    // carries on.
    QVERIFY(!banc_->termine());
  }

  // Un enregistrement que la base refuse est dit en français avec la réponse de la base ; la fiche
  // garde tout ce qui a été tapé et la base n'a rien reçu.
  void enregistrementRefuse_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("ajout refusé") << "ajout";
    QTest::newRow("modification refusée") << "modif";
    QTest::newRow("supprimée entre-temps") << "disparue";
  }
  void enregistrementRefuse() {
    QFETCH(QString, cas);
    // One trigger for each way of writing, so adding and modifying are both refused. They fire
    // only for the name Interdit, which lets Tyr be inserted below. ABORT cancels the statement
    // and hands back the text that the message must contain.
    for (const char* quand : {"INSERT", "UPDATE"})
      banc_->executer(QStringLiteral("CREATE TRIGGER refus_") + QLatin1String(quand) + QStringLiteral(" BEFORE ") +
                      QLatin1String(quand) +
                      QStringLiteral(" ON \"Divinité\" WHEN NEW.NomDiv = 'Interdit' BEGIN SELECT RAISE(ABORT, "
                                     "'nom refusé par la table'); END"));
    const qint64 tyr = banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = cas == u"ajout" ? nouvelle(nav, QStringLiteral("Faerûnien"))
                               : ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    QVERIFY(f);
    // Here the row vanishes under the open sheet, so the update has nothing to write to. It must
    // be reported, and the deity must not be inserted again. The two other cases type the name
    // that the triggers refuse.
    if (cas == u"disparue")
      banc_->executer(QStringLiteral("DELETE FROM \"Divinité\" WHERE rowid = ?1"), {tyr});
    else
      BancDieux::taper(boite(f, deities::kBoiteNom), QStringLiteral("Interdit"));
    BancDieux::taper(boite(f, QStringLiteral("TZones")), QStringLiteral("  Justice,\nloi  "));
    // Taken as typed, with the outer spaces. The comparison after the refusal shows that trimming
    // for the save did not alter the boxes.
    const deities::TextesDivinite tape = f->formulaire().textes();
    const QList<QVariantMap> avant = banc_->lignes(kTable);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    const ui::Message& refus = banc_->messages().derniere();
    QCOMPARE(refus.icone, ui::Icone::Erreur);
    QVERIFY2(refus.texte.startsWith(QStringLiteral("La divinité n'a pas pu être enregistrée")), qPrintable(refus.texte));
    QVERIFY2(refus.texte.contains(cas == u"disparue" ? QStringLiteral("n'existe plus") : QStringLiteral("nom refusé")),
             qPrintable(refus.texte));
    QVERIFY(!banc_->termine());
    QVERIFY(f->estAffiche());
    QCOMPARE(f->formulaire().textes(), tape);
    QCOMPARE(banc_->lignes(kTable), avant);
  }

  // Un demi-caractère collé dans une boîte de la fiche : refusé avec la phrase commune à toutes les
  // boîtes, rien n'est écrit, la fiche garde ce qui a été tapé.
  void demiCaractereRefuse() {
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    QVERIFY(f);
    // 0xDFFF is the second half of a surrogate pair with no first half, so it is not a valid
    // character. It is set directly in the box, as a paste would put it there, instead of being
    // typed.
    qobject_cast<QLineEdit*>(boite(f, QStringLiteral("TAl")))->setText(QStringLiteral("Loyal") + QChar(0xDFFF));
    const QList<QVariantMap> avant = banc_->lignes(kTable);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(banc_->messages().derniere().texte.contains(data::kTexteInvalide),
             qPrintable(banc_->messages().derniere().texte));
    QVERIFY(!banc_->termine());
    QVERIFY(f->estAffiche());
    QCOMPARE(banc_->lignes(kTable), avant);
  }

  // Un texte rangé plus long que son champ s'ouvre entier ; l'enregistrer le couperait : il est refusé
  // avec un message qui nomme la boîte, et rien n'est écrit. Les boîtes de plusieurs lignes tiennent plus.
  void texteTropLongRefuse_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("nomBoite");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<bool>("refuse");
    // 256 and 255 characters stand on either side of the limit for the name. The Zones rows show a
    // larger limit: 5000 characters are accepted and 70000 refused.
    QTest::newRow("nom de 256 caractères") << "NomDiv" << "TNom" << 256 << true;
    QTest::newRow("nom de 255 caractères") << "NomDiv" << "TNom" << 255 << false;
    QTest::newRow("lanceurs de 300 caractères") << "Lanceurs" << "TLanceurs" << 300 << true;
    QTest::newRow("zones de 5000 caractères") << "Zones" << "TZones" << 5000 << false;
    QTest::newRow("zones de 70000 caractères") << "Zones" << "TZones" << 70000 << true;
  }
  void texteTropLongRefuse() {
    QFETCH(QString, champ);
    QFETCH(QString, nomBoite);
    QFETCH(int, longueur);
    QFETCH(bool, refuse);
    const QString texte(longueur, u'x');
    const qint64 id = banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Tyr"));
    QVERIFY(f);
    // Rangé depuis par un autre, puis relu dans la fiche comme l'ouverture le ferait.
    banc_->executer(QStringLiteral("UPDATE \"Divinité\" SET ") + data::Base::identifiant(champ) +
                        QStringLiteral(" = ?1 WHERE rowid = ?2"),
                    {texte, id});
    // Opening a sheet that is already loaded must give back the same object, refilled with the
    // long text, and not a second one.
    QCOMPARE(ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, nav,
                                    {ui::GenreFiche::Divinite, ui::ModeFiche::Modif, id,
                                     deities::textesDivinite(ui::etat().donnees.baseSorts(), id)}),
             f);
    // The sheet returns the complete text even when its box shows less; without that, a save could
    // cut the stored value unnoticed.
    QCOMPARE(f->texte(nomBoite), texte);
    // La boîte n'en montre que ce que le champ peut tenir, sans figer l'écran.
    QWidget* b = boite(f, nomBoite);
    // A box is either a single-line or a multi-line editor, each with its own way of giving its
    // text, so both types are handled.
    const qsizetype montre = qobject_cast<QLineEdit*>(b) ? qobject_cast<QLineEdit*>(b)->text().size()
                                                        : qobject_cast<QPlainTextEdit*>(b)->toPlainText().size();
    QCOMPARE(montre, std::min<qsizetype>(longueur, deities::longueurMaximale(nomBoite)));
    const QList<QVariantMap> avant = banc_->lignes(kTable);
    // Another field is changed with a valid value. When the save is refused, the unchanged table
    // shows that this field was not written on its own either.
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Dieu majeur"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    const ui::Message& m = banc_->messages().derniere();
    if (!refuse) {
      QCOMPARE(m.texte, QStringLiteral("Divinité modifiée avec succès !"));
      QCOMPARE(ligne(id).value(champ).toString(), texte);
      return;
    }
    QCOMPARE(m.icone, ui::Icone::Erreur);
    // The message has to give the real length, for example 70000, and not that of the shortened
    // text in the box.
    QVERIFY2(m.texte.contains(QStringLiteral("trop long")) && m.texte.contains(QString::number(longueur)),
             qPrintable(m.texte));
    QCOMPARE(banc_->lignes(kTable), avant);
    QCOMPARE(f->texte(nomBoite), texte);
  }

  // L'impression recopie les onze textes sur la feuille `DieuxImp`, jamais montrée ; sans imprimante
  // la feuille part en PDF, qui se relit avec ses textes.
  void impressionDeLaFeuille() {
    banc_->divinite(QStringLiteral("Mystra"), QStringLiteral("Faerûnien"),
                    {{QStringLiteral("Al"), QStringLiteral("Neutre Bon")},
                     {QStringLiteral("Rang"), QStringLiteral("Dieu majeur")},
                     {QStringLiteral("SurnomDiv"), QStringLiteral("La Dame des Mystères")},
                     {QStringLiteral("Zones"), QStringLiteral("Magie, sorts, la Toile")},
                     {QStringLiteral("Lanceurs"), QStringLiteral("Clerc/Croisé")}});
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Mystra"));
    QVERIFY(f);
    const int clics = banc_->clics();
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CImprimer")));
    QCOMPARE(banc_->clics(), clics + 1);
    QVERIFY(banc_->messages().boites().isEmpty());
    QCOMPARE(banc_->impression.feuilles.size(), 1);
    // The printed sheet is a separate widget that stays hidden. It has neither the symbol nor the
    // buttons of the screen, only the boxes with their texts.
    QWidget& feuille = f->feuille();
    QCOMPARE(feuille.objectName(), QStringLiteral("DieuxImp"));
    QVERIFY(!feuille.isVisible());
    QVERIFY(feuille.findChild<QLabel*>(QStringLiteral("ISymb")) == nullptr);
    QVERIFY(feuille.findChildren<QToolButton*>().isEmpty());
    for (const deities::ChampDivinite& c : deities::champsDivinite()) {
      QVERIFY2(feuille.findChild<QWidget*>(c.boite), qPrintable(c.boite));
      QCOMPARE(f->feuille().formulaire().texte(c.boite), f->texte(c.boite));
    }
    // On paper the pantheon is a plain label, whereas the screen uses a read-only line edit for
    // it.
    QVERIFY(qobject_cast<QLabel*>(feuille.findChild<QWidget*>(deities::kBoitePantheon)));
    // The captured page must have the exact size of the sheet, and the pixel near its corner must
    // be white so that no window background gets printed.
    const QImage image(banc_->impression.feuilles.first());
    QCOMPARE(image.size(), feuille.size());
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));

    // From here on the bench answers that there is no printer, which leads to the PDF and to a
    // message box that needs an answer.
    banc_->impression.reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CImprimer")));
    const QString message = banc_->messages().derniere().texte;
    QVERIFY2(message.startsWith(QStringLiteral("Aucune imprimante")), qPrintable(message));
    // The message holds a sentence, a line break, then the path: section() from field 1 keeps
    // everything after the first line break.
    const QString pdf = message.section(u'\n', 1);
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
    QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("Mystra.pdf"));  // le nom de la divinité
    // Text read back from a PDF may be broken across lines; simplified() turns each run of white
    // space into one space, so a phrase such as "La Dame des Mystères" is found whole.
    const QString texte = test::texteDuPdf(pdf).simplified();
    // The last two strings are not in the row placed above: they are fixed captions of the sheet,
    // so this also checks that the captions are printed.
    for (const QString& attendu :
         {QStringLiteral("Faerûnien"), QStringLiteral("Mystra"), QStringLiteral("Dieu majeur"),
          QStringLiteral("La Dame des Mystères"), QStringLiteral("Magie, sorts, la Toile"), QStringLiteral("Clerc/Croisé"),
          QStringLiteral("Informations Supplémentaires"), QStringLiteral("(Format xx/xx/xx)")})
      QVERIFY2(texte.contains(attendu), qPrintable(attendu + QStringLiteral(" absent de : ") + texte));
  }

  // Une boîte trop courte pour la valeur de la divinité la donne entière dans sa bulle.
  void uneBoiteCoupeeDonneSonTexteEntier() {
    const QString zones = QStringLiteral(
        "Magie, sorts, la Toile, les arcanes, la connaissance des choses cachées, les mages, les sages, "
        "les bibliothèques, les écoles de magie et tous ceux qui cherchent le savoir");
    banc_->divinite(QStringLiteral("Mystra"), QStringLiteral("Faerûnien"), {{QStringLiteral("Zones"), zones}});
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Mystra"));
    QVERIFY(f);
    // This local name hides the boite() method for the rest of the test, hence the direct
    // findChild calls. The box is found through its column in champsDivinite().
    QWidget* boite = nullptr;
    for (const deities::ChampDivinite& c : deities::champsDivinite())
      if (c.champ == u"Zones") boite = f->findChild<QWidget*>(c.boite);
    QVERIFY(boite);
    QCOMPARE(boite->toolTip(), zones);
    QWidget* nom = f->findChild<QWidget*>(deities::kBoiteNom);
    QVERIFY(nom && nom->toolTip().isEmpty());  // « Mystra » tient dans sa boîte
  }

  // « Ajout des Sorts de la Divinité » ouvre la fiche de prêtre en ajout, le dieu rempli et
  // l'enregistrement offert ; la divinité reste dessous, inchangée, et revient à sa fermeture.
  void sortsDeLaDivinite() {
    banc_->divinite(QStringLiteral("Mystra"), QStringLiteral("Faerûnien"));
    ChoixDieux* nav = navigateur();
    QVERIFY(nav);
    Dieux* f = ouvrir(nav, QStringLiteral("Faerûnien"), QStringLiteral("Mystra"));
    QVERIFY(f);
    // Unsaved text on purpose: it must still be there once the priest sheet has been opened, used
    // and closed.
    BancDieux::taper(boite(f, QStringLiteral("TRang")), QStringLiteral("Tapé sans enregistrer"));
    const deities::TextesDivinite avant = f->formulaire().textes();
    const int clics = banc_->clics();
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CSorts")));
    QCOMPARE(banc_->clics(), clics);  // pas de son pour ce bouton
    auto* sort = ui::Ecrans::charge<catalogue::FicheSortEcran>(ui::NomEcran::Pretres);
    QVERIFY(sort && sort->estAffiche());
    QCOMPARE(sort->mode(), ui::ModeFiche::Ajout);
    QVERIFY(f->estAffiche());
    QCOMPARE(sort->texte(QStringLiteral("TDieu")), QStringLiteral("Mystra"));
    QVERIFY(sort->formulaire().dieuMontre());
    QVERIFY(BancDieux::bouton(sort, QStringLiteral("CAjout"))->isVisible());
    BancDieux::taper(sort->formulaire().boite(QStringLiteral("TSort")), QStringLiteral("Toile de Mystra"));
    BancDieux::taper(sort->formulaire().boite(QStringLiteral("TSphère")), QStringLiteral("Divination"));
    // Adding the spell raises two boxes: the success message, then a question answered Non, after
    // which the sheet stays open and is emptied for another spell.
    banc_->messages().repondre(Reponse::Ok);
    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancDieux::cliquer(sort, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().first().texte, QStringLiteral("Sort ajouté avec succès !"));
    const QList<QVariantMap> sorts = banc_->lignes(QStringLiteral("Prêtre"));
    QCOMPARE(sorts.size(), 1);
    // The god filled in by the opener must reach the spell's own row, not merely be shown in the
    // box.
    QCOMPARE(sorts.first().value(QStringLiteral("Dieux")).toString(), QStringLiteral("Mystra"));
    QCOMPARE(sorts.first().value(QStringLiteral("Sphère")).toString(), QStringLiteral("Divination"));
    QCOMPARE(sort->texte(QStringLiteral("TDieu")), QStringLiteral("Mystra"));  // vidée, elle reprend le dieu

    QPointer<catalogue::FicheSortEcran> fermee = sort;
    QVERIFY(BancDieux::cliquer(sort, QStringLiteral("CRetour")));
    QTRY_VERIFY(fermee.isNull());
    QVERIFY(f->estAffiche());
    QVERIFY(!nav->estAffiche());
    QCOMPARE(f->formulaire().textes(), avant);
    QCOMPARE(f->mode(), ui::ModeFiche::Modif);
    // The rank typed earlier still counts as a change. Saving it here lets CRetour close the sheet
    // without the question about unsaved changes.
    enregistrer(f, QStringLiteral("Divinité modifiée avec succès !"));
    QPointer<Dieux> ferme = f;
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());
    QVERIFY(nav->estAffiche());
  }
};

// The Q_OBJECT class is declared in this .cpp and not in a header, so its moc output has to be
// included after it; without that include the link fails.
QUELVANE_TEST_MAIN(TestDieux)
#include "test_dieux.moc"
