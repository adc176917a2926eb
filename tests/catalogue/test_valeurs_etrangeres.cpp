// Valeurs d'un type inattendu dans une ligne stockée (un nombre ou un blob là où l'on attend un texte,
// un texte dans le niveau) : elles se montrent comme texte, et la fiche les réenregistre telles
// qu'elle les montre, jamais en texte vide.
#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"
#include "data/Valeur.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quelvane;

class TestValeursEtrangeres : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  std::unique_ptr<data::Base> sorts_;

 private slots:
  void init() {
    test::creerBasesVides(dossier_.path());
    sorts_ = data::Base::ouvrir(dossier_.filePath(QStringLiteral("Sorts.mdb")));
    sorts_->executer(QStringLiteral("DELETE FROM Magicien"));
  }
  void cleanup() { sorts_.reset(); }

  void texteDeChaqueType_data() {
    QTest::addColumn<QString>("expression");  // la valeur stockée, écrite en SQL par le test
    QTest::addColumn<QString>("texte");
    QTest::newRow("nul") << "NULL" << QString();
    QTest::newRow("entier") << "12" << QStringLiteral("12");
    QTest::newRow("décimal, virgule française") << "2.5" << QStringLiteral("2,5");
    QTest::newRow("grand décimal, sans exposant") << "1e20" << QStringLiteral("100000000000000000000");
    QTest::newRow("blob UTF-8") << "CAST('Évocation' AS BLOB)" << QStringLiteral("Évocation");
    QTest::newRow("blob d'octets quelconques") << "X'E974E9'" << QStringLiteral("été");
    QTest::newRow("blob qui commence par une marque d'ordre") << "X'EFBBBF41'" << QStringLiteral("\uFEFFA");
    QTest::newRow("texte") << "'Portée'" << QStringLiteral("Portée");
  }
  void texteDeChaqueType() {
    QFETCH(QString, expression);
    QFETCH(QString, texte);
    // Une table sans affinité, comme dans un fichier fait par un autre outil : la valeur garde son type.
    sorts_->executer(QStringLiteral("CREATE TABLE IF NOT EXISTS Libre(v)"));
    sorts_->executer(QStringLiteral("DELETE FROM Libre"));
    sorts_->executer(QStringLiteral("INSERT INTO Libre VALUES(") + expression + u')');
    data::Enregistrements jeu = sorts_->table(QStringLiteral("Libre"));
    QCOMPARE(data::texteDeValeur(jeu.champ(QStringLiteral("v"))), texte);
    QCOMPARE(jeu.texte(QStringLiteral("v")), texte);
  }

  void ficheRelueEtReenregistree() {
    // Un fichier venu d'ailleurs : des blobs dans la portée et les composantes, un texte dans le niveau.
    sorts_->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole, \"Portée\", Compo) "
                                    "VALUES('Sort étrange', 'troisième', 'Evocation', CAST('10 m' AS BLOB), X'E974E9')"));
    data::Enregistrements jeu = sorts_->table(QStringLiteral("Magicien"));
    QCOMPARE(sorts_->valeur(QStringLiteral("SELECT typeof(\"Portée\") FROM Magicien")).toString(), QStringLiteral("blob"));
    const catalogue::TextesFiche textes = catalogue::textesDepuisLigne(jeu, catalogue::GenreSort::Mage);
    QCOMPARE(textes.value(QStringLiteral("TPortée")), QStringLiteral("10 m"));
    QCOMPARE(textes.value(QStringLiteral("TNiveau")), QStringLiteral("troisième"));
    QCOMPARE(textes.value(QStringLiteral("TComposantes")), QStringLiteral("été"));
    // Enregistrée sans y toucher : chaque boîte est écrite comme elle est montrée.
    catalogue::enregistrerSort(*sorts_, catalogue::GenreSort::Mage, jeu.rowid(), textes);
    data::Enregistrements relu = sorts_->table(QStringLiteral("Magicien"));
    QCOMPARE(relu.champ(QStringLiteral("Portée")), QVariant(QStringLiteral("10 m")));
    QCOMPARE(relu.champ(QStringLiteral("Compo")), QVariant(QStringLiteral("été")));
  }
};

QUELVANE_TEST_MAIN(TestValeursEtrangeres)

#include "test_valeurs_etrangeres.moc"
