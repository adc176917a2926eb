// Captures d'écran : ouvre chaque écran qui existe dans un état typique, sous la plateforme hors écran,
// et en écrit un PNG. Usage : captures <dossier de sortie> [--ecran LxH]
// Le programme tourne sur une copie du dossier du programme construit (bases et images), jamais sur
// l'original. Un écran inscrit que cette liste ne connaît pas encore est capturé tel que son menu l'ouvre.
#include "app/Autres.h"
#include "app/Demarrage.h"
#include "app/Etat.h"
#include "app/Fond.h"
#include "app/FrmAbout.h"
#include "app/Logo.h"
#include "catalogue/EcranTableReference.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/NavigateurSorts.h"
#include "catalogue/logique/RequetesSorts.h"
#include "ui/Clic.h"
#include "ui/Ecran.h"
#include "ui/Fenetres.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

using namespace quelvane;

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

class Captures {
 public:
  explicit Captures(QString sortie) : sortie_(std::move(sortie)) {}
  bool ok() const { return ok_; }

  void ecrire(QWidget* fenetre, const QString& nom) {
    QApplication::processEvents();
    ecrireImage(fenetre->grab().toImage(), nom);
  }

  // Une feuille d'impression : jamais montrée, elle est peinte comme l'imprimante la reçoit.
  void ecrireFeuille(QWidget& feuille, const QString& nom) { ecrireImage(ui::imageFeuille(feuille), nom); }

  void ecrireImage(const QImage& image, const QString& nom) {
    const QString chemin = sortie_ + u'/' + nom + QStringLiteral(".png");
    if (!image.isNull() && image.save(chemin)) {
      std::printf("%s\n", qPrintable(chemin));
    } else {
      std::fprintf(stderr, "Capture impossible : %s\n", qPrintable(chemin));
      ok_ = false;
    }
  }

 private:
  QString sortie_;
  bool ok_ = true;
};

// Le catalogue des sorts : chaque navigateur avec une catégorie choisie et sa liste, la fiche d'un vrai
// sort ouverte depuis lui (modification), la fiche en consultation, et les deux feuilles remplies.
void capturerCatalogue(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  using catalogue::GenreSort;
  struct Cas {
    GenreSort genre;
    QString categorie, sort, consultation;
  };
  const Cas cas[] = {{GenreSort::Mage, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"), QStringLiteral("Livre")},
                     {GenreSort::Pretre, QStringLiteral("Soins"), QStringLiteral("Soins des blessures légères"),
                      QStringLiteral("Liste")}};
  for (const Cas& c : cas) {
    const QString navigateur = catalogue::nomNavigateur(c.genre);
    const QString fiche = catalogue::nomFiche(c.genre);
    app::etat().origine = catalogue::origineNavigateur(c.genre);
    ui::Ecran* ecran = ui::Ecrans::ouvrir(navigateur, menu);
    if (ecran == nullptr) continue;
    auto* categories = ecran->findChild<QListWidget*>(c.genre == GenreSort::Mage ? QStringLiteral("LEcole")
                                                                                  : QStringLiteral("LSphère"));
    auto* sorts = ecran->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const auto trouvees = categories->findItems(c.categorie, Qt::MatchExactly);
    if (trouvees.isEmpty()) {
      std::fprintf(stderr, "Catégorie absente des données : %s\n", qPrintable(c.categorie));
      ecran->fermer();
      continue;
    }
    categories->setCurrentItem(trouvees.first());  // comme au clavier : la liste des sorts se lit
    const auto sortsTrouves = sorts->findItems(c.sort, Qt::MatchExactly, 0);
    if (!sortsTrouves.isEmpty()) {
      sorts->setCurrentItem(sortsTrouves.first());
      sorts->scrollToItem(sortsTrouves.first());
    }
    captures.ecrire(&fond, navigateur + QStringLiteral("-") + c.categorie);

    ecran->findChild<QToolButton*>(QStringLiteral("COuvrir"))->click();
    if (auto* ouverte = qobject_cast<catalogue::FicheSortEcran*>(ui::Ecrans::charge(fiche))) {
      captures.ecrire(&fond, fiche + QStringLiteral("-Modif"));
      captures.ecrireFeuille(ouverte->remplirFeuille(), catalogue::nomFeuilleSort(c.genre));
      if (c.genre == GenreSort::Pretre) {
        // La ligne du dieu : un sort dont la case du dieu est vide l'imprime, vide.
        const QString dieu = ouverte->texte(catalogue::kBoiteDieu);
        ouverte->formulaire().fixerTexte(catalogue::kBoiteDieu, QString());
        captures.ecrireFeuille(ouverte->remplirFeuille(), catalogue::nomFeuilleSort(c.genre) + QStringLiteral("-Dieu"));
        ouverte->formulaire().fixerTexte(catalogue::kBoiteDieu, dieu);
      }
      ouverte->fermer();  // remontre le navigateur, tel qu'il était
      QApplication::processEvents();
    }
    captures.ecrire(&fond, navigateur + QStringLiteral("-Retour"));

    // La consultation, comme le livre ou la liste l'ouvrent : ils restent dessous.
    ecran->fermer();
    QApplication::processEvents();
    app::etat().origine = c.consultation;
    try {
      data::Jeu ligne = catalogue::trouverSortListe(app::etat().donnees.baseSorts(), c.genre, c.sort, c.categorie);
      if (auto* vue = ui::Ecrans::obtenir<catalogue::FicheSortEcran>(fiche); vue && !ligne.vide()) {
        vue->remplir(catalogue::textesDepuisLigne(ligne, c.genre));
        if (c.genre == GenreSort::Pretre)
          vue->montrerDieu(catalogue::dieuAffiche(ligne.texte(QStringLiteral("Dieux"))));
        vue->ouvrirDepuis(menu, ui::Ouverture::ResterDessous);
        captures.ecrire(&fond, fiche + QStringLiteral("-") + c.consultation);
        vue->fermer();
        QApplication::processEvents();
      }
    } catch (const data::ErreurBase& e) {
      std::fprintf(stderr, "Sort introuvable : %s\n", qPrintable(e.texte()));
    }
  }
  // `Prêtres` comme la divinité l'ouvre : boîtes vides, sauf celle du dieu qui reprend DieuCourant.
  app::etat().origine = QStringLiteral("Dieux");
  app::etat().dieuCourant = QStringLiteral("Mystra");
  if (auto* vue = ui::Ecrans::obtenir<catalogue::FicheSortEcran>(catalogue::nomFiche(GenreSort::Pretre))) {
    vue->ouvrirDepuis(menu, ui::Ouverture::ResterDessous);
    captures.ecrire(&fond, catalogue::nomFiche(GenreSort::Pretre) + QStringLiteral("-Dieux"));
    vue->fermer();
    QApplication::processEvents();
  }
  app::etat().dieuCourant.clear();

  // Les feuilles des tables de référence.
  using catalogue::EcranTableReference;
  for (auto genre : {EcranTableReference::Genre::CoutMage, EcranTableReference::Genre::CoutPretre,
                     EcranTableReference::Genre::Entropiste}) {
    auto* table = ui::Ecrans::obtenir<EcranTableReference>(EcranTableReference::nomEcran(genre));
    if (table == nullptr) continue;
    captures.ecrireFeuille(table->feuille(), EcranTableReference::nomFeuille(genre));
    table->fermer();
    QApplication::processEvents();
  }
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
  app::fixerDossierProgramme(programme);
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

  app::Fond fond;
  fond.showMaximized();
  captures.ecrire(&fond, QStringLiteral("Fond"));

  fond.commencer();
  auto* menu = ui::Ecrans::charge(QStringLiteral("Démarrage"));
  if (menu == nullptr) return 1;
  captures.ecrire(&fond, QStringLiteral("Démarrage"));

  {
    QMessageBox question(QMessageBox::Warning, ui::titreApplication(), app::kQuestionQuitter,
                         QMessageBox::Yes | QMessageBox::No, &fond);
    question.show();
    captures.ecrire(&question, QStringLiteral("QuestionQuitter"));
  }

  const QSet<QString> connus{QStringLiteral("Démarrage"), QStringLiteral("Autres"), QStringLiteral("Paramètres"),
                             QStringLiteral("Mages"), QStringLiteral("Prêtres")};
  auto* autres = ui::Ecrans::ouvrir(QStringLiteral("Autres"), menu);
  captures.ecrire(&fond, QStringLiteral("Autres"));
  auto* parametres = ui::Ecrans::ouvrir(QStringLiteral("Paramètres"), autres);
  captures.ecrire(&fond, QStringLiteral("Paramètres"));
  parametres->fermer();
  autres->fermer();
  QApplication::processEvents();

  {
    app::FrmAbout apropos(&fond);
    apropos.show();
    captures.ecrire(&apropos, QStringLiteral("frmAbout"));
  }

  // Les écrans des autres parties, tels que leur bouton de menu les ouvre, depuis le menu principal.
  for (const QString& nom : ui::Ecrans::noms()) {
    if (connus.contains(nom)) continue;
    ui::Ecran* ecran = ui::Ecrans::ouvrir(nom, menu);
    if (ecran == nullptr) continue;
    captures.ecrire(&fond, nom);
    ecran->fermer();
    QApplication::processEvents();
  }

  capturerCatalogue(captures, fond, menu);

  ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));
  ui::ServiceClic::installer(nullptr);
  app::etat().donnees.fermer();
  return captures.ok() ? 0 : 1;
}
