#pragma once

#include "data/rapport/Modele.h"

#include <QStringList>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace quelvane::data {
class Base;
}

namespace quelvane::data::rapport {

// Un rapport prêt à imprimer : le modèle et les enregistrements de sa table, lus et triés une fois.
// La mise en page se fait pour chaque appareil (aperçu, imprimante, PDF), à sa résolution et à la
// taille de sa page ; en-tête et pied de page sont peints sur chaque page, les titres des colonnes
// repris en haut de chaque page qui suit la première.
class Rapport {
 public:
  // Lit le modèle, puis ouvre le fichier de données sur une connexion à lui, en lecture seule, le
  // temps de lire la table que le modèle nomme : le programme peut garder sa propre connexion
  // ouverte. Lève ErreurRapport, avec un message français, avant toute impression.
  static Rapport preparer(const QString& cheminModele, const QString& cheminDonnees);
  // Même lecture depuis un modèle déjà analysé et une base ouverte (nomDonnees sert aux messages).
  static Rapport depuis(Modele modele, Base& base, const QString& nomDonnees);

  Rapport(Rapport&&) noexcept;
  Rapport& operator=(Rapport&&) noexcept;
  ~Rapport();

  const QString& titre() const { return modele_.titre; }
  // Le nom du document imprimé (travail d'impression, fichier PDF) : le titre, sauf nom donné.
  QString nom() const { return nom_.isEmpty() ? modele_.titre : nom_; }
  void fixerNom(const QString& nom) { nom_ = nom; }
  bool paysage() const { return modele_.paysage; }
  int nombreEnregistrements() const { return static_cast<int>(lignes_.size()); }
  void fixerDate(const QDate& date) { date_ = date; }
  // Lignes dites sous le titre, pour ce tirage seulement (pour qui, selon quelle règle).
  void ajouterPrecisions(const QStringList& lignes) { precisions_ += lignes; }
  // Ce que dit le rapport quand sa table est vide, à la place du texte du modèle (pourquoi il l'est).
  void fixerTexteVide(const QString& texte) { modele_.vide = texte; }

  // Corps du rapport en HTML (titre, groupes, enregistrements, totaux), chaque valeur échappée.
  QString html() const;
  // Met le rapport en page pour l'appareil et rend son nombre de pages.
  int compterPages(QPagedPaintDevice& appareil) const;
  // Peint toutes les pages sur l'appareil ; faux si l'appareil refuse de peindre.
  bool imprimer(QPagedPaintDevice& appareil) const;

 private:
  struct MiseEnPage;
  struct Element;
  class Dessin;
  Rapport() = default;
  // Le corps en éléments, dans l'ordre : titre, valeurs, titres des colonnes, groupes, enregistrements,
  // totaux. La mise en page et le HTML en viennent tous deux.
  std::vector<Element> elements() const;
  MiseEnPage mettreEnPage(QPagedPaintDevice& appareil) const;
  QString texte(std::size_t ligne, const QString& champ) const;
  QString htmlTitresColonnes() const;

  Modele modele_;
  QHash<QString, int> index_;         // champ -> position dans chaque ligne lue
  std::vector<QVariantList> lignes_;  // dans l'ordre du rapport
  QStringList valeursIsolees_;        // texte de chaque valeur isolée, vide quand elle manque
  QDate date_;
  QStringList precisions_;
  QString nom_;
};

}  // namespace quelvane::data::rapport
