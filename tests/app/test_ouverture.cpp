// Ouverture des trois bases au premier « Commencer » et fermeture à la fin : chaque échec est dit
// avec le bon préfixe et le texte du moteur, puis le programme s'arrête sans rien écrire.
#include "ui/Etat.h"
#include "app/Ouverture.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

using namespace quelvane;

// Checks the opening and closing of the databases against real SQLite files built afresh for each
// test in a temporary program folder. A failing case damages one file first, prepares the answer
// to the error box, calls app::ouvrirBases() and hands the result to verifierEchecFatal. The open
// databases live in the global ui::etat(), not in this class, so cleanup must close them before
// the next test starts.
class TestOuverture : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;
  std::unique_ptr<test::ServicesDeTest> services_;

  QString chemin(const QString& nom) const { return dossier_->filePath(QStringLiteral("BDonnées/") + nom); }

  // The connection closes on return, so it holds no lock when the program opens the file. exec
  // runs several statements separated by semicolons, which the column case needs.
  void executerSql(const QString& fichier, const char* sql) {
    SQLite::Database db(chemin(fichier).toStdString(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }

  // Expects exactly one box and one beep since init, so call it after a single failure. Only the
  // start of the text is compared: an empty texte checks the prefix alone, and whatever follows
  // the engine's text is accepted.
  void verifierEchecFatal(const QString& prefixe, const QString& texte) {
    QCOMPARE(services_->messages.boites().size(), 1);
    const ui::Message& boite = services_->messages.derniere();
    QVERIFY2(boite.texte.startsWith(prefixe + texte), qPrintable(boite.texte));
    QCOMPARE(boite.icone, ui::Icone::Erreur);
    QCOMPARE(boite.titre, QStringLiteral("Quelvane"));
    QCOMPARE(boite.boutons, ui::Boutons::Ok);
    QCOMPARE(services_->sons.bips, 1);
    QVERIFY(services_->fin.termine());
    QVERIFY(!ui::etat().donnees.ouvertes());
  }

 private slots:
  void init() {
    // The new folder is created before the assignment destroys the previous one, which deletes the
    // last test's files.
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dossier_->path()).mkpath(QStringLiteral("BDonnées")));
    test::creerBasesVides(dossier_->filePath(QStringLiteral("BDonnées")));
    ui::fixerDossierProgramme(dossier_->path());
    services_ = std::make_unique<test::ServicesDeTest>();
  }
  void cleanup() {
    ui::etat().donnees.fermer();
    services_.reset();
  }

  void lesTroisBasesEtLesDixTablesSOuvrent() {
    QVERIFY(app::ouvrirBases());
    QVERIFY(ui::etat().donnees.ouvertes());
    QVERIFY(services_->messages.boites().isEmpty());
    QVERIFY(!services_->fin.termine());
  }

  void listeAbsenteArreteSansToucherAuxAutres() {
    const QByteArray sorts = test::contenuFichier(chemin(QStringLiteral("Sorts.mdb")));
    const QByteArray livre = test::contenuFichier(chemin(QStringLiteral("Livre.mdb")));
    QVERIFY(QFile::remove(chemin(QStringLiteral("Liste.mdb"))));
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!app::ouvrirBases());
    verifierEchecFatal(ui::kPrefixeErreurBase, QStringLiteral("unable to open database file"));
    QVERIFY(services_->messages.derniere().texte.contains(QStringLiteral("Liste.mdb")));
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("Sorts.mdb"))), sorts);
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("Livre.mdb"))), livre);
    // SQLite can create a missing file when asked to; a failed opening must not leave an empty
    // Liste.mdb behind.
    QVERIFY(!QFile::exists(chemin(QStringLiteral("Liste.mdb"))));
  }

  void tableOuChampManquant_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("texte");
    QTest::newRow("table Divinité") << "Sorts.mdb" << "DROP TABLE Divinité" << "no such table: Divinité";
    QTest::newRow("table TempDieu") << "Liste.mdb" << "DROP TABLE TempDieu" << "no such table: TempDieu";
    // Magicien is rebuilt with three columns through M2; the engine's error then names one absent
    // column, here Portée.
    QTest::newRow("champ Compo")
        << "Sorts.mdb" << "CREATE TABLE M2(Sort, Niveau, Ecole); DROP TABLE Magicien; ALTER TABLE M2 RENAME TO Magicien"
        << "no such column: Portée";
  }
  void tableOuChampManquant() {
    QFETCH(QString, fichier);
    QFETCH(QString, sql);
    QFETCH(QString, texte);
    executerSql(fichier, sql.toUtf8().constData());
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!app::ouvrirBases());
    // The file is still a valid database and only its schema is wrong, hence a different prefix
    // from the damaged files below.
    verifierEchecFatal(ui::kPrefixeErreurEnregistrement, texte);
  }

  void fichierAbime_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("prefixe");
    // The length 11 takes in the literal's ending zero byte, so 500 repeats give 5500 bytes with
    // no SQLite header.
    QTest::newRow("octets au hasard") << QByteArray("\x01\x02garbage\xff", 11).repeated(500)
                                      << ui::kPrefixeErreurBase;
    QTest::newRow("tronqué") << QByteArray() << ui::kPrefixeErreurBase;
    // SQLite accepts a zero-byte file as a database without tables, so this row guards against a
    // misleading "no such table".
    QTest::newRow("vide") << QByteArray("") << ui::kPrefixeErreurBase;
  }
  void fichierAbime() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, prefixe);
    const QString sorts = chemin(QStringLiteral("Sorts.mdb"));
    // Both this row and "vide" carry empty content, so the tag tells them apart. The first 1500
    // bytes keep the 100-byte header but cut the file short.
    if (QTest::currentDataTag() == QByteArrayLiteral("tronqué"))
      contenu = test::contenuFichier(sorts).left(1500);
    QFile fichier(sorts);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(contenu);
    // Closing flushes QFile's buffer; otherwise the opening could read an incomplete file.
    fichier.close();
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!app::ouvrirBases());
    verifierEchecFatal(prefixe, QString());
    // Le message nomme le fichier en cause, et non une table qui y manquerait.
    const QString texte = services_->messages.derniere().texte;
    QVERIFY2(texte.contains(sorts), qPrintable(texte));
    QVERIFY2(!texte.contains(QStringLiteral("no such table")), qPrintable(texte));
    // contenu holds the bytes really written, truncated case included, so this proves that the
    // failed opening changed nothing.
    QCOMPARE(test::contenuFichier(sorts), contenu);
  }

  void unDossierALaPlaceDuFichier() {
    QVERIFY(QFile::remove(chemin(QStringLiteral("Livre.mdb"))));
    // The path exists, so a mere existence test would pass, yet SQLite cannot open a folder.
    QVERIFY(QDir().mkpath(chemin(QStringLiteral("Livre.mdb"))));
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!app::ouvrirBases());
    verifierEchecFatal(ui::kPrefixeErreurBase, QString());
  }

  void finDuProgrammeFermeLesBases() {
    QVERIFY(app::ouvrirBases());
    ui::finProgramme();
    QVERIFY(!ui::etat().donnees.ouvertes());
    // The test double records the exit code instead of ending the process, and the list shows a
    // single request with code 0.
    QCOMPARE(services_->fin.codes, QList<int>{0});
    // Bases fermées : le fichier peut être remplacé, comme une sauvegarde le ferait.
    QVERIFY(QFile::remove(chemin(QStringLiteral("Livre.mdb"))));
    // Un écran qui les demanderait encore reçoit une erreur du moteur, jamais un pointeur nul.
    for (auto fichier : data::fichiersDeDonnees())
      QVERIFY_THROWS_EXCEPTION(data::ErreurBase, ui::etat().donnees.base(fichier));
  }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc include must follow it or its meta-object
// code would be missing at link time.
QUELVANE_TEST_MAIN(TestOuverture)
#include "test_ouverture.moc"
