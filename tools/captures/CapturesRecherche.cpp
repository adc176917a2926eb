// Captures de la recherche des sorts : le texte tapé et les sorts trouvés, le texte intégral, les filtres
// et le tri, et un sort ouvert en consultation par-dessus la recherche.
#include "captures/Captures.h"
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

namespace quelvane::captures {

namespace {

// Drives one search screen through a series of states, capturing each: empty, two name searches, a
// full-text search, filters with a sort, then a result opened and closed again. The states share
// the same widgets, so each stage has to undo the settings that would distort the next. The index
// must be ready before the first capture.
void capturerRecherche(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  auto* recherche = qobject_cast<catalogue::RechercheSorts*>(ui::Ecrans::ouvrir(ui::NomEcran::RechercheSorts, menu));
  if (recherche == nullptr) {
    captures.echec(QStringLiteral("Recherche absente"));
    return;
  }
  // Blocks until the shared index is ready; the pending events are then handled so the screen can
  // react before it is captured.
  catalogue::IndexPartage::instance().attendre();
  QApplication::processEvents();
  captures.ecrire(&fond, QStringLiteral("RechercheSorts-Vide"));

  auto* texte = recherche->findChild<QLineEdit*>(QStringLiteral("TRecherche"));
  auto* liste = recherche->findChild<QTreeView*>(QStringLiteral("ListView1"));
  texte->setText(QStringLiteral("boule"));
  captures.ecrire(&fond, QStringLiteral("RechercheSorts-boule"));

  texte->setText(QStringLiteral("eclair"));
  // With no result, index(0, 0) is invalid and simply leaves nothing current.
  liste->setCurrentIndex(liste->model()->index(0, 0));
  captures.ecrire(&fond, QStringLiteral("RechercheSorts-eclair"));

  recherche->findChild<QCheckBox*>(QStringLiteral("CocheTexte"))->setChecked(true);
  texte->setText(QStringLiteral("guano"));
  captures.ecrire(&fond, QStringLiteral("RechercheSorts-TexteIntegral"));
  // Unticked again so that the searches below do not run on the full text.
  recherche->findChild<QCheckBox*>(QStringLiteral("CocheTexte"))->setChecked(false);

  // Les filtres et le tri par niveau, décroissant.
  recherche->findChild<QRadioButton*>(QStringLiteral("OGenre(2)"))->click();
  recherche->findChild<QLineEdit*>(QStringLiteral("TNivMin"))->setText(QStringLiteral("2"));
  recherche->findChild<QLineEdit*>(QStringLiteral("TNivMax"))->setText(QStringLiteral("5"));
  // Column 1 is the level, so the highest levels within the 2 to 5 bounds come first.
  liste->header()->setSortIndicator(1, Qt::DescendingOrder);
  texte->setText(QStringLiteral("e"));
  captures.ecrire(&fond, QStringLiteral("RechercheSorts-Filtres"));

  // Un sort ouvert en consultation : la fiche par-dessus, seulement son retour.
  recherche->findChild<QRadioButton*>(QStringLiteral("OGenre(0)"))->click();
  // Bounds, genre and sort order all go back before the last search, so the earlier filters cannot
  // hide the spell or change which row comes first.
  recherche->findChild<QLineEdit*>(QStringLiteral("TNivMin"))->clear();
  recherche->findChild<QLineEdit*>(QStringLiteral("TNivMax"))->clear();
  liste->header()->setSortIndicator(0, Qt::AscendingOrder);
  texte->setText(QStringLiteral("boule de feu"));
  if (liste->model()->rowCount() > 0) {
    liste->setCurrentIndex(liste->model()->index(0, 0));
    // Works on the current row, which is why row 0 is selected just before.
    recherche->ouvrirSelection();
    captures.ecrire(&fond, QStringLiteral("Mages-Recherche"));
    fermerEcran(ui::Ecrans::charge(ui::NomEcran::Mages));
    // Taken after the sheet closes, to show the search as the player finds it again.
    captures.ecrire(&fond, QStringLiteral("RechercheSorts-Retour"));
  } else {
    captures.echec(QStringLiteral("Boule de feu introuvable par la recherche"));
  }
  fermerEcran(recherche);
}

// Only the search is declared; the Mages sheet opened above is not excluded from the general pass
// by this step.
const InscriptionCaptures inscription("3-recherche", &capturerRecherche, {&ui::NomEcran::RechercheSorts});

}  // namespace

}  // namespace quelvane::captures
