#include "app/Lancement.h"
#include "app/VerificationInstallation.h"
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

  if (QCoreApplication::arguments().contains(QLatin1String(quelvane::app::kOptionVerification)))
    return quelvane::app::verifierInstallation();

  quelvane::app::Lancement lancement({QCoreApplication::applicationDirPath()});
  if (lancement.demarrer() == nullptr) return 0;
  const int code = QApplication::exec();
  quelvane::ui::etat().donnees.fermer();
  return code;
}
