// Le découpage en pages d'un long rapport : un enregistrement et ses lignes de détail restent sur la
// même page, chaque enregistrement est imprimé une fois et une seule, dans l'ordre, et les pages ne
// sont pas plus nombreuses qu'il ne faut.
#include "data/Base.h"
#include "data/rapport/Rapport.h"
#include "support/DoubleImpression.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using quelvane::data::Base;
using namespace quelvane::data::rapport;

// Prints a long list to PDF with the ListeMaj.rpt template, then reads the text of the PDF back
// page by page. Each data row fills its own copy of Liste.mdb, builds the Rapport from that file,
// prints it, and compares the page count announced by compterPages with the pages really written.
// The names and the detail lines carry the record number, which lets the test find the single page
// of each record and look for its details there.
class TestRapportPages : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;

 private slots:
  void enregistrementJamaisCoupeEntreDeuxPages_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("lignesDeDetail");
    QTest::newRow("détails d'une ligne") << 150 << 1;
    QTest::newRow("détails de quatre lignes") << 90 << 4;
  }
  void enregistrementJamaisCoupeEntreDeuxPages() {
    QFETCH(int, nombre);
    QFETCH(int, lignesDeDetail);
    // The number of detail lines is part of the file name, so the two data rows do not share a
    // base or a PDF.
    const QString chemin = dossier_.filePath(QStringLiteral("Liste-%1.mdb").arg(lignesDeDetail));
    {
      quelvane::test::creerBasesVides(dossier_.path());
      // QFile::copy does not overwrite an existing file and would return false if one were left at
      // this path.
      QFile::remove(chemin);
      QVERIFY(QFile::copy(dossier_.filePath(QStringLiteral("Liste.mdb")), chemin));
      // The Base is local to this block, so it is closed before Rapport::preparer is given the
      // same path.
      auto base = Base::ouvrir(chemin);
      base->transaction([&] {
        for (int i = 0; i < nombre; ++i) {
          QStringList compo;
          for (int l = 0; l < lignesDeDetail; ++l) compo << QStringLiteral("détail %1 du sort %2").arg(l).arg(i);
          // The level changes every 25 records: 150 records give levels 1 to 6, and 90 give levels
          // 1 to 4. The details are joined with line breaks, so a single Compo value fills one or
          // four printed lines.
          base->executer(QStringLiteral("INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\", Compo) VALUES(?1, ?2, ?3, ?4)"),
                         {QStringLiteral("Prière n° %1").arg(i, 3, 10, QChar(u'0')), 1 + i / 25,
                          QStringLiteral("Général"), compo.join(u'\n')});
        }
      });
    }
    const Rapport rapport =
        Rapport::preparer(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/ListeMaj.rpt"), chemin);
    const QString pdf = dossier_.filePath(QStringLiteral("liste-%1.pdf").arg(lignesDeDetail));
    {
      // The writer must be destroyed at the end of this block, since that is what completes the
      // PDF file before it is read back.
      QPdfWriter ecrivain(pdf);
      ecrivain.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
      QVERIFY(rapport.imprimer(ecrivain));
    }
    {
      // Le compte des pages (« page n / N ») est celui des pages peintes.
      QBuffer tampon;
      tampon.open(QIODevice::WriteOnly);
      QPdfWriter autre(&tampon);
      // The layout has to match the one used for printing, otherwise the two page counts could not
      // be compared.
      autre.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
      QCOMPARE(rapport.compterPages(autre), quelvane::test::pagesDuPdf(pdf));
    }
    // The text separates pages with form feeds. Empty parts are dropped, so a page without text
    // would make the next size check fail.
    const QStringList pages = quelvane::test::texteDuPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QCOMPARE(pages.size(), quelvane::test::pagesDuPdf(pdf));
    int lignesImprimees = 0;
    for (int i = 0; i < nombre; ++i) {
      // The number is padded to three digits, so that no name is contained in another: without it,
      // "n° 1" would also be found in "n° 12".
      const QString nom = QStringLiteral("Prière n° %1").arg(i, 3, 10, QChar(u'0'));
      int page = -1;
      for (int p = 0; p < pages.size(); ++p)
        if (pages[p].contains(nom)) {
          QVERIFY2(page < 0, qPrintable(nom + QStringLiteral(" imprimé deux fois")));
          page = p;
        }
      QVERIFY2(page >= 0, qPrintable(nom + QStringLiteral(" manque")));
      for (int l = 0; l < lignesDeDetail; ++l) {
        const QString detail = QStringLiteral("détail %1 du sort %2").arg(l).arg(i);
        // The line break closes the text searched for; without it "détail 0 du sort 1" would also
        // match "détail 0 du sort 12" on a wrong page.
        QVERIFY2(pages[page].contains(detail + u'\n'), qPrintable(detail + QStringLiteral(" n'est pas sur la page de ") + nom));
        ++lignesImprimees;
      }
    }
    QCOMPARE(lignesImprimees, nombre * lignesDeDetail);
    // Pas de page presque vide au milieu : chaque page sauf la dernière porte au moins la moitié de
    // ce que porte la plus remplie.
    int plusRemplie = 0;
    QList<int> parPage;
    for (const QString& p : pages) parPage << static_cast<int>(p.count(QStringLiteral("Prière n° ")));
    for (int n : parPage) plusRemplie = std::max(plusRemplie, n);
    // With 20 records on the fullest page, a page of 10 passes and a page of 9 fails. The loop
    // stops before the last page, which may hold any remainder.
    for (int p = 0; p + 1 < parPage.size(); ++p) QVERIFY2(parPage[p] * 2 >= plusRemplie, qPrintable(pages[p]));
  }
};

QUELVANE_TEST_MAIN(TestRapportPages)
#include "test_rapport_pages.moc"
