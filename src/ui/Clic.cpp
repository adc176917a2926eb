/*
 * Plays the click sound and ties buttons to actions, which run under garder so that a database
 * error becomes a message instead of escaping into Qt's event loop. The player comes from a
 * separate module, loaded at the first click whose sound file exists.
 */
#include "ui/Clic.h"

#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Modules.h"
#include "ui/Services.h"
#include "ui/son/ModuleSon.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace quelvane::ui {

namespace {

LecteurSon* chargerLecteur() {
  if (auto creer = reinterpret_cast<CreerLecteurSon>(fonctionDeModule(kModuleSon, kEntreeModuleSon)))
    return creer(QCoreApplication::instance());
  qWarning("Quelvane : module du son introuvable, les clics resteront muets");
  return nullptr;
}

class ClicReel : public ServiceClic {
 public:
  void jouer(const QString& fichier) override {
    if (!QFileInfo(fichier).isFile()) {
      Services::sons().bip();  // le son par défaut du système, comme quand le fichier manque
      return;
    }
    if (!charge_) {
      // Set before the attempt, so a module that cannot be found is looked for once and logged
      // once, not at each click.
      charge_ = true;
      lecteur_.reset(chargerLecteur());
    }
    if (lecteur_) lecteur_->jouer(QUrl::fromLocalFile(fichier));
  }

 private:
  bool charge_ = false;
  std::unique_ptr<LecteurSon> lecteur_;
};

}  // namespace

ServiceClic& ServiceClic::reel() {
  static ClicReel service;
  return service;
}

void jouerClic() { ServiceClic::courant().jouer(etat().fichierSon); }

void relierClic(QAbstractButton* bouton, QObject* contexte, std::function<void()> action) {
  // The connection ends with the button or with contexte, whichever goes first, so the captured
  // pointer is valid when the click arrives. window() is read before the action starts.
  QObject::connect(bouton, &QAbstractButton::clicked, contexte, [bouton, action = std::move(action)] {
    jouerClic();
    garder(bouton->window(), action);
  });
}

void relierSansClic(QAbstractButton* bouton, QObject* contexte, std::function<void()> action) {
  QObject::connect(bouton, &QAbstractButton::clicked, contexte,
                   [bouton, action = std::move(action)] { garder(bouton->window(), action); });
}

}  // namespace quelvane::ui
