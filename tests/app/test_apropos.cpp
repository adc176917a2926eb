// La boîte A propos (version, Entrée et Échap, outil d'informations système) et l'écran d'accueil.
#include "app/FrmAbout.h"
#include "app/Logo.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quelvane;

namespace {
// Each key is written « path|value name », the form in which the double indexes its registry and
// records its reads.
const QString kCle1 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH");
const QString kCle2 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO");
}  // namespace

// Runs the box and the splash screen against test services: the doubles supply registry, files and
// PATH, and record launches, clicks and messages, which the tests then compare.
class TestAPropos : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ServicesEcransDeTest> services_;
  test::DoubleProgrammes& programmes() { return services_->coquille.programmes; }

  // A missing label gives « (absent) », so that it can't be mistaken for a label whose text is
  // empty.
  static QString texte(QWidget* w, const char* nom) {
    auto* l = w->findChild<QLabel*>(QString::fromUtf8(nom));
    return l ? l->text() : QStringLiteral("(absent)");
  }

 private slots:
  // Qt Test calls init() before each data row too, so click counts, reads and launches start
  // afresh for every row.
  void init() { services_ = std::make_unique<test::ServicesEcransDeTest>(); }
  void cleanup() { services_.reset(); }

  void contenuDeLaBoite() {
    app::FrmAbout boite;
    QCOMPARE(boite.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(boite.windowTitle(), QStringLiteral("A propos de Quelvane..."));
    QCOMPARE(texte(&boite, "lblTitle"), QStringLiteral("Quelvane"));
    QCOMPARE(texte(&boite, "lblVersion"), QStringLiteral("Version 1.0.1"));
    QCOMPARE(texte(&boite, "lblDescription"), QString());
    QVERIFY(texte(&boite, "lblCredits").contains(QStringLiteral("Game Icons (game-icons.net), CC BY 3.0")));
    QVERIFY(!boite.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    auto* ok = boite.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(boite.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("Infos &système..."));
    QVERIFY(!(boite.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  }

  void entreeEtEchapFerment_data() {
    QTest::addColumn<int>("touche");
    QTest::newRow("Entrée") << int(Qt::Key_Return);
    // Qt gives the keypad key its own code, so Key_Return alone would not cover it.
    QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter);
    QTest::newRow("Échap") << int(Qt::Key_Escape);
  }
  void entreeEtEchapFerment() {
    QFETCH(int, touche);
    app::FrmAbout boite;
    boite.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boite));
    // The key goes to the box itself, not to the OK button, so the box has to route it.
    QTest::keyClick(&boite, static_cast<Qt::Key>(touche));
    QVERIFY(!boite.isVisible());
    QCOMPARE(services_->coquille.clic.clics(), 1);  // c'est OK qui ferme, avec son clic
  }

  // Each row describes a machine, then the expected launch, registry reads in order and return
  // value. The system travels as an int and is cast back in infosSysteme().
  void infosSysteme_data() {
    QTest::addColumn<int>("systeme");
    QTest::addColumn<QStringList>("registre");  // « clé|valeur=texte »
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("path");      // « nom=chemin »
    QTest::addColumn<bool>("demarrageReussi");
    QTest::addColumn<QString>("lance");         // vide : rien n'est lancé
    QTest::addColumn<QStringList>("lectures");
    QTest::addColumn<bool>("resultat");
    const int win = int(app::Systeme::Windows), autre = int(app::Systeme::Autre);
    // fichiers is empty, yet the launch is expected: the path from the first value is used without
    // its presence being required. kCle2 is filled in to show that it is ignored, lectures holding
    // kCle1 alone.
    QTest::newRow("Windows : la première valeur suffit, la seconde n'est pas lue")
        << win << QStringList{kCle1 + QStringLiteral("=C:\\Outils\\msinfo.exe"), kCle2 + QStringLiteral("=C:\\Autre")}
        << QStringList{} << QStringList{} << true << QStringLiteral("C:\\Outils\\msinfo.exe") << QStringList{kCle1}
        << true;
    // The second value names a folder: C:\MSINFO plus \MSINFO32.EXE gives the path that must be
    // among fichiers.
    QTest::newRow("Windows : seconde valeur et MSINFO32.EXE présent")
        << win << QStringList{kCle2 + QStringLiteral("=C:\\MSINFO")} << QStringList{QStringLiteral("C:\\MSINFO\\MSINFO32.EXE")}
        << QStringList{} << true << QStringLiteral("C:\\MSINFO\\MSINFO32.EXE") << QStringList{kCle1, kCle2} << true;
    QTest::newRow("Windows : seconde valeur sans MSINFO32.EXE")
        << win << QStringList{kCle2 + QStringLiteral("=C:\\MSINFO")} << QStringList{} << QStringList{} << true
        << QString() << QStringList{kCle1, kCle2} << false;
    QTest::newRow("Windows : rien dans le registre") << win << QStringList{} << QStringList{} << QStringList{} << true
                                                     << QString() << QStringList{kCle1, kCle2} << false;
    // A failed start still counts as a launch in the double, and it ends the search: kCle2 isn't
    // read after it.
    QTest::newRow("Windows : l'outil nommé ne démarre pas")
        << win << QStringList{kCle1 + QStringLiteral("=C:\\x.exe")} << QStringList{} << QStringList{} << false
        << QStringLiteral("C:\\x.exe") << QStringList{kCle1} << false;
    // gnome-system-monitor is listed first here but hardinfo is expected, so the order of
    // preference is the program's, not that of this column.
    QTest::newRow("ailleurs : le premier outil connu trouvé")
        << autre << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("gnome-system-monitor=/usr/bin/gnome-system-monitor"),
                       QStringLiteral("hardinfo=/opt/bin/hardinfo")}
        << true << QStringLiteral("/opt/bin/hardinfo") << QStringList{} << true;
    QTest::newRow("ailleurs : un outil plus loin dans la liste")
        << autre << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("xfce4-taskmanager=/usr/bin/xfce4-taskmanager")} << true
        << QStringLiteral("/usr/bin/xfce4-taskmanager") << QStringList{} << true;
    // lectures stays empty in the rows of this system: the registry must not be consulted there.
    QTest::newRow("ailleurs : aucun outil") << autre << QStringList{} << QStringList{} << QStringList{} << true
                                            << QString() << QStringList{} << false;
    QTest::newRow("ailleurs : l'outil trouvé ne démarre pas")
        << autre << QStringList{} << QStringList{} << QStringList{QStringLiteral("kinfocenter=/usr/bin/kinfocenter")}
        << false << QStringLiteral("/usr/bin/kinfocenter") << QStringList{} << false;
  }
  void infosSysteme() {
    QFETCH(int, systeme);
    QFETCH(QStringList, registre);
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, path);
    QFETCH(bool, demarrageReussi);
    QFETCH(QString, lance);
    QFETCH(QStringList, lectures);
    QFETCH(bool, resultat);
    // Only the first « = » separates: section(0, 0) keeps the key and section(1) all the rest, so
    // « SOFTWARE\...|PATH=C:\x.exe » gives C:\x.exe, and a value may itself contain « = ».
    for (const QString& r : registre) programmes().registre.insert(r.section(u'=', 0, 0), r.section(u'=', 1));
    for (const QString& f : fichiers) programmes().fichiers.insert(f);
    for (const QString& p : path) programmes().path.insert(p.section(u'=', 0, 0), p.section(u'=', 1));
    programmes().reponseDemarrage = demarrageReussi;

    QCOMPARE(app::demarrerInfosSysteme(programmes(), static_cast<app::Systeme>(systeme)), resultat);
    QStringList lances;
    for (const auto& d : programmes().demarrages) {
      lances << d.programme;
      QVERIFY(d.arguments.isEmpty());
    }
    // An empty lance becomes an empty list, not a list of one empty string; otherwise exactly one
    // launch is required, so a second attempt fails the row.
    QCOMPARE(lances, lance.isEmpty() ? QStringList{} : QStringList{lance});
    QCOMPARE(programmes().lectures, lectures);
  }

  // No registry value, file or tool is declared, so the search finds nothing and the button falls
  // back to the message.
  void boutonInfosSystemeSansOutil() {
    app::FrmAbout boite;
    boite.show();
    services_->services.messages.repondre(ui::Reponse::Ok);
    QTest::mouseClick(boite.findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
    QCOMPARE(services_->coquille.clic.clics(), 1);
    QCOMPARE(services_->services.messages.boites().size(), 1);
    const ui::Message& m = services_->services.messages.derniere();
    QCOMPARE(m.texte, QStringLiteral("Les informations sur le système ne sont pas disponibles pour l'instant"));
    QCOMPARE(m.icone, ui::Icone::Aucune);
    QCOMPARE(m.boutons, ui::Boutons::Ok);
    QCOMPARE(m.titre, QStringLiteral("Quelvane"));
    QVERIFY(boite.isVisible());  // la boîte reste ouverte
  }

  void ecranDAccueil() {
    app::Logo logo;
    QCOMPARE(logo.objectName(), QStringLiteral("Logo"));
    QVERIFY(logo.windowFlags() & Qt::SplashScreen);  // hors de la barre des tâches, sans boutons de titre
    QVERIFY(logo.parentWidget() == nullptr);         // hors du cadre
    QCOMPARE(texte(&logo, "lblVersion"), QStringLiteral("Version 1.0.1"));
    QCOMPARE(texte(&logo, "lblProductName"), QStringLiteral("Quelvane"));
    QCOMPARE(texte(&logo, "lblPlatform"), QStringLiteral("Pour Windows 95 ou +"));
    QCOMPARE(texte(&logo, "lblWarning"), QStringLiteral("Avertissement :"));
    const QFont titre = logo.findChild<QLabel*>(QStringLiteral("lblProductName"))->font();
    QCOMPARE(titre.pointSizeF(), 28.5);
    QVERIFY(titre.bold());
    // QFontInfo reports the family really used, where QFont would only repeat the one asked for; a
    // substitute font fails here.
    QCOMPARE(QFontInfo(titre).family(), QStringLiteral("Liberation Serif"));
    logo.show();
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // One pixel of slack covers QRect::center(), which works in whole pixels: 800 pixels starting
    // at 0 have their center at 399, not 399.5.
    QVERIFY(qAbs(logo.geometry().center().x() - ecran.center().x()) <= 1);
    QVERIFY(qAbs(logo.geometry().center().y() - ecran.center().y()) <= 1);
  }
};

QUELVANE_TEST_MAIN(TestAPropos)
#include "test_apropos.moc"
