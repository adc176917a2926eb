#include "spellbook/logique/Generation.h"

#include "spellbook/logique/TablesLivre.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QHash>
#include <QSet>

#include <string>
#include <unordered_map>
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
  std::unordered_map<std::string, int> index;  // nom exact (UTF-8) -> index du nom distinct
  try {
    SQLite::Statement requete(sorts.moteur(),
                              "SELECT rowid, Sort, Niveau FROM Magicien WHERE Niveau >= ?1 AND Niveau <= ?2");
    requete.bind(1, niveauMin);
    requete.bind(2, niveauMax);
    std::string octets;
    while (requete.executeStep()) {
      const SQLite::Column sort = requete.getColumn(1);
      octets.assign(sort.getText(), static_cast<std::size_t>(sort.getBytes()));
      auto it = index.find(octets);
      if (it == index.end()) it = index.emplace(octets, static_cast<int>(index.size())).first;
      lignes.push_back({requete.getColumn(0).getInt64(), it->second, requete.getColumn(2).getDouble()});
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }
  resultat.nombre = static_cast<int>(lignes.size());

  // Les noms déjà dans le livre (le choix l'a vidé, mais la règle est la même).
  std::vector<bool> dansLeLivre(index.size(), false);
  std::size_t restants = index.size();
  for (const LigneLivre& l : lignesDuLivre(livre)) {
    const auto it = index.find(l.sort.toStdString());
    if (it != index.end() && !dansLeLivre[static_cast<std::size_t>(it->second)]) {
      dansLeLivre[static_cast<std::size_t>(it->second)] = true;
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
