#pragma once

#include "data/Jeu.h"

#include <QList>
#include <QMap>
#include <QString>

namespace quelvane::catalogue {

enum class GenreSort { Mage, Pretre };

// Une boîte de la fiche d'un sort et le champ de la table qu'elle tient.
struct ChampFiche {
  QString boite;  // nom de la boîte (« TSort », « TEléments »...)
  QString champ;  // champ de Magicien ou de Prêtre (« Sort », « Elts »...)
};

// Les boîtes de la fiche, dans l'ordre où l'enregistrement écrit les champs.
const QList<ChampFiche>& champsFiche(GenreSort genre);

QString tableDuGenre(GenreSort genre);      // « Magicien » ou « Prêtre »
QString categorieDuGenre(GenreSort genre);  // « Ecole » ou « Sphère »
QString boiteCategorie(GenreSort genre);    // « TEcole » ou « TSphère »

using TextesFiche = QMap<QString, QString>;  // texte de chaque boîte, par nom de boîte

// Écrit les textes des boîtes dans le jeu (ligne nouvelle ou ligne courante) et valide :
// espaces de bord retirés, niveau lu au début du texte, composantes et réversibilité en majuscules.
// Lève data::ErreurBase si le moteur refuse ; rien n'est alors écrit.
void enregistrerSort(data::Jeu& jeu, GenreSort genre, bool ajout, const TextesFiche& textes);

// Textes des boîtes depuis la ligne courante du jeu ; un champ nul donne une boîte vide.
TextesFiche textesDepuisLigne(const data::Jeu& jeu, GenreSort genre);

}  // namespace quelvane::catalogue
