#include "ui/son/ModuleSon.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>

namespace {

class LecteurMultimedia : public quelvane::ui::LecteurSon {
 public:
  explicit LecteurMultimedia(QObject* parent) {
    // Sans carte son, Qt Multimedia le redit à chaque clic : c'est l'état de la machine, pas une
    // faute du programme. QT_LOGGING_RULES peut toujours les rendre.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*.warning=false"));
    effet_ = new QSoundEffect(parent);  // détruit avec son parent, jamais après
  }

  void jouer(const QUrl& fichier) override {
    if (!effet_) return;
    if (effet_->source() != fichier) effet_->setSource(fichier);
    effet_->stop();  // un clic qui arrive pendant le précédent le reprend au début
    effet_->play();
  }

 private:
  QPointer<QSoundEffect> effet_;
};

}  // namespace

extern "C" Q_DECL_EXPORT quelvane::ui::LecteurSon* quelvane_creer_lecteur_son(QObject* parent) {
  return new LecteurMultimedia(parent);
}
