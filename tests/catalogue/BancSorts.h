#pragma once

// Banc d'essai du catalogue des sorts : le banc commun (support/Banc.h) avec des bases vides où le test
// pose ses sorts, et les gestes du joueur sur les navigateurs et les fiches.
#include "catalogue/FicheSortEcran.h"
#include "catalogue/NavigateurSorts.h"
#include "catalogue/logique/FicheSort.h"
#include "support/Banc.h"

#include <QListWidget>
#include <QTreeWidget>


namespace quelvane::test {

using catalogue::FicheSortEcran;
using catalogue::GenreSort;
using catalogue::NavigateurSorts;

inline QString nomListeCategories(GenreSort genre) {
  return genre == GenreSort::Mage ? QStringLiteral("LEcole") : QStringLiteral("LSphère");
}

// Une ligne de Magicien ou de Prêtre : les champs donnés, le reste vide ("" et non nul), Dieux "0".
inline QVariantMap ligneSort(GenreSort genre, const QString& sort, const QVariant& niveau, const QString& categorie,
                             const QVariantMap& autres = {}) {
  QVariantMap ligne;
  for (const catalogue::ChampFiche& c : catalogue::champsFiche(genre)) ligne[c.champ] = QString();
  if (genre == GenreSort::Pretre) ligne[QStringLiteral("Dieux")] = QStringLiteral("0");
  ligne[QStringLiteral("Sort")] = sort;
  ligne[QStringLiteral("Niveau")] = niveau;
  ligne[catalogue::categorieDuGenre(genre)] = categorie;
  for (auto it = autres.cbegin(); it != autres.cend(); ++it) ligne[it.key()] = it.value();
  return ligne;
}

class BancSorts : public Banc {
 public:
  using Banc::taper;

  qint64 inserer(GenreSort genre, const QVariantMap& ligne) { return insererDans(catalogue::tableDuGenre(genre), ligne); }
  // Les lignes de la table dans l'ordre de leur création, avec leur « rowid ».
  QList<QVariantMap> lignes(GenreSort genre) { return lignesDe(catalogue::tableDuGenre(genre)); }
  QVariantMap ligne(GenreSort genre, qint64 rowid) {
    for (const QVariantMap& l : lignes(genre))
      if (l.value(QStringLiteral("rowid")).toLongLong() == rowid) return l;
    return {};
  }

  // Le navigateur par son bouton du menu principal.
  NavigateurSorts* ouvrirNavigateur(GenreSort genre) {
    ui::Ecran* principal = menu();
    if (!principal) return nullptr;
    cliquer(principal, genre == GenreSort::Mage ? QStringLiteral("SortsMage") : QStringLiteral("SortsPrêtre"));
    return qobject_cast<NavigateurSorts*>(ui::Ecrans::charge(catalogue::nomNavigateur(genre)));
  }

  static QListWidget* categories(NavigateurSorts* nav) {
    return nav->findChild<QListWidget*>(nomListeCategories(nav->genre()));
  }
  static QTreeWidget* sorts(NavigateurSorts* nav) { return nav->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }

  // Clic de la souris sur la catégorie.
  static bool choisirCategorie(NavigateurSorts* nav, const QString& categorie) {
    return cliquerLigne(categories(nav), categorie);
  }
  // Clic de la souris sur un sort de ListView1 ; `double` : double clic.
  static bool choisirSort(NavigateurSorts* nav, const QString& nom, bool doubleClic = false) {
    QTreeWidget* liste = sorts(nav);
    const auto trouves = liste->findItems(nom, Qt::MatchExactly, 0);
    if (trouves.isEmpty()) return false;
    return cliquerElement(liste, trouves.first(), doubleClic);
  }
  // La catégorie, le sort, puis « Ouverture du Sort » : la fiche ouverte, ou nullptr.
  FicheSortEcran* ouvrirSort(NavigateurSorts* nav, const QString& categorie, const QString& nom) {
    if (!choisirCategorie(nav, categorie) || !choisirSort(nav, nom) || !cliquer(nav, QStringLiteral("COuvrir")))
      return nullptr;
    return fiche(nav->genre());
  }
  static FicheSortEcran* fiche(GenreSort genre) {
    return qobject_cast<FicheSortEcran*>(ui::Ecrans::charge(catalogue::nomFiche(genre)));
  }

  // Remplace le texte d'une boîte de la fiche au clavier, comme le joueur.
  static void taper(FicheSortEcran* f, const QString& boite, const QString& texte) {
    QWidget* w = f->formulaire().boite(boite);
    QVERIFY2(w, qPrintable(boite));
    taper(w, texte);
  }

  // Le contenu de ListView1 : « nom|niveau » par ligne, dans l'ordre affiché.
  static QStringList contenu(NavigateurSorts* nav) {
    QStringList t;
    QTreeWidget* liste = sorts(nav);
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
      t << liste->topLevelItem(i)->text(0) + u'|' + liste->topLevelItem(i)->text(1);
    return t;
  }
};

}  // namespace quelvane::test
