// Les identifiants durables des fiches : le même pour la même fiche, gardé à travers un renommage et le
// compactage du fichier, perdu avec la fiche.
#include "data/Base.h"
#include "data/Identites.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quelvane::data;

// Checks that the identifier Identites keeps for a key follows that key when it is renamed or
// adopted, and goes away when it is forgotten. Before each case init opens Joueur.mdb and empties
// its Identite table, and each case on identifiers builds a local Identites on that Base. Calling
// uid gives an identifier to a key that has none, whereas uidExistant and cle look one up and come
// back empty if there is none, so losses are checked through those two. The data-driven case needs
// no table: it compares two keys built in different ways.
class TestIdentites : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  std::unique_ptr<Base> joueur_;

 private slots:
  void init() {
    quelvane::test::creerBasesVides(dossier_.path());
    joueur_ = Base::ouvrir(dossier_.filePath(QStringLiteral("Joueur.mdb")));
    // dossier_ lives as long as the test object, so the table is emptied here to keep a case from
    // finding identifiers given by an earlier one.
    joueur_->executer(QStringLiteral("DELETE FROM Identite"));
  }
  // The Identites of a case is a local that refers to this Base, so it is already destroyed when
  // the Base is released here.
  void cleanup() { joueur_.reset(); }

  // Les clés déjà rangées dans les fichiers des joueurs écrivent le niveau comme 'g' à 15 chiffres :
  // une clé faite autrement ne retrouverait plus sa fiche.
  void leNiveauDeLaCleSEcritToujoursPareil_data() {
    QTest::addColumn<QVariant>("niveau");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("entier") << QVariant(3) << QStringLiteral("3");
    QTest::newRow("réel entier") << QVariant(3.0) << QStringLiteral("3");
    QTest::newRow("texte") << QVariant(QStringLiteral("3")) << QStringLiteral("3");
    QTest::newRow("zéro") << QVariant(0.0) << QStringLiteral("0");
    // The 'g' format would write -0.0 as "-0", which would give level zero two different keys.
    QTest::newRow("moins zéro") << QVariant(-0.0) << QStringLiteral("0");
    QTest::newRow("négatif") << QVariant(-2.0) << QStringLiteral("-2");
    QTest::newRow("demi") << QVariant(2.5) << QStringLiteral("2.5");
    QTest::newRow("quinze chiffres") << QVariant(123456789012345.0) << QStringLiteral("123456789012345");
    // Sixteen digits do not fit in fifteen: 1.234567890123456e+15 is rounded to
    // 1.23456789012346e+15.
    QTest::newRow("seize chiffres") << QVariant(1234567890123456.0) << QStringLiteral("1.23456789012346e+15");
    // 'g' turns to the exponent form once the exponent reaches the precision: 1e15 has exponent
    // 15, while 123456789012345 above has exponent 14 and stays plain.
    QTest::newRow("1e15") << QVariant(1e15) << QStringLiteral("1e+15");
    QTest::newRow("texte qui n'est pas un nombre") << QVariant(QStringLiteral("x")) << QStringLiteral("x");
  }
  void leNiveauDeLaCleSEcritToujoursPareil() {
    QFETCH(QVariant, niveau);
    QFETCH(QString, ecrit);
    QCOMPARE(cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement/Charme"), niveau),
             cleDe({QStringLiteral("Sommeil"), QStringLiteral("Enchantement/Charme"), ecrit}));
  }

  void memeFicheMemeIdentifiant() {
    Identites ids(*joueur_);
    const QString cle = cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement/Charme"), 1.0);
    const QString uid = ids.uid(GenreFiche::Mage, cle);
    QVERIFY(!uid.isEmpty());
    QCOMPARE(ids.uid(GenreFiche::Mage, cle), uid);
    // Le niveau rangé en texte ou en entier désigne la même fiche.
    QCOMPARE(ids.uid(GenreFiche::Mage, cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement/Charme"),
                                                 QStringLiteral("1"))),
             uid);
    // Un même nom dans un autre genre est une autre fiche.
    QVERIFY(ids.uid(GenreFiche::Pretre, cle) != uid);
    QCOMPARE(ids.cle(GenreFiche::Mage, uid), cle);
  }

  void renommageEtCompactageGardentLIdentifiant() {
    Identites ids(*joueur_);
    const QString avant = cleSort(QStringLiteral("Main d'Ombre"), QStringLiteral("Illusion"), 2);
    const QString apres = cleSort(QStringLiteral("Main de l'Ombre"), QStringLiteral("Illusion"), 2);
    // The fifty other keys put the tested record in the middle of a filled table, and half of them
    // are forgotten later to leave gaps for VACUUM to close.
    for (int i = 0; i < 50; ++i) ids.uid(GenreFiche::Mage, cleDe({QString::number(i)}));
    const QString uid = ids.uid(GenreFiche::Mage, avant);
    ids.renommer(GenreFiche::Mage, avant, apres);
    QCOMPARE(ids.uidExistant(GenreFiche::Mage, apres), uid);
    QVERIFY(!ids.uidExistant(GenreFiche::Mage, avant));
    for (int i = 0; i < 50; i += 2) ids.oublier(GenreFiche::Mage, cleDe({QString::number(i)}));
    // SQLite may renumber the rowids of a table without an INTEGER PRIMARY KEY during VACUUM, so
    // an identifier drawn from such a rowid would change here.
    joueur_->executer(QStringLiteral("VACUUM"));
    QCOMPARE(ids.uidExistant(GenreFiche::Mage, apres), uid);
    QCOMPARE(ids.cle(GenreFiche::Mage, uid), apres);
  }

  void renommerSurUneFicheIdentifieeGardeCeluiDuRenomme() {
    Identites ids(*joueur_);
    const QString a = cleDe({QStringLiteral("A")}), b = cleDe({QStringLiteral("B")});
    const QString uidA = ids.uid(GenreFiche::Divinite, a);
    const QString uidB = ids.uid(GenreFiche::Divinite, b);
    // Both keys already have an identifier: b ends up with the one that came from a, and uidB no
    // longer leads to any key.
    ids.renommer(GenreFiche::Divinite, a, b);
    QCOMPARE(ids.uidExistant(GenreFiche::Divinite, b), uidA);
    QVERIFY(!ids.cle(GenreFiche::Divinite, uidB));
  }

  void adopterPrendLIdentifiantVenuDAilleurs() {
    Identites ids(*joueur_);
    const QString a = cleDe({QStringLiteral("A")}), b = cleDe({QStringLiteral("B")});
    const QString ancien = ids.uid(GenreFiche::Lanceur, a);
    const QString venu = ids.uid(GenreFiche::Lanceur, b);
    // The identifier taken over still belongs to b, so it has to leave b as well as replace the
    // former one of a; otherwise one identifier would stand for two records.
    ids.adopter(GenreFiche::Lanceur, a, venu);
    QCOMPARE(ids.uidExistant(GenreFiche::Lanceur, a), venu);
    QVERIFY(!ids.uidExistant(GenreFiche::Lanceur, b));
    QVERIFY(!ids.cle(GenreFiche::Lanceur, ancien));
  }

  void oublierEfface() {
    Identites ids(*joueur_);
    const QString cle = cleSpecialiste(QStringLiteral("Azuth"), QStringLiteral("Mage sacré"));
    const QString uid = ids.uid(GenreFiche::Specialiste, cle);
    ids.oublier(GenreFiche::Specialiste, cle);
    QVERIFY(!ids.cle(GenreFiche::Specialiste, uid));
    // The key is the same as before, but uid must draw a new identifier, so that an old reference
    // cannot reach a record created later under the same name.
    QVERIFY(ids.uid(GenreFiche::Specialiste, cle) != uid);
  }
};

QUELVANE_TEST_MAIN(TestIdentites)
#include "test_identites.moc"
