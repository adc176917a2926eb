/*
 * Converts spell levels between text and number by delegating both directions to the data helpers.
 */
#include "catalogue/logique/Niveau.h"

#include "data/Nombre.h"

namespace quelvane::catalogue {

double niveauDepuisTexte(const QString& texte) { return data::nombreAuDebut(texte); }

QString texteDuNiveau(double niveau) { return data::texteNombre(niveau); }

}  // namespace quelvane::catalogue
