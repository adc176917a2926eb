// Les prêtres spécialistes et les autres lanceurs : les listes `PSpécialListe` et `LanceurListe`, les
// fiches `PSpécialVisual` et `LanceurVisual` sur l'éditeur des sphères (création, consultation,
// doublons, retrait), les textes d'accès écrits et relus morceau par morceau, la suppression, et les
// noms à apostrophes et à caractères de motif.
#include "app/EcransConnus.h"
#include "deities/BancDieux.h"
#include "deities/FicheAcces.h"
#include "deities/ListesAcces.h"
#include "priestlist/EditeurSpheres.h"
#include "priestlist/GestesSpheres.h"

#include <QLineEdit>
#include <QPointer>

using namespace quelvane;
using deities::FicheAcces;
using deities::GenreAcces;
using test::BancDieux;
using ui::Reponse;

// Test data columns carry their values as Qt metatypes, so `addColumn<GenreAcces>` and
// `QFETCH(GenreAcces, …)` don't compile without this declaration. It must come before their first
// use and stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(GenreAcces)

namespace {

// The duplicate tests compare these two texts whole, with `QCOMPARE`, so a change of a single
// letter here or on the screen makes them fail.
const QString kMajeur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Majeur !");
const QString kMineur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Mineur !");

// These three functions translate the genre into the names that differ between the two kinds: the
// table, the text box of the form and the name column. A test written once can then run on both.
// For a lanceur the table and its name column are both called `Lanceur`.
QString table(GenreAcces genre) {
  return genre == GenreAcces::Specialiste ? QStringLiteral("Spécialistes") : QStringLiteral("Lanceur");
}
QString boiteNom(GenreAcces genre) {
  return genre == GenreAcces::Specialiste ? QStringLiteral("TSpéc") : QStringLiteral("TLanc");
}
QString champNom(GenreAcces genre) {
  return genre == GenreAcces::Specialiste ? QStringLiteral("NomSpéc") : QStringLiteral("Lanceur");
}

}  // namespace

// Drives the real screens through the test bench and checks three things after each gesture: what
// the widgets show, which message boxes came up, and what the tables hold. Most tests follow the
// same path: insert rows, open the list with `liste`, choose a name, open the form with
// `consulter` or the `CNouveau` button, act, then read the table again. Rows go in before the list
// is opened, because a lanceur list is not read again by `relire`. The `_data` functions repeat a
// test for both genres or for several cases.
class TestSpecialistesLanceurs : public QObject {
  Q_OBJECT

  std::unique_ptr<BancDieux> banc_;

  // Les sphères des sorts de prêtre : ce que la fiche offre en création.
  void poserSpheres(const QStringList& spheres) {
    // One spell is enough to make a sphere exist: the form finds its available spheres through the
    // `Sphère` column of `Prêtre`. Callers insert them out of order on purpose when the order
    // shown is what they check.
    for (const QString& s : spheres)
      banc_->inserer(QStringLiteral("Prêtre"), {{QStringLiteral("Sort"), QStringLiteral("Sort de ") + s},
                                                 {QStringLiteral("Niveau"), 1.0},
                                                 {QStringLiteral("Sphère"), s},
                                                 {QStringLiteral("Dieux"), QStringLiteral("0")}});
  }
  // Writes the row straight into the table, without the form, so a test can store texts the form
  // would not produce. The returned value is the `rowid`, used later to delete or recognise
  // exactly this row. Spheres left out are passed as an empty text; a test that wants the fields
  // absent passes `QVariant()` itself.
  qint64 specialiste(const QString& divinite, const QString& nom, const QVariant& maj = QString(),
                     const QVariant& min = QString()) {
    return banc_->inserer(QStringLiteral("Spécialistes"), {{QStringLiteral("NomDiv"), divinite},
                                                           {QStringLiteral("NomSpéc"), nom},
                                                           {QStringLiteral("SMaj"), maj},
                                                           {QStringLiteral("SMin"), min}});
  }
  // Same contract as `specialiste`, without a divinity: a lanceur belongs to none, so its name and
  // its two access texts are the whole row.
  qint64 lanceur(const QString& nom, const QVariant& maj = QString(), const QVariant& min = QString()) {
    return banc_->inserer(QStringLiteral("Lanceur"),
                          {{QStringLiteral("Lanceur"), nom}, {QStringLiteral("SMaj"), maj}, {QStringLiteral("SMin"), min}});
  }
  // La liste du genre, par son bouton du sous-menu Paramètres.
  ui::Ecran* liste(GenreAcces genre) {
    // Goes through the Paramètres screen and its button as a user would, so the screen underneath
    // is in place when the list is closed again. The result can be null if the opening failed,
    // hence the `QVERIFY` in the callers.
    return genre == GenreAcces::Specialiste
               ? banc_->ouvrirDepuis(banc_->parametres(), QStringLiteral("CSpéc"), ui::NomEcran::PSpecialListe)
               : banc_->ouvrirDepuis(banc_->parametres(), QStringLiteral("CLanceur"), ui::NomEcran::LanceurListe);
  }
  static QTreeWidget* noms(ui::Ecran* liste) { return liste->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
  static QListWidget* divinites(ui::Ecran* liste) { return liste->findChild<QListWidget*>(QStringLiteral("LPant")); }
  // Looks the form up among the loaded screens and opens nothing. It gives null when no such form
  // is open, which the refusal test relies on to prove that none was created.
  static FicheAcces* fiche(GenreAcces genre) {
    return ui::Ecrans::charge<FicheAcces>(genre == GenreAcces::Specialiste ? ui::NomEcran::PSpecialVisual
                                                                          : ui::NomEcran::LanceurVisual);
  }
  // On both forms `ListView1` holds the spheres on offer, `ListView2` the major accesses (`SMaj`)
  // and `ListView4` the minor ones (`SMin`).
  static QTreeWidget* vue(FicheAcces* f, const char* nom) { return f->findChild<QTreeWidget*>(QString::fromUtf8(nom)); }
  // Relit la liste des noms : un clic sur la divinité pour les spécialistes, rien pour les lanceurs.
  static void relire(ui::Ecran* l, GenreAcces genre, const QString& divinite) {
    // A `QVERIFY` that fails in a helper leaves only the helper: the failure is recorded, but the
    // calling test goes on with the next line.
    if (genre == GenreAcces::Specialiste) QVERIFY(BancDieux::cliquerLigne(divinites(l), divinite));
  }
  // Consultation du nom choisi ; la fiche ouverte.
  FicheAcces* consulter(ui::Ecran* l, GenreAcces genre, const QString& nom) {
    // The name must be chosen before the button is pressed, since the button acts on the current
    // choice. The `||` stops at the first gesture that fails and null is returned, so callers
    // check the pointer before using it.
    if (!BancDieux::cliquerLigne(noms(l), nom) || !BancDieux::cliquer(l, QStringLiteral("COuvrir"))) return nullptr;
    return fiche(genre);
  }
  void fermerFiche(FicheAcces* f) {
    // The form is destroyed some time after the click, not during it. The `QPointer` turns null at
    // that moment, and `QTRY_VERIFY` keeps the event loop running until then, so the next step
    // cannot meet the old form.
    QPointer<FicheAcces> ferme = f;
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CRetour")));
    QTRY_VERIFY(ferme.isNull());
  }

 private slots:
  // Runs before each data row, not once per test function. Every row thus starts with its own
  // bench, and the exact counts of rows, boxes and clicks asserted below depend on that.
  void init() {
    qRegisterMetaType<GenreAcces>();
    banc_ = std::make_unique<BancDieux>();
  }
  void cleanup() {
    // Qt Test calls this even when the test has failed, so the next row does not inherit an open
    // screen. The bench is destroyed first and the application's screens are registered again
    // afterwards, with no bench left.
    banc_.reset();
    app::enregistrerEcrans();
  }

  // Les divinités, une fois chacune, dans l'ordre français ; leurs spécialistes dans l'ordre de la
  // table ; sans spécialiste, « Visualisation » le dit sur deux lignes, sans titre.
  void listeDesSpecialistesParDivinite() {
    // Four rows should give three entries: `Tyr` and `tyr` differ only by case and pantheon and
    // count as one. `Éclat` must fall between `Azuth` and `Tyr`; a plain comparison of character
    // codes would put it last, since É comes after T there.
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Faerûnien"));
    banc_->divinite(QStringLiteral("Éclat"), QStringLiteral("Faerûnien"));
    banc_->divinite(QStringLiteral("tyr"), QStringLiteral("Nain"));
    banc_->divinite(QStringLiteral("Azuth"), QStringLiteral("Faerûnien"));
    specialiste(QStringLiteral("Tyr"), QStringLiteral("Main de Tyr"));
    specialiste(QStringLiteral("Azuth"), QStringLiteral("Mage sacré"));
    // Written in capitals to show that specialists are attached to their divinity without regard
    // to case.
    specialiste(QStringLiteral("TYR"), QStringLiteral("Juge"));
    ui::Ecran* l = liste(GenreAcces::Specialiste);
    QVERIFY(l && l->estAffiche());
    QCOMPARE(l->windowTitle(), QStringLiteral("Liste des Prêtres Spécialistes / Divinité"));
    const QStringList liste = BancDieux::textes(divinites(l));
    QCOMPARE(liste.size(), 3);
    QCOMPARE(liste[0], QStringLiteral("Azuth"));
    QCOMPARE(liste[1], QStringLiteral("Éclat"));
    // Either spelling, `Tyr` or `tyr`, may be the one kept, so the test compares in lower case and
    // afterwards clicks on `liste[2]` as it is actually displayed.
    QCOMPARE(liste[2].toLower(), QStringLiteral("tyr"));
    // Opening the list chooses no divinity, so no specialist is shown yet.
    QVERIFY(noms(l)->topLevelItemCount() == 0);
    // The buttons stay enabled with nothing chosen: the refusal comes from a message box after the
    // press, not from a greyed button.
    for (const char* b : {"CRetour", "CNouveau", "COuvrir", "CSupprimer"}) QVERIFY(BancDieux::bouton(l, QString::fromUtf8(b))->isEnabled());

    // `clics()` counts the click sounds played. The tests take the count just before a gesture and
    // compare the difference, so the sounds of earlier steps don't matter.
    const int clics = banc_->clics();
    QVERIFY(BancDieux::cliquerLigne(divinites(l), liste[2]));
    QCOMPARE(banc_->clics(), clics + 1);
    // `Main de Tyr` was inserted before `Juge`, and alphabetical order would reverse them, so this
    // result can only be the order of the table.
    QCOMPARE(BancDieux::textes(noms(l)), (QStringList{QStringLiteral("Main de Tyr"), QStringLiteral("Juge")}));
    QCOMPARE(noms(l)->headerItem()->text(0), QStringLiteral("Nom du Prêtre Spécialiste"));

    // Choosing a divinity that has no specialist must empty the list, not leave the names of the
    // previous one on show. It also sets up the press without a choice that follows.
    QVERIFY(BancDieux::cliquerLigne(divinites(l), QStringLiteral("Éclat")));
    QVERIFY(noms(l)->topLevelItemCount() == 0);
    // Replies are queued before the gesture, because the box opens and is answered while the click
    // is still being handled.
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(l, QStringLiteral("COuvrir")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().texte,
             QStringLiteral("Vous devez choisir le Prêtre Spécialiste\nque vous désirez visualiser !"));
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QCOMPARE(banc_->messages().derniere().titre, QString());
    QVERIFY(fiche(GenreAcces::Specialiste) == nullptr);

    QPointer<ui::Ecran> ferme = l;
    QVERIFY(BancDieux::cliquer(l, QStringLiteral("CRetour")));
    // Once the list is destroyed, the screen it was opened from must be visible again.
    QTRY_VERIFY(ferme.isNull());
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Parametres)->estAffiche());
  }

  // Une création : deux sphères majeures déposées, aucune mineure, rangées « A/B » et « » ; la fiche
  // se ferme sur son message. Le lanceur est listé aussitôt, le spécialiste au prochain choix de sa
  // divinité ; consulté, il montre les mêmes sphères, dans le même ordre.
  void creationPuisConsultation_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::newRow("PSpécialVisual") << GenreAcces::Specialiste;
    QTest::newRow("LanceurVisual") << GenreAcces::Lanceur;
  }
  void creationPuisConsultation() {
    QFETCH(GenreAcces, genre);
    poserSpheres({QStringLiteral("Soleil"), QStringLiteral("Combat"), QStringLiteral("Élémentaire"), QStringLiteral("Soins")});
    banc_->divinite(QStringLiteral("Lathandre"), QStringLiteral("Faerûnien"));
    // One name of each kind already exists, so the list is not empty at the start and the place
    // where the new name lands can be checked.
    specialiste(QStringLiteral("Lathandre"), QStringLiteral("Seigneur du Matin"));
    lanceur(QStringLiteral("Clerc"), QStringLiteral("Soins"));
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    // The divinity has to be chosen before `CNouveau`: the form takes it from the list and shows
    // it in `TDiv`, and it ends up in the `NomDiv` column of the new row.
    if (genre == GenreAcces::Specialiste) QVERIFY(BancDieux::cliquerLigne(divinites(l), QStringLiteral("Lathandre")));
    const QStringList avant = BancDieux::textes(noms(l));
    const int clics = banc_->clics();
    QVERIFY(BancDieux::cliquer(l, QStringLiteral("CNouveau")));
    QCOMPARE(banc_->clics(), clics);  // « Nouveau » sans son
    FicheAcces* f = fiche(genre);
    QVERIFY(f && f->estAffiche());
    QVERIFY(!l->estAffiche());
    QCOMPARE(f->mode(), FicheAcces::Mode::Creation);
    // The spheres were inserted as Soleil, Combat, Élémentaire, Soins; the form sorts them, with É
    // placed among the E's.
    QCOMPARE(test::textesListe(vue(f, "ListView1")),
             (QStringList{QStringLiteral("Combat"), QStringLiteral("Élémentaire"), QStringLiteral("Soins"), QStringLiteral("Soleil")}));
    QVERIFY(vue(f, "ListView1")->isEnabled());
    QVERIFY(test::textesListe(vue(f, "ListView2")).isEmpty());
    QVERIFY(test::textesListe(vue(f, "ListView4")).isEmpty());
    QVERIFY(BancDieux::bouton(f, QStringLiteral("CAjout"))->isVisible());
    QVERIFY(BancDieux::bouton(f, QStringLiteral("CSupprimer"))->isVisible());
    if (genre == GenreAcces::Specialiste)
      QCOMPARE(f->findChild<QLineEdit*>(QStringLiteral("TDiv"))->text(), QStringLiteral("Lathandre"));
    // The spaces around the name are part of the test: the stored value is expected without them,
    // while the apostrophe inside must survive.
    BancDieux::taper(f->findChild<QLineEdit*>(boiteNom(genre)), QStringLiteral("  Aube d'argent  "));
    // Soleil is dropped before Élémentaire, against alphabetical order. The stored text
    // `Soleil/Élémentaire` therefore proves that the order of the drops is kept.
    test::glisser(vue(f, "ListView1"), QStringLiteral("Soleil"), vue(f, "ListView2"));
    test::glisser(vue(f, "ListView1"), QStringLiteral("Élémentaire"), vue(f, "ListView2"));
    QVERIFY(banc_->messages().boites().isEmpty());

    banc_->messages().repondre(Reponse::Ok);
    // A successful save closes and destroys the form, so `f` must not be used after this point;
    // the guarded pointer tells when it is gone.
    QPointer<FicheAcces> fermee = f;
    const int clicsAvant = banc_->clics();
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->clics(), clicsAvant);  // l'enregistrement sans son
    const ui::Message& succes = banc_->messages().derniere();
    QCOMPARE(succes.texte, genre == GenreAcces::Specialiste ? QStringLiteral("Prêtre Spécialiste ajouté avec succés !")
                                                             : QStringLiteral("Lanceur de Sorts ajouté avec succés !"));
    QCOMPARE(succes.icone, ui::Icone::Aucune);
    // A success box bears the application's title, whereas the refusal seen in
    // `listeDesSpecialistesParDivinite` has none.
    QCOMPARE(succes.titre, ui::titreApplication());
    QTRY_VERIFY(fermee.isNull());
    QVERIFY(l->estAffiche());
    // The new row is expected at the end, after the one inserted at the start of the test.
    const QVariantMap stocke = banc_->lignes(table(genre)).last();
    QCOMPARE(stocke.value(champNom(genre)).toString(), QStringLiteral("Aube d'argent"));
    QCOMPARE(stocke.value(QStringLiteral("SMaj")).toString(), QStringLiteral("Soleil/Élémentaire"));
    // This needs its own check: a null field and an empty text both give an empty string through
    // `toString()`, so the next line alone could not tell them apart.
    QVERIFY(!stocke.value(QStringLiteral("SMin")).isNull());
    QCOMPARE(stocke.value(QStringLiteral("SMin")).toString(), QString());
    if (genre == GenreAcces::Specialiste) {
      QCOMPARE(stocke.value(QStringLiteral("NomDiv")).toString(), QStringLiteral("Lathandre"));
      QCOMPARE(BancDieux::textes(noms(l)), avant);  // pas relue avant le prochain choix
      relire(l, genre, QStringLiteral("Lathandre"));
    }
    // The new name comes last although it begins with A: the names follow the table and are not
    // sorted.
    QCOMPARE(BancDieux::textes(noms(l)), avant + QStringList{QStringLiteral("Aube d'argent")});

    const int clicsVue = banc_->clics();
    FicheAcces* v = consulter(l, genre, QStringLiteral("Aube d'argent"));
    QCOMPARE(banc_->clics(), clicsVue + 1);  // le clic dans la liste, pas « Visualisation »
    QVERIFY(v && v->estAffiche());
    QCOMPARE(v->nom(), QStringLiteral("Aube d'argent"));
    QCOMPARE(test::textesListe(vue(v, "ListView2")), (QStringList{QStringLiteral("Soleil"), QStringLiteral("Élémentaire")}));
    QVERIFY(test::textesListe(vue(v, "ListView4")).isEmpty());
    // The name box is read-only for both genres once the row exists; only the sphere lists of a
    // specialist can still be changed and saved.
    QVERIFY(v->findChild<QLineEdit*>(boiteNom(genre))->isReadOnly());
    if (genre == GenreAcces::Specialiste) {
      // Un spécialiste rouvert garde ses noms et offre ses sphères à changer.
      QCOMPARE(v->mode(), FicheAcces::Mode::Spheres);
      // All four spheres are still on offer, including the two already granted: a sphere that is
      // dropped does not leave the list of available ones.
      QCOMPARE(test::textesListe(vue(v, "ListView1")).size(), 4);
      QVERIFY(vue(v, "ListView1")->isEnabled());
      QVERIFY(BancDieux::bouton(v, QStringLiteral("CAjout"))->isVisible());
      QCOMPARE(BancDieux::bouton(v, QStringLiteral("CAjout"))->toolTip(), QStringLiteral("Enregistrer les sphères"));
      QVERIFY(BancDieux::bouton(v, QStringLiteral("CSupprimer"))->isVisible());
    } else {
      QCOMPARE(v->mode(), FicheAcces::Mode::Consultation);
      QVERIFY(test::textesListe(vue(v, "ListView1")).isEmpty());
      QVERIFY(!vue(v, "ListView1")->isEnabled());
      QVERIFY(!BancDieux::bouton(v, QStringLiteral("CAjout"))->isVisible());
      QVERIFY(!BancDieux::bouton(v, QStringLiteral("CSupprimer"))->isVisible());
    }
    if (genre == GenreAcces::Specialiste) QCOMPARE(v->divinite(), QStringLiteral("Lathandre"));
    fermerFiche(v);
    QVERIFY(l->estAffiche());
  }

  // Un spécialiste enregistré sans sphère (comme ceux des données livrées) reçoit ses sphères sur sa
  // fiche : sa ligne même est récrite, ses noms gardés, sans ligne nouvelle ; rouvert, il les montre.
  // Supprimé ailleurs pendant qu'on le modifie, rien n'est écrit et la fiche le dit.
  void spheresDUnSpecialisteEnregistrees_data() {
    QTest::addColumn<bool>("supprimeAilleurs");
    QTest::newRow("enregistrées") << false;
    QTest::newRow("spécialiste supprimé entre-temps") << true;
  }
  void spheresDUnSpecialisteEnregistrees() {
    QFETCH(bool, supprimeAilleurs);
    poserSpheres({QStringLiteral("Soleil"), QStringLiteral("Soins"), QStringLiteral("Combat")});
    banc_->divinite(QStringLiteral("Lathandre"), QStringLiteral("Faerûnien"));
    // A second specialist of the same divinity, placed first, acts as a witness: an update that
    // reached too many rows, or the first one found, would change its `Combat`.
    specialiste(QStringLiteral("Lathandre"), QStringLiteral("Premier levé"), QStringLiteral("Combat"));
    // No sphere is given, so the form opens with empty lists. The `rowid` is kept to check at the
    // end that this very row holds the new spheres.
    const qint64 id = specialiste(QStringLiteral("Lathandre"), QStringLiteral("Seigneur du Matin"));
    ui::Ecran* l = liste(GenreAcces::Specialiste);
    QVERIFY(l);
    relire(l, GenreAcces::Specialiste, QStringLiteral("Lathandre"));
    FicheAcces* v = consulter(l, GenreAcces::Specialiste, QStringLiteral("Seigneur du Matin"));
    QVERIFY(v && v->estAffiche());
    QCOMPARE(v->mode(), FicheAcces::Mode::Spheres);
    QVERIFY(test::textesListe(vue(v, "ListView2")).isEmpty());
    // One drop in each list, so that a mix-up between `SMaj` and `SMin` on writing or reading
    // would show.
    test::glisser(vue(v, "ListView1"), QStringLiteral("Soleil"), vue(v, "ListView2"));
    test::glisser(vue(v, "ListView1"), QStringLiteral("Soins"), vue(v, "ListView4"));
    QVERIFY(banc_->messages().boites().isEmpty());
    // The row disappears from the base while its form is open and already filled, as if something
    // else had deleted it.
    if (supprimeAilleurs)
      banc_->executer(QStringLiteral("DELETE FROM \"Spécialistes\" WHERE rowid = ?1"), {id});
    // Taken after the deletion above, so the later comparison measures only what the save did.
    // Taken earlier, it would still contain the deleted row and the test would fail.
    const auto avant = banc_->lignes(QStringLiteral("Spécialistes"));
    banc_->messages().repondre(Reponse::Ok);
    QPointer<FicheAcces> ouverte = v;
    QVERIFY(BancDieux::cliquer(v, QStringLiteral("CAjout")));
    const ui::Message& dit = banc_->messages().derniere();
    if (supprimeAilleurs) {
      QCOMPARE(dit.icone, ui::Icone::Erreur);
      QVERIFY2(dit.texte.contains(QStringLiteral("n'existe plus")), qPrintable(dit.texte));
      QCOMPARE(banc_->lignes(QStringLiteral("Spécialistes")), avant);  // rien d'écrit, rien d'ajouté
      // The form must stay open after the refusal, so the spheres dropped on it are not lost. The
      // rest of the test concerns a successful save, hence the return.
      QVERIFY(ouverte && ouverte->estAffiche());
      return;
    }
    QCOMPARE(dit.texte, QStringLiteral("Sphères du Prêtre Spécialiste enregistrées !"));
    QTRY_VERIFY(ouverte.isNull());
    const auto apres = banc_->lignes(QStringLiteral("Spécialistes"));
    // The same number of rows shows that the save added none; the `rowid` below shows that the row
    // examined is the intended one.
    QCOMPARE(apres.size(), avant.size());
    QCOMPARE(apres.first().value(QStringLiteral("SMaj")).toString(), QStringLiteral("Combat"));  // l'autre, intact
    const QVariantMap modifie = apres.last();
    QCOMPARE(modifie.value(QStringLiteral("rowid")).toLongLong(), id);
    QCOMPARE(modifie.value(QStringLiteral("NomSpéc")).toString(), QStringLiteral("Seigneur du Matin"));
    QCOMPARE(modifie.value(QStringLiteral("NomDiv")).toString(), QStringLiteral("Lathandre"));
    QCOMPARE(modifie.value(QStringLiteral("SMaj")).toString(), QStringLiteral("Soleil"));
    QCOMPARE(modifie.value(QStringLiteral("SMin")).toString(), QStringLiteral("Soins"));
    // No `relire` is needed here: the save does not change the names, so the list already on
    // screen still leads to the right row, and the form reads the new spheres from the base.
    FicheAcces* rouverte = consulter(l, GenreAcces::Specialiste, QStringLiteral("Seigneur du Matin"));
    QVERIFY(rouverte);
    QCOMPARE(test::textesListe(vue(rouverte, "ListView2")), QStringList{QStringLiteral("Soleil")});
    QCOMPARE(test::textesListe(vue(rouverte, "ListView4")), QStringList{QStringLiteral("Soins")});
  }

  // Relus, les textes d'accès se coupent à chaque « / » : un morceau vide devient une sphère sans nom,
  // rien n'est retiré ; un texte vide ou absent ne donne aucune sphère.
  void accesRelusMorceauParMorceau_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QVariant>("smaj");
    QTest::addColumn<QVariant>("smin");
    QTest::addColumn<QStringList>("majeures");
    QTest::addColumn<QStringList>("mineures");
    // Three cases for each genre, six runs in all. Both genres share the expected lists, because
    // their access texts must be split in the same way.
    for (GenreAcces genre : {GenreAcces::Specialiste, GenreAcces::Lanceur}) {
      const QByteArray g = genre == GenreAcces::Specialiste ? "spécialiste" : "lanceur";
      // `A//B` gives three pieces, A, an empty one and B; `A/B/` gives A, B and a last empty one.
      // Dropping empty pieces would leave two items in both lists and fail here.
      QTest::newRow((g + ", A//B et A/B/").constData())
          << genre << QVariant(QStringLiteral("A//B")) << QVariant(QStringLiteral("A/B/"))
          << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}
          << QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()};
      // The cut is made at the slash alone, so the spaces next to it stay in the names. The empty
      // `SMin` must give no item at all, although Qt's plain split of an empty string returns one
      // empty piece.
      QTest::newRow((g + ", espaces gardés").constData())
          << genre << QVariant(QStringLiteral(" Soins / Soleil")) << QVariant(QString())
          << QStringList{QStringLiteral(" Soins "), QStringLiteral(" Soleil")} << QStringList{};
      // `QVariant()` stores no value in either field, as opposed to the empty text of the case
      // above; both must lead to empty lists.
      QTest::newRow((g + ", champs absents").constData())
          << genre << QVariant() << QVariant() << QStringList{} << QStringList{};
    }
  }
  void accesRelusMorceauParMorceau() {
    QFETCH(GenreAcces, genre);
    QFETCH(QVariant, smaj);
    QFETCH(QVariant, smin);
    QFETCH(QStringList, majeures);
    QFETCH(QStringList, mineures);
    // The divinity is inserted for the lanceur too, where it serves no purpose; that keeps the
    // steps common to both genres.
    banc_->divinite(QStringLiteral("Oghma"), QStringLiteral("Faerûnien"));
    // The texts go directly into the table, so this test covers reading alone and does not depend
    // on what the form would write.
    if (genre == GenreAcces::Specialiste)
      specialiste(QStringLiteral("Oghma"), QStringLiteral("Barde sacré"), smaj, smin);
    else
      lanceur(QStringLiteral("Barde sacré"), smaj, smin);
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    relire(l, genre, QStringLiteral("Oghma"));
    FicheAcces* v = consulter(l, genre, QStringLiteral("Barde sacré"));
    QVERIFY(v);
    QCOMPARE(test::textesListe(vue(v, "ListView2")), majeures);
    QCOMPARE(test::textesListe(vue(v, "ListView4")), mineures);
  }

  // Un nom encore listé mais supprimé depuis la lecture de la liste : la consultation montre le nom
  // sans sphère, sans message ni fin du programme.
  void consultationDUnNomDisparu_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::newRow("PSpécialVisual") << GenreAcces::Specialiste;
    QTest::newRow("LanceurVisual") << GenreAcces::Lanceur;
  }
  void consultationDUnNomDisparu() {
    QFETCH(GenreAcces, genre);
    banc_->divinite(QStringLiteral("Oghma"), QStringLiteral("Faerûnien"));
    // The row carries a sphere, so an empty list at the end really means that nothing was read,
    // not that there was nothing to read.
    const qint64 id = genre == GenreAcces::Specialiste
                          ? specialiste(QStringLiteral("Oghma"), QStringLiteral("Barde sacré"), QStringLiteral("Soins"))
                          : lanceur(QStringLiteral("Barde sacré"), QStringLiteral("Soins"));
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    // The names have to be read before the deletion that follows. In the other order the vanished
    // name would no longer be listed and `consulter` would return null.
    relire(l, genre, QStringLiteral("Oghma"));
    // A table name cannot be a bound parameter in SQL, so it is put into the statement through
    // `identifiant`; the `rowid` is a value and is bound to `?1`.
    banc_->executer(QStringLiteral("DELETE FROM ") + data::Base::identifiant(table(genre)) +
                        QStringLiteral(" WHERE rowid = ?1"),
                    {id});
    FicheAcces* v = consulter(l, genre, QStringLiteral("Barde sacré"));
    QVERIFY(v && v->estAffiche());
    // The row no longer exists, so the name can only come from the choice made in the list.
    QCOMPARE(v->nom(), QStringLiteral("Barde sacré"));
    if (genre == GenreAcces::Specialiste) QCOMPARE(v->divinite(), QStringLiteral("Oghma"));
    QVERIFY(test::textesListe(vue(v, "ListView2")).isEmpty());
    QVERIFY(test::textesListe(vue(v, "ListView4")).isEmpty());
    QVERIFY(banc_->messages().boites().isEmpty());
    QVERIFY(!banc_->termine());
  }

  // Le test des doublons regarde les majeures d'abord et nomme la liste qui tient déjà la sphère,
  // quelle que soit la liste visée ; un dépôt refusé ne change rien.
  void doublonsNommentLaListeQuiTientLaSphere_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QString>("premiere");  // liste du premier dépôt
    QTest::addColumn<QString>("seconde");   // liste du second dépôt, de la même sphère
    QTest::addColumn<QString>("message");
    for (GenreAcces genre : {GenreAcces::Specialiste, GenreAcces::Lanceur}) {
      const QByteArray g = genre == GenreAcces::Specialiste ? "spécialiste" : "lanceur";
      // The expected message depends only on the first drop: `ListView2` leads to the major text,
      // `ListView4` to the minor one, whatever the second target is. The plain literals arrive as
      // `QString`, as the columns require, through Qt Test's own overload of `<<`.
      QTest::newRow((g + ", majeure puis majeure").constData()) << genre << "ListView2" << "ListView2" << kMajeur;
      QTest::newRow((g + ", majeure puis mineure").constData()) << genre << "ListView2" << "ListView4" << kMajeur;
      QTest::newRow((g + ", mineure puis majeure").constData()) << genre << "ListView4" << "ListView2" << kMineur;
      QTest::newRow((g + ", mineure puis mineure").constData()) << genre << "ListView4" << "ListView4" << kMineur;
    }
  }
  void doublonsNommentLaListeQuiTientLaSphere() {
    QFETCH(GenreAcces, genre);
    QFETCH(QString, premiere);
    QFETCH(QString, seconde);
    QFETCH(QString, message);
    poserSpheres({QStringLiteral("Soins"), QStringLiteral("Soleil")});
    ui::Ecran* l = liste(genre);
    // No divinity exists in this test, and the form for a new specialist opens all the same; its
    // sphere lists work without one.
    QVERIFY(l && BancDieux::cliquer(l, QStringLiteral("CNouveau")));
    FicheAcces* f = fiche(genre);
    QVERIFY(f);
    QTreeWidget* disponibles = vue(f, "ListView1");
    QTreeWidget* cible1 = f->findChild<QTreeWidget*>(premiere);
    QTreeWidget* cible2 = f->findChild<QTreeWidget*>(seconde);
    // Soleil goes to the minors first, so when Soins lands there too it is the second item: a
    // search that looked only at the first item would miss the duplicate.
    test::glisser(disponibles, QStringLiteral("Soleil"), vue(f, "ListView4"));
    test::glisser(disponibles, QStringLiteral("Soins"), cible1);
    // The contents are noted after the two accepted drops and before the refused one, so both
    // lists can be shown to be unchanged at the end.
    const QStringList majeures = test::textesListe(vue(f, "ListView2"));
    const QStringList mineures = test::textesListe(vue(f, "ListView4"));
    // Queued only now, because the first two drops must not open a box. The count of one just
    // below confirms that the refused drop alone did.
    banc_->messages().repondre(Reponse::Ok);
    test::glisser(disponibles, QStringLiteral("Soins"), cible2);
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().texte, message);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QCOMPARE(test::textesListe(vue(f, "ListView2")), majeures);
    QCOMPARE(test::textesListe(vue(f, "ListView4")), mineures);
  }

  // Une pression du bouton de retrait, ou la touche Suppr dans l'une des listes, retire l'élément choisi
  // de chacune ; une liste sans élément choisi garde les siens. En consultation, la touche retire encore
  // de ce qui est montré, sans rien changer dans la base.
  void retraitDeLaSphereChoisieDeChaqueListe_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QString>("geste");
    for (GenreAcces genre : {GenreAcces::Specialiste, GenreAcces::Lanceur}) {
      const QByteArray g = genre == GenreAcces::Specialiste ? "spécialiste" : "lanceur";
      QTest::newRow((g + ", bouton").constData()) << genre << "bouton";
      QTest::newRow((g + ", Suppr dans les majeures").constData()) << genre << "suppr majeures";
      QTest::newRow((g + ", Suppr dans les mineures").constData()) << genre << "suppr mineures";
      QTest::newRow((g + ", Suppr en consultation").constData()) << genre << "consultation";
    }
  }
  void retraitDeLaSphereChoisieDeChaqueListe() {
    QFETCH(GenreAcces, genre);
    QFETCH(QString, geste);
    poserSpheres({QStringLiteral("Combat"), QStringLiteral("Soins"), QStringLiteral("Soleil"), QStringLiteral("Loi")});
    banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Faerûnien"));
    if (genre == GenreAcces::Specialiste)
      specialiste(QStringLiteral("Torm"), QStringLiteral("Gardien"), QStringLiteral("Combat/Soins"), QStringLiteral("Soleil/Loi"));
    else
      lanceur(QStringLiteral("Gardien"), QStringLiteral("Combat/Soins"), QStringLiteral("Soleil/Loi"));
    // The table is noted before any gesture and compared on the last line: removing a sphere
    // changes what the form shows, and nothing is written without a save.
    const QList<QVariantMap> avant = banc_->lignes(table(genre));
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    FicheAcces* f = nullptr;
    if (geste == u"consultation") {
      relire(l, genre, QStringLiteral("Torm"));
      f = consulter(l, genre, QStringLiteral("Gardien"));
    } else {
      QVERIFY(BancDieux::cliquer(l, QStringLiteral("CNouveau")));
      f = fiche(genre);
      QVERIFY(f);
      // The drops rebuild by hand the lists that consultation reads from the stored row, Combat
      // and Soins as majors, Soleil and Loi as minors. The checks that follow can then be the same
      // for the four gestures.
      for (const char* s : {"Combat", "Soins"}) test::glisser(vue(f, "ListView1"), QString::fromUtf8(s), vue(f, "ListView2"));
      for (const char* s : {"Soleil", "Loi"}) test::glisser(vue(f, "ListView1"), QString::fromUtf8(s), vue(f, "ListView4"));
    }
    QVERIFY(f);
    // One item is chosen in each list, the second major and the first minor, so removing by
    // position instead of by choice would take the wrong sphere in one of them.
    QVERIFY(test::choisirElement(vue(f, "ListView2"), QStringLiteral("Soins")));
    QVERIFY(test::choisirElement(vue(f, "ListView4"), QStringLiteral("Soleil")));
    const int clics = banc_->clics();
    if (geste == u"bouton")
      QVERIFY(BancDieux::cliquer(f, QStringLiteral("CSupprimer")));
    else
      test::relacherSuppr(vue(f, geste == u"suppr mineures" ? "ListView4" : "ListView2"));
    // One gesture makes one sound, even though it removes a sphere from both lists.
    QCOMPARE(banc_->clics(), clics + 1);
    QCOMPARE(test::textesListe(vue(f, "ListView2")), QStringList{QStringLiteral("Combat")});
    QCOMPARE(test::textesListe(vue(f, "ListView4")), QStringList{QStringLiteral("Loi")});
    // Plus rien de choisi dans les mineures : une nouvelle pression ne retire que la majeure choisie.
    vue(f, "ListView4")->clearSelection();
    // The choice has to be made again, since the item chosen before has just been removed. With
    // nothing chosen in the minors, Loi must survive this second press.
    QVERIFY(test::choisirElement(vue(f, "ListView2"), QStringLiteral("Combat")));
    test::relacherSuppr(vue(f, "ListView2"));
    QVERIFY(test::textesListe(vue(f, "ListView2")).isEmpty());
    QCOMPARE(test::textesListe(vue(f, "ListView4")), QStringList{QStringLiteral("Loi")});
    QVERIFY(banc_->messages().boites().isEmpty());
    QCOMPARE(banc_->lignes(table(genre)), avant);
  }

  // La suppression : Non ne change rien ; Oui supprime la ligne du nom choisi et le dit ; un nom qui
  // n'est plus rangé dit que rien n'a été supprimé ; sans nom choisi, rien n'est demandé. Le lanceur
  // disparaît aussitôt de la liste et les divinités gardent leurs `Lanceurs` ; le spécialiste reste
  // listé jusqu'au prochain choix de sa divinité.
  void suppression_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("geste");
    // Five cases for each genre, ten runs. The `Suppr` key is tried only with the answer Oui; the
    // other cases go through the button.
    for (GenreAcces genre : {GenreAcces::Specialiste, GenreAcces::Lanceur}) {
      const QByteArray g = genre == GenreAcces::Specialiste ? "spécialiste" : "lanceur";
      QTest::newRow((g + ", oui").constData()) << genre << "oui" << "bouton";
      QTest::newRow((g + ", oui par Suppr").constData()) << genre << "oui" << "suppr";
      QTest::newRow((g + ", non").constData()) << genre << "non" << "bouton";
      QTest::newRow((g + ", supprimé entre-temps").constData()) << genre << "disparu" << "bouton";
      QTest::newRow((g + ", liste vide").constData()) << genre << "vide" << "bouton";
    }
  }
  void suppression() {
    QFETCH(GenreAcces, genre);
    QFETCH(QString, cas);
    QFETCH(QString, geste);
    const bool specialistes = genre == GenreAcces::Specialiste;
    // `Lanceurs` names Croisé, the very lanceur that will be deleted. Comparing the whole
    // `Divinité` table afterwards shows that the deletion does not reach into this text.
    banc_->divinite(QStringLiteral("Tempus"), QStringLiteral("Faerûnien"),
                    {{QStringLiteral("Lanceurs"), QStringLiteral("Clerc/Croisé")}});
    // Ilmater has no specialist: choosing it gives the empty list of the "vide" case while the
    // specialists of Tempus stay in the table.
    banc_->divinite(QStringLiteral("Ilmater"), QStringLiteral("Faerûnien"));
    // `visee` is the row to delete and `garde` the one that must remain, for either genre.
    qint64 visee = 0, garde = 0;
    if (specialistes) {
      garde = specialiste(QStringLiteral("Tempus"), QStringLiteral("Croisé"));
      visee = specialiste(QStringLiteral("Tempus"), QStringLiteral("Garde de bataille"));
    } else {
      garde = lanceur(QStringLiteral("Clerc"));
      visee = lanceur(QStringLiteral("Croisé"));
    }
    const QString nomVise = specialistes ? QStringLiteral("Garde de bataille") : QStringLiteral("Croisé");
    // A lanceur list has no divinity to empty it, so the table itself is cleared, and this must
    // happen before the list is opened and read.
    if (cas == u"vide" && !specialistes) banc_->executer(QStringLiteral("DELETE FROM Lanceur"));
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    if (cas == u"vide") {
      if (specialistes) QVERIFY(BancDieux::cliquerLigne(divinites(l), QStringLiteral("Ilmater")));
      QCOMPARE(noms(l)->topLevelItemCount(), 0);
    } else {
      relire(l, genre, QStringLiteral("Tempus"));
      QVERIFY(BancDieux::cliquerLigne(noms(l), nomVise));
    }
    // The name is already chosen when its row goes, and the snapshots are taken after that, so
    // they describe the state just before the deletion is asked for.
    if (cas == u"disparu")
      banc_->executer(QStringLiteral("DELETE FROM ") + data::Base::identifiant(table(genre)) +
                          QStringLiteral(" WHERE rowid = ?1"),
                      {visee});
    const QList<QVariantMap> avant = banc_->lignes(table(genre));
    const QList<QVariantMap> divinitesAvant = banc_->lignes(QStringLiteral("Divinité"));
    const QStringList listeAvant = BancDieux::textes(noms(l));

    // Replies are queued in the order of the boxes: Non alone for "non", Ok alone for "vide",
    // where no question is asked, and Oui then Ok for "oui" and "disparu".
    if (cas != u"vide") banc_->messages().repondre(cas == u"non" ? Reponse::Non : Reponse::Oui);
    if (cas != u"non") banc_->messages().repondre(Reponse::Ok);
    const int clics = banc_->clics();
    if (geste == u"suppr") {
      noms(l)->setFocus();
      QTest::keyClick(noms(l), Qt::Key_Delete);
    } else {
      QVERIFY(BancDieux::cliquer(l, QStringLiteral("CSupprimer")));
    }
    // Checked before the cases part: the button and the key, a deletion, a refusal and an empty
    // list all make exactly one sound.
    QCOMPARE(banc_->clics(), clics + 1);
    // Together with the box counts below, this proves that no expected box was skipped: a reply
    // left in the queue means that a box never opened.
    QVERIFY(banc_->messages().reponsesEpuisees());
    const QList<ui::Message>& boites = banc_->messages().boites();
    QCOMPARE(banc_->lignes(QStringLiteral("Divinité")), divinitesAvant);
    QVERIFY(l->estAffiche());
    if (cas == u"vide") {
      QCOMPARE(boites.size(), 1);
      QCOMPARE(boites[0].icone, ui::Icone::Erreur);
      // Only the end of the sentence, common to the two genres, is compared.
      QVERIFY2(boites[0].texte.endsWith(QStringLiteral("que vous désirez supprimer !")), qPrintable(boites[0].texte));
      QCOMPARE(banc_->lignes(table(genre)), avant);
      return;
    }
    QCOMPARE(boites[0].texte, QStringLiteral("Êtes-vous sûr de vouloir supprimer ...?"));
    QCOMPARE(boites[0].icone, ui::Icone::Avertissement);
    QCOMPARE(boites[0].boutons, ui::Boutons::OuiNon);
    if (cas == u"non") {
      QCOMPARE(boites.size(), 1);
      QCOMPARE(banc_->lignes(table(genre)), avant);
      QCOMPARE(BancDieux::textes(noms(l)), listeAvant);
      return;
    }
    QCOMPARE(boites.size(), 2);
    if (cas == u"disparu") {
      QCOMPARE(boites[1].icone, ui::Icone::Erreur);
      QVERIFY2(boites[1].texte.contains(QStringLiteral("rien n'a été supprimé")), qPrintable(boites[1].texte));
      // A row that had already gone must not be announced as deleted: the outcome depends on
      // whether a row was really removed, not on the absence of an error.
      QVERIFY(!boites[1].texte.contains(QStringLiteral("succès")));
      QCOMPARE(banc_->lignes(table(genre)), avant);
      return;
    }
    QCOMPARE(boites[1].texte, specialistes ? QStringLiteral("Prêtre Spécialiste supprimée avec succès !")
                                           : QStringLiteral("Lanceurs de Sorts supprimée avec succès !"));
    QCOMPARE(boites[1].icone, ui::Icone::Information);
    const QList<QVariantMap> apres = banc_->lignes(table(genre));
    QCOMPARE(apres.size(), 1);
    // Identified by its `rowid` and not by its name, so the surviving row is certain to be the one
    // that was not chosen.
    QCOMPARE(apres.first().value(QStringLiteral("rowid")).toLongLong(), garde);
    if (specialistes) {
      // The deleted specialist is still listed at this point, and the new choice of the divinity
      // removes it. A lanceur skips this step, so the check that follows applies to the list
      // exactly as the deletion left it.
      QCOMPARE(BancDieux::textes(noms(l)), listeAvant);
      relire(l, genre, QStringLiteral("Tempus"));
    }
    QCOMPARE(BancDieux::textes(noms(l)), QStringList{specialistes ? QStringLiteral("Croisé") : QStringLiteral("Clerc")});
  }

  // Les noms se cherchent à la lettre, sans casse : une apostrophe ou un caractère de motif ne trouve
  // que lui-même, pour la consultation comme pour la suppression.
  void nomsAApostropheEtCaracteresDeMotif_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voisin");  // un autre nom qu'un motif trouverait à tort
    for (GenreAcces genre : {GenreAcces::Specialiste, GenreAcces::Lanceur}) {
      const QByteArray g = genre == GenreAcces::Specialiste ? "spécialiste" : "lanceur";
      // Each neighbour is a name that its row's special character would match if it were read as a
      // pattern: `%` standing for the o of Cor, `_` for the a of Car, `*?` for the ab of Cab, `#`
      // for the digit 1 and `[a]` for the letter a in C1a. For the apostrophe, the neighbour
      // differs by that single character.
      QTest::newRow((g + ", apostrophe").constData()) << genre << "Prêtre d'Oghma" << "Prêtre dXOghma";
      QTest::newRow((g + ", pour cent").constData()) << genre << "C%r" << "Cor";
      QTest::newRow((g + ", souligné").constData()) << genre << "C_r" << "Car";
      QTest::newRow((g + ", étoile et point d'interrogation").constData()) << genre << "C*?" << "Cab";
      QTest::newRow((g + ", dièse et crochets").constData()) << genre << "C#[a]" << "C1a";
    }
  }
  void nomsAApostropheEtCaracteresDeMotif() {
    QFETCH(GenreAcces, genre);
    QFETCH(QString, nom);
    QFETCH(QString, voisin);
    // The divinity's name carries the same special characters, so the search by divinity is put to
    // the same test as the search by name.
    const QString divinite = QStringLiteral("Tyr'_%");
    banc_->divinite(divinite, QStringLiteral("Faerûnien"));
    banc_->divinite(QStringLiteral("TyrX_%"), QStringLiteral("Faerûnien"));
    if (genre == GenreAcces::Specialiste) {
      // The same name under another divinity, inserted first: a search on the name alone would
      // meet this row before the right one. `SMaj` serves as a label telling which row was read.
      specialiste(QStringLiteral("TyrX_%"), nom, QStringLiteral("Mauvaise divinité"));
      specialiste(divinite, voisin, QStringLiteral("Voisin"));
      specialiste(divinite, nom, QStringLiteral("Visé"));
    } else {
      // The neighbour comes before the target here too, so a loose match that stopped at the first
      // row found would show `Voisin`.
      lanceur(voisin, QStringLiteral("Voisin"));
      lanceur(nom, QStringLiteral("Visé"));
    }
    ui::Ecran* l = liste(genre);
    QVERIFY(l);
    relire(l, genre, divinite);
    FicheAcces* v = consulter(l, genre, nom);
    QVERIFY(v);
    QCOMPARE(test::textesListe(vue(v, "ListView2")), QStringList{QStringLiteral("Visé")});
    fermerFiche(v);

    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    // The name is chosen again after the return from the form, so the deletion rests on a fresh
    // choice and not on what the list kept.
    QVERIFY(BancDieux::cliquerLigne(noms(l), nom));
    QVERIFY(BancDieux::cliquer(l, QStringLiteral("CSupprimer")));
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("succès")));
    // The remaining rows are recognised by their `SMaj` label and sorted, so the comparison does
    // not depend on the order of the table. Only `Visé` may be missing.
    QStringList restants;
    for (const QVariantMap& ligne : banc_->lignes(table(genre))) restants << ligne.value(QStringLiteral("SMaj")).toString();
    restants.sort();
    QCOMPARE(restants, genre == GenreAcces::Specialiste
                           ? (QStringList{QStringLiteral("Mauvaise divinité"), QStringLiteral("Voisin")})
                           : QStringList{QStringLiteral("Voisin")});
  }

  // Un enregistrement que la base refuse est dit en français ; la fiche reste ouverte avec ce qui a été
  // tapé et déposé, et la base n'a rien reçu.
  // Un nom qui ne pourrait jamais servir est refusé avant d'être écrit : « / » dans un lanceur (les
  // fiches des divinités les séparent ainsi), un demi-caractère collé dans tout nom, avec la phrase
  // commune à toutes les boîtes de texte.
  void nomInutilisableRefuse_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("dit");
    QTest::newRow("lanceur avec « / »") << GenreAcces::Lanceur << QStringLiteral("Druide/Barde") << QStringLiteral("« / »");
    // 0xD800 is the first half of a surrogate pair and 0xDC00, below, a second half. At the end or
    // the start of a name neither has its partner, so the text is not valid Unicode.
    QTest::newRow("lanceur, demi-caractère") << GenreAcces::Lanceur << (QStringLiteral("Barde") + QChar(0xD800))
                                             << data::kTexteInvalide;
    QTest::newRow("spécialiste, demi-caractère") << GenreAcces::Specialiste << (QChar(0xDC00) + QStringLiteral("Moine"))
                                                 << data::kTexteInvalide;
  }
  void nomInutilisableRefuse() {
    QFETCH(GenreAcces, genre);
    QFETCH(QString, nom);
    QFETCH(QString, dit);
    poserSpheres({QStringLiteral("Soins")});
    ui::Ecran* l = liste(genre);
    QVERIFY(l && BancDieux::cliquer(l, QStringLiteral("CNouveau")));
    FicheAcces* f = fiche(genre);
    QVERIFY(f);
    f->findChild<QLineEdit*>(boiteNom(genre))->setText(nom);  // collé
    // A sphere is dropped as well, so the form is otherwise filled in. For the specialist no
    // divinity has been chosen, and the box must still speak of the name.
    test::glisser(vue(f, "ListView1"), QStringLiteral("Soins"), vue(f, "ListView4"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(banc_->messages().derniere().texte.contains(dit), qPrintable(banc_->messages().derniere().texte));
    QVERIFY(!banc_->termine());
    QVERIFY(f->estAffiche());
    // The refusal must come before the write: the table was empty at the start and has to be empty
    // still.
    QVERIFY(banc_->lignes(table(genre)).isEmpty());
  }

  void enregistrementRefuse_data() {
    QTest::addColumn<GenreAcces>("genre");
    QTest::newRow("PSpécialVisual") << GenreAcces::Specialiste;
    QTest::newRow("LanceurVisual") << GenreAcces::Lanceur;
  }
  void enregistrementRefuse() {
    QFETCH(GenreAcces, genre);
    poserSpheres({QStringLiteral("Soins")});
    // Makes SQLite itself refuse every insertion into the genre's table, with a text that can be
    // recognised later. The spells of `poserSpheres` go into `Prêtre` and are not affected.
    banc_->executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON ") + data::Base::identifiant(table(genre)) +
                    QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'ajout refusé par la table'); END"));
    ui::Ecran* l = liste(genre);
    QVERIFY(l && BancDieux::cliquer(l, QStringLiteral("CNouveau")));
    FicheAcces* f = fiche(genre);
    QVERIFY(f);
    BancDieux::taper(f->findChild<QLineEdit*>(boiteNom(genre)), QStringLiteral("Refusé"));
    test::glisser(vue(f, "ListView1"), QStringLiteral("Soins"), vue(f, "ListView4"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancDieux::cliquer(f, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    // The trigger's own text must reach the user inside the box, so the reason given by the base
    // is not replaced by a general sentence.
    QVERIFY2(banc_->messages().derniere().texte.contains(QStringLiteral("ajout refusé par la table")),
             qPrintable(banc_->messages().derniere().texte));
    QVERIFY(!banc_->termine());
    QVERIFY(f->estAffiche());
    // The name and the dropped sphere are still on the form, so the user can try again without
    // entering them a second time.
    QCOMPARE(f->nom(), QStringLiteral("Refusé"));
    QCOMPARE(test::textesListe(vue(f, "ListView4")), QStringList{QStringLiteral("Soins")});
    QVERIFY(banc_->lignes(table(genre)).isEmpty());
  }
};

// Supplies the `main` that runs the private slots of the class. Since a class with `Q_OBJECT` is
// defined in this .cpp, the generated .moc has to be included after it, or its meta-object code
// would be missing at link time.
QUELVANE_TEST_MAIN(TestSpecialistesLanceurs)
#include "test_specialistes_lanceurs.moc"
