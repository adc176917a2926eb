#pragma once

#include "deities/logique/Divinites.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace quelvane::deities {

// Le corps de la fiche d'une divinité, disposé une seule fois pour l'écran `Dieux` et pour sa feuille
// `DieuxImp` : le titre du panthéon `TPanthéon`, le panneau des boîtes, puis sous un filet le panneau
// « Informations Supplémentaires » des lanceurs. Mêmes noms et même place sur les deux ; l'écran seul a
// l'image du symbole `ISymb`. Le panthéon n'est jamais modifiable.
class FormulaireDivinite : public QWidget {
  Q_OBJECT

 public:
  enum class Rendu { Ecran, Feuille };
  FormulaireDivinite(Rendu rendu, QWidget* parent);

  QString texte(const QString& boite) const;
  void fixerTexte(const QString& boite, const QString& texte);
  // Les onze textes, panthéon compris, par nom de boîte.
  TextesDivinite textes() const;
  // Écrit les boîtes nommées ; les autres gardent leur texte.
  void remplir(const TextesDivinite& textes);

  QWidget* boite(const QString& nom) const { return boites_.value(nom); }
  // L'image du symbole (écran seulement, sinon nullptr).
  QLabel* symbole() const { return symbole_; }
  // Montre l'image de ce fichier ; un fichier illisible laisse l'image vide.
  void montrerSymbole(const QString& fichier);
  const QString& fichierSymbole() const { return fichierSymbole_; }

 private:
  Rendu rendu_;
  QHash<QString, QWidget*> boites_;
  QLabel* symbole_ = nullptr;
  QString fichierSymbole_;
};

}  // namespace quelvane::deities
