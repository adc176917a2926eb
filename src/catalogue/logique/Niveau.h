#pragma once

#include <QString>

namespace quelvane::catalogue {

// Le niveau d'un sort tel que la fiche l'enregistre : le nombre qui commence le texte (espaces
// autour ignorés), 0 quand le texte ne commence pas par un nombre. La virgule décimale française
// vaut le point : « 2,5 » comme « 2.5 » donnent 2,5.
double niveauDepuisTexte(const QString& texte);

// Le niveau tel qu'une liste l'affiche : « 3 », « 2,5 ».
QString texteDuNiveau(double niveau);

}  // namespace quelvane::catalogue
