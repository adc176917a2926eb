#pragma once

#include "data/Base.h"

#include <QString>
#include <QStringList>

// Un fichier de données du joueur (Joueur.mdb) fait par une version antérieure reçoit à l'ouverture les
// tables et les index que le schéma de cette version lui ajoute ; ses lignes ne sont pas touchées.
namespace quelvane::data {

// Les CREATE TABLE et CREATE INDEX de la section du schéma qui manquent à la base, chacun avec
// IF NOT EXISTS, dans l'ordre du schéma.
QStringList creationsManquantes(Base& base, const QString& section);

// Les crée, toutes dans une seule transaction ; rien à créer, rien n'est écrit. Lève ErreurBase.
void completerSelonSchema(Base& base, const QString& section);

// La section « Joueur.mdb » du schéma rangé dans le programme.
QString sectionJoueur();

}  // namespace quelvane::data
