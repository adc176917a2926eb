#pragma once

// Passerelle interne vers SQLiteCpp, partagée par Base et Jeu.

#include "data/Base.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace quelvane::data::moteur {

void lier(SQLite::Statement& requete, const Parametres& parametres);
QVariant lireColonne(const SQLite::Column& colonne);
QString texteDe(const std::exception& e);

}  // namespace quelvane::data::moteur
