#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

#include <string_view>

namespace quelvane::data {

// Égalité des textes comme le moteur la fait : la casse ne compte pour aucune lettre (É = é),
// les accents comptent (e ≠ é).
bool egauxSansCasse(QStringView a, QStringView b);
// Clé de cette égalité : deux textes égaux sans casse, et eux seuls, ont la même (regroupements).
QString cleSansCasse(QStringView texte);

// Motif de nom : chaque apostrophe vaut une suite quelconque de caractères (vide comprise),
// tout autre caractère est littéral ; le motif couvre le nom entier, sans tenir compte de la casse.
bool correspondAuMotif(QStringView nom, QStringView motif);

// Les mêmes règles sur des textes en UTF-8, tels que le moteur les tient : sans conversion ni
// allocation pour un texte bien formé (un texte mal formé est converti comme QString::fromUtf8).
int comparerSansCasseUtf8(std::string_view a, std::string_view b);
bool correspondAuMotifUtf8(std::string_view nom, std::string_view motif);

// Ordre français des textes affichés triés (Éclair à côté d'Eclair, avant Zèle).
int comparerFrancais(QStringView a, QStringView b);
bool avantFrancais(const QString& a, const QString& b);
// Clé de cet ordre, à calculer une fois par texte quand on en trie beaucoup : comparer deux clés
// coûte bien moins que comparer les deux textes.
QCollatorSortKey cleFrancaise(const QString& texte);
// La même clé en octets (celle du collateur ICU que QCollator emploie, réglé de même) : deux clés se
// comparent octet par octet (QByteArray::compare), sans allocation de plus que la clé elle-même.
QByteArray cleFrancaiseOctets(QStringView texte);

}  // namespace quelvane::data
