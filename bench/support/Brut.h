#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <string>
#include <utility>

// Ce dont les planchers se servent : SQLite par son interface C, sans la couche du programme, et les
// clés de l'ordre français demandées au collateur ICU directement.
namespace quelvane::mesure {

// Une connexion nue sur un fichier ; en lecture seule sauf demande.
class Brut {
 public:
  explicit Brut(const QString& chemin, int drapeaux = SQLITE_OPEN_READONLY);
  ~Brut();
  Brut(const Brut&) = delete;
  Brut& operator=(const Brut&) = delete;

  sqlite3* db() const { return db_; }
  // Une requête préparée (à finaliser par l'appelant) ; arrête le passage si le moteur la refuse :
  // une mesure sur une requête fausse ne mesurerait rien.
  sqlite3_stmt* preparer(const std::string& sql) const;
  void executer(const std::string& sql) const;
  // Attache un autre fichier sous le nom « s » : les planchers qui recopient des lignes d'une base dans
  // une autre le font par le moteur, en une requête.
  void attacherSorts(const QString& chemin) const;

 private:
  sqlite3* db_ = nullptr;
};

// La colonne i en texte (vide pour NULL), en octets ou en QString.
std::string texte(sqlite3_stmt* s, int i);
QString qtexte(sqlite3_stmt* s, int i);
void lierTexte(sqlite3_stmt* s, int i, const QByteArray& valeur);

// La clé de tri française d'un texte (langue « fr », normalisation, force secondaire : les accents
// comptent, la casse non), la même que celle du programme.
std::string cleFrancaise(const QString& texte);

}  // namespace quelvane::mesure
