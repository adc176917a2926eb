// La règle de navigation : un écran qui en ouvre un autre se cache ou reste dessous ; à sa fermeture,
// par le retour ou par la case, il est animé, détruit, et l'écran de retour est montré.
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "data/Base.h"
#include "ui/Ecran.h"
#include "ui/Fenetres.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>

using namespace quelvane;

namespace {

// Exercises how screens open, hide, return and close inside a real QMdiArea, using small trial
// screens whose counters show what happened. Before a test, init installs service doubles, shows a
// main window, gives its area to ui::Ecrans and registers three screen factories, while an
// observer fills animations_. Tests obtain screens by name, open one from another, close them in
// several ways, then check visibility, load counts and recorded animations. Some controls throw a
// database error on purpose, to follow it to the error box. cleanup undoes the setup in reverse
// order.
class EcranEssai : public ui::Ecran {
 public:
  // The object names given here are what the tests pass to findChild, so renaming a control breaks
  // them. The title is built from the name: "Premier" gives "Premier (légende)", which the first
  // test compares with the window title.
  EcranEssai(const QString& nom, QSize taille = QSize(300, 200)) : Ecran(ui::NomEcran::essai(nom), nom + QStringLiteral(" (légende)")) {
    auto* rangee = new QHBoxLayout(this);
    rangee->addWidget(boutonImage(QStringLiteral("CRetour"), ui::Image::Retour, QStringLiteral("Retour Menu Précédent"),
                                  [this] { fermer(); }));
    rangee->addWidget(boutonImage(QStringLiteral("CSansSon"), ui::Image::Contact, QStringLiteral("Sans son"),
                                  [this] { ++actionsSansSon; }, ui::Clic::SansSon));
    // Une action dont la requête échoue : l'erreur du moteur sort de l'action.
    rangee->addWidget(boutonImage(QStringLiteral("CPanne"), ui::Image::Ouvrir, QStringLiteral("Panne"),
                                  [] { throw data::ErreurBase(QStringLiteral("disk I/O error")); }));
    auto* liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("LPanne"));
    liste->addItem(QStringLiteral("élément"));
    rangee->addWidget(liste);
    // Connected through relier rather than a plain connect: Qt does not support an exception
    // leaving a slot, and the fatal-error test expects this one to end in a message box.
    relier(liste, &QListWidget::itemClicked, [](QListWidgetItem* item) {
      if (item) throw data::ErreurBase(QStringLiteral("database disk image is malformed"));
    });
    setMinimumSize(taille);
  }
  // Set to true by a test to make accepterFermeture veto the next attempts to close.
  bool refuser = false;
  int chargements = 0;
  int actionsSansSon = 0;

 protected:
  // Counts loads, so that a screen merely shown again (still 1) can be told from one loaded a
  // second time.
  bool chargement() override {
    ++chargements;
    return true;
  }
  bool accepterFermeture() override { return !refuser; }
};

// Une liste qui compte les dépôts qu'elle reçoit.
class ListeDeDepot : public QTreeWidget {
 public:
  int depots = 0;

 protected:
  // Qt sends moves and a drop only to a widget that accepted the entry. Accepting here without
  // calling QTreeWidget keeps the outcome independent of the list's content, which is empty.
  void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
  // The base class is not called, so a drop inserts nothing and only the counter changes.
  void dropEvent(QDropEvent* e) override {
    ++depots;
    e->acceptProposedAction();
  }
};

}  // namespace

class TestNavigation : public QObject {
  Q_OBJECT

  std::unique_ptr<QMainWindow> cadre_;
  // Owned by cadre_ through Qt parenting: it dies with the frame in cleanup and must not be used
  // after that.
  QMdiArea* zone_ = nullptr;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  QList<ui::TraceAnimation> animations_;

  // Returns the screen already loaded under that name, or has the registry build it. The result is
  // null if the name is not registered or the screen is of another type.
  EcranEssai* essai(const QString& nom) { return dynamic_cast<EcranEssai*>(ui::Ecrans::obtenir(ui::NomEcran::essai(nom))); }
  // A failed QVERIFY here returns from this helper only; the calling test is marked as failed but
  // goes on.
  static void cliquer(ui::Ecran* ecran, const char* bouton) {
    auto* b = ecran->findChild<QToolButton*>(QString::fromUtf8(bouton));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
  }

 private slots:
  void init() {
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    cadre_ = std::make_unique<QMainWindow>();
    zone_ = new QMdiArea(cadre_.get());
    cadre_->setCentralWidget(zone_);
    cadre_->resize(1000, 700);
    cadre_->show();
    // The area must be known to ui::Ecrans before a test shows its first screen, since the
    // subwindows are placed in it.
    ui::Ecrans::fixerZone(zone_);
    for (const char* nom : {"Premier", "Second", "Troisième"}) {
      const QString n = QString::fromUtf8(nom);
      // The name is captured by value because the factory runs later, when the loop variable is
      // gone.
      ui::Ecrans::enregistrer(ui::NomEcran::essai(n), [n] { return new EcranEssai(n); });
    }
    animations_.clear();
    ui::Animation::fixerObservateur([this](const ui::TraceAnimation& t) { animations_ << t; });
  }
  void cleanup() {
    // Detached first, so that nothing animated during the teardown is recorded.
    ui::Animation::fixerObservateur({});
    for (const char* nom : {"Premier", "Second", "Troisième"}) ui::Ecrans::oublier(ui::NomEcran::essai(QString::fromUtf8(nom)));
    // Destroys the area and the subwindows left in it while the services are still alive.
    cadre_.reset();
    services_.reset();
  }

  void premierAffichageChargeCentreEtAnime() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    QVERIFY(premier);
    QVERIFY(!premier->estAffiche());  // obtenu : chargé plus tard, au premier affichage
    premier->montrer();
    QVERIFY(premier->estAffiche());
    QCOMPARE(premier->chargements, 1);
    QCOMPARE(premier->sousFenetre()->windowTitle(), QStringLiteral("Premier (légende)"));
    QCOMPARE(premier->sousFenetre()->pos(),
             ui::positionCentree(zone_->viewport()->size(), premier->sousFenetre()->size()));
    QCOMPARE(animations_.size(), 1);
    QCOMPARE(animations_[0].sens, ui::Sens::Ouverture);
    QCOMPARE(animations_[0].fenetre.size(), premier->sousFenetre()->size());
    // Taille fixe, pas de case d'agrandissement ni de réduction.
    QCOMPARE(premier->sousFenetre()->minimumSize(), premier->sousFenetre()->maximumSize());
    QVERIFY(!(premier->sousFenetre()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(premier->sousFenetre()->windowFlags() & Qt::WindowCloseButtonHint);

    premier->montrer();  // déjà affiché : rien de plus
    QCOMPARE(premier->chargements, 1);
    QCOMPARE(animations_.size(), 1);
    QCOMPARE(ui::Ecrans::obtenir(ui::NomEcran::essai(QStringLiteral("Premier"))), premier);
  }

  void fermeture_data() {
    QTest::addColumn<QString>("facon");
    QTest::newRow("bouton de retour") << QStringLiteral("retour");
    QTest::newRow("case de fermeture") << QStringLiteral("case");
    QTest::newRow("close() sur l'écran") << QStringLiteral("close");
  }
  void fermeture() {
    QFETCH(QString, facon);
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    // A QPointer becomes null when its object is deleted, which lets the test observe the
    // destruction later without touching freed memory.
    QPointer<EcranEssai> second = essai(QStringLiteral("Second"));
    second->ouvrirDepuis(premier);
    QVERIFY(!premier->estAffiche());
    QVERIFY(second->estAffiche());
    QCOMPARE(second->retour(), premier);
    // Forgets the opening animations, so that the count below covers the closing alone.
    animations_.clear();
    const int clicsAvant = services_->coquille.clic.clics();

    if (facon == QStringLiteral("retour"))
      cliquer(second, "CRetour");
    else if (facon == QStringLiteral("case"))
      second->sousFenetre()->close();
    else
      second->close();

    // Only the first row goes through a button, hence one more click sound; the other two close
    // the window without any.
    QCOMPARE(services_->coquille.clic.clics(), clicsAvant + (facon == QStringLiteral("retour") ? 1 : 0));
    QVERIFY(premier->estAffiche());
    QCOMPARE(premier->chargements, 1);  // remontré, pas rechargé
    QCOMPARE(animations_.size(), 1);
    QCOMPARE(animations_[0].sens, ui::Sens::Fermeture);
    // The registry lets go of the screen at once, whereas the object itself may survive until the
    // event loop runs; that is why the next check waits. charge, unlike obtenir, does not build a
    // new screen.
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::essai(QStringLiteral("Second"))) == nullptr);
    QTRY_VERIFY(second.isNull());  // détruit
    // Rouvert, c'est un nouvel écran, chargé et animé de nouveau.
    EcranEssai* nouveau = essai(QStringLiteral("Second"));
    nouveau->ouvrirDepuis(premier);
    QCOMPARE(nouveau->chargements, 1);
    // One closing plus the new opening.
    QCOMPARE(animations_.size(), 2);
  }

  void resterDessous() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    EcranEssai* second = essai(QStringLiteral("Second"));
    second->ouvrirDepuis(premier, ui::Ouverture::ResterDessous);
    QVERIFY(premier->estAffiche());
    QVERIFY(second->estAffiche());
    QCOMPARE(zone_->activeSubWindow(), second->sousFenetre());
    // The opener never left the area, so there is no screen to show again and the return is null.
    QVERIFY(second->retour() == nullptr);
    second->fermer();
    QVERIFY(premier->estAffiche());
  }

  void retourChoisiParLEcran() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    EcranEssai* second = essai(QStringLiteral("Second"));
    second->ouvrirDepuis(premier);
    EcranEssai* troisieme = essai(QStringLiteral("Troisième"));
    troisieme->ouvrirDepuis(second);
    // Opening had set the return to Second. After this call, closing Troisième must show Premier
    // and leave Second hidden.
    troisieme->fixerRetour(premier);  // la fermeture montre un autre écran que l'ouvreur
    troisieme->fermer();
    QVERIFY(premier->estAffiche());
    QVERIFY(!second->estAffiche());
    second->fixerRetour(nullptr);  // ou aucun
    second->montrer();
    second->fermer();
    QVERIFY(premier->estAffiche());
    // subWindowList also counts hidden subwindows, so a size of 1 proves that the two closed
    // screens have left the area and were not just hidden.
    QCOMPARE(zone_->subWindowList().size(), 1);
  }

  void rouvrirUnEcranCacheNeLeRechargePas() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    EcranEssai* second = essai(QStringLiteral("Second"));
    second->ouvrirDepuis(premier);
    EcranEssai* troisieme = essai(QStringLiteral("Troisième"));
    troisieme->ouvrirDepuis(second);  // le second est caché, toujours chargé
    premier->montrer();
    animations_.clear();
    // Opening by name must find the hidden screen again: same pointer, still one load and no
    // animation. Troisième, which had hidden it, is not affected.
    QCOMPARE(ui::Ecrans::ouvrir(ui::NomEcran::essai(QStringLiteral("Second")), premier), second);
    QVERIFY(second->estAffiche());
    QVERIFY(!premier->estAffiche());
    QVERIFY(troisieme->estAffiche());
    QCOMPARE(second->chargements, 1);
    QVERIFY(animations_.isEmpty());
  }

  void fermetureRefuseeNeChangeRien() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    EcranEssai* second = essai(QStringLiteral("Second"));
    second->ouvrirDepuis(premier);
    second->refuser = true;
    animations_.clear();
    // QWidget::close returns false when the close event is refused. The button is tried next,
    // since both routes must honour the veto.
    QVERIFY(!second->sousFenetre()->close());
    cliquer(second, "CRetour");
    QVERIFY(second->estAffiche());
    QVERIFY(!premier->estAffiche());
    QVERIFY(animations_.isEmpty());
    QCOMPARE(ui::Ecrans::charge(ui::NomEcran::essai(QStringLiteral("Second"))), second);
  }

  void sonDuClicAvantLAction() {
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    cliquer(premier, "CSansSon");
    QCOMPARE(premier->actionsSansSon, 1);
    // The silent button ran its action with no sound; the ordinary one below brings the total from
    // 0 to 1.
    QCOMPARE(services_->coquille.clic.clics(), 0);
    cliquer(premier, "CRetour");
    QCOMPARE(services_->coquille.clic.clics(), 1);
  }

  // Une erreur du moteur qui sort d'une action suit la règle fatale, une seule fois, sans arrêt brutal.
  void erreurDuMoteurDansUneActionEstFatale_data() {
    QTest::addColumn<QString>("par");
    QTest::addColumn<QString>("texte");
    QTest::newRow("bouton à image") << "bouton" << "disk I/O error";
    QTest::newRow("signal relié") << "liste" << "database disk image is malformed";
  }
  void erreurDuMoteurDansUneActionEstFatale() {
    QFETCH(QString, par);
    QFETCH(QString, texte);
    EcranEssai* premier = essai(QStringLiteral("Premier"));
    premier->montrer();
    // The answer is prepared beforehand because the error box is raised during the click itself,
    // before declencher returns.
    services_->services.messages.repondre(ui::Reponse::Ok);
    // Kept in a lambda because the same failure is provoked twice.
    auto declencher = [&] {
      if (par == u"bouton") {
        cliquer(premier, "CPanne");
      } else {
        auto* liste = premier->findChild<QListWidget*>(QStringLiteral("LPanne"));
        QListWidgetItem* item = liste->item(0);
        // An item view receives its mouse events on the viewport, and itemClicked needs the press
        // and release to land on a row, hence the centre of the item's rectangle.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
      }
    };
    declencher();
    // A reference, not a copy: the last checks must see a box added by the second failure.
    const auto& boites = services_->services.messages.boites();
    QCOMPARE(boites.size(), 1);
    QCOMPARE(boites[0].texte, ui::kPrefixeErreurEnregistrement + texte);
    QCOMPARE(boites[0].icone, ui::Icone::Erreur);
    QCOMPARE(services_->services.sons.bips, 1);
    // The double notes the exit code instead of ending the process, so the test can carry on and
    // fail a second time.
    QCOMPARE(services_->services.fin.codes, QList<int>{1});
    // Le programme se termine : une seconde erreur n'est plus dite.
    declencher();
    QCOMPARE(boites.size(), 1);
    QCOMPARE(services_->services.fin.codes.size(), 1);
  }

  // Un dépôt envoyé seul sur la zone d'une liste lui parvient, comme après un vrai glissement.
  void depotSeulParvientALaListe() {
    ListeDeDepot liste;
    liste.setAcceptDrops(true);
    liste.show();
    QMimeData donnees;
    donnees.setText(QStringLiteral("Boule de feu"));
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, which hands its drag and drop events to the list's own handlers. No
    // entry event came before it.
    QApplication::sendEvent(liste.viewport(), &depot);
    QCOMPARE(liste.depots, 1);
    // Et un vrai enchaînement entrée, déplacement, dépôt n'en donne toujours qu'un.
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste.viewport(), &entree);
    QDragMoveEvent deplacement(QPoint(6, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste.viewport(), &deplacement);
    QDropEvent second(QPointF(6, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste.viewport(), &second);
    // The counter is cumulative: one for the lone drop, one for the full sequence. Entry and move
    // add nothing.
    QCOMPARE(liste.depots, 2);
  }

  // An unregistered name must give false or null at each entry point, without creating a screen,
  // even when there is no opener.
  void nomInconnu() {
    QVERIFY(!ui::Ecrans::existe(ui::NomEcran::essai(QStringLiteral("Inconnu"))));
    QVERIFY(ui::Ecrans::obtenir(ui::NomEcran::essai(QStringLiteral("Inconnu"))) == nullptr);
    QVERIFY(ui::Ecrans::ouvrir(ui::NomEcran::essai(QStringLiteral("Inconnu")), nullptr) == nullptr);
  }
};

QUELVANE_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
