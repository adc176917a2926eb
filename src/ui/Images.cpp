#include "ui/Images.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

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
    const QSize naturelle = renderer().defaultSize();
    if (naturelle.isEmpty()) return taille;
    return naturelle.scaled(taille, Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State state) override {
    const QSize reelle = actualSize(taille, mode, state);
    if (reelle.isEmpty()) return {};
    const QString cle = QStringLiteral("%1|%2x%3|%4").arg(chemin_).arg(reelle.width()).arg(reelle.height()).arg(int(mode));
    QPixmap rendue;
    if (QPixmapCache::find(cle, &rendue)) return rendue;
    QImage image(reelle, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter peintre(&image);
      renderer().render(&peintre, QRectF(QPointF(0, 0), QSizeF(reelle)));
    }
    rendue = QPixmap::fromImage(std::move(image));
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
    std::unique_ptr<QSvgRenderer> svg;
  };
  QSvgRenderer& renderer() {
    if (!lecteur_->svg) lecteur_->svg = std::make_unique<QSvgRenderer>(chemin_);
    return *lecteur_->svg;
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
