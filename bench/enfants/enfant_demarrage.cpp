// Le programme, du lancement au menu principal peint : les mêmes étapes que main(), liées aux mêmes
// bibliothèques que l'exécutable. Arguments : <dossier du programme> [--accueil] [--navigateur].
// --accueil : l'écran d'accueil et son attente d'une seconde ; --navigateur : puis la plus grande
// école listée dans le navigateur des sorts de magicien (mesure de la mémoire).
#include "app/Fond.h"
#include "app/Lancement.h"
#include "enfants/phases.h"
#include "ui/Application.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Style.h"
#include "ui/Traductions.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

using namespace quelvane;
using mesure::phase;

int main(int argc, char** argv) {
  phase("main");
  if (argc < 2) return 2;
  bool accueil = false, navigateur = false;
  for (int i = 2; i < argc; ++i) {
    accueil = accueil || std::strcmp(argv[i], "--accueil") == 0;
    navigateur = navigateur || std::strcmp(argv[i], "--navigateur") == 0;
  }
  const QString dossier = QString::fromLocal8Bit(argv[1]);
  ui::style::prechargerPolices();
  int n = 1;
  ui::Application application(n, argv);
  phase("application");
  ui::installerFrancais(application);
  phase("traductions");
  ui::style::installerStyle(application);  // les polices : par le lancement, comme dans main()
  phase("style");
  ui::Animation::fixerDuree(std::chrono::milliseconds(0));
  app::OptionsLancement options{dossier, std::chrono::milliseconds(accueil ? 1000 : 0)};
  options.ecranAccueil = accueil;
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
  // Le verrou rendu comme à la fin du programme : chaque lancement mesuré est un lancement ordinaire,
  // non celui qui suit une copie tuée (qui reprend un verrou abandonné).
  QFile::remove(app::cheminVerrou(ui::dossierDonnees()));
  mesure::finEnfant();
}
