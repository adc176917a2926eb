#pragma once

#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"

#include <QList>
#include <QString>
#include <QStringList>

// Les requêtes du catalogue des sorts, sur Sorts.mdb. Chacune lève data::ErreurBase avec le texte
// du moteur ; l'écran applique alors la règle d'échec fatal. Les noms et catégories passent toujours
// en paramètres.
namespace quelvane::catalogue {

// Les catégories (écoles ou sphères) des sorts de la table, une par orthographe sans tenir compte de
// la casse, dans l'ordre français ; une catégorie nulle n'est pas rendue.
QStringList categoriesDesSorts(data::Base& base, GenreSort genre);

// Un sort tel que le navigateur le liste : son nom, son niveau en texte et sa ligne, celle qu'ouvre un clic.
struct SortListe {
  QString nom;
  QString niveau;
  qint64 ligne = 0;
};

// Les sorts d'une catégorie (égalité sans casse), par niveau (nul, nombres, textes) puis par nom dans
// l'ordre français, à égalité dans l'ordre de la table ; un niveau qui n'est pas un nombre se montre tel
// qu'il est écrit. Le navigateur et le livre de magicien les listent ainsi.
QList<SortListe> sortsDeCategorie(data::Base& base, GenreSort genre, const QString& categorie);

// Le jeu modifiable des lignes dont le nom entier correspond au nom listé (chaque apostrophe vaut une
// suite quelconque de caractères, sans casse) et dont la catégorie est celle-ci ; sa première ligne
// est le sort à ouvrir.
data::Enregistrements trouverSortListe(data::Base& base, GenreSort genre, const QString& nom, const QString& categorie);

// Le jeu modifiable des lignes dont le nom et la catégorie égalent ces textes, sans casse : celles que
// la suppression vise.
data::Enregistrements lignesDuSort(data::Base& base, GenreSort genre, const QString& nom, const QString& categorie);

}  // namespace quelvane::catalogue
