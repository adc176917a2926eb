// Cohérence des données de référence livrées dans Sorts.mdb : chaque nom qu'une table cite
// existe dans la table qu'il désigne, sans doublon ni niveau hors des règles.
#include "data/Base.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QSet>
#include <QTest>

using quelvane::data::Base;
using quelvane::data::Enregistrements;

// Runs SELECT queries on a read-only Sorts.mdb and compares their results in memory or against
// fixed limits. One base, opened before the first test, is shared by all the tests through sorts_.
// Most checks gather the offending rows into a list that must end up empty, so a failure names
// every culprit at once instead of stopping at the first. In the data-driven tests the rule itself
// sits in the SQL of the row: a query returns what breaks it, and adding a rule means adding a
// row.
class TestDonneesReference : public QObject {
  Q_OBJECT

  std::unique_ptr<Base> sorts_;

  // Keeps the first field of each row, whatever its name, so a query can select an expression. The
  // loop relies on a fresh result already standing on its first row.
  QStringList colonne(const QString& sql) {
    QStringList valeurs;
    for (Enregistrements jeu = sorts_->requete(sql); !jeu.fin(); jeu.suivant()) valeurs << jeu.champ(jeu.champs().first()).toString();
    return valeurs;
  }

  // Les morceaux d'une liste « A/B/C » de toutes les lignes d'une requête.
  QList<QPair<QString, QString>> morceaux(const QString& sql) {
    // The query must select the owner first and the list second. Pieces are neither trimmed nor
    // deduplicated: « A/B » owned by X gives (X, A) and (X, B), while « A / B » would give pieces
    // with spaces that match no clean name.
    QList<QPair<QString, QString>> liste;
    for (Enregistrements jeu = sorts_->requete(sql); !jeu.fin(); jeu.suivant()) {
      const QString proprietaire = jeu.champ(jeu.champs()[0]).toString();
      const QString valeur = jeu.champ(jeu.champs()[1]).toString();
      // Splitting an empty string still yields one empty piece, which would be reported as an
      // unknown name; an owner without a list is legitimate here.
      if (valeur.isEmpty()) continue;
      for (const QString& morceau : valeur.split(u'/')) liste << qMakePair(proprietaire, morceau);
    }
    return liste;
  }

 private slots:
  void initTestCase() { sorts_ = Base::ouvrir(quelvane::test::baseFabriquee(QStringLiteral("Sorts.mdb")), Base::Acces::Lecture); }

  void chaqueTableEstRemplie_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("minimum");
    QTest::newRow("Magicien") << "Magicien" << 250;
    QTest::newRow("Prêtre") << "Prêtre" << 150;
    QTest::newRow("Divinité") << "Divinité" << 40;
    QTest::newRow("Lanceur") << "Lanceur" << 3;
    QTest::newRow("Spécialistes") << "Spécialistes" << 5;
  }
  void chaqueTableEstRemplie() {
    QFETCH(QString, table);
    QFETCH(int, minimum);
    // A table name cannot be a bound parameter, so it goes into the SQL text through
    // identifiant().
    const int n = sorts_->valeur(QStringLiteral("SELECT count(*) FROM ") + Base::identifiant(table)).toInt();
    // The minimum is a floor, not an exact count: adding rows to the data keeps the test passing.
    QVERIFY2(n >= minimum, qPrintable(QStringLiteral("%1 : %2 lignes").arg(table).arg(n)));
  }

  void lesSpheresDesAccesSontDesSpheresDePretre() {
    const QStringList listeSpheres = colonne(QStringLiteral("SELECT DISTINCT Sphère FROM Prêtre"));
    // A set, because each piece of four queries is looked up in it. The match is exact, so a
    // difference in case or accent counts as unknown.
    const QSet<QString> spheres(listeSpheres.begin(), listeSpheres.end());
    QStringList inconnues;
    for (const char* sql : {"SELECT Lanceur, SMaj FROM Lanceur", "SELECT Lanceur, SMin FROM Lanceur",
                            "SELECT NomSpéc, SMaj FROM Spécialistes", "SELECT NomSpéc, SMin FROM Spécialistes"})
      for (const auto& [proprietaire, sphere] : morceaux(QString::fromUtf8(sql)))
        if (!spheres.contains(sphere)) inconnues << proprietaire + QStringLiteral(" → « ") + sphere + QStringLiteral(" »");
    QVERIFY2(inconnues.isEmpty(), qPrintable(inconnues.join(QStringLiteral(", "))));
  }

  void lesLanceursDesDivinitesExistent() {
    const QStringList lanceurs = colonne(QStringLiteral("SELECT Lanceur FROM Lanceur"));
    QStringList inconnus;
    for (const auto& [dieu, lanceur] : morceaux(QStringLiteral("SELECT NomDiv, Lanceurs FROM Divinité")))
      if (!lanceurs.contains(lanceur)) inconnus << dieu + QStringLiteral(" → « ") + lanceur + QStringLiteral(" »");
    QVERIFY2(inconnus.isEmpty(), qPrintable(inconnus.join(QStringLiteral(", "))));
    // Required separately: the loop above only looks at names that some divinity cites, so it
    // would not notice these two missing if none did.
    QVERIFY(lanceurs.contains(QStringLiteral("Clerc")));
    QVERIFY(lanceurs.contains(QStringLiteral("Croisé")));
  }

  void lesDivinitesCiteesExistent_data() {
    QTest::addColumn<QString>("sql");
    // '0' marks a spell tied to no divinity, so it is left out. The remaining value is compared
    // whole, without splitting on the slash.
    QTest::newRow("sorts propres à une divinité") << "SELECT DISTINCT Dieux FROM Prêtre WHERE Dieux <> '0'";
    QTest::newRow("prêtres spécialistes") << "SELECT DISTINCT NomDiv FROM Spécialistes";
  }
  void lesDivinitesCiteesExistent() {
    QFETCH(QString, sql);
    const QStringList divinites = colonne(QStringLiteral("SELECT NomDiv FROM Divinité"));
    QStringList inconnues;
    for (const QString& nom : colonne(sql))
      if (!divinites.contains(nom)) inconnues << nom;
    QVERIFY2(inconnues.isEmpty(), qPrintable(inconnues.join(QStringLiteral(", "))));
  }

  void aucunDoublon_data() {
    QTest::addColumn<QString>("sql");
    // The key is the pair: one spell may appear in two schools, but not twice in the same one.
    // Grouping under FR_NOCASE also catches names that differ only in ways this collation ignores.
    QTest::newRow("sort et école")
        << "SELECT Sort || ' / ' || Ecole FROM Magicien GROUP BY Sort COLLATE FR_NOCASE, Ecole COLLATE FR_NOCASE "
           "HAVING count(*) > 1";
    QTest::newRow("sort et sphère")
        << "SELECT Sort || ' / ' || Sphère FROM Prêtre GROUP BY Sort COLLATE FR_NOCASE, Sphère COLLATE FR_NOCASE "
           "HAVING count(*) > 1";
    QTest::newRow("divinité") << "SELECT NomDiv FROM Divinité GROUP BY NomDiv COLLATE FR_NOCASE HAVING count(*) > 1";
    QTest::newRow("lanceur") << "SELECT Lanceur FROM Lanceur GROUP BY Lanceur COLLATE FR_NOCASE HAVING count(*) > 1";
    QTest::newRow("spécialiste")
        << "SELECT NomDiv || ' / ' || NomSpéc FROM Spécialistes GROUP BY NomDiv COLLATE FR_NOCASE, NomSpéc COLLATE "
           "FR_NOCASE HAVING count(*) > 1";
  }
  void aucunDoublon() {
    QFETCH(QString, sql);
    const QStringList doublons = colonne(sql);
    QVERIFY2(doublons.isEmpty(), qPrintable(doublons.join(QStringLiteral(", "))));
  }

  void valeursDansLesRegles_data() {
    QTest::addColumn<QString>("sql");
    // AND binds tighter than OR, so the Haute-Magie exception applies only to the type test. A
    // NULL level makes the first two comparisons NULL and is caught by typeof alone, unless the
    // school is Haute-Magie. A level of 2.5 passes the range but differs from its integer cast, 2,
    // and is reported.
    QTest::newRow("niveau de magicien 1 à 9, rituels de Haute-Magie sans niveau")
        << "SELECT Sort FROM Magicien WHERE Niveau NOT BETWEEN 1 AND 9 OR Niveau <> CAST(Niveau AS INTEGER) "
           "OR typeof(Niveau) NOT IN ('integer', 'real') AND NOT (Niveau IS NULL AND Ecole = 'Haute-Magie')";
    // No exception here: a NULL level has the type 'null' and is reported.
    QTest::newRow("niveau de prêtre 1 à 7")
        << "SELECT Sort FROM Prêtre WHERE Niveau NOT BETWEEN 1 AND 7 OR Niveau <> CAST(Niveau AS INTEGER) "
           "OR typeof(Niveau) NOT IN ('integer', 'real')";
    QTest::newRow("composantes en majuscules")
        << "SELECT Sort FROM Magicien WHERE Elts <> upper(Elts) UNION SELECT Sort FROM Prêtre WHERE Elts <> upper(Elts)";
    // Vide : la réversibilité n'est pas établie pour ce sort.
    QTest::newRow("réversible OUI, NON ou vide")
        << "SELECT Sort FROM Magicien WHERE Révers NOT IN ('OUI', 'NON', '') UNION "
           "SELECT Sort FROM Prêtre WHERE Révers NOT IN ('OUI', 'NON', '')";
    // The name is blank in these rows, so the rowid is what identifies them in the failure
    // message. coalesce brings NULL into the same test as empty or blank text.
    QTest::newRow("sort sans nom") << "SELECT rowid FROM Magicien WHERE trim(coalesce(Sort, '')) = '' UNION "
                                      "SELECT rowid FROM Prêtre WHERE trim(coalesce(Sort, '')) = ''";
    QTest::newRow("divinité sans nom ni panthéon")
        << "SELECT rowid FROM Divinité WHERE trim(coalesce(NomDiv, '')) = '' OR trim(coalesce(Pant, '')) = ''";
    // A NULL would slip through the Dieux <> '0' filter of lesDivinitesCiteesExistent, since the
    // comparison yields NULL and drops the row.
    QTest::newRow("Dieux jamais nul") << "SELECT Sort FROM Prêtre WHERE Dieux IS NULL OR Dieux = ''";
  }
  void valeursDansLesRegles() {
    QFETCH(QString, sql);
    const QStringList fautifs = colonne(sql);
    QVERIFY2(fautifs.isEmpty(), qPrintable(fautifs.join(QStringLiteral(", "))));
  }

  void lesEcolesSontToutesPresentes() {
    const QStringList ecoles = colonne(QStringLiteral("SELECT DISTINCT Ecole FROM Magicien"));
    for (const char* ecole : {"Abjuration", "Altération", "Conjuration", "Divination", "Enchantement", "Evocation",
                              "Illusion", "Nécromancie", "Haute-Magie", "Magie Entropique"})
      QVERIFY2(ecoles.contains(QString::fromUtf8(ecole)), ecole);
    // With the ten names found above, a size of ten proves there is no other school; a variant
    // spelling kept apart by DISTINCT would make eleven.
    QCOMPARE(ecoles.size(), 10);
  }

  void chaqueDiviniteASonSymbole() {
    const QString dossier = QStringLiteral(QUELVANE_SOURCES "/assets/images/Symbôles/");
    // Checked by itself, since the loop below only looks for images named after a divinity.
    QVERIFY(QFile::exists(dossier + QStringLiteral("Tsr.gif")));
    QStringList manquants;
    // The image is found by the exact NomDiv plus « .gif », so renaming a divinity in the table
    // means renaming its file too.
    for (const QString& nom : colonne(QStringLiteral("SELECT NomDiv FROM Divinité")))
      if (!QFile::exists(dossier + nom + QStringLiteral(".gif"))) manquants << nom;
    QVERIFY2(manquants.isEmpty(), qPrintable(manquants.join(QStringLiteral(", "))));
  }
};

QUELVANE_TEST_MAIN(TestDonneesReference)
#include "test_donnees_reference.moc"
