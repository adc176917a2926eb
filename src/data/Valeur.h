#pragma once

#include <QString>
#include <QVariant>

namespace quelvane::data {

// Le texte d'une valeur stockée, quel que soit son type : vide pour une valeur nulle, la règle des
// nombres pour un nombre (2,5 et non 2.5), le texte lui-même, et pour un blob ses octets lus en UTF-8
// (en Latin-1 s'ils n'en sont pas) : une valeur d'un type inattendu se montre, et se réenregistre
// telle qu'elle est montrée, au lieu de devenir un texte vide.
QString texteDeValeur(const QVariant& valeur);

}  // namespace quelvane::data
