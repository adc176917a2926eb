/*
 * Finds a control by name under a given screen, presses it or fills it with text, and returns
 * false when no usable control is found.
 */
#include "app/Gestes.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace quelvane::app {

bool presser(QWidget* ecran, const QString& nom) {
  auto* bouton = ecran ? ecran->findChild<QAbstractButton*>(nom) : nullptr;
  if (!bouton || !bouton->isEnabled()) return false;
  bouton->click();
  return true;
}

bool ecrireBoite(QWidget* ecran, const QString& nom, const QString& texte) {
  QWidget* boite = ecran ? ecran->findChild<QWidget*>(nom) : nullptr;
  // A null boite makes all three casts null, so a missing screen or name ends at the final false.
  if (auto* ligne = qobject_cast<QLineEdit*>(boite)) {
    ligne->setText(texte);
    return true;
  }
  if (auto* lignes = qobject_cast<QPlainTextEdit*>(boite)) {
    lignes->setPlainText(texte);
    return true;
  }
  if (auto* riche = qobject_cast<QTextEdit*>(boite)) {
    riche->setPlainText(texte);
    return true;
  }
  return false;
}

}  // namespace quelvane::app
