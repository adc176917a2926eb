#include "ui/Images.h"

#include <QIcon>

// Hors de tout espace de noms : exigence de Q_INIT_RESOURCE. Dans une bibliothèque statique,
// l'éditeur de liens jetterait sinon les ressources que rien ne référence.
static void initialiserRessourcesQt() {
  Q_INIT_RESOURCE(icones);
  Q_INIT_RESOURCE(polices);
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

QIcon icone(Image image) {
  initialiserRessources();
  return QIcon(cheminImage(image));
}

QPixmap pixmap(Image image, const QSize& taille) { return icone(image).pixmap(taille); }

}  // namespace quelvane::ui
