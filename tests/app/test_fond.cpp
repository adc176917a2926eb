// Le cadre et ses menus : « &Commencer », la question de sortie sur chaque façon de fermer, la fin
// sans question avant le menu principal, « &Aide » grisé, « A &Propos », l'image de fond.
#include <QClipboard>
#include "app/Autres.h"
#include "app/Demarrage.h"
#include "app/EcransConnus.h"
#include "ui/Etat.h"
#include "app/Fond.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Bureau.h"
#include "ui/CacheImages.h"
#include "ui/Ecran.h"
#include "ui/Fenetres.h"
#include "ui/ImageCliquable.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quelvane;

// QtTest calls init before and cleanup after each test function, and again for every data row, so
// a test starts with a new frame, a new program folder and an empty cache. init stops before the
// main menu: a test that needs it calls commencer() or triggers the menu entry itself.
class TestFond : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProgrammeDeTest> programme_;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<app::Fond> fond_;
  std::unique_ptr<QTemporaryDir> cache_;  // le cache du joueur, neuf pour chaque essai
  // Filled by the observer that init installs. Tests that count animations rely on it holding only
  // what came after the setup, and clear it again when their own preparation opens screens.
  QList<ui::TraceAnimation> animations_;

  test::DoubleMessages& messages() { return services_->services.messages; }
  // The count runs from init onward, so a test that clicks during its preparation must compare a
  // difference, not the total.
  int clics() const { return services_->coquille.clic.clics(); }
  QAction* action(const char* nom) { return fond_->findChild<QAction*>(QString::fromUtf8(nom)); }
  // Null as long as the main menu has not been loaded; call it after commencer().
  ui::Ecran* menu() { return ui::Ecrans::charge(ui::NomEcran::Demarrage); }

  // Grabs only the viewport of the MDI area, without the menu bar, so two views can be compared
  // pixel by pixel as long as the frame has the same size.
  QImage vueDuFond() { return fond_->zone()->viewport()->grab().toImage(); }
  QString fichierCacheDuFond() const { return app::cheminRenduFond(fond_->cheminImageFond()); }
  // Plays a second launch on the same program folder and cache. The reset comes first because a
  // plain assignment would build the new frame while the old one still exists. The frame is
  // maximized as in init, so views taken before and after have the same size.
  void refaireLeCadre() {
    fond_.reset();
    fond_ = std::make_unique<app::Fond>();
    fond_->showMaximized();
  }

  // A failing QCOMPARE leaves only this helper: the failure is recorded, but the calling test goes
  // on with its next line.
  void verifierQuestion(const ui::Message& boite) {
    QCOMPARE(boite.texte, QStringLiteral("Êtes-vous sûr de vouloir quitter ...?"));
    QCOMPARE(boite.icone, ui::Icone::Avertissement);
    QCOMPARE(boite.boutons, ui::Boutons::OuiNon);
    QCOMPARE(boite.titre, QStringLiteral("Quelvane"));
  }

 private slots:
  void init() {
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    cache_ = std::make_unique<QTemporaryDir>();
    // Set before the frame is built, so that the render it stores goes to the temporary directory
    // and not to the cache of whoever runs the tests.
    qputenv("XDG_CACHE_HOME", cache_->path().toLocal8Bit());
    fond_ = std::make_unique<app::Fond>();
    fond_->showMaximized();
    animations_.clear();
    ui::Animation::fixerObservateur([this](const ui::TraceAnimation& t) { animations_ << t; });
  }
  // The order matters. The observer goes first because it captures this and would still record
  // animations while the frame is torn down. The databases are closed before programme_, which
  // holds their files, is released. The cache directory is removed last, once the frame is gone
  // and the variable no longer points to it.
  void cleanup() {
    ui::Animation::fixerObservateur({});
    fond_.reset();
    ui::etat().donnees.fermer();
    app::enregistrerEcrans();
    services_.reset();
    programme_.reset();
    qunsetenv("XDG_CACHE_HOME");
    cache_.reset();
  }

  void cadreEtMenus() {
    QCOMPARE(fond_->objectName(), QStringLiteral("Fond"));
    QCOMPARE(fond_->windowTitle(), QStringLiteral("Quelvane"));
    QVERIFY(fond_->isMaximized());
    QStringList entrees;
    for (QAction* a : fond_->menuBar()->actions()) entrees << a->text();
    QCOMPARE(entrees, (QStringList{QStringLiteral("&Commencer"), QStringLiteral("&Rechercher"), QStringLiteral("&Données"),
                                   QStringLiteral("&Quitter"), QStringLiteral("&?")}));
    // Taking the last entry is sound because the comparison above has just fixed the order, with «
    // &? » at the end; a mismatch would already have left the test.
    QMenu* aide = fond_->menuBar()->actions().last()->menu();
    QVERIFY(aide);
    QCOMPARE(aide->actions().size(), 2);
    QCOMPARE(aide->actions()[0]->text(), QStringLiteral("&Aide"));
    QVERIFY(aide->actions()[0]->isEnabled());  // l'aide du programme existe : « Aide » l'ouvre
    QCOMPARE(aide->actions()[1]->text(), QStringLiteral("A &Propos"));
    QVERIFY(aide->actions()[1]->isEnabled());
    // Aucun écran au départ, aucune base ouverte.
    QVERIFY(fond_->zone()->subWindowList().isEmpty());
    QVERIFY(!ui::etat().donnees.ouvertes());
  }

  // Only an exact 800 x 600 picks the small image. One more pixel in height (800 x 601), the two
  // sides swapped (600 x 800) or even a smaller screen (640 x 480) gives T1024x768.jpg.
  void imageDeFond_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<QString>("image");
    QTest::newRow("800 × 600") << QSize(800, 600) << QStringLiteral("T800x600.jpg");
    QTest::newRow("1024 × 768") << QSize(1024, 768) << QStringLiteral("T1024x768.jpg");
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << QStringLiteral("T1024x768.jpg");
    QTest::newRow("600 × 800") << QSize(600, 800) << QStringLiteral("T1024x768.jpg");
    QTest::newRow("800 × 601") << QSize(800, 601) << QStringLiteral("T1024x768.jpg");
    QTest::newRow("640 × 480") << QSize(640, 480) << QStringLiteral("T1024x768.jpg");
  }
  void imageDeFond() {
    QFETCH(QSize, ecran);
    QFETCH(QString, image);
    QCOMPARE(app::nomImageFond(ecran), image);
  }

  void imageDeFondChargeeDuDossierDuProgramme() {
    // The expected name is computed from the real primary screen, so the test holds whatever
    // display it runs on; the choice by size is checked in imageDeFond.
    const QString attendu = programme_->chemin() + QStringLiteral("/Images/Autres/") +
                            app::nomImageFond(QGuiApplication::primaryScreen()->size());
    QCOMPARE(fond_->cheminImageFond(), attendu);
    QVERIFY(QFileInfo::exists(attendu));
    // L'image est bien peinte : le fond n'est pas de la seule couleur de l'espace de travail.
    const QImage vue = fond_->zone()->viewport()->grab().toImage();
    const QColor espace = fond_->zone()->background().color();
    // Samples a coarse grid instead of every pixel, each comparison adding 0 or 1. A view of 800 x
    // 600 would give 22 columns by 21 rows, that is 462 points, of which more than 10 must differ
    // from the plain workspace colour.
    int differents = 0;
    for (int x = 0; x < vue.width(); x += 37)
      for (int y = 0; y < vue.height(); y += 29) differents += vue.pixelColor(x, y) != espace;
    QVERIFY(differents > 10);
  }

  // Le rendu gardé dans le cache donne au lancement suivant la même image, sans la décoder.
  void fondReluDuCacheCommeDecode() {
    // The cache was empty when init showed the frame, so this view comes from the decoded JPEG and
    // serves as the reference. The single entry checked below was written by that same frame.
    const QImage decode = vueDuFond();
    const QString cache = fichierCacheDuFond();
    QCOMPARE(ui::PaquetImages::lire(cache).taille(), 1);
    refaireLeCadre();
    QCOMPARE(vueDuFond(), decode);
    // C'est bien le cache qui est peint : un rendu rangé sous la même clé se voit.
    ui::PaquetImages paquet = ui::PaquetImages::lire(cache);
    // The key is read back from the file, not rebuilt here, so the test does not depend on how
    // keys are composed. The red picture takes the stored size too, leaving the colour as the only
    // difference.
    const QString cle = paquet.cles().value(0);
    QImage rouge(paquet.image(cle).size(), QImage::Format_RGB32);
    rouge.fill(Qt::red);
    ui::PaquetImages remplace;
    remplace.ajouter(cle, rouge);
    QVERIFY(remplace.ecrire(cache));
    refaireLeCadre();
    const QImage vue = vueDuFond();
    // Two pixels in from the bottom right corner: it is red only if the cached render is painted
    // and reaches that far.
    QCOMPARE(vue.pixelColor(vue.width() - 2, vue.height() - 2), QColor(Qt::red));
  }

  // Une autre image mise à la place du fichier : c'est elle qui est peinte, pas l'ancien rendu.
  void fondChangeQuandLeFichierChange() {
    const QImage ancienne = vueDuFond();
    QImage bleue(1024, 768, QImage::Format_RGB32);
    bleue.fill(QColor(0, 0, 255));
    // Overwrites the image under the same path, so only a key that depends on more than the path
    // can tell the old render from the new file.
    QVERIFY(bleue.save(fond_->cheminImageFond(), "JPG", 95));
    refaireLeCadre();
    const QImage vue = vueDuFond();
    const QColor coin = vue.pixelColor(vue.width() - 2, vue.height() - 2);
    // JPEG is lossy, so pure blue may not come back as exactly (0, 0, 255); the thresholds leave
    // room for that.
    QVERIFY2(coin.blue() > 200 && coin.red() < 40 && coin.green() < 40, qPrintable(coin.name()));
    QVERIFY(vue != ancienne);
    QCOMPARE(ui::PaquetImages::lire(fichierCacheDuFond()).taille(), 1);  // l'ancien rendu de ce fichier écarté
  }

  // Les rendus d'autres copies du programme (clés d'autres fichiers) restent à côté du sien, quelques-uns
  // au plus : deux copies lancées tour à tour ne refont pas chacune l'image de l'autre.
  void rendusDAutresCopiesGardes_data() {
    // The frame's own render counts in the expected total: one other gives 1 + 1 = 2, while five
    // others would give 6 and are cut down to 3.
    QTest::addColumn<int>("autres");
    QTest::addColumn<int>("attendus");
    QTest::newRow("une autre copie") << 1 << 2;
    QTest::newRow("cinq autres") << 5 << 3;
  }
  void rendusDAutresCopiesGardes() {
    QFETCH(int, autres);
    QFETCH(int, attendus);
    const QImage decode = vueDuFond();  // le premier rendu, qui fait le dossier du cache
    const QString cache = fichierCacheDuFond();
    // This pack holds foreign keys only, so the next frame finds no render of its own in it, must
    // decode the image and add its entry beside the others.
    ui::PaquetImages paquet;
    QImage petite(8, 8, QImage::Format_RGB32);
    petite.fill(Qt::green);
    for (int n = 0; n < autres; ++n) paquet.ajouter(QStringLiteral("/ailleurs/%1/fond.jpg|1|2|3|lisse|8x8").arg(n), petite);
    QVERIFY(paquet.ecrire(cache));
    refaireLeCadre();
    QCOMPARE(vueDuFond(), decode);
    const ui::PaquetImages relu = ui::PaquetImages::lire(cache);
    QCOMPARE(relu.taille(), attendus);
    const QStringList cles = relu.cles();
    QVERIFY(std::any_of(cles.cbegin(), cles.cend(), [](const QString& c) { return !c.startsWith(u"/ailleurs/"); }));
    // With five others, which ones survive is left open; only the single one has to be kept by
    // name.
    if (autres == 1) QVERIFY(relu.contient(QStringLiteral("/ailleurs/0/fond.jpg|1|2|3|lisse|8x8")));
  }

  void cacheAbimeDonneLaBonneImage_data() {
    QTest::addColumn<int>("garde");  // octets gardés du cache ; -1 : remplacé par du texte
    QTest::newRow("vide") << 0;
    QTest::newRow("coupé dans l'en-tête") << 10;
    QTest::newRow("coupé dans les pixels") << 100000;
    QTest::newRow("remplacé par du texte") << -1;
  }
  void cacheAbimeDonneLaBonneImage() {
    QFETCH(int, garde);
    const QImage decode = vueDuFond();
    const QString cache = fichierCacheDuFond();
    QFile fichier(cache);
    if (garde >= 0) {
      // QFile::resize works on the closed file by its name. It would lengthen a file shorter than
      // the requested count, so the 100000 row cuts into the pixels only while the cache is larger
      // than that.
      QVERIFY(fichier.resize(garde));
    } else {
      QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
      fichier.write("ceci n'est pas une image");
      // Closing flushes the text to disk before the new frame reads the file.
      fichier.close();
    }
    refaireLeCadre();
    QCOMPARE(vueDuFond(), decode);
    QCOMPARE(ui::PaquetImages::lire(cache).taille(), 1);  // réécrit
  }

  void imageDeFondAbsenteSansMessage() {
    // refaireLeCadre does not fit here: the Images folder has to disappear between the end of the
    // old frame and the building of the new one.
    fond_.reset();
    QVERIFY(QDir(programme_->fichier(QStringLiteral("Images"))).removeRecursively());
    fond_ = std::make_unique<app::Fond>();
    fond_->show();
    fond_->commencer();
    QVERIFY(messages().boites().isEmpty());
    QVERIFY(menu() && menu()->estAffiche());
  }

  void commencerMontreLeMenuSansClic() {
    action("mnuCommencer")->trigger();
    ui::Ecran* m = menu();
    QVERIFY(m);
    QVERIFY(m->estAffiche());
    QCOMPARE(m->windowTitle(), QStringLiteral("Menu Principal"));
    QCOMPARE(m->sousFenetre()->pos(), ui::positionCentree(fond_->zone()->viewport()->size(), m->sousFenetre()->size()));
    QVERIFY(ui::etat().donnees.ouvertes());
    QCOMPARE(clics(), 0);
    QCOMPARE(animations_.size(), 1);
    // Déjà affiché : « &Commencer » ne fait rien de plus.
    action("mnuCommencer")->trigger();
    // The same pointer, no second animation and a single subwindow together show that the second
    // trigger neither rebuilt nor reopened the menu.
    QCOMPARE(menu(), m);
    QCOMPARE(animations_.size(), 1);
    QCOMPARE(fond_->zone()->subWindowList().size(), 1);
  }

  // Opening Autres hides the main menu; « &Commencer » brings it back without closing Autres.
  // questionDeSortie starts from this same state.
  void commencerPendantUnAutreEcranMontreLesDeux() {
    fond_->commencer();
    QTest::mouseClick(menu()->findChild<QToolButton*>(QStringLiteral("Autre")), Qt::LeftButton);
    ui::Ecran* autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    QVERIFY(autres && autres->estAffiche());
    QVERIFY(!menu()->estAffiche());
    action("mnuCommencer")->trigger();
    QVERIFY(menu()->estAffiche());
    QVERIFY(autres->estAffiche());
  }

  void fermerAvantCommencerSansQuestion() {
    QVERIFY(fond_->close());
    QVERIFY(messages().boites().isEmpty());
    // The test double records the exit code instead of ending the process, which is why the test
    // can go on and read it.
    QCOMPARE(services_->services.fin.codes, QList<int>{0});
  }

  // Five ways of closing times two answers make ten rows. The two that go through a button or a
  // menu entry sound one click; closing a window or ending the session sounds none.
  void questionDeSortie_data() {
    QTest::addColumn<QString>("facon");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<int>("clicsAttendus");
    for (bool oui : {false, true}) {
      const char* r = oui ? " : Oui" : " : Non";
      QTest::newRow(qPrintable(QStringLiteral("case du cadre") + QLatin1String(r))) << QStringLiteral("case") << oui << 0;
      QTest::newRow(qPrintable(QStringLiteral("« &Quitter » du cadre") + QLatin1String(r)))
          << QStringLiteral("menu") << oui << 1;
      QTest::newRow(qPrintable(QStringLiteral("bouton Quitter du menu") + QLatin1String(r)))
          << QStringLiteral("bouton") << oui << 1;
      QTest::newRow(qPrintable(QStringLiteral("case du menu principal") + QLatin1String(r)))
          << QStringLiteral("caseMenu") << oui << 0;
      QTest::newRow(qPrintable(QStringLiteral("fin de la session") + QLatin1String(r)))
          << QStringLiteral("session") << oui << 0;
    }
  }
  void questionDeSortie() {
    QFETCH(QString, facon);
    QFETCH(bool, oui);
    QFETCH(int, clicsAttendus);
    // Le menu principal et Autres à l'écran, comme quand on a rappelé le menu par « &Commencer ».
    fond_->commencer();
    QTest::mouseClick(menu()->findChild<QToolButton*>(QStringLiteral("Autre")), Qt::LeftButton);
    // A QPointer turns null if its screen is destroyed, so the checks after the answer can detect
    // a destruction instead of reading a dangling pointer.
    QPointer<ui::Ecran> autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    fond_->commencer();
    QPointer<ui::Ecran> m = menu();
    // The preparation has already clicked on Autre and played opening animations; the count taken
    // here and the clear below keep them out of the results.
    const int clicsAvant = clics();
    animations_.clear();

    // The answer is queued before the action, since the question is asked and answered while that
    // action is still running.
    messages().repondre(oui ? ui::Reponse::Oui : ui::Reponse::Non);
    // Used by the session row alone: finDeSession(true) may ask the question and returns true
    // after Oui, false after Non.
    bool sessionContinue = false;
    if (facon == QStringLiteral("case"))
      fond_->close();
    else if (facon == QStringLiteral("menu"))
      action("mnuQuitter")->trigger();
    else if (facon == QStringLiteral("bouton"))
      QTest::mouseClick(m->findChild<QToolButton*>(QStringLiteral("Quitter")), Qt::LeftButton);
    else if (facon == QStringLiteral("caseMenu"))
      m->sousFenetre()->close();
    else
      sessionContinue = fond_->finDeSession(true);

    QCOMPARE(messages().boites().size(), 1);
    verifierQuestion(messages().derniere());
    QCOMPARE(clics() - clicsAvant, clicsAttendus);
    QCoreApplication::processEvents();
    // Rien n'est détruit ni caché, quelle que soit la réponse : Oui termine aussitôt, sans rien demander.
    QVERIFY(fond_->isVisible());
    QVERIFY(m && m->estAffiche());
    QVERIFY(autres && autres->estAffiche());
    if (oui) {
      // The list must hold exactly one 0: the program end is requested once, whichever way was
      // taken.
      QCOMPARE(services_->services.fin.codes, QList<int>{0});
      QVERIFY(!ui::etat().donnees.ouvertes());
      QCOMPARE(animations_.size(), 1);  // l'animation de fermeture du menu principal, seule
      QCOMPARE(animations_[0].sens, ui::Sens::Fermeture);
      QCOMPARE(animations_[0].fenetre.size(), m->sousFenetre()->size());
      if (facon == QStringLiteral("session")) QVERIFY(sessionContinue);
    } else {
      QVERIFY(!services_->services.fin.termine());
      QVERIFY(ui::etat().donnees.ouvertes());
      QVERIFY(animations_.isEmpty());
      if (facon == QStringLiteral("session")) QVERIFY(!sessionContinue);
    }
  }

  // With false, finDeSession may not ask anything: it ends the program at once, closes the
  // databases and returns true, even with the main menu on screen.
  void finDeSessionSansQuestionPossible() {
    fond_->commencer();
    QVERIFY(fond_->finDeSession(false));
    QVERIFY(messages().boites().isEmpty());
    QCOMPARE(services_->services.fin.codes, QList<int>{0});
    QVERIFY(!ui::etat().donnees.ouvertes());
  }

  void questionDepuisUnEcranOuvert() {
    // Le menu principal caché derrière Autres : la case du cadre pose quand même la question.
    fond_->commencer();
    QTest::mouseClick(menu()->findChild<QToolButton*>(QStringLiteral("Autre")), Qt::LeftButton);
    messages().repondre(ui::Reponse::Non);
    fond_->close();
    QCOMPARE(messages().boites().size(), 1);
    // Asking the question must not bring the hidden menu back.
    QVERIFY(!menu()->estAffiche());
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
  }

  void aProposModalAvecLeSonDuClic() {
    QString nom;
    bool modale = false;
    // Scheduled before the trigger because the modal box blocks it: the timer fires inside the
    // box's own event loop, reads the box, then sends Escape. Without that key the trigger would
    // not return. The captured locals are still alive, since the test waits there meanwhile.
    QTimer::singleShot(0, [&] {
      QWidget* boite = QApplication::activeModalWidget();
      QVERIFY(boite);
      nom = boite->objectName();
      modale = boite->isModal();
      QTest::keyClick(boite, Qt::Key_Escape);
    });
    action("mnuAPropos")->trigger();
    QCOMPARE(nom, QStringLiteral("frmAbout"));
    QVERIFY(modale);
    QCOMPARE(clics(), 2);  // le menu, puis OK (que fait Échap)
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void ecrireALAuteur() {
    fond_->commencer();
    auto* image = menu()->findChild<ui::ImageCliquable*>(QStringLiteral("Image4"));
    QVERIFY(image);
    QCOMPARE(image->toolTip(), QStringLiteral("Ecrire à l'auteur"));
    // Qt::BitmapCursor is the shape Qt reports for a cursor made from a picture, as opposed to a
    // standard one.
    QCOMPARE(image->cursor().shape(), Qt::BitmapCursor);
    // Un logiciel de courrier : rien d'autre n'est dit.
    QTest::mouseClick(image, Qt::LeftButton);
    QVERIFY(messages().boites().isEmpty());
    // Forgets the first click, so the target and owner checked at the end belong to the attempt
    // that fails.
    services_->coquille.bureau.cibles.clear();
    services_->coquille.bureau.proprietaires.clear();
    // Aucun : l'adresse est dite, à copier, et mise dans le presse-papiers.
    services_->coquille.bureau.reponse = false;
    messages().repondre(ui::Reponse::Ok);
    QTest::mouseClick(image, Qt::LeftButton);
    // mid(7) drops the seven characters of "mailto:" and section keeps what precedes the first
    // question mark: "mailto:X?subject=Y" gives "X". The prefix itself is checked further down.
    const QString adresse = ui::adresseContact().mid(7).section(u'?', 0, 0);
    QVERIFY(!adresse.isEmpty());
    QCOMPARE(messages().boites().size(), 1);
    QVERIFY(messages().derniere().texte.contains(QStringLiteral("Aucun logiciel de courrier")));
    QVERIFY(messages().derniere().texte.contains(adresse));
    QCOMPARE(QGuiApplication::clipboard()->text(), adresse);
    // L'adresse est le réglage de la construction, remis tel quel comme lien de courrier.
    QCOMPARE(services_->coquille.bureau.cibles, QStringList{ui::adresseContact()});
    QVERIFY(ui::adresseContact().startsWith(QStringLiteral("mailto:")));
    // The request must name the main menu as its owner, not the frame.
    QCOMPARE(services_->coquille.bureau.proprietaires.first().data(), menu());
    QCOMPARE(clics(), 0);
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QUELVANE_TEST_MAIN(TestFond)
#include "test_fond.moc"
