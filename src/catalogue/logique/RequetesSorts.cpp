#include "catalogue/logique/RequetesSorts.h"

#include "catalogue/logique/Niveau.h"
#include "data/Curseur.h"
#include "data/Francais.h"

#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace quelvane::catalogue {

namespace {

QString table(GenreSort genre) { return data::Base::identifiant(tableDuGenre(genre)); }
QString categorie(GenreSort genre) { return data::Base::identifiant(categorieDuGenre(genre)); }

}  // namespace

namespace {

// Une table de peu de lignes se lit plus vite en entier qu'à coups de sauts d'index.
constexpr qlonglong kLignesPourSauter = 1000;

QList<QVariant> distinctesParLecture(data::Base& base, GenreSort genre, const QString& condition = {},
                                     const data::Parametres& parametres = {}) {
  const QString champ = categorie(genre);
  QList<QVariant> valeurs;
  for (data::Enregistrements jeu = base.requete(QStringLiteral("SELECT DISTINCT ") + champ + QStringLiteral(" FROM ") + table(genre) +
                                        QStringLiteral(" WHERE ") + champ + QStringLiteral(" IS NOT NULL") + condition,
                                    parametres);
       !jeu.fin(); jeu.suivant())
    valeurs << jeu.champ(categorieDuGenre(genre));
  return valeurs;
}

// Les valeurs distinctes de la catégorie, dans l'ordre de son index (binaire), d'un saut d'index à la
// valeur suivante : quelques lectures par valeur au lieu de toute la table. Avec une borne haute, les
// seules valeurs de [bas, haut[. Une valeur qui ne fait pas avancer le saut (octets que le texte ne peut
// pas rendre tels quels) fait lire l'index en entier.
QList<QVariant> valeursDistinctes(data::Base& base, GenreSort genre, const QVariant& bas = {}, const QVariant& haut = {}) {
  const QString champ = categorie(genre);
  const QString debut = QStringLiteral("SELECT ") + champ + QStringLiteral(" FROM ") + table(genre) +
                        QStringLiteral(" WHERE ") + champ;
  const QString fin = (haut.isNull() ? QString() : QStringLiteral(" AND ") + champ + QStringLiteral(" < ?2")) +
                      QStringLiteral(" ORDER BY ") + champ + QStringLiteral(" LIMIT 1");
  const QString premier = debut + (bas.isNull() ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" >= ?1")) + fin;
  const QString suivant = debut + QStringLiteral(" > ?1") + fin;
  data::Parametres p{bas.isNull() ? QVariant(QString()) : bas};
  if (!haut.isNull()) p << haut;
  QList<QVariant> valeurs;
  QVariant v = base.valeur(premier, bas.isNull() && haut.isNull() ? data::Parametres{} : p);
  while (!v.isNull()) {
    if (!valeurs.isEmpty() && valeurs.last() == v) {
      if (!bas.isNull() || !haut.isNull())
        return distinctesParLecture(base, genre, QStringLiteral(" AND ") + champ + QStringLiteral(" >= ?1 AND ") + champ +
                                                     QStringLiteral(" < ?2"),
                                    {bas, haut});
      return distinctesParLecture(base, genre);
    }
    valeurs << v;
    p[0] = v;
    v = base.valeur(suivant, p);
  }
  return valeurs;
}

// Les points de code que le pliage de casse mène à chacun (« k » : « K » et le signe kelvin), tirés
// une fois de toute l'étendue d'Unicode.
const QMultiHash<char32_t, char32_t>& antecedentsDuPliage() {
  static const QMultiHash<char32_t, char32_t> table = [] {
    QMultiHash<char32_t, char32_t> t;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      if (c == 0xD800) c = 0xE000;
      const char32_t plie = QChar::toCaseFolded(c);
      if (plie != c) t.insert(plie, c);
    }
    return t;
  }();
  return table;
}

QString depuisPoint(char32_t c) { return QString::fromUcs4(&c, 1); }

// Les orthographes de la catégorie égales au texte sans casse : seules celles dont la première lettre
// se plie comme la sienne peuvent l'être, et l'index les range côte à côte, lettre par lettre.
QList<QVariant> variantesDe(data::Base& base, GenreSort genre, const QString& valeur) {
  QList<QVariant> candidates;
  if (valeur.isEmpty()) {
    candidates = distinctesParLecture(base, genre, QStringLiteral(" AND ") + categorie(genre) + QStringLiteral(" = ''"));
  } else {
    const char32_t premiere = valeur.toUcs4().value(0);
    const char32_t plie = QChar::toCaseFolded(premiere);
    QList<char32_t> lettres{plie};
    for (const char32_t c : antecedentsDuPliage().values(plie)) lettres << c;
    for (const char32_t c : lettres) {
      const char32_t apres = c + 1 == 0xD800 ? 0xE000 : c + 1;
      candidates << valeursDistinctes(base, genre, depuisPoint(c), c >= 0x10FFFF ? QVariant() : QVariant(depuisPoint(apres)));
    }
  }
  QList<QVariant> variantes;
  for (const QVariant& v : candidates)
    if (data::egauxSansCasse(v.toString(), valeur) && !variantes.contains(v)) variantes << v;
  return variantes;
}

}  // namespace

QStringList categoriesDesSorts(data::Base& base, GenreSort genre) {
  // Les variantes de casse sont regroupées sur les quelques valeurs distinctes, et non sur chaque
  // ligne par le moteur.
  QStringList liste;
  QSet<QString> vues;
  QList<QVariant> distinctes;
  base.lectures([&] {
    const qlonglong lignes = base.valeur(QStringLiteral("SELECT max(rowid) FROM ") + table(genre)).toLongLong();
    distinctes = lignes <= kLignesPourSauter ? distinctesParLecture(base, genre) : valeursDistinctes(base, genre);
  });
  for (const QVariant& v : distinctes) {
    const QString valeur = v.toString();
    const QString cle = data::cleSansCasse(valeur);
    if (vues.contains(cle)) continue;
    vues.insert(cle);
    liste << valeur;
  }
  std::sort(liste.begin(), liste.end(), data::avantFrancais);
  return liste;
}

QList<SortListe> sortsDeCategorie(data::Base& base, GenreSort genre, const QString& valeur) {
  // Les orthographes de la catégorie (sans casse) d'abord, puis les sorts de chacune par l'index :
  // une égalité sans casse dans la requête obligerait le moteur à lire toute la table.
  struct Ligne {
    QString nom;
    int rang = 0;        // nul, nombre, texte, autre
    double niveau = 0;   // valeur du nombre (celle que le texte du niveau montre)
    QByteArray autre;    // pour un texte ou un autre genre, dans l'ordre binaire du moteur
    QString affiche;     // un niveau qui n'est pas un nombre se montre tel qu'il est écrit
    QByteArray cle;
    qint64 rowid = 0;
  };
  std::vector<Ligne> lignes;
  // Le rang du niveau vient du moteur (l'ordre d'ORDER BY : nul, nombres, textes, le reste) ; les
  // colonnes se lisent sans passer par QVariant : des milliers de lignes à la plus grande taille.
  const QString sql = QStringLiteral("SELECT \"Sort\", \"Niveau\", rowid, CASE typeof(\"Niveau\") WHEN 'null' THEN 0 "
                                     "WHEN 'integer' THEN 1 WHEN 'real' THEN 1 WHEN 'text' THEN 2 ELSE 3 END FROM ") +
                      table(genre) + QStringLiteral(" WHERE ") + categorie(genre) + QStringLiteral(" = ?1");
  base.lectures([&] {
    const QList<QVariant> variantes = variantesDe(base, genre, valeur);
    if (variantes.isEmpty()) return;
    data::Curseur requete(base, sql);
    for (const QVariant& variante : variantes) {
      requete.reprendre();
      requete.lier({variante});
      while (requete.pas()) {
        Ligne l;
        if (!requete.nul(0)) l.nom = requete.texte(0);
        l.rang = static_cast<int>(requete.entier(3));
        if (l.rang == 1) {
          l.niveau = requete.reel(1);
        } else if (l.rang >= 2) {
          l.autre = QByteArray(requete.octetsBruts(1).constData(), requete.octetsBruts(1).size());
          l.affiche = requete.texte(1);
        }
        l.cle = data::cleFrancaiseOctets(l.nom);  // une fois par nom, pas à chaque comparaison
        l.rowid = requete.entier(2);
        lignes.push_back(std::move(l));
      }
    }
  });
  // Les lignes restent en place : seuls leurs numéros se déplacent pendant le tri.
  std::vector<std::size_t> ordre(lignes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    const Ligne& la = lignes[a];
    const Ligne& lb = lignes[b];
    if (la.rang != lb.rang) return la.rang < lb.rang;
    if (la.rang == 1 && la.niveau != lb.niveau) return la.niveau < lb.niveau;
    if (la.rang >= 2) {
      const int c = la.autre.compare(lb.autre);
      if (c != 0) return c < 0;
    }
    // À clé égale, l'ordre de la table, quelle que soit l'orthographe de la catégorie lue d'abord.
    if (const int c = la.cle.compare(lb.cle); c != 0) return c < 0;
    return la.rowid < lb.rowid;
  });

  // Peu de niveaux différents : leur texte est fait une fois pour chacun.
  QList<std::pair<double, QString>> textesNiveaux;
  auto texteNiveau = [&](double n) {
    for (const auto& [valeurNiveau, texte] : textesNiveaux)
      if (valeurNiveau == n) return texte;
    textesNiveaux.append({n, texteDuNiveau(n)});
    return textesNiveaux.last().second;
  };
  QList<SortListe> sorts;
  sorts.reserve(static_cast<qsizetype>(lignes.size()));
  for (const std::size_t i : ordre) {
    Ligne& l = lignes[i];
    sorts << SortListe{std::move(l.nom), l.rang == 1 ? texteNiveau(l.niveau) : std::move(l.affiche), l.rowid};
  }
  return sorts;
}

data::Enregistrements trouverSortListe(data::Base& base, GenreSort genre, const QString& nom, const QString& valeur) {
  return base.selection(tableDuGenre(genre),
                        QStringLiteral("NOM_MOTIF(\"Sort\", ?1) AND ") + categorie(genre) +
                            QStringLiteral(" = ?2 COLLATE FR_NOCASE"),
                        {nom, valeur}, QStringLiteral("rowid"));
}

data::Enregistrements lignesDuSort(data::Base& base, GenreSort genre, const QString& nom, const QString& valeur) {
  return base.selection(tableDuGenre(genre),
                        QStringLiteral("\"Sort\" = ?1 COLLATE FR_NOCASE AND ") + categorie(genre) +
                            QStringLiteral(" = ?2 COLLATE FR_NOCASE"),
                        {nom, valeur}, QStringLiteral("rowid"));
}

}  // namespace quelvane::catalogue
