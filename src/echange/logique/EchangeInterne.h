#pragma once

#include "data/Identites.h"
#include "echange/logique/Echange.h"

#include <nlohmann/json.hpp>

// Ce que l'export, la lecture et l'import partagent : où vit chaque sorte et comment sa valeur s'écrit.
namespace quelvane::echange::interne {

using Json = nlohmann::json;

QString nomTable(Sorte sorte);            // « Magicien »… ; vide pour un livre
data::GenreFiche genreFiche(Sorte sorte);
const char* cleJson(Sorte sorte);         // le tableau du fichier : « sortsMagicien »…

// La clé naturelle de la fiche (celle des identifiants durables).
QString cleNaturelle(const Fiche& fiche);
// Le nom et l'école (ou la sphère) sans casse : deux fiches ainsi nommées se disputent la même place.
QString nomDeConflit(const Fiche& fiche);
// Les positions, dans champsDe(), du nom et de l'école ou de la sphère (-1 sans école).
int positionNom(Sorte sorte);
int positionCategorie(Sorte sorte);

enum class GenreChamp { Texte, Nombre, Entier };
GenreChamp genreChamp(const QString& champ);

// Une valeur stockée vers le fichier, et retour ; `erreur` reçoit la raison quand la valeur est fausse.
Json versJson(const QString& champ, const QVariant& valeur);
QVariant depuisJson(const QString& champ, const Json& valeur, QString& erreur);
QVariant depuisJson(GenreChamp genre, const Json& valeur, QString& erreur);  // le genre du champ déjà connu
// Les champs nommés pour une requête : « "Portée","Réf"… ».
QString listeChamps(const QStringList& champs);
// Les lignes d'une table, dans l'ordre où elles sont rangées.
QList<QVariantList> lignesDe(data::Base& base, const QString& nomTable, const QStringList& champs);
// La liste validée de Liste.mdb.
ListeValidee lireListe(data::Base& liste);
// Un livre sauvegardé lu en fiche : son nom, sa taille et ses sorts. Lève data::ErreurBase.
Fiche lireLivre(const QString& chemin, const QString& nom);

// La valeur telle qu'un écran la montre (la règle des nombres pour le niveau).
QString texteMontre(const QString& champ, const QVariant& valeur);

// ─── Les profils et ce qui s'y rattache (EchangeProfils.cpp) ────────────────────────────────────
const QStringList& champsProfil();  // les champs de Profil, sans son Uid
// Ajoute au fichier les profils du choix, leurs jeux du jour, les règles de la campagne et le
// propriétaire des livres dont le profil est aussi dans le fichier.
void exporterProfils(Bases& bases, const ChoixExport& choix, Json& racine);
// Lit et vérifie les profils, les jeux du jour et les règles du document ; le message de la faute,
// vide s'il n'y en a pas.
QString lireProfils(const Json& document, Contenu& contenu);
// Ce qu'on dit d'une position du document sous « profils », « jeuxDuJour » ou « reglesCampagne ».
std::optional<QString> texteFicheProfils(const Json& document, const QStringList& parties);
// Le message d'une faute du fichier (LectureEchange.cpp) : la fiche, le champ, la raison.
QString messageFaute(const Json& document, const QStringList& parties, const QString& raison, const QString& champ);
// Ajoute à l'aperçu les profils et les règles, et le propriétaire des livres.
void completerApercu(const Contenu& contenu, Bases& bases, Apercu& apercu);
// Écrit, dans la transaction de Joueur.mdb, les profils, leurs jeux, les règles et les propriétaires.
void importerProfils(const Apercu& apercu, Bases& bases, BilanImport& bilan);

}  // namespace quelvane::echange::interne
