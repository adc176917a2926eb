#pragma once

#include "ui/Images.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QApplication;
class QGridLayout;
class QHeaderView;
class QLabel;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// Le style commun des écrans, en un seul endroit : couleurs, polices, titres, légendes, panneau brun
// bordé de jaune, boutons carrés à image, en-têtes de listes. Un écran ne fixe jamais lui-même
// une couleur ou une police du style : il appelle ces fonctions.
namespace quelvane::ui::style {

// Chaque couple texte sur fond du style se lit à un contraste d'au moins 4,5:1 (pairesDeCouleurs()).
inline const QColor kNoir{0, 0, 0};
inline const QColor kRougeTitre{255, 40, 40};  // un rouge assez clair pour se lire sur le noir
inline const QColor kJaune{255, 255, 0};
inline const QColor kJauneEteint{220, 220, 140};  // légende d'un bouton indisponible : pâlie, encore lisible
inline const QColor kJauneClair{255, 255, 128};  // filets et cadres fins
inline const QColor kBrun{128, 64, 0};
inline const QColor kBrunRose{128, 64, 64};  // cases d'en-tête des tables de référence
inline const QColor kGrisBouton{192, 192, 192};
inline const QColor kGrisEnTete{212, 208, 200};
// Feuilles d'impression : panneau gris clair bordé de noir, cases d'en-tête grises.
inline const QColor kGrisFeuille{224, 224, 224};
inline const QColor kGrisEnTeteFeuille{192, 192, 192};
// Barres de défilement : une glissière sombre, un curseur gris clair bordé, des flèches noires.
inline const QColor kGlissiere{72, 72, 72};
constexpr int kBordurePanneau = 3;

// Un couple texte sur fond que le style emploie, avec ce qu'il sert à écrire.
struct PaireCouleurs {
  QString usage;
  QColor texte;
  QColor fond;
};
const QList<PaireCouleurs>& pairesDeCouleurs();
// Le rapport de contraste de deux couleurs (1 à 21).
double contraste(const QColor& a, const QColor& b);

// Familles demandées par les écrans ; installer() les fait correspondre aux polices embarquées
// (Liberation Serif, Liberation Sans, Blankenburg) quand le système ne les a pas.
inline const QString kTimes = QStringLiteral("Times New Roman");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kNosferatu = QStringLiteral("Nosferatu");

// Côté des boutons carrés : ceux des écrans, ceux des menus.
constexpr int kCoteBouton = 44;
constexpr int kCoteBoutonMenu = 48;

// Lance la lecture de la configuration des polices du système (fontconfig : des dizaines de fichiers
// XML) sur un fil à part, pendant que l'application se construit ; la première demande de police
// l'attend. À appeler une fois, au tout début de main(), avant l'application ; installerStyle() lui
// dit ensuite que l'application existe. Sans fontconfig : rien.
void prechargerPolices();

// Ressources, polices embarquées et correspondances, style Fusion, icône du programme.
// Avant la création du premier widget : installerStyle() puis installerPolices().
void installer(QApplication& application);
// Les deux moitiés, pour un démarrage qui fait entre les deux ce qui ne montre rien (dossiers, verrou),
// pendant que le fil de prechargerPolices() remplit la base des polices.
void installerStyle(QApplication& application);
// Polices embarquées et correspondances, police de l'application ; une fois par application. Avant la
// création du premier widget ou de la première boîte de message.
void installerPolices();

QFont police(const QString& famille, qreal points, bool gras = false);

// Fenêtre d'écran : fond noir, textes jaunes, boutons gris, zones de saisie blanches.
void appliquerFenetre(QWidget* ecran);

// Feuille d'impression : jamais montrée à l'écran, noir sur blanc, boîtes blanches à texte noir.
void appliquerFeuille(QWidget* feuille);

// Titre rouge en « Times New Roman » gras, centré ; légende jaune en gras sur fond transparent.
QLabel* titre(const QString& texte, QWidget* parent, qreal points = 22.5);
QLabel* legende(const QString& texte, QWidget* parent, qreal points = 12);

// Bouton carré à image, sans texte, avec sa bulle d'aide ; objectName = nom exact du contrôle.
QToolButton* boutonImage(const QString& nom, Image image, const QString& bulle, QWidget* parent,
                         int cote = kCoteBouton);

// En-têtes de listes : cases grises à bordure fine, texte « Arial » gras.
void styliserEnTetes(QHeaderView* entetes);
// Liste à colonnes du style commun (mode rapport) : ces titres de colonnes (aucun : ceux déjà posés),
// sans arborescence, une ligne choisie à la fois, dans l'ordre où elle est remplie.
void preparerListe(QTreeWidget* liste, const QStringList& colonnes = {});
// La première colonne prend la place qui reste, les suivantes ces largeurs (fixes : le joueur ne les
// change pas).
enum class Largeurs { Reglables, Fixes };
void largeursColonnes(QTreeView* liste, const QList<int>& largeurs, Largeurs genre = Largeurs::Reglables);
// En-tête gris d'une liste simple : une case d'en-tête du style commun, seule, à poser au-dessus.
QHeaderView* enTeteSeul(const QString& texte, QWidget* parent);

// Zone de travail : panneau brun plein, bordure jaune de trois pixels ; sur une feuille d'impression,
// le même panneau en gris clair bordé de noir. Ses marges laissent la bordure libre.
class Panneau : public QFrame {
  Q_OBJECT
 public:
  enum class Support { Ecran, Feuille };
  explicit Panneau(QWidget* parent = nullptr, Support support = Support::Ecran);

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  Support support_;
};

// Caché, le widget garde sa place : ses voisins ne bougent pas.
void garderPlaceCache(QWidget* widget);

// La colonne qui remplit un écran : marges larges (14, 10, 14, 12, rangées à 10) ou serrées pour
// les écrans qui tiennent beaucoup (12, 8, 12, 10, rangées à 8), les mêmes pour tous.
enum class Marges { Larges, Serrees };
QVBoxLayout* colonneEcran(QWidget* ecran, Marges marges = Marges::Larges);

// La disposition qui remplit un panneau : la bordure laissée libre, plus `retrait` tout autour.
QGridLayout* grilleDans(Panneau* panneau, int retrait);
QVBoxLayout* colonneDans(Panneau* panneau, int retrait);

}  // namespace quelvane::ui::style
