#include "ui/Apercu.h"

#include "ui/ChoixFichier.h"
#include "ui/Decorations.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Textes.h"
#include "data/EcritureSure.h"

#include <QAction>
#include <QDir>
#include <QFile>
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

// Qt ne dit pas toujours qu'une écriture a été refusée en route (disque plein, fichier trop gros) : un PDF
// complet finit par sa marque de fin, un PDF coupé non.
bool pdfComplet(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly) || fichier.size() < 16) return false;
  fichier.seek(fichier.size() - 16);
  return fichier.read(16).contains("%%EOF");
}

// Imprime l'aperçu dans le PDF `chemin` sans jamais y laisser un fichier à moitié écrit : les pages vont
// d'abord dans un fichier provisoire à côté, qui ne prend ce nom que complet ; en cas d'échec, le fichier
// qui portait ce nom reste tel qu'il était et le joueur l'apprend. Rend l'imprimante à sa sortie d'avant.
bool imprimerDansLePdf(QWidget* parent, QPrintPreviewWidget& vue, QPrinter& imprimante, const QString& chemin) {
  const QString sortieAvant = imprimante.outputFileName();
  const QPrinter::OutputFormat formatAvant = imprimante.outputFormat();
  const auto echec = data::ecrireSurementParChemin(chemin, data::SiPresent::Remplacer,
                                                   [&](const QString& provisoire, QString& raison) {
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(provisoire);
    vue.print();
    if (imprimante.printerState() == QPrinter::Error || !pdfComplet(provisoire)) {
      raison = QStringLiteral("les pages n'ont pas pu être écrites");
      return false;
    }
    return true;
  });
  imprimante.setOutputFileName(sortieAvant);
  imprimante.setOutputFormat(formatAvant);
  if (!echec) return true;
  afficherMessage(parent, Icone::Erreur,
                  QStringLiteral("Le PDF n'a pas pu être enregistré dans « ") + QDir::toNativeSeparators(chemin) +
                      QStringLiteral(" » : ") + *echec + QStringLiteral(".\nRien n'a été changé sous ce nom."),
                  Boutons::Ok, kTitreErreur);
  return false;
}

// Imprime l'aperçu dans un PDF choisi.
void enregistrerEnPdf(QPrintPreviewDialog& dialogue, QPrintPreviewWidget& vue, QPrinter& imprimante,
                      const QString& nom) {
  QDir().mkpath(dossierImpressions());
  const QString chemin = demanderCheminEnregistrement(
      &dialogue, QStringLiteral("Enregistrer en PDF"), cheminLibre(dossierImpressions(), nomDeFichier(nom), QStringLiteral("pdf")),
      QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf"));
  if (chemin.isEmpty()) return;  // renoncé
  // Raté, l'aperçu reste ouvert : le joueur peut choisir un autre fichier.
  if (imprimerDansLePdf(&dialogue, vue, imprimante, chemin)) dialogue.accept();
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
    // « Imprimer dans un fichier » du dialogue de Qt : un PDF comme celui du bouton voisin.
    if (imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty()) {
      if (!imprimerDansLePdf(&dialogue, *vue, imprimante, imprimante.outputFileName())) return;
    } else {
      vue->print();
    }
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
