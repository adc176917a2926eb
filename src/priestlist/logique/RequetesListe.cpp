/*
 * Runs the read queries behind the priest's spell list and turns their rows into plain Qt lists
 * and small structs. Nothing is cached: a call queries the database it is given and its result
 * shows the tables as they are then. The deity lists share one scan and differ only by the filter
 * applied to its rows, while the two access readers share one conversion of the first matching
 * row. Names are bound as parameters and, in the SQL, compared with the FR_NOCASE collation.
 */
#include "priestlist/logique/RequetesListe.h"

#include "catalogue/logique/Niveau.h"
#include "catalogue/logique/RequetesSorts.h"
#include "data/Francais.h"
#include "priestlist/logique/AccesSpheres.h"

#include <algorithm>
#include <functional>

namespace quelvane::priestlist {

namespace {

// The filter receives the result set standing on the current row, so it can test columns such as
// Lanceurs that DiviniteListe does not carry.
QList<DiviniteListe> divinites(data::Base& sorts, const std::function<bool(const data::Enregistrements&)>& garder) {
  data::Enregistrements jeu = sorts.requete(QStringLiteral("SELECT \"NomDiv\", \"Pant\", \"Lanceurs\" FROM \"Divinité\" ORDER BY rowid"));
  QList<DiviniteListe> liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant())
    if (garder(jeu)) liste << DiviniteListe{jeu.texte(QStringLiteral("NomDiv")), jeu.texte(QStringLiteral("Pant"))};
  return liste;
}

Acces accesDe(const data::Enregistrements& jeu) {
  // An unknown name gives two empty lists, not an error. The fields are then read without calling
  // premier(), so this relies on a fresh result already standing on its first row.
  if (jeu.vide()) return {};
  return Acces{lireAcces(jeu.champ(QStringLiteral("SMaj"))), lireAcces(jeu.champ(QStringLiteral("SMin")))};
}

}  // namespace

QStringList typesDePretres(data::Base& sorts) {
  QStringList types{kClercAideAuJoueur, kPretreSpecialiste};
  data::Enregistrements jeu = sorts.requete(QStringLiteral("SELECT * FROM \"Lanceur\" ORDER BY rowid"));
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    const QVariant type = jeu.champ(QStringLiteral("Lanceur"));
    if (!type.isNull()) types << type.toString();
  }
  // The two fixed labels are sorted in with the table's types, so they do not stay on top.
  // Stability keeps equal entries in arrival order, fixed label first.
  std::stable_sort(types.begin(), types.end(), data::avantFrancais);
  return types;
}

QList<DiviniteListe> divinitesDuLanceur(data::Base& sorts, const QString& type) {
  return divinites(sorts, [&](const data::Enregistrements& jeu) { return accepteLanceur(jeu.champ(QStringLiteral("Lanceurs")), type); });
}

QList<DiviniteListe> divinitesDesSpecialistes(data::Base& sorts) {
  return divinites(sorts, [](const data::Enregistrements& jeu) {
    const QVariant nom = jeu.champ(QStringLiteral("NomDiv"));
    // A deity without a name is kept, and the comparison is case-sensitive: "Ao" is dropped, "ao"
    // would stay.
    return nom.isNull() || nom.toString() != u"Ao";
  });
}

QList<DiviniteListe> divinitesOffertes(data::Base& sorts, const QString& type) {
  if (type == kPretreSpecialiste) return divinitesDesSpecialistes(sorts);
  // The label "Clerc (Aide au Joueur)" is replaced by "Clerc" before Lanceurs is searched, as that
  // column is matched against the plain type.
  return divinitesDuLanceur(sorts, type == kClercAideAuJoueur ? kClerc : type);
}

// The type is looked up as given: the replacement made in divinitesOffertes for the player's aid
// cleric is not made here.
Acces accesDuLanceur(data::Base& sorts, const QString& type) {
  return accesDe(sorts.requete(QStringLiteral("SELECT \"SMaj\", \"SMin\" FROM \"Lanceur\" WHERE \"Lanceur\" = ?1 "
                                              "COLLATE FR_NOCASE ORDER BY rowid LIMIT 1"),
                               {type}));
}

QStringList specialistesDe(data::Base& sorts, const QString& dieu) {
  data::Enregistrements jeu = sorts.requete(QStringLiteral("SELECT \"NomSpéc\" FROM \"Spécialistes\" WHERE \"NomDiv\" = ?1 "
                                               "COLLATE FR_NOCASE ORDER BY rowid"),
                                {dieu});
  QStringList noms;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) noms << jeu.texte(QStringLiteral("NomSpéc"));
  return noms;
}

Acces accesDuSpecialiste(data::Base& sorts, const QString& dieu, const QString& specialiste) {
  return accesDe(sorts.requete(QStringLiteral("SELECT \"SMaj\", \"SMin\" FROM \"Spécialistes\" WHERE \"NomDiv\" = ?1 "
                                              "COLLATE FR_NOCASE AND \"NomSpéc\" = ?2 COLLATE FR_NOCASE "
                                              "ORDER BY rowid LIMIT 1"),
                               {dieu, specialiste}));
}

QVariant alignementDe(data::Base& sorts, const QString& dieu) {
  return sorts.valeur(QStringLiteral("SELECT \"Al\" FROM \"Divinité\" WHERE \"NomDiv\" = ?1 COLLATE FR_NOCASE "
                                     "ORDER BY rowid LIMIT 1"),
                      {dieu});
}

data::Enregistrements divinitesDeNom(data::Base& sorts, const QString& dieu) {
  return sorts.selection(QStringLiteral("Divinité"), QStringLiteral("\"NomDiv\" = ?1 COLLATE FR_NOCASE"), {dieu},
                         QStringLiteral("rowid"));
}

QStringList spheresDesSorts(data::Base& sorts) {
  return catalogue::categoriesDesSorts(sorts, catalogue::GenreSort::Pretre);
}

QList<SortDeSphere> sortsDeSphere(data::Base& sorts, const QString& sphere) {
  // rowid needs the alias so that it can be read back by name as "ligne".
  data::Enregistrements jeu = sorts.requete(QStringLiteral("SELECT \"Sort\", \"Niveau\", rowid AS ligne FROM \"Prêtre\" WHERE \"Sphère\" = ?1 "
                                               "COLLATE FR_NOCASE ORDER BY rowid"),
                                {sphere});
  QList<SortDeSphere> liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    const QVariant niveau = jeu.champ(QStringLiteral("Niveau"));
    liste << SortDeSphere{jeu.texte(QStringLiteral("Sort")),
                          niveau.isNull() ? QString() : catalogue::texteDuNiveau(niveau.toDouble()),
                          jeu.champ(QStringLiteral("ligne")).toLongLong()};
  }
  return liste;
}

}  // namespace quelvane::priestlist
