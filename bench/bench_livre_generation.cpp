// La génération d'un livre de 100 pages sur Magicien multiplié 1, 10 et 100 fois (371 à 37 100 lignes),
// pour trois intervalles de niveaux. Plancher, mesuré dans le même passage : le même livre par le plus
// simple — les lignes de l'intervalle lues une fois par l'interface C de SQLite, les mêmes tirages
// (même graine) faits en mémoire, puis les lignes des sorts choisis recopiées de Magicien dans TempLivre
// par le moteur, en une transaction. Avant de mesurer, les deux doivent écrire les mêmes sorts, niveaux
// et pages dans le même ordre. Objectif : 2 fois le plancher.
#include "data/Base.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Generation.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/TablesLivre.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace quelvane;

constexpr int kPages = 100;

// Le livre du plancher, écrit par une connexion nue sur Livre.mdb (Sorts.mdb attaché). Les écoles
// d'un sort : toutes celles des lignes de son nom exact, dans l'ordre de la table.
struct PlancherLivre {
  mesure::Brut livre;
  sqlite3_stmt* intervalle;
  sqlite3_stmt* ecoles;
  sqlite3_stmt* ajout;

  explicit PlancherLivre(int facteur) : livre(mesure::fichierDonnees(facteur, "Livre.mdb"), SQLITE_OPEN_READWRITE) {
    livre.attacherSorts(mesure::fichierDonnees(facteur, "Sorts.mdb"));
    intervalle = livre.preparer("SELECT rowid, Sort, Niveau FROM s.Magicien WHERE Niveau >= ?1 AND Niveau <= ?2");
    // L'index sur lower(Sort) trouve les lignes du nom sans parcourir la table. Le moteur ne s'en sert
    // que contre une valeur (la minuscule ASCII de lower(), faite ici), et parcourt toute la table si
    // l'égalité exacte n'est pas écartée de l'index par « + ».
    ecoles = livre.preparer("SELECT group_concat(Ecole, ', ') FROM s.Magicien WHERE lower(Sort) = ?2 AND +Sort = ?1");
    ajout = livre.preparer(
        "INSERT INTO TempLivre(Sort, Niveau, Ecole, \"Réf\", \"Portée\", Elts, \"Durée\", TI, Zeffet, JP, \"Révers\", "
        "\"Discrétion\", Knockdown, Critique, Compo, NbPage) SELECT Sort, Niveau, ?2, \"Réf\", \"Portée\", Elts, "
        "\"Durée\", TI, Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo, ?3 FROM s.Magicien "
        "WHERE rowid = ?1");
  }
  ~PlancherLivre() {
    for (sqlite3_stmt* s : {intervalle, ecoles, ajout}) sqlite3_finalize(s);
  }

  void generer(int min, int max, std::uint64_t graine) {
    struct Ligne {
      qint64 rowid;
      std::string nom;
      double niveau;
    };
    std::vector<Ligne> lignes;
    sqlite3_bind_int(intervalle, 1, min);
    sqlite3_bind_int(intervalle, 2, max);
    while (sqlite3_step(intervalle) == SQLITE_ROW)
      lignes.push_back({sqlite3_column_int64(intervalle, 0), mesure::texte(intervalle, 1), sqlite3_column_double(intervalle, 2)});
    sqlite3_reset(intervalle);
    // Tirer jusqu'au premier sort qui ne tient plus, ou jusqu'à ce que tous les noms soient pris (les
    // noms libres comptés au premier nom tiré deux fois, seulement s'il y en a un).
    std::unordered_set<std::string_view> pris;
    std::optional<std::size_t> libres;
    struct Choisi {
      qint64 rowid;
      const std::string* nom;
      int cout;
    };
    std::vector<Choisi> choisis;
    spellbook::HasardSeme hasard(graine);
    int total = 0;
    while (!lignes.empty()) {
      const Ligne& l = lignes[static_cast<std::size_t>(spellbook::tirageDe1A(static_cast<int>(lignes.size()), hasard.tirer()) - 1)];
      const int cout = spellbook::coutEnPages(l.niveau, hasard.tirer());
      if (total + cout > kPages) break;
      if (!pris.insert(l.nom).second) {
        if (!libres) {
          std::unordered_set<std::string_view> tous;
          for (const Ligne& autre : lignes) tous.insert(autre.nom);
          libres = tous.size() - pris.size();
        }
        if (*libres == 0) break;
        continue;
      }
      if (libres) --*libres;
      total += cout;
      choisis.push_back({l.rowid, &l.nom, cout});
    }
    livre.executer("BEGIN; DELETE FROM TempLivre;");
    for (const Choisi& c : choisis) {
      std::string minuscule = *c.nom;
      for (char& o : minuscule)
        if (o >= 'A' && o <= 'Z') o = static_cast<char>(o - 'A' + 'a');
      sqlite3_bind_text(ecoles, 1, c.nom->data(), static_cast<int>(c.nom->size()), SQLITE_STATIC);
      sqlite3_bind_text(ecoles, 2, minuscule.data(), static_cast<int>(minuscule.size()), SQLITE_STATIC);
      sqlite3_step(ecoles);
      sqlite3_bind_int64(ajout, 1, c.rowid);
      sqlite3_bind_value(ajout, 2, sqlite3_column_value(ecoles, 0));
      sqlite3_bind_int(ajout, 3, c.cout);
      sqlite3_step(ajout);
      sqlite3_reset(ajout);
      sqlite3_reset(ecoles);
    }
    livre.executer("COMMIT");
  }
};

// Le livre écrit, dans l'ordre : nom, niveau et pages de chaque sort.
QStringList livreEcrit(data::Base& livre) {
  QStringList sorts;
  livre.parcourir(QStringLiteral("SELECT Sort, Niveau, NbPage FROM TempLivre ORDER BY rowid"), {},
                  [&](const QVariantList& v) {
                    sorts << v.at(0).toString() + u'|' + v.at(1).toString() + u'|' + v.at(2).toString();
                  });
  return sorts;
}

void generation(int facteur, int min, int max) {
  mesure::Reglage reglage;
  reglage.objectif = 2;
  mesure::paire(
      "livre-genere-niveaux-" + std::to_string(min) + "-a-" + std::to_string(max), mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        auto sorts = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        auto livre = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Livre.mdb"));
        auto generer = [&](std::uint64_t graine, benchmark::State* mesure = nullptr) {
          // Le vidage est celui du choix, fait avant la génération : il n'est pas compté.
          if (mesure) mesure->PauseTiming();
          spellbook::viderLivre(*livre);
          if (mesure) mesure->ResumeTiming();
          spellbook::EtatLivres etatLivre;
          spellbook::HasardSeme hasard(graine);
          return spellbook::genererLivre(*sorts, *livre, min, max, kPages, hasard, etatLivre);
        };
        for (std::uint64_t graine = 1; graine <= 3; ++graine) {
          PlancherLivre(facteur).generer(min, max, graine);
          const QStringList attendu = livreEcrit(*livre);
          generer(graine);
          if (attendu.isEmpty() || livreEcrit(*livre) != attendu) {
            etat.SkipWithError("le plancher n'écrit pas le même livre que le programme");
            return;
          }
        }
        std::uint64_t graine = 1;
        int ajoutes = 0;
        for (auto _ : etat) ajoutes = generer(graine++, &etat).ajoutes;
        etat.counters["sorts"] = ajoutes;
      },
      [=](benchmark::State& etat) {
        PlancherLivre plancher(facteur);
        std::uint64_t graine = 1;
        for (auto _ : etat) plancher.generer(min, max, graine++);
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    generation(f, 1, 9);
    generation(f, 1, 3);
    generation(f, 9, 9);
  }
  return mesure::lancer(argc, argv);
}
