#include "ui/Fenetres.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace quelvane::ui {

namespace {

std::chrono::milliseconds dureeAnimation = Animation::kDureeParDefaut;
std::function<void(const TraceAnimation&)> observateurAnimation;

// Arrondi au plus proche, moitiés vers le pair (le mode d'arrondi par défaut du processeur).
int arrondiPair(double v) { return static_cast<int>(std::nearbyint(v)); }

// Le voile transparent posé sur la fenêtre du cadre, qui accumule les rectangles sans les effacer.
// Il ne couvre que la place de la fenêtre animée (aucun rectangle n'en sort) : chaque image ne
// redessine que cette place.
class Voile : public QWidget {
 public:
  Voile(QWidget* surface, const QRect& place, Sens sens, QList<QRect> rectangles, QColor couleur)
      : QWidget(surface), sens_(sens), rectangles_(std::move(rectangles)), couleur_(std::move(couleur)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(place);
    for (QRect& r : rectangles_) r.translate(-place.topLeft());
  }
  void jusqua(int n) { dessines_ = n; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (dessines_ <= 0) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    // Le trait d'un pixel est tracé dans le rectangle : un rectangle de deux pixels de large ou moins
    // n'est que bord.
    auto bord = [&p](const QRect& r) {
      if (r.isEmpty()) return;
      if (r.width() <= 2 || r.height() <= 2)
        p.fillRect(r, Qt::black);
      else
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    // Même image que les rectangles pleins dessinés l'un après l'autre, à moindre coût. À l'ouverture
    // chacun, plein, couvre les précédents : seul le dernier se voit. À la fermeture, tous de la même
    // couleur et emboîtés : le premier plein, puis les bords de chacun, qui restent.
    if (sens_ == Sens::Ouverture) {
      p.fillRect(rectangles_[dessines_ - 1], couleur_);
      bord(rectangles_[dessines_ - 1]);
      return;
    }
    p.fillRect(rectangles_[0], couleur_);
    for (int i = 0; i < dessines_; ++i) bord(rectangles_[i]);
  }

 private:
  Sens sens_;
  QList<QRect> rectangles_;
  QColor couleur_;
  int dessines_ = 0;
};

void animer(QWidget* fenetre, int etapes, Sens sens) {
  if (fenetre == nullptr || etapes <= 0) return;
  QWidget* surface = fenetre->window();
  if (surface == fenetre || !surface->isVisible()) return;  // ni cadre à l'écran, ni surface où dessiner
  const QRect rect(fenetre->mapTo(surface, QPoint(0, 0)), fenetre->size());
  // La couleur de l'écran lui-même (le noir du style), pas le gris du cadre de sous-fenêtre qui le porte.
  QWidget* contenu = fenetre;
  if (auto* sous = qobject_cast<QMdiSubWindow*>(fenetre); sous && sous->widget()) contenu = sous->widget();
  const QColor couleur = contenu->palette().color(QPalette::Window);
  Voile voile(surface, rect, sens, rectanglesAnimation(rect, etapes, sens), couleur);
  voile.raise();
  voile.show();

  const auto duree = dureeAnimation.count();
  QElapsedTimer chrono;
  chrono.start();
  int faits = 0, images = 0;
  while (faits < etapes) {
    const qint64 ecoule = chrono.elapsed();
    faits = duree <= 0 ? etapes
                       : std::clamp(static_cast<int>((static_cast<qint64>(etapes) * (ecoule + 1)) / duree), faits + 1,
                                    etapes);
    voile.jusqua(faits);
    voile.repaint();  // dessin immédiat : l'animation bloque, comme le tracé direct sur l'écran
    ++images;
    if (faits < etapes) QThread::msleep(8);
  }
  if (observateurAnimation)
    observateurAnimation(TraceAnimation{surface, rect, sens, etapes, faits, images, chrono.elapsed(), couleur});
}

}  // namespace

QPoint positionCentree(const QSize& interieur, const QSize& enfant) {
  return {std::abs(interieur.width() - enfant.width()) / 2, std::abs(interieur.height() - enfant.height()) / 2};
}

void centrerFenetre(QMdiSubWindow* enfant) {
  if (enfant == nullptr || enfant->mdiArea() == nullptr) return;
  enfant->move(positionCentree(enfant->mdiArea()->viewport()->size(), enfant->size()));
}

QList<QRect> rectanglesAnimation(const QRect& fenetre, int etapes, Sens sens) {
  QList<QRect> rectangles;
  if (etapes <= 0) return rectangles;
  rectangles.reserve(etapes);
  const double W = fenetre.width(), H = fenetre.height(), L = fenetre.left(), T = fenetre.top();
  for (int k = 1; k <= etapes; ++k) {
    const int i = sens == Sens::Ouverture ? k : etapes + 1 - k;
    const double f = static_cast<double>(i) / etapes;
    const int w = arrondiPair(f * W), h = arrondiPair(f * H);
    const int x = arrondiPair((W - w) / 2 + L), y = arrondiPair((H - h) / 2 + T);
    rectangles << QRect(x, y, w, h);
  }
  return rectangles;
}

void Animation::fixerDuree(std::chrono::milliseconds duree) { dureeAnimation = duree; }
std::chrono::milliseconds Animation::duree() { return dureeAnimation; }
void Animation::fixerObservateur(std::function<void(const TraceAnimation&)> observateur) {
  observateurAnimation = std::move(observateur);
}

void ouvrirFenetre(QWidget* fenetre, int etapes) { animer(fenetre, etapes, Sens::Ouverture); }
void fermerFenetre(QWidget* fenetre, int etapes) { animer(fenetre, etapes, Sens::Fermeture); }

}  // namespace quelvane::ui
