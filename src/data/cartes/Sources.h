#pragma once

#include "data/Base.h"
#include "data/cartes/Cartes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// Les sources de cartes : chacune rend un JeuCartes (les sorts et leurs notes). Le livre enregistré ou
// en cours, la liste de prêtre validée ; les résultats d'une recherche et un seul sort viennent du
// catalogue (catalogue/logique/CartesSorts.h). Toute autre sélection n'a qu'à rendre le même type.
namespace quelvane::data::cartes {

// Les notes du joueur retrouvées par sort : nom (sans casse) et niveau, toutes écoles (sphères)
// réunies, puisqu'un livre ou une liste réunit les lignes d'un même sort.
class NotesParSort {
 public:
  NotesParSort() = default;  // aucune note
  // Lit une fois toutes les notes de Joueur.mdb. Lève ErreurBase.
  explicit NotesParSort(Base& joueur);
  // Les notes de ce sort, chacune une fois, séparées par une ligne vide ; vide s'il n'en a pas.
  QString notes(SortCarte::Genre genre, const QString& nom, const QVariant& niveau) const;

 private:
  QHash<QString, QStringList> parSort_;
};

// Le livre de TempLivre (Livre.mdb, ou un livre de Sauve/ : même table), par niveau puis nom.
JeuCartes cartesDuLivre(Base& livre, const QString& titre, const NotesParSort& notes);
// Un livre enregistré, ouvert à part en lecture seule ; son titre est le nom du livre. Lève ErreurBase.
JeuCartes cartesDuLivreEnregistre(const QString& chemin, const NotesParSort& notes);
// La liste de prêtre validée (TempMajeur, TempMineur, TempDieu de Liste.mdb) : un sort présent dans
// plusieurs tables n'a qu'une carte, avec toutes ses sphères ; par niveau puis nom.
JeuCartes cartesDeLaListe(Base& liste, const NotesParSort& notes);

}  // namespace quelvane::data::cartes
