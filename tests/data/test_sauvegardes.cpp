// Les sauvegardes des données du joueur : copie cohérente, rotation, liste avec les comptes,
// restauration qui garde l'état remplacé, arrêt qui ne laisse rien.
#include "data/Base.h"
#include "data/Sauvegardes.h"
#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvane;
using namespace quelvane::data;

namespace {

// Backs up, rotates and restores a data directory built anew for each case, and checks the result
// through the list of backups, the record counts and the hashes of the files. init creates
// BDonnées and Sauve in a new temporary directory, with a filled Sorts.mdb and one book. Cases
// that must leave everything untouched take a map from relative path to SHA-256 before the call
// and compare it with a second one afterwards. Hidden files are part of that map, so unfinished
// work left under a hidden name would show; directories count only through the files they hold.
QMap<QString, QByteArray> empreintes(const QString& dossier) {
  QMap<QString, QByteArray> e;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    // Relative paths serve as keys, so a file that is added, removed or renamed changes the map
    // just as a change of content does.
    e.insert(QDir(dossier).relativeFilePath(f), QCryptographicHash::hash(test::contenuFichier(f), QCryptographicHash::Sha256));
  }
  return e;
}

}  // namespace

class TestSauvegardes : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;

  QString donnees() const { return dossier_->path(); }
  QString base(const QString& nom) const { return donnees() + QStringLiteral("/BDonnées/") + nom; }
  // Opens the base anew on each call and closes it on return, so the count is read from the file
  // now in place, even after a restoration has replaced it.
  qint64 sortsMage() const {
    return Base::ouvrir(base(QStringLiteral("Sorts.mdb")))->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toLongLong();
  }

 private slots:
  void init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QDir().mkpath(donnees() + QStringLiteral("/BDonnées"));
    QDir().mkpath(donnees() + QStringLiteral("/Sauve"));
    test::creerBasesVides(donnees() + QStringLiteral("/BDonnées"));
    // The empty base has to go first, because QFile::copy does not replace an existing file.
    QFile::remove(base(QStringLiteral("Sorts.mdb")));
    QFile::copy(test::baseFabriquee(QStringLiteral("Sorts.mdb")), base(QStringLiteral("Sorts.mdb")));
    // QFile::copy carries over the permissions of its source, and the cases that delete spells
    // need a writable copy.
    QFile(base(QStringLiteral("Sorts.mdb"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(base(QStringLiteral("Livre.mdb")), donnees() + QStringLiteral("/Sauve/Grimoire.mdb"));
  }

  void uneSauvegardeCopieToutEtSeListeAvecSesComptes() {
    // Une base ouverte et en cours de lecture ailleurs se copie quand même entière.
    auto ouverte = Base::ouvrir(base(QStringLiteral("Sorts.mdb")));
    const ResultatSauvegarde r = sauvegarder(donnees(), 5);
    QVERIFY2(r.reussie(), qPrintable(r.erreur));
    const QList<InfoSauvegarde> liste = listeSauvegardes(donnees());
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste[0].nom, r.nom);
    QVERIFY(liste[0].date.isValid());
    // The expected counts come from the connection opened before the backup, which is still in use
    // and must have kept working.
    QCOMPARE(liste[0].sortsMage, ouverte->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toLongLong());
    QCOMPARE(liste[0].divinites, ouverte->valeur(QStringLiteral("SELECT count(*) FROM \"Divinité\"")).toLongLong());
    QCOMPARE(liste[0].livres, 1);
    const QString copie = dossierSauvegardes(donnees()) + u'/' + r.nom;
    for (const QString& f : {QStringLiteral("BDonnées/Sorts.mdb"), QStringLiteral("BDonnées/Livre.mdb"),
                             QStringLiteral("BDonnées/Liste.mdb"), QStringLiteral("BDonnées/Joueur.mdb"),
                             QStringLiteral("Sauve/Grimoire.mdb")})
      QVERIFY2(QFile::exists(copie + u'/' + f), qPrintable(f));
  }

  void seulesLesPlusRecentesSontGardees() {
    QStringList faites;
    for (int i = 0; i < 5; ++i) faites << sauvegarder(donnees(), 3).nom;
    QStringList restantes;
    for (const InfoSauvegarde& s : listeSauvegardes(donnees())) restantes << s.nom;
    // Five backups with a limit of three leave the last three, and the list gives the newest
    // first: indices 4, 3, 2.
    QCOMPARE(restantes, (QStringList{faites[4], faites[3], faites[2]}));
  }

  void leReglageDuNombreGardeEstLuDansJoueur() {
    QCOMPARE(sauvegardesGardees(donnees()), kSauvegardesGardeesParDefaut);
    fixerSauvegardesGardees(donnees(), 4);
    QCOMPARE(sauvegardesGardees(donnees()), 4);
    fixerSauvegardesGardees(donnees(), 0);
    // Zero is raised to 1, so that at least one backup is kept.
    QCOMPARE(sauvegardesGardees(donnees()), 1);
  }

  void uneRestaurationRendLeSortSupprimeEtGardeLEtatRemplace() {
    const qint64 avant = sortsMage();
    const ResultatSauvegarde premiere = sauvegarder(donnees(), 2);
    QVERIFY(premiere.reussie());
    Base::ouvrir(base(QStringLiteral("Sorts.mdb")))
        ->executer(QStringLiteral("DELETE FROM Magicien WHERE rowid = (SELECT min(rowid) FROM Magicien)"));
    QCOMPARE(sortsMage(), avant - 1);
    // Deux autres sauvegardes la pousseraient hors des deux gardées ; la restaurer la garde quand même.
    sauvegarder(donnees(), 2);
    // The restoration first saves the present state, which makes a third backup while the limit is
    // two. The oldest is the very one being restored, so an ordinary rotation would remove it.
    const ResultatSauvegarde r = restaurer(donnees(), premiere.nom, 2);
    QVERIFY2(r.reussie(), qPrintable(r.erreur));
    QCOMPARE(sortsMage(), avant);
    // L'état remplacé est lui-même une sauvegarde, avec le sort en moins.
    bool trouvee = false;
    for (const InfoSauvegarde& s : listeSauvegardes(donnees()))
      if (s.nom == r.nom) {
        trouvee = true;
        // The backup named in the result must hold the state from before the restoration, still
        // without the deleted spell.
        QCOMPARE(s.sortsMage, avant - 1);
      }
    QVERIFY(trouvee);
    QVERIFY(QFileInfo::exists(dossierSauvegardes(donnees()) + u'/' + premiere.nom));
  }

  void unNomQuiSortDuDossierEstRefuse_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("chemin") << QStringLiteral("../BDonnées");
    QTest::newRow("caché") << QStringLiteral(".en-cours-x");
    // This one has the form of a backup name and no path tricks, but no backup bears it; it must
    // be refused with the same message.
    QTest::newRow("absent") << QStringLiteral("2001-01-01_00-00-00-000");
  }
  void unNomQuiSortDuDossierEstRefuse() {
    QFETCH(QString, nom);
    sauvegarder(donnees(), 5);
    // The hashes are taken after the backup, so a refused restoration may not even add a backup of
    // the present state.
    const auto avant = empreintes(donnees());
    const ResultatSauvegarde r = restaurer(donnees(), nom, 5);
    QVERIFY(!r.reussie());
    QVERIFY(r.erreur.contains(QStringLiteral("n'existe pas")));
    QCOMPARE(empreintes(donnees()), avant);
  }

  void unArretNeLaisseRienDAMoitie_data() {
    QTest::addColumn<bool>("restauration");
    QTest::addColumn<int>("appelsPermis");
    QTest::newRow("sauvegarde au début") << false << 0;
    QTest::newRow("sauvegarde au milieu") << false << 3;
    QTest::newRow("restauration au milieu") << true << 9;
  }
  void unArretNeLaisseRienDAMoitie() {
    QFETCH(bool, restauration);
    QFETCH(int, appelsPermis);
    const ResultatSauvegarde premiere = sauvegarder(donnees(), 5);
    // Emptying the table makes the present base differ from the backup, so a restoration stopped
    // halfway would show in the hashes.
    Base::ouvrir(base(QStringLiteral("Sorts.mdb")))->executer(QStringLiteral("DELETE FROM Magicien"));
    const auto avant = empreintes(donnees());
    int appels = 0;
    // Returning false asks for the stop. With appelsPermis at 3, the first three calls see 0, 1
    // and 2 and go on, and the fourth sees 3 and stops; with 0 the very first call stops.
    const Progression arreter = [&](qint64, qint64, const QString&) { return appels++ < appelsPermis; };
    const ResultatSauvegarde r = restauration ? restaurer(donnees(), premiere.nom, 5, arreter)
                                              : sauvegarder(donnees(), 5, arreter);
    QVERIFY(r.annulee);
    // Proves that the refusal was really given: an operation finishing within the permitted calls
    // would leave appels no greater than appelsPermis.
    QVERIFY(appels > appelsPermis);
    QCOMPARE(empreintes(donnees()), avant);
  }
};

QUELVANE_TEST_MAIN(TestSauvegardes)
#include "test_sauvegardes.moc"
