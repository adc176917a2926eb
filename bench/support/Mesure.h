#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <string>

// Chaque mesure se fait par paires : le programme et son plancher (le même travail fait au plus simple),
// dans le même passage, sur les mêmes données. À la fin, une ligne par paire donne le rapport des
// médianes :  RAPPORT <action> <taille> <programme> <plancher> <unité> <rapport> <objectif>
// (tools/mesures.sh en fait le tableau du README). Une ligne de plus au tableau : une paire de plus,
// avec son objectif, dans une mesure que tools/mesures.sh lance.
namespace quelvane::mesure {

inline constexpr int kFacteurs[] = {1, 10, 100};
std::string nomTaille(int facteur);  // « 1x », « 10x », « 100x »

// Un dossier du programme (BDonnées multiplié par le facteur, Images du programme construit),
// fabriqué une fois par passage et effacé à la fin.
QString dossierProgramme(int facteur);
// Un fichier de son dossier de données (« Sorts.mdb »…).
QString fichierDonnees(int facteur, const char* nom);

struct Reglage {
  int repetitions = 5;      // médiane de ces passages
  int iterations = 0;       // 0 : Google Benchmark choisit
  std::string compteur;     // vide : on compare les temps ; sinon ce compteur (mémoire…)
  std::string unite = "ms";  // affichage de la ligne RAPPORT ; « Mio » : compteur pris tel quel,
                             // sinon un compteur est en secondes
  double objectif = 0;       // rapport à ne pas dépasser ; 0 : aucun
  double plafond = 0;        // ou une durée du programme à ne pas dépasser, dans `unite` (16 ms par frappe…)
  bool tempsManuel = false;  // la mesure donne elle-même le temps de chaque tour (SetIterationTime)
  // Les passages du programme et du plancher tour à tour (programme, plancher, programme…) plutôt que
  // tous ceux de l'un puis tous ceux de l'autre : une charge de la machine qui monte ou descend pendant
  // la mesure pèse alors sur les deux, et non sur un seul. Chaque passage a sa propre mise en route.
  bool alterne = false;
};

using Fonction = std::function<void(benchmark::State&)>;

// Inscrit « <action>/<taille>/programme » et « <action>/<taille>/plancher ».
void paire(const std::string& action, const std::string& taille, Fonction programme, Fonction plancher,
           const Reglage& reglage = {});

// Les médianes mesurées, par nom « <action>/<taille>/programme » ; en secondes, ou la valeur du compteur.
using Resultats = std::map<std::string, double>;

// Lance les mesures, imprime les rapports, puis appelle `apres` (rapports de plus, comme une pente).
int lancer(int argc, char** argv, const std::function<void(const Resultats&)>& apres = {});

// Imprime une ligne RAPPORT de plus.
void imprimerRapport(const std::string& action, const std::string& taille, double programme, double plancher,
                     const std::string& unite, double objectif = 0, double plafond = 0);

}  // namespace quelvane::mesure
