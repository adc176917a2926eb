// Les messages d'échec de la base : après le préfixe et le texte anglais du moteur, une phrase en
// français dit ce qui est arrivé au fichier et quoi faire. Chaque genre est provoqué pour de vrai :
// fichier absent, octets au hasard, lecture seule, verrou tenu par une autre connexion, disque plein.
#include "ui/Etat.h"
#include "app/Ouverture.h"
#include "data/Base.h"
#include "priestlist/logique/TablesListe.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Echec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace quelvane;

class TestMessagesMoteur : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;
  std::unique_ptr<test::ServicesDeTest> services_;

  QString chemin(const QString& nom) const { return dossier_->filePath(QStringLiteral("BDonnées/") + nom); }
  static QString natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

  // Le seul message montré : préfixe et texte du moteur d'abord, la phrase française ensuite.
  void verifierMessage(const QString& prefixe, const QString& texteMoteur, const QString& phrase) {
    QCOMPARE(services_->messages.boites().size(), 1);
    const QString texte = services_->messages.derniere().texte;
    QVERIFY2(texte.startsWith(prefixe + texteMoteur), qPrintable(texte));
    QVERIFY2(texte.endsWith(u'\n' + phrase), qPrintable(texte));
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Erreur);
    QVERIFY(services_->fin.termine());
  }

  void ecrire(const QString& fichier, const QByteArray& contenu) {
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenu);
  }

 private slots:
  void init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dossier_->path()).mkpath(QStringLiteral("BDonnées")));
    test::creerBasesVides(dossier_->filePath(QStringLiteral("BDonnées")));
    ui::fixerDossierProgramme(dossier_->path());
    services_ = std::make_unique<test::ServicesDeTest>();
    services_->messages.repondre(ui::Reponse::Ok);
  }
  void cleanup() {
    ui::etat().donnees.fermer();
    services_.reset();
    dossier_.reset();
  }

  void fichierAbsent() {
    const QString liste = chemin(QStringLiteral("Liste.mdb"));
    QVERIFY(QFile::remove(liste));
    QVERIFY(!app::ouvrirBases());
    verifierMessage(ui::kPrefixeErreurBase, QStringLiteral("unable to open database file"),
                    QStringLiteral("Le fichier ") + natif(liste) +
                        QStringLiteral(" est introuvable. Réinstallez-le ou reprenez-le d'une sauvegarde."));
  }

  // Un dossier qu'on ne peut pas traverser cache la base sans qu'elle manque : jamais « introuvable ».
  void dossierInaccessibleNonDitAbsent() {
    if (geteuid() == 0) QSKIP("sous root, tout dossier se traverse : rien à provoquer");
    const QString bdonnees = dossier_->filePath(QStringLiteral("BDonnées"));
    QVERIFY(QFile::setPermissions(bdonnees, QFile::ReadOwner | QFile::WriteOwner));
    const bool ouvertes = app::ouvrirBases();
    QFile::setPermissions(bdonnees, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!ouvertes);
    const QString texte = services_->messages.derniere().texte;
    QVERIFY2(!texte.contains(QStringLiteral("introuvable")), qPrintable(texte));
    QVERIFY2(texte.contains(QStringLiteral("vos droits ne suffisent pas")), qPrintable(texte));
  }

  void pasUneBaseOuAbimee_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("texteMoteur");
    QTest::newRow("octets au hasard") << QByteArray("\x01\x02garbage\xff", 11).repeated(500)
                                      << QStringLiteral("file is not a database");
    QTest::newRow("en-tête gardé, pages écrasées") << QByteArray() << QString();
  }
  void pasUneBaseOuAbimee() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, texteMoteur);
    const QString sorts = chemin(QStringLiteral("Sorts.mdb"));
    if (contenu.isEmpty()) {
      // Un vrai fichier de base dont le catalogue des tables est remplacé par du bruit.
      contenu = test::contenuFichier(sorts);
      QVERIFY(contenu.size() > 4096);
      for (qsizetype i = 100; i < 4096; ++i) contenu[i] = char((i * 37) & 0xff);
    }
    ecrire(sorts, contenu);
    QVERIFY(!app::ouvrirBases());
    verifierMessage(ui::kPrefixeErreurBase, texteMoteur,
                    QStringLiteral("Le fichier ") + natif(sorts) +
                        QStringLiteral(" n'est pas une base de données ou il est abîmé. "
                                       "Reprenez-le d'une sauvegarde ou réinstallez-le."));
  }

  void fichierEnLectureSeule() {
    if (geteuid() == 0) QSKIP("sous root, un fichier sans droit d'écriture reste modifiable : rien à provoquer");
    const QString livre = chemin(QStringLiteral("Livre.mdb"));
    QVERIFY(QFile::setPermissions(livre, QFile::ReadOwner | QFile::ReadUser));
    QVERIFY(!app::ouvrirBases());
    QFile::setPermissions(livre, QFile::ReadOwner | QFile::WriteOwner);
    verifierMessage(ui::kPrefixeErreurBase, QStringLiteral("attempt to write a readonly database"),
                    QStringLiteral("Le fichier ") + natif(livre) +
                        QStringLiteral(" ne peut pas être modifié : lui ou son dossier est en lecture seule, "
                                       "ou vos droits ne suffisent pas. Rendez-les modifiables, puis recommencez."));
  }

  // Une écriture sur une base ouverte en lecture seule suit la règle fatale avec la même phrase.
  void ecritureSurUneBaseEnLectureSeule() {
    const QString livre = chemin(QStringLiteral("Livre.mdb"));
    auto base = data::Base::ouvrir(livre, data::Base::Acces::Lecture);
    QVERIFY(!ui::garder(nullptr, [&] { base->executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(100)")); }));
    verifierMessage(ui::kPrefixeErreurEnregistrement, QStringLiteral("attempt to write a readonly database"),
                    QStringLiteral("Le fichier ") + natif(livre) +
                        QStringLiteral(" ne peut pas être modifié : lui ou son dossier est en lecture seule, "
                                       "ou vos droits ne suffisent pas. Rendez-les modifiables, puis recommencez."));
  }

  void verrouParUnAutreProgramme() {
    const QString sorts = chemin(QStringLiteral("Sorts.mdb"));
    SQLite::Database autre(sorts.toStdString(), SQLite::OPEN_READWRITE);
    autre.exec("BEGIN EXCLUSIVE");
    QVERIFY(!app::ouvrirBases());
    autre.exec("ROLLBACK");
    verifierMessage(ui::kPrefixeErreurBase, QStringLiteral("database is locked"),
                    QStringLiteral("Le fichier ") + natif(sorts) +
                        QStringLiteral(" est verrouillé par un autre programme. Fermez ce programme, puis recommencez."));
  }

  // Une lecture qu'un autre programme bloque est reprise : relâché à temps, le verrou ne se voit pas ;
  // tenu plus longtemps, il est dit en français, sans fin du programme, les bases restent ouvertes.
  void lectureBloqueeReprisePuisDite_data() {
    QTest::addColumn<int>("tenuMs");
    QTest::newRow("relâché après 2,5 s") << 2500;
    QTest::newRow("tenu plus que les essais") << 9000;
  }
  void lectureBloqueeReprisePuisDite() {
    QFETCH(int, tenuMs);
    QVERIFY(app::ouvrirBases());
    app::attendreVerificationDesBases();  // la vérification en fond lit aussi les bases
    services_->messages.oublier();
    const QString sorts = chemin(QStringLiteral("Sorts.mdb"));
    std::atomic<bool> pose{false};
    std::thread autreProgramme([&] {
      SQLite::Database autre(sorts.toStdString(), SQLite::OPEN_READWRITE, 5000);
      autre.exec("BEGIN EXCLUSIVE");
      pose = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(tenuMs));
      autre.exec("ROLLBACK");
    });
    while (!pose) std::this_thread::yield();
    const bool lue = ui::garder(nullptr, [] {
      ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien"));
    });
    autreProgramme.join();
    QVERIFY(!services_->fin.termine());
    QVERIFY(ui::etat().donnees.ouvertes());
    if (tenuMs < 4000) {
      QVERIFY(lue);
      QVERIFY(services_->messages.boites().isEmpty());
      return;
    }
    QVERIFY(!lue);
    QCOMPARE(services_->messages.boites().size(), 1);
    const ui::Message& m = services_->messages.derniere();
    QCOMPARE(m.icone, ui::Icone::Avertissement);
    QVERIFY2(m.texte.contains(natif(sorts)) && m.texte.contains(QStringLiteral("verrouillé par un autre programme")),
             qPrintable(m.texte));
    QCOMPARE(services_->sons.bips, 0);
    // Le verrou parti, la même lecture se fait.
    QVERIFY(ui::garder(nullptr, [] { ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien")); }));
  }

  // Une base déplacée ou supprimée pendant que le programme s'en sert : dite comme telle, et non comme
  // une base en lecture seule.
  void baseDeplaceePendantLUsage() {
    QVERIFY(app::ouvrirBases());
    const QString livre = chemin(QStringLiteral("Livre.mdb"));
    QVERIFY(QFile::rename(livre, livre + QStringLiteral(".ailleurs")));
    QVERIFY(!ui::garder(nullptr, [&] {
      ui::etat().donnees.baseLivre().executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(100)"));
    }));
    const QString texte = services_->messages.derniere().texte;
    QVERIFY2(texte.contains(QStringLiteral("déplacé ou supprimé")) && texte.contains(natif(livre)), qPrintable(texte));
    QVERIFY2(!texte.contains(QStringLiteral("lecture seule")), qPrintable(texte));
  }

  // Le disque plein : la base ne peut plus prendre de page (max_page_count la borne à sa taille).
  void disquePlein() {
    QVERIFY(app::ouvrirBases());
    data::Base& livre = ui::etat().donnees.baseLivre();
    const qlonglong pages = livre.valeur(QStringLiteral("PRAGMA page_count")).toLongLong();
    livre.valeur(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages));
    const QString long_(20000, u'x');
    QVERIFY(!ui::garder(nullptr, [&] {
      livre.executer(QStringLiteral("INSERT INTO TempLivre(Sort, Compo) VALUES(?1, ?2)"), {QStringLiteral("Vol"), long_});
    }));
    verifierMessage(ui::kPrefixeErreurEnregistrement, QStringLiteral("database or disk is full"),
                    QStringLiteral("Le disque est plein : le fichier ") + natif(chemin(QStringLiteral("Livre.mdb"))) +
                        QStringLiteral(" ne peut plus grandir. Libérez de la place sur le disque, puis recommencez."));
    // Rien n'a été écrit à moitié.
    auto relue = data::Base::ouvrir(chemin(QStringLiteral("Livre.mdb")), data::Base::Acces::Lecture);
    QCOMPARE(relue->valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt(), 0);
  }

  // Les tables de travail de la liste, remplies en masse, gardent le code du moteur et le fichier dans
  // leur erreur : le disque plein y reçoit la même phrase que partout ailleurs.
  void disquePleinPendantLeRemplissageDeLaListe() {
    QVERIFY(app::ouvrirBases());
    data::Base& sorts = ui::etat().donnees.baseSorts();
    data::Base& liste = ui::etat().donnees.baseListe();
    const QString long_(20000, u'x');
    for (int i = 0; i < 4; ++i)
      sorts.executer(QStringLiteral("INSERT INTO \"Prêtre\"(Sort, \"Sphère\", Compo, Dieux) VALUES(?1, 'Soins', ?2, '0')"),
                     {QStringLiteral("Soin %1").arg(i), long_});
    const qlonglong pages = liste.valeur(QStringLiteral("PRAGMA page_count")).toLongLong();
    liste.valeur(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages));
    QVERIFY(!ui::garder(nullptr, [&] { priestlist::remplirAcces(sorts, liste, {QStringLiteral("Soins")}, {}); }));
    verifierMessage(ui::kPrefixeErreurEnregistrement, QStringLiteral("database or disk is full"),
                    QStringLiteral("Le disque est plein : le fichier ") + natif(chemin(QStringLiteral("Liste.mdb"))) +
                        QStringLiteral(" ne peut plus grandir. Libérez de la place sur le disque, puis recommencez."));
  }

  // Une erreur que le code du moteur n'éclaire pas garde son message d'avant, sans phrase ajoutée.
  void tableManquanteSansPhrase() {
    SQLite::Database db(chemin(QStringLiteral("Liste.mdb")).toStdString(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE TempDieu");
    QVERIFY(!app::ouvrirBases());
    QCOMPARE(services_->messages.derniere().texte,
             ui::kPrefixeErreurEnregistrement + QStringLiteral("no such table: TempDieu"));
  }
};

QUELVANE_TEST_MAIN(TestMessagesMoteur)
#include "test_messages_moteur.moc"
