#pragma once

#include "data/Base.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace quelvane::data {

// Les genres de fiches qui reçoivent un identifiant durable.
enum class GenreFiche { Mage, Pretre, Divinite, Specialiste, Lanceur, Livre, Profil };

// Le texte rangé dans Identite.Genre (« Mage », « Prêtre »…) : jamais changé, des fichiers le gardent.
QString texteGenre(GenreFiche genre);

// La clé naturelle d'une fiche : ses parties jointes par un séparateur qu'aucun nom ne contient.
QString cleDe(const QStringList& parties);
// Un sort : son nom, son école (ou sa sphère) et son niveau, tels qu'ils sont rangés.
QString cleSort(const QString& nom, const QString& ecoleOuSphere, const QVariant& niveau);
// Un prêtre spécialiste : sa divinité et son nom.
QString cleSpecialiste(const QString& divinite, const QString& nom);

// Identifiants durables des fiches, rangés dans Joueur.mdb. Une fiche se retrouve par sa clé naturelle,
// que le programme tient à jour quand il la renomme : un numéro de ligne ne survit pas au compactage
// d'un fichier, un identifiant qui voyage dans un fichier d'échange doit rester le même partout.
class Identites {
 public:
  explicit Identites(Base& joueur) : Identites(joueur, QStringLiteral("main")) {}
  // Joueur.mdb attaché à une autre connexion sous ce nom de schéma (data/Attache.h) : ses écritures vont
  // dans la transaction de cette connexion.
  Identites(Base& connexion, const QString& schema);

  // L'identifiant de la fiche, fait (et rangé) s'il n'existe pas encore.
  QString uid(GenreFiche genre, const QString& cle);
  // L'identifiant de la fiche, s'il existe ; rien n'est écrit.
  std::optional<QString> uidExistant(GenreFiche genre, const QString& cle);
  // Toutes les fiches identifiées d'un genre : identifiant → clé, lues d'une seule requête (un import
  // en rapproche des milliers).
  QHash<QString, QString> cles(GenreFiche genre);
  // La clé de la fiche qui porte cet identifiant, si elle existe.
  std::optional<QString> cle(GenreFiche genre, const QString& uid);
  // Donne à la fiche un identifiant venu d'ailleurs (import) ; la fiche qui le portait déjà ici, s'il y
  // en a une autre, le perd, et la fiche en perd un ancien.
  void adopter(GenreFiche genre, const QString& cle, const QString& uid);
  // La fiche change de clé (renommée, changée d'école ou de niveau) et garde son identifiant. Si la
  // nouvelle clé avait déjà un identifiant, il cède la place à celui de la fiche renommée.
  void renommer(GenreFiche genre, const QString& ancienne, const QString& nouvelle);
  // La fiche est supprimée : son identifiant aussi.
  void oublier(GenreFiche genre, const QString& cle);

 private:
  Base& base_;
  QString table_;     // la table Identite, sous son schéma
  QString adoption_;  // le texte d'adopter(), fait une fois : un import l'exécute pour chaque fiche
};

}  // namespace quelvane::data
