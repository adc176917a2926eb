#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace quelvane::data {

class Base;
class Requete;

struct LigneEnregistree {
  qint64 rowid = 0;
  QVariantList valeurs;
  bool supprimee = false;
};

// Enregistrements à la manière d'une feuille de réponses dynamique : des lignes lues à
// l'ouverture, une position courante, et pour un jeu sur une table, l'écriture ligne à ligne.
// Ses lignes sont lues en entier à l'ouverture : il montre la table telle qu'elle était alors, quoi que
// sa base écrive ensuite.
class Enregistrements {
 public:
  Enregistrements() = default;

  bool fin() const;  // vraie après la dernière ligne, ou sans ligne
  bool vide() const;
  int nombre() const;  // lignes présentes (les supprimées ne comptent plus)
  void premier();
  void suivant();
  void avancer(int n);

  const QStringList& champs() const { return champs_; }
  bool aChamp(const QString& nom) const;
  // Valeur du champ de la ligne courante ; nulle si elle manque.
  QVariant champ(const QString& nom) const;
  // Texte du champ ; vide pour une valeur nulle.
  QString texte(const QString& nom) const;
  // L'identifiant de la ligne courante dans sa table (0 sans ligne ou pour une requête) ; celui de la
  // dernière ligne écrite par valider().
  qint64 rowid() const;
  qint64 rowidEcrit() const { return rowidEcrit_; }

  // Écriture : ajouter() ou modifier(), puis ecrire() champ par champ, puis valider().
  bool modifiable() const { return !table_.isEmpty(); }
  void ajouter();
  void modifier();
  void ecrire(const QString& nom, const QVariant& valeur);
  void valider();
  void annuler();
  // Supprime la ligne courante dans la base, aussitôt ; la position reste sur la ligne supprimée
  // jusqu'au prochain déplacement.
  void supprimer();

 private:
  friend class Base;

  using Ligne = LigneEnregistree;
  enum class Edition { Aucune, Ajout, Modification };

  void charger(Requete& requete, bool avecRowid);
  int indexChamp(const QString& nom) const;
  const Ligne* courante() const;
  void sauterSupprimees();

  Base* base_ = nullptr;
  QString table_;
  QStringList champs_;
  std::vector<Ligne> lignes_;
  std::size_t position_ = 0;
  Edition edition_ = Edition::Aucune;
  QVariantList tampon_;
  std::vector<bool> ecrits_;
  qint64 rowidEcrit_ = 0;
};

}  // namespace quelvane::data
