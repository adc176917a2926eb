#pragma once

#include <QString>

// Données de mesure : des copies de Sorts.mdb où les lignes de référence sont répétées.
namespace quelvane::mesure {

// Le Sorts.mdb de référence, tel que la construction le fabrique.
QString sortsDeReference();

// Copie `source` vers `destination` (remplacée), puis y répète `facteur` fois (1, 10, 100…) les lignes
// de Magicien, Prêtre, Divinité, Lanceur et Spécialistes : la copie n de chaque ligne porte un nom suffixé
// « #n » (n ≥ 2), de sorte que les noms restent uniques ; la première copie garde les noms d'origine.
// Rend false, avec un message sur la sortie d'erreur, si la copie ou l'écriture échoue.
bool fabriquerSorts(const QString& source, const QString& destination, int facteur);

// Dossier de données complet (Sorts.mdb multiplié, les autres fichiers de données copiés vides) dans `dossier`.
bool fabriquerDossierDonnees(const QString& dossier, int facteur);

}  // namespace quelvane::mesure
