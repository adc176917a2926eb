// La recherche des sorts à 1x, 10x et 100x les données de référence (environ 60 000 lignes à 100x) :
// chaque frappe doit répondre en moins d'une image (16 ms) à 100x. Plancher, mesuré dans le même
// passage : le même résultat par le plus simple, une entrée par sort (les lignes d'un même sort réunies,
// comme la recherche les montre), son texte déjà plié (sans casse, sans accent, ligatures ouvertes),
// parcourue une fois par QString::contains, les filtres testés sur des champs déjà lus, dans un ordre
// rangé d'avance. Avant de mesurer, le plancher et le programme doivent trouver les mêmes sorts.
// La lecture de l'index, faite une fois en arrière-plan, et l'avis d'une fiche enregistrée sont
// mesurés à part.
#include "catalogue/logique/FicheSort.h"
#include "catalogue/logique/RechercheIndex.h"
#include "catalogue/logique/RechercheTexte.h"
#include "data/Base.h"
#include "support/Generateur.h"
#include "support/Mesure.h"

#include <QCollator>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>

namespace {

using quelvane::catalogue::ColonneRecherche;
using quelvane::catalogue::FiltresRecherche;
using quelvane::catalogue::GenreSort;
using quelvane::catalogue::IndexRecherche;
using quelvane::catalogue::SortIndexe;
using quelvane::catalogue::TriRecherche;
using quelvane::data::Base;
namespace mesure = quelvane::mesure;

// Ce que le plancher sait de chaque sort, lu une fois.
struct EntreePlancher {
  QString nom;    // plié
  QString texte;  // le nom et les autres champs, pliés, bout à bout
  GenreSort genre = GenreSort::Mage;
  bool aNiveau = false;
  double niveau = 0;
  bool materielle = false;
};

struct Donnees {
  QTemporaryDir dossier;
  std::unique_ptr<Base> base;
  std::unique_ptr<IndexRecherche> index;
  std::vector<EntreePlancher> entrees;
  std::vector<int> ordreNom;  // les entrées rangées par nom dans l'ordre français

  explicit Donnees(int facteur) {
    if (!mesure::fabriquerDossierDonnees(dossier.path(), facteur)) std::abort();
    base = Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")), Base::Acces::Lecture);
    index = IndexRecherche::construire(*base);
    using quelvane::catalogue::formeRecherche;
    for (int i = 0; i < index->nombre(); ++i) {
      const SortIndexe& s = index->sort(i);
      EntreePlancher e;
      e.nom = formeRecherche(s.nom);
      e.texte = e.nom;
      QStringList autres{s.portee, s.ti, s.duree, s.zone, s.jp, s.discretion, s.knockdown, s.critique, s.compo, s.ref};
      autres << s.categories;
      if (s.genre == GenreSort::Pretre && quelvane::catalogue::dieuAffiche(s.dieux)) autres << s.dieux;
      for (const QString& a : autres)
        if (!a.isEmpty()) e.texte += u'\n' + formeRecherche(a);
      e.genre = s.genre;
      e.aNiveau = !s.niveau.isNull();
      e.niveau = s.niveau.toDouble();
      for (const QString& mot : formeRecherche(s.elts).split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts))
        if (mot.contains(u'm') && std::all_of(mot.begin(), mot.end(), [](QChar c) { return c == u'v' || c == u's' || c == u'm'; }))
          e.materielle = true;
      entrees.push_back(std::move(e));
    }
    QCollator francais{QLocale(QLocale::French)};
    francais.setCaseSensitivity(Qt::CaseInsensitive);
    ordreNom.resize(entrees.size());
    std::iota(ordreNom.begin(), ordreNom.end(), 0);
    std::stable_sort(ordreNom.begin(), ordreNom.end(),
                     [&](int a, int b) { return francais.compare(index->sort(a).nom, index->sort(b).nom) < 0; });
    std::fprintf(stderr, "%dx : %d sorts indexés\n", facteur, index->nombre());
  }
};

Donnees& donnees(int facteur) {
  static std::map<int, std::unique_ptr<Donnees>> d;
  auto& p = d[facteur];
  if (!p) p = std::make_unique<Donnees>(facteur);
  return *p;
}

// Le plancher : un parcours des entrées rangées, le texte plié une fois.
std::vector<int> plancher(const Donnees& d, const QString& tape, const FiltresRecherche& f) {
  const QString aiguille = quelvane::catalogue::requeteRecherche(tape);
  std::vector<int> trouves;
  for (const int i : d.ordreNom) {
    const EntreePlancher& e = d.entrees[static_cast<std::size_t>(i)];
    if (!(f.texteIntegral ? e.texte : e.nom).contains(aiguille)) continue;
    if (f.genre && e.genre != *f.genre) continue;
    if ((f.niveauMin || f.niveauMax) &&
        (!e.aNiveau || (f.niveauMin && e.niveau < *f.niveauMin) || (f.niveauMax && e.niveau > *f.niveauMax)))
      continue;
    if (f.materielle && !e.materielle) continue;
    trouves.push_back(i);
  }
  return trouves;
}

void frappe(const std::string& action, int facteur, const QString& tape, FiltresRecherche filtres, TriRecherche tri) {
  mesure::Reglage reglage;
  reglage.plafond = 16;  // l'objectif est en temps : moins d'une image à 100x
  mesure::paire(
      action, mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        Donnees& d = donnees(facteur);
        std::vector<int> attendu = plancher(d, tape, filtres), rendu = d.index->chercher(tape, filtres, tri);
        std::sort(attendu.begin(), attendu.end());
        std::sort(rendu.begin(), rendu.end());
        if (attendu != rendu) {
          etat.SkipWithError("le plancher ne trouve pas les mêmes sorts que le programme");
          return;
        }
        for (auto _ : etat) benchmark::DoNotOptimize(d.index->chercher(tape, filtres, tri));
        etat.counters["trouves"] = static_cast<double>(rendu.size());
      },
      [=](benchmark::State& etat) {
        Donnees& d = donnees(facteur);
        std::size_t n = 0;
        for (auto _ : etat) {
          const std::vector<int> r = plancher(d, tape, filtres);
          n = r.size();
          benchmark::DoNotOptimize(r.data());
        }
        etat.counters["trouves"] = static_cast<double>(n);
      },
      reglage);
}

void BM_AvisEnregistrement(benchmark::State& etat) {
  Donnees& d = donnees(100);
  const qint64 ligne = d.base->valeur(QStringLiteral("SELECT rowid FROM Magicien WHERE Sort = 'Boule de feu #50'"))
                           .toLongLong();
  for (auto _ : etat) d.index->relireLigne(*d.base, GenreSort::Mage, ligne);
  etat.counters["sorts"] = d.index->nombre();
}

void BM_ConstructionIndex(benchmark::State& etat) {
  Donnees& d = donnees(100);
  for (auto _ : etat) {
    auto index = IndexRecherche::construire(*d.base);
    benchmark::DoNotOptimize(index.get());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    frappe("recherche-e", f, QStringLiteral("e"), {}, {});
    frappe("recherche-boule", f, QStringLiteral("boule"), {}, {});
    frappe("recherche-eclair-accent", f, QStringLiteral("éclair"), {}, {});
    FiltresRecherche filtres;
    filtres.genre = GenreSort::Pretre;
    filtres.niveauMin = 2;
    filtres.niveauMax = 5;
    filtres.materielle = true;
    frappe("recherche-e-filtres", f, QStringLiteral("e"), filtres, {ColonneRecherche::Categories, true});
    FiltresRecherche integral;
    integral.texteIntegral = true;
    frappe("recherche-guano-texte-integral", f, QStringLiteral("guano"), integral, {});
  }
  // Hors du tableau : une fois par enregistrement et une fois par ouverture de la recherche.
  benchmark::RegisterBenchmark("avis-enregistrement/100x", BM_AvisEnregistrement)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("construction-index/100x", BM_ConstructionIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
  return mesure::lancer(argc, argv);
}
