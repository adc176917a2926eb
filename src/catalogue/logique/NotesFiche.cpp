#include "catalogue/logique/NotesFiche.h"

#include "data/NotesSorts.h"

namespace quelvane::catalogue {

data::GenreFiche genreIdentite(GenreSort genre) {
  return genre == GenreSort::Mage ? data::GenreFiche::Mage : data::GenreFiche::Pretre;
}

QString cleDeFiche(const data::Enregistrements& jeu, GenreSort genre) {
  return data::cleSort(jeu.texte(QStringLiteral("Sort")), jeu.texte(categorieDuGenre(genre)),
                       jeu.champ(QStringLiteral("Niveau")));
}

std::optional<QString> cleDeLigne(data::Base& sorts, GenreSort genre, qint64 ligne) {
  data::Enregistrements jeu = sorts.ligne(tableDuGenre(genre), ligne);
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return cleDeFiche(jeu, genre);
}

void suivreEnregistrement(data::Base& sorts, data::Base& joueur, GenreSort genre,
                          const std::optional<QString>& ancienne, qint64 ecrite) {
  if (!ancienne) return;  // une fiche neuve n'a encore ni identité ni note
  if (const auto nouvelle = cleDeLigne(sorts, genre, ecrite))
    data::Identites(joueur).renommer(genreIdentite(genre), *ancienne, *nouvelle);
}

void suivreSuppression(data::Base& joueur, GenreSort genre, const QString& cle) {
  data::NotesSorts(joueur).oublier(genreIdentite(genre), cle);
}

}  // namespace quelvane::catalogue
