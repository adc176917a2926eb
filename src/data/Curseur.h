#pragma once

#include "data/Base.h"

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;

namespace quelvane::data {

// Une instruction préparée une fois et rejouée, pour les lectures et les écritures en masse des
// tables de travail : les colonnes se lisent sans passer par QVariant, et les octets d'un texte sans
// copie. Chaque échec lève ErreurBase avec le texte du moteur, son code et le fichier de la base.
class Curseur {
 public:
  Curseur(Base& base, const QString& sql);
  ~Curseur();
  Curseur(const Curseur&) = delete;
  Curseur& operator=(const Curseur&) = delete;

  // Vrai tant qu'il y a une ligne.
  bool pas();
  // Jusqu'au bout, puis prêt à être rejoué.
  void executer();
  // Remis au début, paramètres effacés.
  void reprendre();

  void lier(int index, qint64 valeur);
  void lier(int index, double valeur);
  void lier(int index, const QString& texte);
  void lierNul(int index);
  void lier(const Parametres& parametres);  // ?1, ?2… dans l'ordre

  bool nul(int colonne) const;
  bool nombre(int colonne) const;  // entier ou réel
  qint64 entier(int colonne) const;
  double reel(int colonne) const;
  QString texte(int colonne) const;
  // Les octets UTF-8 du texte, sans copie : valables jusqu'au pas suivant.
  QByteArray octetsBruts(int colonne) const;

 private:
  void verifier(int code) const;

  Base& base_;
  sqlite3_stmt* instruction_ = nullptr;
};

// Une seule transaction de lecture pour tout un travail : sans elle, chaque lecture reprend le verrou
// du fichier et revérifie son en-tête. Dans une transaction déjà ouverte, elle s'y range.
class LectureGroupee {
 public:
  explicit LectureGroupee(Base& base);
  ~LectureGroupee();
  LectureGroupee(const LectureGroupee&) = delete;
  LectureGroupee& operator=(const LectureGroupee&) = delete;

 private:
  Base& base_;
  bool ouverte_ = false;
};

}  // namespace quelvane::data
