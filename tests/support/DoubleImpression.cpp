/*
 * Stands in for the printer during tests: reports and card sets are painted into PDFs, sheets
 * saved as PNG images, and each path is appended to a list the test can read. The object is the
 * installed printing service from construction to destruction. Sending cards or a report to the
 * printer counts the attempt, checks the prepared answer, then goes through the matching preview.
 * The free functions at the end read a PDF back with the external tools pdftotext and pdfinfo.
 */
#include "support/DoubleImpression.h"

#include "data/cartes/Cartes.h"
#include "data/rapport/Rapport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace quelvane::test {

namespace {

// Pour regarder les sorties d'un test : QUELVANE_SORTIES_TEST=<dossier> en garde une copie.
void garderCopie(const QString& chemin) {
  const QString dossier = qEnvironmentVariable("QUELVANE_SORTIES_TEST");
  if (dossier.isEmpty()) return;
  QDir().mkpath(dossier);
  // A test without data rows has a null tag, replaced by an empty one: the name then looks like
  // "maFonction--rapport-1.pdf".
  const QString nom = QString::fromUtf8(QTest::currentTestFunction()) + u'-' +
                      QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "") + u'-' +
                      QFileInfo(chemin).fileName();
  // QFile::copy refuses to overwrite, so the copy left by an earlier run has to go first.
  QFile::remove(QDir(dossier).filePath(nom));
  QFile::copy(chemin, QDir(dossier).filePath(nom));
}

}  // namespace

DoubleImpression::DoubleImpression(QString dossier) : dossier_(std::move(dossier)) {
  QDir().mkpath(dossier_);
  ui::Impression::installer(this);
}

DoubleImpression::~DoubleImpression() { ui::Impression::installer(nullptr); }

void DoubleImpression::apercu(QWidget*, const data::rapport::Rapport& rapport) {
  // The list size gives the number: with two reports already kept, the next file is rapport-3.pdf.
  // The path must therefore be appended on each call, or the next report would overwrite this one.
  const QString chemin = QDir(dossier_).filePath(QStringLiteral("rapport-%1.pdf").arg(rapports.size() + 1));
  bool ecrit = false;
  {
    // The writer lives in its own block so that the PDF is finished and closed before it is
    // copied.
    QPdfWriter pdf(chemin);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  rapport.paysage() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    ecrit = rapport.imprimer(pdf);
  }
  // qFail records the failure without leaving the method, so the path is still listed and the
  // numbering moves on.
  if (!ecrit) QTest::qFail("Le rapport n'a pas pu être peint dans un PDF", __FILE__, __LINE__);
  garderCopie(chemin);
  rapports << chemin;
  noms << rapport.nom();
  titres << rapport.titre();
}

ui::EnvoiFeuille DoubleImpression::imprimerSurImprimante(QWidget& feuille) {
  // Counted before the answer is checked, so refused sheets are included.
  ++envois;
  if (reponse != ui::EnvoiFeuille::Etat::Imprimee)
    return {reponse, QStringLiteral("l'imprimante de test a refusé le travail.")};
  const QString chemin = QDir(dossier_).filePath(QStringLiteral("feuille-%1.png").arg(feuilles.size() + 1));
  if (!ui::imageFeuille(feuille).save(chemin))
    QTest::qFail("L'image de la feuille n'a pas pu être écrite", __FILE__, __LINE__);
  garderCopie(chemin);
  feuilles << chemin;
  return {ui::EnvoiFeuille::Etat::Imprimee, {}};
}

void DoubleImpression::apercuCartes(QWidget*, const data::cartes::Cartes& jeu) {
  const QString chemin = QDir(dossier_).filePath(QStringLiteral("cartes-%1.pdf").arg(cartes.size() + 1));
  bool ecrit = false;
  {
    QPdfWriter pdf(chemin);
    pdf.setTitle(jeu.titre());
    pdf.setPageLayout(data::cartes::Cartes::miseEnPage());
    ecrit = jeu.imprimer(pdf);
  }
  if (!ecrit) QTest::qFail("Les cartes n'ont pas pu être peintes dans un PDF", __FILE__, __LINE__);
  garderCopie(chemin);
  cartes << chemin;
  // Shares `titres` with the reports: after one card set then one report, the report's title is at
  // index 1 while its PDF is at index 0 of `rapports`.
  titres << jeu.titre();
}

ui::EnvoiFeuille DoubleImpression::imprimerCartesSurImprimante(const data::cartes::Cartes& jeu) {
  ++envois;
  if (reponse != ui::EnvoiFeuille::Etat::Imprimee)
    return {reponse, QStringLiteral("l'imprimante de test a refusé le travail.")};
  apercuCartes(nullptr, jeu);
  return {ui::EnvoiFeuille::Etat::Imprimee, {}};
}

ui::EnvoiFeuille DoubleImpression::imprimerRapportSurImprimante(const data::rapport::Rapport& rapport) {
  ++envois;
  if (reponse != ui::EnvoiFeuille::Etat::Imprimee)
    return {reponse, QStringLiteral("l'imprimante de test a refusé le travail.")};
  apercu(nullptr, rapport);
  return {ui::EnvoiFeuille::Etat::Imprimee, {}};
}

QString texteDuPdf(const QString& chemin) {
  QProcess outil;
  outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                            QStringLiteral("UTF-8"), chemin, QStringLiteral("-")});
  // Also false when the tool could not be started; the wait is limited to 60 seconds.
  if (!outil.waitForFinished(60000) || outil.exitCode() != 0) return {};
  return QString::fromUtf8(outil.readAllStandardOutput());
}

QString texteBrutDuPdf(const QString& chemin) {
  QProcess outil;
  outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                            chemin, QStringLiteral("-")});
  if (!outil.waitForFinished(60000) || outil.exitCode() != 0) return {};
  QString texte = QString::fromUtf8(outil.readAllStandardOutput());
  texte.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
  // Line and page breaks become single spaces too, so a phrase wrapped over two lines can be
  // searched for whole.
  return texte.simplified();
}

int pagesDuPdf(const QString& chemin) {
  QProcess outil;
  outil.start(QStringLiteral("pdfinfo"), {chemin});
  if (!outil.waitForFinished(60000) || outil.exitCode() != 0) return -1;
  // The multiline option lets ^ match at the start of any line, since the page count need not come
  // first; "Pages:   12" gives 12.
  const auto trouve =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(outil.readAllStandardOutput()));
  return trouve.hasMatch() ? trouve.captured(1).toInt() : -1;
}

}  // namespace quelvane::test
