#include "ui/Apercu.h"

#include "ui/ChoixFichier.h"
#include "ui/Decorations.h"
#include "ui/Impression.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace quelvane::ui {

namespace {

// Imprime l'aperçu dans un PDF choisi, puis rend à l'imprimante sa sortie d'avant.
void enregistrerEnPdf(QPrintPreviewDialog& dialogue, QPrintPreviewWidget& vue, QPrinter& imprimante,
                      const QString& nom) {
  QDir().mkpath(dossierImpressions());
  const QString chemin = demanderCheminEnregistrement(
      &dialogue, QStringLiteral("Enregistrer en PDF"), cheminLibre(dossierImpressions(), nomDeFichier(nom), QStringLiteral("pdf")),
      QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf"));
  if (chemin.isEmpty()) return;  // renoncé
  const QString sortieAvant = imprimante.outputFileName();
  const QPrinter::OutputFormat formatAvant = imprimante.outputFormat();
  imprimante.setOutputFormat(QPrinter::PdfFormat);
  imprimante.setOutputFileName(chemin);
  vue.print();
  imprimante.setOutputFileName(sortieAvant);
  imprimante.setOutputFormat(formatAvant);
  dialogue.accept();
}

}  // namespace

void preparerApercu(QPrintPreviewDialog& dialogue, QPrinter& imprimante, const QString& nom) {
  auto* vue = dialogue.findChild<QPrintPreviewWidget*>();
  auto* barre = dialogue.findChild<QToolBar*>();
  if (vue == nullptr || barre == nullptr) return;  // l'aperçu de Qt tel quel
  // La barre de Qt met « Imprimer » en dernier, après une vingtaine d'icônes : à 800 pixels elle passe
  // derrière la flèche de débordement. Celle-ci garde l'essentiel, en mots, et commence par imprimer.
  barre->clear();
  barre->setObjectName(QStringLiteral("BarreApercu"));
  barre->setToolButtonStyle(Qt::ToolButtonTextOnly);
  barre->setMovable(false);

  QAction* imprimer = barre->addAction(QStringLiteral("Imprimer"));
  imprimer->setObjectName(QStringLiteral("ApercuImprimer"));
  imprimer->setToolTip(QStringLiteral("Choisir l'imprimante, puis imprimer"));
  QObject::connect(imprimer, &QAction::triggered, &dialogue, [&dialogue, vue, &imprimante] {
    QPrintDialog choix(&imprimante, &dialogue);
    if (choix.exec() != QDialog::Accepted) return;
    vue->print();
    dialogue.accept();  // imprimé : l'aperçu a fait son travail, comme celui de Qt
  });
  QAction* pdf = barre->addAction(QStringLiteral("Enregistrer en PDF…"));
  pdf->setObjectName(QStringLiteral("ApercuPdf"));
  pdf->setToolTip(QStringLiteral("Écrire ces pages dans un fichier PDF"));
  QObject::connect(pdf, &QAction::triggered, &dialogue,
                   [&dialogue, vue, &imprimante, nom] { enregistrerEnPdf(dialogue, *vue, imprimante, nom); });
  barre->addSeparator();

  QAction* precedente = barre->addAction(QStringLiteral("◀"));
  precedente->setObjectName(QStringLiteral("ApercuPagePrecedente"));
  precedente->setToolTip(QStringLiteral("Page précédente"));
  auto* page = new QLabel(barre);
  page->setObjectName(QStringLiteral("ApercuPage"));
  page->setMargin(4);
  barre->addWidget(page);
  QAction* suivante = barre->addAction(QStringLiteral("▶"));
  suivante->setObjectName(QStringLiteral("ApercuPageSuivante"));
  suivante->setToolTip(QStringLiteral("Page suivante"));
  auto montrerPage = [vue, page, precedente, suivante] {
    const int n = vue->pageCount();
    const int courante = n > 0 ? vue->currentPage() : 0;
    page->setText(QStringLiteral("Page %1 sur %2").arg(courante).arg(n));
    precedente->setEnabled(courante > 1);
    suivante->setEnabled(courante < n);
  };
  QObject::connect(precedente, &QAction::triggered, vue, [vue] { vue->setCurrentPage(vue->currentPage() - 1); });
  QObject::connect(suivante, &QAction::triggered, vue, [vue] { vue->setCurrentPage(vue->currentPage() + 1); });
  QObject::connect(vue, &QPrintPreviewWidget::previewChanged, page, montrerPage);
  montrerPage();
  barre->addSeparator();

  QAction* moins = barre->addAction(QStringLiteral("Zoom −"));
  moins->setToolTip(QStringLiteral("Réduire"));
  QObject::connect(moins, &QAction::triggered, vue, [vue] { vue->zoomOut(); });
  QAction* plus = barre->addAction(QStringLiteral("Zoom +"));
  plus->setToolTip(QStringLiteral("Agrandir"));
  QObject::connect(plus, &QAction::triggered, vue, [vue] { vue->zoomIn(); });
  QAction* entiere = barre->addAction(QStringLiteral("Page entière"));
  entiere->setToolTip(QStringLiteral("Voir la page entière"));
  QObject::connect(entiere, &QAction::triggered, vue, [vue] { vue->fitInView(); });
  barre->addSeparator();

  QAction* fermer = barre->addAction(QStringLiteral("Fermer"));
  fermer->setObjectName(QStringLiteral("ApercuFermer"));
  QObject::connect(fermer, &QAction::triggered, &dialogue, &QDialog::reject);

  // À la taille de l'écran où il s'ouvre, décorations ôtées : ni coupé, ni plus grand que l'écran.
  const QScreen* ecran = dialogue.parentWidget() ? dialogue.parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (ecran != nullptr) {
    const QSize place = placeDansLEcran(ecran->availableGeometry().size());
    dialogue.resize(place.boundedTo(QSize(900, 1000)));
  }
}

}  // namespace quelvane::ui
