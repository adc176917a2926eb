#include "ui/Images.h"

#include "ui/CacheImages.h"
#include "ui/Modules.h"
#include "ui/svg/ModuleSvg.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QXmlStreamReader>

#include <memory>

// Hors de tout espace de noms : exigence de Q_INIT_RESOURCE. Dans une bibliothèque statique,
// l'éditeur de liens jetterait sinon les ressources que rien ne référence.
static void initialiserRessourcesQt() {
  Q_INIT_RESOURCE(icones);
  Q_INIT_RESOURCE(polices);
  Q_INIT_RESOURCE(aide);
}

namespace quelvane::ui {

void initialiserRessources() {
  static const bool fait = [] {
    initialiserRessourcesQt();
    return true;
  }();
  (void)fait;
}

QString cheminImage(Image image) {
  const char* nom = "";
  switch (image) {
    case Image::Retour: nom = "retour"; break;
    case Image::Ajout: nom = "ajout"; break;
    case Image::Imprimer: nom = "imprimer"; break;
    case Image::Supprimer: nom = "supprimer"; break;
    case Image::Ouvrir: nom = "ouvrir"; break;
    case Image::Visualiser: nom = "visualiser"; break;
    case Image::Enregistrer: nom = "enregistrer"; break;
    case Image::Modifier: nom = "modifier"; break;
    case Image::Valider: nom = "valider"; break;
    case Image::Retirer: nom = "retirer"; break;
    case Image::Sorts: nom = "sorts"; break;
    case Image::SortsMage: nom = "sorts-mage"; break;
    case Image::SortsPretre: nom = "sorts-pretre"; break;
    case Image::LivreMage: nom = "livre-mage"; break;
    case Image::ListePretre: nom = "liste-pretre"; break;
    case Image::Autres: nom = "autres"; break;
    case Image::Quitter: nom = "quitter"; break;
    case Image::Dieux: nom = "dieux"; break;
    case Image::Entropiste: nom = "entropiste"; break;
    case Image::CoutsMage: nom = "couts-mage"; break;
    case Image::CoutsPretre: nom = "couts-pretre"; break;
    case Image::Parametres: nom = "parametres"; break;
    case Image::Specialistes: nom = "specialistes"; break;
    case Image::Lanceurs: nom = "lanceurs"; break;
    case Image::Profils: nom = "profils"; break;
    case Image::Recherche: nom = "recherche"; break;
    case Image::Cartes: nom = "cartes"; break;
    case Image::DecoDragon: nom = "deco-dragon"; break;
    case Image::DecoEpees: nom = "deco-epees"; break;
    case Image::DecoDragonMiroir: nom = "deco-dragon-miroir"; break;
    case Image::Contact: nom = "contact"; break;
    case Image::Plume: nom = "plume"; break;
    case Image::Programme: nom = "programme"; break;
  }
  return QStringLiteral(":/icones/") + QLatin1String(nom) + QStringLiteral(".svg");
}

namespace {

// Les icônes déjà rendues, gardées d'un lancement à l'autre dans le cache du joueur : le premier
// affichage des menus n'analyse ni ne dessine aucun SVG. La clé porte l'empreinte du SVG embarqué, si
// bien qu'une image changée par une nouvelle version du programme est rendue à nouveau.
class IconesRendues {
 public:
  static IconesRendues& instance() {
    static IconesRendues cache;
    return cache;
  }
  QImage trouver(const QString& cle) {
    if (!lu_) {
      lu_ = true;
      paquet_ = PaquetImages::lire(chemin());
    }
    return paquet_.image(cle);
  }
  // Écrit aussitôt : une icône n'est rendue qu'une fois par taille, au premier lancement surtout, et un
  // programme quitté juste après ne perd pas ce qu'il a rendu.
  void ranger(const QString& cle, const QImage& image) {
    paquet_.ajouter(cle, image);
    QDir().mkpath(dossierCacheImages());
    paquet_.ecrire(chemin());
  }

 private:
  static QString chemin() { return dossierCacheImages() + QStringLiteral("/icones.img"); }
  bool lu_ = false;
  PaquetImages paquet_;
};

// Largeur et hauteur de l'élément racine, en nombres simples ; vide sinon.
QSize tailleDeclaree(const QByteArray& svg) {
  QXmlStreamReader lecteur(svg);
  while (!lecteur.atEnd() && !lecteur.isStartElement()) lecteur.readNext();
  if (!lecteur.isStartElement() || lecteur.name() != QLatin1String("svg")) return {};
  bool largeurOk = false, hauteurOk = false;
  const int largeur = lecteur.attributes().value(QLatin1String("width")).toInt(&largeurOk);
  const int hauteur = lecteur.attributes().value(QLatin1String("height")).toInt(&hauteurOk);
  if (!largeurOk || !hauteurOk || largeur <= 0 || hauteur <= 0) return {};
  return {largeur, hauteur};
}

QString empreinte(const QString& chemin) {
  const QResource ressource(chemin);
  const QByteArray octets = ressource.uncompressedData();
  return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex());
}

// Une image SVG lue une fois, au premier dessin, et rendue à chaque taille demandée (gardée dans le
// cache des pixmaps). Le moteur d'icônes SVG de Qt lit le fichier à la création de l'icône puis à
// nouveau pour la dessiner, et se charge par un greffon : deux lectures par bouton au premier
// affichage des menus, et un greffon cherché, que le lancement n'a pas à payer.
class MoteurIconeSvg : public QIconEngine {
 public:
  explicit MoteurIconeSvg(QString chemin) : chemin_(std::move(chemin)), lecteur_(std::make_shared<Lecteur>()) {}

  QIconEngine* clone() const override { return new MoteurIconeSvg(*this); }
  QString key() const override { return QStringLiteral("quelvane-svg"); }

  QSize actualSize(const QSize& taille, QIcon::Mode, QIcon::State) override {
    const QSize naturelle = tailleNaturelle();
    if (naturelle.isEmpty()) return taille;
    return naturelle.scaled(taille, Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State state) override {
    const QSize reelle = actualSize(taille, mode, state);
    if (reelle.isEmpty()) return {};
    const QString cle = QStringLiteral("%1|%2x%3|%4").arg(chemin_).arg(reelle.width()).arg(reelle.height()).arg(int(mode));
    QPixmap rendue;
    if (QPixmapCache::find(cle, &rendue)) return rendue;
    rendue = QPixmap::fromImage(imageNormale(reelle));
    // Les autres états (indisponible, actif) comme le style les tire de l'image normale.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QApplication::palette();
      const QPixmap generee = QApplication::style()->generatedIconPixmap(mode, rendue, &option);
      if (!generee.isNull()) rendue = generee;
    }
    QPixmapCache::insert(cle, rendue);
    return rendue;
  }

  void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = peintre->device() ? peintre->device()->devicePixelRatioF() : 1.0;
    QPixmap rendue = pixmap(rect.size() * ratio, mode, state);
    rendue.setDevicePixelRatio(ratio);
    const QSize logique = (QSizeF(rendue.size()) / ratio).toSize();
    const QRect cible(rect.x() + (rect.width() - logique.width()) / 2,
                      rect.y() + (rect.height() - logique.height()) / 2, logique.width(), logique.height());
    peintre->drawPixmap(cible, rendue);
  }

 private:
  struct Lecteur {
    std::unique_ptr<LecteurSvg> svg;
    bool svgCherche = false;
    QString empreinte;
    QSize naturelle;
    bool naturelleConnue = false;
  };

  const QString& empreinteSvg() {
    if (lecteur_->empreinte.isEmpty()) lecteur_->empreinte = empreinte(chemin_);
    return lecteur_->empreinte;
  }

  // La taille naturelle, lue des attributs de l'élément racine : la connaître ne fait pas analyser
  // tout le SVG. Des unités ou des attributs absents : celle du lecteur SVG.
  QSize tailleNaturelle() {
    if (!lecteur_->naturelleConnue) {
      lecteur_->naturelleConnue = true;
      lecteur_->naturelle = tailleDeclaree(QResource(chemin_).uncompressedData());
      if (lecteur_->naturelle.isEmpty() && lecteurSvg()) lecteur_->naturelle = lecteurSvg()->tailleNaturelle();
    }
    return lecteur_->naturelle;
  }

  QString cleRendu(const QSize& taille) {
    return QStringLiteral("%1|%2|%3x%4").arg(chemin_, empreinteSvg()).arg(taille.width()).arg(taille.height());
  }

  QImage imageNormale(const QSize& taille) {
    const QString cle = cleRendu(taille);
    QImage image = IconesRendues::instance().trouver(cle);
    if (image.size() == taille) return image;
    image = QImage(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (LecteurSvg* svg = lecteurSvg()) {
      QPainter peintre(&image);
      svg->dessiner(peintre, QRectF(QPointF(0, 0), QSizeF(taille)));
    } else {
      return image;  // sans module, l'icône reste vide (et n'est pas gardée)
    }
    IconesRendues::instance().ranger(cle, image);
    return image;
  }
  // Le SVG lu une fois, par le module chargé au premier besoin.
  LecteurSvg* lecteurSvg() {
    if (!lecteur_->svgCherche) {
      lecteur_->svgCherche = true;
      static const auto lire = reinterpret_cast<LireSvg>(fonctionDeModule(kModuleSvg, kEntreeModuleSvg));
      if (lire) lecteur_->svg.reset(lire(chemin_));
      else qWarning("Quelvane : module des images SVG introuvable, les icônes nouvelles resteront vides");
    }
    return lecteur_->svg.get();
  }

  QString chemin_;
  std::shared_ptr<Lecteur> lecteur_;  // partagé par les copies de l'icône : une seule lecture
};

}  // namespace

QIcon icone(Image image) {
  initialiserRessources();
  return QIcon(new MoteurIconeSvg(cheminImage(image)));
}

QPixmap pixmap(Image image, const QSize& taille) { return icone(image).pixmap(taille); }

}  // namespace quelvane::ui
