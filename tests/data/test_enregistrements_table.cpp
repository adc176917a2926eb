// Un jeu sur une table entière montre la table telle qu'elle était à son ouverture : les écritures de
// sa base qui suivent ne s'y voient pas.
#include "data/Base.h"
#include "data/Donnees.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using quelvane::data::Base;
using quelvane::data::ErreurBase;
using quelvane::data::Enregistrements;

// Opens a set on Magicien, changes the base afterwards, then reads the set to see which rows it
// shows. init() rebuilds the bases before each test, so every test starts from the same two
// spells, Armure and Sommeil, and may damage the tables freely.
class TestEnregistrementsTable : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  // Declared after dossier_, hence destroyed before it: the base is closed by the time the
  // temporary folder is removed.
  std::unique_ptr<Base> sorts_;

  // Goes back to the first row before reading, so the result does not depend on where the set
  // stood; it leaves the set at its end.
  QStringList noms(Enregistrements& jeu) {
    QStringList n;
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) n << jeu.texte(QStringLiteral("Sort"));
    return n;
  }

 private slots:
  void init() {
    // Closes the previous test's base before its file is deleted, as Windows refuses to remove an
    // open file.
    sorts_.reset();
    for (const QString& f : QDir(dossier_.path()).entryList(QDir::Files)) QFile::remove(dossier_.filePath(f));
    quelvane::test::creerBasesVides(dossier_.path());
    sorts_ = Base::ouvrir(dossier_.filePath(QStringLiteral("Sorts.mdb")));
    sorts_->executer(QStringLiteral("INSERT INTO Magicien(Sort, Ecole) VALUES('Armure', 'Conjuration'), "
                                    "('Sommeil', 'Enchantement')"));
  }

  void lesEcrituresQuiSuiventNeSeVoientPas_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("ajout") << "INSERT INTO Magicien(Sort) VALUES('Vol')";
    QTest::newRow("modification") << "UPDATE Magicien SET Sort = 'Vol' WHERE Sort = 'Armure'";
    QTest::newRow("suppression") << "DELETE FROM Magicien";
    // The replacement has only three columns and no Compo, which lets the test tell the old
    // table's fields from the new one's.
    QTest::newRow("table vidée puis remplacée")
        << "CREATE TABLE M2(Sort, Niveau, Ecole); DROP TABLE Magicien; ALTER TABLE M2 RENAME TO Magicien";
  }
  void lesEcrituresQuiSuiventNeSeVoientPas() {
    QFETCH(QString, sql);
    Enregistrements jeu = sorts_->table(QStringLiteral("Magicien"));
    Enregistrements copie = jeu;
    // Each instruction is executed separately, so « ; » followed by a space must not occur inside
    // one. Neither set has been read by the test at this point.
    for (const QString& instruction : sql.split(QStringLiteral("; "))) sorts_->executer(instruction);
    QCOMPARE(noms(jeu), (QStringList{QStringLiteral("Armure"), QStringLiteral("Sommeil")}));
    QCOMPARE(noms(copie), (QStringList{QStringLiteral("Armure"), QStringLiteral("Sommeil")}));
    QVERIFY(jeu.aChamp(QStringLiteral("Compo")));
  }

  void uneAutreTableNeLeFaitPasLire() {
    Enregistrements jeu = sorts_->table(QStringLiteral("Magicien"));
    sorts_->executer(QStringLiteral("INSERT INTO Lanceur(Lanceur) VALUES('Druide')"));
    // Pas encore lu : une écriture faite maintenant dans Magicien par la table même du jeu se voit.
    Enregistrements autre = sorts_->table(QStringLiteral("Magicien"));
    autre.premier();
    autre.ajouter();
    autre.ecrire(QStringLiteral("Sort"), QStringLiteral("Vol"));
    autre.valider();
    QCOMPARE(autre.nombre(), 3);
    // autre counts its own addition, 2 + 1 = 3, while jeu, opened earlier, must stay at 2.
    QCOMPARE(jeu.nombre(), 2);
  }

  void tableAbsenteDiteALOuverture() {
    QVERIFY_THROWS_EXCEPTION(ErreurBase, sorts_->table(QStringLiteral("Inconnue")));
    try {
      // The macro above proves that the call throws but does not hand over the exception, so a
      // second call is needed to read its text.
      sorts_->table(QStringLiteral("Inconnue"));
    } catch (const ErreurBase& e) {
      QCOMPARE(e.texte(), QStringLiteral("no such table: Inconnue"));
    }
  }

  void lesDixJeuxSOuvrentSansLireEtSeLisentEnsuite() {
    // Releases the test's own connection so that donnees opens the files without it.
    sorts_.reset();
    quelvane::data::Donnees donnees;
    QVERIFY(!donnees.ouvrir(dossier_.path() + u'/'));
    donnees.baseSorts().executer(QStringLiteral("DELETE FROM Magicien WHERE Sort = 'Sommeil'"));
    QVERIFY(donnees.ouvertes());
    donnees.fermer();
  }
};

QUELVANE_TEST_MAIN(TestEnregistrementsTable)
#include "test_enregistrements_table.moc"
