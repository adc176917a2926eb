#pragma once

// Des bases vides faites du schéma, avec de quoi faire des profils de prêtres : une divinité qui accepte
// les clercs, une qui n'accepte que les druides, un spécialiste.
#include "data/Base.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>

#include <memory>

namespace quelvane::test {

struct BasesProfils {
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, livre, liste, joueur;
  BasesProfils() {
    creerBasesVides(dossier.path());
    sorts = data::Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")));
    livre = data::Base::ouvrir(dossier.filePath(QStringLiteral("Livre.mdb")));
    liste = data::Base::ouvrir(dossier.filePath(QStringLiteral("Liste.mdb")));
    joueur = data::Base::ouvrir(dossier.filePath(QStringLiteral("Joueur.mdb")));
    sorts->executer(QStringLiteral("INSERT INTO \"Lanceur\" (\"Lanceur\", SMaj, SMin) VALUES ('Clerc', 'Soins', 'Protection'), "
                                   "('Druide', 'Animal', 'Soins')"));
    sorts->executer(QStringLiteral("INSERT INTO \"Divinité\" (NomDiv, Pant, Lanceurs) VALUES ('Azuth', 'Féerune', 'Clerc'), "
                                   "('Sylvanus', 'Féerune', 'Druide')"));
    sorts->executer(QStringLiteral("INSERT INTO \"Spécialistes\" (NomDiv, \"NomSpéc\", SMaj, SMin) "
                                   "VALUES ('Azuth', 'Mage sacré', 'Soins', 'Protection')"));
  }
  void sortMage(const QString& nom, double niveau, const QString& ecole) {
    sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole) VALUES (?1, ?2, ?3)"), {nom, niveau, ecole});
  }
};

}  // namespace quelvane::test
