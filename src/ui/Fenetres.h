#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <chrono>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace quelvane::ui {

// CentrerFenetre, OuvrirFenetre, FermerFenetre : les services de fenêtre de chaque écran.
// Les écrans ne les appellent pas eux-mêmes : la navigation (ui/Ecran.h) le fait à l'ouverture
// et à la fermeture. Ils restent publics pour les cas qu'une partie nomme (fin du programme).

// Place d'un enfant de taille `enfant` dans une zone intérieure de taille `interieur` :
// |FW − CW| / 2, |FH − CH| / 2 ; un enfant plus grand commence à la moitié de l'excédent, jamais en négatif.
QPoint positionCentree(const QSize& interieur, const QSize& enfant);

// Déplace la sous-fenêtre, sans la redimensionner, au centre de la zone intérieure de son cadre.
void centrerFenetre(QMdiSubWindow* enfant);

enum class Sens { Ouverture, Fermeture };

constexpr int kEtapesAnimation = 500;

// Les rectangles de l'animation, dans l'ordre où ils sont dessinés. Étape i sur N :
// w = (i / N) × W et h = (i / N) × H, x = (W − w) / 2 + L et y = (H − h) / 2 + T, arrondis au plus
// proche, les moitiés vers le pair. L'ouverture va de i = 1 à N (le dernier est la fenêtre même),
// la fermeture de N à 1.
QList<QRect> rectanglesAnimation(const QRect& fenetre, int etapes, Sens sens);

// Ce que l'animation a dessiné : les tests s'y abonnent (surface = la fenêtre du cadre).
struct TraceAnimation {
  QWidget* surface = nullptr;
  QRect fenetre;  // dans les coordonnées de la surface
  Sens sens = Sens::Ouverture;
  int etapes = 0;
  int etapesDessinees = 0;
  int images = 0;           // images affichées
  qint64 millisecondes = 0;  // durée mesurée
  QColor couleur;
};

class Animation {
 public:
  // Durée de l'animation entière. Les 500 rectangles sont tous dessinés, par paquets à chaque image
  // affichée : la durée ne dépend pas de la vitesse de l'affichage. 0 : tout en une image.
  static void fixerDuree(std::chrono::milliseconds duree);
  static std::chrono::milliseconds duree();
  static constexpr std::chrono::milliseconds kDureeParDefaut{120};

  // Appelé après la dernière image, le voile encore affiché (pour les tests) ; vide : rien.
  static void fixerObservateur(std::function<void(const TraceAnimation&)> observateur);
};

// Dessine les rectangles sur la fenêtre du cadre (par-dessus tout ce qu'elle montre), pleins de la
// couleur de fond de la fenêtre, bordés d'un trait noir d'un pixel ; bloque le temps de l'animation.
// La fenêtre peut être encore cachée (ouverture) : seul son rectangle compte.
void ouvrirFenetre(QWidget* fenetre, int etapes = kEtapesAnimation);
void fermerFenetre(QWidget* fenetre, int etapes = kEtapesAnimation);

}  // namespace quelvane::ui
