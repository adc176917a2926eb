// Les écrans du livre de magicien conduits comme le joueur : le choix et ses messages, le livre à la
// main (vrais dépôts sur ListView2), ses refus, le retrait, « Nouveau Livre », la consultation d'un
// sort, le clignotement ; la sauvegarde, l'ouverture, l'impression et la suppression des livres.
#include "data/Base.h"
#include "spellbook/BancLivres.h"
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "spellbook/LivreOpen.h"
#include "spellbook/logique/LivresSauves.h"
#include "ui/OuvertureFiche.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QFileInfo>
#include <QKeyEvent>
#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

using namespace quelvane;
using test::BancLivres;
using test::BancSorts;
using ui::Icone;
using ui::Reponse;

namespace {

// Expected twice over: by the automatic choice validated without a size, and by a drop into a
// manual book whose size was never ticked. Both compare the whole text, so a change of wording in
// the program has to be made here too.
const QString kChoisirType = QStringLiteral("Vous devez choisir un Type de Livre");
// Covers a level below 1, a level above 9 and two empty boxes alike. The line break is part of the
// compared text.
const QString kNiveauFaux = QStringLiteral("Le niveau doit être compris\nentre 1 et 9");
// Compared character for character, blank line included, when a drop would take the book past its
// size. The spelling has to stay equal to what the screen shows.
const QString kLivrePlein = QStringLiteral(
    "Vous ne pouvez plus ajouter de Sort à votre Livre\n\nSi vous voulez en créér un autre cliquez sur le Bouton "
    "Impression");
// The numbers come from the row "7 et 2": the message quotes the 7 typed first and the 2 typed
// second, then proposes the same two in the right order. Another pair in that row needs another
// text here.
const QString kNiveauxALEnvers =
    QStringLiteral("Le premier niveau (7) ne doit pas être au-dessus du second (2) :\ntapez par exemple 2 et 7.");
// Shown under the application's title, unlike the missing-size refusal, which is titled "Erreur".
const QString kDejaPresent = QStringLiteral("Ce Sort est déjà présent dans votre Livre !");

}  // namespace

// Drives the real screens through a bench rebuilt for each test and each data row. A test puts
// spells in the catalogue, queues the die and the answers to the coming boxes, then clicks, drops
// or types; answers go first because the box is answered during the gesture that raises it.
// Results are read in three places that must agree: the list on screen, the displayed total and
// the TempLivre table. A list row reads name|level|schools|pages, and a spell dropped by hand
// costs level + die - 1 pages.
class TestEcransLivre : public QObject {
  Q_OBJECT

  std::unique_ptr<BancLivres> banc_;

  // Un livre de 100 pages ouvert, avec ses sorts dans la base.
  spellbook::Livre* livreDeCent() {
    // Returns null instead of asserting: QVERIFY expands to a bare return, which a function with a
    // return value cannot contain. The callers therefore check the pointer before using it.
    // OLivre(0) is the 100-page size, OLivre(1) the 50-page one.
    spellbook::Livre* livre = banc_->livre();
    if (!livre || !BancLivres::cocher(livre, QStringLiteral("OLivre(0)"))) return nullptr;
    return livre;
  }
  // Dépose le sort avec ce dé ; les boîtes attendues sont en file avant.
  bool deposer(spellbook::Livre* livre, const QString& ecole, const QString& nom, int de) {
    // The die has to be set before the drop, because the cost is fixed when the spell enters the
    // book: a level 9 spell with a 6 costs 9 + 6 - 1 = 14 pages. The returned boolean says that
    // the gesture was carried out, not that the book took the spell: it is true for refused drops
    // as well.
    banc_->hasard.de(de);
    return BancLivres::deposer(livre, ecole, nom);
  }

 private slots:
  // Qt Test calls this before each test function and before each row of a data table, so spells,
  // saved books and queued answers do not pass from one row to the next.
  void init() { banc_ = std::make_unique<BancLivres>(); }
  // An answer still in the queue means that a box the test expected never came. This check is what
  // lets a test queue an answer without also proving, each time, that the question was asked.
  void cleanup() {
    QVERIFY(banc_->messages().reponsesEpuisees());
    banc_.reset();
  }

  // Le choix : le bouton du menu principal y mène ; à la première visite, valider sans rien choisir
  // ouvre le livre à la main, et le choix se cache.
  void choixManuelParDefaut() {
    // The bench returns the choice screen already opened from the main menu; a null pointer means
    // that the way there failed.
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix && choix->estAffiche());
    QCOMPARE(choix->sousFenetre()->windowTitle(), QStringLiteral("Création d'un Livre de Magie"));
    // The sizes and the level boxes belong to the automatic way, so they stay disabled until that
    // way is ticked.
    for (const char* nom : {"OLivre(0)", "OLivre(1)"}) QVERIFY(!BancLivres::option(choix, QString::fromUtf8(nom))->isEnabled());
    QVERIFY(!BancLivres::boite(choix, QStringLiteral("TNivMin"))->isEnabled());
    // None of the three ways is ticked at first, which makes the next click a validation without
    // any choice.
    for (const char* nom : {"OChoix(0)", "OChoix(1)", "OChoix(2)"})
      QVERIFY(!BancLivres::option(choix, QString::fromUtf8(nom))->isChecked());
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    // charge gives the screen if it is loaded and null if it is not. The tests use it both to
    // fetch a screen that a click has opened and to prove that another one is gone.
    auto* livre = ui::Ecrans::charge<spellbook::Livre>(ui::NomEcran::Livre);
    QVERIFY(livre && livre->estAffiche());
    QVERIFY(!choix->estAffiche());
    // The choice was hidden, not destroyed, so the same pointer is still good after the return.
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CRetour")));
    QVERIFY(choix->estAffiche());
  }

  // Les flèches passent d'une façon de faire le livre à l'autre et la choisissent, comme des boutons radio.
  void flechesChoisissentLaFacon() {
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    // Focus and arrow keys depend on an active window: without this wait, focusWidget() could be
    // null further down and the keys would go nowhere.
    banc_->sorts.fond().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&banc_->sorts.fond()));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(0)")));
    QRadioButton* manuel = BancLivres::option(choix, QStringLiteral("OChoix(0)"));
    manuel->setFocus();
    // Down moves both the focus and the tick from OChoix(0) to OChoix(1). The level boxes and the
    // shared state must follow as they would after a click, hence the three checks that come next.
    QTest::keyClick(manuel, Qt::Key_Down);
    QVERIFY(BancLivres::option(choix, QStringLiteral("OChoix(1)"))->isChecked());
    QVERIFY(BancLivres::boite(choix, QStringLiteral("TNivMin"))->isEnabled());
    // The shared state keeps the index of the chosen way: 1 after Down, 0 after Up. The cast to
    // short is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(spellbook::etatLivres().ind, short(1));
    // Sent to whatever holds the focus rather than to a named button: if Down had moved the tick
    // without the focus, Up would start from the wrong button and the test would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(manuel->isChecked());
    QVERIFY(!BancLivres::boite(choix, QStringLiteral("TNivMin"))->isEnabled());
    QCOMPARE(spellbook::etatLivres().ind, short(0));
  }

  // « Automatique » : la taille puis les niveaux ; chaque refus a son message, rien n'est généré tant
  // que l'un des deux manque, et TempLivre est vide après toute validation.
  void choixAutomatique_data() {
    // Columns: whether a size is ticked, the two levels as typed, the texts of the expected boxes
    // in order, then the lowest and highest level allowed in the result. The last two stay at 0
    // for refused rows, where they are not read.
    QTest::addColumn<bool>("taille");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QStringList>("boites");
    QTest::addColumn<int>("basse");
    QTest::addColumn<int>("haute");
    const QStringList aucune;
    // Equal bounds are a valid range of one level: all the drawn spells must then be of level 3.
    QTest::newRow("3 et 3") << true << "3" << "3" << aucune << 3 << 3;
    // One bound out of range is enough for a refusal: here the low one is under 1, in the next row
    // the high one is over 9.
    QTest::newRow("0 et 5") << true << "0" << "5" << QStringList{kNiveauFaux} << 0 << 0;
    QTest::newRow("4 et 12") << true << "4" << "12" << QStringList{kNiveauFaux} << 0 << 0;
    // Both numbers lie between 1 and 9, so the range check passes and the order alone is at fault.
    // That is why this row has a message of its own.
    QTest::newRow("7 et 2") << true << "7" << "2" << QStringList{kNiveauxALEnvers} << 0 << 0;
    // Two empty boxes give the level message once, not once for each box.
    QTest::newRow("vides") << true << "" << "" << QStringList{kNiveauFaux} << 0 << 0;
    // Halves are rounded to the even neighbour: 2.5 becomes 2 here and 3.5 becomes 4 in the next
    // row. Rounding halves upwards would give 3 and 4, and rounding downwards 2 and 3, so it takes
    // both rows to pin the rule.
    QTest::newRow("2.5 et 6") << true << "2.5" << "6" << aucune << 2 << 6;
    QTest::newRow("3.5 et 6") << true << "3.5" << "6" << aucune << 4 << 6;
    QTest::newRow("sans taille") << false << "1" << "9" << QStringList{kChoisirType} << 0 << 0;
    // The two checks do not stop one another: with no size and wrong levels the player sees both
    // messages, the size first. The comparison keeps that order.
    QTest::newRow("sans taille, niveaux faux") << false << "0" << "0" << QStringList{kChoisirType, kNiveauFaux} << 0 << 0;
  }
  void choixAutomatique() {
    QFETCH(bool, taille);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QStringList, boites);
    QFETCH(int, basse);
    QFETCH(int, haute);
    // Five spells on each of the nine levels, 45 in all, so that any valid range has something to
    // draw and a spell outside the range would be there to be drawn by mistake.
    for (int niveau = 1; niveau <= 9; ++niveau)
      for (int i = 0; i < 5; ++i)
        banc_->sortMage(QStringLiteral("Sort %1-%2").arg(niveau).arg(i), niveau, QStringLiteral("Evocation"));
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    // Un livre d'avant : vidé par un tirage qui se fait, gardé tel quel par un choix refusé.
    ui::etat().donnees.baseLivre().executer(QStringLiteral("INSERT INTO TempLivre(Sort, NbPage) VALUES('Vieux', 3)"));
    const QStringList avant = BancLivres::tempLivre();
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(1)")));
    // Ticking the automatic way is what frees the sizes. The size is then ticked or left alone
    // according to the row.
    QVERIFY(BancLivres::option(choix, QStringLiteral("OLivre(0)"))->isEnabled());
    if (taille) QVERIFY(BancLivres::cocher(choix, QStringLiteral("OLivre(1)")));
    BancLivres::taper(choix, QStringLiteral("TNivMin"), min);
    BancLivres::taper(choix, QStringLiteral("TNivMax"), max);
    // One OK for each expected box. A box too few leaves an answer in the queue and fails in
    // cleanup; the texts themselves are compared below.
    for (qsizetype i = 0; i < boites.size(); ++i) banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    // Texts are gathered first and compared as one list, so that their number, order and wording
    // are checked together. The icon and the title are the same for all these refusals.
    QStringList dites;
    for (const ui::Message& m : banc_->messages().boites()) {
      dites << m.texte;
      QCOMPARE(m.icone, Icone::Erreur);
      QCOMPARE(m.titre, QStringLiteral("Erreur"));
    }
    QCOMPARE(dites, boites);
    auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    // Refused: the result screen was never loaded, the old row is still in the table and the
    // choice stays on screen for another try.
    if (!boites.isEmpty()) {
      QVERIFY(resultat == nullptr);
      QCOMPARE(BancLivres::tempLivre(), avant);
      QVERIFY(choix->estAffiche());
      return;
    }
    QVERIFY(resultat && resultat->estAffiche());
    QVERIFY(!choix->estAffiche());
    // Accepted: the row "Vieux" must be gone. It was inserted without a level, so it would read as
    // level 0 and fall outside any accepted range in the loop below.
    const QStringList lignes = BancLivres::tempLivre();
    QVERIFY(!lignes.isEmpty());
    int somme = 0;
    for (const QString& l : lignes) {
      // The second field is the level and the fourth the pages. The sum is worked out again from
      // the table so that the total shown on screen is checked against something other than
      // itself.
      const QStringList c = l.split(u'|');
      QVERIFY2(c[1].toInt() >= basse && c[1].toInt() <= haute, qPrintable(l));
      somme += c[3].toInt();
    }
    // OLivre(1) was ticked, so the draw must stop at or below 50 pages. Reaching 50 exactly is not
    // required.
    QVERIFY(somme <= 50);
    // One list row for each table row: the screen must show neither more nor less than what was
    // drawn.
    QCOMPARE(BancLivres::contenu(BancLivres::liste(resultat, QStringLiteral("ListView2"))).size(), lignes.size());
    QCOMPARE(BancLivres::total(resultat), QString::number(somme));
    QCOMPARE(BancLivres::taille(), QVariant(50));
    QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CRetour")));
    QVERIFY(choix->estAffiche());
  }

  // La taille du livre : 95 + 5 = 100 pages entre, 95 + 6 est refusé ; sans taille, tout dépôt est
  // refusé ; un refus ne change ni la liste, ni le total, ni TempLivre.
  void capaciteDuLivre_data() {
    QTest::addColumn<int>("dernierDe");
    // The die of the last drop decides. The spell is of level 1, so its cost equals the die: 5
    // brings the book from 95 to exactly 100 pages, 6 would bring it to 101.
    QTest::addColumn<bool>("accepte");
    QTest::newRow("95 + 5 = 100") << 5 << true;
    QTest::newRow("95 + 6 = 101") << 6 << false;
  }
  void capaciteDuLivre() {
    QFETCH(int, dernierDe);
    QFETCH(bool, accepte);
    // Six different names are needed, because a second drop of the same name would be refused as a
    // duplicate before the size came into play.
    for (int i = 0; i < 6; ++i) banc_->sortMage(QStringLiteral("Grand %1").arg(i), 9, QStringLiteral("Evocation"));
    banc_->sortMage(QStringLiteral("Moyen"), 6, QStringLiteral("Evocation"));
    banc_->sortMage(QStringLiteral("Petit"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // Each of these costs 9 + 6 - 1 = 14 pages, so the six take 84.
    for (int i = 0; i < 6; ++i) QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Grand %1").arg(i), 6));
    // 6 + 6 - 1 = 11 pages more, which makes the 95 checked on the next line. All later numbers in
    // this test rest on it.
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Moyen"), 6));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("95"));
    if (!accepte) banc_->messages().repondre(Reponse::Ok);
    // QVERIFY holds in both rows, since the drop is carried out even when the book refuses the
    // spell. Acceptance is read from the list and the total.
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Petit"), dernierDe));
    QTreeWidget* liste = BancLivres::liste(livre, QStringLiteral("ListView2"));
    if (accepte) {
      QVERIFY(banc_->messages().boites().isEmpty());
      QCOMPARE(BancLivres::total(livre), QStringLiteral("100"));
      // Six large spells, one medium and the last one make 8 rows; the refused case stays at 7.
      QCOMPARE(liste->topLevelItemCount(), 8);
      QCOMPARE(BancLivres::contenu(liste).last(), QStringLiteral("Petit|1|Abjuration|5"));
    } else {
      const ui::Message& m = banc_->messages().derniere();
      QCOMPARE(m.texte, kLivrePlein);
      QCOMPARE(m.icone, Icone::Avertissement);
      QCOMPARE(m.titre, QStringLiteral("Attention"));
      QCOMPARE(BancLivres::total(livre), QStringLiteral("95"));
      QCOMPARE(liste->topLevelItemCount(), 7);
    }
    QCOMPARE(BancLivres::tempLivre(), BancLivres::contenu(liste).replaceInStrings(QStringLiteral("|9|"), QStringLiteral("|9|")));
  }
  // Un QDropEvent envoyé seul sur la zone de ListView2 ajoute le sort choisi, quoi qu'il porte.
  void depotSeul() {
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // The die is set by hand here, because the call below goes straight to the bench to pass the
    // extra argument that sends the drop without the drag before it.
    banc_->hasard.de(2);
    // Noted beforehand because the counter may already have moved while the screens were being
    // opened: what matters is that the accepted drop makes it rise.
    const int clics = banc_->sorts.clics();
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), false));
    QVERIFY(banc_->sorts.clics() > clics);
    QCOMPARE(BancLivres::contenu(BancLivres::liste(livre, QStringLiteral("ListView2"))),
             QStringList{QStringLiteral("Alarme|1|Abjuration|2")});
    QCOMPARE(BancLivres::total(livre), QStringLiteral("2"));
  }

  void sansTailleRefuse() {
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    // In a manual book the sizes are free from the start but neither is ticked, which is what
    // makes the drop below a drop without a size.
    for (const char* nom : {"OLivre(0)", "OLivre(1)"}) {
      QVERIFY(BancLivres::option(livre, QString::fromUtf8(nom))->isEnabled());
      QVERIFY(!BancLivres::option(livre, QString::fromUtf8(nom))->isChecked());
    }
    // Without this answer the refusal would find nothing in the queue. The spell and its die are
    // otherwise valid, so the missing size is the sole reason for the refusal.
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 3));
    QCOMPARE(banc_->messages().derniere().texte, kChoisirType);
    QCOMPARE(banc_->messages().derniere().titre, QStringLiteral("Erreur"));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Erreur);
    QCOMPARE(BancLivres::liste(livre, QStringLiteral("ListView2"))->topLevelItemCount(), 0);
    QVERIFY(BancLivres::tempLivre().isEmpty());
    QCOMPARE(BancLivres::total(livre), QStringLiteral("0"));
  }

  // Le même nom est refusé, même venu d'une autre école ; après « Nouveau Livre » il entre de nouveau,
  // et la taille de 50 pages reste choisie, options libres.
  void doublonPuisNouveauLivre() {
    // The catalogue holds one row per school for the same spell, so the same name appears in two
    // lists. The third name begins like the first one to catch a comparison made on the beginning
    // of a name.
    banc_->sortMage(QStringLiteral("Tour de magie"), 1, QStringLiteral("Evocation"));
    banc_->sortMage(QStringLiteral("Tour de magie"), 1, QStringLiteral("Illusion"));
    banc_->sortMage(QStringLiteral("Tour de magie mineur"), 1, QStringLiteral("Illusion"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // The school dropped from comes first in the row, and the others where the spell exists
    // follow. Dropped from Illusion at the end of this test, the same spell reads "Illusion,
    // Evocation".
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Tour de magie"), 2));
    QTreeWidget* liste = BancLivres::liste(livre, QStringLiteral("ListView2"));
    // Deux écoles : la première, « , », la seconde ; le nom plus long n'y entre pas.
    QCOMPARE(BancLivres::contenu(liste), QStringList{QStringLiteral("Tour de magie|1|Evocation, Illusion|2")});
    banc_->messages().repondre(Reponse::Ok);
    // Goes straight to the bench, so no die is set for a drop that must be refused. The spell
    // comes from the other school to show that the name alone decides.
    BancLivres::deposer(livre, QStringLiteral("Illusion"), QStringLiteral("Tour de magie"));
    QCOMPARE(banc_->messages().derniere().texte, kDejaPresent);
    QCOMPARE(banc_->messages().derniere().icone, Icone::Erreur);
    QCOMPARE(banc_->messages().derniere().titre, ui::titreApplication());
    QCOMPARE(liste->topLevelItemCount(), 1);
    // Un nom qui commence comme un sort du livre est un autre sort.
    QVERIFY(deposer(livre, QStringLiteral("Illusion"), QStringLiteral("Tour de magie mineur"), 1));
    QCOMPARE(BancLivres::contenu(liste).last(), QStringLiteral("Tour de magie mineur|1|Illusion|1"));
    // Two spells of level 1 with dice 2 and 1: 2 + 1 = 3 pages. The refused duplicate added
    // nothing.
    QCOMPARE(BancLivres::total(livre), QStringLiteral("3"));

    // The book holds two unsaved spells, so emptying it raises the question about a changed book,
    // and Abandonner lets it go on.
    banc_->messages().repondre(Reponse::Abandonner);
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CNew")));
    QCOMPARE(liste->topLevelItemCount(), 0);
    // The list of the school's spells is emptied too, so a school has to be chosen again before
    // the next drop; the helper does it, since it receives the school.
    QCOMPARE(BancLivres::liste(livre, QStringLiteral("ListView1"))->topLevelItemCount(), 0);
    QVERIFY(BancLivres::tempLivre().isEmpty());
    QCOMPARE(BancLivres::total(livre), QStringLiteral("0"));
    // The book had 100 pages until now: a new book goes back to 50 rather than keeping the
    // previous size. Both sizes stay enabled, so the player can still change it.
    QVERIFY(BancLivres::option(livre, QStringLiteral("OLivre(1)"))->isChecked());
    QVERIFY(BancLivres::option(livre, QStringLiteral("OLivre(0)"))->isEnabled());
    QVERIFY(BancLivres::option(livre, QStringLiteral("OLivre(1)"))->isEnabled());
    QCOMPARE(BancLivres::taille(), QVariant(50));
    QVERIFY(deposer(livre, QStringLiteral("Illusion"), QStringLiteral("Tour de magie"), 4));
    QCOMPARE(BancLivres::contenu(liste), QStringList{QStringLiteral("Tour de magie|1|Illusion, Evocation|4")});
  }

  // Le retrait, par CSupp ou par la touche Suppr relâchée dans le livre, ôte exactement le coût
  // montré ; des noms à apostrophe et des noms dont l'un commence l'autre restent chacun eux-mêmes.
  void retrait_data() {
    QTest::addColumn<bool>("touche");
    QTest::newRow("CSupp") << false;
    QTest::newRow("touche Suppr") << true;
  }
  void retrait() {
    QFETCH(bool, touche);
    // Two pairs: names with an apostrophe, which would break a query built by joining text, and
    // "Bouclier", which begins "Bouclier de feu" and would take it along if names were matched by
    // their beginning.
    const QStringList noms{QStringLiteral("Main d'Abi"), QStringLiteral("Main de l'Abi"), QStringLiteral("Bouclier"),
                           QStringLiteral("Bouclier de feu")};
    for (const QString& nom : noms) banc_->sortMage(nom, 2, QStringLiteral("Evocation"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // The die goes from 1 to 4 so that the four level 2 spells cost 2, 3, 4 and 5 pages. With all
    // costs different, the total tells which spell was removed.
    int de = 1;
    for (const QString& nom : noms) QVERIFY(deposer(livre, QStringLiteral("Evocation"), nom, de++));
    QTreeWidget* liste = BancLivres::liste(livre, QStringLiteral("ListView2"));
    QCOMPARE(BancLivres::contenu(liste),
             (QStringList{QStringLiteral("Main d'Abi|2|Evocation|2"), QStringLiteral("Main de l'Abi|2|Evocation|3"),
                          QStringLiteral("Bouclier|2|Evocation|4"), QStringLiteral("Bouclier de feu|2|Evocation|5")}));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("14"));
    // Selects the row, then removes it by the gesture of the data row. Both ways must give the
    // same totals, so all the checks after it are shared.
    auto retirer = [&](const QString& nom) {
      QVERIFY(BancLivres::cliquerElement(liste, nom));
      if (touche) {
        liste->setFocus();
        // A release without a press: the removal answers to the key coming up, and this event
        // alone has to be enough. The list takes the focus first, as it would after a player's
        // click.
        QTest::keyRelease(liste, Qt::Key_Delete);
      } else {
        QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CSupp")));
      }
    };
    retirer(QStringLiteral("Main de l'Abi"));
    // 14 less the 3 pages of "Main de l'Abi". The next removal takes the 4 of "Bouclier" and
    // leaves 7, that is 2 + 5.
    QCOMPARE(BancLivres::total(livre), QStringLiteral("11"));
    retirer(QStringLiteral("Bouclier"));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("7"));
    QCOMPARE(BancLivres::contenu(liste), (QStringList{QStringLiteral("Main d'Abi|2|Evocation|2"),
                                                      QStringLiteral("Bouclier de feu|2|Evocation|5")}));
    // The table must lose the same rows as the list, because the saved book is made from the
    // table.
    QCOMPARE(BancLivres::tempLivre(), BancLivres::contenu(liste));
    retirer(QStringLiteral("Main d'Abi"));
    retirer(QStringLiteral("Bouclier de feu"));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("0"));
    QVERIFY(BancLivres::tempLivre().isEmpty());
    // Rien de choisi : rien à retirer.
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CSupp")));
    // A removed name can come back, and with a new die: 2 + 6 - 1 = 7 pages this time instead of
    // 4. It also shows that the total starts from 0 again, with nothing left over from the
    // removals.
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Bouclier"), 6));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("7"));
  }

  // « Visualisation du Sort » montre le sort choisi de l'école dans `Mages`, sans ses boutons ; le
  // livre reste dessous et se revoit à la fermeture.
  void visualisation() {
    // The range is given as an extra field so that the sheet can be checked on more than the name:
    // a sheet opened empty, or on another spell, would not show it.
    banc_->sortMage(QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"),
                    {{QStringLiteral("Portée"), QStringLiteral("10 m + 1 m/niveau")}});
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // Choosing the school fills ListView1. The spell can be selected there without being in the
    // book, and that selection is the one CEdit looks at.
    QVERIFY(BancLivres::choisirEcole(livre, QStringLiteral("Evocation")));
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(livre, QStringLiteral("ListView1")), QStringLiteral("Boule de feu")));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEdit")));
    auto* fiche = BancSorts::fiche(catalogue::GenreSort::Mage);
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(fiche->mode(), ui::ModeFiche::Consultation);
    QVERIFY(livre->estAffiche());
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Boule de feu"));
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("10 m + 1 m/niveau"));
    // In consultation the sheet must offer nothing that changes or prints the spell. The buttons
    // still exist and are looked up by name, so it is their visibility that is checked.
    for (const char* nom : {"CAjout", "CSupprimer", "CImprimer"})
      QVERIFY(!BancSorts::bouton(fiche, QString::fromUtf8(nom))->isVisible());
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QVERIFY(livre->estAffiche());
  }

  // Le message des écoles réservées clignote dans TMsg, à partir du deuxième battement ; il
  // n'empêche pas l'ajout ; une autre école l'efface.
  void ecoleReservee() {
    banc_->sortMage(QStringLiteral("Portail elfique"), 9, QStringLiteral("Haute-Magie"));
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // Found by object name, because the message area has no accessor on the screen.
    auto* tmsg = livre->findChild<QTextEdit*>(QStringLiteral("TMsg"));
    QVERIFY(tmsg);
    QVERIFY(BancLivres::choisirEcole(livre, QStringLiteral("Haute-Magie")));
    QStringList vus;
    // The beats are given by hand, which makes the sequence exact without waiting for the clock.
    // Four of them show two whole cycles: blank, text, blank, text.
    for (int i = 0; i < 4; ++i) {
      livre->tic();
      vus << tmsg->toPlainText();
    }
    const QString texte = QStringLiteral("Cette Ecole est réservée aux Elfes de l'île de l'Eternelle Rencontre");
    QCOMPARE(vus, (QStringList{QString(), texte, QString(), texte}));
    // A level 9 spell with a 1 costs 9 + 1 - 1 = 9 pages: the warning informs, it does not block.
    QVERIFY(deposer(livre, QStringLiteral("Haute-Magie"), QStringLiteral("Portail elfique"), 1));
    QCOMPARE(BancLivres::total(livre), QStringLiteral("9"));
    QVERIFY(BancLivres::choisirEcole(livre, QStringLiteral("Abjuration")));
    QCOMPARE(tmsg->toPlainText(), QString());
    // One more beat after the change of school: a message merely erased, and not cancelled, could
    // come back here.
    livre->tic();
    QCOMPARE(tmsg->toPlainText(), QString());
    // The timer goes on running with nothing to show, ready for the next reserved school.
    QVERIFY(livre->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
  }

  // Sauvegarder puis rouvrir, dans le livre et pour l'impression : mêmes sorts, écoles, coûts et
  // taille ; tailles verrouillées ; l'impression lit le livre rouvert.
  void sauverPuisRouvrir_data() {
    QTest::addColumn<bool>("impression");
    QTest::newRow("dans le livre") << false;
    QTest::newRow("pour l'impression") << true;
  }
  void sauverPuisRouvrir() {
    QFETCH(bool, impression);
    ui::ServiceCopie::installer(nullptr);  // la vraie copie : le fichier doit exister
    banc_->sortMage(QStringLiteral("Tour de magie"), 1, QStringLiteral("Evocation"));
    banc_->sortMage(QStringLiteral("Tour de magie"), 1, QStringLiteral("Illusion"));
    banc_->sortMage(QStringLiteral("Nuage puant"), 2, QStringLiteral("Evocation"));
    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    // The 50-page size is taken on purpose: it must come back from the saved file and be shown
    // locked at the end.
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(1)")));
    // 1 + 3 - 1 = 3 pages, then 2 + 6 - 1 = 7 for the next spell: a total of 10, read again after
    // the book is reopened.
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Tour de magie"), 3));
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Nuage puant"), 6));
    // The reference for everything that follows: the table and the list of the reopened book are
    // both compared with these rows.
    const QStringList sauve = BancLivres::contenu(BancLivres::liste(livre, QStringLiteral("ListView2")));
    QCOMPARE(sauve, (QStringList{QStringLiteral("Tour de magie|1|Evocation, Illusion|3"),
                                 QStringLiteral("Nuage puant|2|Evocation|7")}));

    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save && save->estAffiche() && livre->estAffiche());
    // The name carries an apostrophe and an accent. It goes through the file name, the list of
    // books, the window and the printed sheet, and must come out unchanged everywhere.
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Grimoire d'Élminster"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Livre Sauvegardé avec succès !"));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Information);
    // The save screen closes by itself after a success, and does more than hide: it is no longer
    // loaded.
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::LivreSave) == nullptr);
    QVERIFY(QFile::exists(BancLivres::dossierSauve() + QStringLiteral("/Grimoire d'Élminster.mdb")));
    // Le sort disparaît depuis du catalogue : le livre sauvegardé le garde.
    banc_->sorts.executer(QStringLiteral("DELETE FROM Magicien"));

    spellbook::LivreCr* choix = ui::Ecrans::charge<spellbook::LivreCr>(ui::NomEcran::LivreCr);
    // Nothing is asked on the way out nor when the book is emptied afterwards, because it was
    // saved after its last change. No answer is queued here for that reason.
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CRetour")));
    QTreeWidget* liste = nullptr;
    if (impression) {
      QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
      QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    } else {
      QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(0)")));
      QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
      // Fetched again rather than reused: the pointer from before the return may belong to a
      // screen that has since been destroyed.
      livre = ui::Ecrans::charge<spellbook::Livre>(ui::NomEcran::Livre);
      QVERIFY(livre);
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    }
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture && ouverture->estAffiche());
    // The same screen serves both purposes, and the one that opened it decides where the chosen
    // book goes: to the result screen for printing, back to the manual book otherwise.
    QCOMPARE(ouverture->but(), impression ? spellbook::LivreOpen::But::Imprimer : spellbook::LivreOpen::But::Construire);
    QTreeWidget* livres = BancLivres::liste(ouverture, QStringLiteral("ListView1"));
    QCOMPARE(livres->topLevelItemCount(), 1);
    QVERIFY(BancLivres::cliquerElement(livres, QStringLiteral("Grimoire d'Élminster")));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::LivreOpen) == nullptr);
    QCOMPARE(spellbook::etatLivres().ouvert, true);
    // The same rows in the same order, although the catalogue is now empty: levels, schools and
    // costs come from the saved file, not from a new search among the spells.
    QCOMPARE(BancLivres::tempLivre(), sauve);
    QCOMPARE(BancLivres::taille(), QVariant(50));
    if (impression) {
      auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
      QVERIFY(resultat && resultat->estAffiche());
      QVERIFY(choix->estAffiche());
      liste = BancLivres::liste(resultat, QStringLiteral("ListView2"));
      QCOMPARE(BancLivres::total(resultat), QStringLiteral("10"));
      // The report template has to be in the data folder before the click, since that is where the
      // program reads it. It is copied from the sources, so the layout tested is the delivered
      // one.
      QVERIFY(QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/Livre.rpt"),
                          ui::etat().cheminDonnees + QStringLiteral("Livre.rpt")));
      QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CImpLivre")));
      QCOMPARE(banc_->sorts.impression.rapports.size(), 1);
      // The report is read back as text. Checking a spell and the size together shows that it was
      // fed with the reopened book and not with an empty one.
      const QString texte = test::texteDuPdf(banc_->sorts.impression.rapports.first());
      QVERIFY2(texte.contains(QStringLiteral("Nuage puant")) && texte.contains(QStringLiteral("Livre de 50 pages")),
               qPrintable(texte));
      // Un livre sauvegardé s'imprime sous son nom, sur la feuille et comme nom du document.
      QVERIFY2(texte.simplified().contains(QStringLiteral("Livre : Grimoire d'Élminster")), qPrintable(texte));
      QCOMPARE(banc_->sorts.impression.noms.first(), QStringLiteral("Grimoire d'Élminster"));
      QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CRetour")));
      QVERIFY(choix->estAffiche());
      // Le livre, ouvert ensuite, montre la taille enregistrée, verrouillée.
      QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(0)")));
      QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
      livre = ui::Ecrans::charge<spellbook::Livre>(ui::NomEcran::Livre);
      QVERIFY(livre);
    } else {
      liste = BancLivres::liste(livre, QStringLiteral("ListView2"));
      QCOMPARE(BancLivres::total(livre), QStringLiteral("10"));
    }
    QCOMPARE(BancLivres::contenu(liste), sauve);
    QVERIFY(BancLivres::option(livre, QStringLiteral("OLivre(1)"))->isChecked());
    // Ticked yet disabled: the size of a reopened book is shown but can no longer be changed.
    QVERIFY(!BancLivres::option(livre, QStringLiteral("OLivre(0)"))->isEnabled());
    QVERIFY(!BancLivres::option(livre, QStringLiteral("OLivre(1)"))->isEnabled());
    // An optional holding 50, not a bare number: QCOMPARE needs the same type on both sides, and
    // an empty optional must not pass.
    QCOMPARE(spellbook::etatLivres().totPLivre, std::optional<int>(50));
  }

  // L'écran des livres sauvegardés garde le but de son ouverture : ouvert pour imprimer, il imprime même
  // quand la recherche a montré un sort entre-temps.
  void ouvertPourImprimerResteImpression() {
    banc_->sortMage(QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"));
    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(1)")));
    QVERIFY(deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"), 4));
    const QStringList sauve = BancLivres::contenu(BancLivres::liste(livre, QStringLiteral("ListView2")));
    QCOMPARE(sauve.size(), 1);
    // Calls the saving function directly, with a plain file copy, so the file exists while the
    // screen is not told about it. This leaves the book counted as changed.
    QVERIFY(spellbook::sauverLivre(ui::etat().donnees.baseLivre(), BancLivres::dossierSauve(), QStringLiteral("Grimoire"),
                                   [](const QString& de, const QString& vers) { return QFile::copy(de, vers); })
                .reussie);
    spellbook::LivreCr* choix = ui::Ecrans::charge<spellbook::LivreCr>(ui::NomEcran::LivreCr);
    QVERIFY(choix);
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CRetour")));
    // The return closes the screen, but a Qt object deleted later disappears when events are
    // processed; the check is therefore repeated until it is gone. The last check of the test
    // needs a start with no book screen loaded.
    QTRY_VERIFY(!ui::Ecrans::charge(ui::NomEcran::Livre));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
    // Sauvegardé hors de l'écran : le livre en cours compte encore comme changé, et la question vient.
    banc_->messages().repondre(ui::Reponse::Abandonner);
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture && ouverture->estAffiche());

    // La recherche, et un sort montré depuis ses résultats.
    banc_->sorts.fond().rechercher();
    // The search index is built in the background: the test waits for it, then lets the event
    // queue run so that the finished index reaches the screen before anything is typed.
    catalogue::IndexPartage::instance().attendre();
    QCoreApplication::processEvents();
    auto* recherche = ui::Ecrans::charge<catalogue::RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(recherche);
    auto* boite = recherche->findChild<QLineEdit*>(QStringLiteral("TRecherche"));
    QVERIFY(boite);
    boite->setFocus();
    BancSorts::frapper(boite, QStringLiteral("boule"));
    // Filtering does not have to be finished when the last key is sent, so the row count is
    // polled. Enter must not be pressed before the single result is there, or it would open
    // nothing.
    QTRY_VERIFY(recherche->findChild<QTreeView*>(QStringLiteral("ListView1"))->model()->rowCount() == 1);
    QTest::keyClick(boite, Qt::Key_Return);
    // A guarded pointer, which becomes null when the sheet is destroyed. That is how the wait
    // below knows that the sheet has really gone and not just been hidden.
    QPointer<catalogue::FicheSortEcran> fiche = BancSorts::fiche(catalogue::GenreSort::Mage);
    QVERIFY(fiche && fiche->estAffiche());
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QTRY_VERIFY(fiche.isNull());

    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Grimoire")));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    QVERIFY(resultat && resultat->estAffiche());
    // If the purpose had been lost during the search, the book would have opened for building and
    // this screen would be loaded.
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Livre));
    QCOMPARE(BancLivres::contenu(BancLivres::liste(resultat, QStringLiteral("ListView2"))), sauve);
  }

  // Un livre généré, sauvegardé depuis le résultat puis rouvert pour l'impression : mêmes sorts, écoles,
  // coûts et total.
  void livreGenereSauvePuisRouvert() {
    ui::ServiceCopie::installer(nullptr);
    // Levels run 1, 2, 3 and start again, so there are ten spells on each level and all of them
    // fall within the range asked for below.
    for (int i = 0; i < 30; ++i) banc_->sortMage(QStringLiteral("Sort %1").arg(i), 1 + i % 3, QStringLiteral("Evocation"));
    // Puts "Sort 0" in two schools, so that a generated book can hold a spell with a joined list
    // of schools, which must also survive the saving.
    banc_->sortMage(QStringLiteral("Sort 0"), 1, QStringLiteral("Illusion"));
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(1)")));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OLivre(0)")));
    BancLivres::taper(choix, QStringLiteral("TNivMin"), QStringLiteral("1"));
    BancLivres::taper(choix, QStringLiteral("TNivMax"), QStringLiteral("3"));
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    QVERIFY(resultat && resultat->estAffiche());
    // Which spells are drawn is left to chance, so nothing is expected in advance: the content and
    // the total are noted now and compared with what comes back from the file.
    const QStringList genere = BancLivres::contenu(BancLivres::liste(resultat, QStringLiteral("ListView2")));
    const QString total = BancLivres::total(resultat);
    QVERIFY(!genere.isEmpty());
    QCOMPARE(BancLivres::tempLivre().size(), genere.size());
    // Noted before saving and looked at again once the list of books is open, to show that asking
    // to print has not touched the table.
    const QStringList tire = BancLivres::tempLivre();
    QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save && resultat->estAffiche());
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Tiré au sort"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CRetour")));
    QVERIFY(choix->estAffiche());
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    // Rien n'est vidé tant qu'aucun livre n'est choisi : le livre tiré est encore là.
    QCOMPARE(BancLivres::tempLivre(), tire);
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Tiré au sort")));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    // Fetched again, because the result first shown may have been replaced by a new screen.
    // Comparing through the old pointer could read a destroyed one.
    resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    QVERIFY(resultat && resultat->estAffiche());
    QCOMPARE(BancLivres::contenu(BancLivres::liste(resultat, QStringLiteral("ListView2"))), genere);
    QCOMPARE(BancLivres::total(resultat), total);
    QCOMPARE(BancLivres::taille(), QVariant(100));
  }

  // Sauvegarder sous un nom déjà pris le demande d'abord, en nommant le livre, Non par défaut : Non
  // garde l'ancien livre et l'écran ouvert, Oui le remplace. Le nom se tape dès l'ouverture et Entrée
  // enregistre.
  void sauverParDessus() {
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    banc_->sorts.fond().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&banc_->sorts.fond()));
    auto* save = static_cast<spellbook::LivreSave*>(nullptr);
    // Opens the save screen and checks that the name box already has the focus. It is called again
    // for a new save, since a successful one closes the screen and leaves the old pointer useless.
    auto ouvrirSave = [&] {
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
      save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
      QVERIFY(save && save->estAffiche());
      QCOMPARE(QApplication::focusWidget(), BancLivres::boite(save, QStringLiteral("TNom")));
    };
    ouvrirSave();
    banc_->messages().repondre(Reponse::Ok);
    // Typed into whatever has the focus, without a click, and the final line break stands for
    // Enter: the name and the validation both come from the keyboard.
    BancSorts::frapper(QApplication::focusWidget(), QStringLiteral("Voyage\n"));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Livre Sauvegardé avec succès !"));
    // The bench keeps the boxes already shown. They are forgotten here so that first() below is
    // the replacement question and not this success.
    banc_->messages().oublier();
    save = nullptr;
    QVERIFY(QFile::exists(BancLivres::dossierSauve() + QStringLiteral("/Voyage.mdb")));
    // "Voyage" was saved while the book was empty, and the book now holds one spell. The number of
    // rows in the file, 0 or 1, will therefore tell which version it contains.
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 2));
    const QString question = QStringLiteral(
        "Un Livre nommé « Voyage » est déjà sauvegardé.\n\nVoulez-vous le remplacer par le Livre en cours ?");
    // Non comes first because it changes nothing: the file keeps its 0 rows and the screen stays
    // open for the second turn. Oui then replaces the file and closes the screen.
    for (Reponse reponse : {Reponse::Non, Reponse::Oui}) {
      if (!save) ouvrirSave();
      BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Voyage"));
      banc_->messages().repondre(reponse);
      // A replacement shows two boxes, the question then the success, so two answers are queued.
      // After Non there is no second box.
      if (reponse == Reponse::Oui) banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
      const ui::Message& q = banc_->messages().boites().first();
      QCOMPARE(q.texte, question);
      QCOMPARE(q.boutons, ui::Boutons::OuiNon);
      QCOMPARE(q.defaut, Reponse::Non);
      // The file is read back from the disk: a refusal must leave it as it was, and an acceptance
      // must bring the new row.
      const spellbook::LivreLu lu = spellbook::lireLivreSauve(BancLivres::dossierSauve() + QStringLiteral("/Voyage.mdb"));
      QCOMPARE(lu.lignes.size(), reponse == Reponse::Oui ? 1 : 0);
      QCOMPARE(save && save->estAffiche(), reponse == Reponse::Non);
      if (reponse == Reponse::Non) QCOMPARE(QApplication::focusWidget(), BancLivres::boite(save, QStringLiteral("TNom")));
      if (reponse == Reponse::Oui) save = nullptr;
      banc_->messages().oublier();
    }
    // Replacing must leave one book and not two under close names, nor a leftover file taken for a
    // book.
    QCOMPARE(spellbook::livresSauves(BancLivres::dossierSauve()).size(), 1);
  }

  // Un nom vide ou fait d'espaces est refusé en français : aucun fichier, la case du nom reprend le focus.
  void nomVideRefuse_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("vide") << QString();
    QTest::newRow("espaces") << QStringLiteral("   ");
  }
  void nomVideRefuse() {
    QFETCH(QString, nom);
    ui::ServiceCopie::installer(nullptr);
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    banc_->sorts.fond().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&banc_->sorts.fond()));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save);
    // The text is put straight into the box so that an empty name and one made of three spaces
    // follow the same path.
    BancLivres::boite(save, QStringLiteral("TNom"))->setText(nom);
    // The focus is moved away first. Otherwise the box would still have it from the opening, and
    // finding it there after the refusal would prove nothing.
    BancLivres::liste(save, QStringLiteral("ListView1"))->setFocus();
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("doit avoir un nom")));
    QVERIFY(save->estAffiche());
    QCOMPARE(QApplication::focusWidget(), BancLivres::boite(save, QStringLiteral("TNom")));
    // The folder may not exist at all, as nothing has been saved yet. If it does, hidden files
    // count too, so a temporary file left behind is also caught.
    QVERIFY(!QDir(BancLivres::dossierSauve()).exists() ||
            QDir(BancLivres::dossierSauve()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  // Vider un livre changé depuis sa sauvegarde demande d'abord (Enregistrer, Abandonner, Annuler), par
  // « Nouveau Livre », par le retour puis « Manuel », et par l'ouverture d'un autre livre. Annuler garde
  // tout ; Enregistrer ouvre la sauvegarde et garde tout ; Abandonner vide.
  void livreChangeNeSeVidePasSansQuestion_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("reponse");
    // Three gestures by three answers make nine rows. The answer travels as an int because that
    // column is declared so, and is turned back into a Reponse in the test.
    for (const char* geste : {"nouveau", "manuel", "ouvrir"}) {
      QTest::addRow("%s, annuler", geste) << QString::fromUtf8(geste) << int(Reponse::Annuler);
      QTest::addRow("%s, enregistrer", geste) << QString::fromUtf8(geste) << int(Reponse::Enregistrer);
      QTest::addRow("%s, abandonner", geste) << QString::fromUtf8(geste) << int(Reponse::Abandonner);
    }
  }
  void livreChangeNeSeVidePasSansQuestion() {
    QFETCH(QString, geste);
    QFETCH(int, reponse);
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    banc_->sortMage(QStringLiteral("Armure"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 2));
    // The opening needs a saved book to open. "Ancien" is saved with the first spell alone, then
    // the second is added below: the current book has two spells, the saved one has one, and they
    // can be told apart by their size.
    if (geste == u"ouvrir") {
      // Un autre livre sauvegardé, puis le livre en cours changé après la sauvegarde.
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
      auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
      BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Ancien"));
      banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
      banc_->messages().oublier();
    }
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Armure"), 2));
    const QStringList avant = BancLivres::tempLivre();
    QCOMPARE(avant.size(), 2);
    // Queued before the gesture and used by whichever click raises the question: CNew, the
    // validation of the choice, or the opening of the selected book.
    banc_->messages().repondre(Reponse(reponse));
    ui::Ecran* questionneur = livre;
    if (geste == u"nouveau") {
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CNew")));
    } else if (geste == u"manuel") {
      // Leaving the book asks nothing, because it can still be resumed. The question comes when
      // "Manuel" is validated, and its parent is then the choice screen.
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CRetour")));
      auto* choix = ui::Ecrans::charge<spellbook::LivreCr>(ui::NomEcran::LivreCr);
      QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(0)")));
      QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
      questionneur = choix;
    } else {
      QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
      auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
      QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Ancien")));
      QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
      questionneur = ouverture;
    }
    // One box exactly: the question must not be repeated by a second screen on the way, nor be
    // followed by a message.
    QCOMPARE(banc_->messages().boites().size(), 1);
    const ui::Message& q = banc_->messages().derniere();
    QCOMPARE(q.boutons, ui::Boutons::EnregistrerAbandonnerAnnuler);
    // Annuler is the default, so a hasty Enter loses nothing.
    QCOMPARE(q.defaut, Reponse::Annuler);
    QCOMPARE(q.parent, questionneur);
    // The text depends on the gesture: it names the book about to be opened, and otherwise speaks
    // of the current book.
    QVERIFY(q.texte.contains(geste == u"ouvrir" ? QStringLiteral("« Ancien »") : QStringLiteral("Livre en cours")));
    if (Reponse(reponse) == Reponse::Abandonner) {
      // Once abandoned, the book is empty for the first two gestures; opening puts the single
      // spell of "Ancien" in its place.
      QCOMPARE(BancLivres::tempLivre().size(), geste == u"ouvrir" ? 1 : 0);
    } else {
      // Enregistrer and Annuler share this branch: neither empties the table. They differ in the
      // save screen, which must be visible after the first and absent or hidden after the second.
      QCOMPARE(BancLivres::tempLivre(), avant);
      auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
      QCOMPARE(save != nullptr && save->estAffiche(), Reponse(reponse) == Reponse::Enregistrer);
    }
  }

  // Un livre vide, ou sauvegardé depuis son dernier changement, se vide sans question.
  void livreSauveSeVideSansQuestion() {
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    // The book has a size but no spell yet, so there is nothing to lose. No answer is queued, and
    // the count of boxes at the end confirms that none was shown.
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CNew")));
    // A new book goes back to 50 pages, so the 100-page size is ticked again before the drop.
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(0)")));
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 2));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Gardé"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CNew")));
    QCOMPARE(banc_->messages().boites().size(), 1);  // le succès de la sauvegarde, rien d'autre
    QVERIFY(BancLivres::tempLivre().isEmpty());
  }

  // Le résultat dit ce qu'il montre : tiré au hasard, puis, sauvegardé ou rouvert pour l'impression, le
  // nom du livre. Ses titres de colonnes le trient (niveaux en nombres) ; rouvert, il repart de l'ordre
  // du livre.
  void resultatTitreEtTri() {
    ui::ServiceCopie::installer(nullptr);
    // The letter is worked out from the level: level 1 gives "Sort B", 2 gives "Sort C", 9 gives
    // "Sort J" and 10 gives "Sort K".
    for (int niveau : {2, 10, 1, 9})
      banc_->sortMage(QStringLiteral("Sort %1").arg(QChar(u'A' + niveau)), niveau, QStringLiteral("Evocation"));
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(1)")));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OLivre(0)")));
    BancLivres::taper(choix, QStringLiteral("TNivMin"), QStringLiteral("1"));
    BancLivres::taper(choix, QStringLiteral("TNivMax"), QStringLiteral("9"));
    // The dice are set to 1 before the draw to keep the costs low, so that the 100-page book has
    // room for several spells: a sort needs at least two rows to show anything.
    for (int de : {1, 1, 1, 1, 1, 1}) banc_->hasard.de(de);
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    QVERIFY(resultat && resultat->estAffiche());
    QCOMPARE(resultat->sousFenetre()->windowTitle(), QStringLiteral("Résultat de la création automatique d'un Livre de Magie"));
    QTreeWidget* liste = BancLivres::liste(resultat, QStringLiteral("ListView2"));
    QVERIFY(liste->topLevelItemCount() >= 2);
    // Reads the level column from top to bottom. The lambda holds the variable liste by reference,
    // so after liste is pointed at the reopened result the same call reads the new list.
    auto niveaux = [&] {
      QList<int> t;
      for (int i = 0; i < liste->topLevelItemCount(); ++i) t << liste->topLevelItem(i)->text(1).toInt();
      return t;
    };
    // The order before any sort. It serves to build the sorted lists and, at the very end, to
    // check that the reopened book does not come back in a sorted order.
    const QList<int> ordreDuLivre = niveaux();
    QHeaderView* titres = liste->header();
    // Clicks just inside the left edge of the second column's title. The header receives its mouse
    // events on its viewport, so that is where the click is sent. A first click sorts upwards, a
    // second one downwards.
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(titres->sectionViewportPosition(1) + 5, 5));
    QList<int> croissant = ordreDuLivre;
    std::sort(croissant.begin(), croissant.end());
    QCOMPARE(niveaux(), croissant);
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(titres->sectionViewportPosition(1) + 5, 5));
    QList<int> decroissant = croissant;
    std::reverse(decroissant.begin(), decroissant.end());
    QCOMPARE(niveaux(), decroissant);

    // Saved while the list is still sorted downwards: if the view's order had leaked into the
    // file, the last comparison would fail.
    QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Tiré"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(resultat->sousFenetre()->windowTitle(), QStringLiteral("Livre « Tiré »"));
    QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CRetour")));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Tiré")));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
    QVERIFY(resultat && resultat->estAffiche());
    QCOMPARE(resultat->sousFenetre()->windowTitle(), QStringLiteral("Livre « Tiré »"));
    liste = BancLivres::liste(resultat, QStringLiteral("ListView2"));
    QCOMPARE(niveaux(), ordreDuLivre);
  }

  // Chaque école choisie montre sa liste depuis son premier sort, quelle que soit la place où la liste
  // de l'école précédente avait été descendue.
  void ecoleChoisieCommenceEnHaut() {
    // Sixty spells per school, more than the list can show at once. Numbers are padded to two
    // digits, so "Abri 00" comes first and "Brume 59" last in alphabetical order.
    for (int i = 0; i < 60; ++i) {
      banc_->sortMage(QStringLiteral("Abri %1").arg(i, 2, 10, QChar(u'0')), 1 + i % 9, QStringLiteral("Abjuration"));
      banc_->sortMage(QStringLiteral("Brume %1").arg(i, 2, 10, QChar(u'0')), 1 + i % 9, QStringLiteral("Evocation"));
    }
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QTreeWidget* sorts = BancLivres::liste(livre, QStringLiteral("ListView1"));
    QVERIFY(BancLivres::choisirEcole(livre, QStringLiteral("Evocation")));
    // Selecting the last spell scrolls the list down. The next check makes sure of it, because
    // without a scrolled list the rest of the test would pass for no reason.
    QVERIFY(BancLivres::cliquerElement(sorts, QStringLiteral("Brume 59")));
    QVERIFY(sorts->verticalScrollBar()->value() > 0);
    QVERIFY(BancLivres::choisirEcole(livre, QStringLiteral("Abjuration")));
    QCOMPARE(sorts->verticalScrollBar()->value(), 0);
    // The scroll bar alone could read 0 while rows from the previous school remained, so the first
    // visible row is checked as well.
    QCOMPARE(sorts->itemAt(QPoint(5, 5))->text(0), QStringLiteral("Abri 00"));
  }

  // Un nom qui n'est pas un simple nom de fichier est refusé en français : rien n'est écrit nulle part,
  // l'écran reste ouvert avec le nom tapé.
  void nomsHostiles_data() {
    QTest::addColumn<QString>("nom");
    // The rows cover going up a folder, both kinds of slash, the two special folder names, a
    // control character and a name of 201 characters.
    QTest::newRow("remonte") << QStringLiteral("../x");
    QTest::newRow("dossier") << QStringLiteral("a/b");
    QTest::newRow("barre inverse") << QStringLiteral("a\\b");
    QTest::newRow("point point") << QStringLiteral("..");
    QTest::newRow("point") << QStringLiteral(".");
    QTest::newRow("tabulation") << QStringLiteral("a\tb");
    QTest::newRow("trop long") << QString(201, QChar(u'x'));
  }
  void nomsHostiles() {
    QFETCH(QString, nom);
    ui::ServiceCopie::installer(nullptr);
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save);
    // Set directly because a Tab key would move the focus instead of entering a character, and
    // because the exact text must still be there at the end.
    BancLivres::boite(save, QStringLiteral("TNom"))->setText(nom);
    const QString programme = ui::dossierProgramme();
    // Lists the whole program folder, subfolders and hidden entries included, since a name such as
    // "../x" would write somewhere other than in the folder of saved books. Sorted, because the
    // iterator promises no order and the lists are compared as they are.
    auto fichiers = [&] {
      QStringList t;
      QDirIterator it(programme, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) t << it.next();
      t.sort();
      return t;
    };
    const QStringList avant = fichiers();
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    const ui::Message& m = banc_->messages().derniere();
    QCOMPARE(m.icone, Icone::Erreur);
    QVERIFY(m.texte.contains(QStringLiteral("nom")));
    QVERIFY(!m.texte.contains(QStringLiteral("succès")));
    QCOMPARE(fichiers(), avant);
    QVERIFY(save->estAffiche());
    QCOMPARE(BancLivres::boite(save, QStringLiteral("TNom"))->text(), nom);
  }

  // Une copie qui échoue dit pourquoi, sans succès, et l'écran reste ouvert.
  void copieEchouee() {
    // The bench's copy service stays installed here, unlike in the tests that call
    // installer(nullptr). It records the request and answers with a failure.
    banc_->sorts.services.coquille.copie.reponse = false;
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Perdu"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    // The copy was asked for once, without a second try, and with overwriting allowed: replacing a
    // book is settled by a question beforehand, not by the copy.
    QCOMPARE(banc_->sorts.services.coquille.copie.demandes.size(), 1);
    QCOMPARE(banc_->sorts.services.coquille.copie.demandes[0].echouerSiExiste, false);
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, Icone::Erreur);
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("copie")));
    QVERIFY(save->estAffiche());
  }

  // Un livre sauvegardé abîmé : un message en français avec le texte du moteur, le programme continue,
  // le livre en cours n'est pas touché.
  void livreAbimeRefuse() {
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 4));
    QDir().mkpath(BancLivres::dossierSauve());
    // The extension makes it appear in the list of books, but its content is plain text. The fault
    // can therefore be discovered at the opening and not before.
    QFile abime(BancLivres::dossierSauve() + QStringLiteral("/Abîmé.mdb"));
    QVERIFY(abime.open(QIODevice::WriteOnly));
    abime.write("ceci n'est pas une base de données, ni un livre");
    abime.close();
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Abîmé")));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    const ui::Message& m = banc_->messages().derniere();
    QCOMPARE(m.icone, Icone::Erreur);
    // The message must hold both the name of the book, for the player, and the engine's own words,
    // which are SQLite's for a file it does not recognise.
    QVERIFY2(m.texte.contains(QStringLiteral("Abîmé")) && m.texte.contains(QStringLiteral("not a database")),
             qPrintable(m.texte));
    // An unreadable book is an ordinary refusal: it neither ends the program nor beeps.
    QVERIFY(!banc_->sorts.services.services.fin.termine());
    QCOMPARE(banc_->sorts.services.services.sons.bips, 0);
    // The 4-page spell is still in the table and in the total: the current book must not be
    // emptied before the other one has proved readable.
    QCOMPARE(BancLivres::tempLivre(), QStringList{QStringLiteral("Alarme|1|Abjuration|4")});
    QCOMPARE(BancLivres::total(livre), QStringLiteral("4"));
    QVERIFY(!spellbook::etatLivres().ouvert);
    // Sizes are locked when a saved book is opened. Still free here, they show that the failed
    // opening did not go halfway.
    QVERIFY(BancLivres::option(livre, QStringLiteral("OLivre(0)"))->isEnabled());
    QVERIFY(ouverture->estAffiche());
  }

  // Un livre sauvegardé plus gros que ce qu'un livre peut tenir est refusé avant d'être lu : un
  // message en français, le livre en cours intact, rien de chargé.
  void livreHorsMesureRefuse_data() {
    QTest::addColumn<bool>("parLaTaille");
    QTest::addColumn<QString>("dit");
    // Each row goes over one limit and stays well under the other, and the expected words tell
    // which of the two refused the book.
    QTest::newRow("trop de sorts") << false << QStringLiteral("plus de 1000 sorts");
    QTest::newRow("fichier énorme") << true << QStringLiteral("Mo");
  }
  void livreHorsMesureRefuse() {
    QFETCH(bool, parLaTaille);
    QFETCH(QString, dit);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 4));
    QDir().mkpath(BancLivres::dossierSauve());
    const QString gros = BancLivres::dossierSauve() + QStringLiteral("/Gros.mdb");
    // Starts from a copy of the program's own book file, so that its structure is valid and its
    // size is the one thing wrong with it. The permissions are then set so that the copy can be
    // written to.
    QVERIFY(QFile::copy(ui::etat().cheminDonnees + QStringLiteral("Livre.mdb"), gros));
    QFile::setPermissions(gros, QFile::ReadOwner | QFile::WriteOwner);
    {
      // The block closes the database before the file is resized and then opened by the screen.
      auto base = data::Base::ouvrir(gros);
      base->executer(QStringLiteral("DELETE FROM TempLivre"));
      base->transaction([&] {
        // 1001 rows is one more than the 1000 allowed. The large file gets 10, so that the number
        // of spells cannot be what refuses it.
        for (int i = 0; i < (parLaTaille ? 10 : 1001); ++i)
          base->executer(QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, Ecole, NbPage) VALUES(?1, 1, 'Abjuration', 1)"),
                         {QStringLiteral("Sort %1").arg(i)});
      });
    }
    // Un fichier creux : grand sur le disque sans rien écrire, et une base valide au début.
    if (parLaTaille) QVERIFY(QFile::resize(gros, 40LL * 1024 * 1024));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")), QStringLiteral("Gros")));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    const ui::Message& m = banc_->messages().derniere();
    QCOMPARE(m.icone, Icone::Erreur);
    QVERIFY2(m.texte.contains(QStringLiteral("Gros")) && m.texte.contains(dit), qPrintable(m.texte));
    QVERIFY(!banc_->sorts.services.services.fin.termine());
    // Not one of the rows of "Gros" has reached the current book, which keeps its single spell.
    QCOMPARE(BancLivres::tempLivre(), QStringList{QStringLiteral("Alarme|1|Abjuration|4")});
    QVERIFY(!spellbook::etatLivres().ouvert);
  }

  // Un lien planté dans Sauve sous le nom choisi : la sauvegarde remplace le lien lui-même, le
  // fichier vers lequel il menait reste tel qu'il était.
  void lienPlanteDansSauveNonSuivi() {
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 4));
    QDir().mkpath(BancLivres::dossierSauve());
    // The target lies in a temporary folder outside the program and is deleted with it at the end
    // of the test.
    QTemporaryDir ailleurs;
    const QString notes = ailleurs.filePath(QStringLiteral("notes.txt"));
    {
      // The block closes the file, so its content is on the disk before the link is made and
      // before the later comparison.
      QFile f(notes);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("mes notes\n");
    }
    const QString lien = BancLivres::dossierSauve() + QStringLiteral("/notes.mdb");
    // The link is named notes.mdb and leads to notes.txt: for the list of books and for the save
    // it looks like a book called "notes".
    QVERIFY(QFile::link(notes, lien));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("notes"));
    // Le lien porte le nom choisi : la question de remplacement vient d'abord.
    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Livre Sauvegardé avec succès !"));
    // A copy that wrote through the link would have put a database in place of this text. The two
    // checks that follow show that the link itself has become an ordinary file holding the one
    // saved spell.
    QCOMPARE(test::contenuFichier(notes), QByteArrayLiteral("mes notes\n"));
    QVERIFY(!QFileInfo(lien).isSymLink());
    QCOMPARE(spellbook::lireLivreSauve(lien).lignes.size(), 1);
  }

  // Le livre en cours changé hors de l'écran (une autre copie l'a vidé) : la sauvegarde le refuse au
  // lieu d'enregistrer autre chose que ce que l'écran montre.
  void livreChangeHorsEcranNonSauve() {
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(deposer(livre, QStringLiteral("Abjuration"), QStringLiteral("Alarme"), 4));
    {
      // A second connection to the same file plays the other copy of the program. It is closed at
      // the end of the block, while the screen still shows the spell.
      auto autre = data::Base::ouvrir(ui::etat().cheminDonnees + QStringLiteral("Livre.mdb"));
      autre->executer(QStringLiteral("DELETE FROM TempLivre"));
    }
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("perdu"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Erreur);
    // The table is now empty while the list has one row. Saving copies the file, so without this
    // comparison it would announce the success of an empty book.
    QVERIFY2(banc_->messages().derniere().texte.contains(QStringLiteral("changé hors de cet écran")),
             qPrintable(banc_->messages().derniere().texte));
    QVERIFY(!QFileInfo::exists(BancLivres::dossierSauve() + QStringLiteral("/perdu.mdb")));
    QVERIFY(save->estAffiche());
  }

  // « Imprimer un Livre existant » puis Annuler : le livre en cours n'a pas été vidé.
  void imprimerUnLivreAnnuleGardeLeLivre() {
    banc_->sortMage(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    // The row is inserted directly, since this test never opens the book screen. It is there to be
    // lost if printing emptied the table too early.
    ui::etat().donnees.baseLivre().executer(
        QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, Ecole, NbPage) VALUES('Alarme', 1, 'Abjuration', 4)"));
    const QStringList avant = BancLivres::tempLivre();
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture && ouverture->estAffiche());
    // Cancelling must leave the table as it was and raise no box at all: nothing has been
    // replaced, so there is nothing to ask.
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("Cannul")));
    QCOMPARE(BancLivres::tempLivre(), avant);
    QVERIFY(banc_->messages().boites().isEmpty());
  }

  // Supprimer : Non garde tout ; une corbeille qui refuse ne dit pas de succès ; Oui met le livre à la
  // corbeille, relit la liste et le dit.
  void suppression() {
    QDir().mkpath(BancLivres::dossierSauve());
    // The files are empty, which is enough because they are listed and deleted but not opened. The
    // names test the order: by character codes it would be Zèle, abri, Écrits, whereas the list
    // must follow the alphabet without regard to case or accents.
    for (const char* nom : {"Zèle.mdb", "Écrits.mdb", "abri.mdb"}) {
      QFile f(BancLivres::dossierSauve() + u'/' + QString::fromUtf8(nom));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(2)")));
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture && ouverture->estAffiche() && choix->estAffiche());
    QTreeWidget* livres = BancLivres::liste(ouverture, QStringLiteral("ListView1"));
    // Reads the list again at each call, so the same lambda serves before and after the deletions.
    auto noms = [&] {
      QStringList t;
      for (int i = 0; i < livres->topLevelItemCount(); ++i) t << livres->topLevelItem(i)->text(0);
      return t;
    };
    QCOMPARE(noms(), (QStringList{QStringLiteral("abri"), QStringLiteral("Écrits"), QStringLiteral("Zèle")}));
    // The bench's recycle bin records the paths it is given and answers as told. It is held by
    // reference, so changing its answer below acts on the one the program uses.
    auto& corbeille = banc_->sorts.services.coquille.corbeille;
    QVERIFY(BancLivres::cliquerElement(livres, QStringLiteral("Écrits")));
    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("CSupp")));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Désirez-vous réellement supprimer ce Livre ?"));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Question);
    QCOMPARE(banc_->messages().derniere().titre, QStringLiteral("Attention"));
    // Une suppression n'est jamais le choix d'Entrée, même sous l'icône de question.
    QCOMPARE(banc_->messages().derniere().defaut, Reponse::Non);
    QVERIFY(corbeille.chemins.isEmpty());
    QCOMPARE(noms().size(), 3);

    // The bin is called and says no. Its path is recorded, which shows that the request was made,
    // but the book stays listed.
    corbeille.reponse = false;
    QVERIFY(BancLivres::cliquerElement(livres, QStringLiteral("Écrits")));
    banc_->messages().repondre(Reponse::Oui);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("CSupp")));
    QCOMPARE(corbeille.chemins.size(), 1);
    QCOMPARE(banc_->messages().boites().size(), 2);  // la question seule, pas de succès
    QCOMPARE(noms().size(), 3);

    corbeille.reponse = true;
    // The row is selected again before each attempt, so the test does not depend on whether a
    // refusal keeps the selection.
    QVERIFY(BancLivres::cliquerElement(livres, QStringLiteral("Écrits")));
    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("CSupp")));
    // The path goes to the bin with its folder and extension, whereas the list shows the bare
    // name. last() is used because the refused attempt is recorded too.
    QCOMPARE(corbeille.chemins.last(), BancLivres::dossierSauve() + QStringLiteral("/Écrits.mdb"));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Livre Supprimé avec succès !"));
    QCOMPARE(banc_->messages().derniere().titre, QStringLiteral("Supression ..."));
    QCOMPARE(banc_->messages().derniere().icone, Icone::Information);
    QCOMPARE(noms(), (QStringList{QStringLiteral("abri"), QStringLiteral("Zèle")}));
    // Rien de choisi : ni ouverture ni suppression.
    livres->clearSelection();
    // With no selection the two buttons do nothing. No answer is queued, and the screen must still
    // be open after both clicks.
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("CSupp")));
    QVERIFY(ouverture->estAffiche());
  }

  // L'invite des deux écrans de livres sauvegardés se montre une seconde sur deux, dès le deuxième
  // battement.
  void invitesClignotent() {
    spellbook::Livre* livre = livreDeCent();
    QVERIFY(livre);
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    auto* lmsg = save->findChild<QLabel*>(QStringLiteral("LMsg"));
    QStringList vus;
    for (int i = 0; i < 3; ++i) {
      // Beats are given by hand, as for the reserved schools: the first leaves the label blank,
      // the second shows the text and the third hides it.
      save->tic();
      vus << lmsg->text();
    }
    // The two spaces after "Nom" belong to the text of the screen, and the comparison is exact.
    const QString invite = QStringLiteral("Veuillez indiquer le Nom  sous lequel le Livre sera sauvegardé");
    QCOMPARE(vus, (QStringList{QString(), invite, QString()}));
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("Cannul")));
    QVERIFY(livre->estAffiche());
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    // The second screen has a label of the same name, so the variable is pointed at it; the first
    // label goes away with its screen. Two beats are enough here to see blank, then text.
    lmsg = ouverture->findChild<QLabel*>(QStringLiteral("LMsg"));
    ouverture->tic();
    QCOMPARE(lmsg->text(), QString());
    ouverture->tic();
    QCOMPARE(lmsg->text(), QStringLiteral("Veuillez choisir le Livre à ouvrir !"));
  }
};

// The moc file included next is needed because a Q_OBJECT class is defined in this source and not
// in a header; it has to come after the class definition.
QUELVANE_TEST_MAIN(TestEcransLivre)
#include "test_ecrans_livre.moc"
