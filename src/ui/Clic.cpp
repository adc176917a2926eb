#include "ui/Clic.h"

#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Services.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace quelvane::ui {

namespace {

class ClicReel : public ServiceClic {
 public:
  void jouer(const QString& fichier) override {
    if (!QFileInfo(fichier).isFile()) {
      Services::sons().bip();  // le son par défaut du système, comme quand le fichier manque
      return;
    }
    // Rattaché à l'application : détruit avec elle, jamais après.
    if (!effet_) {
      // Sans carte son, Qt Multimedia le redit à chaque clic : c'est l'état de la machine, pas une
      // faute du programme. QT_LOGGING_RULES peut toujours les rendre.
      QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*.warning=false"));
      effet_ = new QSoundEffect(QCoreApplication::instance());
    }
    const QUrl source = QUrl::fromLocalFile(fichier);
    if (effet_->source() != source) effet_->setSource(source);
    effet_->stop();  // un clic qui arrive pendant le précédent le reprend au début
    effet_->play();
  }

 private:
  QPointer<QSoundEffect> effet_;
};


}  // namespace

ServiceClic& ServiceClic::reel() {
  static ClicReel service;
  return service;
}

void jouerClic() { ServiceClic::courant().jouer(etat().fichierSon); }

void relierClic(QAbstractButton* bouton, QObject* contexte, std::function<void()> action) {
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
