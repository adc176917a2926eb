// Le niveau tapé dans une fiche de sort : le nombre qui commence le texte, 0 sinon.
#include "catalogue/logique/Niveau.h"
#include "support/Fixtures.h"

#include <QTest>

using quelvane::catalogue::niveauDepuisTexte;
using quelvane::catalogue::texteDuNiveau;

// Checks the conversion between the text of a level and its number, in both directions. Qt Test
// runs each test slot once per row added by its _data twin, and QFETCH reads the columns by name.
// The first pair of slots parses typed text; the second formats a number and then parses the
// result again, so the two functions have to agree.
class TestNiveau : public QObject {
  Q_OBJECT

 private slots:
  void niveauLuAuDebutDuTexte_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("niveau");
    QTest::newRow("simple") << "3" << 3.0;
    QTest::newRow("espaces autour") << "  3  " << 3.0;
    QTest::newRow("lettres") << "abc" << 0.0;
    QTest::newRow("vide") << "" << 0.0;
    QTest::newRow("décimal point") << "2.5" << 2.5;
    QTest::newRow("décimal virgule") << "2,5" << 2.5;
    QTest::newRow("suivi de texte") << "4 (spécial)" << 4.0;
    QTest::newRow("texte puis nombre") << "niveau 4" << 0.0;
    QTest::newRow("point final seul") << "3." << 3.0;
    QTest::newRow("chiffres arabes-indiens refusés") << QString::fromUtf8("٣") << 0.0;
    QTest::newRow("signe plus") << "+4" << 4.0;
    QTest::newRow("signe seul") << "-" << 0.0;
    // Reading stops at the E, so the leading 1 is the whole number.
    QTest::newRow("exposant ignoré") << "1E+20" << 1.0;
    // Four hundred nines exceed the largest double, about 1.8e308; the expected result is 0, not
    // infinity.
    QTest::newRow("hors des doubles") << QString(400, u'9') << 0.0;
  }
  void niveauLuAuDebutDuTexte() {
    QFETCH(QString, texte);
    QFETCH(double, niveau);
    QCOMPARE(niveauDepuisTexte(texte), niveau);
  }

  void niveauAfficheRelu_data() {
    QTest::addColumn<double>("niveau");
    QTest::addColumn<QString>("texte");
    QTest::newRow("entier") << 3.0 << "3";
    QTest::newRow("décimal") << 2.5 << "2,5";
    // Ni séparateur de milliers ni exposant : ce qu'on relit tel quel doit redonner la valeur.
    QTest::newRow("mille") << 1000.0 << "1000";
    QTest::newRow("milliers et décimale") << 12345.5 << "12345,5";
    QTest::newRow("très grand") << 1e20 << "100000000000000000000";
    QTest::newRow("très petit") << 0.0000001 << "0,0000001";
    QTest::newRow("négatif") << -1.0 << "-1";
    QTest::newRow("un tiers") << 1.0 / 3 << "0,3333333333333333";
    QTest::newRow("zéro") << 0.0 << "0";
  }
  void niveauAfficheRelu() {
    QFETCH(double, niveau);
    QFETCH(QString, texte);
    // QCOMPARE tolerates a tiny relative gap between doubles, so this text comparison is the
    // strict half of the round trip.
    QCOMPARE(texteDuNiveau(niveau), texte);
    // Un niveau affiché puis enregistré tel quel ne change pas.
    QCOMPARE(niveauDepuisTexte(texteDuNiveau(niveau)), niveau);
  }
};

QUELVANE_TEST_MAIN(TestNiveau)
#include "test_niveau.moc"
