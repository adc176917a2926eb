/*
 * Replays one prepared statement on a connection borrowed from Base, which must outlive it. A
 * caller binds values, steps with pas() and reads the columns of the row it stands on, then calls
 * reprendre() before binding again; executer() steps to the end and resets in one go. Engine
 * refusals while preparing, binding or stepping become ErreurBase. LectureGroupee puts such reads
 * under one transaction for as long as it lives.
 */
#include "data/Curseur.h"

#include "data/Moteur.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace quelvane::data {

// Only the first statement of sql is compiled, the tail pointer being null. On failure SQLite
// leaves instruction_ null, so nothing remains to finalize although the destructor will not run.
Curseur::Curseur(Base& base, const QString& sql) : base_(base) {
  const QByteArray texte = sql.toUtf8();
  sqlite3* db = base.moteur().getHandle();
  if (sqlite3_prepare_v2(db, texte.constData(), static_cast<int>(texte.size()), &instruction_, nullptr) != SQLITE_OK)
    throw erreurDe(db, base.chemin());
}

Curseur::~Curseur() { sqlite3_finalize(instruction_); }

bool Curseur::pas() {
  const int code = sqlite3_step(instruction_);
  if (code == SQLITE_ROW) return true;
  if (code != SQLITE_DONE) throw erreurDe(sqlite3_db_handle(instruction_), base_.chemin());
  return false;
}

void Curseur::executer() {
  while (pas()) {
  }
  reprendre();
}

// A reset alone keeps the bound values: without the clearing, a parameter left unbound on the next
// run would reuse the previous value instead of being NULL.
void Curseur::reprendre() {
  sqlite3_reset(instruction_);
  sqlite3_clear_bindings(instruction_);
}

void Curseur::verifier(int code) const {
  if (code != SQLITE_OK) throw erreurDe(sqlite3_db_handle(instruction_), base_.chemin());
}

void Curseur::lier(int index, qint64 valeur) { verifier(sqlite3_bind_int64(instruction_, index, valeur)); }
void Curseur::lier(int index, double valeur) { verifier(sqlite3_bind_double(instruction_, index, valeur)); }
void Curseur::lier(int index, const QString& texte) {
  const QByteArray octets = texte.toUtf8();
  verifier(sqlite3_bind_text(instruction_, index, octets.constData(), static_cast<int>(octets.size()), SQLITE_TRANSIENT));
}
void Curseur::lierNul(int index) { verifier(sqlite3_bind_null(instruction_, index)); }

void Curseur::lier(const Parametres& parametres) {
  for (int i = 0; i < parametres.size(); ++i) verifier(lierValeur(instruction_, i + 1, parametres[i]));
}

// Ask for the type before texte() or octetsBruts() on the same column: SQLite leaves it undefined
// once the value has been converted.
bool Curseur::nul(int colonne) const { return sqlite3_column_type(instruction_, colonne) == SQLITE_NULL; }
bool Curseur::nombre(int colonne) const {
  const int genre = sqlite3_column_type(instruction_, colonne);
  return genre == SQLITE_INTEGER || genre == SQLITE_FLOAT;
}
qint64 Curseur::entier(int colonne) const { return sqlite3_column_int64(instruction_, colonne); }
double Curseur::reel(int colonne) const { return sqlite3_column_double(instruction_, colonne); }
QString Curseur::texte(int colonne) const {
  // Text first, size second: the first call may convert the value to UTF-8, and the size must be
  // that of the converted form.
  const auto* octets = reinterpret_cast<const char*>(sqlite3_column_text(instruction_, colonne));
  return QString::fromUtf8(octets, sqlite3_column_bytes(instruction_, colonne));
}
QByteArray Curseur::octetsBruts(int colonne) const {
  const auto* octets = reinterpret_cast<const char*>(sqlite3_column_text(instruction_, colonne));
  return QByteArray::fromRawData(octets, sqlite3_column_bytes(instruction_, colonne));
}

LectureGroupee::LectureGroupee(Base& base) : base_(base) {
  if (base_.dansUneTransaction()) return;  // déjà dans une transaction : on s'y range
  sqlite3* db = base_.moteur().getHandle();
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) throw erreurDe(db, base_.chemin());
  ouverte_ = true;
}

LectureGroupee::~LectureGroupee() {
  // A transaction that was already open stays with whoever began it.
  if (ouverte_) sqlite3_exec(base_.moteur().getHandle(), "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace quelvane::data
