/*
 * Answers message boxes from the queue the test prepared, and puts the message, sound and end
 * doubles in place for the lifetime of a ServicesDeTest.
 */
#include "support/Doubles.h"

#include "ui/Echec.h"

#include <QTest>

namespace quelvane::test {

ui::Reponse DoubleMessages::afficher(const ui::Message& message) {
  boites_ << message;
  if (reponses_.isEmpty()) {
    // The test is marked as failed but keeps running, so the caller still needs an answer that
    // fits the box's buttons.
    QTest::qFail(qPrintable(QStringLiteral("Boîte inattendue : ") + message.texte), __FILE__, __LINE__);
    if (message.boutons == ui::Boutons::EnregistrerAbandonnerAnnuler) return ui::Reponse::Annuler;
    return message.boutons == ui::Boutons::Ok ? ui::Reponse::Ok : ui::Reponse::Non;
  }
  return reponses_.dequeue();
}

ServicesDeTest::ServicesDeTest() {
  ui::oublierFin();  // chaque test part d'un programme qui ne se termine pas
  ui::Services::installer(&messages);
  ui::Services::installer(&sons);
  ui::Services::installer(&fin);
}

ServicesDeTest::~ServicesDeTest() {
  ui::oublierFin();
  // The cast picks the overload: a bare nullptr would suit all three service types.
  ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));
  ui::Services::installer(static_cast<ui::ServiceSons*>(nullptr));
  ui::Services::installer(static_cast<ui::ServiceFin*>(nullptr));
}

}  // namespace quelvane::test
