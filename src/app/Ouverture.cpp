#include "app/Ouverture.h"

#include "ui/Etat.h"
#include "ui/Fenetres.h"

#include <QMdiSubWindow>

namespace quelvane::app {

bool ouvrirBases(QWidget* parent) {
  ui::oublierFin();
  const auto echec = ui::etat().donnees.ouvrir(ui::etat().cheminDonnees);
  if (!echec) return true;
  const QString& prefixe =
      echec->genre == data::EchecOuverture::Genre::Base ? ui::kPrefixeErreurBase : ui::kPrefixeErreurEnregistrement;
  ui::echecFatal(parent, ui::messageEchec(prefixe, echec->texte, echec->code, echec->chemin));
  return false;
}

void quitterProgramme(QWidget* menuPrincipal) {
  ui::etat().donnees.fermer();
  if (menuPrincipal) {
    QWidget* fenetre = menuPrincipal->parentWidget();
    ui::fermerFenetre(qobject_cast<QMdiSubWindow*>(fenetre) ? fenetre : menuPrincipal);
  }
  ui::finProgramme(0);
}

}  // namespace quelvane::app
