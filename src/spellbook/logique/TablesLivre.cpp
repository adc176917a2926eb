#include "spellbook/logique/TablesLivre.h"

#include "catalogue/logique/Niveau.h"
#include "data/Francais.h"

#include <QCollator>
#include <QLocale>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelvane::spellbook {

namespace {

const QString kTempLivre = QStringLiteral("TempLivre");
const QString kTailleLivre = QStringLiteral("TailleLivre");

}  // namespace

const QStringList& champsRecopies() {
  static const QStringList champs{QStringLiteral("Réf"),      QStringLiteral("Portée"),     QStringLiteral("Elts"),
                                  QStringLiteral("Durée"),    QStringLiteral("TI"),         QStringLiteral("Zeffet"),
                                  QStringLiteral("JP"),       QStringLiteral("Révers"),     QStringLiteral("Discrétion"),
                                  QStringLiteral("Knockdown"), QStringLiteral("Critique"), QStringLiteral("Compo")};
  return champs;
}

const QStringList& champsDuLivre() {
  static const QStringList champs = [] {
    QStringList c{QStringLiteral("Sort"), QStringLiteral("Niveau"), QStringLiteral("Ecole")};
    c << champsRecopies() << QStringLiteral("NbPage");
    return c;
  }();
  return champs;
}

LigneSort ligneDepuisJeu(const data::Jeu& jeu) {
  LigneSort ligne;
  for (const QString& champ : jeu.champs()) ligne.insert(champ, jeu.champ(champ));
  return ligne;
}

void viderLivre(data::Base& livre) { livre.executer(QStringLiteral("DELETE FROM TempLivre")); }

namespace {

// Nombre de caractères (points de code) d'un texte, comme length() du moteur.
int caracteres(QStringView texte) {
  int n = 0;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) ++i;
    ++n;
  }
  return n;
}

QString listeJson(const QList<int>& valeurs) {
  QStringList t;
  for (int v : valeurs) t << QString::number(v);
  return u'[' + t.join(u',') + u']';
}

}  // namespace

QHash<QString, QStringList> ecolesDesNoms(data::Base& sorts, const QStringList& noms) {
  QHash<QString, QStringList> ecoles;
  if (noms.isEmpty()) return ecoles;
  // Deux textes égaux à la casse près ont le même nombre de caractères (le pliage se fait caractère par
  // caractère) : le moteur ne rend que les lignes de ces longueurs. Un nom à apostrophe veut au moins
  // ses lettres hors apostrophes, et sa première lettre, quand ce n'est pas une apostrophe, sous l'une de
  // ses casses.
  QList<int> longueurs, premieres;
  QStringList simples, motifs;
  int longueurMin = -1;
  bool sansPremiere = false;
  for (const QString& nom : noms) {
    ecoles.insert(nom, {});
    if (!nom.contains(u'\'')) {
      simples << nom;
      longueurs << caracteres(nom);
      continue;
    }
    motifs << nom;
    const int lettres = caracteres(nom) - static_cast<int>(nom.count(u'\''));
    longueurMin = longueurMin < 0 ? lettres : std::min(longueurMin, lettres);
    if (nom.front() == u'\'' || nom.front().isSurrogate()) {
      sansPremiere = true;
    } else {
      const QChar c = nom.front();
      for (QChar variante : {c, c.toLower(), c.toUpper(), c.toTitleCase(), QChar(QChar::toCaseFolded(c.unicode()))})
        if (!premieres.contains(variante.unicode())) premieres << variante.unicode();
    }
  }
  QString condition = QStringLiteral("length(Sort) IN (SELECT value FROM json_each(?1))");
  if (!motifs.isEmpty())
    condition += sansPremiere ? QStringLiteral(" OR length(Sort) >= ?2")
                              : QStringLiteral(" OR (length(Sort) >= ?2 AND unicode(Sort) IN (SELECT value FROM json_each(?3)))");
  data::Parametres parametres{listeJson(longueurs), longueurMin, listeJson(premieres)};
  if (motifs.isEmpty() || sansPremiere) parametres.removeLast();
  if (motifs.isEmpty()) parametres.removeLast();
  const std::string sql =
      (QStringLiteral("SELECT Sort, Ecole FROM Magicien WHERE Sort IS NOT NULL AND (") + condition +
       QStringLiteral(") ORDER BY rowid"))
          .toStdString();
  try {
    SQLite::Statement requete(sorts.moteur(), sql);
    requete.bind(1, parametres[0].toString().toStdString());
    if (parametres.size() > 1) requete.bind(2, parametres[1].toInt());
    if (parametres.size() > 2) requete.bind(3, parametres[2].toString().toStdString());
    QString sort;
    while (requete.executeStep()) {
      const SQLite::Column colonneSort = requete.getColumn(0);
      sort = QString::fromUtf8(colonneSort.getText(), colonneSort.getBytes());
      const SQLite::Column colonneEcole = requete.getColumn(1);
      const QString ecole = QString::fromUtf8(colonneEcole.getText(), colonneEcole.getBytes());
      for (const QString& nom : simples)
        if (nom.size() == sort.size() && data::egauxSansCasse(sort, nom)) ecoles[nom] << ecole;
      for (const QString& motif : motifs)
        if (data::correspondAuMotif(sort, motif)) ecoles[motif] << ecole;
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }
  return ecoles;
}

QList<SortDeLEcole> sortsDeLEcole(data::Base& sorts, const QString& ecole) {
  struct Ligne {
    int genre;  // comme ORDER BY : nul, puis nombres, puis textes
    double niveau;
    QString texteNiveau;
    QCollatorSortKey cle;
    qsizetype ordre;
    QString nom, affiche;
  };
  static const QCollator collateur = [] {
    QCollator c{QLocale(QLocale::French, QLocale::France)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  std::vector<Ligne> lignes;
  QHash<double, QString> textes;  // un texte par niveau : il y en a peu
  try {
    SQLite::Statement requete(sorts.moteur(),
                              "SELECT Sort, Niveau FROM Magicien WHERE Ecole = ?1 COLLATE FR_NOCASE ORDER BY rowid");
    requete.bind(1, ecole.toStdString());
    while (requete.executeStep()) {
      const SQLite::Column sort = requete.getColumn(0);
      const SQLite::Column niveau = requete.getColumn(1);
      const QString nom = QString::fromUtf8(sort.getText(), sort.getBytes());
      Ligne l{0, 0, {}, collateur.sortKey(nom), static_cast<qsizetype>(lignes.size()), nom, {}};
      if (niveau.isInteger() || niveau.isFloat()) {
        l.genre = 1;
        l.niveau = niveau.getDouble();
        auto it = textes.constFind(l.niveau);
        if (it == textes.cend()) it = textes.insert(l.niveau, catalogue::texteDuNiveau(l.niveau));
        l.affiche = *it;
      } else if (!niveau.isNull()) {
        l.genre = 2;
        l.texteNiveau = QString::fromUtf8(niveau.getText(), niveau.getBytes());
        l.affiche = l.texteNiveau;
      }
      lignes.push_back(std::move(l));
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }
  std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) {
    if (a.genre != b.genre) return a.genre < b.genre;
    if (a.genre == 1 && a.niveau != b.niveau) return a.niveau < b.niveau;
    if (a.genre == 2 && a.texteNiveau != b.texteNiveau) return a.texteNiveau < b.texteNiveau;
    return a.cle.compare(b.cle) < 0;
  });
  QList<SortDeLEcole> resultat;
  resultat.reserve(static_cast<qsizetype>(lignes.size()));
  for (Ligne& l : lignes) resultat << SortDeLEcole{std::move(l.nom), std::move(l.affiche)};
  return resultat;
}

QStringList ecolesDuSort(const QString& ecoleSource, const QStringList& ecolesTrouvees) {
  QStringList entrees{ecoleSource, QString()};
  for (const QString& ecole : ecolesTrouvees)
    if (!entrees.contains(ecole, Qt::CaseSensitive)) entrees << ecole;
  return entrees;
}

QString texteEcoles(const QStringList& ecolesDuSort, bool ouvert) {
  if (ecolesDuSort.isEmpty()) return {};
  QString texte = ecolesDuSort.first();
  if (ouvert) return texte;
  for (qsizetype i = 1; i < ecolesDuSort.size(); ++i)
    if (!ecolesDuSort[i].isEmpty()) texte += QStringLiteral(", ") + ecolesDuSort[i];
  return texte;
}

AjoutLivre ajouterAuLivre(data::Base& livre, data::Base& sorts, const LigneSort& source, int cout,
                          EtatLivres& etat) {
  // Livre ouvert : l'école de la source suffit, la table des sorts n'est pas lue.
  const QString nom = source.value(QStringLiteral("Sort")).toString();
  const QStringList trouvees = etat.ouvert ? QStringList() : ecolesDesNoms(sorts, {nom}).value(nom);
  return ajouterAuLivre(livre, source, trouvees, cout, etat);
}

AjoutLivre ajouterAuLivre(data::Base& livre, const LigneSort& source, const QStringList& ecolesTrouvees, int cout,
                          EtatLivres& etat) {
  const QString ecole =
      texteEcoles(ecolesDuSort(source.value(QStringLiteral("Ecole")).toString(), ecolesTrouvees), etat.ouvert);
  data::Parametres valeurs{source.value(QStringLiteral("Sort")), source.value(QStringLiteral("Niveau")), ecole};
  for (const QString& champ : champsRecopies()) valeurs << source.value(champ);
  valeurs << cout;
  static const QString sql = [] {
    QStringList noms, marques;
    for (qsizetype i = 0; i < champsDuLivre().size(); ++i) {
      noms << data::Base::identifiant(champsDuLivre()[i]);
      marques << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO TempLivre(") + noms.join(u',') + QStringLiteral(") VALUES(") +
           marques.join(u',') + u')';
  }();
  livre.executer(sql, valeurs);
  const qint64 rowid = livre.valeur(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
  etat.ecole = ecole;
  etat.totpage += cout;
  return {rowid, ecole};
}

void fixerTailleLivre(data::Base& livre, int taille) {
  livre.transaction([&] {
    const QVariant premiere = livre.valeur(QStringLiteral("SELECT min(rowid) FROM TailleLivre"));
    if (premiere.isNull())
      livre.executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(?1)"), {taille});
    else
      livre.executer(QStringLiteral("UPDATE TailleLivre SET Taille = ?1 WHERE rowid = ?2"), {taille, premiere});
  });
}

std::optional<int> tailleDuLivre(data::Base& livre) {
  const QVariant taille = livre.valeur(QStringLiteral("SELECT Taille FROM TailleLivre ORDER BY rowid LIMIT 1"));
  if (taille.isNull()) return std::nullopt;
  return taille.toInt();
}

QList<LigneLivre> lignesDuLivre(data::Base& livre) {
  data::Jeu jeu = livre.requete(
      QStringLiteral("SELECT rowid AS id, Sort, Niveau, Ecole, NbPage FROM TempLivre ORDER BY rowid"));
  QList<LigneLivre> lignes;
  for (jeu.premier(); !jeu.fin(); jeu.suivant())
    lignes << LigneLivre{jeu.champ(QStringLiteral("id")).toLongLong(), jeu.texte(QStringLiteral("Sort")),
                         jeu.champ(QStringLiteral("Niveau")), jeu.texte(QStringLiteral("Ecole")),
                         jeu.champ(QStringLiteral("NbPage")).toInt()};
  return lignes;
}

std::optional<int> retirerDuLivre(data::Base& livre, qint64 rowid) {
  const QVariant id = QVariant::fromValue<qlonglong>(rowid);
  data::Jeu jeu = livre.requete(QStringLiteral("SELECT NbPage FROM TempLivre WHERE rowid = ?1"), {id});
  if (jeu.vide()) return std::nullopt;
  const int pages = jeu.champ(QStringLiteral("NbPage")).toInt();
  livre.executer(QStringLiteral("DELETE FROM TempLivre WHERE rowid = ?1"), {id});
  return pages;
}

int entierPair(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

int coutEnPages(const QVariant& niveau, double r) {
  const double de = std::floor(6.0 * r + 1.0);
  const double n = niveau.isNull() ? 0.0 : niveau.toDouble();
  return entierPair(de + n - 1.0);
}

std::optional<std::pair<int, int>> bornesDesNiveaux(const QString& texteMin, const QString& texteMax) {
  const double min = catalogue::niveauDepuisTexte(texteMin);
  const double max = catalogue::niveauDepuisTexte(texteMax);
  if (min < 1 || min > 9 || max < 1 || max > 9 || max < min) return std::nullopt;
  return std::pair{entierPair(min), entierPair(max)};
}

}  // namespace quelvane::spellbook
