#pragma once

#include <QString>

namespace quelvane::data {

// La règle des nombres, une seule pour les écrans, les enregistrements et les rapports : un nombre
// s'écrit en chiffres, sans séparateur de milliers ni exposant, avec la virgule française et le moins
// de décimales qui suffise à le relire exactement (1000 → « 1000 », 2,5 → « 2,5 », 1e20 → « 100…0 »,
// 1e-7 → « 0,0000001 »). Relu par nombreAuDebut(), un nombre écrit redonne la même valeur.
QString texteNombre(double valeur);

// Le nombre qui commence le texte (espaces autour ignorés) : signe, chiffres, puis une virgule ou un
// point suivi de chiffres ; 0 quand le texte ne commence pas par un nombre. Seuls les chiffres 0 à 9
// comptent. Une valeur hors des doubles finis donne 0.
double nombreAuDebut(const QString& texte);

}  // namespace quelvane::data
