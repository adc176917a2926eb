// L'aide du programme : chaque écran a sa page, que F1 ouvre ; « Aide » du menu l'ouvre aussi ; chaque
// page se trouve depuis le sommaire, et aucun lien ne mène nulle part. Au premier regard, le paysage
// dit par où commencer.
#include "app/EcransConnus.h"
#include "app/Fond.h"
#include "data/Base.h"
#include "support/Banc.h"
#include "ui/Aide.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Images.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

using namespace quelvane;

namespace {

// Les cibles des liens d'une page, telles qu'écrites dans son HTML.
QStringList liensDe(const QString& page) {
  QFile f(QStringLiteral(":/aide/") + page + QStringLiteral(".html"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString html = QString::fromUtf8(f.readAll());
  QStringList liens;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  for (auto it = href.globalMatch(html); it.hasNext();) liens << it.next().captured(1);
  return liens;
}

}  // namespace

class TestAide : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Banc> banc_;
  app::Fond* fond_ = nullptr;

  ui::Ecran* menu() { return ui::Ecrans::charge(ui::NomEcran::Demarrage); }
  QAction* actionAide() {
    for (QAction* a : fond_->findChildren<QAction*>())
      if (a->objectName() == u"mnuAide") return a;
    return nullptr;
  }

 private slots:
  void init() {
    ui::initialiserRessources();
    banc_ = std::make_unique<test::Banc>();
    auto base = data::Base::ouvrir(banc_->fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    base->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES('Boule de feu', 3, 'Evocation')"));
    base.reset();
    fond_ = &banc_->fond(QSize(800, 600));
    QVERIFY(QTest::qWaitForWindowActive(fond_));
  }
  void cleanup() {
    if (ui::FenetreAide* f = ui::fenetreAide()) delete f;
    fond_ = nullptr;
    banc_.reset();
    app::enregistrerEcrans();
  }

  // Avant le menu, le paysage dit par où commencer ; le menu ouvert, l'invite s'efface.
  void lePaysageDitParOuCommencer() {
    auto* indication = fond_->findChild<QLabel*>(QStringLiteral("LIndication"));
    QVERIFY(indication && indication->isVisible());
    QVERIFY(indication->text().contains(QStringLiteral("« Commencer »")));
    QVERIFY(fond_->zone()->viewport()->rect().contains(indication->geometry()));
    fond_->commencer();
    QVERIFY(!indication->isVisible());
  }

  // Le menu ouvert avant le premier tour de la boucle (lancement piloté, mesures) : l'invite ne vient
  // pas se poser ensuite par-dessus le paysage.
  void leMenuOuvertDEmbleeSePasseDeLInvite() {
    fond_ = nullptr;
    banc_.reset();
    app::enregistrerEcrans();
    banc_ = std::make_unique<test::Banc>();
    QVERIFY(banc_->menu() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&banc_->fond()));
    QCoreApplication::processEvents();
    auto* indication = banc_->fond().findChild<QLabel*>(QStringLiteral("LIndication"));
    QVERIFY(indication == nullptr || !indication->isVisible());
  }

  // Tout écran inscrit a sa page à lui, et elle existe.
  void chaqueEcranASaPage() {
    const QStringList pages = ui::pagesAide();
    QVERIFY(pages.contains(QStringLiteral("index")));
    for (const QString& nom : ui::Ecrans::noms()) {
      const QString page = ui::pageAide(nom);
      QVERIFY2(page != u"index", qPrintable(nom));
      QVERIFY2(pages.contains(page), qPrintable(nom + QStringLiteral(" -> ") + page));
    }
  }

  // « Aide » est actif ; sans écran, il ouvre le sommaire ; F1 sur chaque écran ouvert depuis le menu
  // ouvre la page de cet écran.
  void f1OuvreLaPageDeLEcran() {
    QAction* aide = actionAide();
    QVERIFY(aide && aide->isEnabled());
    aide->trigger();
    QVERIFY(ui::fenetreAide() && ui::fenetreAide()->isVisible());
    QCOMPARE(ui::fenetreAide()->page(), QStringLiteral("index"));
    QVERIFY(!ui::fenetreAide()->navigateur()->toPlainText().isEmpty());
    ui::fenetreAide()->close();
    QApplication::processEvents();

    fond_->commencer();
    QSet<QString> vues;
    for (const ui::NomEcran* nom : ui::Ecrans::inscrits()) {
      ui::Ecran* ecran = *nom == ui::NomEcran::Demarrage ? menu() : ui::Ecrans::ouvrir(*nom, menu());
      if (ecran == nullptr || !ecran->estAffiche()) continue;  // un écran qui s'ouvre d'ailleurs seulement
      fond_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(fond_));
      QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : ecran;
      QTest::keyClick(cible, Qt::Key_F1);
      QVERIFY2(ui::fenetreAide(), qPrintable(nom->texte()));
      QCOMPARE(ui::fenetreAide()->page(), ui::pageAide(nom->texte()));
      vues.insert(nom->texte());
      ui::fenetreAide()->close();
      QApplication::processEvents();
      banc_->messages().oublier();
      if (ecran != menu()) {
        ecran->fermer();
        QApplication::processEvents();
      }
      if (!menu()->estAffiche()) menu()->montrer();
    }
    // Le menu et au moins les écrans que ses boutons ouvrent directement.
    QVERIFY2(vues.size() >= 5, qPrintable(QStringList(vues.values()).join(u' ')));
  }

  // Depuis le sommaire, les liens mènent à toutes les pages ; aucun lien ne mène à une page absente ni
  // hors du programme.
  void chaquePageSeTrouveDepuisLeSommaire() {
    const QStringList pages = ui::pagesAide();
    QSet<QString> atteintes{QStringLiteral("index")};
    QStringList aVoir{QStringLiteral("index")};
    while (!aVoir.isEmpty()) {
      const QString page = aVoir.takeFirst();
      const QStringList liens = liensDe(page);
      QVERIFY2(page == u"index" || liens.contains(QStringLiteral("index.html")), qPrintable(page));
      for (const QString& lien : liens) {
        QVERIFY2(!lien.contains(u':'), qPrintable(page + QStringLiteral(" : ") + lien));
        QVERIFY2(lien.endsWith(QStringLiteral(".html")), qPrintable(page + QStringLiteral(" : ") + lien));
        const QString cible = lien.chopped(5);
        QVERIFY2(pages.contains(cible), qPrintable(page + QStringLiteral(" : ") + lien));
        if (!atteintes.contains(cible)) {
          atteintes.insert(cible);
          aVoir << cible;
        }
      }
    }
    for (const QString& page : pages) QVERIFY2(atteintes.contains(page), qPrintable(page));
  }

  // Un lien suivi dans la fenêtre d'aide y ouvre sa page, et « Précédent » revient.
  void unLienSuiviOuvreSaPage() {
    ui::FenetreAide* f = ui::montrerAide(QStringLiteral("index"));
    QTextBrowser* nav = f->navigateur();
    nav->setSource(ui::adresseAide(QStringLiteral("recherche")));
    QCOMPARE(f->page(), QStringLiteral("recherche"));
    QVERIFY(nav->toPlainText().contains(QStringLiteral("Chercher un sort")));
    nav->backward();
    QCOMPARE(f->page(), QStringLiteral("index"));
  }
};

QUELVANE_TEST_MAIN(TestAide)
#include "test_aide.moc"
