#include "app/Lancement.h"
#include "app/Pilote.h"
#include "app/Ouverture.h"
#include "app/VerificationInstallation.h"
#include "ui/Application.h"
#include "ui/Etat.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

#if defined(__SANITIZE_ADDRESS__)
// Version de débogage : les fuites des bibliothèques du système (D-Bus, fontconfig, PulseAudio…)
// ne sont pas les nôtres ; le rapport de fin ne montre que celles du programme.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libpulse\n"
         "leak:libgst\n";
}
#endif

int main(int argc, char** argv) {
  quelvane::ui::style::prechargerPolices();
  quelvane::ui::Application application(argc, argv);
  // Détruite avant l'application, quelle que soit la sortie : le fil de la vérification est arrêté d'abord.
  struct ArretDeLaVerification {
    ~ArretDeLaVerification() { quelvane::app::arreterVerificationDesBases(); }
  } arret;
  // Le nom de l'application reste celui de l'exécutable : le verrou d'une copie en marche le compare
  // au nom du processus qui le tient, et le croirait abandonné sinon.
  quelvane::ui::installerFrancais(application);
  // Les polices sont installées par le lancement, juste avant le premier affichage.
  quelvane::ui::style::installerStyle(application);

  if (QCoreApplication::arguments().contains(QLatin1String(quelvane::app::kOptionVerification))) {
    quelvane::ui::style::installerPolices();
    return quelvane::app::verifierInstallation();
  }

  // Le pilote d'essai (coupures brutales) n'attend pas l'écran d'accueil.
  const bool pilote = quelvane::app::pilotageDemande();
  if (pilote) quelvane::app::installerBoitesPilotees();
  quelvane::app::Lancement lancement(
      {QCoreApplication::applicationDirPath(), std::chrono::milliseconds(pilote ? 0 : 1000)});
  if (lancement.demarrer() == nullptr) return 0;
  if (pilote) quelvane::app::piloter(*lancement.fond());
  const int code = QApplication::exec();
  quelvane::ui::etat().donnees.fermer();
  return code;
}
