#include "spellbook/logique/Generation.h"

#include "spellbook/logique/TablesLivre.h"

#include "data/Curseur.h"

#include <QHash>
#include <QSet>

#include <string>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quelvane::spellbook {

namespace {

struct LigneIntervalle {
  qint64 rowid;
  std::size_t debut, taille;  // le nom, dans les octets lus
  double niveau;
};

struct Choisi {
  qint64 rowid;
  int cout;
};

Generation genererSousLecture(data::Base& sorts, data::Base& livre, int niveauMin, int niveauMax, int taille,
                              SourceHasard& hasard, EtatLivres& etat) {
  Generation resultat;
  // Une seule lecture de l'intervalle, dans l'ordre de la table : les tirages se font ensuite en
  // mémoire, sans requête par tirage. Les noms sont gardés bout à bout, tels que lus.
  std::vector<LigneIntervalle> lignes;
  std::string octets;
  {
    data::Curseur requete(sorts, QStringLiteral("SELECT rowid, Sort, Niveau FROM Magicien WHERE Niveau >= ?1 AND Niveau <= ?2"));
    requete.lier(1, static_cast<qint64>(niveauMin));
    requete.lier(2, static_cast<qint64>(niveauMax));
    while (requete.pas()) {
      const QByteArray sort = requete.octetsBruts(1);
      const auto taille = static_cast<std::size_t>(sort.size());
      lignes.push_back({requete.entier(0), octets.size(), taille, requete.reel(2)});
      octets.append(sort.constData(), taille);
    }
  }
  resultat.nombre = static_cast<int>(lignes.size());
  auto nomDe = [&](const LigneIntervalle& l) { return std::string_view(octets).substr(l.debut, l.taille); };

  // Les noms du livre, casse comprise (le choix l'a vidé, mais la règle est la même).
  std::unordered_set<std::string> dansLeLivre;
  for (const LigneLivre& l : lignesDuLivre(livre)) dansLeLivre.insert(l.sort.toStdString());
  auto pris = [&](std::string_view nom) { return dansLeLivre.count(std::string(nom)) > 0; };
  // Les noms de l'intervalle pas encore dans le livre, comptés exactement au premier tirage d'un nom
  // déjà pris (avant, il en reste forcément un : celui qu'on vient de tirer), puis tenus à jour.
  std::optional<std::size_t> restants;
  auto compterRestants = [&] {
    std::unordered_set<std::string_view> libres;
    for (const LigneIntervalle& l : lignes)
      if (!pris(nomDe(l))) libres.insert(nomDe(l));
    return libres.size();
  };

  std::vector<Choisi> choisis;
  int total = 0;
  resultat.fin = Generation::Fin::IntervalleVide;
  while (!lignes.empty()) {
    const int k = tirageDe1A(static_cast<int>(lignes.size()), hasard.tirer());
    const LigneIntervalle& tiree = lignes[static_cast<std::size_t>(k - 1)];
    const int cout = coutEnPages(tiree.niveau, hasard.tirer());
    ++resultat.tirages;
    if (total + cout > taille) {
      resultat.fin = Generation::Fin::SortTropGros;
      break;
    }
    const std::string_view nom = nomDe(tiree);
    if (pris(nom)) {
      if (!restants) restants = compterRestants();
      if (*restants == 0) {
        resultat.fin = Generation::Fin::IntervalleEpuise;
        break;
      }
      continue;
    }
    dansLeLivre.insert(std::string(nom));
    if (restants) --*restants;
    total += cout;
    choisis.push_back({tiree.rowid, cout});
  }

  // Les sorts choisis : leurs lignes entières d'une seule requête (un tableau JSON d'entiers écrit ici :
  // QJsonArray les garderait en double) et toutes leurs écoles d'une autre, puis l'écriture du livre.
  QStringList rowids;
  for (const Choisi& c : choisis) rowids << QString::number(c.rowid);
  QHash<qint64, LigneSort> lues;
  data::Enregistrements jeu =
      sorts.selection(QStringLiteral("Magicien"), QStringLiteral("rowid IN (SELECT value FROM json_each(?1))"),
                      {u'[' + rowids.join(u',') + u']'});
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) lues.insert(jeu.rowid(), ligneDepuisJeu(jeu));
  std::vector<LigneSort> sources;
  sources.reserve(choisis.size());
  QStringList nomsChoisis;
  for (const Choisi& c : choisis) {
    const auto lue = lues.constFind(c.rowid);
    if (lue == lues.cend()) throw data::ErreurBase(QStringLiteral("L'enregistrement n'existe plus dans la base"));
    sources.push_back(*lue);
    nomsChoisis << sources.back().value(QStringLiteral("Sort")).toString();
  }
  const QHash<QString, QStringList> ecoles = etat.ouvert ? QHash<QString, QStringList>() : ecolesDesNoms(sorts, nomsChoisis);
  etat.totpage = 0;
  for (std::size_t i = 0; i < choisis.size(); ++i)
    ajouterAuLivre(livre, sources[i], ecoles.value(nomsChoisis[static_cast<qsizetype>(i)]), choisis[i].cout, etat);
  etat.nbPage = choisis.empty() ? 0 : choisis.back().cout;
  resultat.ajoutes = static_cast<int>(choisis.size());
  return resultat;
}

}  // namespace

Generation genererLivre(data::Base& sorts, data::Base& livre, int niveauMin, int niveauMax, int taille,
                        SourceHasard& hasard, EtatLivres& etat) {
  Generation resultat;
  // Toutes les lectures de Sorts.mdb sous une seule transaction, et le livre lu puis écrit sous une
  // autre : une trentaine de requêtes sinon reprennent chacune verrou et en-tête de leur fichier (le
  // double des appels système du moteur).
  sorts.lectures([&] {
    livre.transaction([&] { resultat = genererSousLecture(sorts, livre, niveauMin, niveauMax, taille, hasard, etat); });
  });
  return resultat;
}

}  // namespace quelvane::spellbook
