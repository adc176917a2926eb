#pragma once

// Passerelle interne vers SQLite, partagée par Base et Enregistrements.

#include "data/Base.h"
#include "data/Enregistrements.h"

#include <sqlite3.h>

#include <vector>

namespace quelvane::data {

// Une requête préparée, empruntée au cache de la base le temps d'un usage : préparer coûte plus cher
// que lire quelques lignes, et les écrans reposent souvent les mêmes questions. À la destruction, la
// requête est remise à zéro (aucune lecture ne reste ouverte) et rendue au cache.
class Requete {
 public:
  Requete(Base& base, const QString& sql);  // lève ErreurBase avec le texte du moteur
  ~Requete();
  Requete(const Requete&) = delete;
  Requete& operator=(const Requete&) = delete;

  void lier(const Parametres& parametres);
  bool pas();  // vraie sur une ligne, fausse à la fin ; lève ErreurBase
  int colonnes() const { return sqlite3_column_count(stmt_); }
  QString nomColonne(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
  QVariant colonne(int i) const;
  qint64 entier(int i) const { return sqlite3_column_int64(stmt_, i); }
  sqlite3_stmt* stmt() const { return stmt_; }

 private:
  Base& base_;
  sqlite3_stmt* stmt_ = nullptr;
  // Sa marque « en service » dans le cache de la base (une entrée en service n'est jamais ôtée du cache,
  // et un élément d'unordered_map ne bouge pas) ; nulle : la requête n'est pas gardée.
  bool* enService_ = nullptr;
  bool ligneRendue_ = false;  // une ligne déjà rendue : la requête ne peut plus être reprise du début
  // Les textes liés, en UTF-8, gardés jusqu'à la remise à zéro : le moteur les lit sans les recopier.
  std::vector<QByteArray> textes_;
};

// Champs et lignes d'une requête, lues jusqu'au bout.
void lireLignes(Requete& requete, bool avecRowid, QStringList& champs, std::vector<LigneEnregistree>& lignes);

QString texteDe(const std::exception& e);

// L'erreur du moteur avec son code étendu, rattachée au fichier de la base : la dernière erreur de la
// connexion.
ErreurBase erreurDe(sqlite3* db, const QString& chemin);

// Lie une valeur au paramètre ?index selon son type (nul, entier, réel, texte) ; rend le code du moteur.
// Avec `tenu`, un texte y est rangé et lié sans copie : il doit vivre tant que la liaison dure.
int lierValeur(sqlite3_stmt* stmt, int index, const QVariant& valeur, QByteArray* tenu = nullptr);

}  // namespace quelvane::data
