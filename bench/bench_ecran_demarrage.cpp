// Du lancement au menu principal affiché (sans écran d'accueil ni animation), et
// la mémoire au plus haut une fois le menu montré et un navigateur listé, à 1x, 10x et 100x les données.
// Chaque mesure est un processus neuf : ce programme se relance lui-même en « enfant ».
// Plancher : un programme Qt nu qui montre une fenêtre principale et ouvre les trois fichiers SQLite.
#include "app/Fond.h"
#include "app/Lancement.h"
#include "support/Mesure.h"
#include "ui/Application.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace quelvane;

namespace {

// ─── Les enfants ────────────────────────────────────────────────────────────────────────────────

[[noreturn]] void finEnfant() {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(0);  // la fin du processus ne fait pas partie de la mesure
}

// QUELVANE_PHASES=1 : la durée de chaque étape sur la sortie d'erreur, pour savoir où va le temps.
void phase(const char* nom) {
  static const bool dire = qEnvironmentVariableIsSet("QUELVANE_PHASES");
  static auto avant = std::chrono::steady_clock::now();
  const auto maintenant = std::chrono::steady_clock::now();
  if (dire) {
    long rss = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      long taille = 0;
      if (std::fscanf(f, "%ld %ld", &taille, &rss) != 2) rss = 0;
      std::fclose(f);
    }
    std::fprintf(stderr, "%-24s %7.2f ms %7.1f Mio\n", nom,
                 std::chrono::duration<double, std::milli>(maintenant - avant).count(),
                 static_cast<double>(rss) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0);
  }
  avant = maintenant;
}

[[noreturn]] void enfantProgramme(int argc, char** argv, const QString& dossier, bool navigateur) {
  phase("main");
  ui::Application application(argc, argv);
  phase("application");
  ui::installerFrancais(application);
  phase("traductions");
  ui::style::installer(application);
  phase("style");
  ui::Animation::fixerDuree(std::chrono::milliseconds(0));
  app::OptionsLancement options{dossier, std::chrono::milliseconds(0)};
  options.ecranAccueil = false;  // l'écran d'accueil et son attente ne comptent pas
  app::Lancement lancement(options);
  app::Fond* fond = lancement.demarrer();
  if (fond == nullptr) _exit(3);
  phase("accueil et cadre");
  fond->commencer();
  ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
  if (menu == nullptr || !menu->estAffiche()) _exit(4);
  phase("menu et bases");
  fond->repaint();
  QApplication::processEvents();
  phase("peinture");
  if (navigateur) {
    menu->findChild<QToolButton*>(QStringLiteral("SortsMage"))->click();
    ui::Ecran* nav = ui::Ecrans::charge(ui::NomEcran::EcolesSorts);
    if (nav == nullptr) _exit(5);
    auto* liste = nav->findChild<QListWidget*>(QStringLiteral("LEcole"));
    const auto trouvees = liste->findItems(QStringLiteral("Altération"), Qt::MatchExactly);
    if (trouvees.isEmpty()) _exit(6);
    liste->setCurrentItem(trouvees.first());
    auto* sorts = nav->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    if (sorts->topLevelItemCount() == 0) _exit(7);
    fond->repaint();
    QApplication::processEvents();
    phase("navigateur liste");
  }
  finEnfant();
}

[[noreturn]] void enfantPlancher(int argc, char** argv, const QString& dossier) {
  QApplication application(argc, argv);
  QMainWindow fenetre;
  fenetre.setWindowTitle(QStringLiteral("Plancher"));
  fenetre.showMaximized();
  std::vector<sqlite3*> bases;
  for (const char* nom : {"Sorts.mdb", "Livre.mdb", "Liste.mdb"}) {
    sqlite3* db = nullptr;
    const QByteArray chemin = (dossier + QStringLiteral("/BDonnées/") + QString::fromUtf8(nom)).toUtf8();
    if (sqlite3_open_v2(chemin.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(3);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    bases.push_back(db);
  }
  fenetre.repaint();
  QApplication::processEvents();
  finEnfant();
}

// ─── Le parent ──────────────────────────────────────────────────────────────────────────────────

std::string executable;

struct Issue {
  double secondes = 0;
  double mio = 0;
  bool ok = false;
};

Issue lancerEnfant(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(executable.data());
  std::vector<std::string> copie = arguments;
  for (std::string& a : copie) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(executable.c_str(), argv.data());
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
  issue.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  issue.mio = static_cast<double>(usage.ru_maxrss) / 1024.0;
  issue.ok = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
  return issue;
}

mesure::Fonction mesurer(std::vector<std::string> arguments, bool memoire) {
  return [arguments = std::move(arguments), memoire](benchmark::State& etat) {
    double mio = 0;
    for (auto _ : etat) {
      const Issue issue = lancerEnfant(arguments);
      if (!issue.ok) {
        etat.SkipWithError("l'enfant a échoué");
        return;
      }
      etat.SetIterationTime(issue.secondes);
      mio = issue.mio;
    }
    if (memoire) etat.counters["Mio"] = mio;
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 4 && std::string(argv[1]) == "--enfant") {
    const QString dossier = QString::fromLocal8Bit(argv[3]);
    int n = 1;
    if (std::string(argv[2]) == "plancher") enfantPlancher(n, argv, dossier);
    enfantProgramme(n, argv, dossier, argc >= 5 && std::string(argv[4]) == "--navigateur");
  }
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString xdg = QDir::temp().filePath(QStringLiteral("quelvane-mesures-xdg"));
    QDir().mkpath(xdg);
    QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", xdg.toLocal8Bit());
  }
  executable = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
  QCoreApplication application(argc, argv);  // pour fabriquer les données ; les enfants ont la leur
  mesure::Reglage temps;
  temps.repetitions = 7;
  temps.iterations = 1;
  temps.tempsManuel = true;
  mesure::Reglage memoire = temps;
  memoire.repetitions = 3;
  memoire.compteur = "Mio";
  for (const int f : mesure::kFacteurs) {
    const std::string dossier = mesure::dossierProgramme(f).toLocal8Bit().toStdString();
    const std::string taille = mesure::nomTaille(f);
    mesure::paire("demarrage-jusqu-au-menu", taille, mesurer({"--enfant", "programme", dossier}, false),
                  mesurer({"--enfant", "plancher", dossier}, false), temps);
    mesure::paire("memoire-menu-et-navigateur", taille,
                  mesurer({"--enfant", "programme", dossier, "--navigateur"}, true),
                  mesurer({"--enfant", "plancher", dossier}, true), memoire);
  }
  return mesure::lancer(argc, argv);
}
