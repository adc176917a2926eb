#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace SQLite {
class Database;
}

namespace quelvane::data {

// Ce qui est arrivé au fichier, pour dire à l'utilisateur quoi faire ; Autre : rien de plus à dire.
enum class GenreErreur { Autre, FichierAbsent, PasUneBase, LectureSeule, Verrouillee, DisquePlein, TexteInvalide };

// Le refus d'un texte qui ne peut pas être gardé tel quel (un demi-caractère isolé, venu d'un
// copier-coller abîmé) : la même phrase pour toute boîte de texte, qu'elle aille dans une base ou
// dans un nom de fichier.
inline const QString kTexteInvalide = QStringLiteral(
    "Le texte tapé contient un caractère invalide (un demi-caractère isolé, souvent venu d'un copier-coller) : "
    "retapez-le.");
bool texteValide(const QString& texte);

// Genre d'une erreur d'après le code du moteur (primaire ou étendu) ; le chemin, s'il est connu,
// départage un fichier absent d'un fichier présent mais inaccessible.
GenreErreur genreErreur(int codeMoteur, const QString& chemin = {});

// Échec du moteur ; texte() porte le message du moteur lui-même (sqlite3_errmsg), code() son code
// (0 quand l'erreur ne vient pas du moteur) et chemin() le fichier concerné quand il est connu.
class ErreurBase : public std::runtime_error {
 public:
  explicit ErreurBase(const QString& texte, int code = 0, QString chemin = {});
  // Une erreur que le programme pose lui-même, d'un genre connu sans code du moteur.
  ErreurBase(const QString& texte, GenreErreur genre, QString chemin = {});
  const QString& texte() const { return texte_; }
  int code() const { return code_; }
  const QString& chemin() const { return chemin_; }
  GenreErreur genre() const { return genrePose_ ? *genrePose_ : genreErreur(code_, chemin_); }

 private:
  QString texte_;
  int code_ = 0;
  QString chemin_;
  std::optional<GenreErreur> genrePose_;
};

using Parametres = QVariantList;

class Enregistrements;

// Une base ouverte. Dans les requêtes : COLLATE FR_NOCASE pour l'égalité et le groupement
// sans casse, COLLATE FR pour l'ordre français, NOM_MOTIF(champ, ?n) pour le motif de nom.
// Toute valeur venue de l'utilisateur ou d'une ligne stockée passe par un paramètre ?n.
class Base {
 public:
  enum class Acces { LectureEcriture, Lecture };

  // Ouvre un fichier existant ; jamais de création. Lève ErreurBase.
  static std::unique_ptr<Base> ouvrir(const QString& chemin, Acces acces = Acces::LectureEcriture);
  ~Base();
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  const QString& chemin() const { return chemin_; }
  // Propre à cette connexion dans tout le programme, jamais repris par une autre : une connexion rouverte
  // sur le même fichier, même à la même adresse, ne passe pas pour la précédente.
  quint64 numero() const { return numero_; }

  // Enregistrements modifiables de toute une table, ou sur ses lignes qui vérifient une condition (texte du code,
  // jamais des données) triées selon un ordre (texte du code).
  Enregistrements table(const QString& nomTable);
  Enregistrements selection(const QString& nomTable, const QString& condition, const Parametres& parametres = {},
                const QString& ordre = {});
  // Enregistrements modifiables de la seule ligne de cet identifiant (vide si elle n'existe plus).
  Enregistrements ligne(const QString& nomTable, qint64 rowid);

  // Enregistrements en lecture seule d'une requête quelconque (groupements, comptes).
  Enregistrements requete(const QString& sql, const Parametres& parametres = {});

  // Exécute une écriture ; rend le nombre de lignes touchées.
  int executer(const QString& sql, const Parametres& parametres = {});

  // Première colonne de la première ligne, nulle sans ligne.
  QVariant valeur(const QString& sql, const Parametres& parametres = {});

  // Exécute le travail dans une transaction : tout est validé, ou rien en cas d'exception. Appelée dans
  // une transaction déjà ouverte, elle s'y range : son travail est défait seul s'il échoue.
  void transaction(const std::function<void()>& travail);

  // Plusieurs lectures de suite sous une seule transaction de lecture (sans rien écrire) : le moteur ne
  // reprend ni verrou ni en-tête du fichier à chaque requête. Dans une transaction déjà ouverte, le
  // travail s'y fait simplement.
  void lectures(const std::function<void()>& travail);

  // Vrai quand une transaction est ouverte sur la connexion (une écriture pas encore validée).
  bool dansUneTransaction();

  // Les lignes d'une requête une à une, sans les garder : `ligne` reçoit les valeurs des colonnes.
  void parcourir(const QString& sql, const Parametres& parametres,
                 const std::function<void(const QVariantList& valeurs)>& ligne);

  // Vrai si la table a tous ces champs, lus dans le schéma que la connexion a déjà chargé, sans
  // préparer de requête ; faux sinon (table absente, champ absent, vue).
  bool aLesChamps(const QString& nomTable, const QStringList& champs);

  // Identifiant entre guillemets doubles, pour les noms de tables écrits dans le code.
  static QString identifiant(const QString& nom);

  SQLite::Database& moteur() { return *moteur_; }

  struct Interne;  // requêtes préparées gardées, clés de l'ordre français (Base.cpp)

 private:
  friend class Requete;
  Base(QString chemin, std::unique_ptr<SQLite::Database> moteur);

  QString chemin_;
  quint64 numero_ = 0;
  std::unique_ptr<Interne> interne_;  // détruit après la connexion : les collations s'en servent
  std::unique_ptr<SQLite::Database> moteur_;
};

}  // namespace quelvane::data

#include "data/Enregistrements.h"
