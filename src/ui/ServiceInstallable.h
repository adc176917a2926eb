#pragma once

namespace quelvane::ui {

// L'emplacement d'un service : le vrai par défaut, ou celui qu'un test installe. Un service dérive de
// ServiceInstallable<LuiMeme> et définit `static LuiMeme& reel();` dans son fichier.
template <class Interface>
class ServiceInstallable {
 public:
  static Interface& courant() { return installe() ? *installe() : Interface::reel(); }
  // nullptr remet le vrai service.
  static void installer(Interface* service) { installe() = service; }

 private:
  static Interface*& installe() {
    static Interface* service = nullptr;
    return service;
  }
};

}  // namespace quelvane::ui
