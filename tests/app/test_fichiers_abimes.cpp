// Fichiers de données abîmés et dossier qu'on ne peut pas écrire : trouvés à l'ouverture ou juste
// après, en fond, et dits en français avec le fichier nommé, par la règle fatale ; non pas au premier
// parcours du joueur, ni par « attempt to write a readonly database ».
#include "app/Ouverture.h"
#include "data/Base.h"
#include "data/Verification.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Echec.h"
#include "ui/Etat.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <SQLiteCpp/SQLiteCpp.h>

#include <unistd.h>

using namespace quelvane;

namespace {

// Met à zéro la page racine du premier index du fichier : l'ouverture (qui ne lit que le schéma)
// passe, la première recherche par cet index échouerait.
void abimerUnIndex(const QString& chemin) {
  qint64 page = 0, taille = 0;
  {
    SQLite::Database db(chemin.toStdString(), SQLite::OPEN_READONLY);
    page = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE type = 'index' ORDER BY name LIMIT 1").getInt64();
    taille = db.execAndGet("PRAGMA page_size").getInt64();
  }
  QVERIFY(page > 1);
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.seek((page - 1) * taille));
  QVERIFY(f.write(QByteArray(static_cast<int>(taille), '\0')) == taille);
}

}  // namespace

class TestFichiersAbimes : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;
  std::unique_ptr<test::ServicesDeTest> services_;

  QString chemin(const QString& nom) const { return dossier_->filePath(QStringLiteral("BDonnées/") + nom); }

 private slots:
  void init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dossier_->path()).mkpath(QStringLiteral("BDonnées")));
    for (const char* nom : {"Sorts.mdb", "Livre.mdb", "Liste.mdb", "Joueur.mdb"}) {
      const QString n = QString::fromLatin1(nom);
      QVERIFY(QFile::copy(test::baseFabriquee(n), chemin(n)));
      QFile::setPermissions(chemin(n), QFile::ReadOwner | QFile::WriteOwner);
    }
    ui::fixerDossierProgramme(dossier_->path());
    services_ = std::make_unique<test::ServicesDeTest>();
  }
  void cleanup() {
    app::attendreVerificationDesBases();
    QCoreApplication::processEvents();
    ui::etat().donnees.fermer();
    services_.reset();
  }

  void fichiersSainsRienADire() {
    QVERIFY(app::ouvrirBases());
    app::attendreVerificationDesBases();
    QCoreApplication::processEvents();
    QVERIFY(services_->messages.boites().isEmpty());
    QVERIFY(!services_->fin.termine());
    QVERIFY(ui::etat().donnees.ouvertes());
  }

  void indexAbimeTrouveJusteApresLOuverture() {
    abimerUnIndex(chemin(QStringLiteral("Sorts.mdb")));
    // L'ouverture elle-même passe et rend la main : la vérification se fait en fond.
    QVERIFY(app::ouvrirBases());
    QVERIFY(ui::etat().donnees.ouvertes());
    services_->messages.repondre(ui::Reponse::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(services_->fin.termine(), 10000);
    QCOMPARE(services_->messages.boites().size(), 1);
    const ui::Message& boite = services_->messages.derniere();
    QVERIFY2(boite.texte.startsWith(ui::kPrefixeErreurBase + QStringLiteral("le fichier de données « ")),
             qPrintable(boite.texte));
    QVERIFY2(boite.texte.contains(QDir::toNativeSeparators(chemin(QStringLiteral("Sorts.mdb")))), qPrintable(boite.texte));
    QVERIFY(boite.texte.contains(QStringLiteral("est endommagé")));
    QCOMPARE(boite.icone, ui::Icone::Erreur);
    QCOMPARE(services_->sons.bips, 1);
    QVERIFY(!ui::etat().donnees.ouvertes());
  }

  // Ouvertes par un écran pas encore montré (le menu principal au lancement) : la vérification attend
  // qu'il soit peint, puis trouve le fichier abîmé ; un écran détruit sans avoir été peint la lance aussi.
  void verificationApresLaPremierePeinture_data() {
    QTest::addColumn<bool>("montre");
    QTest::newRow("écran montré") << true;
    QTest::newRow("écran détruit sans être peint") << false;
  }
  void verificationApresLaPremierePeinture() {
    QFETCH(bool, montre);
    abimerUnIndex(chemin(QStringLiteral("Sorts.mdb")));
    auto ecran = std::make_unique<QWidget>();
    ecran->resize(200, 100);
    QVERIFY(app::ouvrirBases(ecran.get()));
    services_->messages.repondre(ui::Reponse::Ok);
    QTest::qWait(300);
    QVERIFY(services_->messages.boites().isEmpty());  // rien de lancé avant la peinture
    if (montre) {
      ecran->show();
      ecran->repaint();
    } else {
      ecran.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(services_->fin.termine(), 10000);
    QCOMPARE(services_->messages.boites().size(), 1);
    QVERIFY(services_->messages.derniere().texte.contains(QStringLiteral("est endommagé")));
  }

  void verificationSurLeFilAppelant_data() {
    QTest::addColumn<QString>("fichier");
    for (const char* nom : {"Sorts.mdb", "Livre.mdb", "Liste.mdb", "Joueur.mdb"}) QTest::newRow(nom) << QString::fromLatin1(nom);
  }
  void verificationSurLeFilAppelant() {
    QFETCH(QString, fichier);
    QCOMPARE(data::VerificationEnFond::verifier(chemin(fichier)), QString());
    // Un fichier coupé en deux (copie interrompue) : signalé, le fichier nommé.
    QFile f(chemin(fichier));
    QVERIFY(f.resize(f.size() / 2 + 100));
    const QString texte = data::VerificationEnFond::verifier(chemin(fichier));
    QVERIFY2(texte.startsWith(QStringLiteral("le fichier de données « ")) && texte.contains(fichier), qPrintable(texte));
  }

  void dossierQuOnNePeutPasEcrire() {
    // Root passe outre les droits : on monte alors un système de fichiers en lecture seule.
    const QString monte = dossier_->filePath(QStringLiteral("monte"));
    QDir().mkpath(monte);
    bool monture = false;
    if (geteuid() == 0) {
      if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("none"), monte}) != 0)
        QSKIP("ni droits ordinaires ni montage possible ici");
      monture = true;
    }
    const QString base = monte + QStringLiteral("/Sorts.mdb");
    QVERIFY(QFile::copy(chemin(QStringLiteral("Sorts.mdb")), base));
    if (monture)
      QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), monte}), 0);
    else
      QVERIFY(QFile::setPermissions(monte, QFile::ReadOwner | QFile::ExeOwner));
    QString texte;
    try {
      data::Base::ouvrir(base);
    } catch (const data::ErreurBase& e) {
      texte = e.texte();
    }
    if (monture) QProcess::execute(QStringLiteral("umount"), {monte});
    else QFile::setPermissions(monte, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(texte.startsWith(QStringLiteral("le dossier « ") + QDir::toNativeSeparators(monte) +
                              QStringLiteral(" » ne peut pas être écrit")),
             qPrintable(texte));
    QVERIFY(!texte.contains(QStringLiteral("readonly")));
    // En lecture seule, le même fichier s'ouvre : l'impression le lit.
    QVERIFY(data::Base::ouvrir(chemin(QStringLiteral("Sorts.mdb")), data::Base::Acces::Lecture));
  }
};

QUELVANE_TEST_MAIN(TestFichiersAbimes)

#include "test_fichiers_abimes.moc"
