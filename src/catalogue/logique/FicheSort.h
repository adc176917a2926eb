#pragma once

#include "data/Base.h"
#include "data/Enregistrements.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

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

inline const QString kBoiteDieu = QStringLiteral("TDieu");

// La case du dieu (à l'écran et sur la feuille) se montre pour tout texte sauf exactement « 0 »,
// le texte vide compris : « 0 » désigne un sort commun à tous les prêtres de la sphère.
bool dieuAffiche(const QString& dieux);

using TextesFiche = QMap<QString, QString>;  // texte de chaque boîte, par nom de boîte

// Ce qu'un champ peut tenir : 255 caractères pour les boîtes d'une ligne, bien plus pour les
// composantes matérielles (plusieurs lignes).
inline constexpr int kLongueurLigne = 255;
inline constexpr int kLongueurTexteLong = 65535;
// La boîte de la note du joueur (rangée dans Joueur.mdb, hors des champs du sort) et sa longueur :
// une note longue se continue sur d'autres cartes, la borne n'arrête qu'un collage démesuré.
inline const QString kBoiteNotes = QStringLiteral("TNotes");
inline constexpr int kLongueurNote = 100000;
int longueurMaximale(const QString& boite);

// Les boîtes dont le texte (espaces de bord retirés) dépasse ce que son champ peut tenir, dans l'ordre
// de la fiche : un enregistrement les couperait, il est donc refusé.
QStringList boitesTropLongues(GenreSort genre, const TextesFiche& textes);

// Écrit les textes des boîtes dans la table du genre : une ligne nouvelle sans `ligne`, sinon la ligne
// de cet identifiant (celle que la fiche a ouverte). Espaces de bord retirés, niveau lu au début du
// texte, composantes et réversibilité en majuscules. Rend l'identifiant de la ligne écrite. Lève
// data::ErreurBase si le moteur refuse ou si la ligne n'existe plus ; rien n'est alors écrit.
qint64 enregistrerSort(data::Base& base, GenreSort genre, std::optional<qint64> ligne, const TextesFiche& textes);

// Supprime la ligne de cet identifiant ; faux si elle n'existe plus (rien n'est alors supprimé).
bool supprimerSort(data::Base& base, GenreSort genre, qint64 ligne);

// Les textes des boîtes de la ligne de cet identifiant, ou rien si elle n'existe plus.
std::optional<TextesFiche> textesDuSort(data::Base& base, GenreSort genre, qint64 ligne);

// Textes des boîtes depuis la ligne courante du jeu ; un champ nul donne une boîte vide.
TextesFiche textesDepuisLigne(const data::Enregistrements& jeu, GenreSort genre);

// La fiche vidée : toutes les boîtes vides, sauf celle du dieu (`Prêtres`) qui prend `dieu`.
TextesFiche textesVides(GenreSort genre, const QString& dieu);

}  // namespace quelvane::catalogue
