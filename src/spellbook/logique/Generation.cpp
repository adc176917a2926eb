#include "spellbook/logique/Generation.h"

#include "spellbook/logique/TablesLivre.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QHash>
#include <QSet>

#include <vector>

namespace quelvane::spellbook {

namespace {

struct LigneIntervalle {
  qint64 rowid;
  int nom;  // index du nom dans la liste des noms distincts
  double niveau;
};

struct Choisi {
  qint64 rowid;
  int cout;
};

}  // namespace

Generation genererLivre(data::Base& sorts, data::Base& livre, int niveauMin, int niveauMax, int taille,
                        SourceHasard& hasard, EtatLivres& etat) {
  Generation resultat;
  // Une seule lecture de l'intervalle, dans l'ordre de la table : les tirages se font ensuite en
  // mémoire, sans requête par tirage.
  std::vector<LigneIntervalle> lignes;
  QStringList noms;           // noms distincts, casse comprise
  QHash<QString, int> index;  // nom -> index dans noms
  try {
    SQLite::Statement requete(sorts.moteur(),
                              "SELECT rowid, Sort, Niveau FROM Magicien WHERE Niveau >= ?1 AND Niveau <= ?2");
    requete.bind(1, niveauMin);
    requete.bind(2, niveauMax);
    while (requete.executeStep()) {
      const SQLite::Column sort = requete.getColumn(1);
      const QString nom = QString::fromUtf8(sort.getText(), sort.getBytes());
      auto it = index.constFind(nom);
      if (it == index.cend()) {
        it = index.insert(nom, static_cast<int>(noms.size()));
        noms << nom;
      }
      lignes.push_back({requete.getColumn(0).getInt64(), *it, requete.getColumn(2).getDouble()});
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }
  resultat.nombre = static_cast<int>(lignes.size());

  // Les noms déjà dans le livre (le choix l'a vidé, mais la règle est la même).
  std::vector<bool> dansLeLivre(noms.size(), false);
  qsizetype restants = noms.size();
  for (const LigneLivre& l : lignesDuLivre(livre)) {
    const auto it = index.constFind(l.sort);
    if (it != index.cend() && !dansLeLivre[*it]) {
      dansLeLivre[*it] = true;
      --restants;
    }
  }

  std::vector<Choisi> choisis;
  int total = 0;
  resultat.fin = lignes.empty() ? Generation::Fin::IntervalleVide : Generation::Fin::IntervalleEpuise;
  while (restants > 0) {
    const int k = tirageDe1A(static_cast<int>(lignes.size()), hasard.tirer());
    const LigneIntervalle& tiree = lignes[static_cast<std::size_t>(k - 1)];
    const int cout = coutEnPages(tiree.niveau, hasard.tirer());
    ++resultat.tirages;
    if (total + cout > taille) {
      resultat.fin = Generation::Fin::SortTropGros;
      break;
    }
    if (dansLeLivre[static_cast<std::size_t>(tiree.nom)]) continue;
    dansLeLivre[static_cast<std::size_t>(tiree.nom)] = true;
    --restants;
    total += cout;
    choisis.push_back({tiree.rowid, cout});
  }

  // Les sorts choisis : leurs lignes entières et toutes leurs écoles (une lecture pour tous),
  // puis l'écriture du livre d'un seul coup.
  std::vector<LigneSort> sources;
  sources.reserve(choisis.size());
  QStringList nomsChoisis;
  for (const Choisi& c : choisis) {
    data::Jeu jeu = sorts.ligne(QStringLiteral("Magicien"), c.rowid);
    if (jeu.vide()) throw data::ErreurBase(QStringLiteral("L'enregistrement n'existe plus dans la base"));
    sources.push_back(ligneDepuisJeu(jeu));
    nomsChoisis << sources.back().value(QStringLiteral("Sort")).toString();
  }
  const QHash<QString, QStringList> ecoles = etat.ouvert ? QHash<QString, QStringList>() : ecolesDesNoms(sorts, nomsChoisis);
  etat.totpage = 0;
  livre.transaction([&] {
    for (std::size_t i = 0; i < choisis.size(); ++i)
      ajouterAuLivre(livre, sources[i], ecoles.value(nomsChoisis[static_cast<qsizetype>(i)]), choisis[i].cout, etat);
  });
  etat.nbPage = choisis.empty() ? 0 : choisis.back().cout;
  resultat.ajoutes = static_cast<int>(choisis.size());
  return resultat;
}

}  // namespace quelvane::spellbook
