/*
 * Opens SQLite files through the C interface and runs statements on them, stopping the process
 * with the engine's message when an open, a prepare, an execution or an attach fails. Callers step
 * and finalize the statements they prepare; the free functions read their columns and bind their
 * text. Apart from SQLite, it turns a text into a French sort key with one ICU collator shared by
 * the whole process.
 */
#include "support/Brut.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quelvane::mesure {

namespace {

UCollator* collateur() {
  // Opened and set up at the first call, then kept until the process ends, so later keys don't pay
  // for it.
  static UCollator* const c = [] {
    UErrorCode erreur = U_ZERO_ERROR;
    UCollator* u = ucol_open("fr", &erreur);
    ucol_setAttribute(u, UCOL_NORMALIZATION_MODE, UCOL_ON, &erreur);
    ucol_setStrength(u, UCOL_SECONDARY);
    if (U_FAILURE(erreur)) std::abort();
    return u;
  }();
  return c;
}

}  // namespace

Brut::Brut(const QString& chemin, int drapeaux) {
  if (sqlite3_open_v2(chemin.toUtf8().constData(), &db_, drapeaux, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite : %s (%s)\n", sqlite3_errmsg(db_), qPrintable(chemin));
    std::abort();
  }
}

// Statements from preparer must be finalized before this point: sqlite3_close refuses to close a
// connection that still has some.
Brut::~Brut() { sqlite3_close(db_); }

sqlite3_stmt* Brut::preparer(const std::string& sql) const {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite : %s\n  %s\n", sqlite3_errmsg(db_), sql.c_str());
    std::abort();
  }
  return s;
}

void Brut::executer(const std::string& sql) const {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite : %s\n  %s\n", sqlite3_errmsg(db_), sql.c_str());
    std::abort();
  }
}

void Brut::attacherSorts(const QString& chemin) const {
  // The path is bound as a value, so an apostrophe or a space in it needs no escaping.
  sqlite3_stmt* attache = preparer("ATTACH DATABASE ?1 AS s");
  lierTexte(attache, 1, chemin.toUtf8());
  if (sqlite3_step(attache) != SQLITE_DONE) {
    std::fprintf(stderr, "SQLite : %s (%s)\n", sqlite3_errmsg(db_), qPrintable(chemin));
    std::abort();
  }
  sqlite3_finalize(attache);
}

std::string texte(sqlite3_stmt* s, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  // The text is asked for before its size, so that sqlite3_column_bytes counts the bytes of the
  // UTF-8 form.
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

QString qtexte(sqlite3_stmt* s, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, i)) : QString();
}

void lierTexte(sqlite3_stmt* s, int i, const QByteArray& valeur) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, needed because callers pass temporaries such
  // as chemin.toUtf8().
  sqlite3_bind_text(s, i, valeur.constData(), static_cast<int>(valeur.size()), SQLITE_TRANSIENT);
}

std::string cleFrancaise(const QString& texte) {
  uint8_t tampon[512];
  const int n = ucol_getSortKey(collateur(), reinterpret_cast<const UChar*>(texte.utf16()),
                                static_cast<int32_t>(texte.size()), tampon, sizeof tampon);
  // n is the full size of the key, closing zero byte included, even when the buffer was too small:
  // a key of 600 bytes is computed again into a string of exactly 600.
  if (n <= static_cast<int>(sizeof tampon))
    return std::string(reinterpret_cast<const char*>(tampon), static_cast<std::size_t>(n));
  std::string cle(static_cast<std::size_t>(n), '\0');
  ucol_getSortKey(collateur(), reinterpret_cast<const UChar*>(texte.utf16()), static_cast<int32_t>(texte.size()),
                  reinterpret_cast<uint8_t*>(cle.data()), n);
  return cle;
}

}  // namespace quelvane::mesure
