#include "spellbook/logique/TablesLivre.h"

#include "catalogue/logique/Niveau.h"
#include "data/Francais.h"
#include "data/Curseur.h"

#include <QJsonArray>
#include <QJsonDocument>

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

LigneSort ligneDepuisJeu(const data::Enregistrements& jeu) {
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

QList<char32_t> pointsDeCode(QStringView texte) {
  QList<char32_t> points;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
      points << QChar::surrogateToUcs4(texte[i], texte[i + 1]);
      ++i;
    } else {
      points << texte[i].unicode();
    }
  }
  return points;
}

// lower() du moteur : les lettres ASCII seules passent en minuscules.
char32_t minusculeAscii(char32_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

// Pour chaque caractère, les formes que lower() du moteur donne à tous ceux qui se plient comme lui
// (k : k et le signe kelvin ; s : s et ſ), calculées une fois. Le pliage de casse ne touche que les
// plans 0 et 1 d'Unicode : parcourir les seize autres coûtait vingt millisecondes au premier livre.
const QHash<char32_t, QList<char32_t>>& formesMinuscules() {
  static const QHash<char32_t, QList<char32_t>> table = [] {
    QHash<char32_t, QList<char32_t>> groupes;
    for (char32_t c = 0; c < 0x20000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char32_t plie = QChar::toCaseFolded(c);
      if (plie != c) groupes[plie] << c;
    }
    QHash<char32_t, QList<char32_t>> formes;
    for (auto it = groupes.begin(); it != groupes.end(); ++it) {
      QList<char32_t> membres = *it;
      if (!membres.contains(it.key())) membres.prepend(it.key());
      QList<char32_t> minuscules;
      for (char32_t x : membres)
        if (!minuscules.contains(minusculeAscii(x))) minuscules << minusculeAscii(x);
      for (char32_t x : membres) formes.insert(x, minuscules);
    }
    return formes;
  }();
  return table;
}

// Les textes que lower() du moteur donne pour tous les textes égaux à celui-ci à la casse près ; vide
// s'il y en aurait plus que `plafond`.
QStringList variantesMinuscules(QStringView texte, int plafond) {
  QStringList variantes{QString()};
  for (const char32_t c : pointsDeCode(texte)) {
    const auto it = formesMinuscules().constFind(c);
    const char32_t seule = minusculeAscii(c);
    const char32_t* choix = it == formesMinuscules().cend() ? &seule : it->constData();
    const qsizetype n = it == formesMinuscules().cend() ? 1 : it->size();
    if (variantes.size() * n > plafond) return {};
    if (n == 1) {
      for (QString& v : variantes) v.append(QChar::fromUcs4(choix[0]));
      continue;
    }
    QStringList suivantes;
    suivantes.reserve(variantes.size() * n);
    for (const QString& v : variantes)
      for (qsizetype k = 0; k < n; ++k) {
        suivantes << QString(v).append(QChar::fromUcs4(choix[k]));
      }
    variantes = std::move(suivantes);
  }
  return variantes;
}

// Les variantes ci-dessus supposent le lower() d'origine du moteur, qui ne touche qu'à l'ASCII ; un
// moteur construit avec ICU le ferait pour toutes les lettres : on s'en passe alors.
bool lowerAsciiSeulement(data::Base& base) {
  static const bool ascii = base.valeur(QStringLiteral("SELECT lower(?1) = ?1"), {QStringLiteral("É")}).toBool();
  return ascii;
}

// Le plus petit texte qui vient après tous ceux qui commencent par ce préfixe (ordre binaire UTF-8,
// c'est-à-dire des points de code) ; vide s'il n'y en a pas.
QString apresLePrefixe(QStringView prefixe) {
  QList<char32_t> points = pointsDeCode(prefixe);
  while (!points.isEmpty() && points.last() == 0x10FFFF) points.removeLast();
  if (points.isEmpty()) return {};
  char32_t& dernier = points.last();
  dernier = dernier == 0xD7FF ? 0xE000 : dernier + 1;
  return QString::fromUcs4(points.constData(), points.size());
}

}  // namespace

QHash<QString, QStringList> ecolesDesNoms(data::Base& sorts, const QStringList& noms) {
  QHash<QString, QStringList> ecoles;
  if (noms.isEmpty()) return ecoles;
  // L'index sur lower(Sort) trouve les candidats : pour un nom, les formes que lower() donne à ses
  // variantes de casse ; pour un nom à apostrophe, les noms qui commencent par ce qui précède sa
  // première apostrophe. Un nom aux variantes trop nombreuses, ou qui commence par une apostrophe, se
  // cherche sur toute la table par sa longueur. La comparaison exacte se fait ensuite ici.
  const int plafond = lowerAsciiSeulement(sorts) ? 64 : 0;
  QStringList simples, motifs, egalites;
  QList<std::pair<QString, QString>> intervalles;
  int longueurMin = -1;
  auto parLongueur = [&](int lettres) { longueurMin = longueurMin < 0 ? lettres : std::min(longueurMin, lettres); };
  for (const QString& nom : noms) {
    ecoles.insert(nom, {});
    const qsizetype apostrophe = nom.indexOf(u'\'');
    (apostrophe < 0 ? simples : motifs) << nom;
    if (apostrophe < 0) {
      const QStringList v = variantesMinuscules(nom, plafond);
      if (v.isEmpty())
        parLongueur(caracteres(nom));
      else
        egalites << v;
      continue;
    }
    const QStringList v = apostrophe == 0 ? QStringList() : variantesMinuscules(QStringView(nom).left(apostrophe), plafond);
    bool borne = !v.isEmpty();
    for (const QString& debut : v) {
      const QString fin = apresLePrefixe(debut);
      if (fin.isEmpty()) borne = false;
      intervalles << std::pair{debut, fin};
    }
    if (!borne) parLongueur(caracteres(nom) - static_cast<int>(nom.count(u'\'')));
  }
  QStringList conditions;
  data::Parametres parametres;
  auto parametre = [&](const QVariant& valeur) {
    parametres << valeur;
    return QStringLiteral("?%1").arg(parametres.size());
  };
  if (!egalites.isEmpty()) {
    // Une seule valeur liée pour toutes les variantes : le texte de la requête ne change pas d'un
    // livre à l'autre, et la requête préparée se garde.
    QJsonArray valeurs;
    for (const QString& e : egalites) valeurs.append(e);
    conditions << QStringLiteral("lower(Sort) IN (SELECT value FROM json_each(") +
                      parametre(QString::fromUtf8(QJsonDocument(valeurs).toJson(QJsonDocument::Compact))) +
                      QStringLiteral("))");
  }
  for (const auto& [debut, fin] : intervalles)
    if (!fin.isEmpty())
      conditions << QStringLiteral("(lower(Sort) >= ") + parametre(debut) + QStringLiteral(" AND lower(Sort) < ") +
                        parametre(fin) + u')';
  if (longueurMin >= 0) conditions << QStringLiteral("length(Sort) >= ") + parametre(longueurMin);
  struct Trouvee {
    qint64 rowid;
    QString sort, ecole;
  };
  std::vector<Trouvee> trouvees;
  {
    data::Curseur requete(
        sorts, QStringLiteral("SELECT rowid, Sort, Ecole FROM Magicien WHERE ") + conditions.join(QStringLiteral(" OR ")));
    requete.lier(parametres);
    while (requete.pas()) {
      if (requete.nul(1)) continue;
      trouvees.push_back({requete.entier(0), requete.texte(1), requete.texte(2)});
    }
  }
  // Dans l'ordre de la table, comme la requête sur toute la table les rendrait.
  std::sort(trouvees.begin(), trouvees.end(), [](const Trouvee& a, const Trouvee& b) { return a.rowid < b.rowid; });
  for (const Trouvee& t : trouvees) {
    for (const QString& nom : simples)
      if (nom.size() == t.sort.size() && data::egauxSansCasse(t.sort, nom)) ecoles[nom] << t.ecole;
    for (const QString& motif : motifs)
      if (data::correspondAuMotif(t.sort, motif)) ecoles[motif] << t.ecole;
  }
  return ecoles;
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
  data::Enregistrements jeu = livre.requete(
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
  data::Enregistrements jeu = livre.requete(QStringLiteral("SELECT NbPage FROM TempLivre WHERE rowid = ?1"), {id});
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

namespace quelvane::spellbook {

std::optional<QString> refusDesNiveaux(const QString& texteMin, const QString& texteMax) {
  if (bornesDesNiveaux(texteMin, texteMax)) return std::nullopt;
  const double min = catalogue::niveauDepuisTexte(texteMin);
  const double max = catalogue::niveauDepuisTexte(texteMax);
  const bool dansIntervalle = min >= 1 && min <= 9 && max >= 1 && max <= 9;
  if (dansIntervalle)
    return QStringLiteral("Le premier niveau (%1) ne doit pas être au-dessus du second (%2) :\n"
                          "tapez par exemple %2 et %1.")
        .arg(entierPair(min))
        .arg(entierPair(max));
  return QStringLiteral("Le niveau doit être compris\nentre 1 et 9");
}

}  // namespace quelvane::spellbook
