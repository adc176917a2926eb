// Les règles du lanceur au regard de leurs planchers, à 1x, 10x et 100x les données de référence.
// - Le livre au hasard d'un magicien non joueur (illusionniste du 9e niveau, Intelligence 15), contre la
//   simple lecture des lignes des niveaux qu'il lance, autant de tirages et l'écriture d'autant de sorts
//   dans TempLivre, en une transaction ; objectif : 2 fois le plancher.
// - Un sort déposé dans le livre d'un magicien qui a un profil (le livre en cours tient toute la table
//   Magicien) : ce que ses règles en disent, contre le même verdict tiré de deux requêtes nues (les sorts
//   du livre à ce niveau, les sorts manqués) et des tables de règles.
#include "data/Base.h"
#include "profils/logique/Profils.h"
#include "profils/logique/TablesRegles.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/LivrePnj.h"
#include "spellbook/logique/LivreRegle.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace quelvane;

const spellbook::DemandePnj kPnj{9, 15, QStringLiteral("Illusion"), 100};

int sortsEcrits(data::Base& livre) { return livre.valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt(); }

// Plancher : les lignes des niveaux 1 à 5 lues par l'interface C de SQLite et gardées, autant de tirages
// que le livre en fait (un par niveau, un par sort et un pour ses pages), puis les lignes tirées (sans
// doublon) recopiées dans TempLivre par le moteur, en une transaction.
void livrePnjBrut(const mesure::Brut& livre, int sorts, std::uint64_t graine) {
  struct Ligne {
    qint64 rowid;
    std::string sort, ecole;
    double niveau;
  };
  std::vector<Ligne> lignes;
  sqlite3_stmt* lecture =
      livre.preparer("SELECT rowid, Sort, Niveau, Ecole FROM s.Magicien WHERE Niveau >= 1 AND Niveau <= 5 ORDER BY rowid");
  while (sqlite3_step(lecture) == SQLITE_ROW)
    lignes.push_back({sqlite3_column_int64(lecture, 0), mesure::texte(lecture, 1), mesure::texte(lecture, 3),
                      sqlite3_column_double(lecture, 2)});
  sqlite3_finalize(lecture);
  spellbook::HasardSeme hasard(graine);
  for (int n = 0; n < 5; ++n) benchmark::DoNotOptimize(hasard.tirer());
  std::vector<qint64> tires;
  while (static_cast<int>(tires.size()) < sorts && !lignes.empty()) {
    const std::size_t k = static_cast<std::size_t>(spellbook::tirageDe1A(static_cast<int>(lignes.size()), hasard.tirer()) - 1);
    benchmark::DoNotOptimize(hasard.tirer());  // ses pages
    tires.push_back(lignes[k].rowid);
    lignes.erase(lignes.begin() + static_cast<std::ptrdiff_t>(k));
  }
  livre.executer("BEGIN; DELETE FROM TempLivre;");
  sqlite3_stmt* ajout = livre.preparer(
      "INSERT INTO TempLivre(Sort, Niveau, Ecole, \"Réf\", \"Portée\", Elts, \"Durée\", TI, Zeffet, JP, \"Révers\", "
      "\"Discrétion\", Knockdown, Critique, Compo, NbPage) SELECT Sort, Niveau, Ecole, \"Réf\", \"Portée\", Elts, "
      "\"Durée\", TI, Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo, 1 FROM s.Magicien "
      "WHERE rowid = ?1");
  for (const qint64 rowid : tires) {
    sqlite3_bind_int64(ajout, 1, rowid);
    sqlite3_step(ajout);
    sqlite3_reset(ajout);
  }
  sqlite3_finalize(ajout);
  livre.executer("COMMIT");
}

std::unique_ptr<mesure::Brut> livreBrut(int facteur) {
  auto livre = std::make_unique<mesure::Brut>(mesure::fichierDonnees(facteur, "Livre.mdb"), SQLITE_OPEN_READWRITE);
  livre->attacherSorts(mesure::fichierDonnees(facteur, "Sorts.mdb"));
  return livre;
}

void livrePnj(int facteur) {
  mesure::Reglage reglage;
  reglage.objectif = 2;
  // Le nombre de sorts que le programme écrit, pour que le plancher en écrive autant.
  static std::map<int, int> ecrits;
  mesure::paire(
      "livre-pnj-illusionniste-9e", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        auto sorts = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        auto livre = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Livre.mdb"));
        std::uint64_t graine = 1;
        int pages = 0;
        for (auto _ : etat) {
          spellbook::EtatLivres etatLivre;
          spellbook::HasardSeme hasard(graine++);
          const spellbook::LivrePnj l = spellbook::genererLivrePnj(*sorts, *livre, kPnj, hasard, etatLivre);
          pages = l.pages;
          ecrits[facteur] = std::accumulate(l.ecrits.begin(), l.ecrits.end(), 0);
        }
        etat.counters["pages"] = pages;
        etat.counters["sorts"] = ecrits[facteur];
      },
      [=](benchmark::State& etat) {
        const auto livre = livreBrut(facteur);
        auto verification = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Livre.mdb"));
        livrePnjBrut(*livre, ecrits[facteur], 1);
        if (ecrits[facteur] == 0 || sortsEcrits(*verification) != ecrits[facteur]) {
          etat.SkipWithError("le plancher n'écrit pas autant de sorts que le programme");
          return;
        }
        std::uint64_t graine = 1;
        for (auto _ : etat) livrePnjBrut(*livre, ecrits[facteur], graine++);
      },
      reglage);
}

// Le livre en cours : toute la table Magicien, pour un illusionniste du 20e niveau à 18 d'Intelligence
// (pas plus de 18 sorts par niveau), et le sort déposé : un sort d'illusion du 5e niveau.
struct LivreDuMage {
  std::unique_ptr<data::Base> sorts, livre, joueur;
  profils::Profil profil;
  spellbook::SortDuLivre sort;
  explicit LivreDuMage(int facteur) {
    sorts = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"));
    livre = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Livre.mdb"));
    joueur = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Joueur.mdb"));
    auto brut = livreBrut(facteur);
    brut->executer(
        "BEGIN; DELETE FROM TempLivre; INSERT INTO TempLivre(Sort, Niveau, Ecole, NbPage) "
        "SELECT Sort, Niveau, Ecole, 1 FROM s.Magicien; COMMIT;");
    profil.nom = QStringLiteral("Règles %1x").arg(facteur);
    profil.classe = profils::Classe::Specialiste;
    profil.ecole = QStringLiteral("Illusion");
    profil.niveau = 20;
    profil.intelligence = 18;
    if (profils::Profils(*joueur, *sorts).ajouter(profil)) std::abort();
    sort = {QStringLiteral("Sort déposé"), 5, {QStringLiteral("Illusion")}};
  }
};

spellbook::Motif motifBrut(const mesure::Brut& livre, const mesure::Brut& joueur, const profils::Profil& p,
                           const spellbook::SortDuLivre& sort) {
  const profils::TablesRegles& regles = profils::TablesRegles::programme();
  if (spellbook::ecoleOpposee(p, sort.ecoles, regles)) return spellbook::Motif::EcoleOpposee;
  const profils::LigneIntelligence intelligence = *regles.intelligence(*p.intelligence);
  if (sort.niveau > intelligence.niveauMax) return spellbook::Motif::NiveauTropHaut;
  if (intelligence.maxParNiveau) {
    sqlite3_stmt* compte = livre.preparer("SELECT count(DISTINCT Sort) FROM TempLivre WHERE Niveau = ?1");
    sqlite3_bind_double(compte, 1, sort.niveau);
    sqlite3_step(compte);
    const int dejaLa = sqlite3_column_int(compte, 0);
    sqlite3_finalize(compte);
    if (dejaLa >= *intelligence.maxParNiveau) return spellbook::Motif::NiveauPlein;
  }
  sqlite3_stmt* manque = joueur.preparer("SELECT 1 FROM SortManque WHERE Profil = ?1 AND NiveauLanceur >= ?2 AND Sort = ?3");
  mesure::lierTexte(manque, 1, p.uid.toUtf8());
  sqlite3_bind_int(manque, 2, p.niveau);
  mesure::lierTexte(manque, 3, sort.nom.toUtf8());
  const bool manqueDeja = sqlite3_step(manque) == SQLITE_ROW;
  sqlite3_finalize(manque);
  return manqueDeja ? spellbook::Motif::DejaManque : spellbook::Motif::Accepte;
}

void depotSelonLesRegles(int facteur) {
  static std::map<int, std::unique_ptr<LivreDuMage>> livres;
  auto donnees = [facteur]() -> LivreDuMage& {
    auto& l = livres[facteur];
    if (!l) l = std::make_unique<LivreDuMage>(facteur);
    return *l;
  };
  mesure::paire(
      "livre-sort-depose-selon-les-regles", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        LivreDuMage& d = donnees();
        auto verdict = [&] {
          return spellbook::peutCopier(d.profil, spellbook::sortsDuLivreEnCours(*d.livre), d.sort,
                                       spellbook::sortsManques(*d.joueur, d.profil));
        };
        const mesure::Brut livre(mesure::fichierDonnees(facteur, "Livre.mdb")), joueur(mesure::fichierDonnees(facteur, "Joueur.mdb"));
        if (verdict().motif != motifBrut(livre, joueur, d.profil, d.sort)) {
          etat.SkipWithError("le plancher ne rend pas le même verdict que le programme");
          return;
        }
        for (auto _ : etat) benchmark::DoNotOptimize(verdict());
      },
      [=](benchmark::State& etat) {
        LivreDuMage& d = donnees();
        const mesure::Brut livre(mesure::fichierDonnees(facteur, "Livre.mdb")), joueur(mesure::fichierDonnees(facteur, "Joueur.mdb"));
        for (auto _ : etat) benchmark::DoNotOptimize(motifBrut(livre, joueur, d.profil, d.sort));
      });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    livrePnj(f);
    depotSelonLesRegles(f);
  }
  return mesure::lancer(argc, argv);
}
