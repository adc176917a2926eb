// Impression réelle, sans double : une feuille et un rapport partent vers l'imprimante par défaut,
// une file CUPS qui écrit des PDF (cups-pdf), et en ressortent avec leur nombre de pages.
// tools/tester.sh prépare cette file et la signale par QUELVANE_IMPRIMANTE_PDF (le dossier où
// cups-pdf écrit) ; sans elle, le test est sauté en le disant.
#include "ui/Etat.h"
#include "data/Base.h"
#include "support/DoubleImpression.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Impression.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace quelvane;

class TestImprimante : public QObject {
  Q_OBJECT

  QString sortie_;
  std::unique_ptr<QTemporaryDir> dossier_;
  std::unique_ptr<test::ServicesDeTest> services_;

  // Les PDF déjà là, avec leur date : cups-pdf nomme les fichiers d'après le numéro du travail, qui
  // repart de 1 à chaque cupsd neuf, et remplace alors le fichier d'une séance précédente.
  QMap<QString, QDateTime> pdfPresents() const {
    QMap<QString, QDateTime> presents;
    for (const QFileInfo& f : QDir(sortie_).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
      presents.insert(f.fileName(), f.lastModified());
    return presents;
  }

  // Attend le PDF d'un nouveau travail, complet (lisible, et de taille stable), jusqu'à deux minutes.
  QString attendreNouveauPdf(const QMap<QString, QDateTime>& avant) const {
    QElapsedTimer montre;
    montre.start();
    qint64 taillePrecedente = -1;
    while (montre.elapsed() < 120000) {
      QStringList nouveaux;
      const QMap<QString, QDateTime> maintenant = pdfPresents();
      for (auto it = maintenant.cbegin(); it != maintenant.cend(); ++it)
        if (!avant.contains(it.key()) || avant.value(it.key()) != it.value()) nouveaux << it.key();
      if (nouveaux.size() == 1) {
        const QString chemin = QDir(sortie_).filePath(nouveaux.first());
        const qint64 taille = QFileInfo(chemin).size();
        if (taille > 0 && taille == taillePrecedente && test::pagesDuPdf(chemin) > 0) return chemin;
        taillePrecedente = taille;
      }
      QTest::qWait(250);
    }
    return {};
  }

 private slots:
  void initTestCase() {
    sortie_ = qEnvironmentVariable("QUELVANE_IMPRIMANTE_PDF");
    if (sortie_.isEmpty())
      QSKIP(
          "Aucune file d'impression PDF de test : impression réelle non vérifiée ici "
          "(tools/tester.sh la prépare quand cups et printer-driver-cups-pdf sont installés et qu'il tourne "
          "en root).");
    // La file a été annoncée : elle doit être l'imprimante par défaut que voit le programme.
    const QPrinterInfo parDefaut = QPrinterInfo::defaultPrinter();
    QVERIFY2(!parDefaut.isNull(), "la file PDF annoncée n'est pas vue comme imprimante par défaut");
    QCOMPARE(parDefaut.printerName(), qEnvironmentVariable("QUELVANE_IMPRIMANTE_NOM", QStringLiteral("PDF")));
  }

  void init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dossier_->path()).mkpath(QStringLiteral("BDonnées")));
    test::creerBasesVides(dossier_->filePath(QStringLiteral("BDonnées")));
    ui::fixerDossierProgramme(dossier_->path());
    services_ = std::make_unique<test::ServicesDeTest>();
  }
  void cleanup() {
    services_.reset();
    dossier_.reset();
  }

  void feuilleImprimeeSurUnePage() {
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("MageImp"));
    auto* disposition = new QVBoxLayout(&feuille);
    disposition->addWidget(new QLabel(QStringLiteral("Boule de feu")));
    disposition->addWidget(new QLabel(QStringLiteral("Evocation, niveau 3")));
    feuille.setFixedSize(640, 480);
    const auto avant = pdfPresents();

    QVERIFY(ui::imprimerFeuille(feuille));  // aucune boîte : l'imprimante existe

    const QString pdf = attendreNouveauPdf(avant);
    QVERIFY2(!pdf.isEmpty(), "aucun PDF n'est sorti de la file d'impression");
    QCOMPARE(test::pagesDuPdf(pdf), 1);
    QVERIFY(!feuille.isVisible());
    QVERIFY(!QDir(ui::dossierImpressions()).exists());  // rien n'est parti dans le repli PDF
  }

  void rapportImprimeDepuisLApercu() {
    {
      auto liste = data::Base::ouvrir(dossier_->filePath(QStringLiteral("BDonnées/Liste.mdb")));
      for (int i = 1; i <= 90; ++i)
        liste->executer(
            QStringLiteral("INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\") VALUES(?1, ?2, 'Général')"),
            {QStringLiteral("Prière n° %1").arg(i, 3, 10, QChar(u'0')), 1 + (i - 1) / 15});
    }
    const auto avant = pdfPresents();
    // L'utilisateur clique sur « Imprimer » dans l'aperçu, puis valide la boîte d'impression.
    int pagesApercu = -1;
    bool imprimerClique = false, boiteValidee = false;
    QTimer guet;
    guet.setInterval(100);
    QElapsedTimer montre;
    montre.start();
    connect(&guet, &QTimer::timeout, this, [&] {
      QWidget* modale = QApplication::activeModalWidget();
      if (modale != nullptr && montre.elapsed() > 90000) {  // rien ne doit rester bloqué
        if (auto* dialogue = qobject_cast<QDialog*>(modale)) dialogue->reject();
        return;
      }
      if (auto* boite = qobject_cast<QPrintDialog*>(modale)) {
        boiteValidee = true;
        boite->accept();
      } else if (auto* apercu = qobject_cast<QPrintPreviewDialog*>(modale); apercu && !imprimerClique) {
        auto* vue = apercu->findChild<QPrintPreviewWidget*>();
        if (vue == nullptr || vue->pageCount() == 0) return;
        pagesApercu = vue->pageCount();
        // Le bouton « Imprimer » de la barre que montre l'aperçu, celui que le joueur voit.
        if (QAction* action = apercu->findChild<QAction*>(QStringLiteral("ApercuImprimer"));
            action && action->text() == u"Imprimer") {
          imprimerClique = true;
          // Hors de ce créneau : la boîte d'impression qu'il ouvre a sa propre boucle.
          QTimer::singleShot(0, action, &QAction::trigger);
          return;
        }
        apercu->reject();
      }
    });
    guet.start();
    QVERIFY(ui::imprimerRapport(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/ListeMaj.rpt"),
                                dossier_->filePath(QStringLiteral("BDonnées/Liste.mdb"))));
    guet.stop();
    QVERIFY2(imprimerClique, "le bouton « Imprimer » de l'aperçu est introuvable");
    QVERIFY(boiteValidee);
    QVERIFY2(pagesApercu >= 2, qPrintable(QString::number(pagesApercu)));

    const QString pdf = attendreNouveauPdf(avant);
    QVERIFY2(!pdf.isEmpty(), "aucun PDF n'est sorti de la file d'impression");
    QCOMPARE(test::pagesDuPdf(pdf), pagesApercu);
  }
};

QUELVANE_TEST_MAIN(TestImprimante)
#include "test_imprimante.moc"
