// Fichiers de données abîmés et dossier qu'on ne peut pas écrire : trouvés à l'ouverture ou juste
// après, en fond, et dits en français avec le fichier nommé, par la règle fatale ; non pas au premier
// parcours du joueur, ni par « attempt to write a readonly database ».
#include "app/Ouverture.h"
#include "data/Base.h"
#include "data/CompletionSchema.h"
#include "data/Donnees.h"
#include "data/Verification.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Echec.h"
#include "ui/Etat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

  // Un Joueur.mdb d'une version antérieure, à qui manquent des tables ou des index d'aujourd'hui :
  // l'ouverture les lui donne, sans toucher à ses lignes ; à jour, le fichier n'est pas récrit.
  void joueurAncienCompleteALOuverture_data() {
    QTest::addColumn<QStringList>("retires");
    QTest::newRow("sans les sorts du jour ni le réglage des sauvegardes")
        << QStringList{QStringLiteral("TABLE Jour"), QStringLiteral("TABLE Ensemble"), QStringLiteral("TABLE EnsembleSort"),
                       QStringLiteral("TABLE ReglageSauvegarde")};
    QTest::newRow("sans la liste validée ni un index") << QStringList{QStringLiteral("TABLE ListeValidee"),
                                                                     QStringLiteral("INDEX NoteSort_Uid")};
    QTest::newRow("sans l'ensemble courant des sorts du jour") << QStringList{QStringLiteral("TABLE EnsembleCourant")};
    QTest::newRow("rien ne manque") << QStringList{};
  }
  void joueurAncienCompleteALOuverture() {
    QFETCH(QStringList, retires);
    const QString joueur = chemin(QStringLiteral("Joueur.mdb"));
    {
      auto base = data::Base::ouvrir(joueur);
      for (const QString& objet : retires) base->executer(QStringLiteral("DROP ") + objet);
      base->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Niveau) VALUES ('p1', 'Elminster', 'Mage', 20)"));
      base->executer(QStringLiteral("INSERT INTO NoteSort (Genre, Uid, Texte) VALUES ('Magicien', 's1', 'Ma note')"));
    }
    const QByteArray avant = test::contenuFichier(joueur);
    data::Donnees donnees;
    const auto echec = donnees.ouvrir(dossier_->filePath(QStringLiteral("BDonnées/")));
    QVERIFY2(!echec, qPrintable(echec ? echec->texte : QString()));
    data::Base& base = donnees.baseJoueur();
    QVERIFY(data::creationsManquantes(base, data::sectionJoueur()).isEmpty());
    for (const QString& objet : retires)
      QCOMPARE(base.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ?1 AND name = ?2"),
                           {objet.section(u' ', 0, 0).toLower(), objet.section(u' ', 1, 1)})
                   .toInt(),
               1);
    QCOMPARE(base.valeur(QStringLiteral("SELECT Nom FROM Profil WHERE Uid = 'p1'")).toString(), QStringLiteral("Elminster"));
    QCOMPARE(base.valeur(QStringLiteral("SELECT Texte FROM NoteSort WHERE Uid = 's1'")).toString(), QStringLiteral("Ma note"));
    if (retires.isEmpty()) {
      // Rien à ajouter : le fichier n'a pas été écrit.
      donnees.fermer();
      QCOMPARE(test::contenuFichier(joueur), avant);
    } else {
      // Les tables nouvelles servent aussitôt.
      base.executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine) VALUES ('p1', 1, 1, 'Sommeil', 'Livre')"));
    }
  }

  // Joueur.mdb absent (effacé par le joueur, ou un dossier portable d'avant lui) : créé vide d'après le
  // schéma, les trois autres fichiers intacts. Un lien planté sous son nom, même vers rien, n'est jamais
  // suivi ni remplacé : l'ouverture échoue en nommant le fichier.
  void joueurAbsentCreeALOuverture_data() {
    QTest::addColumn<QString>("etat");
    QTest::newRow("absent") << QStringLiteral("absent");
    QTest::newRow("lien vers rien") << QStringLiteral("lien");
  }
  void joueurAbsentCreeALOuverture() {
    QFETCH(QString, etat);
    const QString joueur = chemin(QStringLiteral("Joueur.mdb"));
    QVERIFY(QFile::remove(joueur));
    const QString cible = dossier_->filePath(QStringLiteral("ailleurs.mdb"));
    if (etat == u"lien") QVERIFY(QFile::link(cible, joueur));
    const QByteArray sortsAvant = test::contenuFichier(chemin(QStringLiteral("Sorts.mdb")));
    std::optional<data::EchecOuverture> echec;
    {
      data::Donnees donnees;
      echec = donnees.ouvrir(dossier_->filePath(QStringLiteral("BDonnées/")));
      if (etat == u"absent") {
        QVERIFY2(!echec, qPrintable(echec ? echec->texte : QString()));
        data::Base& base = donnees.baseJoueur();
        QVERIFY(data::creationsManquantes(base, data::sectionJoueur()).isEmpty());
        QCOMPARE(base.valeur(QStringLiteral("SELECT count(*) FROM Profil")).toInt(), 0);
      }
    }
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("Sorts.mdb"))), sortsAvant);
    QCOMPARE(QDir(dossier_->filePath(QStringLiteral("BDonnées"))).entryList({QStringLiteral("*.neuf-*")}), QStringList{});
    if (etat == u"lien") {
      QVERIFY(echec);
      QCOMPARE(QFileInfo(echec->chemin).fileName(), QStringLiteral("Joueur.mdb"));
      QVERIFY(QFileInfo(joueur).isSymLink());
      QVERIFY(!QFileInfo::exists(cible));
    }
  }

  // Le même Joueur.mdb ancien, mais qu'on ne peut pas compléter (en lecture seule, ou abîmé) : l'échec de
  // l'ouverture le nomme, et le fichier reste tel quel, ni remplacé ni refait à neuf.
  void joueurAncienQuOnNePeutPasCompleter_data() {
    QTest::addColumn<QString>("etat");
    QTest::newRow("en lecture seule") << QStringLiteral("lecture seule");
    QTest::newRow("abîmé") << QStringLiteral("abîmé");
  }
  void joueurAncienQuOnNePeutPasCompleter() {
    QFETCH(QString, etat);
    const QString joueur = chemin(QStringLiteral("Joueur.mdb"));
    {
      auto base = data::Base::ouvrir(joueur);
      base->executer(QStringLiteral("DROP TABLE Jour"));
    }
    bool monture = false;
    if (etat == u"abîmé") {
      // Sa seconde moitié perdue, la table des tables comprise.
      QFile f(joueur);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.seek(0));
      QVERIFY(f.write(QByteArray(200, '\x5a')) == 200);
    } else if (geteuid() == 0) {
      // Root passe outre les droits : le fichier seul, monté sur lui-même en lecture seule.
      if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), joueur, joueur}) != 0)
        QSKIP("ni droits ordinaires ni montage possible ici");
      monture = true;
      QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), joueur}), 0);
    } else {
      QVERIFY(QFile::setPermissions(joueur, QFile::ReadOwner));
    }
    const QByteArray avant = test::contenuFichier(joueur);
    std::optional<data::EchecOuverture> echec;
    {
      data::Donnees donnees;
      echec = donnees.ouvrir(dossier_->filePath(QStringLiteral("BDonnées/")));
    }
    const QByteArray apres = test::contenuFichier(joueur);
    if (monture) QProcess::execute(QStringLiteral("umount"), {joueur});
    QFile::setPermissions(joueur, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(echec);
    QCOMPARE(QFileInfo(echec->chemin).fileName(), QStringLiteral("Joueur.mdb"));
    if (etat == u"lecture seule")
      QVERIFY2(echec->texte.contains(QStringLiteral("est en lecture seule")), qPrintable(echec->texte));
    QVERIFY(!echec->texte.contains(QStringLiteral("readonly")));
    QCOMPARE(apres, avant);
  }
};

QUELVANE_TEST_MAIN(TestFichiersAbimes)

#include "test_fichiers_abimes.moc"
