/*
 * Saves or deletes a spell row together with the player's identity and note for it, which live in
 * a second database attached to the spells connection. Both write paths read the sheet's key from
 * the row inside the transaction, then act on the identity or note under that key. The key comes
 * from the stored values, not from the typed text.
 */
#include "catalogue/logique/NotesFiche.h"

#include "data/Attache.h"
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

qint64 enregistrerSortEtNote(data::Base& sorts, data::Base& joueur, GenreSort genre, std::optional<qint64> ligne,
                             const TextesFiche& textes, const std::optional<QString>& note) {
  // Declared before the transaction, so the attachment outlives it on every exit, exceptions
  // included.
  const data::Attache attache(sorts, joueur, data::kSchemaJoueur);
  qint64 ecrite = 0;
  sorts.transaction([&] {
    // The old key must be read before the save overwrites name, category or level.
    const std::optional<QString> ancienne = ligne ? cleDeLigne(sorts, genre, *ligne) : std::nullopt;
    ecrite = enregistrerSort(sorts, genre, ligne, textes);
    const std::optional<QString> nouvelle = cleDeLigne(sorts, genre, ecrite);
    if (!nouvelle) return;
    // Une fiche neuve n'a encore ni identité ni note ; une fiche changée garde les siennes sous sa clé neuve.
    if (ancienne) data::Identites(sorts, data::kSchemaJoueur).renommer(genreIdentite(genre), *ancienne, *nouvelle);
    // Written after the rename, so a typed note lands under the new key; without a value the
    // stored note stays untouched.
    if (note) data::NotesSorts(sorts, data::kSchemaJoueur).ecrire(genreIdentite(genre), *nouvelle, *note);
  });
  return ecrite;
}

bool supprimerSortEtNote(data::Base& sorts, data::Base& joueur, GenreSort genre, qint64 ligne) {
  const data::Attache attache(sorts, joueur, data::kSchemaJoueur);
  bool supprime = false;
  sorts.transaction([&] {
    // Read before the deletion, because afterwards the row can no longer yield its key.
    const std::optional<QString> cle = cleDeLigne(sorts, genre, ligne);
    if (!cle) return;
    supprime = supprimerSort(sorts, genre, ligne);
    if (supprime) data::NotesSorts(sorts, data::kSchemaJoueur).oublier(genreIdentite(genre), *cle);
  });
  return supprime;
}

}  // namespace quelvane::catalogue
