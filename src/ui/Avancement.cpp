/*
 * Shows a progress box and hands the work a callback that updates it and reports whether to go on.
 * Each call refreshes the box, then lets pending events run so that a click on the cancel button
 * is seen.
 */
#include "ui/Avancement.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace quelvane::ui {

namespace {
// -1 : personne ne demande d'arrêt à la place du joueur.
int etapesAvantArret = -1;
constexpr int kDelaiAvantAffichage = 400;  // millisecondes
}  // namespace

// With 2, two calls pass and the third cancels, after which the counter returns to -1.
void Avancement::annulerApres(int etapes) { etapesAvantArret = etapes; }

Avancement::Avancement(QWidget* parent, const QString& titre)
    : boite_(new QProgressDialog(titre, QStringLiteral("Annuler"), 0, 0, parent)) {
  boite_->setObjectName(QStringLiteral("Avancement"));
  boite_->setWindowTitle(titre);
  boite_->setWindowModality(Qt::WindowModal);
  boite_->setMinimumDuration(kDelaiAvantAffichage);
  // Otherwise the box would reset and hide on reaching its maximum, even with work left.
  boite_->setAutoClose(false);
  boite_->setAutoReset(false);
  boite_->setMinimumWidth(420);
}

Avancement::~Avancement() { delete boite_.data(); }

// A box already destroyed, for instance with its parent, counts as cancelled.
bool Avancement::annule() const { return !boite_ || boite_->wasCanceled(); }

data::Progression Avancement::progression() {
  // The callback captures this, so it must not outlive the object.
  return [this](qint64 fait, qint64 total, const QString& quoi) {
    if (!boite_) return false;
    if (etapesAvantArret == 0) {
      etapesAvantArret = -1;
      boite_->cancel();
    } else if (etapesAvantArret > 0) {
      --etapesAvantArret;
    }
    if (boite_->wasCanceled()) return false;
    // La barre compte en int : un grand total est ramené à l'échelle.
    const qint64 borne = std::max<qint64>(total, 1);
    // A total of 5,000,000,000 gives a scale of 3 and a maximum of 1,666,666,666.
    const int echelle = borne > std::numeric_limits<int>::max() ? int(borne / std::numeric_limits<int>::max()) + 1 : 1;
    boite_->setMaximum(int(borne / echelle));
    boite_->setLabelText(quoi);
    boite_->setValue(int(std::min(fait, borne) / echelle));
    QCoreApplication::processEvents();
    return !boite_->wasCanceled();
  };
}

}  // namespace quelvane::ui
