#include "app/Fond.h"

#include "app/Ouverture.h"
#include "data/Sauvegardes.h"
#include "echange/EcranImport.h"
#include "echange/EcranSauvegardes.h"
#include "ui/Avancement.h"
#include "ui/Aide.h"
#include "ui/CacheImages.h"

#include "app/Demarrage.h"
#include "app/EcransConnus.h"
#include "ui/Etat.h"
#include "app/FrmAbout.h"
#include "app/Ouverture.h"
#include "catalogue/RechercheSorts.h"
#include "ui/Clic.h"
#include "ui/Ecran.h"
#include "ui/Services.h"

#include <QMdiSubWindow>
#include <QLabel>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>

namespace quelvane::app {

namespace {

constexpr qsizetype kRendusGardes = 3;  // rendus du même fond gardés dans le cache, toutes copies confondues

// Zone des sous-fenêtres : couleur de l'espace de travail du système, image de fond par-dessus,
// agrandie pour couvrir toute la zone sans être déformée. La première peinture prend l'image déjà
// faite à la taille de la zone dans le cache du joueur, sans rien décoder ; faute de quoi elle décode
// l'image directement à la taille de la zone, rognée, et la range aussitôt dans le cache. Ni
// l'image entière ni une copie agrandie ne restent en mémoire. Si la zone change ensuite de taille (le
// joueur redimensionne le cadre), l'image entière est gardée une fois pour ne pas relire le fichier à
// chaque pas.
class ZoneFond : public QMdiArea {
 public:
  explicit ZoneFond(QWidget* parent) : QMdiArea(parent) {}
  void fixerImage(const QString& chemin) {
    chemin_ = chemin;
    source_ = QImage();
    aLaTaille_ = QImage();
    illisible_ = false;
    viewport()->update();
  }

 protected:
  void paintEvent(QPaintEvent* evenement) override {
    QPainter p(viewport());
    const QSize zone = viewport()->size();
    if (!chemin_.isEmpty() && !illisible_ && aLaTaille_.size() != zone) aLaTaille_ = imageALaTaille(zone);
    // L'image couvre toute la zone : la couleur dessous ne se verrait pas. Image absente ou
    // illisible : la couleur seule, sans message.
    if (illisible_ || aLaTaille_.size() != zone) {
      p.fillRect(evenement->rect(), background());
      return;
    }
    // Rectangle par rectangle de la région à peindre (la sous-fenêtre y fait un trou), par bandes de
    // moins de 96 lignes : au-delà, le moteur de peinture répartit la copie sur des fils qu'il crée au
    // premier dessin, ce qui coûte plus au lancement que la copie elle-même.
    constexpr int kBande = 64;
    for (const QRect& morceau : evenement->region()) {
      for (int y = morceau.top(); y <= morceau.bottom(); y += kBande) {
        const QRect bande(morceau.left(), y, morceau.width(), std::min(kBande, morceau.bottom() + 1 - y));
        p.drawImage(bande, aLaTaille_, bande);
      }
    }
  }

 private:
  QImage imageALaTaille(const QSize& zone) {
    const bool premiere = source_.isNull() && aLaTaille_.isNull();
    if (premiere) {
      const QString cle = ui::cleFichier(chemin_, QStringLiteral("lisse|%1x%2").arg(zone.width()).arg(zone.height()));
      if (cle.isEmpty()) {
        illisible_ = true;
        return {};
      }
      const QString cache = cheminRenduFond(chemin_);
      ui::PaquetImages paquet = ui::PaquetImages::lire(cache);
      const QImage deja = paquet.image(cle);
      if (deja.size() == zone) return deja;
      const QImage image = decoderALaTaille(zone);
      if (!image.isNull()) {
        // Rangée aussitôt (une fois, au premier lancement ou quand l'image change) : attendre la fin
        // de la peinture la ferait manquer à un programme quitté juste après. Les rendus d'autres copies
        // du programme (une portable et une installée, un autre écran) restent, quelques-uns au plus :
        // deux copies lancées tour à tour ne se refont pas l'image chacune à son tour.
        const QString memeSource = QFileInfo(chemin_).canonicalFilePath() + u'|';
        for (const QString& autre : paquet.cles())
          if (autre.startsWith(memeSource)) paquet.retirer(autre);  // l'ancien rendu de ce fichier-ci
        for (const QString& autre : paquet.cles())
          if (paquet.taille() >= kRendusGardes) paquet.retirer(autre);
        paquet.ajouter(cle, image);
        QDir().mkpath(QFileInfo(cache).absolutePath());
        paquet.ecrire(cache);
        return image;
      }
      if (illisible_) return {};
    }
    if (source_.isNull()) source_ = QImage(chemin_);
    if (source_.isNull()) {
      illisible_ = true;
      return {};
    }
    const QSize agrandie = source_.size().scaled(zone, Qt::KeepAspectRatioByExpanding);
    return source_.scaled(agrandie, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(rognure(agrandie, zone));
  }

  static QRect rognure(const QSize& agrandie, const QSize& zone) {
    return {(agrandie.width() - zone.width()) / 2, (agrandie.height() - zone.height()) / 2, zone.width(),
            zone.height()};
  }

  QImage decoderALaTaille(const QSize& zone) {
    QImageReader lecteur(chemin_);
    const QSize tailleSource = lecteur.canRead() ? lecteur.size() : QSize();
    if (!tailleSource.isValid()) {
      illisible_ = true;
      return {};
    }
    const QSize agrandie = tailleSource.scaled(zone, Qt::KeepAspectRatioByExpanding);
    if (agrandie == tailleSource) {
      lecteur.setClipRect(rognure(agrandie, zone));  // l'image faite pour cet écran : rognée seulement
    } else {
      lecteur.setScaledSize(agrandie);
      lecteur.setScaledClipRect(rognure(agrandie, zone));
      lecteur.setQuality(100);  // mise à l'échelle lisse, comme Qt::SmoothTransformation
    }
    return lecteur.read();
  }

  QString chemin_;
  QImage source_;
  QImage aLaTaille_;  // celle de la zone, lue du cache (pixels partagés avec le fichier) ou décodée
  bool illisible_ = false;
};

Demarrage* menuPrincipal() { return qobject_cast<Demarrage*>(ui::Ecrans::charge(ui::NomEcran::Demarrage)); }

}  // namespace

QString cheminRenduFond(const QString& cheminImage) {
  // Un fichier par image de fond (deux au plus, nommées par le programme), quel que soit le dossier
  // d'où elle vient : le cache ne grossit pas d'un dossier de données à l'autre ; la clé gardée dedans
  // dit de quel fichier il est le rendu.
  return ui::dossierCacheImages() + QStringLiteral("/fond-") + QFileInfo(cheminImage).completeBaseName() +
         QStringLiteral(".img");
}

QString nomImageFond(const QSize& ecranEnPixels) {
  const QString taille = QStringLiteral("%1x%2").arg(ecranEnPixels.width()).arg(ecranEnPixels.height());
  return taille == QStringLiteral("800x600") ? QStringLiteral("T800x600.jpg") : QStringLiteral("T1024x768.jpg");
}

Fond::Fond(QWidget* parent) : QMainWindow(parent) {
  enregistrerEcrans();
  setObjectName(QStringLiteral("Fond"));
  setWindowTitle(QStringLiteral("Quelvane"));
  auto* zone = new ZoneFond(this);
  zone->setObjectName(QStringLiteral("ZoneFond"));
  zone->setBackground(palette().brush(QPalette::Dark));
  zone_ = zone;
  setCentralWidget(zone);
  // L'invite est posée au premier tour de la boucle, avant la première peinture du cadre : un menu
  // ouvert d'emblée (mesures, pilote) ne la fait ni composer ni mesurer, ce qui charge sa police.
  QMetaObject::invokeMethod(this, &Fond::poserIndication, Qt::QueuedConnection);
  ui::Ecrans::fixerZone(zone);

  QMenuBar* barre = menuBar();
  QAction* commencer = barre->addAction(QStringLiteral("&Commencer"));
  commencer->setObjectName(QStringLiteral("mnuCommencer"));
  connect(commencer, &QAction::triggered, this, &Fond::commencer);  // sans son du clic
  rechercher_ = barre->addAction(QStringLiteral("&Rechercher"));
  rechercher_->setObjectName(QStringLiteral("mnuRechercher"));
  rechercher_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  rechercher_->setShortcutContext(Qt::WindowShortcut);
  rechercher_->setEnabled(false);  // rien à chercher tant que les bases ne sont pas ouvertes
  connect(rechercher_, &QAction::triggered, this, [this] {
    ui::jouerClic();
    rechercher();
  });
  donnees_ = barre->addMenu(QStringLiteral("&Données"));
  donnees_->setObjectName(QStringLiteral("mnuDonnées"));
  const QList<std::pair<QString, QString>> entrees{{QStringLiteral("mnuExporter"), QStringLiteral("&Exporter…")},
                                                   {QStringLiteral("mnuImporter"), QStringLiteral("&Importer…")},
                                                   {QStringLiteral("mnuRestaurer"), QStringLiteral("&Restaurer une sauvegarde…")}};
  const QList<void (Fond::*)()> actions{&Fond::ouvrirExport, &Fond::ouvrirImport, &Fond::ouvrirSauvegardes};
  for (int i = 0; i < entrees.size(); ++i) {
    QAction* action = donnees_->addAction(entrees[i].second);
    action->setObjectName(entrees[i].first);
    connect(action, &QAction::triggered, this, [this, methode = actions[i]] {
      ui::jouerClic();
      (this->*methode)();
    });
  }
  // Rien à exporter ni à restaurer tant que les bases ne sont pas ouvertes.
  for (QAction* action : donnees_->actions()) action->setEnabled(false);
  connect(donnees_, &QMenu::aboutToShow, this, &Fond::actualiserMenus);
  QAction* quitter = barre->addAction(QStringLiteral("&Quitter"));
  quitter->setObjectName(QStringLiteral("mnuQuitter"));
  connect(quitter, &QAction::triggered, this, [this] {
    ui::jouerClic();
    close();
  });
  QMenu* aide = barre->addMenu(QStringLiteral("&?"));
  aide->setObjectName(QStringLiteral("mnuInterrogation"));
  QAction* aideAction = aide->addAction(QStringLiteral("&Aide"));
  aideAction->setObjectName(QStringLiteral("mnuAide"));
  // F1 ici seulement : un raccourci par écran serait ambigu avec celui du cadre. La page est celle de
  // l'écran actif, le sommaire sans écran.
  aideAction->setShortcut(QKeySequence(Qt::Key_F1));
  aideAction->setShortcutContext(Qt::ApplicationShortcut);
  connect(aideAction, &QAction::triggered, this, [this] {
    ui::jouerClic();
    this->aide();
  });
  QAction* aPropos = aide->addAction(QStringLiteral("A &Propos"));
  aPropos->setObjectName(QStringLiteral("mnuAPropos"));
  connect(aPropos, &QAction::triggered, this, [this] {
    ui::jouerClic();
    this->aPropos();
  });

  // Écran de 800 × 600 pixels : l'image faite pour lui ; toute autre taille : la grande.
  const QScreen* ecran = QGuiApplication::primaryScreen();
  if (ecran && !ui::etat().dossierProgramme.isEmpty()) {
    cheminImageFond_ = ui::etat().dossierProgramme + QStringLiteral("/Images/Autres/") + nomImageFond(ecran->size());
    zone->fixerImage(cheminImageFond_);
  }

  // Restauré, le cadre est centré sur l'écran ; il est montré agrandi.
  if (ecran) {
    const QRect dispo = ecran->availableGeometry();
    resize(dispo.size() * 4 / 5);
    move(dispo.center() - rect().center());
  }

  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
    const bool interaction = session.allowsInteraction();
    if (!finDeSession(interaction)) session.cancel();
    if (interaction) session.release();
  }, Qt::DirectConnection);
}

void Fond::poserIndication() {
  if (menuDemande_ || indication_) return;
  // Au premier regard, le paysage seul ne dit pas par où commencer.
  indication_ = new QLabel(QStringLiteral("Pour commencer, ouvrez le menu « Commencer », en haut à gauche.\n"
                                          "La touche F1 ouvre l'aide à tout moment."),
                           zone_->viewport());
  indication_->setObjectName(QStringLiteral("LIndication"));
  indication_->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 250, 235, 235); color: #3a2410; "
                                            "border: 2px solid #6b4a2b; border-radius: 6px; padding: 10px; "
                                            "font-size: 12pt; }"));
  indication_->adjustSize();
  indication_->move(16, 16);
  indication_->show();
}

void Fond::aide() {
  QString nom;
  if (QMdiSubWindow* active = zone_->activeSubWindow())
    if (QWidget* ecran = active->widget(); ecran && ecran->isVisible()) nom = ecran->objectName();
  ui::montrerAide(ui::pageAide(nom));
}

void Fond::commencer() {
  menuDemande_ = true;
  if (indication_) indication_->hide();
  if (ui::Ecran* menu = ui::Ecrans::obtenir(ui::NomEcran::Demarrage)) menu->montrer();
  actualiserMenus();
}

void Fond::actualiserMenus() {
  const bool ouvertes = ui::etat().donnees.ouvertes();
  rechercher_->setEnabled(ouvertes && ui::Ecrans::existe(ui::NomEcran::RechercheSorts));
  for (QAction* action : donnees_->actions()) action->setEnabled(ouvertes);
}

void Fond::ouvrirExport() {
  if (!ui::etat().donnees.ouvertes()) return;
  if (ui::Ecran* ecran = ui::Ecrans::obtenir(ui::NomEcran::Exporter)) ecran->montrer();
}

void Fond::ouvrirImport() {
  if (!ui::etat().donnees.ouvertes()) return;
  auto* ecran = ui::Ecrans::obtenir<echange::EcranImport>(ui::NomEcran::Importer);
  if (ecran == nullptr) return;
  ecran->montrer();
  if (!ecran->apercu()) ecran->choisirFichier();
}

void Fond::ouvrirSauvegardes() {
  if (!ui::etat().donnees.ouvertes()) return;
  auto* ecran = ui::Ecrans::obtenir<echange::EcranSauvegardes>(ui::NomEcran::Sauvegardes);
  if (ecran == nullptr) return;
  connect(ecran, &echange::EcranSauvegardes::restaurationDemandee, this, &Fond::restaurer, Qt::UniqueConnection);
  ecran->montrer();
}

bool Fond::restaurer(const QString& sauvegarde) {
  // Aucun écran ne doit tenir une ligne des bases remplacées : tous sont détruits, sans leurs questions
  // (le joueur a confirmé la restauration, qui sauvegarde d'abord l'état présent).
  for (QMdiSubWindow* fenetre : zone_->subWindowList()) delete fenetre;
  fermerBases();
  data::ResultatSauvegarde resultat;
  {
    ui::Avancement avancement(this, QStringLiteral("Restauration en cours…"));
    const QString dossier = ui::dossierDonnees();
    resultat = data::restaurer(dossier, sauvegarde, data::sauvegardesGardees(dossier), avancement.progression());
  }
  if (!resultat.reussie())
    ui::afficherMessage(this, resultat.annulee ? ui::Icone::Information : ui::Icone::Erreur,
                        resultat.annulee ? QStringLiteral("Restauration annulée : vos données sont inchangées.")
                                         : QStringLiteral("La restauration a échoué : ") + resultat.erreur +
                                               QStringLiteral("\nVos données sont inchangées."),
                        ui::Boutons::Ok, QStringLiteral("Sauvegardes"));
  commencer();  // le menu principal rouvre les bases
  if (resultat.reussie() && ui::etat().donnees.ouvertes())
    ui::afficherMessage(this, ui::Icone::Information,
                        QStringLiteral("Vos données ont été restaurées. L'état remplacé est gardé dans la "
                                       "sauvegarde « %1 ».")
                            .arg(resultat.nom),
                        ui::Boutons::Ok, QStringLiteral("Sauvegardes"));
  return resultat.reussie();
}

void Fond::rechercher() {
  actualiserMenus();
  if (!rechercher_->isEnabled()) return;
  ui::Ecran* ecran = ui::Ecrans::obtenir(ui::NomEcran::RechercheSorts);
  if (ecran == nullptr) return;
  ecran->montrer();
  if (auto* recherche = qobject_cast<catalogue::RechercheSorts*>(ecran); recherche && recherche->estAffiche())
    recherche->prendreSaisie();
}

void Fond::aPropos() {
  FrmAbout boite(this);
  boite.exec();
}

bool Fond::finDeSession(bool interactionPermise) {
  Demarrage* menu = menuPrincipal();
  if (menu == nullptr) {
    ui::finProgramme(0);
    return true;
  }
  if (!interactionPermise) {  // aucune question possible : la session finit, le programme aussi
    quitterProgramme(menu);
    return true;
  }
  return menu->demanderQuitter();
}

void Fond::closeEvent(QCloseEvent* evenement) {
  Demarrage* menu = menuPrincipal();
  if (menu == nullptr) {  // menu principal jamais chargé : fin sans question
    evenement->accept();
    ui::finProgramme(0);
    return;
  }
  evenement->ignore();  // « Oui » termine le programme lui-même ; « Non » garde tout
  menu->demanderQuitter();
}

}  // namespace quelvane::app
