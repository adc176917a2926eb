// Durée des animations d'ouverture et de fermeture d'un écran, sur la plateforme d'affichage en cours
// (QT_QPA_PLATFORM=offscreen par défaut ; xcb sous Xvfb ou sur un vrai bureau pour l'affichage réel).
// L'animation entière doit rester courte (réglée à 120 ms) quelle que soit la vitesse de l'affichage.
// Plancher, mesuré dans le même passage : les mêmes 500 rectangles dessinés par QPainter sur un voile nu
// posé sur la fenêtre, autant qu'il en faut à chaque image pendant la même durée ; et, sans durée, les
// 500 rectangles en une image. L'animation ne lit aucune donnée : ses lignes n'ont pas de taille.
#include "support/Mesure.h"
#include "ui/Fenetres.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QThread>

#include <algorithm>

using namespace quelvane;

namespace {

struct Cadre {
  QMainWindow fenetre;
  QMdiArea* zone = new QMdiArea(&fenetre);
  QMdiSubWindow* sous = nullptr;
  Cadre() {
    fenetre.setCentralWidget(zone);
    fenetre.resize(1024, 768);
    fenetre.show();
    sous = zone->addSubWindow(new QWidget);
    sous->resize(460, 560);  // la taille du menu principal
    sous->move(280, 80);
    sous->show();
    QApplication::processEvents();
  }
};

// Le voile du plancher : les n premiers rectangles, pleins et bordés, dessinés l'un après l'autre.
class VoileNu : public QWidget {
 public:
  VoileNu(QWidget* surface, QList<QRect> rectangles) : QWidget(surface), rectangles_(std::move(rectangles)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    show();
  }
  int dessines = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    for (int i = 0; i < dessines; ++i) {
      p.fillRect(rectangles_[i], Qt::lightGray);
      p.drawRect(rectangles_[i].adjusted(0, 0, -1, -1));
    }
  }

 private:
  QList<QRect> rectangles_;
};

void animationNue(Cadre& cadre, ui::Sens sens, std::chrono::milliseconds duree) {
  QWidget* surface = cadre.fenetre.window();
  const QRect place(cadre.sous->mapTo(surface, QPoint(0, 0)), cadre.sous->size());
  VoileNu voile(surface, ui::rectanglesAnimation(place, ui::kEtapesAnimation, sens));
  QElapsedTimer chrono;
  chrono.start();
  while (voile.dessines < ui::kEtapesAnimation) {
    const qint64 ms = duree.count();
    voile.dessines = ms <= 0 ? ui::kEtapesAnimation
                             : std::clamp(static_cast<int>(ui::kEtapesAnimation * (chrono.elapsed() + 1) / ms),
                                          voile.dessines + 1, ui::kEtapesAnimation);
    voile.repaint();
    if (voile.dessines < ui::kEtapesAnimation) QThread::msleep(8);
  }
}

void animation(const std::string& action, ui::Sens sens, std::chrono::milliseconds duree) {
  mesure::Reglage reglage;
  reglage.repetitions = 3;
  reglage.iterations = 10;
  mesure::paire(
      action, "-",
      [=](benchmark::State& etat) {
        Cadre cadre;
        ui::Animation::fixerDuree(duree);
        for (auto _ : etat) {
          if (sens == ui::Sens::Ouverture)
            ui::ouvrirFenetre(cadre.sous);
          else
            ui::fermerFenetre(cadre.sous);
        }
      },
      [=](benchmark::State& etat) {
        Cadre cadre;
        for (auto _ : etat) animationNue(cadre, sens, duree);
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  animation("animation-ouverture", ui::Sens::Ouverture, ui::Animation::kDureeParDefaut);
  animation("animation-fermeture", ui::Sens::Fermeture, ui::Animation::kDureeParDefaut);
  animation("animation-500-rectangles-en-une-image", ui::Sens::Fermeture, std::chrono::milliseconds(0));
  return mesure::lancer(argc, argv);
}
