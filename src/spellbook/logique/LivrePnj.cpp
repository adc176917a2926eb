#include "spellbook/logique/LivrePnj.h"

#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/TablesLivre.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelvane::spellbook {

namespace {

// Un sort possible : la première ligne de son nom, son niveau et toutes ses écoles.
struct Candidat {
  qint64 rowid = 0;
  int niveau = 0;
  QString nom;
  QStringList ecoles;
  bool deLEcole = false;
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
  // est un seul sort, au niveau de sa première ligne.
  std::vector<Candidat> candidats;
  QHash<QString, std::size_t> indexDuNom;
  try {
    SQLite::Statement requete(sorts.moteur(),
                              "SELECT rowid, Sort, Niveau, Ecole FROM Magicien WHERE Niveau >= 1 AND Niveau <= ?1 "
                              "ORDER BY rowid");
    requete.bind(1, niveauMax);
    while (requete.executeStep()) {
      if (requete.getColumn(1).isNull()) continue;
      const QString nom = QString::fromUtf8(requete.getColumn(1).getText());
      const QString ecole = QString::fromUtf8(requete.getColumn(3).getText());
      const auto it = indexDuNom.constFind(nom);
      if (it != indexDuNom.constEnd()) {
        candidats[*it].ecoles << ecole;
        continue;
      }
      const double niveau = requete.getColumn(2).getDouble();
      // Un niveau qui n'est pas entier n'a pas d'emplacement : le sort n'entre pas.
      if (niveau != std::floor(niveau)) continue;
      indexDuNom.insert(nom, candidats.size());
      candidats.push_back({requete.getColumn(0).getInt64(), static_cast<int>(niveau), nom, {ecole}, false});
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }

  // Les sorts permis, rangés par niveau dans l'ordre de la table.
  std::vector<std::vector<std::size_t>> parNiveau(static_cast<std::size_t>(niveauMax));
  for (std::size_t i = 0; i < candidats.size(); ++i) {
    Candidat& c = candidats[i];
    if (ecoleOpposee(pnj, c.ecoles, regles)) continue;
    c.deLEcole = deLEcoleDuSpecialiste(pnj, c.ecoles);
    parNiveau[static_cast<std::size_t>(c.niveau - 1)].push_back(i);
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
    data::Jeu jeu = sorts.ligne(QStringLiteral("Magicien"), candidats[c.candidat].rowid);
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
      ajouterAuLivre(livre, sources[i], candidats[choisis[i].candidat].ecoles, choisis[i].cout, neuf);
  });
  etat.totpage = neuf.totpage;
  etat.ecole = neuf.ecole;
  etat.nbPage = choisis.empty() ? 0 : choisis.back().cout;
  return resultat;
}

}  // namespace quelvane::spellbook
