/*
 * Keeps every named spell in memory and answers searches without touching the database. Table rows
 * are grouped into entries, one per genre, name and level, and each entry's searchable text is
 * appended to two long byte strings, one for names and one for full text. Sorted lists of entry
 * numbers, one per column and direction, are prepared in advance, so a search marks the matching
 * entries and then walks the right list. An entry's number is its position and is never reused: an
 * update retires the old entries and appends new ones. Notes must be set before the rows they
 * belong to are read, because they are attached at that moment.
 */
#include "catalogue/logique/RechercheIndex.h"

#include "catalogue/logique/Niveau.h"
#include "catalogue/logique/RechercheTexte.h"
#include "data/Identites.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace quelvane::catalogue {

namespace {

// Sépare les champs dans la clé du texte intégral : un texte tapé ne peut pas l'enjamber.
constexpr QChar kSeparateur = QChar(0x1F);

// Subscript of the per-genre arrays; it must agree with whoever fills NotesIndex, where 0 is Mage
// and 1 is Pretre.
int genreNumero(GenreSort genre) { return genre == GenreSort::Mage ? 0 : 1; }

// Position de l'aiguille dans les octets à partir de `depuis`, ou npos.
std::size_t chercherOctets(const std::string& meule, std::size_t depuis, const QByteArray& aiguille) {
#if defined(__GLIBC__)
  // The search starts at `depuis`, but the result is counted from the start of the string, as
  // std::string::find does, so callers can compare it with the entry offsets.
  const void* p = memmem(meule.data() + depuis, meule.size() - depuis, aiguille.constData(),
                         static_cast<std::size_t>(aiguille.size()));
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - meule.data()) : std::string::npos;
#else
  return std::string_view(meule).find(std::string_view(aiguille.constData(), static_cast<std::size_t>(aiguille.size())),
                                      depuis);
#endif
}

// Folds case only: « É » equals « é », yet « é » stays different from « e ». Names and categories
// are grouped with this, while typed text is matched through formeRecherche.
QString plier(const QString& texte) { return texte.toCaseFolded(); }

// A missing level sorts before any number, even 0, and two missing levels are equal.
int comparerNiveaux(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  const double x = a.toDouble(), y = b.toDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Composantes lues dans le texte des éléments (« V, S, M ») : chaque mot fait des seules lettres V, S, M.
quint8 composantesDe(const QString& elts) {
  // Bits: 1 for V, 2 for S, 4 for M. « V, S, M » gives 1 | 2 | 4 = 7 and « VS » gives 3.
  quint8 drapeaux = 0;
  const QString forme = formeRecherche(elts);
  QString mot;
  auto finirMot = [&] {
    quint8 d = 0;
    bool valable = !mot.isEmpty();
    for (QChar c : mot) {
      if (c == u'v') d |= 1;
      else if (c == u's') d |= 2;
      else if (c == u'm') d |= 4;
      else valable = false;
    }
    // One foreign letter discards the whole word, so the v of an ordinary word such as « vent »
    // does not count as a verbal component.
    if (valable) drapeaux |= d;
    mot.clear();
  };
  for (QChar c : forme) {
    if (c.isLetter())
      mot += c;
    else
      finirMot();
  }
  // The last word has no separator after it and must be closed by hand.
  finirMot();
  return drapeaux;
}

}  // namespace

// Une ligne de Magicien ou de Prêtre telle que l'index la lit.
struct IndexRecherche::LigneLue {
  qint64 rowid = 0;
  QString nom;
  // Left invalid when the table holds null, which keeps « no level » distinct from level 0.
  QVariant niveau;
  QString categorie;
  QString portee, ti, duree, zone, jp, elts, revers, discretion, knockdown, critique, compo, ref, dieux;
  QString note;
};

namespace {

std::vector<IndexRecherche::LigneLue> lire(data::Enregistrements& jeu, GenreSort genre, const QHash<QString, QString>& notes,
                                           const std::atomic<bool>* arret, bool& interrompu);

}  // namespace

QString SortIndexe::texteGenre() const {
  return genre == GenreSort::Mage ? QStringLiteral("Magicien") : QStringLiteral("Prêtre");
}

// Case-insensitive French order, shared by the sort keys and the category lists.
IndexRecherche::IndexRecherche() : collateur_(QLocale(QLocale::French, QLocale::France)) {
  collateur_.setCaseSensitivity(Qt::CaseInsensitive);
}

// Reads both tables, then sorts once. Returns nullptr when `arret` was raised during a read; a
// partly filled index is never handed out.
std::unique_ptr<IndexRecherche> IndexRecherche::construire(data::Base& base, const std::atomic<bool>* arret,
                                                          NotesIndex notes) {
  std::unique_ptr<IndexRecherche> index(new IndexRecherche);
  // Must precede lireTable, which looks up each row's note while reading it.
  index->notes_ = std::move(notes);
  bool interrompu = false;
  for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre}) {
    index->lireTable(base, genre, arret, interrompu);
    if (interrompu) return nullptr;
  }
  index->trierTout();
  return index;
}

namespace {

// The rowid is named explicitly because * does not bring it. The ascending order matters too: the
// first row of a group supplies the fields shown for the spell.
QString requeteLignes(GenreSort genre, const QString& condition) {
  return QStringLiteral("SELECT rowid AS rowid, * FROM ") + data::Base::identifiant(tableDuGenre(genre)) +
         condition + QStringLiteral(" ORDER BY rowid");
}

std::vector<IndexRecherche::LigneLue> lire(data::Enregistrements& jeu, GenreSort genre, const QHash<QString, QString>& notes,
                                           const std::atomic<bool>* arret, bool& interrompu) {
  std::vector<IndexRecherche::LigneLue> lignes;
  lignes.reserve(static_cast<std::size_t>(jeu.nombre()));
  const QString categorie = categorieDuGenre(genre);
  const bool dieu = genre == GenreSort::Pretre && jeu.aChamp(QStringLiteral("Dieux"));
  int compte = 0;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    // The stop flag is looked at once every 1024 rows, and not at all when the caller passes none.
    // `interrompu` tells an abandoned read from an empty table, as both return no rows.
    if (arret && (++compte & 1023) == 0 && arret->load()) {
      interrompu = true;
      return {};
    }
    IndexRecherche::LigneLue l;
    l.rowid = jeu.champ(QStringLiteral("rowid")).toLongLong();
    l.nom = jeu.texte(QStringLiteral("Sort"));
    const QVariant niveau = jeu.champ(QStringLiteral("Niveau"));
    if (!niveau.isNull()) l.niveau = niveau.toDouble();
    l.categorie = jeu.texte(categorie);
    l.portee = jeu.texte(QStringLiteral("Portée"));
    l.ti = jeu.texte(QStringLiteral("TI"));
    l.duree = jeu.texte(QStringLiteral("Durée"));
    l.zone = jeu.texte(QStringLiteral("Zeffet"));
    l.jp = jeu.texte(QStringLiteral("JP"));
    l.elts = jeu.texte(QStringLiteral("Elts"));
    l.revers = jeu.texte(QStringLiteral("Révers"));
    l.discretion = jeu.texte(QStringLiteral("Discrétion"));
    l.knockdown = jeu.texte(QStringLiteral("Knockdown"));
    l.critique = jeu.texte(QStringLiteral("Critique"));
    l.compo = jeu.texte(QStringLiteral("Compo"));
    l.ref = jeu.texte(QStringLiteral("Réf"));
    if (dieu) l.dieux = jeu.texte(QStringLiteral("Dieux"));
    // The key takes the level exactly as the table gives it, as cleDeFiche does, so both build the
    // same key for a row. With no notes at all the key is not even computed.
    if (!notes.isEmpty()) l.note = notes.value(data::cleSort(l.nom, l.categorie, niveau));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace

void IndexRecherche::lireTable(data::Base& base, GenreSort genre, const std::atomic<bool>* arret, bool& interrompu) {
  data::Enregistrements jeu = base.requete(requeteLignes(genre, {}));
  const std::vector<LigneLue> lignes = lire(jeu, genre, notes_[static_cast<std::size_t>(genreNumero(genre))], arret, interrompu);
  if (interrompu) return;
  // No ordering yet: construire sorts everything at the end, which is cheaper than inserting each
  // entry into every sorted list.
  ajouterGroupes(genre, lignes, false);
}

// An id is a position in textesCategories_. The first spelling met is the one displayed, and later
// ones differing only in case share its id. Ids survive the retirement of their last spell;
// usageCategories_ says which are in use.
int IndexRecherche::idCategorie(const QString& categorie) {
  const QString cle = plier(categorie);
  const auto it = idsCategories_.constFind(cle);
  if (it != idsCategories_.cend()) return *it;
  const int id = static_cast<int>(textesCategories_.size());
  idsCategories_.insert(cle, id);
  textesCategories_ << categorie;
  return id;
}

// Adds the entry's search keys and computes its sort and filter values. It must run exactly once
// per entry, just before the push into entrees_, because the n-th offset in debutsNoms_ and
// debutsTextes_ belongs to entry n.
void IndexRecherche::completer(Entree& e) {
  SortIndexe& s = e.sort;
  const QByteArray cleNom = formeRecherche(s.nom).toUtf8();
  QStringList autres{s.portee, s.ti, s.duree, s.zone, s.jp, s.discretion, s.knockdown, s.critique, s.compo, s.ref};
  autres << s.categories << s.notes;
  if (s.genre == GenreSort::Pretre && dieuAffiche(s.dieux)) autres << s.dieux;
  QString cle;
  // Each non-empty field is preceded by the separator, including the first, which follows the
  // name. Empty fields leave no trace.
  for (const QString& a : autres)
    if (!a.isEmpty()) cle += kSeparateur + formeRecherche(a);
  debutsNoms_.push_back(clesNoms_.size());
  clesNoms_.append(cleNom.constData(), static_cast<std::size_t>(cleNom.size()));
  // The zero byte closes the entry, so a needle without that byte cannot match across two
  // neighbours.
  clesNoms_.push_back('\0');
  const QByteArray cleTexte = cle.toUtf8();
  debutsTextes_.push_back(clesTextes_.size());
  clesTextes_.append(cleNom.constData(), static_cast<std::size_t>(cleNom.size()));
  clesTextes_.append(cleTexte.constData(), static_cast<std::size_t>(cleTexte.size()));
  clesTextes_.push_back('\0');
  e.aNiveau = !s.niveau.isNull();
  e.niveau = e.aNiveau ? s.niveau.toDouble() : 0;
  // Collation keys are computed once here, since the sorts compare the same texts many times.
  e.triNom = collateur_.sortKey(s.nom);
  e.triCategories = collateur_.sortKey(s.categoriesTexte);
  e.composantes = composantesDe(s.elts);
  e.reversible = formeRecherche(s.revers).trimmed().startsWith(QStringLiteral("oui"));
}

// Merges rows into spells and registers them. Two rows of the same name and level in different
// spheres become one entry with two rowids and two categories. With `ordonner` each entry is also
// inserted into the sorted lists; without it the caller must run trierTout.
void IndexRecherche::ajouterGroupes(GenreSort genre, const std::vector<LigneLue>& lignes, bool ordonner) {
  const int g = genreNumero(genre);
  // Un sort : le même nom (sans casse) au même niveau ; ses lignes dans l'ordre de la table.
  QHash<QString, int> groupes;
  std::vector<Entree> nouvelles;
  for (const LigneLue& l : lignes) {
    if (l.nom.trimmed().isEmpty()) continue;  // sans nom, aucun texte tapé ne le trouverait
    // Seventeen significant digits keep two different levels from sharing a key, and « - » keeps a
    // missing level apart from 0.
    const QString cle = plier(l.nom) + kSeparateur +
                        (l.niveau.isNull() ? QStringLiteral("-") : QString::number(l.niveau.toDouble(), 'g', 17));
    auto it = groupes.find(cle);
    if (it == groupes.end()) {
      Entree e;
      SortIndexe& s = e.sort;
      s.genre = genre;
      s.nom = l.nom;
      s.niveau = l.niveau;
      if (!l.niveau.isNull()) s.niveauTexte = texteDuNiveau(l.niveau.toDouble());
      s.portee = l.portee;
      s.ti = l.ti;
      s.duree = l.duree;
      s.zone = l.zone;
      s.jp = l.jp;
      s.elts = l.elts;
      s.revers = l.revers;
      s.discretion = l.discretion;
      s.knockdown = l.knockdown;
      s.critique = l.critique;
      s.compo = l.compo;
      s.ref = l.ref;
      s.dieux = l.dieux;
      // The position is stored rather than a pointer, because `nouvelles` may move its elements as
      // it grows.
      it = groupes.insert(cle, static_cast<int>(nouvelles.size()));
      nouvelles.push_back(std::move(e));
    }
    // Later rows of the group contribute only their rowid, category and note; the other fields
    // remain those of the first row.
    SortIndexe& s = nouvelles[static_cast<std::size_t>(*it)].sort;
    s.lignes << l.rowid;
    if (!l.categorie.isEmpty() &&
        std::none_of(s.categories.cbegin(), s.categories.cend(),
                     [&](const QString& c) { return c.compare(l.categorie, Qt::CaseInsensitive) == 0; }))
      s.categories << l.categorie;
    // Distinct notes are joined with a blank line; a text already present in the joined notes is
    // not repeated.
    if (!l.note.trimmed().isEmpty() && !s.notes.contains(l.note))
      s.notes += (s.notes.isEmpty() ? QString() : QStringLiteral("\n\n")) + l.note;
  }
  for (Entree& e : nouvelles) {
    SortIndexe& s = e.sort;
    // Sorted so that the displayed list, and the column sorted on it, do not depend on the order
    // of the rows.
    std::sort(s.categories.begin(), s.categories.end(),
              [this](const QString& a, const QString& b) { return collateur_.compare(a, b) < 0; });
    s.categoriesTexte = s.categories.join(QStringLiteral(", "));
    for (const QString& c : s.categories) {
      const int id = idCategorie(c);
      e.idsCategories << id;
      // Counts the entries using the category in this genre; retirer takes the same amount back.
      ++usageCategories_[static_cast<std::size_t>(g)][id];
    }
    completer(e);
    const int numero = static_cast<int>(entrees_.size());
    for (qint64 ligne : s.lignes) parLigne_[static_cast<std::size_t>(g)].insert(ligne, numero);
    parNom_[static_cast<std::size_t>(g)][plier(s.nom)] << numero;
    entrees_.push_back(std::move(e));
    ++vivants_;
    if (ordonner) {
      // Runs after the push into entrees_, because avant reads the new entry by its number. Each
      // list is already sorted, so a binary search finds the place.
      for (int c = 0; c < kColonnesRecherche * 2; ++c) {
        std::vector<int>& ordre = ordres_[static_cast<std::size_t>(c)];
        const auto place = std::lower_bound(ordre.begin(), ordre.end(), numero,
                                            [this, c](int a, int b) { return avant(c, a, b); });
        ordre.insert(place, numero);
      }
    }
  }
}

// Takes an entry out of every lookup but leaves its slot and key bytes where they are, since
// removing them would shift all later numbers and offsets. A search may still mark it in the byte
// strings, but it is gone from the sorted lists and cannot be returned. A second call does
// nothing.
void IndexRecherche::retirer(int numero) {
  Entree& e = entrees_[static_cast<std::size_t>(numero)];
  if (!e.vivante) return;
  e.vivante = false;
  --vivants_;
  const auto g = static_cast<std::size_t>(genreNumero(e.sort.genre));
  // The row is released only if it still points to this entry, so a row taken over by another
  // entry keeps its link.
  for (qint64 ligne : e.sort.lignes)
    if (parLigne_[g].value(ligne, -1) == numero) parLigne_[g].remove(ligne);
  auto it = parNom_[g].find(plier(e.sort.nom));
  if (it != parNom_[g].end()) {
    it->removeAll(numero);
    if (it->isEmpty()) parNom_[g].erase(it);
  }
  // At zero the category leaves the map and no longer appears among the choices of this genre.
  for (int id : e.idsCategories)
    if (--usageCategories_[g][id] <= 0) usageCategories_[g].remove(id);
  // Searched by number, not by comparison, so the removal does not depend on the sort keys.
  for (std::vector<int>& ordre : ordres_) {
    const auto place = std::find(ordre.begin(), ordre.end(), numero);
    if (place != ordre.end()) ordre.erase(place);
  }
}

// Strict « comes before » for one sorted list. Lists 0 to kColonnesRecherche - 1 are the ascending
// columns, and the same columns follow in descending order. std::sort and std::lower_bound both
// rely on it being consistent.
bool IndexRecherche::avant(int ordre, int a, int b) const {
  const Entree& x = entrees_[static_cast<std::size_t>(a)];
  const Entree& y = entrees_[static_cast<std::size_t>(b)];
  // Le nom en dernier recours, toujours croissant : l'ordre est total et ne dépend pas de l'arrivée.
  auto parNom = [&] {
    if (const int c = x.triNom->compare(*y.triNom)) return c < 0;
    if (x.sort.genre != y.sort.genre) return x.sort.genre == GenreSort::Mage;
    if (const int c = comparerNiveaux(x.sort.niveau, y.sort.niveau)) return c < 0;
    // The smallest rowid separates entries equal in name, genre and level once collated.
    return x.sort.lignes.value(0) < y.sort.lignes.value(0);
  };
  const auto colonne = static_cast<ColonneRecherche>(ordre % kColonnesRecherche);
  const bool decroissant = ordre >= kColonnesRecherche;
  int c = 0;
  switch (colonne) {
    case ColonneRecherche::Nom:
      c = x.triNom->compare(*y.triNom);
      break;
    case ColonneRecherche::Niveau:
      c = comparerNiveaux(x.sort.niveau, y.sort.niveau);
      break;
    case ColonneRecherche::Categories:
      c = x.triCategories->compare(*y.triCategories);
      break;
    case ColonneRecherche::Genre:
      c = x.sort.genre == y.sort.genre ? 0 : (x.sort.genre == GenreSort::Mage ? -1 : 1);
      break;
  }
  // Only the column itself is reversed. In descending level order, two spells of level 3 still
  // come in ascending name order.
  if (c != 0) return decroissant ? c > 0 : c < 0;
  return parNom();
}

// Rebuilds every sorted list from the live entries; retired ones are left out.
void IndexRecherche::trierTout() {
  std::vector<int> vivantes;
  vivantes.reserve(static_cast<std::size_t>(vivants_));
  for (std::size_t i = 0; i < entrees_.size(); ++i)
    if (entrees_[i].vivante) vivantes.push_back(static_cast<int>(i));
  for (int c = 0; c < kColonnesRecherche * 2; ++c) {
    std::vector<int>& ordre = ordres_[static_cast<std::size_t>(c)];
    ordre = vivantes;
    std::sort(ordre.begin(), ordre.end(), [this, c](int a, int b) { return avant(c, a, b); });
  }
}

// Applies all filters together; one refusal is enough. `idFiltre` is the category id resolved by
// chercher, and a negative value means no category filter.
bool IndexRecherche::passe(const Entree& e, const FiltresRecherche& f, int idFiltre) const {
  const SortIndexe& s = e.sort;
  if (f.genre && s.genre != *f.genre) return false;
  if (f.niveauMin || f.niveauMax) {
    // As soon as one bound is set, a spell without a level is refused rather than treated as level
    // 0. Both bounds are inclusive.
    if (!e.aNiveau) return false;
    if ((f.niveauMin && e.niveau < *f.niveauMin) || (f.niveauMax && e.niveau > *f.niveauMax)) return false;
  }
  if (idFiltre >= 0 && !e.idsCategories.contains(idFiltre)) return false;
  // All requested components must be present, and extra ones do no harm. Asking for V and M gives
  // 5: a spell with 7 passes (7 & 5 = 5), one with 3 fails (3 & 5 = 1).
  const quint8 exigees = (f.verbale ? 1 : 0) | (f.somatique ? 2 : 0) | (f.materielle ? 4 : 0);
  if ((e.composantes & exigees) != exigees) return false;
  if (f.reversible && !e.reversible) return false;
  return true;
}

// Returns the numbers of the matching live entries in the requested order. An empty query returns
// nothing rather than the whole list.
std::vector<int> IndexRecherche::chercher(const QString& tape, const FiltresRecherche& filtres, TriRecherche tri) const {
  const QString requete = requeteRecherche(tape);
  if (requete.isEmpty()) return {};
  int idFiltre = -1;
  if (!filtres.categorie.isEmpty()) {
    const auto it = idsCategories_.constFind(plier(filtres.categorie));
    // A category the index has never met cannot match any spell, so the scan is skipped.
    if (it == idsCategories_.cend()) return {};
    idFiltre = *it;
  }
  // Un seul parcours des clés bout à bout : chaque entrée qui contient le texte est marquée une fois.
  const QByteArray aiguille = requete.toUtf8();
  const std::string& cles = filtres.texteIntegral ? clesTextes_ : clesNoms_;
  const std::vector<std::size_t>& debuts = filtres.texteIntegral ? debutsTextes_ : debutsNoms_;
  std::vector<char> contient(entrees_.size(), 0);
  std::size_t position = 0, entree = 0;
  // `entree` only moves forward. With entries starting at 0, 10 and 25, a hit at 12 advances to
  // entry 1, marks it and resumes at 25, so repeated hits inside one entry cost nothing. After the
  // last entry the position reaches the end and the loop stops.
  while (position < cles.size()) {
    const std::size_t trouve = chercherOctets(cles, position, aiguille);
    if (trouve == std::string::npos) break;
    while (entree + 1 < debuts.size() && debuts[entree + 1] <= trouve) ++entree;
    contient[entree] = 1;
    position = entree + 1 < debuts.size() ? debuts[entree + 1] : cles.size();
  }
  // Same numbering as in avant: descending lists come after all the ascending ones.
  const int numeroOrdre = static_cast<int>(tri.colonne) + (tri.croissant ? 0 : kColonnesRecherche);
  const bool sansFiltre = !filtres.genre && !filtres.niveauMin && !filtres.niveauMax && idFiltre < 0 &&
                          !filtres.verbale && !filtres.somatique && !filtres.materielle && !filtres.reversible;
  std::vector<int> trouves;
  // Walking a list that is already sorted yields ordered results without sorting them, and filters
  // are tested only on entries containing the text.
  for (int numero : ordres_[static_cast<std::size_t>(numeroOrdre)])
    if (contient[static_cast<std::size_t>(numero)] &&
        (sansFiltre || passe(entrees_[static_cast<std::size_t>(numero)], filtres, idFiltre)))
      trouves.push_back(numero);
  return trouves;
}

// Categories used by at least one live spell, for one genre or for both when none is given. The
// set of ids keeps a category shared by both genres from appearing twice.
QStringList IndexRecherche::categories(std::optional<GenreSort> genre) const {
  QSet<int> ids;
  for (int g = 0; g < 2; ++g) {
    if (genre && genreNumero(*genre) != g) continue;
    for (auto it = usageCategories_[static_cast<std::size_t>(g)].cbegin();
         it != usageCategories_[static_cast<std::size_t>(g)].cend(); ++it)
      if (it.value() > 0) ids.insert(it.key());
  }
  QStringList liste;
  for (int id : ids) liste << textesCategories_.value(id);
  std::sort(liste.begin(), liste.end(), [this](const QString& a, const QString& b) {
    const int c = collateur_.compare(a, b);
    // Texts the collator holds equal are settled by plain comparison, because the set delivers its
    // ids in no fixed order.
    return c != 0 ? c < 0 : a < b;
  });
  return liste;
}

// Returns -1 for a row the index does not hold, such as a new one or one without a name.
int IndexRecherche::entreeDeLigne(GenreSort genre, qint64 ligne) const {
  return parLigne_[static_cast<std::size_t>(genreNumero(genre))].value(ligne, -1);
}

// Rebuilds all entries of the given names. Whole names are redone because a change to one row can
// split a group or merge it with another. The known rows are collected, their entries retired,
// then the rows are read again and regrouped.
void IndexRecherche::relireNoms(data::Base& base, GenreSort genre, const QStringList& noms, qint64 ligne) {
  const auto g = static_cast<std::size_t>(genreNumero(genre));
  QSet<QString> cles;
  // The changed row is included from the start, since no entry knows it yet when it is new.
  QList<qint64> lignes{ligne};
  for (const QString& nom : noms) {
    const QString cle = plier(nom);
    cles.insert(cle);
    for (int numero : parNom_[g].value(cle)) {
      lignes << entrees_[static_cast<std::size_t>(numero)].sort.lignes;
      retirer(numero);
    }
  }
  // The changed row is often already among those of its entry; without the deduplication it would
  // be read and listed twice. Sorting also restores the table order that decides which row
  // supplies the fields.
  std::sort(lignes.begin(), lignes.end());
  lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
  // Chaque ligne par son identifiant : l'index connaît toutes les lignes de ces noms, et la table n'est
  // pas parcourue (la comparaison sans casse ne peut pas se servir d'un index de la base).
  std::vector<LigneLue> lues;
  for (qint64 l : lignes) {
    data::Enregistrements jeu = base.requete(requeteLignes(genre, QStringLiteral(" WHERE rowid = ?1")), {l});
    bool interrompu = false;
    // A deleted row simply yields nothing. A row now bearing a name outside the list is left out,
    // because the entries of that other name were not retired and would be duplicated.
    for (LigneLue& lue : lire(jeu, genre, notes_[g], nullptr, interrompu))
      if (cles.contains(plier(lue.nom))) lues.push_back(std::move(lue));
  }
  // The lists are already sorted here, so the new entries are inserted one by one instead of
  // sorting everything again.
  ajouterGroupes(genre, lues, true);
}

// Changes only the stored notes, not the entries built from them. The caller must follow with
// relireLigne for the spell to show the new text. A blank text removes the note.
void IndexRecherche::fixerNote(GenreSort genre, const QString& cle, const QString& texte) {
  auto& notes = notes_[static_cast<std::size_t>(genreNumero(genre))];
  if (texte.trimmed().isEmpty())
    notes.remove(cle);
  else
    notes.insert(cle, texte);
}

// Updates the index after a row was added or changed. Both the name it had in the index and the
// one it has now are redone: a spell renamed from « Boule » to « Boule de feu » must leave the
// first group and join the second.
void IndexRecherche::relireLigne(data::Base& base, GenreSort genre, qint64 ligne) {
  QStringList noms;
  if (const int numero = entreeDeLigne(genre, ligne); numero >= 0) noms << sort(numero).nom;
  const QVariant nom = base.valeur(QStringLiteral("SELECT \"Sort\" FROM ") +
                                       data::Base::identifiant(tableDuGenre(genre)) +
                                       QStringLiteral(" WHERE rowid = ?1"),
                                   {ligne});
  // An unchanged name may appear twice in the list without harm, as its entries are already
  // retired on the second pass.
  if (!nom.isNull()) noms << nom.toString();
  relireNoms(base, genre, noms, ligne);
}

// To be called once the row is gone from the table: the reread finds nothing for it, while the
// spell's other rows form an entry again. A spell listed in two spheres thus stays findable with
// the remaining one. A row unknown to the index changes nothing.
void IndexRecherche::oublierLigne(data::Base& base, GenreSort genre, qint64 ligne) {
  const int numero = entreeDeLigne(genre, ligne);
  if (numero >= 0) relireNoms(base, genre, {sort(numero).nom}, ligne);
}

}  // namespace quelvane::catalogue
