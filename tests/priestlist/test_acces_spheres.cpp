// Les textes joints par « / » des accès et des lanceurs, lus et écrits morceau par morceau, et les
// règles qui s'en servent : lanceur accepté par une divinité, tendance tirée de l'alignement,
// doublon cherché dans les majeures d'abord.
#include "priestlist/logique/AccesSpheres.h"

#include <QTest>

using namespace quelvane::priestlist;

// Puts the enum in Qt's metatype system, which the addColumn and QFETCH calls on this type go
// through. The macro has to stand at global scope, so it stays outside the anonymous namespace.
Q_DECLARE_METATYPE(Tendance)

namespace {
// Decodes the literals as UTF-8, so accented names keep their letters. A "" in the list stays an
// element of its own, which the rows with empty pieces depend on.
QStringList morceaux(std::initializer_list<const char*> liste) {
  QStringList t;
  for (const char* m : liste) t << QString::fromUtf8(m);
  return t;
}
}  // namespace

Q_DECLARE_METATYPE(Presence)

class TestAccesSpheres : public QObject {
  Q_OBJECT

 private slots:
  void lectureDesMorceaux_data() {
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<QStringList>("morceaux");
    QTest::newRow("deux sphères") << QVariant(QStringLiteral("A/B")) << morceaux({"A", "B"});
    // The final slash opens a third, empty piece. A split that skipped empty parts would return A
    // and B, and writing them back would give "A/B" in place of "A/B/".
    QTest::newRow("un morceau vide à la fin") << QVariant(QStringLiteral("A/B/")) << morceaux({"A", "B", ""});
    QTest::newRow("un morceau vide au milieu") << QVariant(QStringLiteral("A//B")) << morceaux({"A", "", "B"});
    QTest::newRow("un morceau vide au début") << QVariant(QStringLiteral("/A")) << morceaux({"", "A"});
    QTest::newRow("espaces gardés") << QVariant(QStringLiteral(" A / B")) << morceaux({" A ", " B"});
    QTest::newRow("une seule") << QVariant(QStringLiteral("Soins")) << morceaux({"Soins"});
    // Empty text gives zero pieces, not one empty piece. Writing an empty list gives empty text
    // again, so this row also survives the round trip.
    QTest::newRow("texte vide") << QVariant(QString()) << QStringList{};
    QTest::newRow("valeur absente") << QVariant() << QStringList{};
  }
  void lectureDesMorceaux() {
    // In this body the fetched variable morceaux hides the helper function of the same name, which
    // the data method uses to build the expected lists.
    QFETCH(QVariant, valeur);
    QFETCH(QStringList, morceaux);
    QCOMPARE(lireAcces(valeur), morceaux);
    // Relire ce qu'on a écrit rend les mêmes morceaux (sauf le cas d'un seul nom vide, qui ne se
    // distingue pas de l'absence de sphère).
    if (!valeur.isNull()) QCOMPARE(ecrireAcces(morceaux), valeur.toString());
  }

  void ecritureSansEspace() {
    QCOMPARE(ecrireAcces({QStringLiteral("Générale"), QStringLiteral("Soins"), QStringLiteral("Loi")}),
             QStringLiteral("Générale/Soins/Loi"));
    QCOMPARE(ecrireAcces({}), QString());
    // Such a name can't be stored as one sphere: joined into the text and read back, "Eau/Feu"
    // would come out as the two pieces Eau and Feu.
    QVERIFY(nomCoupeLesAcces(QStringLiteral("Eau/Feu")));
    QVERIFY(!nomCoupeLesAcces(QStringLiteral("Eau et Feu")));
  }

  void lanceurAccepte_data() {
    QTest::addColumn<QVariant>("lanceurs");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accepte");
    const QVariant clercCroise(QStringLiteral("Clerc/Croisé"));
    const QVariant espaces(QStringLiteral("Clerc / Croisé"));
    QTest::newRow("Clerc") << clercCroise << "Clerc" << true;
    QTest::newRow("Croisé") << clercCroise << "Croisé" << true;
    QTest::newRow("Saint Croisé") << clercCroise << "Saint Croisé" << false;
    QTest::newRow("casse") << clercCroise << "clerc" << false;
    QTest::newRow("accent") << clercCroise << "Croise" << false;
    // The pieces here are "Clerc " and " Croisé", spaces included, so neither plain type equals
    // one. The later row with "Clerc " and its trailing space matches.
    QTest::newRow("espaces : Clerc") << espaces << "Clerc" << false;
    QTest::newRow("espaces : Croisé") << espaces << "Croisé" << false;
    QTest::newRow("espaces : morceau tel quel") << espaces << "Clerc " << true;
    QTest::newRow("vide") << QVariant(QString()) << "Clerc" << false;
    QTest::newRow("absent") << QVariant() << "Clerc" << false;
    // An absent value has no pieces at all, so even an empty type finds nothing to equal. Reading
    // it as one empty piece would turn this result to true.
    QTest::newRow("absent, type vide") << QVariant() << "" << false;
  }
  void lanceurAccepte() {
    QFETCH(QVariant, lanceurs);
    QFETCH(QString, type);
    QFETCH(bool, accepte);
    QCOMPARE(accepteLanceur(lanceurs, type), accepte);
  }

  void tendance_data() {
    QTest::addColumn<QVariant>("alignement");
    QTest::addColumn<Tendance>("tendance");
    QTest::newRow("Loyal Bon") << QVariant(QStringLiteral("Loyal Bon")) << Tendance::Loi;
    QTest::newRow("Loyal seul") << QVariant(QStringLiteral("Loyal")) << Tendance::Loi;
    QTest::newRow("Chaotique Mauvais") << QVariant(QStringLiteral("Chaotique Mauvais")) << Tendance::Chaos;
    QTest::newRow("Neutre") << QVariant(QStringLiteral("Neutre")) << Tendance::Aucune;
    QTest::newRow("loyal bon") << QVariant(QStringLiteral("loyal bon")) << Tendance::Aucune;
    QTest::newRow("espace devant") << QVariant(QStringLiteral(" Loyal Bon")) << Tendance::Aucune;
    // The first word has to equal "Loyal" whole. A test on the beginning of the text would wrongly
    // take "Loyaliste Bon" for Loi.
    QTest::newRow("Loyaliste") << QVariant(QStringLiteral("Loyaliste Bon")) << Tendance::Aucune;
    QTest::newRow("Neutre Chaotique") << QVariant(QStringLiteral("Neutre Chaotique")) << Tendance::Aucune;
    QTest::newRow("vide") << QVariant(QString()) << Tendance::Aucune;
    QTest::newRow("absent") << QVariant() << Tendance::Aucune;
  }
  void tendance() {
    QFETCH(QVariant, alignement);
    QFETCH(Tendance, tendance);
    QCOMPARE(tendanceDe(alignement), tendance);
  }

  void doublon_data() {
    QTest::addColumn<QString>("sphere");
    QTest::addColumn<Presence>("presence");
    QTest::newRow("dans les deux : majeure d'abord") << "Soins" << Presence::Majeure;
    QTest::newRow("mineure seulement") << "Charme" << Presence::Mineure;
    QTest::newRow("casse différente") << "soins" << Presence::Absente;
    // The empty name is looked up like the others and matches the QString() at the end of the
    // minor list, because Qt compares a null and an empty string as equal.
    QTest::newRow("nom vide présent") << "" << Presence::Mineure;
    QTest::newRow("absente") << "Combat" << Presence::Absente;
  }
  void doublon() {
    QFETCH(QString, sphere);
    QFETCH(Presence, presence);
    // Soins sits in both lists on purpose: the answer Majeure shows which list is searched first.
    const QStringList majeures{QStringLiteral("Générale"), QStringLiteral("Soins")};
    const QStringList mineures{QStringLiteral("Soins"), QStringLiteral("Charme"), QString()};
    QCOMPARE(chercherDoublon(sphere, majeures, mineures), presence);
  }
};

// Runs the tests under a QCoreApplication, with no display needed. A test that creates a widget
// would need another main macro.
QTEST_GUILESS_MAIN(TestAccesSpheres)
#include "test_acces_spheres.moc"
