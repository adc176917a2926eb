// Centrage d'un écran dans le cadre et animations d'ouverture et de fermeture.
#include "support/Fixtures.h"
#include "ui/Fenetres.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>

using namespace quelvane;

// Checks how ui places a sub-window in its frame and how it draws the opening and closing
// animations. The plain geometry functions are first checked against worked numbers. The same
// functions then give the expected values for real widgets, built by cadre() as a main window
// around a QMdiArea. Drawing is seen through an observer given to ui::Animation. That observer and
// the duration are static state shared by the tests, so init() and cleanup() set and restore them
// around each run.
class TestFenetres : public QObject {
  Q_OBJECT

  static std::unique_ptr<QMainWindow> cadre(const QSize& taille, QMdiArea*& zone) {
    auto fenetre = std::make_unique<QMainWindow>();
    // The area belongs to the window, so the raw pointer handed back through zone is valid only
    // while the caller keeps the returned unique_ptr.
    zone = new QMdiArea(fenetre.get());
    zone->setFrameShape(QFrame::NoFrame);
    fenetre->setCentralWidget(zone);
    fenetre->resize(taille);
    // Shown before returning so that the layout has given the area its real size by the time a
    // test reads the viewport.
    fenetre->show();
    return fenetre;
  }

 private slots:
  void init() { ui::Animation::fixerDuree(std::chrono::milliseconds(0)); }
  void cleanup() {
    // Observers capture test locals by reference, so none may outlive its test. QtTest runs
    // cleanup() even after a failed check has left the test early.
    ui::Animation::fixerObservateur({});
    ui::Animation::fixerDuree(ui::Animation::kDureeParDefaut);
  }

  void centrage_data() {
    QTest::addColumn<QSize>("enfant");
    QTest::addColumn<QPoint>("attendu");  // zone intérieure de 800 × 500
    QTest::newRow("plus petit que la zone") << QSize(300, 200) << QPoint(250, 150);
    // Halves are cut, not rounded: (800 − 301) / 2 = 249.5 gives 249 and (500 − 199) / 2 = 150.5
    // gives 150.
    QTest::newRow("taille impaire") << QSize(301, 199) << QPoint(249, 150);
    // The excess counts without its sign: (800 − 1000) / 2 = −100 becomes 100, so the corner stays
    // inside the area.
    QTest::newRow("plus large : moitié de l'excédent") << QSize(1000, 200) << QPoint(100, 150);
    QTest::newRow("plus haut : moitié de l'excédent") << QSize(300, 700) << QPoint(250, 100);
    QTest::newRow("de la taille de la zone") << QSize(800, 500) << QPoint(0, 0);
  }
  void centrage() {
    QFETCH(QSize, enfant);
    QFETCH(QPoint, attendu);
    QCOMPARE(ui::positionCentree(QSize(800, 500), enfant), attendu);

    // Dans un vrai cadre : la zone intérieure est sous la barre de menus, dans les bords.
    QMdiArea* zone = nullptr;
    auto fenetre = cadre(QSize(900, 650), zone);
    auto* sous = zone->addSubWindow(new QWidget);
    sous->setMinimumSize(QSize(10, 10));
    sous->resize(enfant);
    sous->show();
    // Read back after show() instead of reusing enfant, so the check holds even if the sub-window
    // did not take exactly the size asked for.
    const QSize avant = sous->size();
    ui::centrerFenetre(sous);
    QCOMPARE(sous->size(), avant);  // déplacé, jamais redimensionné
    QCOMPARE(sous->pos(), ui::positionCentree(zone->viewport()->size(), sous->size()));
    QVERIFY(sous->x() >= 0 && sous->y() >= 0);
  }

  void rectanglesDUneFenetreDe600Pixels() {
    const QRect fenetre(30, 20, 600, 400);
    const auto ouverture = ui::rectanglesAnimation(fenetre, 500, ui::Sens::Ouverture);
    QCOMPARE(ouverture.size(), 500);
    QCOMPARE(ouverture.first().width(), 1);  // 600 / 500 = 1,2
    QCOMPARE(ouverture.first().height(), 1);  // 0,8
    // Centred in the window: 30 + (600 − 1) / 2 = 329.5 and 20 + (400 − 1) / 2 = 219.5.
    QCOMPARE(ouverture.first().topLeft(), QPoint(330, 220));  // 329,5 et 219,5 vont au pair
    QCOMPARE(ouverture.last(), fenetre);
    for (qsizetype i = 1; i < ouverture.size(); ++i) {
      QVERIFY(fenetre.contains(ouverture[i]));
      QVERIFY(ouverture[i].width() >= ouverture[i - 1].width());
    }
    auto fermeture = ui::rectanglesAnimation(fenetre, 500, ui::Sens::Fermeture);
    QCOMPARE(fermeture.first(), fenetre);
    std::reverse(fermeture.begin(), fermeture.end());
    QCOMPARE(fermeture, ouverture);
  }

  // Rounding up would turn 2.5 into 3 and 4.5 into 5, and cutting would turn 3.5 into 3 and 5.5
  // into 5, so the four rows together accept neither.
  void arrondiDesMoitiesAuPair_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("x");
    // Deux étapes : la première fait la moitié de la fenêtre.
    QTest::newRow("2,5 vers 2") << 5 << 2 << 2;   // x = (5 − 2) / 2 = 1,5 vers 2
    QTest::newRow("3,5 vers 4") << 7 << 4 << 2;   // x = (7 − 4) / 2 = 1,5 vers 2
    QTest::newRow("4,5 vers 4") << 9 << 4 << 2;   // x = 2,5 vers 2
    QTest::newRow("5,5 vers 6") << 11 << 6 << 2;  // x = 2,5 vers 2
  }
  void arrondiDesMoitiesAuPair() {
    QFETCH(int, largeur);
    QFETCH(int, w);
    QFETCH(int, x);
    const auto r = ui::rectanglesAnimation(QRect(0, 0, largeur, 10), 2, ui::Sens::Ouverture);
    QCOMPARE(r.first().width(), w);
    QCOMPARE(r.first().x(), x);
  }

  void animationDessineeSurLeCadre_data() {
    QTest::addColumn<bool>("ouverture");
    QTest::newRow("ouverture") << true;
    QTest::newRow("fermeture") << false;
  }
  void animationDessineeSurLeCadre() {
    QFETCH(bool, ouverture);
    QMdiArea* zone = nullptr;
    auto fenetre = cadre(QSize(900, 650), zone);
    auto* contenu = new QWidget;
    auto* sous = zone->addSubWindow(contenu);
    QPalette p = sous->palette();
    p.setColor(QPalette::Window, QColor(200, 30, 30));
    sous->setPalette(p);
    sous->resize(300, 200);
    sous->move(100, 80);
    // Closing needs a window already on screen. For opening it stays hidden, and ouvrirFenetre()
    // has to show it, as the last check requires.
    if (!ouverture) sous->show();
    const auto enfantsAvant = fenetre->findChildren<QWidget*>().size();

    QList<ui::TraceAnimation> traces;
    QImage image;
    ui::Animation::fixerObservateur([&](const ui::TraceAnimation& trace) {
      traces << trace;
      // The picture must be taken inside the callback, because the veil is gone once the animation
      // call returns.
      image = trace.surface->grab().toImage();
    });
    if (ouverture)
      ui::ouvrirFenetre(sous);
    else
      ui::fermerFenetre(sous);

    QCOMPARE(traces.size(), 1);
    const ui::TraceAnimation& t = traces.first();
    QCOMPARE(t.surface, fenetre.get());
    QCOMPARE(t.sens, ouverture ? ui::Sens::Ouverture : ui::Sens::Fermeture);
    QCOMPARE(t.etapesDessinees, 500);
    // The trace is in the coordinates of the main window, so the position of the sub-window is
    // mapped up to it.
    QCOMPARE(t.fenetre, QRect(sous->mapTo(fenetre.get(), QPoint(0, 0)), sous->size()));
    // Le voile est sur le cadre : le bord de la fenêtre en noir, rien au dehors. À l'ouverture le dernier
    // rectangle, plein, est la fenêtre même ; à la fermeture les bords emboîtés restent, sans effacement.
    const QPoint centre = t.fenetre.center();
    if (ouverture) QCOMPARE(image.pixelColor(centre), QColor(200, 30, 30));
    QCOMPARE(image.pixelColor(t.fenetre.left(), centre.y()), QColor(Qt::black));
    QCOMPARE(image.pixelColor(t.fenetre.right(), centre.y()), QColor(Qt::black));
    QVERIFY(image.pixelColor(t.fenetre.left() - 3, centre.y()) != QColor(200, 30, 30));
    // Pixel pour pixel, les 500 rectangles tracés l'un après l'autre : pleins de la couleur de la
    // fenêtre, leurs premières et dernières lignes et colonnes en noir.
    QImage attendue(t.fenetre.size(), QImage::Format_RGB32);
    {
      QPainter p(&attendue);
      for (QRect r : ui::rectanglesAnimation(t.fenetre, 500, t.sens)) {
        // For a 300 × 200 window the first step is 0.6 × 0.4, rounded to 1 × 0. Without this skip
        // its border lines would still paint a black pixel.
        if (r.isEmpty()) continue;
        // attendue covers the window alone, so the frame coordinates are shifted to start at its
        // corner.
        r.translate(-t.fenetre.topLeft());
        p.fillRect(r, QColor(200, 30, 30));
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
      }
    }
    QCOMPARE(image.copy(t.fenetre).convertToFormat(QImage::Format_RGB32), attendue);
    // Rien ne reste du voile une fois l'animation finie.
    QCOMPARE(fenetre->findChildren<QWidget*>().size(), enfantsAvant);
    QCOMPARE(sous->isVisible(), !ouverture);
  }

  void sansCadreALEcranRienNEstDessine() {
    QMdiArea* zone = nullptr;
    auto fenetre = cadre(QSize(600, 400), zone);
    auto* sous = zone->addSubWindow(new QWidget);
    // cadre() returns a visible window, so it has to be hidden again to get the case without a
    // frame on screen.
    fenetre->hide();
    int traces = 0;
    ui::Animation::fixerObservateur([&](const ui::TraceAnimation&) { ++traces; });
    ui::ouvrirFenetre(sous);
    QCOMPARE(traces, 0);
  }
};

QUELVANE_TEST_MAIN(TestFenetres)
#include "test_fenetres.moc"
