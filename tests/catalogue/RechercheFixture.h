/*
 * Holds a fixed set of spell records in memory and writes them, one call at a time, to a base that
 * the caller supplies. sortsDeRecherche builds the list anew on each call; insererSort then turns
 * one record into a full row and adds it to the table of its kind. Neither function keeps any
 * state, so a test can insert the whole list or a part of it, in the order it chooses.
 */
#pragma once

// Un petit catalogue fait depuis le schéma, pour la recherche : des noms accentués, une ligature, une
// apostrophe, un sort de deux écoles, un sort de deux sphères, un sort sans niveau.
#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"
#include "support/Fixtures.h"

#include <QStringList>
#include <QVariantMap>

namespace quelvane::test {

// A record stands for one row, so a spell with two categories takes two records of the same name.
// The level is a QVariant so that it can hold no value at all, as in « Sort de niveau inconnu ».
struct SortFixture {
  catalogue::GenreSort genre;
  QString nom;
  QVariant niveau;
  QString categorie;
  // Keys are column names, and they win over whatever insererSort has already put in the row.
  QVariantMap autres;
};

inline QList<SortFixture> sortsDeRecherche() {
  using catalogue::GenreSort;
  const QString vsm = QStringLiteral("V, S, M");
  const QString vs = QStringLiteral("V, S");
  const QString non = QStringLiteral("NON");
  const QString oui = QStringLiteral("OUI");
  // Elts and Révers go in first and the entries of plus after them: with Durée in plus the map has
  // three entries, and a repeated key would take its value from plus.
  auto champs = [](const QString& elts, const QString& revers, const QVariantMap& plus = {}) {
    QVariantMap m{{QStringLiteral("Elts"), elts}, {QStringLiteral("Révers"), revers}};
    for (auto it = plus.cbegin(); it != plus.cend(); ++it) m[it.key()] = it.value();
    return m;
  };
  return {
      {GenreSort::Mage, QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"),
       champs(vsm, non, {{QStringLiteral("Compo"), QStringLiteral("Une petite boule de guano de chauve-souris et de soufre.")},
                         {QStringLiteral("Zeffet"), QStringLiteral("Rayon de 6 m")},
                         {QStringLiteral("Durée"), QStringLiteral("Instantanée")}})},
      {GenreSort::Mage, QStringLiteral("Éclair"), 3, QStringLiteral("Evocation"),
       champs(vsm, non, {{QStringLiteral("Compo"), QStringLiteral("Un peu de fourrure et une baguette d'ambre.")}})},
      {GenreSort::Mage, QStringLiteral("Écran"), 8, QStringLiteral("Illusion"), champs(vs, non)},
      {GenreSort::Mage, QStringLiteral("Écran"), 8, QStringLiteral("Abjuration"), champs(vs, non)},
      {GenreSort::Mage, QStringLiteral("Zèle"), 2, QStringLiteral("Enchantement"), champs(QStringLiteral("V"), non)},
      {GenreSort::Mage, QStringLiteral("Agrandissement"), 1, QStringLiteral("Altération"),
       champs(vsm, oui, {{QStringLiteral("Durée"), QStringLiteral("5 rounds/niveau")}})},
      {GenreSort::Mage, QStringLiteral("Mauvais œil"), 6, QStringLiteral("Enchantement"), champs(vs, non)},
      {GenreSort::Mage, QStringLiteral("Pattes d'araignée"), 2, QStringLiteral("Altération"), champs(vsm, non)},
      {GenreSort::Mage, QStringLiteral("Sort de niveau inconnu"), QVariant(), QStringLiteral("Divination"), champs(vs, non)},
      {GenreSort::Pretre, QStringLiteral("Soins des blessures légères"), 1, QStringLiteral("Soins"), champs(vs, oui)},
      {GenreSort::Pretre, QStringLiteral("Appel de la foudre"), 3, QStringLiteral("Climat"),
       champs(vsm, non, {{QStringLiteral("Durée"), QStringLiteral("10 minutes/niveau")},
                         {QStringLiteral("Compo"), QStringLiteral("Le symbole sacré du prêtre.")}})},
      {GenreSort::Pretre, QStringLiteral("Bénédiction"), 1, QStringLiteral("Générale"),
       champs(vsm, oui, {{QStringLiteral("Compo"), QStringLiteral("De l'eau bénite.")}})},
      {GenreSort::Pretre, QStringLiteral("Bénédiction"), 1, QStringLiteral("Charme"),
       champs(vsm, oui, {{QStringLiteral("Compo"), QStringLiteral("De l'eau bénite.")}})},
      {GenreSort::Pretre, QStringLiteral("Divination des présages"), 4, QStringLiteral("Divination"),
       champs(vsm, non, {{QStringLiteral("Dieux"), QStringLiteral("Mystra")}})},
  };
}

// Une ligne de la table du genre : les champs donnés, le reste vide, Dieux « 0 » pour un prêtre.
inline qint64 insererSort(data::Base& base, const SortFixture& s) {
  QVariantMap ligne;
  for (const catalogue::ChampFiche& c : catalogue::champsFiche(s.genre)) ligne[c.champ] = QString();
  if (s.genre == catalogue::GenreSort::Pretre) ligne[QStringLiteral("Dieux")] = QStringLiteral("0");
  ligne[QStringLiteral("Sort")] = s.nom;
  ligne[QStringLiteral("Niveau")] = s.niveau;
  ligne[catalogue::categorieDuGenre(s.genre)] = s.categorie;
  // This loop runs last so that a record can replace a default: for « Divination des présages »,
  // Dieux is set to « 0 » above and becomes « Mystra » here.
  for (auto it = s.autres.cbegin(); it != s.autres.cend(); ++it) ligne[it.key()] = it.value();
  return insererLigne(base, catalogue::tableDuGenre(s.genre), ligne);
}

}  // namespace quelvane::test
