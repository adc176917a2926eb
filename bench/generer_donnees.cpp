// Fabrique un dossier de données multiplié : generer_donnees <dossier> <facteur (1, 10, 100…)>.
#include "support/Generateur.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  bool ok = false;
  // toInt sets ok only when the whole argument reads as an integer, and a wrong argument count
  // leaves it false: "10x", "0" and "-3" all end in the usage message.
  const int facteur = arguments.size() == 3 ? arguments[2].toInt(&ok) : 0;
  if (!ok || facteur < 1) {
    std::fprintf(stderr, "Usage : generer_donnees <dossier> <facteur>\n");
    return 2;
  }
  return quelvane::mesure::fabriquerDossierDonnees(arguments[1], facteur) ? 0 : 1;
}
