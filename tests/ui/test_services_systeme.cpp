// Les vrais services vers le système : copie de fichier, corbeille, son du clic, lancement de programme.
#include "data/EcritureSure.h"
#include "ui/Etat.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Clic.h"
#include "ui/Copie.h"
#include "ui/Corbeille.h"
#include "ui/Programmes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvane;

namespace {

// Runs the system-facing services against real files, a real trash folder and a real child
// process, with doubles only for messages and system sounds. Each test works in its own temporary
// folder, renewed by init; small helpers write the input files and list what is left afterwards.
// The copy tests compare content and folder listing, so both a damaged destination and a forgotten
// temporary file show up. Tests that alter the environment or the current folder put back what
// later tests depend on.
bool ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

// Hidden files are included so that a temporary file whose name starts with a dot is noticed.
// Subfolders are left out.
QStringList fichiersDe(const QString& dossier) {
  return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestServicesSysteme : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;
  // Only builds the path; the file need not exist, and several tests rely on that.
  QString chemin(const QString& nom) const { return dossier_->filePath(nom); }

 private slots:
  // Assigning the new folder destroys the previous one, and QTemporaryDir deletes its files with
  // it.
  void init() { dossier_ = std::make_unique<QTemporaryDir>(); }

  void copieRemplaceUnFichierExistant() {
    QVERIFY(ecrire(chemin(QStringLiteral("livre.mdb")), "nouveau livre"));
    // The old content is 38 bytes and the new one 13: writing over it without truncating would
    // leave 25 old bytes at the end.
    QVERIFY(ecrire(chemin(QStringLiteral("Sauve.mdb")), "ancien livre, plus long que le nouveau"));
    QVERIFY(ui::copierFichier(chemin(QStringLiteral("livre.mdb")), chemin(QStringLiteral("Sauve.mdb")), false));
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("Sauve.mdb"))), QByteArray("nouveau livre"));
    // The order is by character code, so the capital S comes before the small l. Two names also
    // means no leftover.
    QCOMPARE(fichiersDe(dossier_->path()), (QStringList{QStringLiteral("Sauve.mdb"), QStringLiteral("livre.mdb")}));
  }

  void copieSansEcraser() {
    QVERIFY(ecrire(chemin(QStringLiteral("a")), "source"));
    QVERIFY(ecrire(chemin(QStringLiteral("b")), "déjà là"));
    // With true as third argument, an existing destination is a refusal and must keep its content;
    // the free name "c" then shows that the flag does not block an ordinary copy.
    QVERIFY(!ui::copierFichier(chemin(QStringLiteral("a")), chemin(QStringLiteral("b")), true));
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("b"))), QByteArray("déjà là"));
    QVERIFY(ui::copierFichier(chemin(QStringLiteral("a")), chemin(QStringLiteral("c")), true));
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("c"))), QByteArray("source"));
    QCOMPARE(fichiersDe(dossier_->path()), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  }

  void copieGrosFichierEntiere() {
    QByteArray contenu;
    // The bytes run 0, 7, 14 and so on, wrapping past 255: i = 37 gives 259, stored as 3. All 256
    // values occur, zero included, so a copy that treated the data as text would differ.
    for (int i = 0; i < 300000; ++i) contenu += static_cast<char>(i * 7);
    QVERIFY(ecrire(chemin(QStringLiteral("gros")), contenu));
    QVERIFY(ui::copierFichier(chemin(QStringLiteral("gros")), chemin(QStringLiteral("copie")), false));
    QCOMPARE(test::contenuFichier(chemin(QStringLiteral("copie"))), contenu);
  }

  // Une copie qui échoue ne laisse rien sous le nom de la destination, et l'ancien fichier reste entier.
  void copieRateeSansFichierPartiel_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("destinationExistante");
    QTest::addColumn<bool>("echouerSiExiste");
    // Crosses both flags with each source: 8 rows, plus 3 on Linux. The read failure is not tried
    // with an existing destination that may not be replaced, because that alone is already a
    // reason to refuse.
    for (bool existante : {false, true}) {
      for (bool drapeau : {false, true}) {
        const QString suffixe = QString::fromUtf8(existante ? ", destination existante" : ", destination absente") +
                                QString::fromUtf8(drapeau ? ", sans écraser" : ", en écrasant");
        QTest::newRow(qPrintable(QStringLiteral("source absente") + suffixe))
            << QStringLiteral("absente") << existante << drapeau;
        QTest::newRow(qPrintable(QStringLiteral("source qui est un dossier") + suffixe))
            << QStringLiteral("dossier") << existante << drapeau;
#ifdef Q_OS_LINUX
        // S'ouvre, puis chaque lecture échoue : l'échec arrive en cours de copie.
        if (!existante || !drapeau)
          QTest::newRow(qPrintable(QStringLiteral("lecture qui échoue en route") + suffixe))
              << QStringLiteral("/proc/self/mem") << existante << drapeau;
#endif
      }
    }
  }
  void copieRateeSansFichierPartiel() {
    QFETCH(QString, source);
    QFETCH(bool, destinationExistante);
    QFETCH(bool, echouerSiExiste);
    if (source == QStringLiteral("dossier")) QVERIFY(QDir(dossier_->path()).mkdir(QStringLiteral("dossier")));
    // Absolute sources such as /proc/self/mem stay as they are; plain names are placed in the
    // test's folder.
    if (!source.startsWith(u'/')) source = chemin(source);
    const QString destination = chemin(QStringLiteral("Mon livre.mdb"));
    if (destinationExistante) QVERIFY(ecrire(destination, "livre gardé"));
    // Listed after the preparation, so that any difference later comes from the copy.
    const QStringList avant = fichiersDe(dossier_->path());

    QVERIFY(!ui::copierFichier(source, destination, echouerSiExiste));
    QCOMPARE(fichiersDe(dossier_->path()), avant);  // ni fichier partiel, ni fichier temporaire oublié
    if (destinationExistante)
      QCOMPARE(test::contenuFichier(destination), QByteArray("livre gardé"));
    else
      QVERIFY(!QFile::exists(destination));
  }

  // Un lien planté sous le nom de la destination, vers un fichier ou vers rien : remplacer remplace le
  // lien lui-même ; refuser de remplacer refuse, lien vers rien compris. La cible ne change jamais.
  void lienPlanteJamaisSuivi_data() {
    QTest::addColumn<bool>("cibleExiste");
    QTest::addColumn<bool>("echouerSiExiste");
    QTest::newRow("vers un fichier, remplacé") << true << false;
    QTest::newRow("vers un fichier, refusé") << true << true;
    QTest::newRow("vers rien, remplacé") << false << false;
    QTest::newRow("vers rien, refusé") << false << true;
  }
  void lienPlanteJamaisSuivi() {
    QFETCH(bool, cibleExiste);
    QFETCH(bool, echouerSiExiste);
    // The target lives in another folder, away from the link and the source.
    QTemporaryDir ailleurs;
    const QString cible = ailleurs.filePath(QStringLiteral("notes.txt"));
    if (cibleExiste) QVERIFY(ecrire(cible, "mes notes"));
    QVERIFY(ecrire(chemin(QStringLiteral("livre.mdb")), "un livre"));
    const QString lien = chemin(QStringLiteral("notes.mdb"));
    // On Unix a link can be created even if its target does not exist. QFile::exists follows links
    // and says false for such a link, so an existence test alone would not notice that the name is
    // taken.
    QVERIFY(QFile::link(cible, lien));
    QString raison;
    const bool faite = ui::copierFichier(chemin(QStringLiteral("livre.mdb")), lien, echouerSiExiste, &raison);
    QCOMPARE(faite, !echouerSiExiste);
    // Also covers the dangling link: copying through it would have created the target.
    QCOMPARE(QFileInfo::exists(cible), cibleExiste);
    if (cibleExiste) QCOMPARE(test::contenuFichier(cible), QByteArray("mes notes"));
    // After a refusal the link is still there; after a replacement an ordinary file has taken its
    // name.
    QCOMPARE(QFileInfo(lien).isSymLink(), echouerSiExiste);
    if (faite) QCOMPARE(test::contenuFichier(lien), QByteArray("un livre"));
    else QVERIFY2(raison.contains(QStringLiteral("porte déjà ce nom")), qPrintable(raison));
  }

  // Le disque plein se dit comme tel, en français, d'après l'erreur que rend le système.
  void disquePleinDitCommeTel() {
    // On Linux this device accepts being opened but fails each write with the "no space left"
    // error, which gives a full disk without filling one.
    QFile plein(QStringLiteral("/dev/full"));
    if (!plein.open(QIODevice::WriteOnly)) QSKIP("pas de /dev/full ici");
    // Works on the descriptor opened by plein, which is declared first and therefore outlives it.
    data::Sortie sortie(plein.handle());
    QVERIFY(!sortie.ecrire(QByteArray(4096, 'x')));
    QCOMPARE(data::raisonSysteme(sortie.erreurSysteme()), QStringLiteral("le disque est plein"));
  }

  void copieVersUnDossierAbsent() {
    QVERIFY(ecrire(chemin(QStringLiteral("a")), "x"));
    QVERIFY(!ui::copierFichier(chemin(QStringLiteral("a")), chemin(QStringLiteral("Sauve/a.mdb")), false));
    // The missing folder must not be created as a side effect of the failed copy.
    QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("Sauve"))));
  }

  // Sans ~/.local/share, Qt poserait le fichier dans ./files/ du dossier courant en disant réussir.
  void corbeilleSansDossierDeDonnees() {
    const QByteArray homeAvant = qgetenv("HOME"), donneesAvant = qgetenv("XDG_DATA_HOME");
    const QString courantAvant = QDir::currentPath();
    QTemporaryDir maison, courant;
    qputenv("HOME", QFile::encodeName(maison.path()));
    // Without this variable, the data folder falls back to .local/share under HOME, here an empty
    // folder where it does not exist yet.
    qunsetenv("XDG_DATA_HOME");
    // An empty current folder makes a stray "files" directory detectable at the end.
    QDir::setCurrent(courant.path());
    const QString livre = chemin(QStringLiteral("Mon livre.mdb"));
    QVERIFY(ecrire(livre, "contenu du livre"));

    test::ServicesDeTest services;
    const bool ok = ui::supprimerFichier(nullptr, livre);

    // Restored before the result is checked, because a failing QVERIFY leaves the method at once
    // and later tests would inherit the changed folder and HOME.
    QDir::setCurrent(courantAvant);
    qputenv("HOME", homeAvant);
    if (!donneesAvant.isNull()) qputenv("XDG_DATA_HOME", donneesAvant);
    QVERIFY(ok);
    QVERIFY(!QFile::exists(livre));
    const QString dansLaCorbeille = maison.filePath(QStringLiteral(".local/share/Trash/files/Mon livre.mdb"));
    QCOMPARE(test::contenuFichier(dansLaCorbeille), QByteArray("contenu du livre"));
    // The trash keeps the file under files and its description under info; both are needed for a
    // desktop to restore it.
    QVERIFY(QFile::exists(maison.filePath(QStringLiteral(".local/share/Trash/info/Mon livre.mdb.trashinfo"))));
    QVERIFY(!QFileInfo::exists(courant.filePath(QStringLiteral("files"))));
    QVERIFY(services.messages.boites().isEmpty());
  }

  void corbeilleEnEchecLeDitEtRendFaux() {
    test::ServicesDeTest services;
    services.messages.repondre(ui::Reponse::Ok);
    const QString absent = chemin(QStringLiteral("absent.mdb"));
    QVERIFY(!ui::supprimerFichier(nullptr, absent));
    QCOMPARE(services.messages.boites().size(), 1);
    QCOMPARE(services.messages.derniere().icone, ui::Icone::Erreur);
    // The box must name the file concerned, written with the platform's separators.
    QVERIFY(services.messages.derniere().texte.contains(QDir::toNativeSeparators(absent)));
  }

  void sonAbsentDonneLeSonDuSysteme() {
    test::ServicesDeTest services;
    // The path points to a file that was never created: the system beep replaces it, with no
    // message.
    ui::etat().fichierSon = chemin(QStringLiteral("START.wav"));
    ui::jouerClic();
    QCOMPARE(services.sons.bips, 1);
    QVERIFY(services.messages.boites().isEmpty());
  }

  void sonSansPeripheriqueNiMessageNiBip() {
    test::ServicesDeTest services;
    ui::etat().fichierSon = QStringLiteral(QUELVANE_SOURCES "/assets/son/START.wav");
    for (int i = 0; i < 3; ++i) {  // des clics rapprochés : chacun reprend le son
      ui::jouerClic();
      QTest::qWait(20);
    }
    // The sound file exists this time, so the beep reserved for an absent file must stay at zero,
    // whatever the audio device does.
    QCOMPARE(services.sons.bips, 0);
    QVERIFY(services.messages.boites().isEmpty());
  }

#ifdef Q_OS_UNIX
  // Le programme est lancé tel quel avec ses arguments, sans interpréteur : rien n'est interprété.
  void programmeLanceSansInterpreteur() {
    // The space and semicolon would split this path into several commands if it ever passed
    // through a shell.
    const QString dossier = chemin(QStringLiteral("outils ; rm -rf x"));
    QVERIFY(QDir().mkpath(dossier));
    const QString trace = chemin(QStringLiteral("trace.txt"));
    const QString script = dossier + QStringLiteral("/hardinfo");
    // The fake program writes each argument it receives on its own line, which shows how they were
    // separated.
    QVERIFY(ecrire(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$TRACE_QUELVANE\"\n"));
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The child inherits the environment, and this is how the script learns where to write.
    qputenv("TRACE_QUELVANE", QFile::encodeName(trace));
    const QByteArray pathAvant = qgetenv("PATH");
    // Placed in front, so that the script is found before a hardinfo installed on the machine.
    qputenv("PATH", QFile::encodeName(dossier) + ':' + pathAvant);
    ui::ServiceProgrammes& programmes = ui::ServiceProgrammes::courant();
    const QString trouve = programmes.chercher(QStringLiteral("hardinfo"));
    // The search returned a full path, so PATH can be put back before the launch.
    qputenv("PATH", pathAvant);
    QCOMPARE(trouve, script);
    QVERIFY(programmes.demarrer(trouve, {QStringLiteral("deux mots"), QStringLiteral("$HOME;`id`")}));
    // The program runs on its own after demarrer returns, so its output is polled for up to 10
    // seconds. The text with the space stays one argument, and the dollar sign and backquotes come
    // out unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(test::contenuFichier(trace), QByteArray("deux mots\n$HOME;`id`\n"), 10000);
    QVERIFY(!programmes.demarrer(chemin(QStringLiteral("inexistant")), {}));
  }
#endif
};

QUELVANE_TEST_MAIN(TestServicesSysteme)
#include "test_services_systeme.moc"
