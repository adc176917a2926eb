#include "ui/Style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QToolButton>

namespace quelvane::ui::style {

namespace {

// Polices embarquées et correspondances, une fois par application : tout écran qui demande une police
// du style l'a, même créé sans installer() (tests, outils).
void assurerPolices() {
  static const QCoreApplication* faitPour = nullptr;
  if (faitPour == QCoreApplication::instance()) return;
  faitPour = QCoreApplication::instance();
  initialiserRessources();
  const char* fichiers[] = {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSans-Regular.ttf",
                            "LiberationSans-Bold.ttf", "Blankenburg_UNZ1A.ttf"};
  for (const char* fichier : fichiers)
    QFontDatabase::addApplicationFont(QStringLiteral(":/polices/") + QLatin1String(fichier));
  QFont::insertSubstitution(kTimes, QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(kArial, QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(kNosferatu, QStringLiteral("Blankenburg_UNZ1A"));
}

}  // namespace

void installer(QApplication& application) {
  assurerPolices();
  // Même rendu partout, et la face grise des boutons sur laquelle les images sont dessinées.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(fusion);
  QApplication::setWindowIcon(icone(Image::Programme));
  QApplication::setFont(police(kArial, 9));
}

QFont police(const QString& famille, qreal points, bool gras) {
  assurerPolices();
  QFont f(famille);
  f.setPointSizeF(points);
  f.setBold(gras);
  return f;
}

void appliquerFenetre(QWidget* ecran) {
  QPalette p = ecran->palette();
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::Window, kNoir);
    p.setColor(groupe, QPalette::WindowText, groupe == QPalette::Disabled ? kJauneEteint : kJaune);
    p.setColor(groupe, QPalette::Button, kGrisBouton);
    p.setColor(groupe, QPalette::ButtonText, Qt::black);
    p.setColor(groupe, QPalette::Base, Qt::white);
    p.setColor(groupe, QPalette::Text, groupe == QPalette::Disabled ? Qt::gray : Qt::black);
  }
  ecran->setPalette(p);
  ecran->setAutoFillBackground(true);
}

QLabel* titre(const QString& texte, QWidget* parent, qreal points) {
  auto* l = new QLabel(texte, parent);
  l->setFont(police(kTimes, points, true));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kRougeTitre);
  l->setPalette(p);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QLabel* legende(const QString& texte, QWidget* parent, qreal points) {
  auto* l = new QLabel(texte, parent);
  l->setFont(police(kTimes, points, true));
  l->setAutoFillBackground(false);  // transparente : le panneau ou le fond se voit dessous
  l->setTextFormat(Qt::PlainText);
  return l;
}

QToolButton* boutonImage(const QString& nom, Image image, const QString& bulle, QWidget* parent, int cote) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setIcon(icone(image));
  b->setIconSize(QSize(cote - 12, cote - 12));
  b->setFixedSize(cote, cote);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setToolTip(bulle);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

void styliserEnTetes(QHeaderView* entetes) {
  entetes->setFont(police(kArial, 9, true));
  QPalette p = entetes->palette();
  p.setColor(QPalette::Button, kGrisEnTete);
  p.setColor(QPalette::ButtonText, Qt::black);
  entetes->setPalette(p);
  entetes->setHighlightSections(false);
}

Panneau::Panneau(QWidget* parent, Support support) : QFrame(parent), support_(support) {
  setFrameShape(QFrame::NoFrame);
  setContentsMargins(kBordurePanneau, kBordurePanneau, kBordurePanneau, kBordurePanneau);
}

void Panneau::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool ecran = support_ == Support::Ecran;
  p.fillRect(rect(), ecran ? kJaune : kNoir);
  p.fillRect(rect().adjusted(kBordurePanneau, kBordurePanneau, -kBordurePanneau, -kBordurePanneau),
             ecran ? kBrun : kGrisFeuille);
}

}  // namespace quelvane::ui::style
