/*
 * Turns spells into printable cards, from two sources: entries of the search index and the boxes
 * of a spell's card on screen. Both fill the same SortCarte fields, so a field added to one path
 * needs its counterpart in the other.
 */
#include "catalogue/logique/CartesSorts.h"

namespace quelvane::catalogue {

using data::cartes::JeuCartes;
using data::cartes::SortCarte;

namespace {

SortCarte::Genre genreCarte(GenreSort genre) {
  return genre == GenreSort::Mage ? SortCarte::Genre::Mage : SortCarte::Genre::Pretre;
}

}  // namespace

SortCarte carteDuSort(const SortIndexe& s) {
  SortCarte c;
  c.genre = genreCarte(s.genre);
  c.nom = s.nom;
  c.niveau = s.niveauTexte;
  c.categories = s.categoriesTexte;
  c.portee = s.portee;
  c.duree = s.duree;
  c.zone = s.zone;
  c.ti = s.ti;
  c.jp = s.jp;
  c.elts = s.elts;
  c.compo = s.compo;
  c.revers = s.revers;
  c.ref = s.ref;
  c.notes = s.notes;
  return c;
}

// The numbers must come from this same index. Their order becomes the order of the cards, and an
// empty list gives a titled set without cards.
JeuCartes cartesDesSorts(const IndexRecherche& index, const std::vector<int>& sorts, const QString& titre) {
  JeuCartes jeu{titre, {}};
  jeu.sorts.reserve(sorts.size());
  for (int numero : sorts) jeu.sorts.push_back(carteDuSort(index.sort(numero)));
  return jeu;
}

// Only the name, level and category are trimmed; the other texts pass as typed. A box absent from
// the map gives an empty text.
JeuCartes cartesDeLaFiche(GenreSort genre, const TextesFiche& textes, const QString& note) {
  SortCarte c;
  c.genre = genreCarte(genre);
  c.nom = textes.value(QStringLiteral("TSort")).trimmed();
  c.niveau = textes.value(QStringLiteral("TNiveau")).trimmed();
  c.categories = textes.value(boiteCategorie(genre)).trimmed();
  c.portee = textes.value(QStringLiteral("TPortée"));
  c.duree = textes.value(QStringLiteral("TDurée"));
  c.zone = textes.value(QStringLiteral("TZone"));
  c.ti = textes.value(QStringLiteral("TTI"));
  c.jp = textes.value(QStringLiteral("TJP"));
  c.elts = textes.value(QStringLiteral("TEléments"));
  c.compo = textes.value(QStringLiteral("TComposantes"));
  c.revers = textes.value(QStringLiteral("TRévers"));
  c.ref = textes.value(QStringLiteral("TLivrePages"));
  c.notes = note;
  return {c.nom, {c}};
}

}  // namespace quelvane::catalogue
