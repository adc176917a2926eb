// Les règles communes à tous les écrans : chacun tient dans un écran de 800 x 600, le clavier (Échap,
// Entrée, Tab), les questions qui détruisent ont Non par défaut, les couleurs du style se lisent, et un
// bouton de menu grisé dit pourquoi.
#include "ui/OuvertureFiche.h"
#include "app/EcransConnus.h"
#include "app/Fond.h"
#include "data/Base.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Style.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QListWidget>

using namespace quelvane;

class TestEcransCommuns : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProgrammeDeTest> programme_;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<app::Fond> fond_;

  test::DoubleMessages& messages() { return services_->services.messages; }
  ui::Ecran* menu() { return ui::Ecrans::charge(ui::NomEcran::Demarrage); }

  static void touche(QWidget* w, Qt::Key t) {
    QKeyEvent presse(QEvent::KeyPress, t, Qt::NoModifier);
    QApplication::sendEvent(w, &presse);
    QKeyEvent relache(QEvent::KeyRelease, t, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
  }

 private slots:
  void init() {
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    // Un sort, pour qu'une liste ait de quoi s'ouvrir.
    auto base = data::Base::ouvrir(programme_->fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    base->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES('Boule de feu', 3, 'Evocation')"));
    base.reset();
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    fond_ = std::make_unique<app::Fond>();
    fond_->resize(800, 600);
    fond_->show();
    fond_->commencer();
    QVERIFY(menu() && menu()->estAffiche());
  }
  void cleanup() {
    fond_.reset();
    ui::etat().donnees.fermer();
    app::enregistrerEcrans();
    services_.reset();
    programme_.reset();
  }

  // Tout écran inscrit, ouvert depuis le menu principal, se voit entier dans un cadre de 800 x 600.
  void chaqueEcranTientEn800x600() {
    const QRect visible = fond_->zone()->viewport()->rect();
    QVERIFY(visible.width() <= 800 && visible.height() <= 600);
    for (const ui::NomEcran* nom : ui::Ecrans::inscrits()) {
      if (*nom == ui::NomEcran::Demarrage) continue;
      ui::Ecran* ecran = ui::Ecrans::ouvrir(*nom, menu());
      if (ecran == nullptr || !ecran->sousFenetre()) continue;  // un écran qui s'ouvre d'ailleurs seulement
      QVERIFY2(ecran->sousFenetre()->width() <= visible.width() && ecran->sousFenetre()->height() <= visible.height(),
               qPrintable(nom->texte() + QStringLiteral(" : %1 x %2").arg(ecran->sousFenetre()->width())
                                             .arg(ecran->sousFenetre()->height())));
      QVERIFY2(visible.contains(ecran->sousFenetre()->geometry()), qPrintable(nom->texte()));
      messages().oublier();
      ecran->fermer();
      QApplication::processEvents();
      if (!menu()->estAffiche()) menu()->montrer();
    }
  }

  // Échap fait ce que fait le bouton de retour ; sans retour (menu principal), rien.
  void echapFaitLeRetour() {
    QToolButton* autre = menu()->findChild<QToolButton*>(QStringLiteral("Autre"));
    QVERIFY(autre);
    autre->click();
    QPointer<ui::Ecran> autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    QVERIFY(autres && autres->estAffiche());
    const int clics = services_->coquille.clic.clics();
    autres->activateWindow();
    autres->setFocus();
    touche(QApplication::focusWidget() ? QApplication::focusWidget() : autres.data(), Qt::Key_Escape);
    QTRY_VERIFY(autres.isNull() || !autres->estAffiche());
    QVERIFY(menu()->estAffiche());
    QCOMPARE(services_->coquille.clic.clics(), clics + 1);  // le son du bouton de retour
  }

  // Entrée et Espace sur un bouton à image qui a le focus le pressent.
  void entreeEtEspacePressentLeBoutonAImage_data() {
    QTest::addColumn<int>("touche");
    QTest::newRow("Entrée") << int(Qt::Key_Return);
    QTest::newRow("Espace") << int(Qt::Key_Space);
  }
  void entreeEtEspacePressentLeBoutonAImage() {
    QFETCH(int, touche);
    QToolButton* autre = menu()->findChild<QToolButton*>(QStringLiteral("Autre"));
    QVERIFY(autre && (autre->focusPolicy() & Qt::TabFocus));
    autre->setFocus();
    TestEcransCommuns::touche(autre, static_cast<Qt::Key>(touche));
    QTRY_VERIFY(ui::Ecrans::charge(ui::NomEcran::Autres) && ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
  }

  // Entrée sur l'élément choisi d'une liste fait ce que fait son double clic : le sort s'ouvre.
  void entreeSurUneListeFaitLeDoubleClic() {
    menu()->findChild<QToolButton*>(QStringLiteral("SortsMage"))->click();
    ui::Ecran* nav = ui::Ecrans::charge(ui::NomEcran::EcolesSorts);
    QVERIFY(nav && nav->estAffiche());
    auto* ecoles = nav->findChild<QListWidget*>(QStringLiteral("LEcole"));
    ecoles->setCurrentRow(0);
    auto* sorts = nav->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QTRY_COMPARE(sorts->topLevelItemCount(), 1);
    // Sans élément choisi, Entrée ne fait rien.
    sorts->setFocus();
    touche(sorts, Qt::Key_Return);
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Mages) == nullptr);
    sorts->setCurrentItem(sorts->topLevelItem(0));
    touche(sorts, Qt::Key_Return);
    ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Mages);
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(fiche->findChild<QLineEdit*>(QStringLiteral("TSort"))->text(), QStringLiteral("Boule de feu"));
  }

  // Tab parcourt les boîtes de la fiche rang par rang, de gauche à droite.
  void tabParcourtLaFicheRangParRang() {
    ui::Ecran* fiche = ui::EcranFiche::ouvrir(ui::NomEcran::Mages, menu(), {ui::GenreFiche::Mage, ui::ModeFiche::Ajout});
    QVERIFY(fiche && fiche->estAffiche());
    QWidget* w = fiche->findChild<QLineEdit*>(QStringLiteral("TSort"));
    QStringList ordre;
    for (int i = 0; i < 8 && w; ++i) {
      ordre << w->objectName();
      w = w->nextInFocusChain();
      while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    }
    QCOMPARE(ordre, (QStringList{QStringLiteral("TSort"), QStringLiteral("TNiveau"), QStringLiteral("TEcole"),
                                 QStringLiteral("TPortée"), QStringLiteral("TEléments"), QStringLiteral("TTI"),
                                 QStringLiteral("TZone"), QStringLiteral("TJP")}));
  }

  // La question de sortie a Non par défaut, et la vraie boîte le fait : Entrée ne quitte pas.
  void questionDeSortieNonParDefaut() {
    messages().repondre(ui::Reponse::Non);
    menu()->fermer();
    QCOMPARE(messages().boites().size(), 1);
    QCOMPARE(messages().derniere().defaut, ui::Reponse::Non);

    ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));
    QMessageBox::StandardButton parDefaut = QMessageBox::NoButton;
    QTimer::singleShot(0, [&parDefaut] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!boite) return;
      parDefaut = boite->standardButton(boite->defaultButton());
      boite->done(QMessageBox::No);
    });
    ui::afficherMessage(nullptr, ui::Icone::Avertissement, QStringLiteral("Êtes-vous sûr de vouloir supprimer ...?"),
                        ui::Boutons::OuiNon);
    ui::Services::installer(&messages());
    QCOMPARE(parDefaut, QMessageBox::No);
  }

  // Chaque couple texte sur fond du style atteint 4,5:1.
  void couleursDuStyleLisibles() {
    QVERIFY(!ui::style::pairesDeCouleurs().isEmpty());
    for (const auto& paire : ui::style::pairesDeCouleurs())
      QVERIFY2(ui::style::contraste(paire.texte, paire.fond) >= 4.5,
               qPrintable(paire.usage + QStringLiteral(" : %1").arg(ui::style::contraste(paire.texte, paire.fond))));
    // Le calcul lui-même : noir sur blanc 21, jaune sur blanc à peine plus de 1.
    QCOMPARE(qRound(ui::style::contraste(Qt::black, Qt::white)), 21);
    QVERIFY(ui::style::contraste(Qt::yellow, Qt::white) < 1.1);
  }

  // Le cadre de focus d'une option sur un panneau brun se voit : ce que le focus change à l'image a
  // au moins 3:1 de contraste avec le brun.
  void cadreDeFocusVisibleSurLePanneau() {
    QWidget fenetre;
    fenetre.resize(240, 80);
    auto* panneau = new ui::style::Panneau(&fenetre);
    panneau->setGeometry(0, 0, 240, 80);
    auto* option = new QRadioButton(QStringLiteral("Manuel"), panneau);
    option->setGeometry(30, 25, 150, 30);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QImage sans = option->grab().toImage();
    fenetre.setAttribute(Qt::WA_KeyboardFocusChange);
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    option->setFocus(Qt::TabFocusReason);
    QVERIFY(option->hasFocus());
    const QImage avec = option->grab().toImage();
    QCOMPARE(avec.size(), sans.size());
    // Un cadre, pas un point : des pixels changés bien visibles sur le pourtour du texte.
    int visibles = 0;
    for (int y = 0; y < avec.height(); ++y)
      for (int x = 0; x < avec.width(); ++x)
        if (avec.pixel(x, y) != sans.pixel(x, y) &&
            ui::style::contraste(QColor(avec.pixel(x, y)), ui::style::kBrun) >= 3.0)
          ++visibles;
    QVERIFY2(visibles >= 80, qPrintable(QString::number(visibles)));
  }

  // Un bouton de menu grisé le dit dans sa bulle ; la légende d'un bouton se clique comme lui.
  void boutonGriseDitPourquoiEtLegendeCliquable() {
    ui::Ecrans::oublier(ui::NomEcran::Autres);
    fond_.reset();
    ui::etat().donnees.fermer();
    fond_ = std::make_unique<app::Fond>();
    ui::Ecrans::oublier(ui::NomEcran::Autres);
    fond_->resize(800, 600);
    fond_->show();
    fond_->commencer();
    QToolButton* autre = menu()->findChild<QToolButton*>(QStringLiteral("Autre"));
    QVERIFY(autre && !autre->isEnabled());
    QVERIFY2(autre->toolTip().contains(QStringLiteral("pas encore disponible")), qPrintable(autre->toolTip()));
    app::enregistrerEcrans();

    fond_.reset();
    ui::etat().donnees.fermer();
    fond_ = std::make_unique<app::Fond>();
    fond_->resize(800, 600);
    fond_->show();
    fond_->commencer();
    QLabel* legende = nullptr;
    for (QLabel* l : menu()->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("Autres Documents")) legende = l;
    QVERIFY(legende);
    QTest::mouseClick(legende, Qt::LeftButton);
    QTRY_VERIFY(ui::Ecrans::charge(ui::NomEcran::Autres) && ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
  }

  // L'animation d'ouverture se peint de la couleur de l'écran (noir), pas du gris de son cadre.
  void animationDeLaCouleurDeLEcran() {
    QList<ui::TraceAnimation> traces;
    ui::Animation::fixerObservateur([&traces](const ui::TraceAnimation& t) { traces << t; });
    menu()->findChild<QToolButton*>(QStringLiteral("Autre"))->click();
    ui::Animation::fixerObservateur({});
    QVERIFY(!traces.isEmpty());
    QCOMPARE(traces.first().couleur, ui::style::kNoir);
  }
};

QUELVANE_TEST_MAIN(TestEcransCommuns)
#include "test_ecrans_communs.moc"
