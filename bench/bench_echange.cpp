// Le fichier d'échange sur des données multipliées : l'export de tout (lecture, identifiants, JSON) et
// l'import dans un dossier vide (lecture vérifiée par le schéma, aperçu, écriture), chacun comparé au
// plancher : les mêmes lignes lues par SQLite puis écrites en JSON par nlohmann-json, ou le même
// fichier relu par nlohmann-json en valeurs, sans vérification ni écriture.
#include "data/Base.h"
#include "data/Schema.h"
#include "data/Tables.h"
#include "echange/logique/Echange.h"
#include "support/Mesure.h"

#include <QDir>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace {

using namespace quelvane;
using data::Base;
using Json = nlohmann::json;

struct Ouvertes {
  std::unique_ptr<Base> sorts, liste, joueur;
  std::unique_ptr<echange::Bases> bases;
  void ouvrir(const QString& racine) {
    sorts = Base::ouvrir(racine + QStringLiteral("/BDonnées/Sorts.mdb"));
    liste = Base::ouvrir(racine + QStringLiteral("/BDonnées/Liste.mdb"));
    joueur = Base::ouvrir(racine + QStringLiteral("/BDonnées/Joueur.mdb"));
    bases.reset(new echange::Bases{*sorts, *liste, *joueur, racine + QStringLiteral("/Sauve"),
                                   racine + QStringLiteral("/BDonnées/Livre.mdb")});
  }
};

// Le dossier multiplié, ses fiches déjà identifiées (le premier export les identifie une fois pour toutes).
Ouvertes& source(int facteur) {
  static std::map<int, Ouvertes> dossiers;
  Ouvertes& o = dossiers[facteur];
  if (!o.bases) {
    o.ouvrir(mesure::dossierProgramme(facteur));
    echange::exporter(*o.bases, {});
  }
  return o;
}

const QByteArray& fichier(int facteur) {
  static std::map<int, QByteArray> fichiers;
  QByteArray& f = fichiers[facteur];
  if (f.isEmpty()) f = echange::exporter(*source(facteur).bases, {});
  return f;
}

void exportProgramme(benchmark::State& etat, int facteur) {
  Ouvertes& o = source(facteur);
  for (auto _ : etat) benchmark::DoNotOptimize(echange::exporter(*o.bases, {}).size());
}

void exportPlancher(benchmark::State& etat, int facteur) {
  Ouvertes& o = source(facteur);
  for (auto _ : etat) {
    Json racine = Json::object();
    for (std::size_t t = 0; t < 5; ++t) {
      const data::DefinitionTable& table = data::tablesPartagees()[t];
      QStringList champs;
      for (const QString& c : table.champs) champs << Base::identifiant(c);
      Json lignes = Json::array();
      o.sorts->parcourir(QStringLiteral("SELECT ") + champs.join(u',') + QStringLiteral(" FROM ") + Base::identifiant(table.nom),
                         {}, [&](const QVariantList& v) {
                           Json ligne = Json::object();
                           for (qsizetype i = 0; i < v.size(); ++i)
                             ligne[table.champs[i].toStdString()] = v[i].toString().toStdString();
                           lignes.push_back(std::move(ligne));
                         });
      racine[table.nom.toStdString()] = std::move(lignes);
    }
    benchmark::DoNotOptimize(racine.dump(1, '\t').size());
  }
}

void importProgramme(benchmark::State& etat, int facteur) {
  const QByteArray& f = fichier(facteur);
  const data::Schema schema = data::Schema::lire(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql"));
  for (auto _ : etat) {
    etat.PauseTiming();
    auto vide = std::make_unique<QTemporaryDir>();
    QDir().mkpath(vide->filePath(QStringLiteral("BDonnées")));
    for (const QString& nom : schema.fichiers()) schema.creer(nom, vide->filePath(QStringLiteral("BDonnées/") + nom));
    Ouvertes o;
    o.ouvrir(vide->path());
    etat.ResumeTiming();
    const echange::Lecture lecture = echange::lireEchange(f);
    const echange::Apercu apercu = echange::preparerApercu(*lecture.contenu, *o.bases);
    benchmark::DoNotOptimize(echange::importer(apercu, *o.bases).ajoutees);
  }
}

void importPlancher(benchmark::State& etat, int facteur) {
  const QByteArray& f = fichier(facteur);
  for (auto _ : etat) {
    const Json document = Json::parse(f.constBegin(), f.constEnd());
    std::size_t valeurs = 0;
    for (const auto& [cle, tableau] : document.items())
      if (tableau.is_array())
        for (const Json& fiche : tableau)
          for (const auto& [champ, valeur] : fiche.items())
            if (valeur.is_string()) valeurs += QString::fromStdString(valeur.get<std::string>()).size();
    benchmark::DoNotOptimize(valeurs);
  }
}

void lectureProgramme(benchmark::State& etat, int facteur) {
  const QByteArray& f = fichier(facteur);
  for (auto _ : etat) benchmark::DoNotOptimize(echange::lireEchange(f).contenu->fiches.size());
}

}  // namespace

int main(int argc, char** argv) {
  for (int facteur : mesure::kFacteurs) {
    const std::string taille = mesure::nomTaille(facteur);
    mesure::Reglage reglage;
    reglage.repetitions = 3;
    mesure::paire("export-de-tout", taille, [=](benchmark::State& e) { exportProgramme(e, facteur); },
                  [=](benchmark::State& e) { exportPlancher(e, facteur); }, reglage);
    mesure::paire("import-dans-un-dossier-vide", taille, [=](benchmark::State& e) { importProgramme(e, facteur); },
                  [=](benchmark::State& e) { importPlancher(e, facteur); }, reglage);
    // La part de la lecture vérifiée (JSON, schéma, valeurs) dans l'import.
    mesure::paire("lecture-verifiee", taille, [=](benchmark::State& e) { lectureProgramme(e, facteur); },
                  [=](benchmark::State& e) { importPlancher(e, facteur); }, reglage);
  }
  return mesure::lancer(argc, argv);
}
