#pragma once

#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// Les cartes de sorts : une carte par sort, à emporter à la table, depuis n'importe quelle sélection
// (livre enregistré ou en cours, liste de prêtre validée, résultats d'une recherche, un seul sort...).
namespace quelvane::data::cartes {

// Un sort tel qu'une carte le montre : les textes tels qu'ils sont rangés, et la note du joueur.
struct SortCarte {
  enum class Genre { Mage, Pretre };
  Genre genre = Genre::Mage;
  QString nom;
  QString niveau;      // déjà écrit (« 3 », « 2,5 »), vide s'il manque
  QString categories;  // écoles ou sphères, jointes par « , »
  QString portee, duree, zone, ti, jp, elts, compo, revers, ref;
  QString notes;
};

// Ce qu'on imprime : un titre (le nom de ce qui est imprimé : « Grimoire d'Élodie ») et les sorts,
// dans l'ordre des cartes. Toute source de cartes (voir Sources.h) rend ce type.
struct JeuCartes {
  QString titre;
  std::vector<SortCarte> sorts;
};

enum class FormatCarte {
  Jeu,  // carte à jouer, 63 × 88 mm, neuf par page A4, avec traits de coupe
  A6,   // 105 × 148 mm, quatre par page A4
};

// Ce qu'un format impose ; les tailles du texte sont en points.
struct GabaritCarte {
  double largeurMm, hauteurMm;
  int colonnes, rangees;
  double margeMm;  // blanc intérieur de la carte
  double tailleTexte, tailleMinimale, tailleNom;
  bool traitsDeCoupe;
};
const GabaritCarte& gabarit(FormatCarte format);
// Coin haut gauche de la carte n (0 à colonnes × rangées - 1) sur la page A4, en millimètres : la grille
// est centrée sur la page.
QPointF coinCarteMm(FormatCarte format, int n);

// Le jeu de cartes prêt à imprimer. Un texte qui ne tient pas sur sa carte n'est jamais coupé : le
// corps rapetisse jusqu'à la taille minimale du format, puis le texte continue sur une carte suivante
// marquée « (suite) » qui reprend le nom du sort.
class Cartes {
 public:
  Cartes(JeuCartes jeu, FormatCarte format);

  // « Cartes – <titre> » : le nom du travail d'impression et du PDF.
  QString titre() const;
  FormatCarte format() const { return format_; }
  int nombreSorts() const { return static_cast<int>(jeu_.sorts.size()); }
  // A4 en portrait, sans marge : les cartes sont placées depuis le bord de la page.
  static QPageLayout miseEnPage();

  // Nombre de cartes de chaque sort sur cet appareil (1, plus une par suite).
  std::vector<int> cartesParSort(QPagedPaintDevice& appareil) const;
  int compterPages(QPagedPaintDevice& appareil) const;
  // Peint toutes les pages ; faux si l'appareil refuse de peindre.
  bool imprimer(QPagedPaintDevice& appareil) const;

 private:
  // Met en cartes chaque sort ; avec un peintre, dessine chaque carte à sa place. Rend les cartes de
  // chaque sort.
  std::vector<int> parcourir(QPagedPaintDevice& appareil, QPainter* peintre) const;

  JeuCartes jeu_;
  FormatCarte format_;
};

}  // namespace quelvane::data::cartes
