#include "catalogue/logique/RequetesSorts.h"

#include "catalogue/logique/Niveau.h"
#include "data/Francais.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace quelvane::catalogue {

namespace {

QString table(GenreSort genre) { return data::Base::identifiant(tableDuGenre(genre)); }
QString categorie(GenreSort genre) { return data::Base::identifiant(categorieDuGenre(genre)); }

}  // namespace

namespace {

// Les valeurs distinctes de la catégorie, dans l'ordre de son index (binaire), d'un saut d'index à la
// valeur suivante : quelques lectures par valeur au lieu de toute la table. Une valeur qui ne fait pas
// avancer le saut (octets que le texte ne peut pas rendre tels quels) fait lire l'index en entier.
QList<QVariant> valeursDistinctes(data::Base& base, GenreSort genre) {
  const QString champ = categorie(genre);
  const QString debut = QStringLiteral("SELECT ") + champ + QStringLiteral(" FROM ") + table(genre) +
                        QStringLiteral(" WHERE ") + champ;
  QList<QVariant> valeurs;
  QVariant v = base.valeur(debut + QStringLiteral(" IS NOT NULL ORDER BY ") + champ + QStringLiteral(" LIMIT 1"));
  while (!v.isNull()) {
    if (!valeurs.isEmpty() && valeurs.last() == v) {
      valeurs.clear();
      for (data::Jeu jeu = base.requete(QStringLiteral("SELECT DISTINCT ") + champ + QStringLiteral(" FROM ") +
                                        table(genre) + QStringLiteral(" WHERE ") + champ +
                                        QStringLiteral(" IS NOT NULL"));
           !jeu.fin(); jeu.suivant())
        valeurs << jeu.champ(categorieDuGenre(genre));
      return valeurs;
    }
    valeurs << v;
    v = base.valeur(debut + QStringLiteral(" > ?1 ORDER BY ") + champ + QStringLiteral(" LIMIT 1"), {v});
  }
  return valeurs;
}

}  // namespace

QStringList categoriesDesSorts(data::Base& base, GenreSort genre) {
  // Les variantes de casse sont regroupées sur les quelques valeurs distinctes, et non sur chaque
  // ligne par le moteur.
  QStringList liste;
  QSet<QString> vues;
  QList<QVariant> distinctes;
  base.lectures([&] { distinctes = valeursDistinctes(base, genre); });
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

namespace {

// L'ordre du moteur sur Niveau : nul, puis nombres, puis textes, puis le reste.
int rangNiveau(const QVariant& v) {
  if (v.isNull()) return 0;
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
      return 1;
    case QMetaType::QString:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

QList<SortListe> sortsDeCategorie(data::Base& base, GenreSort genre, const QString& valeur) {
  // Les orthographes de la catégorie (sans casse) d'abord, puis les sorts de chacune par l'index :
  // une égalité sans casse dans la requête obligerait le moteur à lire toute la table.
  struct Ligne {
    QString nom;
    int rang = 0;        // nul, nombre, texte, autre
    double niveau = 0;   // valeur du nombre (celle que le texte du niveau montre)
    QByteArray autre;    // pour un texte ou un autre genre, dans l'ordre binaire du moteur
    bool nul = true;
    QCollatorSortKey cle;
  };
  std::vector<Ligne> lignes;
  const QString sql = QStringLiteral("SELECT \"Sort\", \"Niveau\" FROM ") + table(genre) + QStringLiteral(" WHERE ") +
                      categorie(genre) + QStringLiteral(" = ?1");
  base.lectures([&] {
    for (const QVariant& variante : valeursDistinctes(base, genre)) {
      if (!data::egauxSansCasse(variante.toString(), valeur)) continue;
      base.parcourir(sql, {variante}, [&](const QVariantList& v) {
        QString nom = v[0].isNull() ? QString() : v[0].toString();
        const QVariant& niveau = v[1];
        const int rang = rangNiveau(niveau);
        QCollatorSortKey cle = data::cleFrancaise(nom);  // une fois par nom, pas à chaque comparaison
        lignes.push_back(Ligne{std::move(nom), rang, niveau.toDouble(),
                               rang >= 2 ? (rang == 2 ? niveau.toString().toUtf8() : niveau.toByteArray()) : QByteArray(),
                               rang == 0, std::move(cle)});
      });
    }
  });
  std::vector<std::size_t> ordre(lignes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    const Ligne& la = lignes[a];
    const Ligne& lb = lignes[b];
    if (la.rang != lb.rang) return la.rang < lb.rang;
    if (la.rang == 1 && la.niveau != lb.niveau) return la.niveau < lb.niveau;
    if (la.rang >= 2) {
      const int c = la.autre.compare(lb.autre);
      if (c != 0) return c < 0;
    }
    return la.cle.compare(lb.cle) < 0;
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
  sorts.reserve(static_cast<qsizetype>(ordre.size()));
  for (const std::size_t i : ordre) {
    const Ligne& l = lignes[i];
    sorts << SortListe{l.nom, l.nul ? QString() : texteNiveau(l.niveau)};
  }
  return sorts;
}

data::Jeu trouverSortListe(data::Base& base, GenreSort genre, const QString& nom, const QString& valeur) {
  return base.selection(tableDuGenre(genre),
                        QStringLiteral("NOM_MOTIF(\"Sort\", ?1) AND ") + categorie(genre) +
                            QStringLiteral(" = ?2 COLLATE FR_NOCASE"),
                        {nom, valeur}, QStringLiteral("rowid"));
}

data::Jeu lignesDuSort(data::Base& base, GenreSort genre, const QString& nom, const QString& valeur) {
  return base.selection(tableDuGenre(genre),
                        QStringLiteral("\"Sort\" = ?1 COLLATE FR_NOCASE AND ") + categorie(genre) +
                            QStringLiteral(" = ?2 COLLATE FR_NOCASE"),
                        {nom, valeur}, QStringLiteral("rowid"));
}

}  // namespace quelvane::catalogue
