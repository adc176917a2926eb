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

QStringList categoriesDesSorts(data::Base& base, GenreSort genre) {
  // Les valeurs distinctes viennent de l'index de la catégorie, dans l'ordre binaire ; les variantes de
  // casse sont regroupées ensuite sur ces quelques valeurs, et non sur chaque ligne par le moteur.
  const QString champ = categorie(genre);
  data::Jeu jeu = base.requete(QStringLiteral("SELECT DISTINCT ") + champ + QStringLiteral(" FROM ") + table(genre) +
                               QStringLiteral(" WHERE ") + champ + QStringLiteral(" IS NOT NULL"));
  QStringList liste;
  QSet<QString> vues;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    const QString valeur = jeu.texte(categorieDuGenre(genre));
    if (vues.contains(data::cleSansCasse(valeur))) continue;
    vues.insert(data::cleSansCasse(valeur));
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

int comparerNiveaux(const QVariant& a, const QVariant& b) {
  const int ra = rangNiveau(a), rb = rangNiveau(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 1) {
    const double da = a.toDouble(), db = b.toDouble();
    return da < db ? -1 : (da > db ? 1 : 0);
  }
  if (ra == 2) return a.toString().toUtf8().compare(b.toString().toUtf8());
  if (ra == 3) return a.toByteArray().compare(b.toByteArray());
  return 0;
}

}  // namespace

QList<SortListe> sortsDeCategorie(data::Base& base, GenreSort genre, const QString& valeur) {
  // Les orthographes de la catégorie (sans casse) d'abord, puis les sorts de chacune par l'index :
  // une égalité sans casse dans la requête obligerait le moteur à lire toute la table.
  const QString champ = categorie(genre);
  QStringList variantes;
  for (data::Jeu jeu = base.requete(QStringLiteral("SELECT DISTINCT ") + champ + QStringLiteral(" FROM ") +
                                        table(genre) + QStringLiteral(" WHERE ") + champ +
                                        QStringLiteral(" = ?1 COLLATE FR_NOCASE"),
                                    {valeur});
       !jeu.fin(); jeu.suivant())
    variantes << jeu.texte(categorieDuGenre(genre));

  struct Ligne {
    QString nom;
    QVariant niveau;
    QCollatorSortKey cle;
  };
  std::vector<Ligne> lignes;
  const QString sql = QStringLiteral("SELECT \"Sort\", \"Niveau\" FROM ") + table(genre) + QStringLiteral(" WHERE ") +
                      champ + QStringLiteral(" = ?1");
  for (const QString& variante : variantes) {
    data::Jeu jeu = base.requete(sql, {variante});
    lignes.reserve(lignes.size() + static_cast<std::size_t>(jeu.nombre()));
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
      QString nom = jeu.texte(QStringLiteral("Sort"));
      QCollatorSortKey cle = data::cleFrancaise(nom);  // une fois par nom, pas à chaque comparaison
      lignes.push_back(Ligne{std::move(nom), jeu.champ(QStringLiteral("Niveau")), std::move(cle)});
    }
  }
  std::vector<std::size_t> ordre(lignes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    const int n = comparerNiveaux(lignes[a].niveau, lignes[b].niveau);
    if (n != 0) return n < 0;
    return lignes[a].cle.compare(lignes[b].cle) < 0;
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
    const QVariant& niveau = lignes[i].niveau;
    sorts << SortListe{lignes[i].nom, niveau.isNull() ? QString() : texteNiveau(niveau.toDouble())};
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
