// La règle des nombres : tout texte se lit sans faute, toute valeur lue se réécrit puis se relit à
// l'identique, et un nombre écrit n'a ni exposant ni séparateur.
#include "Entree.h"
#include "data/Nombre.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace quelvane;

namespace {

[[noreturn]] void faute(const char* quoi, const QString& texte) {
  fprintf(stderr, "%s : « %s »\n", quoi, texte.toUtf8().constData());
  abort();
}

bool ecritureFrancaise(const QString& t) {
  // -?chiffres(,chiffres)? et rien d'autre.
  qsizetype i = 0;
  if (i < t.size() && t[i] == u'-') ++i;
  const qsizetype debut = i;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
  if (i == debut) return false;
  if (i < t.size() && t[i] == u',') {
    const qsizetype apres = ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
    if (i == apres) return false;
  }
  return i == t.size();
}

void allerRetour(double valeur) {
  if (!std::isfinite(valeur)) {
    if (!data::texteNombre(valeur).isEmpty()) faute("une valeur non finie s'écrit", data::texteNombre(valeur));
    return;
  }
  const QString ecrit = data::texteNombre(valeur);
  if (!ecritureFrancaise(ecrit)) faute("écriture hors de la règle", ecrit);
  const double relu = data::nombreAuDebut(ecrit);
  if (relu != valeur) faute("relu différent", ecrit);
  // Ce qu'on tape après le nombre ne change pas sa valeur.
  if (data::nombreAuDebut(ecrit + QStringLiteral(" sorts")) != valeur) faute("suite du texte lue", ecrit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  // Un texte quelconque : sa valeur est finie et se réécrit à l'identique.
  const QString texte = fuzz::morceaux(octets, taille, 1).value(0);
  const double lu = data::nombreAuDebut(texte);
  if (!std::isfinite(lu)) faute("valeur non finie", texte);
  allerRetour(lu);
  // Huit octets pris comme un double : toutes les valeurs, sous-normales et négatives comprises.
  if (taille >= 8) {
    double brut;
    std::memcpy(&brut, octets + taille - 8, sizeof brut);
    allerRetour(brut);
  }
  return 0;
}
