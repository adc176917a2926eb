/*
 * Turns a list of menu entries into a grid of image buttons with clickable captions. An entry
 * aimed at a screen carries both the action that opens it and the address of its name, which
 * decides whether the button is enabled. A submenu adds a title and a return entry, then goes
 * through the same panel code.
 */
#include "app/MenuEcran.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace quelvane::app {

namespace {

const QString kPasEncoreDisponible = QStringLiteral(" : cet écran n'est pas encore disponible dans cette version.");

// La légende d'un bouton de menu se clique comme le bouton lui-même.
class LegendeCliquable : public QObject {
 public:
  // The caption owns this filter, so the filter is destroyed with it and callers need not keep the
  // pointer.
  LegendeCliquable(QLabel* legende, QToolButton* bouton) : QObject(legende), bouton_(bouton) {
    legende->installEventFilter(this);
    legende->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
      auto* legende = static_cast<QLabel*>(objet);
      // A release outside the caption's bounds does not count as a click.
      if (bouton_->isEnabled() && legende->rect().contains(static_cast<QMouseEvent*>(evenement)->position().toPoint())) {
        bouton_->click();
        // The release stops here and does not reach the label.
        return true;
      }
    }
    return QObject::eventFilter(objet, evenement);
  }

 private:
  // Not owned; it must still exist whenever the caption receives a left release.
  QToolButton* bouton_;
};

}  // namespace

void MenuEcran::rendreCliquable(QLabel* legende, QToolButton* bouton) { new LegendeCliquable(legende, bouton); }

ui::style::Panneau* MenuEcran::panneauMenu(const QList<EntreeMenu>& entrees) {
  auto* panneau = new ui::style::Panneau(this);
  auto* grille = new QGridLayout(panneau);
  grille->setContentsMargins(18, 14, 24, 14);
  grille->setHorizontalSpacing(14);
  grille->setVerticalSpacing(6);
  int rang = 0;
  for (const EntreeMenu& entree : entrees) {
    QToolButton* bouton = boutonImage(entree.bouton, entree.image, entree.legende, entree.action, ui::Clic::AvecSon,
                                      ui::style::kCoteBoutonMenu);
    QLabel* legende = ui::style::legende(entree.legende, panneau);
    legende->setObjectName(QStringLiteral("Label%1").arg(rang + 1));
    legende->setFont(entree.police);
    // An entry with no target screen, such as the return one, is always enabled.
    const bool disponible = entree.ecranCible == nullptr || ui::Ecrans::existe(*entree.ecranCible);
    bouton->setEnabled(disponible);
    legende->setEnabled(disponible);
    if (!disponible) {
      bouton->setToolTip(entree.legende + kPasEncoreDisponible);
      legende->setToolTip(bouton->toolTip());
    }
    new LegendeCliquable(legende, bouton);
    grille->addWidget(bouton, rang, 0);
    grille->addWidget(legende, rang, 1);
    ++rang;
  }
  grille->setColumnStretch(1, 1);
  return panneau;
}

void MenuEcran::ouvrirEcran(const ui::NomEcran& nom) { ui::Ecrans::ouvrir(nom, this); }

// The lambda keeps a reference to the name, not a copy, so the name must outlive the action. The
// entry built below also stores its address; a temporary would not do.
std::function<void()> MenuEcran::vers(const ui::NomEcran& ecran) {
  return [this, &ecran] { ouvrirEcran(ecran); };
}

EntreeMenu MenuEcran::entreeVers(const QString& bouton, ui::Image image, const QString& legende,
                                 const ui::NomEcran& ecran) {
  return EntreeMenu{bouton, image, legende, vers(ecran), &ecran};
}

// Call it once per screen, since a widget accepts a single layout. The list is taken by value, so
// adding the return entry leaves the caller's list unchanged.
void MenuEcran::garnirSousMenu(const QString& titre, QList<EntreeMenu> entrees, const QString& nomRetour) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(titre, this));
  entrees << EntreeMenu{nomRetour, ui::Image::Retour, QStringLiteral("Retour"), [this] { fermer(); }, nullptr};
  colonne->addWidget(panneauMenu(entrees));
  // The lookup is by object name and its result is used directly, so it has to follow the panel's
  // creation.
  findChild<QWidget*>(nomRetour)->setToolTip(QStringLiteral("Retour Menu Précédent"));
}

}  // namespace quelvane::app
