#pragma once

#include "data/Base.h"

#include <QString>

#include <optional>

// Pour qui la dernière liste de Liste.mdb a été validée, et sous quelle règle d'accès mineur : les
// tables de travail ne le disent pas, Joueur.mdb le garde à côté (une ligne au plus).
namespace quelvane::priestlist {

struct ListeValidee {
  QString lanceur;     // l'entrée de LPrêtre
  QString divinite;
  QString specialite;  // le prêtre spécialiste, ou vide
  QString accesMineur; // la clé de la règle (« 1-3 », « tous »)
};

void noterListeValidee(data::Base& joueur, const ListeValidee& liste);
// La même écriture sans transaction à elle, dans la table ListeValidee de Joueur.mdb attaché sous ce
// nom (« main » : la base elle-même) ; l'appelant tient la transaction.
void ecrireListeValidee(data::Base& base, const QString& schema, const ListeValidee& liste);
std::optional<ListeValidee> listeValidee(data::Base& joueur);

}  // namespace quelvane::priestlist
