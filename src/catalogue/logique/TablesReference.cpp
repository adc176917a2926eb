/*
 * Builds the fixed reference tables as text, ready to show without calculation. Each function
 * fills a local static on its first call and returns a const reference to it, so later calls cost
 * nothing and callers share one unchanging object. A private helper turns each row of literals
 * into a string list, with the column headings as the first row.
 */
#include "catalogue/logique/TablesReference.h"

namespace quelvane::catalogue {

namespace {

// Decodes the literals as UTF-8, which keeps accents such as the one in "Véritable". Cells are not
// counted, so every row must be written to its header's width.
QStringList ligne(std::initializer_list<const char*> cellules) {
  QStringList l;
  for (const char* c : cellules) l << QString::fromUtf8(c);
  return l;
}

}  // namespace

const TableReference& tableCoutMage() {
  // The initialisers follow the field order of TableReference. Three of them are strings, so
  // swapping two would still compile.
  static const TableReference table{
      QStringLiteral("Coût en Points de Magie des Sorts de Magiciens (Player's Options)"),
      QStringLiteral("Coûts des Sorts de Magiciens"),
      {ligne({"Niveau", "Fixed Magick", "Free Magick"}), ligne({"Tour Mineur", "-", "1"}), ligne({"1", "4", "8"}),
       ligne({"2", "6", "12"}), ligne({"3", "10", "20"}), ligne({"4", "15", "30"}), ligne({"5", "22", "44"}),
       ligne({"6", "30", "60"}), ligne({"7", "40", "80"}), ligne({"8", "50", "100"}), ligne({"9", "60", "120"})},
      false,
      QStringLiteral("Table des coûts des Mages")};
  return table;
}

const TableReference& tableCoutPretre() {
  // Each free cost is twice the fixed cost before it: level 3 has 10 and 20, then 15 and 30. A
  // change to one should keep its pair in step.
  static const TableReference table{
      QStringLiteral("Coût en Points de Magie des Sorts de Prêtre (Player's Options)"),
      QStringLiteral("Coûts des Sorts de Prêtre"),
      {ligne({"Niveau", "Major Fixed", "Major Free", "Minor Fixed", "Universal Free"}),
       ligne({"Orison", "-", "-", "-", "1"}), ligne({"1", "4", "8", "6", "12"}), ligne({"2", "6", "12", "10", "20"}),
       ligne({"3", "10", "20", "15", "30"}), ligne({"4", "15", "30", "22", "44"}), ligne({"5", "22", "44", "30", "60"}),
       ligne({"6", "30", "60", "40", "80"}), ligne({"7", "40", "80", "50", "100"})},
      false,
      QStringLiteral("Table des coûts des Prêtres")};
  return table;
}

const TableReference& tableEntropiste() {
  // Every row holds 21 cells, a heading and then columns 1 to 20; row "5" under "20" gives "3".
  // The asterisks belong to the text, so a cell like "2*" does not parse as a number.
  static const TableReference table{
      QStringLiteral("Variation de Niveau d'un Magicien Entropiste"),
      QStringLiteral("Variation du Niveau d'un Entropiste"),
      {
          ligne({"Niveau Véritable", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                 "16", "17", "18", "19", "20"}),
          ligne({"1", "-1", "-1", "-1", "-1", "-1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1",
                 "1", "1*"}),
          ligne({"2", "-1", "-1", "-1", "-1", "-1", "-1", "0", "0", "0", "0", "0", "0", "0*", "0", "1", "1", "1", "1",
                 "1", "1"}),
          ligne({"3", "-2", "-1", "-1", "-1", "-1", "-1", "-1", "0", "0", "0", "0", "0*", "0", "1", "1", "1", "1", "1",
                 "1", "2"}),
          ligne({"4", "-2", "-2", "-1", "-1", "-1", "-1", "-1", "-1*", "0", "0", "0", "0", "1", "1", "1", "1", "1",
                 "1", "2*", "2"}),
          ligne({"5", "-3", "-2", "-2", "-1", "-1*", "-1", "-1", "-1", "-1", "0", "0", "1", "1", "1", "1", "1", "1",
                 "2", "2", "3"}),
          ligne({"6", "-3", "-3", "-2", "-2", "-2", "-1", "-1", "-1", "-1", "0", "0", "1", "1", "1", "1", "2", "2", "2",
                 "3", "3"}),
          ligne({"7", "-4", "-3", "-3", "-2", "-2", "-1", "-1", "-1", "-1", "0", "0*", "1", "1", "1", "1", "2", "2",
                 "3", "3", "4"}),
          ligne({"8", "-4", "-4", "-3", "-3", "-2", "-2", "-1", "-1", "-1", "0", "0", "1", "1", "1", "2*", "2", "3",
                 "3", "4", "4"}),
          ligne({"9 et +", "-5", "-4", "-4", "-3", "-3", "-2", "-2", "-1", "-1*", "0", "0", "1", "1", "2", "2", "3",
                 "3", "4", "4", "5"}),
      },
      true,
      QStringLiteral("Table de variation du niveau d'un Entropiste")};
  return table;
}

}  // namespace quelvane::catalogue
