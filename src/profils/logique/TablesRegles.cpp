/*
 * Parses the rule tables, tab-separated texts, and answers lookups on them. programme() loads them
 * once from the program's resources and hands them to depuisTextes, which can also be given other
 * texts. Every row goes through lignesDe and its numbers through entier; a malformed table throws
 * ErreurTable, so no partly filled object is returned. After that the tables are only read, and a
 * lookup with no matching row gives an empty optional.
 */
#include "profils/logique/TablesRegles.h"

#include <QFile>

// Hors de tout espace de noms : exigence de Q_INIT_RESOURCE dans une bibliothèque statique.
static void chargerRessourcesRegles() { Q_INIT_RESOURCE(regles); }

namespace quelvane::profils {

namespace {

// Serves twice: programme() loads these names and depuisTextes requires them all.
const QStringList kFichiers{QStringLiteral("intelligence.tsv"),     QStringLiteral("ecoles.tsv"),
                            QStringLiteral("progression-mage.tsv"), QStringLiteral("progression-pretre.tsv"),
                            QStringLiteral("sagesse.tsv"),          QStringLiteral("constantes.tsv")};

// Les lignes de données d'une table : sans commentaires ni lignes vides, l'en-tête retiré, chaque ligne
// coupée aux tabulations. Le numéro de ligne suit, pour dire où est la faute.
struct Ligne {
  int numero;
  QStringList cases;
};

// The header is simply the first line that is neither empty nor a comment, so a table without one
// would lose its first row. Its column count is checked too.
QList<Ligne> lignesDe(const QString& fichier, const QString& texte, int colonnes) {
  QList<Ligne> lignes;
  bool entete = true;
  int numero = 0;
  for (const QString& brute : texte.split(u'\n')) {
    // Counted before blank lines and comments are skipped, so that the number in an error is the
    // one seen in an editor.
    ++numero;
    // Trimming removes the \r of Windows line ends, but also tabs at either end: a row whose last
    // cell is empty comes out one column short and is refused.
    const QString ligne = brute.trimmed();
    if (ligne.isEmpty() || ligne.startsWith(u'#')) continue;
    const QStringList cases = brute.trimmed().split(u'\t');
    if (cases.size() != colonnes)
      throw ErreurTable(QStringLiteral("%1, ligne %2 : %3 colonnes au lieu de %4")
                            .arg(fichier).arg(numero).arg(cases.size()).arg(colonnes));
    if (entete) {
      entete = false;
      continue;
    }
    lignes << Ligne{numero, cases};
  }
  return lignes;
}

int entier(const QString& fichier, const Ligne& ligne, qsizetype colonne) {
  bool ok = false;
  const int valeur = ligne.cases[colonne].trimmed().toInt(&ok);
  if (!ok)
    throw ErreurTable(QStringLiteral("%1, ligne %2 : « %3 » n'est pas un nombre")
                          .arg(fichier).arg(ligne.numero).arg(ligne.cases[colonne]));
  return valeur;
}

// Column 0 is the caster's level and column i + 1 the slots for spell level i + 1, stored at index
// i. With 9 spell levels a row therefore needs 10 columns. If a level appears twice, the last row
// wins.
std::map<int, Progression> progressions(const QString& fichier, const QString& texte, int niveauxDeSort) {
  std::map<int, Progression> table;
  for (const Ligne& l : lignesDe(fichier, texte, niveauxDeSort + 1)) {
    Progression p{};
    for (int i = 0; i < niveauxDeSort; ++i) p[static_cast<std::size_t>(i)] = entier(fichier, l, i + 1);
    table[entier(fichier, l, 0)] = p;
  }
  // A gap in the levels is refused at loading, so a progression lookup for a level within these
  // bounds finds a row.
  for (int niveau = kNiveauLanceurMin; niveau <= kNiveauLanceurMax; ++niveau)
    if (!table.count(niveau))
      throw ErreurTable(QStringLiteral("%1 : le niveau %2 manque").arg(fichier).arg(niveau));
  return table;
}

}  // namespace

// The static is filled on the first call. If loading throws, it stays uninitialised and the next
// call tries again.
const TablesRegles& TablesRegles::programme() {
  static const TablesRegles tables = [] {
    // Must come before the files are opened, since the resources have to be registered for the
    // :/regles/ paths to exist.
    chargerRessourcesRegles();
    QHash<QString, QString> textes;
    for (const QString& nom : kFichiers) {
      QFile fichier(QStringLiteral(":/regles/") + nom);
      if (!fichier.open(QIODevice::ReadOnly)) throw ErreurTable(nom + QStringLiteral(" : table absente du programme"));
      textes.insert(nom, QString::fromUtf8(fichier.readAll()));
    }
    return depuisTextes(textes);
  }();
  return tables;
}

TablesRegles TablesRegles::depuisTextes(const QHash<QString, QString>& textes) {
  TablesRegles t;
  // Checked before any parsing: value() on a missing name gives an empty text, which would pass
  // for a table without rows.
  for (const QString& nom : kFichiers)
    if (!textes.contains(nom)) throw ErreurTable(nom + QStringLiteral(" : table absente"));

  const QString fInt = QStringLiteral("intelligence.tsv");
  for (const Ligne& l : lignesDe(fInt, textes.value(fInt), 4)) {
    LigneIntelligence li;
    li.niveauMax = entier(fInt, l, 1);
    li.chance = entier(fInt, l, 2);
    // The word for "unlimited" leaves maxParNiveau untouched; anything else must be a number.
    if (l.cases[3].trimmed() != u"illimité") li.maxParNiveau = entier(fInt, l, 3);
    t.intelligence_[entier(fInt, l, 0)] = li;
  }

  const QString fSag = QStringLiteral("sagesse.tsv");
  for (const Ligne& l : lignesDe(fSag, textes.value(fSag), 4)) {
    LigneSagesse ls;
    // A dash means that this score adds no bonus spell, and bonus stays empty.
    if (l.cases[1].trimmed() != u"-") ls.bonus = entier(fSag, l, 1);
    ls.echec = entier(fSag, l, 2);
    ls.niveauMax = entier(fSag, l, 3);
    t.sagesse_[entier(fSag, l, 0)] = ls;
  }

  const QString fEco = QStringLiteral("ecoles.tsv");
  for (const Ligne& l : lignesDe(fEco, textes.value(fEco), 3))
    t.specialites_ << Specialite{l.cases[0].trimmed(), l.cases[1].trimmed(), ecolesDuTexte(l.cases[2])};

  t.mage_ = progressions(QStringLiteral("progression-mage.tsv"), textes.value(QStringLiteral("progression-mage.tsv")), 9);
  t.pretre_ =
      progressions(QStringLiteral("progression-pretre.tsv"), textes.value(QStringLiteral("progression-pretre.tsv")), 7);

  const QString fCon = QStringLiteral("constantes.tsv");
  for (const Ligne& l : lignesDe(fCon, textes.value(fCon), 2)) t.constantes_.insert(l.cases[0].trimmed(), entier(fCon, l, 1));
  // constante() answers 0 for an unknown name, so a rule missing from the table would silently
  // count as zero; hence this check on the names required.
  for (const char* requise : {"IntelligenceMinimaleMage", "SagesseMinimalePretre", "BonusEcoleSpecialiste",
                              "MalusHorsEcoleSpecialiste", "SortsDePlusSpecialiste"})
    if (!t.constantes_.contains(QString::fromLatin1(requise)))
      throw ErreurTable(fCon + QStringLiteral(" : la règle ") + QString::fromLatin1(requise) + QStringLiteral(" manque"));
  return t;
}

int TablesRegles::constante(const QString& nom) const { return constantes_.value(nom); }

std::optional<LigneIntelligence> TablesRegles::intelligence(int score) const {
  const auto it = intelligence_.find(score);
  if (it == intelligence_.end()) return std::nullopt;
  return it->second;
}

std::optional<LigneSagesse> TablesRegles::sagesse(int score) const {
  const auto it = sagesse_.find(score);
  if (it == sagesse_.end()) return std::nullopt;
  return it->second;
}

// The map is sorted by score, so its last key is the highest; 0 when there are no rows.
int TablesRegles::sagesseConnueMax() const { return sagesse_.empty() ? 0 : sagesse_.rbegin()->first; }

// Bonuses add up: each row up to the score gives one more slot at the spell level it names. If
// rows 10 and 11 name level 1 and row 12 names level 2, a score of 12 gives 2 slots at index 0 and
// 1 at index 1. A score beyond the last row gets the whole sum, and a bonus outside 1 to
// kNiveauSortMax is skipped, which keeps the index in range.
Progression TablesRegles::bonusSagesse(int score) const {
  Progression bonus{};
  for (const auto& [s, ligne] : sagesse_)
    if (s <= score && ligne.bonus && *ligne.bonus >= 1 && *ligne.bonus <= kNiveauSortMax)
      ++bonus[static_cast<std::size_t>(*ligne.bonus - 1)];
  return bonus;
}

std::optional<Progression> TablesRegles::progressionMage(int niveau) const {
  const auto it = mage_.find(niveau);
  if (it == mage_.end()) return std::nullopt;
  return it->second;
}

std::optional<Progression> TablesRegles::progressionPretre(int niveau) const {
  const auto it = pretre_.find(niveau);
  if (it == pretre_.end()) return std::nullopt;
  return it->second;
}

std::optional<Specialite> TablesRegles::specialiteDeLEcole(const QString& ecole) const {
  for (const Specialite& s : specialites_)
    if (memeEcole(s.ecole, ecole)) return s;
  return std::nullopt;
}

// Only case is ignored here: unlike memeEcole, the name received is not trimmed, so spaces around
// it prevent a match.
std::optional<Specialite> TablesRegles::specialiteDuSpecialiste(const QString& specialiste) const {
  for (const Specialite& s : specialites_)
    if (s.specialiste.compare(specialiste, Qt::CaseInsensitive) == 0) return s;
  return std::nullopt;
}

bool memeEcole(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Empty pieces are dropped, so "A, ,B" gives A and B, and a blank text gives an empty list.
QStringList ecolesDuTexte(const QString& texte) {
  QStringList ecoles;
  for (const QString& morceau : texte.split(u','))
    if (!morceau.trimmed().isEmpty()) ecoles << morceau.trimmed();
  return ecoles;
}

}  // namespace quelvane::profils
