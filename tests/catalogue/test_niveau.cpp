// Le niveau tapé dans une fiche de sort : le nombre qui commence le texte, 0 sinon.
#include "catalogue/logique/Niveau.h"
#include "support/Fixtures.h"

#include <QTest>

using quelvane::catalogue::niveauDepuisTexte;
using quelvane::catalogue::texteDuNiveau;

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
  }
  void niveauAfficheRelu() {
    QFETCH(double, niveau);
    QFETCH(QString, texte);
    QCOMPARE(texteDuNiveau(niveau), texte);
    // Un niveau affiché puis enregistré tel quel ne change pas.
    QCOMPARE(niveauDepuisTexte(texteDuNiveau(niveau)), niveau);
  }
};

QUELVANE_TEST_MAIN(TestNiveau)
#include "test_niveau.moc"
