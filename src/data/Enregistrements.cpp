/*
 * Keeps the rows of a query in memory, with a current position, and carries edits back to the
 * table by rowid. ajouter() or modifier() opens an edit, ecrire() fills a buffer and marks the
 * fields touched, and valider() sends those fields to the database, then updates the copy in
 * memory. Moving or deleting drops an edit in progress. Deleted rows stay in the list, only
 * marked, so reading, counting and moving all have to step over them.
 */
#include "data/Enregistrements.h"

#include "data/Base.h"
#include "data/Moteur.h"
#include "data/Valeur.h"

#include <SQLiteCpp/Database.h>

namespace quelvane::data {

namespace {
const QString kLigneDisparue = QStringLiteral("L'enregistrement n'existe plus dans la base");
}

// With avecRowid, column 0 must be the rowid; it goes into ligne.rowid and stays out of both
// lists, so champs[i] names valeurs[i]. Columns rowid, a, b give the fields a, b and two values
// per row. Field names are read before any step, so an empty result still knows its fields.
void lireLignes(Requete& requete, bool avecRowid, QStringList& champs, std::vector<LigneEnregistree>& lignes) {
  const int nbColonnes = requete.colonnes();
  const int debut = avecRowid ? 1 : 0;
  champs.clear();
  for (int c = debut; c < nbColonnes; ++c) champs << requete.nomColonne(c);
  while (requete.pas()) {
    LigneEnregistree ligne;
    if (avecRowid) ligne.rowid = requete.entier(0);
    ligne.valeurs.reserve(nbColonnes - debut);
    for (int c = debut; c < nbColonnes; ++c) ligne.valeurs << requete.colonne(c);
    lignes.push_back(std::move(ligne));
  }
}

void Enregistrements::charger(Requete& requete, bool avecRowid) { lireLignes(requete, avecRowid, champs_, lignes_); }

void Enregistrements::sauterSupprimees() {
  while (position_ < lignes_.size() && lignes_[position_].supprimee) ++position_;
}

// Looks ahead instead of comparing position_ with the size, because the position may rest on a row
// just deleted: if nothing remains after it, the set is at its end.
bool Enregistrements::fin() const {
  for (std::size_t i = position_; i < lignes_.size(); ++i)
    if (!lignes_[i].supprimee) return false;
  return true;
}

bool Enregistrements::vide() const { return nombre() == 0; }

int Enregistrements::nombre() const {
  int n = 0;
  for (const Ligne& l : lignes_) n += l.supprimee ? 0 : 1;
  return n;
}

void Enregistrements::premier() {
  annuler();
  position_ = 0;
  sauterSupprimees();
}

void Enregistrements::suivant() { avancer(1); }

// Leaving a deleted row counts as one step. With rows A, B, C, D and B just deleted under the
// position, avancer(1) lands on C and avancer(2) on D. Going too far stops at lignes_.size(),
// where there is no current row.
void Enregistrements::avancer(int n) {
  annuler();
  // La ligne courante supprimée ne compte pas : on repart de la première qui reste.
  if (position_ < lignes_.size() && lignes_[position_].supprimee) {
    sauterSupprimees();
    --n;
  }
  for (int i = 0; i < n && position_ < lignes_.size(); ++i) {
    ++position_;
    sauterSupprimees();
  }
}

// The match is case-sensitive, and the first field wins if two share a name.
int Enregistrements::indexChamp(const QString& nom) const { return static_cast<int>(champs_.indexOf(nom)); }

bool Enregistrements::aChamp(const QString& nom) const { return indexChamp(nom) >= 0; }

const Enregistrements::Ligne* Enregistrements::courante() const {
  if (position_ >= lignes_.size() || lignes_[position_].supprimee) return nullptr;
  return &lignes_[position_];
}

// A field written in the current edit is read from the buffer; the others still come from the
// current row, even during an addition. An unknown name throws, while a missing row gives an
// invalid QVariant.
QVariant Enregistrements::champ(const QString& nom) const {
  const int index = indexChamp(nom);
  if (index < 0) throw ErreurBase(QStringLiteral("Champ inconnu : ") + nom);
  if (edition_ != Edition::Aucune && ecrits_[index]) return tampon_[index];
  const Ligne* ligne = courante();
  return ligne ? ligne->valeurs[index] : QVariant();
}

qint64 Enregistrements::rowid() const {
  const Ligne* ligne = courante();
  return ligne ? ligne->rowid : 0;
}

QString Enregistrements::texte(const QString& nom) const {
  return texteDeValeur(champ(nom));
}

void Enregistrements::ajouter() {
  if (!modifiable()) throw ErreurBase(QStringLiteral("Ce jeu d'enregistrements est en lecture seule"));
  edition_ = Edition::Ajout;
  tampon_ = QVariantList(champs_.size());
  ecrits_.assign(champs_.size(), false);
}

void Enregistrements::modifier() {
  if (!modifiable()) throw ErreurBase(QStringLiteral("Ce jeu d'enregistrements est en lecture seule"));
  if (!courante()) throw ErreurBase(QStringLiteral("Aucun enregistrement en cours"));
  edition_ = Edition::Modification;
  // The buffer starts as a full copy of the row, so valider() can put it back whole although its
  // UPDATE names only the written fields.
  tampon_ = courante()->valeurs;
  ecrits_.assign(champs_.size(), false);
}

void Enregistrements::ecrire(const QString& nom, const QVariant& valeur) {
  if (edition_ == Edition::Aucune) throw ErreurBase(QStringLiteral("Aucune édition en cours"));
  const int index = indexChamp(nom);
  if (index < 0) throw ErreurBase(QStringLiteral("Champ inconnu : ") + nom);
  tampon_[index] = valeur;
  // The mark, not the value, decides what is saved: a null written here is sent as NULL, an
  // untouched field is left out of the SQL.
  ecrits_[index] = true;
}

void Enregistrements::annuler() {
  edition_ = Edition::Aucune;
  tampon_.clear();
  ecrits_.clear();
}

// If the engine refuses or the row is gone, the exception leaves before the copy in memory changes
// and before annuler(): the edit stays open, to be corrected and validated again or dropped.
void Enregistrements::valider() {
  if (edition_ == Edition::Aucune) throw ErreurBase(QStringLiteral("Aucune édition en cours"));
  QStringList noms;
  Parametres valeurs;
  for (int i = 0; i < champs_.size(); ++i) {
    if (!ecrits_[i]) continue;
    noms << Base::identifiant(champs_[i]);
    valeurs << tampon_[i];
  }
  if (edition_ == Edition::Ajout) {
    QString sql = QStringLiteral("INSERT INTO ") + Base::identifiant(table_);
    if (noms.isEmpty()) {
      // SQLite does not accept an empty column list, hence this form when no field was written.
      sql += QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marques;
      for (int i = 1; i <= noms.size(); ++i) marques << u'?' + QString::number(i);
      sql += u'(' + noms.join(u',') + QStringLiteral(") VALUES(") + marques.join(u',') + u')';
    }
    base_->executer(sql, valeurs);
    // Comme une feuille dynamique : la ligne ajoutée rejoint la fin du jeu, la position ne bouge pas.
    Ligne ligne;
    // Read straight after the INSERT: another insertion on this connection would replace the
    // value.
    ligne.rowid = sqlite3_last_insert_rowid(base_->moteur().getHandle());
    ligne.valeurs = tampon_;
    rowidEcrit_ = ligne.rowid;
    // If the position was already at the end, the new row becomes the current one: with 3 rows and
    // position 3, it takes index 3.
    lignes_.push_back(std::move(ligne));
  } else {
    if (!noms.isEmpty()) {
      QStringList affectations;
      for (int i = 0; i < noms.size(); ++i) affectations << noms[i] + QStringLiteral("=?") + QString::number(i + 1);
      // The rowid takes the number after the fields: two written fields use ?1 and ?2, and the
      // condition becomes rowid=?3. The current row is still the one modifier() copied, since
      // every move cancels the edit.
      valeurs << QVariant::fromValue<qlonglong>(courante()->rowid);
      const QString sql = QStringLiteral("UPDATE ") + Base::identifiant(table_) + QStringLiteral(" SET ") +
                          affectations.join(u',') + QStringLiteral(" WHERE rowid=?") +
                          QString::number(valeurs.size());
      if (base_->executer(sql, valeurs) == 0) throw ErreurBase(kLigneDisparue);
    }
    lignes_[position_].valeurs = tampon_;
    rowidEcrit_ = lignes_[position_].rowid;
  }
  annuler();
}

void Enregistrements::supprimer() {
  if (!modifiable()) throw ErreurBase(QStringLiteral("Ce jeu d'enregistrements est en lecture seule"));
  annuler();
  const Ligne* ligne = courante();
  if (!ligne) throw ErreurBase(QStringLiteral("Aucun enregistrement en cours"));
  const int supprimees = base_->executer(
      QStringLiteral("DELETE FROM ") + Base::identifiant(table_) + QStringLiteral(" WHERE rowid=?1"),
      {QVariant::fromValue<qlonglong>(ligne->rowid)});
  if (supprimees == 0) throw ErreurBase(kLigneDisparue);
  // Marked only once the DELETE has succeeded, and not erased, so the indexes of the other rows
  // hold. Until the next move there is no current row, and champ() gives an invalid QVariant.
  lignes_[position_].supprimee = true;
}

}  // namespace quelvane::data
