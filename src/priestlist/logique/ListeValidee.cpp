/*
 * Keeps the last validated list as a single row of the ListeValidee table: each write clears the
 * table before inserting, and reading takes the one row or reports that there is none.
 */
#include "priestlist/logique/ListeValidee.h"

#include "data/Enregistrements.h"

namespace quelvane::priestlist {

// Opens no transaction itself, so a caller can include it in a wider one; schema selects which
// attached database receives the row.
void ecrireListeValidee(data::Base& base, const QString& schema, const ListeValidee& liste) {
  const QString table = data::Base::identifiant(schema) + QStringLiteral(".ListeValidee");
  base.executer(QStringLiteral("DELETE FROM ") + table);
  base.executer(QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(" (Lanceur, Divinite, Specialite, AccesMineur) VALUES (?1, ?2, ?3, ?4)"),
                {liste.lanceur, liste.divinite, liste.specialite.isEmpty() ? QVariant() : QVariant(liste.specialite),
                 liste.accesMineur});
}

void noterListeValidee(data::Base& joueur, const ListeValidee& liste) {
  // The transaction ties the DELETE to the INSERT, so a failed insert does not lose the earlier
  // list.
  joueur.transaction([&] { ecrireListeValidee(joueur, QStringLiteral("main"), liste); });
}

std::optional<ListeValidee> listeValidee(data::Base& joueur) {
  data::Enregistrements jeu = joueur.requete(QStringLiteral("SELECT Lanceur, Divinite, Specialite, AccesMineur FROM ListeValidee LIMIT 1"));
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return ListeValidee{jeu.texte(QStringLiteral("Lanceur")), jeu.texte(QStringLiteral("Divinite")),
                      jeu.texte(QStringLiteral("Specialite")), jeu.texte(QStringLiteral("AccesMineur"))};
}

}  // namespace quelvane::priestlist
