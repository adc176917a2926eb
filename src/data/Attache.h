#pragma once

#include "data/Base.h"

#include <QString>

namespace quelvane::data {

// Une autre base attachée à une connexion sous un nom de schéma, hors de toute transaction (le moteur
// l'exige), le temps d'un travail : les lignes passent d'un fichier à l'autre sans sortir du moteur, et
// une transaction de la connexion couvre les deux fichiers, validée ou défaite d'un seul coup. `nom` est
// un nom choisi par le code, jamais une donnée.
class Attache {
 public:
  Attache(Base& hote, const Base& autre, QString nom);
  ~Attache();
  Attache(const Attache&) = delete;
  Attache& operator=(const Attache&) = delete;

  const QString& nom() const { return nom_; }

 private:
  Base& hote_;
  QString nom_;
};

// Le nom sous lequel Joueur.mdb est attaché à une autre connexion.
inline const QString kSchemaJoueur = QStringLiteral("quelvane_joueur");

}  // namespace quelvane::data
