// Du lancement au menu principal peint, à 1x, 10x et 100x les données : sans écran d'accueil ni
// animation, et avec l'écran d'accueil et sa seconde ; la mémoire au plus haut une fois le menu montré
// et la plus grande école listée. Chaque mesure est un processus neuf, compté de fork() à sa fin, avec
// son temps processeur (moins sensible que le temps écoulé à la charge de la machine).
// Le programme : enfant_demarrage, lié comme l'exécutable. Le plancher : plancher_demarrage, un
// programme Qt nu (Qt Widgets et SQLite seuls) qui montre une fenêtre avec les textes du cadre et du
// menu et ouvre les fichiers de données, la même seconde d'attente avant pour l'écran d'accueil, et les
// mêmes lignes dans un QTreeWidget nu pour la mémoire. « demarrage-fenetre-nue » rapporte le programme
// à la fenêtre nue, sans aucun texte (sans objectif : elle ne charge même pas les polices).
#include "support/Mesure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

using namespace quelvane;

namespace {

std::string dossierMesures;  // celui de cet exécutable, où sont les deux enfants

struct Issue {
  double secondes = 0;
  double processeur = 0;
  double mio = 0;
  bool ok = false;
};

Issue lancerEnfant(const std::string& enfant, std::vector<std::string> arguments) {
  const std::string chemin = dossierMesures + "/" + enfant;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(chemin.c_str()));
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(chemin.c_str(), argv.data());
    _exit(127);
  }
  Issue issue;
  int statut = 0;
  rusage usage{};
  const auto limite = debut + std::chrono::seconds(60);
  while (true) {
    const pid_t fini = wait4(pid, &statut, WNOHANG, &usage);
    if (fini == pid) break;
    if (std::chrono::steady_clock::now() > limite) {  // bloqué (une boîte de message ?) : on l'arrête
      kill(pid, SIGKILL);
      wait4(pid, &statut, 0, &usage);
      return issue;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  auto secondes = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  issue.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  issue.processeur = secondes(usage.ru_utime) + secondes(usage.ru_stime);
  issue.mio = static_cast<double>(usage.ru_maxrss) / 1024.0;
  issue.ok = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
  return issue;
}

enum class Grandeur { Ecoule, Processeur, Memoire };

mesure::Fonction mesurer(std::string enfant, std::vector<std::string> arguments, Grandeur grandeur) {
  return [=](benchmark::State& etat) {
    for (auto _ : etat) {
      const Issue issue = lancerEnfant(enfant, arguments);
      if (!issue.ok) {
        etat.SkipWithError("l'enfant a échoué");
        return;
      }
      etat.SetIterationTime(grandeur == Grandeur::Processeur ? issue.processeur : issue.secondes);
      if (grandeur == Grandeur::Memoire) etat.counters["Mio"] = issue.mio;
    }
  };
}

void paire(const std::string& action, const std::string& taille, const std::vector<std::string>& arguments,
           Grandeur grandeur, const mesure::Reglage& reglage, const std::vector<std::string>& enPlusAuPlancher = {}) {
  std::vector<std::string> plancher = arguments;
  plancher.insert(plancher.end(), enPlusAuPlancher.begin(), enPlusAuPlancher.end());
  mesure::paire(action, taille, mesurer("enfant_demarrage", arguments, grandeur),
                mesurer("plancher_demarrage", plancher, grandeur), reglage);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString xdg = QDir::temp().filePath(QStringLiteral("quelvane-mesures-xdg"));
    QDir().mkpath(xdg);
    QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", xdg.toLocal8Bit());
  }
  dossierMesures = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath().toStdString();
  QCoreApplication application(argc, argv);  // pour fabriquer les données ; les enfants ont la leur
  mesure::Reglage temps;
  // Un lancement par passage, à quelques millisecondes près d'un passage à l'autre : 21 passages pour
  // que la médiane ne dépende pas de deux ou trois lancements dérangés.
  temps.repetitions = 21;
  temps.iterations = 1;
  temps.tempsManuel = true;
  temps.objectif = 1.3;
  temps.alterne = true;  // programme et plancher tour à tour : la charge de la machine pèse sur les deux
  mesure::Reglage accueil = temps;
  accueil.repetitions = 5;
  accueil.objectif = 1.05;
  mesure::Reglage memoire = temps;
  memoire.repetitions = 3;
  memoire.compteur = "Mio";
  memoire.unite = "Mio";
  memoire.objectif = 1.5;
  for (const int f : mesure::kFacteurs) {
    const std::string dossier = mesure::dossierProgramme(f).toLocal8Bit().toStdString();
    const std::string taille = mesure::nomTaille(f);
    paire("demarrage-jusqu-au-menu", taille, {dossier}, Grandeur::Ecoule, temps);
    paire("demarrage-jusqu-au-menu-cpu", taille, {dossier}, Grandeur::Processeur, temps);
    mesure::Reglage sansObjectif = temps;
    sansObjectif.objectif = 0;
    paire("demarrage-fenetre-nue", taille, {dossier}, Grandeur::Ecoule, sansObjectif, {"--nue"});
    paire("demarrage-avec-accueil", taille, {dossier, "--accueil"}, Grandeur::Ecoule, accueil);
    paire("memoire-menu-et-navigateur", taille, {dossier, "--navigateur"}, Grandeur::Memoire, memoire);
  }
  return mesure::lancer(argc, argv);
}
