// Le démarrage : une seule copie à la fois, le dossier Sauve, l'écran d'accueil, le cadre seul,
// et les bases ouvertes seulement au premier « &Commencer ».
#include "data/Base.h"
#include "ui/Etat.h"
#include "app/Fond.h"
#include "app/Lancement.h"
#include "app/Ouverture.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMdiArea>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quelvane;

namespace {

// Looks only among top-level windows and returns the first whose object name matches, or null.
// Visibility is not tested, so a hidden window is still found: null therefore says more than "not
// on screen", and callers that care about display check isVisible themselves.
QWidget* fenetreDeNom(const QString& nom) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == nom) return w;
  return nullptr;
}

}  // namespace

// Qt Test runs each slot between init and cleanup, so a case starts with its own program folder
// and services. Cases differ mainly in what they put in that folder before calling demarrer.
class TestLancement : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProgrammeDeTest> programme_;
  // messages() reads through this pointer, so it can be used only between init and cleanup.
  std::unique_ptr<test::ServicesEcransDeTest> services_;

  // The default wait of 0 ms keeps the cases short; only the splash case asks for a real one, of
  // 1000 ms.
  app::OptionsLancement options(int attente = 0) const {
    return {programme_->chemin(), std::chrono::milliseconds(attente)};
  }
  test::DoubleMessages& messages() { return services_->services.messages; }

 private slots:
  void init() {
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    // ui::etat() is shared by all the cases of the process, so a sound path set by an earlier
    // start would otherwise still be there.
    ui::etat().fichierSon.clear();
  }
  void cleanup() {
    // The bases are files of the folder supplied by programme_, so they are closed before that
    // object goes.
    ui::etat().donnees.fermer();
    services_.reset();
    programme_.reset();
  }

  // Une base du dossier portable en lecture seule : le joueur apprend ce qui a été trouvé et d'où le
  // programme prendrait ses données ; Non arrête tout sans rien créer, Oui part du dossier personnel.
  void baseEnLectureSeuleDansLeDossierPortable_data() {
    QTest::addColumn<bool>("continuer");
    QTest::newRow("Non : le programme s'arrête") << false;
    QTest::newRow("Oui : le dossier personnel") << true;
  }
  void baseEnLectureSeuleDansLeDossierPortable() {
    QFETCH(bool, continuer);
    QTemporaryDir personnel;
    app::OptionsLancement o = options();
    // The path is a child of the temporary folder that does not exist yet; finding it later proves
    // that the start created it.
    o.dossierXdg = personnel.filePath(QStringLiteral("Quelvane"));
    // The lambda below captures nothing and can reach the path only because it is static. The
    // value is assigned separately since each data row has a new program folder, while a static
    // initialiser would run once.
    static QString interdit;
    interdit = QDir::cleanPath(programme_->fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    // Only this one path is reported as not writable; the file's real permissions stay untouched.
    // Both sides are cleaned so that a doubled separator cannot make the comparison miss.
    o.peutEcrire = [](const QString& chemin) { return QDir::cleanPath(chemin) != interdit; };
    // The answer must be given before demarrer, because the question is asked during that call.
    messages().repondre(continuer ? ui::Reponse::Oui : ui::Reponse::Non);
    app::Lancement lancement(o);
    app::Fond* fond = lancement.demarrer();
    QVERIFY(!messages().boites().isEmpty());
    const ui::Message& question = messages().boites().first();
    QCOMPARE(question.boutons, ui::Boutons::OuiNon);
    QVERIFY2(question.texte.contains(QDir::toNativeSeparators(interdit)) &&
                 question.texte.contains(QDir::toNativeSeparators(o.dossierXdg)),
             qPrintable(question.texte));
    // One flag drives both outcomes: false expects a null frame and no personal folder, true
    // expects a frame and a created folder.
    QCOMPARE(fond != nullptr, continuer);
    QCOMPARE(QFileInfo::exists(o.dossierXdg), continuer);
    if (continuer) QCOMPARE(QDir::cleanPath(ui::etat().cheminDonnees), QDir::cleanPath(o.dossierXdg + QStringLiteral("/BDonnées")));
  }

  void deuxiemeCopieRefusee() {
    app::Lancement premier(options());
    QVERIFY(premier.demarrer());
    // The first start has created Sauve. Removing it here lets the check further down show that
    // the refused copy does not create it again.
    QVERIFY(QDir(programme_->fichier(QStringLiteral("Sauve"))).removeRecursively());
    // Counted once the first copy is on screen, so any window added by the second one changes the
    // total.
    const auto fenetres = QApplication::topLevelWidgets().size();

    messages().repondre(ui::Reponse::Ok);
    app::Lancement second(options());
    QVERIFY(second.demarrer() == nullptr);
    QCOMPARE(messages().boites().size(), 1);
    const ui::Message& boite = messages().derniere();
    QCOMPARE(boite.texte, QStringLiteral("Ce programme est déjà ouvert"));
    QCOMPARE(boite.icone, ui::Icone::Avertissement);
    QCOMPARE(boite.boutons, ui::Boutons::Ok);
    QCOMPARE(boite.titre, QStringLiteral("Quelvane"));
    // Rien d'autre : ni écran d'accueil, ni cadre, ni dossier Sauve.
    QCOMPARE(QApplication::topLevelWidgets().size(), fenetres);
    QVERIFY(second.fond() == nullptr);
    QVERIFY(!QFileInfo::exists(programme_->fichier(QStringLiteral("Sauve"))));
    QVERIFY(premier.fond()->isVisible());
  }

  void copieVivanteProtegeeQuelQueSoitLAgeDuVerrou() {
    QLockFile tenu(app::cheminVerrou(programme_->chemin()));
    QVERIFY(tenu.tryLock(0));
    QFile verrou(app::cheminVerrou(programme_->chemin()));
    // ReadWrite keeps the content written by QLockFile, notably the process number; WriteOnly
    // would truncate it.
    QVERIFY(verrou.open(QIODevice::ReadWrite));
    // QLockFile can treat a lock as stale by its age, 30 seconds by default. Two days is far
    // beyond that, so the start is refused only if the age is ignored while the holder lives.
    QVERIFY(verrou.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    verrou.close();

    messages().repondre(ui::Reponse::Ok);
    app::Lancement lancement(options());
    QVERIFY(lancement.demarrer() == nullptr);
    QCOMPARE(messages().derniere().texte, app::kDejaOuvert);
  }

  void verrouDUneCopieTueeRepris() {
    // Le verrou tel que le laisse une copie tuée : le numéro d'un processus qui n'existe plus.
    QProcess mort;
    mort.start(QStringLiteral("true"), {});
    QVERIFY(mort.waitForStarted());
    // Read while the process is known, since processId returns 0 once it has finished. The wait
    // that follows then makes sure the number belongs to a dead process.
    const qint64 pid = mort.processId();
    QVERIFY(mort.waitForFinished());
    QFile verrou(app::cheminVerrou(programme_->chemin()));
    QVERIFY(verrou.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is the layout QLockFile reads: process number, application name, host name, one per
    // line. The host must be this machine, because a process number can only be checked locally.
    verrou.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                 QSysInfo::machineHostName().toUtf8() + '\n');
    verrou.close();

    app::Lancement lancement(options());
    QVERIFY(lancement.demarrer());
    QVERIFY(messages().boites().isEmpty());
    // getLockInfo reads the file without taking the lock. Finding our own process number there
    // shows that the dead copy's entry was replaced, not merely ignored.
    QLockFile autre(app::cheminVerrou(programme_->chemin()));
    qint64 tenant = 0;
    QString hote, appli;
    QVERIFY(autre.getLockInfo(&tenant, &hote, &appli));
    QCOMPARE(tenant, QCoreApplication::applicationPid());
  }

  void deuxDossiersDuProgrammeNeSeGenentPas() {
    app::Lancement premier(options());
    QVERIFY(premier.demarrer());
    test::ProgrammeDeTest autre;
    // The lock path is derived from the program folder, so another folder gives another lock and
    // both copies can run, even inside one process.
    app::Lancement second({autre.chemin(), std::chrono::milliseconds(0)});
    QVERIFY(second.demarrer());
    QVERIFY(messages().boites().isEmpty());
  }

  void verrouRelacheALaFin() {
    { app::Lancement premier(options()); QVERIFY(premier.demarrer()); }
    // The inner block has destroyed the first Lancement by now. Starting again without a message
    // shows that the lock lasts no longer than that object.
    app::Lancement second(options());
    QVERIFY(second.demarrer());
    QVERIFY(messages().boites().isEmpty());
  }

  void sauveCreeQuandIlManque() {
    // Checks the starting point: if the test folder already held Sauve, the case would pass
    // without anything being created.
    QVERIFY(!QFileInfo::exists(programme_->fichier(QStringLiteral("Sauve"))));
    app::Lancement lancement(options());
    QVERIFY(lancement.demarrer());
    QVERIFY(QFileInfo(programme_->fichier(QStringLiteral("Sauve"))).isDir());
    QVERIFY(messages().boites().isEmpty());
  }

  void sauveExistantLaisseIntact() {
    QVERIFY(QDir(programme_->chemin()).mkdir(QStringLiteral("Sauve")));
    QFile livre(programme_->fichier(QStringLiteral("Sauve/Grimoire.mdb")));
    QVERIFY(livre.open(QIODevice::WriteOnly));
    livre.write("livre de sorts");
    livre.close();
    app::Lancement lancement(options());
    QVERIFY(lancement.demarrer());
    // The listing shows that nothing was added or removed, and the content check after it that the
    // book was not rewritten.
    QCOMPARE(QDir(programme_->fichier(QStringLiteral("Sauve"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Grimoire.mdb")});
    QCOMPARE(test::contenuFichier(programme_->fichier(QStringLiteral("Sauve/Grimoire.mdb"))),
             QByteArray("livre de sorts"));
  }

  void sauveImpossibleDitPourquoiEtContinue() {
    QFile gene(programme_->fichier(QStringLiteral("Sauve")));  // un fichier à la place du dossier
    QVERIFY(gene.open(QIODevice::WriteOnly));
    gene.close();
    messages().repondre(ui::Reponse::Ok);
    app::Lancement lancement(options());
    app::Fond* fond = lancement.demarrer();
    QCOMPARE(messages().boites().size(), 1);
    const ui::Message& boite = messages().derniere();
    QCOMPARE(boite.icone, ui::Icone::Avertissement);
    QCOMPARE(boite.titre, QStringLiteral("Quelvane"));
    QVERIFY2(boite.texte.contains(QDir::toNativeSeparators(programme_->fichier(QStringLiteral("Sauve")))),
             qPrintable(boite.texte));
    QVERIFY2(boite.texte.contains(QStringLiteral("un fichier porte déjà ce nom")), qPrintable(boite.texte));
    QVERIFY(boite.texte.contains(QStringLiteral("enregistrement d'un livre")));
    QVERIFY(fond && fond->isVisible());  // le démarrage continue
    // The blocking file must still be a file: the start may complain about it but not delete it to
    // make room for the folder.
    QVERIFY(QFileInfo(programme_->fichier(QStringLiteral("Sauve"))).isFile());
  }

  void logoPendantLAttentePuisLeCadreSeul() {
    // Both flags start at the value that fails, so the case cannot pass if the timer never fires.
    bool logoVu = false, cadreVu = true;
    // The timer fires inside demarrer, which must therefore process events while it waits. At 300
    // ms of the 1000 ms wait, the logo should be up and the frame not yet created.
    QTimer::singleShot(300, [&] {
      QWidget* logo = fenetreDeNom(QStringLiteral("Logo"));
      logoVu = logo && logo->isVisible();
      cadreVu = fenetreDeNom(QStringLiteral("Fond")) != nullptr;
    });
    QElapsedTimer chrono;
    chrono.start();
    app::Lancement lancement(options(1000));
    app::Fond* fond = lancement.demarrer();
    QVERIFY(chrono.elapsed() >= 1000);
    QVERIFY(logoVu);
    QVERIFY(!cadreVu);
    // Since fenetreDeNom also finds hidden windows, the splash must be gone, not just hidden.
    QVERIFY(fenetreDeNom(QStringLiteral("Logo")) == nullptr);
    QVERIFY(fond);
    QCOMPARE(fond->windowTitle(), QStringLiteral("Quelvane"));
    QVERIFY(fond->isVisible());
    QVERIFY(fond->isMaximized());
    // No child window yet: the menu comes only with commencer.
    QVERIFY(fond->zone()->subWindowList().isEmpty());
    QCOMPARE(ui::etat().cheminDonnees, programme_->chemin() + QStringLiteral("/BDonnées/"));
    QCOMPARE(ui::etat().fichierSon, programme_->chemin() + QStringLiteral("/START.wav"));
  }

  void basesOuvertesAuPremierCommencerSeulement() {
    app::Lancement lancement(options());
    app::Fond* fond = lancement.demarrer();
    QVERIFY(!ui::etat().donnees.ouvertes());
    fond->commencer();
    // Checked straight after the call, without waiting: commencer must return with the bases
    // already open.
    QVERIFY(ui::etat().donnees.ouvertes());
    QVERIFY(messages().boites().isEmpty());
  }

  // Les bases s'ouvrent pendant que le menu se compose : l'échec est dit au premier « &Commencer »,
  // avec le texte du moteur, comme une ouverture faite d'un coup, et le menu n'apparaît pas.
  void echecDOuvertureDitAuPremierCommencer_data() {
    QTest::addColumn<QString>("panne");
    QTest::addColumn<QString>("prefixe");
    QTest::addColumn<QString>("texte");
    // A missing file and a missing table are announced with different prefixes; the second row
    // also expects the SQLite message itself to reach the player.
    QTest::newRow("fichier manquant") << "fichier" << ui::kPrefixeErreurBase << "";
    QTest::newRow("table manquante") << "table" << ui::kPrefixeErreurEnregistrement << "no such table: TempDieu";
  }
  void echecDOuvertureDitAuPremierCommencer() {
    QFETCH(QString, panne);
    QFETCH(QString, prefixe);
    QFETCH(QString, texte);
    // The damage is done before Lancement is built, so the opening meets it whenever it begins.
    if (panne == u"fichier") {
      QVERIFY(QFile::remove(programme_->fichier(QStringLiteral("BDonnées/Sorts.mdb"))));
    } else {
      // liste lives only until the end of this block, before the program starts on the same file.
      auto liste = data::Base::ouvrir(programme_->fichier(QStringLiteral("BDonnées/Liste.mdb")));
      liste->executer(QStringLiteral("DROP TABLE TempDieu"));
    }
    app::Lancement lancement(options());
    app::Fond* fond = lancement.demarrer();
    QVERIFY(fond);
    // The start itself must stay silent and not ask to end, even though the bases cannot be
    // opened.
    QVERIFY(messages().boites().isEmpty());
    QVERIFY(!services_->services.fin.termine());

    messages().repondre(ui::Reponse::Ok);
    fond->commencer();
    QCOMPARE(messages().boites().size(), 1);
    QVERIFY(messages().derniere().texte.startsWith(prefixe));
    QVERIFY2(messages().derniere().texte.contains(texte), qPrintable(messages().derniere().texte));
    QCOMPARE(messages().derniere().icone, ui::Icone::Erreur);
    // The test double records exit codes, which lets the case go on after a fatal error. The list
    // must hold exactly one code, 1: a second request to end would fail here.
    QCOMPARE(services_->services.fin.codes, QList<int>{1});
    QVERIFY(!ui::etat().donnees.ouvertes());
    // Le menu principal n'apparaît pas sur un échec fatal.
    const ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    // Two states are accepted: the menu was never loaded, or it was loaded and remains hidden.
    QVERIFY(menu == nullptr || !menu->estAffiche());
  }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included after the class, as on
// the next line.
QUELVANE_TEST_MAIN(TestLancement)
#include "test_lancement.moc"
