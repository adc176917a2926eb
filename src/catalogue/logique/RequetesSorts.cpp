#include "catalogue/logique/RequetesSorts.h"

#include "catalogue/logique/Niveau.h"
#include "data/Francais.h"

#include <algorithm>

namespace quelvane::catalogue {

namespace {

QString table(GenreSort genre) { return data::Base::identifiant(tableDuGenre(genre)); }
QString categorie(GenreSort genre) { return data::Base::identifiant(categorieDuGenre(genre)); }

}  // namespace

QStringList categoriesDesSorts(data::Base& base, GenreSort genre) {
  const QString champ = categorie(genre);
  data::Jeu jeu = base.requete(QStringLiteral("SELECT ") + champ + QStringLiteral(" FROM ") + table(genre) +
                               QStringLiteral(" WHERE ") + champ + QStringLiteral(" IS NOT NULL GROUP BY ") + champ +
                               QStringLiteral(" COLLATE FR_NOCASE"));
  QStringList liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) liste << jeu.texte(categorieDuGenre(genre));
  std::sort(liste.begin(), liste.end(), data::avantFrancais);
  return liste;
}

QList<SortListe> sortsDeCategorie(data::Base& base, GenreSort genre, const QString& valeur) {
  data::Jeu jeu = base.requete(QStringLiteral("SELECT \"Sort\", \"Niveau\" FROM ") + table(genre) +
                                   QStringLiteral(" WHERE ") + categorie(genre) +
                                   QStringLiteral(" = ?1 COLLATE FR_NOCASE ORDER BY \"Niveau\", \"Sort\" COLLATE FR"),
                               {valeur});
  QList<SortListe> sorts;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    const QVariant niveau = jeu.champ(QStringLiteral("Niveau"));
    sorts << SortListe{jeu.texte(QStringLiteral("Sort")), niveau.isNull() ? QString() : texteDuNiveau(niveau.toDouble())};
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
