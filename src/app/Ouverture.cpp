#include "app/Ouverture.h"

#include "app/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Services.h"

#include <QMdiSubWindow>

namespace quelvane::app {

namespace {

void echecFatal(QWidget* parent, const QString& texte) {
  ui::Services::sons().bip();
  ui::afficherMessage(parent, ui::Icone::Erreur, texte);
  finProgramme(1);
}

}  // namespace

bool ouvrirBases(QWidget* parent) {
  const auto echec = etat().donnees.ouvrir(etat().cheminDonnees);
  if (!echec) return true;
  const QString& prefixe =
      echec->genre == data::EchecOuverture::Genre::Base ? kPrefixeErreurBase : kPrefixeErreurEnregistrement;
  echecFatal(parent, prefixe + echec->texte);
  return false;
}

void echecEnregistrement(QWidget* parent, const QString& texteMoteur) {
  echecFatal(parent, kPrefixeErreurEnregistrement + texteMoteur);
}

void finProgramme(int code) {
  etat().donnees.fermer();
  ui::Services::fin().terminer(code);
}

void quitterProgramme(QWidget* menuPrincipal) {
  etat().donnees.fermer();
  if (menuPrincipal) {
    QWidget* fenetre = menuPrincipal->parentWidget();
    ui::fermerFenetre(qobject_cast<QMdiSubWindow*>(fenetre) ? fenetre : menuPrincipal);
  }
  finProgramme(0);
}

}  // namespace quelvane::app
