// Un programme tué (SIGKILL) pendant ses sauvegardes : les sauvegardes finies avant restent entières,
// les données ne bougent pas, et il ne reste jamais de sauvegarde à moitié faite dans la liste.
//
// Le test se relance lui-même en enfant qui sauvegarde sans fin, et le tue à des moments tirés au
// hasard. Rejouer : QUELVANE_COUPURES_GRAINE=<graine> ; nombre de coupures : QUELVANE_COUPURES=<n>.
#include "data/Base.h"
#include "data/Sauvegardes.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <random>

using namespace quelvane;
using namespace quelvane::data;

namespace {

const char* kVariableEnfant = "QUELVANE_SAUVEGARDES_EN_BOUCLE";
constexpr int kGardees = 3;

QByteArray empreinte(const QString& fichier) {
  return QCryptographicHash::hash(test::contenuFichier(fichier), QCryptographicHash::Sha256);
}

}  // namespace

class TestSauvegardesCoupees : public QObject {
  Q_OBJECT

 private slots:
  void unArretBrutalNeLaissePasDeSauvegardeAbimee() {
    QTemporaryDir dossier;
    const QString donnees = dossier.path();
    QDir().mkpath(donnees + QStringLiteral("/BDonnées"));
    QDir().mkpath(donnees + QStringLiteral("/Sauve"));
    test::creerBasesVides(donnees + QStringLiteral("/BDonnées"));
    const QString sorts = donnees + QStringLiteral("/BDonnées/Sorts.mdb");
    QFile::remove(sorts);
    QFile::copy(test::baseFabriquee(QStringLiteral("Sorts.mdb")), sorts);
    QFile(sorts).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (int i = 0; i < 5; ++i)
      QFile::copy(sorts, donnees + QStringLiteral("/Sauve/Livre %1.mdb").arg(i));  // de quoi durer un peu
    const qint64 sortsMage =
        Base::ouvrir(sorts, Base::Acces::Lecture)->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toLongLong();
    const QByteArray avant = empreinte(sorts);

    const quint32 graine = qEnvironmentVariableIsSet("QUELVANE_COUPURES_GRAINE")
                               ? qEnvironmentVariable("QUELVANE_COUPURES_GRAINE").toUInt()
                               : std::random_device{}();
    const int coupures = qEnvironmentVariableIntValue("QUELVANE_COUPURES") > 0
                             ? qEnvironmentVariableIntValue("QUELVANE_COUPURES")
                             : 12;
    qInfo("graine %u, %d coupures", graine, coupures);
    std::mt19937 hasard(graine);
    std::uniform_int_distribution<int> delai(5, 120);
    int restes = 0;
    for (int n = 0; n < coupures; ++n) {
      QProcess enfant;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QString::fromLatin1(kVariableEnfant), donnees);
      enfant.setProcessEnvironment(env);
      enfant.start(QCoreApplication::applicationFilePath(), {});
      QVERIFY(enfant.waitForStarted());
      QThread::msleep(static_cast<unsigned long>(delai(hasard)));
      enfant.kill();
      QVERIFY(enfant.waitForFinished());

      const QList<InfoSauvegarde> liste = listeSauvegardes(donnees);
      QVERIFY(liste.size() <= kGardees + 1);  // la rotation coupée en garde au plus une de trop
      for (const InfoSauvegarde& s : liste) {
        QCOMPARE(s.sortsMage, sortsMage);
        QCOMPARE(s.livres, 5);
        for (const QString& f : {QStringLiteral("Sorts.mdb"), QStringLiteral("Livre.mdb"), QStringLiteral("Liste.mdb"),
                                 QStringLiteral("Joueur.mdb")}) {
          auto base = Base::ouvrir(dossierSauvegardes(donnees) + u'/' + s.nom + QStringLiteral("/BDonnées/") + f,
                                   Base::Acces::Lecture);
          QCOMPARE(base->valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }
      }
      QCOMPARE(empreinte(sorts), avant);
      restes += !QDir(dossierSauvegardes(donnees)).entryList({QStringLiteral(".en-cours-*")}, QDir::Dirs | QDir::Hidden).isEmpty();
    }
    // Combien de coupures sont tombées au milieu d'une sauvegarde (dit, non exigé : c'est le hasard).
    qInfo("%d coupures au milieu d'une sauvegarde", restes);
    // Une sauvegarde après tout cela se fait, et efface les restes cachés des coupures.
    QVERIFY(sauvegarder(donnees, kGardees).reussie());
    QCOMPARE(QDir(dossierSauvegardes(donnees)).entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
    QVERIFY(listeSauvegardes(donnees).size() <= kGardees);
  }
};

int main(int argc, char** argv) {
  // L'enfant : des sauvegardes sans fin, jusqu'à ce qu'on le tue.
  if (qEnvironmentVariableIsSet(kVariableEnfant)) {
    QCoreApplication application(argc, argv);
    const QString donnees = qEnvironmentVariable(kVariableEnfant);
    for (;;) sauvegarder(donnees, kGardees);
  }
  TestSauvegardesCoupees test;
  return test::executer(test, argc, argv);
}
#include "test_sauvegardes_coupees.moc"
