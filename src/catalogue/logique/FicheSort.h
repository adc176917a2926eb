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

// Noms des écrans et de la feuille de chaque genre.
QString nomFiche(GenreSort genre);         // « Mages » ou « Prêtres »
QString nomNavigateur(GenreSort genre);    // « EcolesSorts » ou « SphèresSorts »
QString nomFeuilleSort(GenreSort genre);   // « MageImp » ou « PrêtreImp »
// L'Origine que pose le navigateur du genre en ouvrant la fiche (« Mage » ou « Prêtre »).
QString origineNavigateur(GenreSort genre);

inline const QString kBoiteDieu = QStringLiteral("TDieu");
inline const QString kModeAjout = QStringLiteral("Ajout");
inline const QString kModeModif = QStringLiteral("Modif");

// Modes de la fiche selon l'Origine lue à son chargement : enregistrer, supprimer et imprimer ne
// sont offerts que depuis le navigateur ; `Mages` les garde aussi pour une Origine inconnue, que
// seul le livre (« Livre ») retire, alors que `Prêtres` ne les offre que pour « Prêtre ».
bool actionsPermises(GenreSort genre, const QString& origine);
// À la fermeture : le navigateur n'est remontré que pour son Origine ; sinon l'écran resté dessous se voit.
bool retourAuNavigateur(GenreSort genre, const QString& origine);
// « Ajout » ajoute une ligne ; toute autre valeur réécrit la ligne courante.
bool modeAjout(const QString& modeFiche);
// La case du dieu (à l'écran et sur la feuille) se montre pour tout texte sauf exactement « 0 »,
// le texte vide compris : « 0 » désigne un sort commun à tous les prêtres de la sphère.
bool dieuAffiche(const QString& dieux);

using TextesFiche = QMap<QString, QString>;  // texte de chaque boîte, par nom de boîte

// Écrit les textes des boîtes dans le jeu (ligne nouvelle ou ligne courante) et valide :
// espaces de bord retirés, niveau lu au début du texte, composantes et réversibilité en majuscules.
// Lève data::ErreurBase si le moteur refuse ; rien n'est alors écrit.
void enregistrerSort(data::Jeu& jeu, GenreSort genre, bool ajout, const TextesFiche& textes);

// Textes des boîtes depuis la ligne courante du jeu ; un champ nul donne une boîte vide.
TextesFiche textesDepuisLigne(const data::Jeu& jeu, GenreSort genre);

// La fiche vidée : toutes les boîtes vides, sauf celle du dieu (`Prêtres`) qui reprend DieuCourant.
TextesFiche textesVides(GenreSort genre, const QString& dieuCourant);

}  // namespace quelvane::catalogue
