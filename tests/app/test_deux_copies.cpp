// Deux copies du vrai programme sur un même dossier de données, chacune avec son dossier d'exécution
// (deux sessions, ou un dossier portable partagé par deux machines) : la seconde le dit et s'arrête
// sans rien écrire, pendant que la première garde ses données.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Empreinte de chaque fichier du dossier des données (verrou exclu) : ce qu'une copie a écrit s'y voit.
QMap<QString, QByteArray> empreintes(const QString& dossier) {
  QMap<QString, QByteArray> resultat;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    if (it.fileName() == u".quelvane.verrou" || it.fileName() == u"quelvane") continue;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) continue;
    resultat.insert(QDir(dossier).relativeFilePath(chemin), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
  }
  return resultat;
}

}  // namespace

class TestDeuxCopies : public QObject {
  Q_OBJECT

  QProcessEnvironment environnement(const QString& execution, const QString& scenario) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELVANE_PILOTE"), scenario);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution);
    env.insert(QStringLiteral("HOME"), racine_.filePath(QStringLiteral("maison")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));
    return env;
  }

  QString dossierExecution(const QString& nom) {
    const QString d = racine_.filePath(nom);
    QDir().mkpath(d);
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return d;
  }

  QTemporaryDir racine_;

 private slots:
  void laSecondeCopieSArreteSansRienEcrire() {
    QVERIFY(racine_.isValid());
    const QString dossier = racine_.filePath(QStringLiteral("Quelvane"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(QUELVANE_DOSSIER_PROGRAMME),
                                                      dossier}),
             0);
    QDir().mkpath(racine_.filePath(QStringLiteral("maison")));

    // La première copie : ses bases ouvertes, elle attend sans rien écrire.
    QProcess premiere;
    premiere.setProcessEnvironment(environnement(dossierExecution(QStringLiteral("session-a")), QStringLiteral("attente")));
    premiere.start(dossier + QStringLiteral("/quelvane"), {});
    QVERIFY(premiere.waitForStarted(20000));
    QByteArray sortie;
    QElapsedTimer attente;
    attente.start();
    while (!sortie.contains("prêt\n") && attente.elapsed() < 60000 && premiere.state() == QProcess::Running) {
      premiere.waitForReadyRead(100);
      sortie += premiere.readAllStandardOutput();
    }
    QVERIFY2(sortie.contains("prêt\n"), "la première copie n'a pas démarré");
    const auto avant = empreintes(dossier);

    // La seconde, d'une autre session, essaierait d'enregistrer un sort et un livre.
    QProcess seconde;
    seconde.setProcessEnvironment(environnement(dossierExecution(QStringLiteral("session-b")), QStringLiteral("sort livre")));
    seconde.start(dossier + QStringLiteral("/quelvane"), {});
    QVERIFY(seconde.waitForStarted(20000));
    const bool finie = seconde.waitForFinished(30000);
    if (!finie) {
      seconde.kill();
      seconde.waitForFinished();
    }
    const QString dite = QString::fromUtf8(seconde.readAllStandardOutput());
    premiere.kill();
    premiere.waitForFinished();
    QVERIFY2(finie, qPrintable(QStringLiteral("la seconde copie tourne encore : ") + dite.left(2000)));
    QCOMPARE(seconde.exitCode(), 0);
    QVERIFY2(dite.contains(QStringLiteral("boîte : Ce programme est déjà ouvert")), qPrintable(dite));
    QVERIFY2(!dite.contains(QStringLiteral("prêt")), qPrintable(dite));
    QCOMPARE(empreintes(dossier), avant);
  }
};

QTEST_GUILESS_MAIN(TestDeuxCopies)
#include "test_deux_copies.moc"
