// Les trois menus : leurs boutons et légendes, l'écran que chaque bouton ouvre, le menu caché puis remontré, les boutons grisés tant que leur écran n'existe pas.
#include "app/Demarrage.h"
#include "app/EcransConnus.h"
#include "ui/Etat.h"
#include "app/Fond.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using namespace quelvane;

namespace {

// A screen without content, registered under the name a button expects. The minimum size gives its
// window something to show.
class EcranCible : public ui::Ecran {
 public:
  explicit EcranCible(const QString& nom) : Ecran(ui::NomEcran::essai(nom), nom) { setMinimumSize(200, 120); }
};

}  // namespace

// The frame is built directly, without Lancement, so neither lock nor splash plays a part here.
// Each case goes through the real menus with ouvrirMenu, then examines or clicks their buttons.
class TestMenus : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProgrammeDeTest> programme_;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<app::Fond> fond_;

  // The search goes down through nested widgets and gives null when no button bears the name.
  static QToolButton* bouton(ui::Ecran* ecran, const QString& nom) { return ecran->findChild<QToolButton*>(nom); }
  static void cliquer(ui::Ecran* ecran, const QString& nom) {
    QToolButton* b = bouton(ecran, nom);
    QVERIFY2(b, qPrintable(nom));
    // A click on a disabled button does nothing, so this check names the button at fault instead
    // of letting a later step fail on a screen that never opened.
    QVERIFY2(b->isEnabled(), qPrintable(nom));
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Ouvre le menu voulu comme l'utilisateur : « &Commencer », puis Autres, puis Paramètres.
  ui::Ecran* ouvrirMenu(const QString& nom) {
    // Each level is reached by clicking in the one before. Asking for "Paramètres" thus leaves
    // Démarrage and Autres loaded but hidden, which the return case relies on. Any name other than
    // the first two leads to Paramètres.
    fond_->commencer();
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    if (nom == QStringLiteral("Démarrage")) return menu;
    cliquer(menu, QStringLiteral("Autre"));
    ui::Ecran* autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    if (nom == QStringLiteral("Autres")) return autres;
    cliquer(autres, QStringLiteral("Paramètre"));
    return ui::Ecrans::charge(ui::NomEcran::Parametres);
  }
  // Opening a submenu already clicks once or twice, so cases compare this count before and after
  // their own clicks rather than with a fixed total.
  int clics() const { return services_->coquille.clic.clics(); }

 private slots:
  void init() {
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    fond_ = std::make_unique<app::Fond>();
    fond_->showMaximized();
  }
  // The frame goes first, while the services and bases its screens may use still exist; the folder
  // goes last. The screen registry is reached through static calls and outlives a case, hence the
  // need to register the real screens again.
  void cleanup() {
    fond_.reset();
    ui::etat().donnees.fermer();
    app::enregistrerEcrans();  // remet les vraies fabriques à la place des écrans d'essai
    services_.reset();
    programme_.reset();
  }

  void menuPrincipal() {
    ui::Ecran* menu = ouvrirMenu(QStringLiteral("Démarrage"));
    const QStringList boutons{QStringLiteral("SortsMage"), QStringLiteral("SortsPrêtre"), QStringLiteral("LivreMage"),
                              QStringLiteral("ListePrêtre"), QStringLiteral("Autre"), QStringLiteral("Quitter")};
    const QStringList legendes{QStringLiteral("Modifications Sorts de Magiciens"),
                               QStringLiteral("Modifications Sorts de Prêtres"),
                               QStringLiteral("Création d'un Livre de Magicien"),
                               QStringLiteral("Liste des Sorts d'un Prêtre"), QStringLiteral("Autres Documents"),
                               QStringLiteral("Quitter")};
    // The index ties three things together: button i, caption i and the label numbered i + 1. For
    // i = 0 that is SortsMage with Label1, for i = 5 Quitter with Label6. Reordering one list
    // means reordering the other and the labels.
    for (int i = 0; i < boutons.size(); ++i) {
      QToolButton* b = bouton(menu, boutons[i]);
      QVERIFY2(b, qPrintable(boutons[i]));
      // A button may carry a text as long as its style never draws it.
      QVERIFY(b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly);
      QVERIFY(!b->icon().isNull());
      QCOMPARE(b->width(), b->height());  // bouton carré
      QVERIFY(!b->toolTip().isEmpty());
      auto* legende = menu->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
      QVERIFY(legende);
      QCOMPARE(legende->text(), legendes[i]);
      QVERIFY(legende->x() > b->x());  // à droite de son bouton
      // The Active group is named so that the result does not depend on which window has the
      // focus.
      QCOMPARE(legende->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 255, 0));
    }
    // « Quitter » dans la police décorative, 18 points, gras.
    const QFont quitter = menu->findChild<QLabel*>(QStringLiteral("Label6"))->font();
    // QFontInfo gives the family really used, whereas QFont only repeats the one requested and
    // would hide a font that failed to load.
    QCOMPARE(QFontInfo(quitter).family(), QStringLiteral("Blankenburg_UNZ1A"));
    QCOMPARE(quitter.pointSizeF(), 18.0);
    QVERIFY(quitter.bold());
    QCOMPARE(menu->palette().color(QPalette::Window), QColor(Qt::black));
    // Tout tient dans un écran de 800 × 600.
    QVERIFY2(menu->sousFenetre()->height() <= 600 - fond_->menuBar()->height(),
             qPrintable(QStringLiteral("%1 + %2").arg(menu->sousFenetre()->height()).arg(fond_->menuBar()->height())));
  }

  void boutonGriseTantQueLEcranNExistePas() {
    // Must come before ouvrirMenu, because the buttons get their state when the menu is created.
    ui::Ecrans::oublier(ui::NomEcran::EcolesSorts);
    ui::Ecran* menu = ouvrirMenu(QStringLiteral("Démarrage"));
    QVERIFY(!bouton(menu, QStringLiteral("SortsMage"))->isEnabled());
    // The caption is greyed along with its button, while buttons whose screens exist stay active.
    QVERIFY(!menu->findChild<QLabel*>(QStringLiteral("Label1"))->isEnabled());
    QVERIFY(bouton(menu, QStringLiteral("Autre"))->isEnabled());
    QVERIFY(bouton(menu, QStringLiteral("Quitter"))->isEnabled());
  }

  void chaqueBoutonOuvreSonEcran_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("ecran");
    // Each row gives the menu to open, the button to click and the screen expected. The last name
    // must match the registered one, as it is used both to register the trial screen and to find
    // it.
    QTest::newRow("SortsMage") << "Démarrage" << "SortsMage" << "EcolesSorts";
    QTest::newRow("SortsPrêtre") << "Démarrage" << "SortsPrêtre" << "SphèresSorts";
    QTest::newRow("LivreMage") << "Démarrage" << "LivreMage" << "LivreCr";
    QTest::newRow("ListePrêtre") << "Démarrage" << "ListePrêtre" << "Liste";
    QTest::newRow("Autre") << "Démarrage" << "Autre" << "Autres";
    QTest::newRow("BDieux") << "Autres" << "BDieux" << "ChoixDieux";
    QTest::newRow("VarEntro") << "Autres" << "VarEntro" << "Entropiste";
    QTest::newRow("CoûtsMage") << "Autres" << "CoûtsMage" << "CoûtMage";
    QTest::newRow("CoûtsPrêtre") << "Autres" << "CoûtsPrêtre" << "CoûtPrêtre";
    QTest::newRow("Paramètre") << "Autres" << "Paramètre" << "Paramètres";
    QTest::newRow("CSpéc") << "Paramètres" << "CSpéc" << "PSpécialListe";
    QTest::newRow("CLanceur") << "Paramètres" << "CLanceur" << "LanceurListe";
  }
  void chaqueBoutonOuvreSonEcran() {
    QFETCH(QString, menu);
    QFETCH(QString, bouton);
    QFETCH(QString, ecran);
    // The two submenus are opened for real; every other target is replaced by an EcranCible, so
    // the case does not depend on the content of the real screens.
    const bool sousMenu = ecran == QStringLiteral("Autres") || ecran == QStringLiteral("Paramètres");
    // The name is captured by copy because the factory stays in the registry and is called later.
    if (!sousMenu) ui::Ecrans::enregistrer(ui::NomEcran::essai(ecran), [ecran] { return new EcranCible(ecran); });
    // Le menu est créé après l'inscription : son bouton s'active.
    ui::Ecran* ouvreur = ouvrirMenu(menu);
    QVERIFY(ouvreur && ouvreur->estAffiche());
    // Taken after ouvrirMenu: for CSpéc, two clicks have already gone into reaching Paramètres,
    // and only the next one is measured.
    const int clicsAvant = clics();

    cliquer(ouvreur, bouton);
    QCOMPARE(clics(), clicsAvant + 1);
    // QPointer turns null when the screen is destroyed, which the last check of this case needs.
    QPointer<ui::Ecran> ouvert = ui::Ecrans::charge(ui::NomEcran::essai(ecran));
    QVERIFY(ouvert && ouvert->estAffiche());
    QVERIFY(!ouvreur->estAffiche());  // le menu se cache et reste chargé
    // The same pointer is expected: the menu was hidden, not destroyed and built again.
    QCOMPARE(ui::Ecrans::charge(ui::NomEcran::essai(menu)), ouvreur);

    ouvert->fermer();  // la fermeture remontre le menu
    QVERIFY(ouvreur->estAffiche());
    // The menu is back at once, but the closed screen may be destroyed only when events are
    // processed, hence the wait.
    QTRY_VERIFY(ouvert.isNull());
  }

  void retourDesSousMenus() {
    ui::Ecran* parametres = ouvrirMenu(QStringLiteral("Paramètres"));
    // Autres is destroyed during this case, so it is followed by a QPointer; the main menu stays
    // loaded and a plain pointer is enough.
    QPointer<ui::Ecran> autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    QVERIFY(!autres->estAffiche());
    QCOMPARE(bouton(parametres, QStringLiteral("CRetour"))->toolTip(), QStringLiteral("Retour Menu Précédent"));
    // Le même dessin pour tous les boutons de retour.
    QCOMPARE(bouton(autres, QStringLiteral("Retour"))->icon().pixmap(32).toImage(),
             bouton(parametres, QStringLiteral("CRetour"))->icon().pixmap(32).toImage());
    const int clicsAvant = clics();
    cliquer(parametres, QStringLiteral("CRetour"));
    QVERIFY(autres->estAffiche());
    // The closed submenu must leave the registry immediately, without waiting for events.
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Parametres) == nullptr);
    cliquer(autres, QStringLiteral("Retour"));
    QVERIFY(menu->estAffiche());
    QTRY_VERIFY(autres.isNull());  // détruit à sa fermeture
    QCOMPARE(clics(), clicsAvant + 2);
  }

  void titresDesSousMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("legende");
    QTest::newRow("Autres") << "Autres" << "Autres Documents";
    QTest::newRow("Paramètres") << "Paramètres" << "Paramètres";
  }
  void titresDesSousMenus() {
    QFETCH(QString, menu);
    QFETCH(QString, legende);
    ui::Ecran* ecran = ouvrirMenu(menu);
    QCOMPARE(ecran->sousFenetre()->windowTitle(), legende);
    bool titreRouge = false;
    // One label must meet all three conditions itself: the right text, the title red and bold.
    // Other labels may look different, since a single match is enough.
    for (QLabel* l : ecran->findChildren<QLabel*>())
      titreRouge |= l->text() == legende && l->palette().color(QPalette::WindowText) == ui::style::kRougeTitre &&
                    l->font().bold();
    QVERIFY(titreRouge);
  }
};

QUELVANE_TEST_MAIN(TestMenus)
#include "test_menus.moc"
