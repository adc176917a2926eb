#pragma once

#include <QString>

namespace quelvane::data::cartes {

// Le texte à la française, pour tout ce qu'une carte imprime : une espace insécable avant « : ; ! ? »
// (les blancs qui y étaient la remplacent), les guillemets droits ou anglais changés en « » avec leurs
// espaces insécables à l'intérieur. Un texte déjà composé ainsi ne change pas (rien n'est doublé) ; les
// heures et rapports (« 10:30 », « 1:2 »), les adresses (« :// ») et les suites « ?! » restent collés.
QString typographieFrancaise(const QString& texte);

}  // namespace quelvane::data::cartes
