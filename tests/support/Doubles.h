#pragma once

#include "ui/Services.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace quelvane::test {

// Boîtes de message : une réponse mise en file d'avance pour chaque boîte attendue (Ok compris),
// chaque boîte enregistrée ; une boîte que personne n'attendait fait échouer le test.
class DoubleMessages : public ui::ServiceMessages {
 public:
  void repondre(ui::Reponse reponse) { reponses_.enqueue(reponse); }
  ui::Reponse afficher(const ui::Message& message) override;

  const QList<ui::Message>& boites() const { return boites_; }
  const ui::Message& derniere() const { return boites_.last(); }
  void oublier() { boites_.clear(); }
  bool reponsesEpuisees() const { return reponses_.isEmpty(); }

 private:
  QQueue<ui::Reponse> reponses_;
  QList<ui::Message> boites_;
};

class DoubleSons : public ui::ServiceSons {
 public:
  void bip() override { ++bips; }
  int bips = 0;
};

class DoubleFin : public ui::ServiceFin {
 public:
  void terminer(int code) override { codes << code; }
  bool termine() const { return !codes.isEmpty(); }
  QList<int> codes;
};

// Installe les doubles le temps d'un test et remet les vrais services ensuite.
struct ServicesDeTest {
  ServicesDeTest();
  ~ServicesDeTest();
  ServicesDeTest(const ServicesDeTest&) = delete;
  ServicesDeTest& operator=(const ServicesDeTest&) = delete;

  DoubleMessages messages;
  DoubleSons sons;
  DoubleFin fin;
};

}  // namespace quelvane::test
