/*
 * Compares snapshots of a form's text boxes to know whether it holds unsaved edits. retenir()
 * stores one, and change() takes a fresh one through the same textes(), leaving the stored one
 * alone. The two free functions turn the user's answer into a close decision and refuse blank
 * names.
 */
#include "ui/SuiviChangements.h"

#include "ui/Boites.h"
#include "ui/Ecran.h"
#include "ui/Services.h"
#include "ui/Textes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace quelvane::ui {

QHash<QString, QString> SuiviChangements::textes(const QWidget* racine) {
  QHash<QString, QString> t;
  if (racine == nullptr) return t;
  // Both searches go through nested children; a box without an objectName has no key, so it is
  // left out of the comparison.
  for (const QLineEdit* boite : racine->findChildren<QLineEdit*>())
    if (!boite->objectName().isEmpty()) t.insert(boite->objectName(), lireTexte(boite));
  for (const QPlainTextEdit* boite : racine->findChildren<QPlainTextEdit*>())
    if (!boite->objectName().isEmpty()) t.insert(boite->objectName(), lireTexte(boite));
  return t;
}

void SuiviChangements::retenir(const QWidget* racine) { retenus_ = textes(racine); }

bool SuiviChangements::change(const QWidget* racine) const { return textes(racine) != retenus_; }

bool accepterFermetureFiche(Ecran* fiche, const QString& quoi, const std::function<bool()>& enregistrer) {
  const Reponse reponse = demanderEnregistrement(
      fiche, quoi + QStringLiteral(" a des changements qui ne sont pas enregistrés.\n\nVoulez-vous les enregistrer "
                                   "avant de fermer la fiche ?"),
      kTitreAttention);
  if (reponse == Reponse::Abandonner) return true;
  if (reponse == Reponse::Enregistrer) return enregistrer();
  return false;
}

bool refuserNomVide(QWidget* parent, QWidget* boite, const QString& legende, const QString& quoi) {
  if (!lireTexte(boite).trimmed().isEmpty()) return false;
  // arg() binds to the literal before the +, so a %1 inside quoi stays as typed.
  afficherMessage(parent, Icone::Erreur,
                  quoi + QStringLiteral(" doit avoir un nom : tapez-le dans la case « %1 ». Rien n'a été enregistré.")
                             .arg(legende),
                  Boutons::Ok, kTitreErreur);
  boite->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace quelvane::ui
