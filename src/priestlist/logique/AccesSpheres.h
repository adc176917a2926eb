#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Les textes joints par « / » des accès aux sphères (SMaj, SMin) et des lanceurs d'une divinité
// (Lanceurs), et les règles qui les lisent. Sans widget : les écrans et les tests s'en servent.
namespace quelvane::priestlist {

inline const QChar kSeparateurAcces = u'/';

// Les morceaux d'un texte joint par « / », dans l'ordre, tels quels : ni espaces retirés ni morceaux
// vides sautés (« A//B » donne un nom vide au milieu). Le texte vide, comme une valeur absente, n'en
// donne aucun.
QStringList lireAcces(const QString& texte);
QStringList lireAcces(const QVariant& valeur);

// Le texte qu'on range : les noms joints par « / », sans espace, dans l'ordre des listes.
QString ecrireAcces(const QStringList& spheres);

// Vrai quand le nom ne peut pas entrer dans un texte d'accès : il y couperait une sphère en deux.
bool nomCoupeLesAcces(const QString& sphere);

// Une divinité accepte le type de lanceur quand un des morceaux de son Lanceurs l'égale exactement
// (casse, accents et espaces comptent).
bool accepteLanceur(const QVariant& lanceurs, const QString& type);

// Premier mot d'un alignement : le texte avant la première espace, ou tout le texte.
QString premierMot(const QVariant& alignement);

enum class Tendance { Aucune, Loi, Chaos };
// « Loyal » (exactement) : Loi ; « Chaotique » : Chaos ; tout autre premier mot : aucune.
Tendance tendanceDe(const QVariant& alignement);

// Où une sphère se trouve déjà : la liste des majeures est regardée d'abord.
enum class Presence { Absente, Majeure, Mineure };
Presence chercherDoublon(const QString& sphere, const QStringList& majeures, const QStringList& mineures);

}  // namespace quelvane::priestlist
