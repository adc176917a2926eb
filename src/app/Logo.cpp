/*
 * Builds the splash window in its constructor and centres it each time it is shown. A
 * yellow-bordered inner frame fills the window, with a fixed-size picture on the left, the
 * product, platform and version texts on the right, and a warning line beneath. The size is fixed
 * last, so the show handler centres a window whose size is already settled.
 */
#include "app/Logo.h"

#include "app/Version.h"
#include "ui/Images.h"
#include "ui/Style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace quelvane::app {

namespace {

QLabel* texte(const QString& nom, const QString& contenu, const QFont& police, Qt::Alignment alignement,
              QWidget* parent) {
  auto* l = new QLabel(contenu, parent);
  l->setObjectName(nom);
  l->setFont(police);
  l->setAlignment(alignement);
  // Plain text keeps Qt from reading any markup in the content.
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

Logo::Logo() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  using namespace ui::style;
  setObjectName(QStringLiteral("Logo"));
  setFrameStyle(QFrame::Box | QFrame::Raised);
  setLineWidth(2);
  appliquerFenetre(this);

  auto* cadre = new QFrame(this);  // le cadre sans légende qui remplit la fenêtre
  cadre->setObjectName(QStringLiteral("Frame1"));
  cadre->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette bord = cadre->palette();
  // A Plain frame is drawn in the WindowText colour, so this colours the border.
  bord.setColor(QPalette::WindowText, kJaune);
  cadre->setPalette(bord);
  (new QVBoxLayout(this))->addWidget(cadre);

  auto* image = new QLabel(cadre);
  image->setObjectName(QStringLiteral("imgLogo"));
  image->setFrameStyle(QFrame::Box | QFrame::Plain);
  image->setLineWidth(1);
  image->setFixedSize(150, 150);
  image->setAlignment(Qt::AlignCenter);
  image->setPixmap(ui::pixmap(ui::Image::Programme, QSize(140, 140)));
  // Without this the label would not paint its Window colour behind the picture.
  image->setAutoFillBackground(true);
  QPalette fond = image->palette();
  fond.setColor(QPalette::Window, kBrun);
  fond.setColor(QPalette::WindowText, kJaune);
  image->setPalette(fond);

  auto* droite = new QVBoxLayout;
  QLabel* produit = texte(QStringLiteral("lblProductName"), QStringLiteral("Quelvane"), police(kTimes, 28.5, true),
                          Qt::AlignRight, cadre);
  QPalette rouge = produit->palette();
  rouge.setColor(QPalette::WindowText, kRougeTitre);
  produit->setPalette(rouge);
  droite->addWidget(produit);
  droite->addWidget(texte(QStringLiteral("lblPlatform"), QStringLiteral("Pour Windows 95 ou +"),
                          police(kArial, 15.75, true), Qt::AlignRight, cadre));
  droite->addWidget(
      texte(QStringLiteral("lblVersion"), texteVersion(), police(kArial, 12, true), Qt::AlignRight, cadre));
  // The stretch takes the spare height, keeping the three texts at the top.
  droite->addStretch();

  auto* haut = new QHBoxLayout;
  haut->setSpacing(20);
  haut->addWidget(image);
  // With factor 1 the texts take the width left over by the fixed picture.
  haut->addLayout(droite, 1);
  auto* contenu = new QVBoxLayout(cadre);
  contenu->setContentsMargins(14, 14, 18, 10);
  contenu->addLayout(haut);
  contenu->addWidget(
      texte(QStringLiteral("lblWarning"), QStringLiteral("Avertissement :"), police(kArial, 8.25), Qt::AlignLeft, cadre));
  // The width is at least 470 and the height follows the content: a hint of 400 x 200 gives 470 x
  // 200.
  setFixedSize(sizeHint().expandedTo(QSize(470, 0)));
}

// Subtracting the window's own centre gives its top-left corner: on a 1920 x 1080 screen at the
// origin, a 470 x 200 window moves to (959 - 234, 539 - 99) = (725, 440).
void Logo::showEvent(QShowEvent* evenement) {
  QFrame::showEvent(evenement);
  if (const QScreen* ecran = QGuiApplication::primaryScreen())
    move(ecran->geometry().center() - rect().center());
}

}  // namespace quelvane::app
