#pragma once

#include <QtGlobal>

#include <unistd.h>

#include <chrono>
#include <cstdio>

// Les enfants des mesures du démarrage : un processus neuf par mesure, qui finit sans sa fin.
namespace quelvane::mesure {

[[noreturn]] inline void finEnfant() {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(0);  // la fin du processus ne fait pas partie de la mesure
}

// QUELVANE_PHASES=1 : la durée de chaque étape et la mémoire résidente sur la sortie d'erreur, pour
// savoir où va le temps.
inline void phase(const char* nom) {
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

}  // namespace quelvane::mesure
