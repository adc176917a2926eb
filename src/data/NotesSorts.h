#pragma once

#include "data/Base.h"
#include "data/Identites.h"

#include <QHash>
#include <QString>

namespace quelvane::data {

// Les notes du joueur sur ses sorts (un résumé à lui, une règle de sa table, un rappel), rangées dans
// Joueur.mdb sous l'identifiant durable de la fiche : la note suit le sort quand il est renommé
// (Identites::renommer) et survit au compactage de Sorts.mdb. Une fiche de sort se désigne par sa clé
// (cleSort : nom, école ou sphère, niveau, tels qu'ils sont rangés). Lèvent ErreurBase.
class NotesSorts {
 public:
  explicit NotesSorts(Base& joueur) : NotesSorts(joueur, QStringLiteral("main")) {}
  // Joueur.mdb attaché à une autre connexion sous ce nom de schéma, comme pour Identites.
  NotesSorts(Base& connexion, const QString& schema)
      : base_(connexion), identites_(connexion, schema), schema_(schema), table_(schema + QStringLiteral(".NoteSort")) {}

  // La note de la fiche, vide s'il n'y en a pas.
  QString note(GenreFiche genre, const QString& cle);
  // Range la note telle quelle ; un texte vide (ou fait de blancs) efface la note.
  void ecrire(GenreFiche genre, const QString& cle, const QString& texte);
  // La fiche est supprimée : sa note et son identifiant disparaissent avec elle.
  void oublier(GenreFiche genre, const QString& cle);
  // Toutes les notes d'un genre, par clé de fiche : une lecture pour un index ou un jeu de cartes.
  QHash<QString, QString> toutes(GenreFiche genre);

 private:
  Base& base_;
  Identites identites_;
  QString schema_;
  QString table_;  // la table NoteSort, sous son schéma
};

}  // namespace quelvane::data
