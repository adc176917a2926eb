#include "app/Lancement.h"
#include "app/Pilote.h"
#include "ui/Application.h"
#include "ui/Etat.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

int main(int argc, char** argv) {
  quelvane::ui::Application application(argc, argv);
  // Le nom de l'application reste celui de l'exécutable : le verrou d'une copie en marche le compare
  // au nom du processus qui le tient, et le croirait abandonné sinon.
  quelvane::ui::installerFrancais(application);
  quelvane::ui::style::installer(application);

  // Le pilote d'essai (coupures brutales) n'attend pas l'écran d'accueil.
  const bool pilote = quelvane::app::pilotageDemande();
  quelvane::app::Lancement lancement(
      {QCoreApplication::applicationDirPath(), std::chrono::milliseconds(pilote ? 0 : 1000)});
  if (lancement.demarrer() == nullptr) return 0;
  if (pilote) quelvane::app::piloter(*lancement.fond());
  const int code = QApplication::exec();
  quelvane::ui::etat().donnees.fermer();
  return code;
}
