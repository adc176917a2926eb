// L'écran `Liste` par ses gestes : les types de prêtres, les divinités offertes, les accès relus,
// la règle de l'alignement, le choix du spécialiste, l'éditeur des sphères et ses verrous, la
// validation et l'impression, et les boutons pressés sans choix.
#include "priestlist/BancListe.h"
#include "priestlist/ListeSpec.h"
#include "priestlist/logique/ListeValidee.h"

#include "catalogue/logique/NotesFiche.h"
#include "data/NotesSorts.h"
#include "support/DoubleImpression.h"
#include "ui/ChoixCartes.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QRadioButton>
#include <QLineEdit>

using namespace quelvane;
using priestlist::Liste;
using priestlist::ListeSpec;
using test::BancListe;
using test::textesListe;

namespace {

// Decodes the literals as UTF-8 so that accented names compare equal to what the screen shows. An
// empty literal stays in the list as an empty entry.
QStringList textes(std::initializer_list<const char*> liste) {
  QStringList t;
  for (const char* m : liste) t << QString::fromUtf8(m);
  return t;
}

// These texts are compared whole with the message shown, so a change of wording in the editor has
// to be made here too.
const QString kMajeur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Majeur !");
const QString kMineur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Mineur !");

}  // namespace

// The tests drive the real screen through its widgets and read the results in its lists, in the
// tables and in the recorded messages, sounds and reports. A reply is queued before the gesture
// that shows its box. A reply left over at the end fails the test, so a test queues one just where
// a box is due.
class TestListe : public QObject {
  Q_OBJECT

  std::unique_ptr<BancListe> banc_;

  // The screen is a parameter because object names repeat from one screen to another: the
  // specialist choice has its own ListView1, which holds specialists and not available spheres.
  QTreeWidget* l1(QWidget* e) { return BancListe::vue(e, "ListView1"); }
  QTreeWidget* l2(QWidget* e) { return BancListe::vue(e, "ListView2"); }
  QTreeWidget* l4(QWidget* e) { return BancListe::vue(e, "ListView4"); }

 private slots:
  // A new bench for each test function and each data row, so rows inserted, replies queued and
  // sounds counted by one case don't reach the next.
  void init() { banc_ = std::make_unique<BancListe>(); }
  // Qt Test runs this even after a failed check, and the guard covers a bench that was not built.
  // The check on replies comes before the reset because it reads the bench.
  void cleanup() {
    if (banc_) QVERIFY2(banc_->messages().reponsesEpuisees(), "une boîte attendue n'a pas été montrée");
    banc_.reset();
  }

  void disposition() {
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste && liste->estAffiche());
    QCOMPARE(liste->sousFenetre()->windowTitle(), QStringLiteral("Choix des Sphères et de leur accès suivant le Lanceur"));
    // The start screen is hidden while the list is open but stays loaded, so charge still returns
    // it. The end of the test relies on the same screen coming back.
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Demarrage)->estAffiche());
    QTreeWidget* dieux = BancListe::vue(liste, "ListView3");
    QCOMPARE(dieux->headerItem()->text(0), QStringLiteral("Nom des Divinités"));
    QCOMPARE(dieux->headerItem()->text(1), QStringLiteral("Panthéon"));
    QCOMPARE(l1(liste)->headerItem()->text(0), QStringLiteral("Sphères Disponibles"));
    QCOMPARE(l2(liste)->headerItem()->text(0), QStringLiteral("Sphères Majeures"));
    QCOMPARE(l4(liste)->headerItem()->text(0), QStringLiteral("Sphères Mineures"));
    const std::pair<const char*, const char*> bulles[] = {{"CEDDieu", "Visualisation de la Divinité"},
                                                          {"CCxDieu", "Choix de la Divinité"},
                                                          {"CEnrg", "Validation"},
                                                          {"CImpLivre", "Impression de la Liste"},
                                                          {"CEdit", "Visualisation de la Sphère"},
                                                          {"CSupp", "Retire la Sphère de la Liste"},
                                                          {"CRetour", "Retour Menu Précédent"}};
    // The button's name is passed as the failure text, so a missing button is identified in the
    // test output.
    for (const auto& [nom, bulle] : bulles) {
      QToolButton* b = BancListe::bouton(liste, QString::fromUtf8(nom));
      QVERIFY2(b, nom);
      QCOMPARE(b->toolTip(), QString::fromUtf8(bulle));
    }
    // Removal is open before a type is chosen. Choosing a launcher's type then closes it, as
    // accesDuLanceur checks.
    QVERIFY(BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    // L'écran tient dans un écran de 800 × 600.
    QVERIFY(liste->sousFenetre()->width() <= 800);
    QVERIFY(liste->sousFenetre()->height() <= 560);
    // Retour : le menu principal revient.
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CRetour")));
    // Runs the events left pending by the closing before looking at the screens. After that,
    // charge finds no Liste any more, so the pointer liste must not be used beyond this point.
    QApplication::processEvents();
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Demarrage)->estAffiche());
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Liste));
  }

  // Les deux types fixes, même sans aucun lanceur, puis ceux de la table, dans l'ordre français,
  // répétitions gardées.
  void typesDePretres_data() {
    QTest::addColumn<QStringList>("lanceurs");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("table vide") << QStringList{} << textes({"Clerc (Aide au Joueur)", "Prêtre Spécialiste"});
    // French collation files É with E, so Éclaireur falls between Druide and Prêtre Spécialiste;
    // by character code it would come after Zélote. Seven launchers go in and nine types come out:
    // the two fixed ones are added and the second Druide is kept.
    QTest::newRow("ordre français")
        << textes({"Saint Croisé", "Druide", "Clerc", "Croisé", "Éclaireur", "Zélote", "Druide"})
        << textes({"Clerc", "Clerc (Aide au Joueur)", "Croisé", "Druide", "Druide", "Éclaireur", "Prêtre Spécialiste",
                   "Saint Croisé", "Zélote"});
  }
  void typesDePretres() {
    QFETCH(QStringList, lanceurs);
    QFETCH(QStringList, attendu);
    // The launchers are inserted before the screen opens, because the types are compared right
    // after the opening with no other gesture in between.
    for (const QString& l : lanceurs) banc_->lanceur(l);
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QCOMPARE(BancListe::textesTypes(liste), attendu);
    QVERIFY(BancListe::divinites(liste).isEmpty());
    QVERIFY(textesListe(l1(liste)).isEmpty() && textesListe(l2(liste)).isEmpty() && textesListe(l4(liste)).isEmpty());
  }

  // Une divinité est offerte quand un morceau de ses Lanceurs égale exactement le type ; « Clerc
  // (Aide au Joueur) » prend les divinités des clercs ; le spécialiste prend tout sauf « Ao ».
  void divinitesOffertes_data() {
    // The column invite says whether choosing the type shows the information box. It decides both
    // whether a reply is queued and whether a message is expected afterwards.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("invite");
    QTest::addColumn<QStringList>("attendu");
    // Expected entries read name|pantheon, in the order of insertion. Torm is left out because
    // "Clerc / Croisé" splits into "Clerc " and " Croisé", whose spaces prevent an exact match.
    QTest::newRow("Clerc") << "Clerc" << true << textes({"Tyr|Faerûnien", "Ao|Faerûnien", "ao|Faerûnien"});
    QTest::newRow("Croisé") << "Croisé" << false << textes({"Tyr|Faerûnien"});
    QTest::newRow("Clerc (Aide au Joueur)") << "Clerc (Aide au Joueur)" << true
                                            << textes({"Tyr|Faerûnien", "Ao|Faerûnien", "ao|Faerûnien"});
    QTest::newRow("Saint Croisé") << "Saint Croisé" << false << QStringList{};
    // The specialist doesn't look at the launchers: Torm comes back despite his spaces, and so
    // does the divinity whose launchers are absent. The exclusion of "Ao" is case-sensitive, since
    // "ao" stays.
    QTest::newRow("Prêtre Spécialiste") << "Prêtre Spécialiste" << true
                                        << textes({"Tyr|Faerûnien", "Torm|Faerûnien", "ao|Faerûnien", "Sans lanceurs|Autre"});
  }
  void divinitesOffertes() {
    QFETCH(QString, type);
    QFETCH(bool, invite);
    QFETCH(QStringList, attendu);
    for (const char* t : {"Clerc", "Croisé", "Saint Croisé"}) banc_->lanceur(QString::fromUtf8(t));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Clerc/Croisé"));
    banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Clerc / Croisé"));
    banc_->divinite(QStringLiteral("Ao"), QStringLiteral("Clerc"));
    banc_->divinite(QStringLiteral("ao"), QStringLiteral("Clerc"));
    banc_->divinite(QStringLiteral("Sans lanceurs"), QVariant(), QString(), QStringLiteral("Autre"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    if (invite) banc_->messages().repondre(ui::Reponse::Ok);
    // The count is taken after the opening, which may play sounds of its own, so that the choice
    // of the type alone is measured: one click, with or without the information box.
    const int clicsAvant = banc_->clics();
    QVERIFY(BancListe::choisirType(liste, type));
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    QCOMPARE(BancListe::divinites(liste), attendu);
    if (invite) {
      QCOMPARE(banc_->messages().boites().size(), 1);
      const ui::Message& m = banc_->messages().derniere();
      QCOMPARE(m.texte, test::kInvite);
      QCOMPARE(m.titre, QStringLiteral("Message d'information"));
      QCOMPARE(m.icone, ui::Icone::Information);
    } else {
      QVERIFY(banc_->messages().boites().isEmpty());
    }
  }

  // Les accès relus d'un lanceur : morceaux tels quels, morceaux vides gardés ; le lanceur cherché
  // sans casse ; l'éditeur verrouillé.
  void accesDuLanceur_data() {
    QTest::addColumn<QVariant>("majeures");
    QTest::addColumn<QVariant>("mineures");
    QTest::addColumn<QStringList>("liste2");
    QTest::addColumn<QStringList>("liste4");
    QTest::newRow("A/B et rien") << QVariant(QStringLiteral("A/B")) << QVariant(QString()) << textes({"A", "B"})
                                 << QStringList{};
    // The final slash gives a third, empty line in the major list. The same row passes an absent
    // value for the minor accesses, which has to give an empty list just like the empty text of
    // the row before.
    QTest::newRow("A/B/") << QVariant(QStringLiteral("A/B/")) << QVariant() << textes({"A", "B", ""}) << QStringList{};
    QTest::newRow("A//B et C") << QVariant(QStringLiteral("A//B")) << QVariant(QStringLiteral("C"))
                               << textes({"A", "", "B"}) << textes({"C"});
    QTest::newRow("valeurs absentes") << QVariant() << QVariant() << QStringList{} << QStringList{};
  }
  void accesDuLanceur() {
    QFETCH(QVariant, majeures);
    QFETCH(QVariant, mineures);
    QFETCH(QStringList, liste2);
    QFETCH(QStringList, liste4);
    banc_->lanceur(QStringLiteral("Mystique"), majeures, mineures);
    // This row differs from the first in case alone and comes after it. Its "Autre" must not show
    // up in either list: the accesses shown are those of the row inserted first.
    banc_->lanceur(QStringLiteral("MYSTIQUE"), QStringLiteral("Autre"), QStringLiteral("Autre"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    QCOMPARE(textesListe(l2(liste)), liste2);
    QCOMPARE(textesListe(l4(liste)), liste4);
    // The accesses of a launcher are there to be read, not edited: no sphere is offered, the
    // source list is disabled and the removal button is closed.
    QVERIFY(textesListe(l1(liste)).isEmpty());
    QVERIFY(!l1(liste)->isEnabled());
    QVERIFY(!BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
  }

  // La règle de l'alignement pour « Clerc » et « Croisé » : « Loi » ajoutée une fois pour « Loyal »,
  // remplacée par « Chaos » pour « Chaotique », rien pour un autre premier mot ; jamais pour les autres.
  void regleDeLAlignement_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("dieux");  // choisis dans l'ordre
    QTest::addColumn<QStringList>("attendu");
    // Le lanceur donne « Soins/Chaos » : « Loi » arrive au bout et retire « Chaos », et inversement.
    QTest::newRow("Clerc, Loyal Bon") << "Clerc" << textes({"Tyr"}) << textes({"Soins", "Loi"});
    // On the second choice of Tyr, Loi is already in the list, so it is not added again.
    QTest::newRow("Clerc, Loyal Bon deux fois") << "Clerc" << textes({"Tyr", "Tyr"}) << textes({"Soins", "Loi"});
    // Traced: Soins, Chaos becomes Soins, Loi with Tyr, then Talos adds Chaos at the end and
    // removes Loi, which gives Soins, Chaos.
    QTest::newRow("Clerc, puis Chaotique Mauvais") << "Clerc" << textes({"Tyr", "Talos"}) << textes({"Soins", "Chaos"});
    QTest::newRow("Clerc, Chaotique déjà là") << "Clerc" << textes({"Talos"}) << textes({"Soins", "Chaos"});
    QTest::newRow("Clerc, Neutre") << "Clerc" << textes({"Neutre"}) << textes({"Soins", "Chaos"});
    // The lower-case alignment gives no tendency, so the launcher's own Chaos stays where it was.
    QTest::newRow("Clerc, loyal bon") << "Clerc" << textes({"Minuscule"}) << textes({"Soins", "Chaos"});
    QTest::newRow("Croisé, Loyal, Chaotique, Loyal")
        << "Croisé" << textes({"Tyr", "Talos", "Tyr"}) << textes({"Soins", "Loi"});
    // The same three choices as for Croisé leave the list as the launcher gave it, because the
    // rule doesn't apply to this type.
    QTest::newRow("Saint Croisé") << "Saint Croisé" << textes({"Tyr", "Talos", "Tyr"}) << textes({"Soins", "Chaos"});
  }
  void regleDeLAlignement() {
    QFETCH(QString, type);
    QFETCH(QStringList, dieux);
    QFETCH(QStringList, attendu);
    for (const char* t : {"Clerc", "Croisé", "Saint Croisé"})
      banc_->lanceur(QString::fromUtf8(t), QStringLiteral("Soins/Chaos"), QStringLiteral("Combat"));
    // The divinities accept all three launchers, so that each one is offered whatever the type of
    // the row. Otherwise choisirDieu would have nothing to choose.
    const QString tous = QStringLiteral("Clerc/Croisé/Saint Croisé");
    banc_->divinite(QStringLiteral("Tyr"), tous, QStringLiteral("Loyal Bon"));
    banc_->divinite(QStringLiteral("Talos"), tous, QStringLiteral("Chaotique Mauvais"));
    banc_->divinite(QStringLiteral("Neutre"), tous, QStringLiteral("Neutre"));
    banc_->divinite(QStringLiteral("Minuscule"), tous, QStringLiteral("loyal bon"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    // Of the three types used here, Clerc is the one that shows the information box. A reply
    // queued for the others would remain unused and fail the cleanup.
    if (type == u"Clerc") banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::choisirType(liste, type));
    // Fixes the starting point, before any divinity, so that a difference found later comes from
    // the rule and not from the reading of the accesses.
    QCOMPARE(textesListe(l2(liste)), textes({"Soins", "Chaos"}));
    // The choices are made one after the other on the same screen, so each one works on the major
    // list left by the one before.
    for (const QString& dieu : dieux) QVERIFY2(BancListe::choisirDieu(liste, dieu), qPrintable(dieu));
    QCOMPARE(textesListe(l2(liste)), attendu);
    QCOMPARE(textesListe(l4(liste)), textes({"Combat"}));  // la règle ne touche que les majeures
  }

  // Le choix de la divinité pour « Prêtre Spécialiste » vide les deux listes et ouvre le choix du
  // spécialiste ; `CRetour` les laisse vides, `CChoix` les remplit de ses accès.
  void choixDuSpecialiste_data() {
    QTest::addColumn<bool>("choisir");
    QTest::addColumn<bool>("doubleClic");
    QTest::newRow("CRetour") << false << false;
    QTest::newRow("CChoix") << true << false;
    QTest::newRow("double clic") << true << true;
  }
  void choixDuSpecialiste() {
    QFETCH(bool, choisir);
    QFETCH(bool, doubleClic);
    banc_->divinite(QStringLiteral("Lathandre"), QString());
    // The divinity is written in lower case here, yet this specialist is expected in Lathandre's
    // list: the divinity is matched without regard to case.
    banc_->specialiste(QStringLiteral("lathandre"), QStringLiteral("Seigneur du Matin"), QStringLiteral("Soleil/Soins"),
                       QStringLiteral("Combat"));
    banc_->specialiste(QStringLiteral("Lathandre"), QStringLiteral("Autre"), QStringLiteral("X"), QStringLiteral("Y"));
    // Same specialist name under another divinity. The accesses must be looked up by divinity and
    // name together; by name alone, "Faux" could end up in the major list.
    banc_->specialiste(QStringLiteral("Tyr"), QStringLiteral("Seigneur du Matin"), QStringLiteral("Faux"), QString());
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Prêtre Spécialiste")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Lathandre")));
    QVERIFY(textesListe(l2(liste)).isEmpty() && textesListe(l4(liste)).isEmpty());
    auto* choix = ui::Ecrans::charge<ListeSpec>(ui::NomEcran::ListeSpec);
    QVERIFY(choix && choix->estAffiche());
    QCOMPARE(choix->dieu(), QStringLiteral("Lathandre"));
    QVERIFY(liste->estAffiche());  // la liste reste dessous
    QCOMPARE(choix->sousFenetre()->windowTitle(), QStringLiteral("Choix du Prêtre Spécialiste"));
    QTreeWidget* specialistes = BancListe::vue(choix, "ListView1");
    QCOMPARE(specialistes->headerItem()->text(0), QStringLiteral("Nom du Prêtre Spécialiste"));
    QCOMPARE(textesListe(specialistes), textes({"Seigneur du Matin", "Autre"}));
    QCOMPARE(BancListe::bouton(choix, QStringLiteral("CChoix"))->toolTip(), QStringLiteral("Choix du Prêtre Spécialiste"));
    if (!choisir) {
      QVERIFY(BancListe::cliquer(choix, QStringLiteral("CRetour")));
    } else {
      // With doubleClic the helper clicks once, then double-clicks. The double click makes the
      // choice and closes the screen by itself, so CChoix must not be pressed after it.
      QVERIFY(test::choisirElement(specialistes, QStringLiteral("Seigneur du Matin"), doubleClic));
      if (!doubleClic) QVERIFY(BancListe::cliquer(choix, QStringLiteral("CChoix")));
    }
    // Lets the closing finish before the screens are looked up. The pointers choix and
    // specialistes belong to the closed screen and are not used again.
    QApplication::processEvents();
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::ListeSpec));
    QVERIFY(liste->estAffiche());
    QCOMPARE(textesListe(l2(liste)), choisir ? textes({"Soleil", "Soins"}) : QStringList{});
    QCOMPARE(textesListe(l4(liste)), choisir ? textes({"Combat"}) : QStringList{});
  }

  // Un nouveau type ferme le choix du spécialiste resté ouvert : il appartenait au type d'avant.
  void unNouveauTypeFermeLeChoixDuSpecialiste() {
    banc_->lanceur(QStringLiteral("Croisé"), QStringLiteral("Combat"));
    banc_->divinite(QStringLiteral("Lathandre"), QStringLiteral("Croisé"));
    banc_->specialiste(QStringLiteral("Lathandre"), QStringLiteral("Seigneur du Matin"), QStringLiteral("Soleil"), QString());
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Prêtre Spécialiste")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Lathandre")));
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::ListeSpec));
    // No reply is queued for this second type, since Croisé shows no information box. The choice
    // both closes the specialist screen and loads the launcher's own accesses, here Combat.
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QApplication::processEvents();
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::ListeSpec));
    QVERIFY(liste->estAffiche());
    QCOMPARE(textesListe(l2(liste)), textes({"Combat"}));
  }

  // Pour « Clerc (Aide au Joueur) » : toutes les sphères disponibles, glissées librement ; les
  // doublons refusés par le message de la liste qui les tient ; après le choix de la divinité, on
  // dépose encore mais on ne retire plus ; un nouveau type vide tout et remet les verrous.
  void editeurSurLaListe() {
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Abri"), QStringLiteral("Protection"));
    banc_->pretre(QStringLiteral("Coup"), QStringLiteral("Combat"));
    banc_->pretre(QStringLiteral("Soins mineurs"), QStringLiteral("soins"));
    banc_->lanceur(QStringLiteral("Clerc"), QStringLiteral("Soins"), QString());
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Clerc"), QStringLiteral("Loyal Bon"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Clerc (Aide au Joueur)")));
    // The spheres offered come from the priest spells inserted above, sorted and without repeats.
    // Four spells give three spheres, because "Soins" and "soins" count as one.
    QCOMPARE(textesListe(l1(liste)), textes({"Combat", "Protection", "Soins"}));
    QVERIFY(l1(liste)->isEnabled());
    QVERIFY(BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    test::glisser(l1(liste), QStringLiteral("Soins"), l2(liste));
    test::glisser(l1(liste), QStringLiteral("Combat"), l4(liste));
    banc_->messages().repondre(ui::Reponse::Ok);
    // The message depends on the list that already holds the sphere, not on the one aimed at:
    // Soins is dropped on the minor list and the major text is expected. The next drop checks the
    // opposite case.
    test::glisser(l1(liste), QStringLiteral("Soins"), l4(liste));
    QCOMPARE(banc_->messages().derniere().texte, kMajeur);
    banc_->messages().repondre(ui::Reponse::Ok);
    test::glisser(l1(liste), QStringLiteral("Combat"), l2(liste));
    QCOMPARE(banc_->messages().derniere().texte, kMineur);
    // Retrait : une touche Suppr retire l'élément choisi de chaque liste.
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Soins")));
    QVERIFY(test::choisirElement(l4(liste), QStringLiteral("Combat")));
    // The key is pressed in the minor list, but the selected element of both lists goes, so Soins
    // leaves the major list as well.
    test::relacherSuppr(l4(liste));
    QVERIFY(textesListe(l2(liste)).isEmpty() && textesListe(l4(liste)).isEmpty());
    test::glisser(l1(liste), QStringLiteral("Soins"), l2(liste));
    // Le choix de la divinité : pas de règle d'alignement, le retrait se ferme, le dépôt reste.
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    // Tyr is "Loyal Bon" and the type is served by the clerics' divinities, yet Loi is not added:
    // the alignment rule covers Clerc and Croisé, not this type.
    QCOMPARE(textesListe(l2(liste)), textes({"Soins"}));
    QVERIFY(!BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    QVERIFY(l1(liste)->isEnabled());
    test::glisser(l1(liste), QStringLiteral("Protection"), l2(liste));
    QCOMPARE(textesListe(l2(liste)), textes({"Soins", "Protection"}));
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Soins")));
    const int clicsAvant = banc_->clics();
    // The key follows the state of the CSupp button: once the button is disabled, the key removes
    // nothing and plays no sound, although Soins is still selected.
    test::relacherSuppr(l2(liste));
    QCOMPARE(banc_->clics(), clicsAvant);
    QCOMPARE(textesListe(l2(liste)).size(), 2);
    // Un autre type : tout est refait, verrouillé.
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Clerc")));
    // The major list is rebuilt from the launcher's accesses. Soins is here because the launcher
    // has it, and the Protection dropped earlier is gone.
    QCOMPARE(textesListe(l2(liste)), textes({"Soins"}));
    QVERIFY(textesListe(l1(liste)).isEmpty() && !l1(liste)->isEnabled());
    QVERIFY(!BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    // Ce que la règle de l'alignement a mis est refusé au dépôt comme le reste (verrouillé : rien ne part).
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    QCOMPARE(textesListe(l2(liste)), textes({"Soins", "Loi"}));
    // Retour à « Clerc (Aide au Joueur) » : retrait rouvert.
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Clerc (Aide au Joueur)")));
    QVERIFY(BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    QVERIFY(textesListe(l2(liste)).isEmpty());
  }

  // Valider sans sphère : un avertissement qui dit où les entrer, des tables vides ; valider remplit les tables de la liste.
  void validation_data() {
    // The one flag drives both the launcher's accesses and the expected results: message, icon and
    // table contents.
    QTest::addColumn<bool>("avecSpheres");
    QTest::newRow("listes vides") << false;
    QTest::newRow("une majeure, une mineure") << true;
  }
  void validation() {
    QFETCH(bool, avecSpheres);
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Coup"), QStringLiteral("Combat"));
    banc_->lanceur(QStringLiteral("Mystique"), avecSpheres ? QStringLiteral("Soins") : QString(),
                   avecSpheres ? QStringLiteral("Combat") : QString());
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    const int clicsAvant = banc_->clics();
    QVERIFY(banc_->valider(liste));
    QCOMPARE(banc_->clics(), clicsAvant);  // la validation ne joue pas le son du clic
    if (avecSpheres) {
      QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Validation terminée !"));
      QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);
      QCOMPARE(banc_->messages().derniere().titre, QStringLiteral("Quelvane"));
    } else {
      // Sans sphère, la validation dit que les listes sont vides et où entrer les sphères.
      const QString texte = banc_->messages().derniere().texte;
      QVERIFY(texte.startsWith(QStringLiteral("Validation terminée !")));
      QVERIFY2(texte.contains(QStringLiteral("le type « Mystique » n'a aucune sphère")), qPrintable(texte));
      QVERIFY(texte.contains(QStringLiteral("« Autres Documents › Paramètres »")));
      QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Avertissement);
    }
    QVERIFY(liste->listeValidee());
    // A table row reads spell|sphere. Each spell goes to the table of the access its sphere
    // belongs to: Bénédiction through Soins to the major one, Coup through Combat to the minor
    // one.
    QCOMPARE(banc_->table(QStringLiteral("TempMajeur")), avecSpheres ? textes({"Bénédiction|Soins"}) : QStringList{});
    QCOMPARE(banc_->table(QStringLiteral("TempMineur")), avecSpheres ? textes({"Coup|Combat"}) : QStringList{});
    // overrideCursor returns null when Qt's stack of override cursors is empty. A wait cursor set
    // during validation and not restored would stay on the whole application.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Choisir un autre type ne touche ni aux tables ni à la validation.
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    QVERIFY(liste->listeValidee());
    // A new choice of type keeps the validated rows. The choice of a divinity is different: it
    // empties the access tables, as validerPuisChoisirUneDivinite checks.
    QCOMPARE(banc_->table(QStringLiteral("TempMajeur")).size(), avecSpheres ? 1 : 0);
  }

  // L'impression : deux ou trois rapports selon le type, l'un après l'autre ; sans validation (ou une
  // seconde fois), l'avertissement et rien d'imprimé.
  // Les cartes de la liste : refusées avant la validation (Liste.mdb peut tenir la liste d'un autre prêtre),
  // puis une carte par sort validé, avec la note du joueur, par l'aperçu.
  void cartesDeLaListeValidee() {
    banc_->lanceur(QStringLiteral("Mystique"), QStringLiteral("Soins"), QStringLiteral("Combat"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Coup"), QStringLiteral("Combat"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    data::Base& sorts = ui::etat().donnees.baseSorts();
    // The note is filed under a key derived from the spell's row, so the row is found by spell
    // name first. The key is dereferenced without a check, so the spell has to be inserted before
    // this point.
    const qint64 ligne =
        sorts.valeur(QStringLiteral("SELECT rowid FROM \"Prêtre\" WHERE Sort = ?1"), {QStringLiteral("Bénédiction")}).toLongLong();
    data::NotesSorts(ui::etat().donnees.baseJoueur())
        .ecrire(data::GenreFiche::Pretre, *catalogue::cleDeLigne(sorts, catalogue::GenreSort::Pretre, ligne),
                QStringLiteral("Toute la troupe, pas seulement le prêtre."));
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    banc_->messages().repondre(ui::Reponse::Ok);
    // At this point the type is chosen but not validated. The refusal has to leave the list of
    // printed cards empty, which gives the later count of one its meaning.
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CCartes")));
    QCOMPARE(banc_->messages().derniere().texte,
             QStringLiteral("Vous devez valider votre Liste avant de pouvoir en imprimer les cartes !"));
    QVERIFY(banc_->impression.cartes.isEmpty());

    QVERIFY(banc_->valider(liste));
    bool choixVu = false;
    // The choice of cards is a modal dialog, so the click on CCartes below doesn't return until it
    // closes. The timer is therefore set before the click and fires inside the dialog's event
    // loop, where it presses CApercu. Set after the click, it would never get the chance.
    QTimer::singleShot(0, this, [&choixVu] {
      auto* choix = qobject_cast<ui::ChoixCartes*>(QApplication::activeModalWidget());
      if (!choix) return;
      choixVu = true;
      QTest::mouseClick(choix->findChild<QToolButton*>(QStringLiteral("CApercu")), Qt::LeftButton);
    });
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CCartes")));
    // If the timer found no dialog of the expected kind, it returned without doing anything. This
    // check turns that silent case into a failure.
    QVERIFY(choixVu);
    // All the cards come out in a single document. The counts below then show that each spell, and
    // the player's note, appears in it exactly once.
    QCOMPARE(banc_->impression.cartes.size(), 1);
    const QString texte = test::texteBrutDuPdf(banc_->impression.cartes.first());
    QCOMPARE(texte.count(QStringLiteral("Bénédiction")), 1);
    QCOMPARE(texte.count(QStringLiteral("Coup")), 1);
    QCOMPARE(texte.count(QStringLiteral("Toute la troupe, pas seulement le prêtre.")), 1);
    QVERIFY(liste->listeValidee());  // les cartes ne demandent pas de valider de nouveau
  }

  void impression_data() {
    // The number of reports follows the type, not a chosen divinity: none is inserted in this
    // test. The types with three get a report on the divinity's spells besides the major and minor
    // ones.
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("rapports");
    QTest::newRow("Clerc") << "Clerc" << 3;
    QTest::newRow("Croisé") << "Croisé" << 3;
    QTest::newRow("Clerc (Aide au Joueur)") << "Clerc (Aide au Joueur)" << 3;
    QTest::newRow("Prêtre Spécialiste") << "Prêtre Spécialiste" << 3;
    QTest::newRow("Saint Croisé") << "Saint Croisé" << 2;
  }
  void impression() {
    QFETCH(QString, type);
    QFETCH(int, rapports);
    for (const char* t : {"Clerc", "Croisé", "Saint Croisé"}) banc_->lanceur(QString::fromUtf8(t), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    // Avant toute validation : l'avertissement.
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
    // Kept as a copy, because derniere() will give another message once further boxes have been
    // shown. The text is compared again at the end of the test.
    const ui::Message avertissement = banc_->messages().derniere();
    QCOMPARE(avertissement.texte, QStringLiteral("Vous devez valider votre Liste avant de pouvoir l'imprimer !"));
    QCOMPARE(avertissement.titre, QStringLiteral("Attention"));
    QCOMPARE(avertissement.icone, ui::Icone::Avertissement);
    QVERIFY(banc_->impression.rapports.isEmpty());
    // The types that show the information box. For the other two, a queued reply would remain
    // unused and fail the cleanup.
    const bool invite = type == u"Clerc" || type == u"Clerc (Aide au Joueur)" || type == u"Prêtre Spécialiste";
    if (invite) banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::choisirType(liste, type));
    QVERIFY(banc_->valider(liste));
    const int clicsAvant = banc_->clics();
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
    // A single click sound for the whole series, however many reports it produces.
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    QCOMPARE(banc_->impression.rapports.size(), rapports);
    QCOMPARE(banc_->impression.titres.first(), QStringLiteral("Sorts des sphères en accès majeur"));
    // Printing uses up the validation, so the next press gives the warning again and the number of
    // reports stays the same. Printing the cards leaves the validation in place.
    QVERIFY(!liste->listeValidee());
    // Une seconde fois : l'avertissement, rien de plus.
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
    QCOMPARE(banc_->messages().derniere().texte, avertissement.texte);
    QCOMPARE(banc_->impression.rapports.size(), rapports);
  }

  // Un clerc d'Azuth : sous la règle par défaut, aucun sort de ses sphères mineures au-dessus du 3e
  // niveau ; sous l'autre choix (écran des règles de la campagne), ceux de tous les niveaux. Chaque fois
  // l'écran, chaque feuille et la liste gardée disent la règle qui a fait la liste.
  void clercDAzuthSelonLAccesMineur() {
    banc_->lanceur(QStringLiteral("Clerc"), QStringLiteral("Soins"), QStringLiteral("Combat"));
    banc_->divinite(QStringLiteral("Azuth"), QStringLiteral("Clerc"), QStringLiteral("Loyal Neutre"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    // The levels 2, 3, 5 and 7 lie on both sides of the limit: under the rule for levels 1 to 3,
    // Coup 3 is still in and Coup 5 is out.
    banc_->pretre(QStringLiteral("Coup 2"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 2}});
    banc_->pretre(QStringLiteral("Coup 3"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 3}});
    banc_->pretre(QStringLiteral("Coup 5"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 5}});
    banc_->pretre(QStringLiteral("Coup 7"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 7}});
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Clerc")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Azuth")));
    // One pass of the test: the sentence shown on the screen and on the sheets, the key stored
    // with the validated list, and the rows expected in the minor table.
    struct Cas {
      QString texte;
      QString cle;
      QStringList mineur;
    };
    // The order counts. The first case runs under the default rule and the second one changes it,
    // with nothing in the loop to put it back.
    const QList<Cas> cas{
        {QStringLiteral("Accès mineur : sorts des niveaux 1 à 3"), QStringLiteral("1-3"),
         textes({"Coup 2|Combat", "Coup 3|Combat"})},
        {QStringLiteral("Accès mineur : sorts de tous les niveaux"), QStringLiteral("tous"),
         textes({"Coup 2|Combat", "Coup 3|Combat", "Coup 5|Combat", "Coup 7|Combat"})}};
    for (const Cas& c : cas) {
      if (c.cle == u"tous") {
        ui::Ecran* regles = ui::Ecrans::ouvrir(ui::NomEcran::ReglesCampagne, liste, ui::Ouverture::ResterDessous);
        QVERIFY(regles);
        auto* tous = regles->findChild<QRadioButton*>(QStringLiteral("OAcces(1)"));
        QVERIFY(tous);
        // Clicks near the left edge, at mid-height. A radio button reacts on its indicator and
        // label, so the centre of a button stretched wider than its text could miss.
        QTest::mouseClick(tous, Qt::LeftButton, {}, QPoint(8, tous->height() / 2));
        banc_->messages().repondre(ui::Reponse::Ok);
        QVERIFY(BancListe::cliquer(regles, QStringLiteral("CEnrg")));
        // The rule is saved with CEnrg, whose box takes the reply queued above, and then the
        // screen is left. The list stayed open underneath and keeps its type and its divinity.
        QVERIFY(BancListe::cliquer(regles, QStringLiteral("CRetour")));
      }
      // Needed on both passes: the printing at the end of the first one undid the validation, and
      // the minor table takes the new rule when it is filled again.
      QVERIFY(banc_->valider(liste));
      QCOMPARE(banc_->table(QStringLiteral("TempMineur")), c.mineur);
      QCOMPARE(liste->findChild<QLabel*>(QStringLiteral("LAccesMineur"))->text(), c.texte);
      // Read back from the player's base and not from the screen, to check that the divinity and
      // the rule are stored along with the list.
      const auto gardee = priestlist::listeValidee(ui::etat().donnees.baseJoueur());
      QVERIFY(gardee);
      QCOMPARE(gardee->divinite, QStringLiteral("Azuth"));
      QCOMPARE(gardee->accesMineur, c.cle);
      // The reports of both passes pile up in the same list. Starting from this count keeps the
      // sheets of the first pass, which carry the other rule, out of the second check.
      const qsizetype avant = banc_->impression.rapports.size();
      QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
      QVERIFY(banc_->impression.rapports.size() > avant);
      for (qsizetype i = avant; i < banc_->impression.rapports.size(); ++i) {
        // Text taken from a PDF can be cut by line breaks and runs of spaces. simplified() reduces
        // them to single spaces, so the sentence can be searched in one piece.
        const QString texte = test::texteDuPdf(banc_->impression.rapports[i]).simplified();
        QVERIFY2(texte.contains(c.texte), qPrintable(texte));
      }
    }
  }

  // Valider, choisir une autre divinité, imprimer : le choix a vidé les tables d'accès sans défaire
  // la validation, les rapports majeur et mineur sortent vides.
  void validerPuisChoisirUneDivinite() {
    banc_->lanceur(QStringLiteral("Croisé"), QStringLiteral("Soins"), QStringLiteral("Combat"));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Croisé"), QStringLiteral("Neutre"));
    banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Croisé"), QStringLiteral("Neutre"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Coup"), QStringLiteral("Combat"));
    // This spell counts twice: through its sphere Soins it enters the major table beside
    // Bénédiction, hence the 2 after validation, and through Dieux it belongs to Torm's own
    // spells.
    banc_->pretre(QStringLiteral("Main de Torm"), QStringLiteral("Soins"), {{QStringLiteral("Dieux"), QStringLiteral("Torm")}});
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    QVERIFY(banc_->valider(liste));
    QCOMPARE(banc_->table(QStringLiteral("TempMajeur")).size(), 2);
    // The new divinity empties the major and minor tables and fills TempDieu with its own spells,
    // while the validation stays. Printing is therefore still allowed, but on the tables as they
    // are now.
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Torm"), true));
    QVERIFY(banc_->table(QStringLiteral("TempMajeur")).isEmpty());
    QVERIFY(banc_->table(QStringLiteral("TempMineur")).isEmpty());
    QCOMPARE(banc_->table(QStringLiteral("TempDieu")), textes({"Main de Torm|Soins"}));
    QVERIFY(liste->listeValidee());
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
    // The two empty tables still get their sheets. A report without spells is printed with the
    // reason and is not skipped.
    QCOMPARE(banc_->impression.rapports.size(), 3);
    // Chaque feuille dit pour quel prêtre, quelle divinité et quelle règle d'accès mineur ; vide, pourquoi.
    for (int i = 0; i < 3; ++i) {
      const QString texte = test::texteDuPdf(banc_->impression.rapports[i]).simplified();
      for (const QString& attendu : {QStringLiteral("Type de prêtre : Croisé"), QStringLiteral("Divinité : Torm"),
                                     QStringLiteral("Accès mineur : sorts des niveaux 1 à 3")})
        QVERIFY2(texte.contains(attendu), qPrintable(attendu + QStringLiteral(" / ") + texte));
    }
    QVERIFY(test::texteDuPdf(banc_->impression.rapports[0]).simplified().contains(
        QStringLiteral("Aucun sort : la liste validée ne tient aucun sort de ses sphères en accès majeur")));
    QCOMPARE(liste->findChild<QLabel*>(QStringLiteral("LAccesMineur"))->text(), QStringLiteral("Accès mineur : sorts des niveaux 1 à 3"));
    // The names follow the order of the reports: major, minor, divinity. They carry Torm, the
    // divinity chosen after the validation, not Tyr.
    QCOMPARE(banc_->impression.noms, (QStringList{QStringLiteral("Accès majeur - Croisé de Torm"),
                                                  QStringLiteral("Accès mineur - Croisé de Torm"),
                                                  QStringLiteral("Sorts de la divinité - Croisé de Torm")}));
    // Bénédiction was validated under Tyr but is absent from the major report, which shows that
    // the report reads the tables at printing time.
    QVERIFY(!test::texteDuPdf(banc_->impression.rapports[0]).contains(QStringLiteral("Bénédiction")));
    QVERIFY(test::texteDuPdf(banc_->impression.rapports[2]).contains(QStringLiteral("Main de Torm")));
  }

  // Les boutons qui agissent sur un choix ne font rien sans choix : ni message, ni écran, ni table
  // touchée (seul le son du clic).
  void boutonsSansChoix() {
    banc_->lanceur(QStringLiteral("Croisé"), QStringLiteral("Soins"));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Croisé"), QStringLiteral("Loyal Bon"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"), {{QStringLiteral("Dieux"), QStringLiteral("Tyr")}});
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    // Avant tout type : rien de choisi nulle part.
    for (const char* b : {"CCxDieu", "CEDDieu", "CEdit"}) QVERIFY(BancListe::cliquer(liste, QString::fromUtf8(b)));
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    // One row, Bénédiction, placed there by the choice of Tyr. It is the reference for the same
    // check after the buttons have been pressed.
    QCOMPARE(banc_->table(QStringLiteral("TempDieu")).size(), 1);
    // Choosing the divinity left its line selected. Without clearing both lists, the buttons would
    // have something to act on and the test would prove nothing.
    BancListe::vue(liste, "ListView3")->clearSelection();
    l2(liste)->clearSelection();
    const int clicsAvant = banc_->clics();
    for (const char* b : {"CCxDieu", "CEDDieu", "CEdit"}) QVERIFY(BancListe::cliquer(liste, QString::fromUtf8(b)));
    QCOMPARE(banc_->clics(), clicsAvant + 3);
    // Loi comes from Tyr's alignment, chosen earlier. The list has to be just as that choice left
    // it.
    QCOMPARE(textesListe(l2(liste)), textes({"Soins", "Loi"}));
    QCOMPARE(banc_->table(QStringLiteral("TempDieu")).size(), 1);
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::ListeSorts));
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Dieux));
    // The recorded messages cover the whole test so far, so this also speaks for the three buttons
    // pressed before any type was chosen.
    QVERIFY(banc_->messages().boites().isEmpty());
    // Le choix du spécialiste sans spécialiste : rien, le choix reste ouvert.
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Prêtre Spécialiste")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    ui::Ecran* choix = ui::Ecrans::charge(ui::NomEcran::ListeSpec);
    QVERIFY(choix);
    // No specialist was inserted for Tyr, so the screen opens with an empty list. CChoix then has
    // nothing to take and has to leave the screen open and the accesses empty.
    QCOMPARE(BancListe::vue(choix, "ListView1")->topLevelItemCount(), 0);
    QVERIFY(BancListe::cliquer(choix, QStringLiteral("CChoix")));
    QVERIFY(choix->estAffiche());
    QVERIFY(textesListe(l2(liste)).isEmpty());
    // La liste fermée emporte le choix ouvert par-dessus elle.
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CRetour")));
    QApplication::processEvents();
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::ListeSpec));
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Demarrage)->estAffiche());
  }

  // Le choix de la divinité vide les tables ; l'ouverture de l'écran aussi, la fermeture non.
  void tablesALOuvertureEtALaFermeture() {
    banc_->lanceur(QStringLiteral("Croisé"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QVERIFY(banc_->valider(liste));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CRetour")));
    QApplication::processEvents();
    // The row outlives the screen: the table belongs to the base, and closing doesn't clean it.
    // This makes the emptying checked below the work of the next opening.
    QCOMPARE(banc_->table(QStringLiteral("TempMajeur")).size(), 1);
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    QVERIFY(BancListe::cliquer(menu, QStringLiteral("ListePrêtre")));
    // The pointer is fetched again because the first screen was closed. The new one starts without
    // validation, even though the table still held the validated row just before.
    liste = ui::Ecrans::charge<Liste>(ui::NomEcran::Liste);
    QVERIFY(liste && !liste->listeValidee());
    QVERIFY(banc_->table(QStringLiteral("TempMajeur")).isEmpty());
  }
};

QUELVANE_TEST_MAIN(TestListe)
#include "test_liste.moc"
