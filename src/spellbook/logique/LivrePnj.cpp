#include "spellbook/logique/LivrePnj.h"

#include "data/Curseur.h"

#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/TablesLivre.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelvane::spellbook {

namespace {

// Un sort possible : la première ligne de son nom, son niveau et ses écoles (par leur numéro parmi les
// écoles distinctes lues) ; le nom reste dans les octets lus, converti seulement s'il est choisi.
struct Candidat {
  qint64 rowid = 0;
  int niveau = 0;
  int ecole = 0;
  std::vector<int> autresEcoles;
  bool opposee = false;
  bool deLEcole = false;
  bool exclu = false;
};

std::optional<QString> refusDeLaDemande(const DemandePnj& d, const profils::TablesRegles& regles) {
  if (d.niveau < profils::kNiveauLanceurMin || d.niveau > profils::kNiveauLanceurMax)
    return QStringLiteral("Le niveau doit être un nombre de %1 à %2.").arg(profils::kNiveauLanceurMin).arg(profils::kNiveauLanceurMax);
  if (d.intelligence < regles.intelligenceMinimaleMage() || !regles.intelligence(d.intelligence))
    return QStringLiteral("Un magicien doit avoir au moins %1 en Intelligence (ici %2).")
        .arg(regles.intelligenceMinimaleMage())
        .arg(d.intelligence);
  if (!d.ecole.isEmpty() && !regles.specialiteDeLEcole(d.ecole))
    return QStringLiteral("« %1 » n'est l'école d'aucun magicien spécialiste.").arg(d.ecole);
  if (d.taille < 1) return QStringLiteral("Le livre doit avoir des pages.");
  return std::nullopt;
}

}  // namespace

LivrePnj genererLivrePnj(data::Base& sorts, data::Base& livre, const DemandePnj& demande, SourceHasard& hasard,
                         EtatLivres& etat, const profils::TablesRegles& regles) {
  LivrePnj resultat;
  if ((resultat.refus = refusDeLaDemande(demande, regles))) return resultat;

  profils::Profil pnj;
  pnj.classe = demande.ecole.isEmpty() ? profils::Classe::Mage : profils::Classe::Specialiste;
  pnj.ecole = demande.ecole;
  pnj.niveau = demande.niveau;
  pnj.intelligence = demande.intelligence;
  const profils::LigneIntelligence intelligence = *regles.intelligence(demande.intelligence);
  const profils::Progression progression = *regles.progressionMage(demande.niveau);
  int niveauMax = 0;
  for (int n = 1; n <= std::min(intelligence.niveauMax, profils::kNiveauSortMax); ++n)
    if (progression[static_cast<std::size_t>(n - 1)] > 0) niveauMax = n;

  // Une seule lecture des lignes des niveaux lançables ; un nom de plusieurs lignes (plusieurs écoles)
  // est un seul sort, au niveau de sa première ligne. Les écoles distinctes sont peu nombreuses : chacune
  // n'est convertie et comparée aux règles qu'une fois.
  std::vector<Candidat> candidats;
  std::unordered_map<std::string_view, std::size_t> indexDuNom;
  indexDuNom.reserve(static_cast<std::size_t>(
      std::max<qint64>(0, sorts.valeur(QStringLiteral("SELECT max(rowid) FROM Magicien")).toLongLong())));
  // Les écoles distinctes, cherchées par leurs octets : une dizaine, qu'un parcours trouve plus vite
  // qu'une table de hachage.
  std::vector<std::string> octetsDesEcoles;
  QStringList ecoles;
  std::vector<char> ecoleOpposee, ecoleDuSpecialiste;
  auto numeroDeLEcole = [&](const char* texte, int octets) {
    const std::string_view vue(texte, static_cast<std::size_t>(octets));
    for (std::size_t i = 0; i < octetsDesEcoles.size(); ++i)
      if (octetsDesEcoles[i] == vue) return static_cast<int>(i);
    octetsDesEcoles.emplace_back(vue);
    ecoles << QString::fromUtf8(texte, octets);
    ecoleOpposee.push_back(spellbook::ecoleOpposee(pnj, {ecoles.last()}, regles) ? 1 : 0);
    ecoleDuSpecialiste.push_back(deLEcoleDuSpecialiste(pnj, {ecoles.last()}) ? 1 : 0);
    return static_cast<int>(octetsDesEcoles.size() - 1);
  };
  // Les noms lus, bout à bout dans des blocs qui ne bougent plus : l'index les cite sans les recopier.
  std::vector<std::unique_ptr<char[]>> blocs;
  std::size_t placeLibre = 0;
  constexpr std::size_t kBloc = 1 << 16;
  auto garder = [&](std::string_view nom) {
    if (nom.size() > kBloc) {
      blocs.push_back(std::make_unique<char[]>(nom.size()));
      std::copy(nom.begin(), nom.end(), blocs.back().get());
      placeLibre = 0;
      return std::string_view(blocs.back().get(), nom.size());
    }
    if (blocs.empty() || placeLibre < nom.size()) {
      blocs.push_back(std::make_unique<char[]>(kBloc));
      placeLibre = kBloc;
    }
    char* debut = blocs.back().get() + (kBloc - placeLibre);
    std::copy(nom.begin(), nom.end(), debut);
    placeLibre -= nom.size();
    return std::string_view(debut, nom.size());
  };
  data::Curseur requete(
      sorts, QStringLiteral("SELECT rowid, Sort, Niveau, Ecole FROM Magicien WHERE Niveau >= 1 AND Niveau <= ?1 ORDER BY rowid"));
  requete.lier(1, static_cast<qint64>(niveauMax));
  while (requete.pas()) {
    if (requete.nul(1)) continue;
    const QByteArray ecole = requete.octetsBruts(3);
    const int numero = numeroDeLEcole(ecole.isNull() ? "" : ecole.constData(), static_cast<int>(ecole.size()));
    const QByteArray nom = requete.octetsBruts(1);
    const std::string_view vue(nom.isNull() ? "" : nom.constData(), static_cast<std::size_t>(nom.size()));
    const auto it = indexDuNom.find(vue);
    if (it != indexDuNom.end()) {
      candidats[it->second].autresEcoles.push_back(numero);
      continue;
    }
    Candidat& c = candidats.emplace_back();
    c.rowid = requete.entier(0);
    const double niveau = requete.reel(2);
    // Un niveau qui n'est pas entier n'a pas d'emplacement : le sort n'entre pas.
    c.exclu = niveau != std::floor(niveau);
    c.niveau = static_cast<int>(niveau);
    c.ecole = numero;
    indexDuNom.emplace(garder(vue), candidats.size() - 1);
  }
  auto ecolesDe = [&](const Candidat& c) {
    QStringList liste{ecoles[c.ecole]};
    for (int e : c.autresEcoles) liste << ecoles[e];
    return liste;
  };

  // Les sorts permis, rangés par niveau dans l'ordre de la table.
  std::vector<std::vector<std::size_t>> parNiveau(static_cast<std::size_t>(niveauMax));
  for (std::size_t i = 0; i < candidats.size(); ++i) {
    Candidat& c = candidats[i];
    c.opposee = ecoleOpposee[static_cast<std::size_t>(c.ecole)] != 0;
    c.deLEcole = ecoleDuSpecialiste[static_cast<std::size_t>(c.ecole)] != 0;
    for (int e : c.autresEcoles) {
      c.opposee = c.opposee || ecoleOpposee[static_cast<std::size_t>(e)] != 0;
      c.deLEcole = c.deLEcole || ecoleDuSpecialiste[static_cast<std::size_t>(e)] != 0;
    }
    if (!c.opposee && !c.exclu) parNiveau[static_cast<std::size_t>(c.niveau - 1)].push_back(i);
  }

  // Combien de sorts pour chaque niveau, tirés d'abord, du 1er niveau au plus haut.
  const int supplement = pnj.classe == profils::Classe::Specialiste ? regles.sortsDePlusSpecialiste() : 0;
  int tours = 0;
  for (int n = 1; n <= niveauMax; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    int voulus = progression[i] + supplement + tirageDe1A(3, hasard.tirer()) - 1;
    if (intelligence.maxParNiveau) voulus = std::min(voulus, *intelligence.maxParNiveau);
    voulus = std::min(voulus, static_cast<int>(parNiveau[i].size()));
    resultat.voulus[i] = voulus;
    tours = std::max(tours, voulus);
  }

  // Les tirages, un sort par niveau et par tour, pour que chaque niveau ait ses premiers sorts avant
  // les suivants ; le premier sort de chaque niveau d'un spécialiste est de son école, s'il y en a.
  struct Choisi {
    std::size_t candidat;
    int cout;
  };
  std::vector<Choisi> choisis;
  for (int tour = 0; tour < tours && !resultat.pagesPleines; ++tour) {
    for (int n = 1; n <= niveauMax; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      if (resultat.ecrits[i] >= resultat.voulus[i]) continue;
      std::vector<std::size_t>& restants = parNiveau[i];
      std::vector<std::size_t> ecole;
      if (tour == 0 && supplement > 0)
        for (std::size_t k = 0; k < restants.size(); ++k)
          if (candidats[restants[k]].deLEcole) ecole.push_back(k);
      const std::size_t k = ecole.empty()
                                ? static_cast<std::size_t>(tirageDe1A(static_cast<int>(restants.size()), hasard.tirer()) - 1)
                                : ecole[static_cast<std::size_t>(tirageDe1A(static_cast<int>(ecole.size()), hasard.tirer()) - 1)];
      const std::size_t tire = restants[k];
      restants.erase(restants.begin() + static_cast<std::ptrdiff_t>(k));
      const int cout = coutEnPages(candidats[tire].niveau, hasard.tirer());
      if (resultat.pages + cout > demande.taille) {
        resultat.pagesPleines = true;
        break;
      }
      resultat.pages += cout;
      ++resultat.ecrits[i];
      choisis.push_back({tire, cout});
    }
  }

  // Les lignes entières des sorts choisis, puis le livre écrit d'un seul coup. Toutes les écoles de
  // chaque sort y sont écrites : c'est un livre neuf, pas un livre ouvert.
  std::vector<LigneSort> sources;
  sources.reserve(choisis.size());
  for (const Choisi& c : choisis) {
    data::Enregistrements jeu = sorts.ligne(QStringLiteral("Magicien"), candidats[c.candidat].rowid);
    if (jeu.vide()) throw data::ErreurBase(QStringLiteral("L'enregistrement n'existe plus dans la base"));
    sources.push_back(ligneDepuisJeu(jeu));
  }
  EtatLivres neuf = etat;
  neuf.ouvert = false;
  neuf.totpage = 0;
  livre.transaction([&] {
    viderLivre(livre);
    fixerTailleLivre(livre, demande.taille);
    for (std::size_t i = 0; i < choisis.size(); ++i)
      ajouterAuLivre(livre, sources[i], ecolesDe(candidats[choisis[i].candidat]), choisis[i].cout, neuf);
  });
  etat.totpage = neuf.totpage;
  etat.ecole = neuf.ecole;
  etat.nbPage = choisis.empty() ? 0 : choisis.back().cout;
  return resultat;
}

}  // namespace quelvane::spellbook
