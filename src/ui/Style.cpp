#include "ui/Style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResource>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef QUELVANE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quelvane::ui::style {

namespace {

struct PoliceEmbarquee {
  QString demandee;  // la famille que les écrans demandent
  QString famille;   // celle qui la remplace quand le système ne l'a pas
  QStringList fichiers;
};

const QList<PoliceEmbarquee>& policesEmbarquees() {
  static const QList<PoliceEmbarquee> polices{
      {kTimes, QStringLiteral("Liberation Serif"),
       {QStringLiteral("LiberationSerif-Regular.ttf"), QStringLiteral("LiberationSerif-Bold.ttf")}},
      {kArial, QStringLiteral("Liberation Sans"),
       {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf")}},
      {kNosferatu, QStringLiteral("Blankenburg_UNZ1A"), {QStringLiteral("Blankenburg_UNZ1A.ttf")}},
  };
  return polices;
}

// La famille à demander pour chaque famille des écrans : elle-même si le système l'a, sinon sa
// remplaçante, demandée directement (une famille absente fait chercher à fontconfig des polices de
// secours, le plus cher du premier affichage d'un texte).
QHash<QString, QString>& famillesResolues() {
  static QHash<QString, QString> familles;
  return familles;
}

// Le fil de prechargerPolices() : la configuration de fontconfig, puis, l'application construite, la base
// des polices de Qt (que Qt protège de son propre verrou). Attendu avant toute demande faite à cette base
// par le fil de l'interface, et au plus tard à la fin de l'application.
struct Prechargement {
  std::thread fil;
  std::mutex verrou;
  std::condition_variable signal;
  bool applicationPrete = false;
  bool fin = false;  // plus rien à faire pour le fil une fois fontconfig lu

  void annoncerApplication() {
    {
      const std::lock_guard garde(verrou);
      if (!fil.joinable() || fin) return;
      applicationPrete = true;
    }
    signal.notify_all();
  }
  void attendre() {
    {
      const std::lock_guard garde(verrou);
      fin = true;
    }
    signal.notify_all();
    if (fil.joinable()) fil.join();
  }
  ~Prechargement() { attendre(); }
};

Prechargement& prechargement() {
  static Prechargement instance;
  return instance;
}

// Polices embarquées et correspondances, une fois par application : tout écran qui demande une police
// du style l'a, même créé sans installer() (tests, outils). Une famille que le système a déjà (paquets
// fonts-liberation2 et fonts-blankenburg) n'est pas enregistrée une seconde fois : l'analyse d'une
// police par fontconfig coûte plus au lancement que tout le reste du style.
void assurerPolices() {
  static const QCoreApplication* faitPour = nullptr;
  if (faitPour == QCoreApplication::instance()) return;
  faitPour = QCoreApplication::instance();
  prechargement().attendre();
  initialiserRessources();
  famillesResolues().clear();
  const QStringList systeme = QFontDatabase::families();
  for (const PoliceEmbarquee& police : policesEmbarquees()) {
    const bool presente = systeme.contains(police.famille) &&
                          (police.fichiers.size() < 2 ||
                           QFontDatabase::styles(police.famille).contains(QStringLiteral("Bold")));
    if (!presente) {
      for (const QString& fichier : police.fichiers) {
        // Lue en place dans l'exécutable : une copie de chaque police pèserait en mémoire.
        const QResource ressource(QStringLiteral(":/polices/") + fichier);
        if (ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression)
          QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
              reinterpret_cast<const char*>(ressource.data()), static_cast<qsizetype>(ressource.size())));
        else
          QFontDatabase::addApplicationFont(ressource.absoluteFilePath());
      }
    }
    QFont::insertSubstitution(police.demandee, police.famille);
    famillesResolues().insert(police.demandee, systeme.contains(police.demandee) ? police.demandee : police.famille);
  }
}

QPalette paletteBarres() {
  QPalette p;
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::Window, kGlissiere);
    p.setColor(groupe, QPalette::Button, kGrisBouton);
    p.setColor(groupe, QPalette::Light, Qt::white);
    p.setColor(groupe, QPalette::Midlight, kGrisEnTete);
    p.setColor(groupe, QPalette::Mid, QColor(128, 128, 128));
    p.setColor(groupe, QPalette::Dark, QColor(48, 48, 48));
    p.setColor(groupe, QPalette::Shadow, kNoir);
    p.setColor(groupe, QPalette::WindowText, kNoir);
    p.setColor(groupe, QPalette::ButtonText, kNoir);
  }
  return p;
}

// Une icône standard du style faite au premier dessin seulement : la barre de menus et les
// sous-fenêtres en demandent à leur création (bouton de débordement, menu système) qui ne se montrent
// presque jamais, et chacune lit des images PNG, ce qui charge tous les greffons d'images.
class IconeStandardDifferee : public QIconEngine {
 public:
  IconeStandardDifferee(const QProxyStyle* style, QStyle::StandardPixmap quelle, const QWidget* widget)
      : style_(style), quelle_(quelle), widget_(widget) {}
  QIconEngine* clone() const override { return new IconeStandardDifferee(*this); }
  QString key() const override { return QStringLiteral("quelvane-standard-differee"); }
  void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override {
    reelle().paint(peintre, rect, Qt::AlignCenter, mode, etat);
  }
  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
    return reelle().pixmap(taille, mode, etat);
  }
  QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
    return reelle().actualSize(taille, mode, etat);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override {
    return reelle().availableSizes(mode, etat);
  }
  QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat, qreal echelle) override {
    return reelle().pixmap(taille, echelle, mode, etat);
  }

 private:
  QIcon& reelle() {
    if (!faite_) {
      faite_ = true;
      // Le style remplacé entre-temps (essais) : celui de l'application, qui fait la même icône.
      if (style_)
        icone_ = style_->QProxyStyle::standardIcon(quelle_, nullptr, widget_.data());
      else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        icone_ = QApplication::style()->standardIcon(quelle_, nullptr, widget_.data());
    }
    return icone_;
  }
  QPointer<const QProxyStyle> style_;
  QStyle::StandardPixmap quelle_;
  QPointer<const QWidget> widget_;  // celui qui l'a demandée, s'il vit encore au premier dessin
  bool faite_ = false;
  QIcon icone_;
};

// Fusion, avec deux règles du style : des barres de défilement qui se voient sur le noir et le brun,
// et un cadre de focus net sur les boutons à image, que le clavier atteint.
class StyleQuelvane : public QProxyStyle {
 public:
  StyleQuelvane() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap quelle, const QStyleOption* option, const QWidget* widget) const override {
    // Une option ne se garde pas : avec elle, l'icône est faite tout de suite.
    if (option != nullptr) return QProxyStyle::standardIcon(quelle, option, widget);
    return QIcon(new IconeStandardDifferee(this, quelle, widget));
  }

  using QProxyStyle::polish;
  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    // Une palette propre à la barre : celle de l'écran (texte jaune) ne descend plus sur ses flèches.
    if (auto* barre = qobject_cast<QScrollBar*>(widget)) barre->setPalette(paletteBarres());
  }

  // Le cadre de focus d'une option ou d'une case, sur le noir et le brun : le pointillé bleu de Fusion
  // s'y perd ; un trait jaune plein s'y voit (contraste au moins 3:1, voir pairesDeCouleurs()).
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget) &&
        !qobject_cast<const QToolButton*>(widget)) {
      peintre->save();
      peintre->setPen(QPen(kJaune, 2, Qt::SolidLine));
      peintre->setBrush(Qt::NoBrush);
      peintre->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
      peintre->restore();
      return;
    }
    QProxyStyle::drawPrimitive(element, option, peintre, widget);
  }

  void drawComplexControl(ComplexControl controle, const QStyleOptionComplex* option, QPainter* peintre,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(controle, option, peintre, widget);
    if (controle == CC_ToolButton && (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
      peintre->save();
      peintre->setPen(QPen(kNoir, 2, Qt::SolidLine));
      peintre->setBrush(Qt::NoBrush);
      peintre->drawRect(QRectF(option->rect).adjusted(3, 3, -3, -3));
      peintre->restore();
    }
  }
};

double luminance(const QColor& c) {
  auto composante = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * composante(c.redF()) + 0.7152 * composante(c.greenF()) + 0.0722 * composante(c.blueF());
}

}  // namespace

double contraste(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QList<PaireCouleurs>& pairesDeCouleurs() {
  static const QList<PaireCouleurs> paires{
      {QStringLiteral("titre sur l'écran"), kRougeTitre, kNoir},
      {QStringLiteral("légende sur l'écran"), kJaune, kNoir},
      {QStringLiteral("légende sur le panneau"), kJaune, kBrun},
      {QStringLiteral("légende indisponible sur l'écran"), kJauneEteint, kNoir},
      {QStringLiteral("légende indisponible sur le panneau"), kJauneEteint, kBrun},
      {QStringLiteral("en-tête de table de référence"), kJaune, kBrunRose},
      {QStringLiteral("zone de saisie"), Qt::black, Qt::white},
      {QStringLiteral("zone indisponible"), QColor(100, 100, 100), Qt::white},
      {QStringLiteral("bouton"), Qt::black, kGrisBouton},
      {QStringLiteral("en-tête de liste"), Qt::black, kGrisEnTete},
      {QStringLiteral("flèche de barre de défilement"), kNoir, kGrisBouton},
      {QStringLiteral("cadre de focus d'un bouton"), kNoir, kGrisBouton},
      {QStringLiteral("cadre de focus d'une option sur le panneau"), kJaune, kBrun},
      {QStringLiteral("cadre de focus d'une option sur l'écran"), kJaune, kNoir},
      {QStringLiteral("feuille d'impression"), Qt::black, Qt::white},
      {QStringLiteral("panneau de feuille"), Qt::black, kGrisFeuille},
      {QStringLiteral("en-tête de feuille"), Qt::black, kGrisEnTeteFeuille},
  };
  return paires;
}

void prechargerPolices() {
#ifdef QUELVANE_FONTCONFIG
  Prechargement& p = prechargement();
  if (p.fil.joinable()) return;
  p.fil = std::thread([&p] {
    // Configuration gardée par fontconfig pour tout le processus : Qt la trouve toute prête.
    FcInit();
    std::unique_lock garde(p.verrou);
    p.signal.wait(garde, [&p] { return p.applicationPrete || p.fin; });
    const bool peupler = p.applicationPrete;
    garde.unlock();
    if (peupler) (void)QFontDatabase::families();
  });
#endif
}

void installerStyle(QApplication& application) {
  // Même rendu partout, et la face grise des boutons sur laquelle les images sont dessinées.
  application.setStyle(new StyleQuelvane);
  QApplication::setWindowIcon(icone(Image::Programme));
  // L'application existe : le fil peut remplir la base des polices de Qt. Elle est attendue avant la fin
  // de l'application au plus tard.
  prechargement().annoncerApplication();
  qAddPostRoutine([] { prechargement().attendre(); });
}

void installerPolices() {
  static const QCoreApplication* faitPour = nullptr;
  if (faitPour == QCoreApplication::instance()) return;
  faitPour = QCoreApplication::instance();
  assurerPolices();
  QApplication::setFont(police(kArial, 9));
}

void installer(QApplication& application) {
  installerStyle(application);
  installerPolices();
}

QFont police(const QString& famille, qreal points, bool gras) {
  assurerPolices();
  QFont f(famillesResolues().value(famille, famille));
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
    p.setColor(groupe, QPalette::Text, groupe == QPalette::Disabled ? QColor(100, 100, 100) : Qt::black);
  }
  ecran->setPalette(p);
  ecran->setAutoFillBackground(true);
}

void appliquerFeuille(QWidget* feuille) {
  feuille->setAttribute(Qt::WA_DontShowOnScreen);
  QPalette p = feuille->palette();
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::Window, Qt::white);
    p.setColor(groupe, QPalette::WindowText, Qt::black);
    p.setColor(groupe, QPalette::Base, Qt::white);
    p.setColor(groupe, QPalette::Text, Qt::black);
  }
  feuille->setPalette(p);
  feuille->setAutoFillBackground(true);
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

void preparerListe(QTreeWidget* liste, const QStringList& colonnes) {
  if (!colonnes.isEmpty()) {
    liste->setColumnCount(static_cast<int>(colonnes.size()));
    liste->setHeaderLabels(colonnes);
  }
  liste->setRootIsDecorated(false);
  liste->setUniformRowHeights(true);
  liste->setAllColumnsShowFocus(true);
  liste->setSelectionMode(QAbstractItemView::SingleSelection);
  liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste->setSortingEnabled(false);  // l'ordre est celui de la lecture
  styliserEnTetes(liste->header());
}

void largeursColonnes(QTreeView* liste, const QList<int>& largeurs, Largeurs genre) {
  QHeaderView* entetes = liste->header();
  entetes->setStretchLastSection(false);
  entetes->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int i = 0; i < largeurs.size(); ++i) {
    if (genre == Largeurs::Fixes) entetes->setSectionResizeMode(i + 1, QHeaderView::Fixed);
    entetes->resizeSection(i + 1, largeurs[i]);
  }
}

QHeaderView* enTeteSeul(const QString& texte, QWidget* parent) {
  auto* modele = new QStandardItemModel(0, 1, parent);
  modele->setHorizontalHeaderLabels({texte});
  auto* entete = new QHeaderView(Qt::Horizontal, parent);
  entete->setModel(modele);
  entete->setSectionResizeMode(QHeaderView::Stretch);
  entete->setSectionsClickable(false);
  entete->setDefaultAlignment(Qt::AlignCenter);
  styliserEnTetes(entete);
  entete->setFixedHeight(entete->sizeHint().height());
  return entete;
}

void garderPlaceCache(QWidget* widget) {
  QSizePolicy politique = widget->sizePolicy();
  politique.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(politique);
}

QVBoxLayout* colonneEcran(QWidget* ecran, Marges marges) {
  auto* colonne = new QVBoxLayout(ecran);
  if (marges == Marges::Larges) {
    colonne->setContentsMargins(14, 10, 14, 12);
    colonne->setSpacing(10);
  } else {
    colonne->setContentsMargins(12, 8, 12, 10);
    colonne->setSpacing(8);
  }
  return colonne;
}

namespace {

template <class Disposition>
Disposition* garnir(Panneau* panneau, int retrait) {
  auto* disposition = new Disposition(panneau);
  const int marge = kBordurePanneau + retrait;
  disposition->setContentsMargins(marge, marge, marge, marge);
  return disposition;
}

}  // namespace

QGridLayout* grilleDans(Panneau* panneau, int retrait) { return garnir<QGridLayout>(panneau, retrait); }
QVBoxLayout* colonneDans(Panneau* panneau, int retrait) { return garnir<QVBoxLayout>(panneau, retrait); }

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
