#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace quelvane::ui {

class Ecran;

// Ce qu'une fiche tient de non enregistré : le texte de chacune de ses boîtes (par objectName) est
// retenu quand la fiche vient d'être remplie ou enregistrée, puis comparé au texte du moment. Une
// comparaison plutôt qu'un signal : retaper le texte d'origine n'est pas un changement.
class SuiviChangements {
 public:
  void retenir(const QWidget* racine);
  bool change(const QWidget* racine) const;

 private:
  static QHash<QString, QString> textes(const QWidget* racine);
  QHash<QString, QString> retenus_;
};

// À la fermeture d'une fiche changée : « Enregistrer » (la fiche ne se ferme que si `enregistrer`
// réussit), « Abandonner » (les changements sont perdus) ou « Annuler » (la fiche reste ouverte).
// Vrai si la fiche peut se fermer. `quoi` dit ce qui serait perdu (« Le sort « X » »).
bool accepterFermetureFiche(Ecran* fiche, const QString& quoi, const std::function<bool()>& enregistrer);

// Un nom vide ou fait d'espaces ne s'enregistre pas : le refus en français, le focus dans la boîte.
// Vrai si le nom est refusé.
bool refuserNomVide(QWidget* parent, QWidget* boite, const QString& legende, const QString& quoi);

}  // namespace quelvane::ui
