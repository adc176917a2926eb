#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace quelvane::data {

// Les fichiers de BDonnées/ ; Joueur : ce que le joueur ajoute autour des trois bases d'origine.
enum class Fichier { Sorts, Livre, Liste, Joueur };

// Tous les fichiers de données, dans l'ordre d'ouverture : la seule liste, pour la copie, la
// fabrication, l'ouverture et la vérification.
const std::array<Fichier, 4>& fichiersDeDonnees();

// Une table partagée, dans l'ordre d'ouverture, avec les champs que le programme lit ou écrit.
struct DefinitionTable {
  Fichier fichier;
  QString nom;
  QStringList champs;
};

// Champs communs aux sorts de magicien et de prêtre, sans l'école ni la sphère.
QStringList champsCaracteristiques();

QString nomFichier(Fichier fichier);  // "Sorts.mdb", "Livre.mdb", "Liste.mdb", "Joueur.mdb"
// Vrai si ce nom est celui d'un fichier de données.
bool estFichierDeDonnees(const QString& nom);

// Les dix tables ouvertes au démarrage, dans l'ordre : Magicien, Prêtre, Divinité, Lanceur,
// Spécialistes, TempLivre, TailleLivre, TempMajeur, TempMineur, TempDieu.
const std::array<DefinitionTable, 10>& tablesPartagees();

}  // namespace quelvane::data
