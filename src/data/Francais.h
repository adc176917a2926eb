#pragma once

#include <QString>
#include <QStringView>

namespace quelvane::data {

// Égalité des textes comme le moteur la fait : la casse ne compte pour aucune lettre (É = é),
// les accents comptent (e ≠ é).
bool egauxSansCasse(QStringView a, QStringView b);

// Motif de nom : chaque apostrophe vaut une suite quelconque de caractères (vide comprise),
// tout autre caractère est littéral ; le motif couvre le nom entier, sans tenir compte de la casse.
bool correspondAuMotif(QStringView nom, QStringView motif);

// Ordre français des textes affichés triés (Éclair à côté d'Eclair, avant Zèle).
int comparerFrancais(QStringView a, QStringView b);
bool avantFrancais(const QString& a, const QString& b);

}  // namespace quelvane::data
