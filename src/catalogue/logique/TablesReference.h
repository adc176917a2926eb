#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quelvane::catalogue {

// Une table de référence des règles : son titre et ses cellules, la première ligne et (pour
// l'entropiste) la première colonne étant des en-têtes. L'écran et sa feuille d'impression
// lisent la même table, pour montrer les mêmes textes à l'écran et sur papier.
struct TableReference {
  QString legende;  // titre de la fenêtre
  QString titre;
  QList<QStringList> lignes;
  bool enteteColonne = false;  // première colonne en en-tête
  QString document;            // nom de la feuille imprimée (fichier PDF, travail d'impression)
};

const TableReference& tableCoutMage();
const TableReference& tableCoutPretre();
const TableReference& tableEntropiste();

}  // namespace quelvane::catalogue
