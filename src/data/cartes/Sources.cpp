/*
 * Turns a spell book or a priest's list, read from database tables, into a deck of cards. Rows are
 * gathered in a vector where those of one spell are merged, then sorted by level and name and
 * given the player's notes. The notes are read beforehand into a NotesParSort, which files and
 * finds them through the same key, so a change to that key affects both sides together.
 */
#include "data/cartes/Sources.h"

#include "data/Identites.h"
#include "data/Enregistrements.h"
#include "data/Nombre.h"
#include "data/NotesSorts.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace quelvane::data::cartes {

namespace {

// Le sort d'une note ou d'une ligne : genre, nom sans casse, niveau écrit comme dans la clé de fiche.
QString cleDuSort(SortCarte::Genre genre, const QString& nom, const QVariant& niveau) {
  // The category is passed empty and its part dropped, so just name and level identify the spell.
  // The genre letter in front keeps a mage spell apart from a priest spell of the same name and
  // level.
  const QStringList parties = cleSort(nom.trimmed().toCaseFolded(), {}, niveau).split(QChar(0x1f));
  return (genre == SortCarte::Genre::Mage ? QStringLiteral("M") : QStringLiteral("P")) + QChar(0x1f) +
         parties.value(0) + QChar(0x1f) + parties.value(2);
}

// A null level gives an empty text, which the card shows as a dash. A level that does not read as
// a number keeps its own text.
QString niveauEcrit(const QVariant& niveau) {
  if (niveau.isNull()) return {};
  bool nombre = false;
  const double v = niveau.toDouble(&nombre);
  return nombre ? texteNombre(v) : niveau.toString();
}

struct LigneCarte {
  SortCarte sort;
  // The raw value is kept beside the written one, because merging, sorting and the notes lookup
  // work on it.
  QVariant niveau;
};

// Lit les lignes d'une table de sorts (TempLivre, TempMajeur...) et réunit celles d'un même sort.
void lireTable(Base& base, const QString& table, const QString& categorie, SortCarte::Genre genre,
               std::vector<LigneCarte>& lignes) {
  // The fixed order decides which row of a spell comes first, and therefore whose texts are kept.
  Enregistrements jeu = base.requete(QStringLiteral("SELECT * FROM ") + Base::identifiant(table) + QStringLiteral(" ORDER BY rowid"));
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    const QString nom = jeu.texte(QStringLiteral("Sort"));
    const QVariant niveau = jeu.champ(QStringLiteral("Niveau"));
    const QString cat = jeu.texte(categorie).trimmed();
    // The search covers rows from tables read earlier as well, since the caller passes the same
    // vector each time.
    auto meme = std::find_if(lignes.begin(), lignes.end(), [&](const LigneCarte& l) {
      return l.sort.nom.compare(nom, Qt::CaseInsensitive) == 0 && l.niveau == niveau;
    });
    if (meme != lignes.end()) {
      // Les sphères déjà connues ne se répètent pas.
      QStringList cats = meme->sort.categories.split(QStringLiteral(", "), Qt::SkipEmptyParts);
      // « Feu, Soleil » followed by « soleil, Air » gives « Feu, Soleil, Air ». The other texts of
      // the later row are ignored.
      for (const QString& c : cat.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        if (!cats.contains(c, Qt::CaseInsensitive)) cats << c;
      meme->sort.categories = cats.join(QStringLiteral(", "));
      continue;
    }
    SortCarte s;
    s.genre = genre;
    s.nom = nom;
    s.niveau = niveauEcrit(niveau);
    s.categories = cat;
    s.portee = jeu.texte(QStringLiteral("Portée"));
    s.duree = jeu.texte(QStringLiteral("Durée"));
    s.zone = jeu.texte(QStringLiteral("Zeffet"));
    s.ti = jeu.texte(QStringLiteral("TI"));
    s.jp = jeu.texte(QStringLiteral("JP"));
    s.elts = jeu.texte(QStringLiteral("Elts"));
    s.compo = jeu.texte(QStringLiteral("Compo"));
    s.revers = jeu.texte(QStringLiteral("Révers"));
    s.ref = jeu.texte(QStringLiteral("Réf"));
    lignes.push_back({std::move(s), niveau});
  }
}

JeuCartes rangees(QString titre, std::vector<LigneCarte> lignes, const NotesParSort& notes) {
  // French collation files accented names with their base letter: « Éclair » comes before « Feu »,
  // not after « Z ».
  QCollator ordre(QLocale(QLocale::French, QLocale::France));
  ordre.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(lignes.begin(), lignes.end(), [&ordre](const LigneCarte& a, const LigneCarte& b) {
    // A missing or non-numeric level counts as 0 and so comes before level 1. The sort is stable:
    // spells that compare equal stay in reading order.
    const double na = a.niveau.toDouble(), nb = b.niveau.toDouble();
    if (na != nb) return na < nb;
    return ordre.compare(a.sort.nom, b.sort.nom) < 0;
  });
  JeuCartes jeu{std::move(titre), {}};
  jeu.sorts.reserve(lignes.size());
  for (LigneCarte& l : lignes) {
    // The notes are looked up before the move below, which empties the name.
    l.sort.notes = notes.notes(l.sort.genre, l.sort.nom, l.niveau);
    jeu.sorts.push_back(std::move(l.sort));
  }
  return jeu;
}

}  // namespace

NotesParSort::NotesParSort(Base& joueur) {
  NotesSorts lecture(joueur);
  for (const auto genre : {SortCarte::Genre::Mage, SortCarte::Genre::Pretre}) {
    const QHash<QString, QString> toutes =
        lecture.toutes(genre == SortCarte::Genre::Mage ? GenreFiche::Mage : GenreFiche::Pretre);
    for (auto it = toutes.cbegin(); it != toutes.cend(); ++it) {
      const QStringList parties = it.key().split(QChar(0x1f));
      // A key needs exactly three parts, name, category and level; one of another shape is
      // skipped.
      if (parties.size() != 3) continue;
      // Dropping the category brings notes written under several schools or spheres into one list,
      // where identical texts are kept once.
      QStringList& liste = parSort_[cleDuSort(genre, parties.at(0), parties.at(2))];
      if (!liste.contains(it.value())) liste << it.value();
    }
  }
  // Un ordre qui ne dépend pas du hachage : les mêmes données impriment les mêmes cartes.
  for (QStringList& liste : parSort_) liste.sort();
}

// A spell without notes finds an empty list, which joins into an empty text.
QString NotesParSort::notes(SortCarte::Genre genre, const QString& nom, const QVariant& niveau) const {
  return parSort_.value(cleDuSort(genre, nom, niveau)).join(QStringLiteral("\n\n"));
}

JeuCartes cartesDuLivre(Base& livre, const QString& titre, const NotesParSort& notes) {
  std::vector<LigneCarte> lignes;
  lireTable(livre, QStringLiteral("TempLivre"), QStringLiteral("Ecole"), SortCarte::Genre::Mage, lignes);
  return rangees(titre, std::move(lignes), notes);
}

JeuCartes cartesDuLivreEnregistre(const QString& chemin, const NotesParSort& notes) {
  auto livre = Base::ouvrir(chemin, Base::Acces::Lecture);
  // The title is the file name without its last extension: « Feu.v2.mdb » gives « Feu.v2 ».
  return cartesDuLivre(*livre, QFileInfo(chemin).completeBaseName(), notes);
}

JeuCartes cartesDeLaListe(Base& liste, const NotesParSort& notes) {
  std::vector<LigneCarte> lignes;
  // The order of the tables matters: a spell found in several takes its texts from the first one,
  // and its spheres are listed in this order.
  for (const QString& table : {QStringLiteral("TempMajeur"), QStringLiteral("TempMineur"), QStringLiteral("TempDieu")})
    lireTable(liste, table, QStringLiteral("Sphère"), SortCarte::Genre::Pretre, lignes);
  return rangees(QStringLiteral("Liste de sorts de prêtre"), std::move(lignes), notes);
}

}  // namespace quelvane::data::cartes
