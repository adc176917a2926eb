#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace quelvane::data {

enum class Fichier { Sorts, Livre, Liste };

// Une table partagée, dans l'ordre d'ouverture, avec les champs que le programme lit ou écrit.
struct DefinitionTable {
  Fichier fichier;
  QString nom;
  QStringList champs;
};

// Champs communs aux sorts de magicien et de prêtre, sans l'école ni la sphère.
QStringList champsCaracteristiques();

QString nomFichier(Fichier fichier);  // "Sorts.mdb", "Livre.mdb", "Liste.mdb"

// Les dix tables ouvertes au démarrage, dans l'ordre : Magicien, Prêtre, Divinité, Lanceur,
// Spécialistes, TempLivre, TailleLivre, TempMajeur, TempMineur, TempDieu.
const std::array<DefinitionTable, 10>& tablesPartagees();

}  // namespace quelvane::data
