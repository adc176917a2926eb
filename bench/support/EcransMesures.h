#pragma once

#include "app/Fond.h"
#include "ui/Clic.h"
#include "ui/Ecran.h"
#include "ui/Fenetres.h"
#include "ui/Traductions.h"

#include <QApplication>

#include <chrono>
#include <memory>

// Pour les mesures qui ouvrent de vrais écrans (elles seules l'incluent : il faut quelvane_gui) : les
// textes de Qt en français, ni clic ni animation, qui mesureraient le son et l'attente au lieu de l'écran.
namespace quelvane::mesure {

class EcransSansBruit {
 public:
  explicit EcransSansBruit(QApplication& application) {
    ui::installerFrancais(application);
    ui::ServiceClic::installer(&silence_);
    ui::Animation::fixerDuree(std::chrono::milliseconds(0));
  }
  ~EcransSansBruit() { ui::ServiceClic::installer(nullptr); }
  EcransSansBruit(const EcransSansBruit&) = delete;
  EcransSansBruit& operator=(const EcransSansBruit&) = delete;

 private:
  struct Silence : ui::ServiceClic {
    void jouer(const QString&) override {}
  };
  Silence silence_;
};

// Le cadre du programme montré, commencé, et son menu principal : d'où s'ouvrent les écrans mesurés.
struct CadreDuProgramme {
  std::unique_ptr<app::Fond> fond = std::make_unique<app::Fond>();
  ui::Ecran* menu = nullptr;
  CadreDuProgramme() {
    fond->resize(1024, 768);
    fond->show();
    fond->commencer();
    menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
  }
};

}  // namespace quelvane::mesure
