// Captures d'écran : ouvre chaque écran qui existe dans un état typique, sous la plateforme hors écran,
// et en écrit un PNG. Usage : captures <dossier de sortie> [--ecran LxH]
// Le programme tourne sur une copie du dossier du programme construit (bases et images), jamais sur
// l'original. Chaque partie du programme a son étape (captures/Captures*.cpp) ; un écran inscrit
// qu'aucune étape ne déclare est capturé tel que son menu l'ouvre.
#include "ui/Apercu.h"
#include "ui/Decorations.h"
#include "ui/Aide.h"
#include "spellbook/logique/LivreRegle.h"
#include "app/Autres.h"
#include "app/Demarrage.h"
#include "app/Fond.h"
#include "app/FrmAbout.h"
#include "app/Logo.h"
#include "captures/Captures.h"
#include "ui/Clic.h"
#include "ui/ChoixCartes.h"
#include "ui/Etat.h"
#include "ui/Ecran.h"
#include "ui/Fenetres.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

using namespace quelvane;
using captures::Captures;

namespace quelvane::captures {

void Captures::ecrire(QWidget* fenetre, const QString& nom) {
  QApplication::processEvents();
  // Un écran doit se voir entier dans le cadre, à chaque taille d'écran.
  if (QMdiArea* zone = ui::Ecrans::zone()) {
    const QRect visible = zone->viewport()->rect();
    for (QMdiSubWindow* sous : zone->subWindowList())
      if (sous->isVisible() && !visible.contains(sous->geometry()))
        echec(QStringLiteral("Écran trop grand pour l'écran de %1 x %2 : %3 (%4 x %5) dans la capture %6")
                  .arg(visible.width())
                  .arg(visible.height())
                  .arg(sous->widget() ? sous->widget()->objectName() : sous->windowTitle())
                  .arg(sous->width())
                  .arg(sous->height())
                  .arg(nom));
  }
  ecrireImage(fenetre->grab().toImage(), nom);
}

void Captures::ecrireFeuille(QWidget& feuille, const QString& nom) { ecrireImage(ui::imageFeuille(feuille), nom); }

void Captures::ecrireImage(const QImage& image, const QString& nom) {
  const QString chemin = sortie_ + u'/' + nom + QStringLiteral(".png");
  if (!image.isNull() && image.save(chemin)) {
    std::printf("%s\n", qPrintable(chemin));
  } else {
    std::fprintf(stderr, "Capture impossible : %s\n", qPrintable(chemin));
    ok_ = false;
  }
}

void Captures::echec(const QString& texte) {
  std::fprintf(stderr, "%s\n", qPrintable(texte));
  ok_ = false;
}

QList<EtapeInscrite>& etapesInscrites() {
  static QList<EtapeInscrite> etapes;
  return etapes;
}

InscriptionCaptures::InscriptionCaptures(const char* nom, Etape etape, QList<const ui::NomEcran*> ecrans) {
  etapesInscrites().append({QString::fromUtf8(nom), etape, std::move(ecrans)});
}

void fermerEcran(ui::Ecran* ecran) {
  if (ecran) ecran->fermer();
  QApplication::processEvents();
}

}  // namespace quelvane::captures

namespace {

// Aucune boîte ne doit bloquer les captures : chacune est dite sur la sortie d'erreur et refusée.
class MessagesDits : public ui::ServiceMessages {
 public:
  ui::Reponse afficher(const ui::Message& message) override {
    std::fprintf(stderr, "Boîte : %s\n", qPrintable(message.texte));
    return message.boutons == ui::Boutons::Ok ? ui::Reponse::Ok : ui::Reponse::Non;
  }
};

class Silence : public ui::ServiceClic {
 public:
  void jouer(const QString&) override {}
};

bool copierDossier(const QString& source, const QString& destination) {
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString fichier = it.next();
    const QString cible = destination + QDir(source).relativeFilePath(fichier).prepend(u'/');
    if (!QDir().mkpath(QFileInfo(cible).absolutePath()) || !QFile::copy(fichier, cible)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QString taille = QStringLiteral("1024x768");
  QString sortie;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QStringLiteral("--ecran") && i + 1 < argc)
      taille = QString::fromLocal8Bit(argv[++i]);
    else
      sortie = a;
  }
  const auto dimensions = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(taille);
  if (sortie.isEmpty() || !dimensions.hasMatch()) {
    std::fprintf(stderr, "Usage : captures <dossier de sortie> [--ecran LxH]\n");
    return 2;
  }
  // Un écran hors écran de la taille voulue (configuration de la plateforme offscreen).
  QTemporaryDir travail;
  const QString config = travail.filePath(QStringLiteral("ecran.json"));
  QFile fichierConfig(config);
  if (!fichierConfig.open(QIODevice::WriteOnly)) return 1;
  fichierConfig.write(QStringLiteral("{\"screens\":[{\"name\":\"Capture\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                     "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                          .arg(dimensions.captured(1), dimensions.captured(2))
                          .toUtf8());
  fichierConfig.close();
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));

  QApplication application(argc, argv);
  ui::installerFrancais(application);
  ui::style::installer(application);
  if (!QDir().mkpath(sortie)) return 1;

  const QString programme = travail.filePath(QStringLiteral("Quelvane"));
  if (!copierDossier(QStringLiteral(QUELVANE_DOSSIER_PROGRAMME), programme)) {
    std::fprintf(stderr, "Copie du dossier du programme impossible : %s\n", QUELVANE_DOSSIER_PROGRAMME);
    return 1;
  }
  ui::fixerDossierProgramme(programme);
  MessagesDits messages;
  Silence silence;
  ui::Services::installer(&messages);
  ui::ServiceClic::installer(&silence);
  ui::Animation::fixerDuree(std::chrono::milliseconds(0));

  Captures captures(sortie);
  {
    app::Logo logo;
    logo.show();
    captures.ecrire(&logo, QStringLiteral("Logo"));
  }

  // Le cadre agrandi sous un gestionnaire de fenêtres : l'écran moins sa barre de titre et ses bords,
  // la place qu'il a vraiment sur un bureau (le hors écran n'en dessine aucun).
  app::Fond fond;
  fond.show();
  fond.setGeometry(QRect(QPoint(ui::kDecorationsFenetre.left(), ui::kDecorationsFenetre.top()),
                         ui::placeDansLEcran(QSize(dimensions.captured(1).toInt(), dimensions.captured(2).toInt()))));
  captures.ecrire(&fond, QStringLiteral("Fond"));

  fond.commencer();
  auto* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
  if (menu == nullptr) return 1;
  captures.ecrire(&fond, QStringLiteral("Démarrage"));

  {
    // L'aperçu avant impression à la place qu'il prend sur l'écran : sa barre entière, « Imprimer » en tête.
    QPrinter imprimante(QPrinter::HighResolution);
    QPrintPreviewDialog apercu(&imprimante, &fond);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression : Livre de Magie"));
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [](QPrinter* cible) {
      QTextDocument page;
      page.setHtml(QStringLiteral("<h1>Livre de Magie</h1><p>Boule de feu (Evocation, niveau 3)</p>"));
      page.print(cible);
    });
    ui::preparerApercu(apercu, imprimante, QStringLiteral("Livre de Magie"));
    apercu.show();
    captures.ecrire(&apercu, QStringLiteral("AperçuImpression"));
  }

  {
    QMessageBox question(QMessageBox::Warning, ui::titreApplication(), app::kQuestionQuitter,
                         QMessageBox::Yes | QMessageBox::No, &fond);
    question.show();
    captures.ecrire(&question, QStringLiteral("QuestionQuitter"));
  }

  {
    // La question d'une fiche ou d'un livre qui n'est pas enregistré : trois boutons, Annuler par défaut.
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Attention"),
                         QStringLiteral("Le Livre en cours contient des sorts qui n'ont pas été sauvegardés depuis "
                                        "leur dernier changement.\n\nVoulez-vous l'enregistrer avant qu'il soit vidé ?"),
                         QMessageBox::NoButton, &fond);
    question.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("Abandonner"), QMessageBox::DestructiveRole);
    question.setDefaultButton(question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole));
    question.show();
    captures.ecrire(&question, QStringLiteral("QuestionNonSauvegarde"));
  }
  {
    // Le livre qui change de magicien : les sorts que le nouveau ne peut pas avoir, Non par défaut.
    QList<spellbook::SortRefuse> refuses;
    refuses << spellbook::SortRefuse{{QStringLiteral("Frayeur"), 1, {QStringLiteral("Nécromancie")}},
                                     {spellbook::Motif::EcoleOpposee,
                                      QStringLiteral("Un illusionniste ne peut pas apprendre « Frayeur » : l'école "
                                                     "Nécromancie est opposée à la sienne (Illusion).")}};
    refuses << spellbook::SortRefuse{{QStringLiteral("Mur illusoire"), 5, {QStringLiteral("Illusion")}},
                                     {spellbook::Motif::NiveauTropHaut,
                                      QStringLiteral("Avec 9 en Intelligence, un magicien apprend des sorts du niveau 4 "
                                                     "au plus : « Mur illusoire » est du niveau 5.")}};
    QMessageBox question(QMessageBox::Question, QStringLiteral("Attention"),
                         spellbook::questionSortsRefuses(QStringLiteral("Mirela"), refuses),
                         QMessageBox::Yes | QMessageBox::No, &fond);
    question.setDefaultButton(QMessageBox::No);
    question.show();
    captures.ecrire(&question, QStringLiteral("QuestionMagicienChange"));
  }
  for (const QString& page : {QStringLiteral("index"), QStringLiteral("livre-manuel")}) {
    ui::FenetreAide* aide = ui::montrerAide(page);
    QApplication::processEvents();
    captures.ecrire(aide, QStringLiteral("Aide-") + page);
    aide->close();
    QApplication::processEvents();
  }

  auto* autres = ui::Ecrans::ouvrir(ui::NomEcran::Autres, menu);
  captures.ecrire(&fond, QStringLiteral("Autres"));
  auto* parametres = ui::Ecrans::ouvrir(ui::NomEcran::Parametres, autres);
  captures.ecrire(&fond, QStringLiteral("Paramètres"));
  parametres->fermer();
  autres->fermer();
  QApplication::processEvents();

  {
    app::FrmAbout apropos(&fond);
    apropos.show();
    captures.ecrire(&apropos, QStringLiteral("frmAbout"));
  }
  {
    // La boîte du format des cartes, montrée sans attendre de réponse.
    ui::ChoixCartes choix(QStringLiteral("Grimoire d'Élodie"), 12, &fond);
    choix.show();
    captures.ecrire(&choix, QStringLiteral("ChoixCartes"));
  }

  // Les étapes de chaque partie, puis les écrans qu'aucune ne déclare, tels que leur menu les ouvre.
  QList<captures::EtapeInscrite> etapes = captures::etapesInscrites();
  std::sort(etapes.begin(), etapes.end(), [](const auto& a, const auto& b) { return a.nom < b.nom; });
  QList<const ui::NomEcran*> declares{&ui::NomEcran::Demarrage, &ui::NomEcran::Autres, &ui::NomEcran::Parametres};
  for (const auto& etape : etapes) declares += etape.ecrans;
  for (const ui::NomEcran* nom : ui::Ecrans::inscrits()) {
    if (std::any_of(declares.begin(), declares.end(), [nom](const ui::NomEcran* d) { return *d == *nom; })) continue;
    ui::Ecran* ecran = ui::Ecrans::ouvrir(*nom, menu);
    if (ecran == nullptr) continue;
    captures.ecrire(&fond, *nom);
    captures::fermerEcran(ecran);
  }
  for (const auto& etape : etapes) etape.etape(captures, fond, menu);

  ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));
  ui::ServiceClic::installer(nullptr);
  ui::etat().donnees.fermer();
  return captures.ok() ? 0 : 1;
}
