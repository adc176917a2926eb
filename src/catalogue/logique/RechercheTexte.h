#pragma once

#include <QString>
#include <QStringView>

// Le texte tel que la recherche le compare : ce que le joueur tape contre ce qui est enregistré.
namespace quelvane::catalogue {

// Forme de comparaison d'un texte : sans casse ni accents (« Éclair » → « eclair »), ligatures
// écrites en deux lettres (« œ » → « oe », « æ » → « ae », « ß » → « ss »), toute apostrophe ou
// guillemet simple typographique ramené à « ' », chaque suite d'espaces (tabulations et retours à la
// ligne compris) réduite à une espace, caractères invisibles (contrôle, format) retirés. Aucun caractère n'a de sens de motif : « % », « * », « ? »,
// « _ », « [ » et « ' » restent des caractères comme les autres.
QString formeRecherche(QStringView texte);

// Le texte tapé, prêt à chercher : sa forme de comparaison sans espaces au bord. Vide : rien à chercher.
QString requeteRecherche(QStringView tape);

// Vrai si le texte enregistré contient le texte tapé, n'importe où, selon la forme ci-dessus ;
// un texte tapé vide (ou fait d'espaces) ne trouve rien.
bool contientRecherche(QStringView enregistre, QStringView tape);

}  // namespace quelvane::catalogue
