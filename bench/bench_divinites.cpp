// Le navigateur des divinités et la liste des spécialistes lisent leurs listes à chaque clic : panthéons
// groupés sans casse, divinités d'un panthéon dans l'ordre français, noms des divinités ; à 1x, 10x et
// 100x les données de référence. Planchers, mesurés dans le même passage : les mêmes lignes lues par
// l'interface C de SQLite, groupées et rangées par les clés françaises du collateur ICU appelé
// directement. Avant de mesurer, chaque plancher doit rendre la même liste que le programme.
#include "data/Base.h"
#include "deities/logique/Divinites.h"
#include "deities/logique/Specialistes.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace quelvane;

const QString kPantheon = QStringLiteral("Faerûnien");

// Les valeurs distinctes d'une colonne, une par clé française (la casse ne compte pas), dans l'ordre
// français.
QStringList groupeesBrutes(const mesure::Brut& brut, const char* colonne) {
  sqlite3_stmt* s = brut.preparer(std::string("SELECT DISTINCT ") + colonne + " FROM \"Divinité\" WHERE " + colonne +
                                  " IS NOT NULL");
  std::vector<std::pair<std::string, QString>> valeurs;
  while (sqlite3_step(s) == SQLITE_ROW) {
    QString v = mesure::qtexte(s, 0);
    valeurs.emplace_back(mesure::cleFrancaise(v), std::move(v));
  }
  sqlite3_finalize(s);
  std::stable_sort(valeurs.begin(), valeurs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  valeurs.erase(std::unique(valeurs.begin(), valeurs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                valeurs.end());
  QStringList liste;
  for (auto& [cle, v] : valeurs) liste << std::move(v);
  return liste;
}

// Les divinités du panthéon : l'égalité sans casse de SQLite (ASCII) suffit aux noms de panthéon des
// données, ce que la comparaison d'avant la mesure vérifie.
QStringList divinitesBrutes(const mesure::Brut& brut) {
  sqlite3_stmt* s = brut.preparer("SELECT rowid, NomDiv, Rang FROM \"Divinité\" WHERE Pant = ?1 COLLATE NOCASE");
  mesure::lierTexte(s, 1, kPantheon.toUtf8());
  struct Ligne {
    std::string cle;
    qint64 rowid;
    QString texte;
  };
  std::vector<Ligne> lignes;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const QString nom = mesure::qtexte(s, 1);
    lignes.push_back({mesure::cleFrancaise(nom), sqlite3_column_int64(s, 0), nom + u'|' + mesure::qtexte(s, 2)});
  }
  sqlite3_finalize(s);
  std::sort(lignes.begin(), lignes.end(),
            [](const Ligne& a, const Ligne& b) { return a.cle != b.cle ? a.cle < b.cle : a.rowid < b.rowid; });
  QStringList liste;
  for (Ligne& l : lignes) liste << std::move(l.texte);
  return liste;
}

// Compare sans casse : de deux orthographes d'un même nom, le programme et le plancher peuvent garder
// l'une ou l'autre.
bool pareilles(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size() || a.isEmpty()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

void paire(const std::string& action, int facteur, std::function<QStringList(data::Base&)> programme,
           std::function<QStringList(const mesure::Brut&)> plancher) {
  mesure::paire(
      action, mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        auto base = data::Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"), data::Base::Acces::Lecture);
        if (!pareilles(programme(*base), plancher(mesure::Brut(mesure::fichierDonnees(facteur, "Sorts.mdb"))))) {
          etat.SkipWithError("le plancher ne rend pas la même liste que le programme");
          return;
        }
        for (auto _ : etat) benchmark::DoNotOptimize(programme(*base));
      },
      [=](benchmark::State& etat) {
        const mesure::Brut brut(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        for (auto _ : etat) benchmark::DoNotOptimize(plancher(brut));
      });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) {
    paire("pantheons", f, [](data::Base& b) { return deities::pantheons(b); },
          [](const mesure::Brut& b) { return groupeesBrutes(b, "Pant"); });
    paire("divinites-d-un-pantheon", f,
          [](data::Base& b) {
            QStringList liste;
            for (const deities::DiviniteListee& d : deities::divinitesDuPantheon(b, kPantheon)) liste << d.nom + u'|' + d.rang;
            return liste;
          },
          divinitesBrutes);
    paire("noms-des-divinites", f, [](data::Base& b) { return deities::nomsDesDivinites(b); },
          [](const mesure::Brut& b) { return groupeesBrutes(b, "NomDiv"); });
  }
  return mesure::lancer(argc, argv);
}
