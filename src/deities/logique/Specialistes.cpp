/*
 * Reads, adds and deletes the specialist priests of `Spécialistes` and the casters of `Lanceur`.
 * Both tables carry the same two access columns, so the public functions are thin: they supply a
 * table, a condition and its parameters to the helpers of the anonymous namespace, which do the
 * SQL. A specialist is designated by deity and name together, a caster by name alone. Deletion
 * takes a rowid, which the trouver functions provide.
 */
#include "deities/logique/Specialistes.h"

#include "data/Francais.h"

#include <algorithm>

namespace quelvane::deities {

namespace {

// Raw table names: inserer passes them straight to base.selection, while the helpers that assemble
// SQL wrap them with nomTable.
const QString kSpecialistes = QStringLiteral("Spécialistes");
const QString kLanceur = QStringLiteral("Lanceur");

QString nomTable(const QString& nom) { return data::Base::identifiant(nom); }

// La condition qui désigne un spécialiste : sa divinité et son nom, égaux sans casse.
const QString kConditionSpecialiste =
    QStringLiteral("NomDiv = ?1 COLLATE FR_NOCASE AND \"NomSpéc\" = ?2 COLLATE FR_NOCASE");
// Takes one parameter, whereas the specialist condition takes two, deity first and then name; the
// parameter lists below must keep that order.
const QString kConditionLanceur = QStringLiteral("Lanceur = ?1 COLLATE FR_NOCASE");

// Takes the lowest rowid among the matches, the same rule as premiereLigne, so with duplicate
// names the accesses read and the row found belong to the same record.
std::optional<TextesAcces> premierAcces(data::Base& base, const QString& table, const QString& condition,
                                        const data::Parametres& parametres) {
  data::Enregistrements jeu = base.requete(QStringLiteral("SELECT SMaj, SMin FROM ") + nomTable(table) +
                                   QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                               parametres);
  // Tested before any field is read, so a missing record gives nothing, whereas a record with
  // empty accesses gives two empty texts.
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return TextesAcces{jeu.texte(QStringLiteral("SMaj")), jeu.texte(QStringLiteral("SMin"))};
}

std::optional<qint64> premiereLigne(data::Base& base, const QString& table, const QString& condition,
                                   const data::Parametres& parametres) {
  const QVariant ligne = base.valeur(QStringLiteral("SELECT rowid FROM ") + nomTable(table) + QStringLiteral(" WHERE ") +
                                         condition + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                     parametres);
  if (ligne.isNull()) return std::nullopt;
  return ligne.toLongLong();
}

// Works on a single rowid, so deleting one of two namesakes leaves the other, which the next
// search by name will then find.
bool supprimerLigne(data::Base& base, const QString& table, qint64 ligne) {
  return base.executer(QStringLiteral("DELETE FROM ") + nomTable(table) + QStringLiteral(" WHERE rowid = ?1"),
                       {QVariant::fromValue<qlonglong>(ligne)}) > 0;
}

// `champ` must be the column name as the query returns it. An empty result skips the loop and
// gives an empty list.
QStringList colonne(data::Base& base, const QString& sql, const QString& champ, const data::Parametres& parametres = {}) {
  data::Enregistrements jeu = base.requete(sql, parametres);
  QStringList liste;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) liste << jeu.texte(champ);
  return liste;
}

// Writes the values exactly as received: trimming is up to the callers, which do it for names and
// leave the accesses untouched.
qint64 inserer(data::Base& base, const QString& table, const QList<std::pair<QString, QString>>& valeurs) {
  // The condition 0 is never true, so the set opens without existing rows and serves only to
  // receive the new one.
  data::Enregistrements jeu = base.selection(table, QStringLiteral("0"));
  jeu.ajouter();
  try {
    for (const auto& [champ, valeur] : valeurs) jeu.ecrire(champ, valeur);
    jeu.valider();
  } catch (...) {
    // Abandons the row being added before passing the error on, whether a column or the final
    // validation was refused.
    jeu.annuler();
    throw;
  }
  return jeu.rowidEcrit();
}

}  // namespace

QStringList nomsDesDivinites(data::Base& base) {
  QStringList liste = colonne(base,
                              QStringLiteral("SELECT NomDiv FROM ") + nomTable(QStringLiteral("Divinité")) +
                                  QStringLiteral(" WHERE NomDiv IS NOT NULL GROUP BY NomDiv COLLATE FR_NOCASE"),
                              QStringLiteral("NomDiv"));
  // Sorted here because grouping without regard to case guarantees no French order.
  std::sort(liste.begin(), liste.end(), data::avantFrancais);
  return liste;
}

// Rows are neither merged nor sorted by name: two specialists with the same name both appear, in
// rowid order.
QStringList specialistesDe(data::Base& base, const QString& divinite) {
  return colonne(base,
                 QStringLiteral("SELECT \"NomSpéc\" FROM ") + nomTable(kSpecialistes) +
                     QStringLiteral(" WHERE NomDiv = ?1 COLLATE FR_NOCASE ORDER BY rowid"),
                 QStringLiteral("NomSpéc"), {divinite});
}

std::optional<TextesAcces> accesSpecialiste(data::Base& base, const QString& divinite, const QString& nom) {
  return premierAcces(base, kSpecialistes, kConditionSpecialiste, {divinite, nom});
}

std::optional<qint64> trouverSpecialiste(data::Base& base, const QString& divinite, const QString& nom) {
  return premiereLigne(base, kSpecialistes, kConditionSpecialiste, {divinite, nom});
}

bool supprimerSpecialiste(data::Base& base, qint64 ligne) { return supprimerLigne(base, kSpecialistes, ligne); }

// No search for an existing namesake is made, so calling this twice with the same names asks for
// two rows. A caller wanting unique names checks with trouverSpecialiste first.
qint64 ajouterSpecialiste(data::Base& base, const QString& divinite, const QString& nom, const TextesAcces& acces) {
  return inserer(base, kSpecialistes,
                 {{QStringLiteral("NomDiv"), divinite.trimmed()},
                  {QStringLiteral("NomSpéc"), nom.trimmed()},
                  {QStringLiteral("SMaj"), acces.majeur},
                  {QStringLiteral("SMin"), acces.mineur}});
}

QStringList nomsDesLanceurs(data::Base& base) {
  return colonne(base, QStringLiteral("SELECT Lanceur FROM ") + nomTable(kLanceur) + QStringLiteral(" ORDER BY rowid"),
                 QStringLiteral("Lanceur"));
}

std::optional<TextesAcces> accesLanceur(data::Base& base, const QString& nom) {
  return premierAcces(base, kLanceur, kConditionLanceur, {nom});
}

std::optional<qint64> trouverLanceur(data::Base& base, const QString& nom) {
  return premiereLigne(base, kLanceur, kConditionLanceur, {nom});
}

bool supprimerLanceur(data::Base& base, qint64 ligne) { return supprimerLigne(base, kLanceur, ligne); }

// As for specialists, an existing caster of the same name is not looked for; trouverLanceur
// answers that question.
qint64 ajouterLanceur(data::Base& base, const QString& nom, const TextesAcces& acces) {
  return inserer(base, kLanceur,
                 {{QStringLiteral("Lanceur"), nom.trimmed()},
                  {QStringLiteral("SMaj"), acces.majeur},
                  {QStringLiteral("SMin"), acces.mineur}});
}

}  // namespace quelvane::deities
