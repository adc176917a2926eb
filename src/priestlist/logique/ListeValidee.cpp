#include "priestlist/logique/ListeValidee.h"

#include "data/Enregistrements.h"

namespace quelvane::priestlist {

void noterListeValidee(data::Base& joueur, const ListeValidee& liste) {
  joueur.transaction([&] {
    joueur.executer(QStringLiteral("DELETE FROM ListeValidee"));
    joueur.executer(QStringLiteral("INSERT INTO ListeValidee (Lanceur, Divinite, Specialite, AccesMineur) "
                                   "VALUES (?1, ?2, ?3, ?4)"),
                    {liste.lanceur, liste.divinite, liste.specialite.isEmpty() ? QVariant() : QVariant(liste.specialite),
                     liste.accesMineur});
  });
}

std::optional<ListeValidee> listeValidee(data::Base& joueur) {
  data::Enregistrements jeu = joueur.requete(QStringLiteral("SELECT Lanceur, Divinite, Specialite, AccesMineur FROM ListeValidee LIMIT 1"));
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return ListeValidee{jeu.texte(QStringLiteral("Lanceur")), jeu.texte(QStringLiteral("Divinite")),
                      jeu.texte(QStringLiteral("Specialite")), jeu.texte(QStringLiteral("AccesMineur"))};
}

}  // namespace quelvane::priestlist
