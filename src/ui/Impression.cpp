#include "ui/Impression.h"

#include "ui/Apercu.h"
#include "ui/Etat.h"
#include "data/EcritureSure.h"
#include "data/cartes/Cartes.h"
#include "data/rapport/Rapport.h"
#include "ui/Services.h"
#include "ui/Textes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace quelvane::ui {

namespace {

using data::rapport::ErreurRapport;
using data::rapport::Rapport;

// La page d'un rapport, la même pour l'aperçu, l'imprimante et le PDF de repli.
QPageLayout pageDuRapport(const Rapport& rapport) {
  return QPageLayout(QPageSize(QPageSize::A4), rapport.paysage() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

QPageLayout::Orientation orientationPour(const QSize& taille) {
  return taille.width() > taille.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

class ImpressionReelle : public ServiceImpression {
 public:
  void apercu(QWidget* parent, const Rapport& rapport) override {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(rapport.nom());
    // Sans imprimante, le PDF proposé va dans Impressions, sous le nom du document, comme toute feuille.
    if (QPrinterInfo::defaultPrinter().isNull() && QDir().mkpath(dossierImpressions()))
      imprimante.setOutputFileName(cheminLibre(dossierImpressions(), nomDeFichier(rapport.nom()), QStringLiteral("pdf")));
    imprimante.setPageOrientation(rapport.paysage() ? QPageLayout::Landscape : QPageLayout::Portrait);
    imprimante.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPrintPreviewDialog dialogue(&imprimante, parent);
    dialogue.setObjectName(QStringLiteral("AperçuRapport"));
    dialogue.setWindowTitle(QStringLiteral("Aperçu avant impression : ") + rapport.nom());
    preparerApercu(dialogue, imprimante, rapport.nom());
    QObject::connect(&dialogue, &QPrintPreviewDialog::paintRequested, &dialogue,
                     [&rapport](QPrinter* cible) { rapport.imprimer(*cible); });
    dialogue.exec();
  }

  EnvoiFeuille imprimerSurImprimante(QWidget& feuille) override {
    const QPrinterInfo parDefaut = QPrinterInfo::defaultPrinter();
    if (parDefaut.isNull()) return {EnvoiFeuille::Etat::SansImprimante, {}};
    QPrinter imprimante(parDefaut, QPrinter::HighResolution);
    imprimante.setDocName(nomDocument(feuille));
    imprimante.setPageOrientation(orientationPour(preparerFeuille(feuille)));
    imprimante.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    if (!peindreFeuille(imprimante, feuille) || imprimante.printerState() == QPrinter::Error)
      return {EnvoiFeuille::Etat::Echec, QStringLiteral("l'imprimante « ") + parDefaut.printerName() +
                                             QStringLiteral(" » a refusé le travail.")};
    return {EnvoiFeuille::Etat::Imprimee, {}};
  }

  void apercuCartes(QWidget* parent, const data::cartes::Cartes& cartes) override {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(cartes.titre());
    imprimante.setFullPage(true);  // les cartes se placent depuis le bord de la feuille
    imprimante.setPageLayout(data::cartes::Cartes::miseEnPage());
    QPrintPreviewDialog dialogue(&imprimante, parent);
    dialogue.setObjectName(QStringLiteral("AperçuCartes"));
    dialogue.setWindowTitle(QStringLiteral("Aperçu avant impression : ") + cartes.titre());
    preparerApercu(dialogue, imprimante, cartes.titre());
    QObject::connect(&dialogue, &QPrintPreviewDialog::paintRequested, &dialogue,
                     [&cartes](QPrinter* cible) { cartes.imprimer(*cible); });
    dialogue.exec();
  }

  EnvoiFeuille imprimerCartesSurImprimante(const data::cartes::Cartes& cartes) override {
    const QPrinterInfo parDefaut = QPrinterInfo::defaultPrinter();
    if (parDefaut.isNull()) return {EnvoiFeuille::Etat::SansImprimante, {}};
    QPrinter imprimante(parDefaut, QPrinter::HighResolution);
    imprimante.setDocName(cartes.titre());
    imprimante.setFullPage(true);
    imprimante.setPageLayout(data::cartes::Cartes::miseEnPage());
    if (!cartes.imprimer(imprimante) || imprimante.printerState() == QPrinter::Error)
      return {EnvoiFeuille::Etat::Echec, QStringLiteral("l'imprimante « ") + parDefaut.printerName() +
                                             QStringLiteral(" » a refusé le travail.")};
    return {EnvoiFeuille::Etat::Imprimee, {}};
  }

  EnvoiFeuille imprimerRapportSurImprimante(const Rapport& rapport) override {
    const QPrinterInfo parDefaut = QPrinterInfo::defaultPrinter();
    if (parDefaut.isNull()) return {EnvoiFeuille::Etat::SansImprimante, {}};
    QPrinter imprimante(parDefaut, QPrinter::HighResolution);
    imprimante.setDocName(rapport.titre());
    imprimante.setPageLayout(pageDuRapport(rapport));
    if (!rapport.imprimer(imprimante) || imprimante.printerState() == QPrinter::Error)
      return {EnvoiFeuille::Etat::Echec, QStringLiteral("l'imprimante « ") + parDefaut.printerName() +
                                             QStringLiteral(" » a refusé le travail.")};
    return {EnvoiFeuille::Etat::Imprimee, {}};
  }
};


// Écrit la feuille en PDF dans le dossier des impressions, sous un nom neuf tiré de ce qu'elle
// montre : un fichier déjà là n'est jamais remplacé, et un fichier n'apparaît que complet (écrit à
// part puis renommé sans écraser). Rend son chemin, ou vide avec l'erreur.
QString ecrirePdf(const QString& titre, const QPageLayout& page, const std::function<bool(QPdfWriter&)>& peindre,
                  QString& erreur) {
  const QString dossier = dossierImpressions();
  if (!QDir().mkpath(dossier)) {
    erreur = QStringLiteral("le dossier ne peut pas être créé");
    return {};
  }
  // Peinte en mémoire, puis écrite comme tout fichier du joueur : jamais au travers d'un lien.
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  bool peinte = false;
  {
    QPdfWriter pdf(&tampon);
    pdf.setTitle(titre);
    pdf.setCreator(QStringLiteral("Quelvane"));
    pdf.setPageLayout(page);
    peinte = peindre(pdf);
  }
  if (!peinte) {
    erreur = QStringLiteral("la page n'a pas pu être dessinée");
    return {};
  }
  const QString nom = nomDeFichier(titre);
  // Un fichier déjà là n'est jamais remplacé : s'il en apparaît un entre-temps, on prend le suivant.
  for (int essai = 0; essai < 1000; ++essai) {
    const QString chemin = cheminLibre(dossier, nom, QStringLiteral("pdf"));
    const auto echec = data::ecrireSurement(chemin, data::SiPresent::Refuser, tampon.data());
    if (!echec) return chemin;
    if (!data::nomPris(chemin)) {
      erreur = *echec;
      return {};
    }
  }
  erreur = QStringLiteral("aucun nom libre n'a été trouvé");
  return {};
}

}  // namespace

ServiceImpression& ServiceImpression::reel() {
  static ImpressionReelle service;
  return service;
}

QString dossierImpressions() { return dossierImpressionsDe(dossierDonnees()); }

void nommerDocument(QWidget& feuille, const QString& nom) { feuille.setWindowTitle(nom); }

QString nomDocument(const QWidget& feuille) {
  const QString titre = feuille.windowTitle().simplified();
  if (!titre.isEmpty()) return titre;
  return feuille.objectName().isEmpty() ? QStringLiteral("Feuille") : feuille.objectName();
}

QString nomDeFichier(const QString& nom) {
  QString propre;
  propre.reserve(nom.size());
  for (QChar c : nom) {
    if (c.isSpace()) c = u' ';  // tabulations et retours à la ligne : un blanc
    // Séparateurs de dossier, caractères refusés par Windows, caractères de contrôle ou invisibles.
    const bool refuse = QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control ||
                        c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line ||
                        c.category() == QChar::Separator_Paragraph;
    propre += refuse ? u'-' : c;
  }
  propre = propre.simplified();
  // Ni point ni blanc aux bords : un point en tête cache le fichier, en queue Windows l'ôte.
  while (!propre.isEmpty() && (propre.front() == u'.' || propre.front() == u' ')) propre.remove(0, 1);
  while (!propre.isEmpty() && (propre.back() == u'.' || propre.back() == u' ')) propre.chop(1);
  // Un nom de périphérique de Windows (CON, NUL, COM1…), même suivi d'une extension, n'est pas un fichier.
  static const QRegularExpression reserve(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  if (reserve.match(propre).hasMatch()) propre.prepend(u'_');
  // 255 octets au plus pour un nom : on garde de la place pour « (999).pdf » en UTF-8.
  constexpr qsizetype kOctetsMax = 200;
  if (propre.toUtf8().size() > kOctetsMax) {
    qsizetype n = propre.size();
    while (n > 0 && propre.left(n).toUtf8().size() > kOctetsMax) --n;
    if (n > 0 && propre.at(n - 1).isHighSurrogate()) --n;
    propre = propre.left(n).trimmed();
    while (!propre.isEmpty() && propre.back() == u'.') propre.chop(1);
  }
  return propre.isEmpty() ? QStringLiteral("Feuille") : propre;
}

QString cheminLibre(const QString& dossier, const QString& nom, const QString& extension) {
  const QDir d(dossier);
  QString chemin = d.filePath(nom + u'.' + extension);
  // Un lien vers rien est un nom pris lui aussi : la feuille ne s'écrit jamais au travers.
  for (int n = 2; data::nomPris(chemin); ++n) chemin = d.filePath(QStringLiteral("%1 (%2).%3").arg(nom).arg(n).arg(extension));
  return chemin;
}

QSize preparerFeuille(QWidget& feuille) {
  // Une fenêtre jamais montrée n'a ni style appliqué ni dispositions calculées : on les fait ici,
  // du haut vers le bas, sans la montrer.
  feuille.ensurePolished();
  if (!feuille.testAttribute(Qt::WA_Resized)) feuille.adjustSize();
  if (QLayout* disposition = feuille.layout()) disposition->activate();
  const QList<QWidget*> enfants = feuille.findChildren<QWidget*>();
  for (QWidget* enfant : enfants)
    if (QLayout* disposition = enfant->layout()) disposition->activate();
  return feuille.size();
}

bool peindreFeuille(QPagedPaintDevice& appareil, QWidget& feuille) {
  const QSize taille = preparerFeuille(feuille);
  if (taille.isEmpty()) return false;
  QPainter peintre;
  if (!peintre.begin(&appareil)) return false;
  // Taille réelle : un pixel de la feuille vaut un pixel de l'écran pour lequel elle est dessinée.
  const double echelleX = double(appareil.logicalDpiX()) / feuille.logicalDpiX();
  const double echelleY = double(appareil.logicalDpiY()) / feuille.logicalDpiY();
  const double reduction = std::min({1.0, appareil.width() / (taille.width() * echelleX),
                                     appareil.height() / (taille.height() * echelleY)});
  peintre.scale(echelleX * reduction, echelleY * reduction);
  feuille.render(&peintre, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return peintre.end();
}

QImage imageFeuille(QWidget& feuille) {
  const QSize taille = preparerFeuille(feuille);
  QImage image(taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  feuille.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

bool imprimerRapport(const QString& cheminModele, const QString& cheminDonnees, QWidget* parent) {
  return imprimerRapport(cheminModele, cheminDonnees, parent, PrecisionsRapport{});
}

bool imprimerRapport(const QString& cheminModele, const QString& cheminDonnees, QWidget* parent,
                     const PrecisionsRapport& precisions) {
  std::optional<Rapport> rapport;
  try {
    rapport.emplace(Rapport::preparer(cheminModele, cheminDonnees));
  } catch (const ErreurRapport& e) {
    afficherMessage(parent, Icone::Erreur, e.message() + QStringLiteral("\nRien n'a été imprimé."),
                    Boutons::Ok, kTitreErreur);
    return false;
  }
  rapport->ajouterPrecisions(precisions.lignes);
  if (!precisions.nomDocument.isEmpty()) rapport->fixerNom(precisions.nomDocument);
  if (!precisions.vide.isEmpty()) rapport->fixerTexteVide(precisions.vide);
  Impression::service().apercu(parent, *rapport);
  return true;
}

namespace {

// Ce que l'imprimante par défaut a fait, dit à l'utilisateur ; sans imprimante, le PDF de repli est
// écrit par `pdf` (son chemin, ou vide avec l'erreur) et l'on dit où. `cartes` : le message parle des
// cartes, sinon de la feuille. Rend vrai si c'est imprimé ou enregistré.
bool suiteDeLEnvoi(const EnvoiFeuille& envoi, const std::function<QString(QString& erreur)>& pdf, bool cartes,
                   QWidget* parent) {
  switch (envoi.etat) {
    case EnvoiFeuille::Etat::Imprimee:
      return true;
    case EnvoiFeuille::Etat::Echec:
      afficherMessage(parent, Icone::Erreur,
                      QStringLiteral("L'impression a échoué : ") + envoi.detail +
                          QStringLiteral("\nRien n'a été imprimé."),
                      Boutons::Ok, kTitreErreur);
      return false;
    case EnvoiFeuille::Etat::SansImprimante:
      break;
  }
  QString erreur;
  const QString chemin = pdf(erreur);
  if (chemin.isEmpty()) {
    afficherMessage(parent, Icone::Erreur,
                    QStringLiteral("Aucune imprimante n'est installée, et ") +
                        (cartes ? QStringLiteral("les cartes n'ont pas pu être enregistrées")
                                : QStringLiteral("la feuille n'a pas pu être enregistrée")) +
                        QStringLiteral(" en PDF dans « ") + QDir::toNativeSeparators(dossierImpressions()) +
                        QStringLiteral(" » : ") + erreur + QStringLiteral(".\nRien n'a été imprimé."),
                    Boutons::Ok, kTitreErreur);
    return false;
  }
  afficherMessage(parent, Icone::Information,
                  QStringLiteral("Aucune imprimante n'est installée : ") +
                      (cartes ? QStringLiteral("les cartes ont été enregistrées") : QStringLiteral("la feuille a été enregistrée")) +
                      QStringLiteral(" en PDF dans\n") + QDir::toNativeSeparators(chemin));
  return true;
}

}  // namespace

bool imprimerFeuille(QWidget& feuille, QWidget* parent) {
  const EnvoiFeuille envoi = Impression::service().imprimerSurImprimante(feuille);
  auto pdf = [&feuille](QString& erreur) {
    const QPageLayout page(QPageSize(QPageSize::A4), orientationPour(preparerFeuille(feuille)),
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return ecrirePdf(nomDocument(feuille), page, [&feuille](QPdfWriter& sortie) { return peindreFeuille(sortie, feuille); },
                     erreur);
  };
  return suiteDeLEnvoi(envoi, pdf, false, parent);
}

bool imprimerCartes(const data::cartes::Cartes& cartes, bool apercu, QWidget* parent) {
  if (apercu) {
    Impression::service().apercuCartes(parent, cartes);
    return true;
  }
  const EnvoiFeuille envoi = Impression::service().imprimerCartesSurImprimante(cartes);
  auto pdf = [&cartes](QString& erreur) {
    return ecrirePdf(cartes.titre(), data::cartes::Cartes::miseEnPage(),
                     [&cartes](QPdfWriter& sortie) { return cartes.imprimer(sortie); }, erreur);
  };
  return suiteDeLEnvoi(envoi, pdf, true, parent);
}

bool imprimerRapport(const Rapport& rapport, bool apercu, QWidget* parent) {
  if (apercu) {
    Impression::service().apercu(parent, rapport);
    return true;
  }
  const EnvoiFeuille envoi = Impression::service().imprimerRapportSurImprimante(rapport);
  auto pdf = [&rapport](QString& erreur) {
    return ecrirePdf(rapport.titre(), pageDuRapport(rapport), [&rapport](QPdfWriter& sortie) { return rapport.imprimer(sortie); },
                     erreur);
  };
  return suiteDeLEnvoi(envoi, pdf, false, parent);
}

}  // namespace quelvane::ui
