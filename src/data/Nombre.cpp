/*
 * Turns doubles into text with a decimal comma, and reads a number from the start of a text,
 * accepting comma or point and ignoring whatever follows.
 */
#include "data/Nombre.h"

#include <charconv>
#include <cmath>
#include <string>

namespace quelvane::data {

QString texteNombre(double valeur) {
  if (!std::isfinite(valeur)) return QString();
  if (valeur == 0) return QStringLiteral("0");  // -0 compris
  // Écriture fixe la plus courte qui se relit à l'identique.
  char tampon[400];
  // Even tiny values near 1e-308, with their long run of zeros, take under 350 characters here.
  const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed);
  if (resultat.ec != std::errc()) return QString();
  QString texte = QString::fromLatin1(tampon, resultat.ptr - tampon);
  texte.replace(u'.', u',');
  return texte;
}

double nombreAuDebut(const QString& texte) {
  const QString t = texte.trimmed();
  const auto chiffre = [&t](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
  qsizetype i = 0;
  std::string nombre;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) nombre += static_cast<char>(t[i++].unicode());
  bool chiffres = false;
  while (chiffre(i)) {
    nombre += static_cast<char>(t[i++].unicode());
    chiffres = true;
  }
  // The separator counts only before a digit: "12,5 kg" gives 12.5, "12, 5" gives 12 and ",5"
  // gives 0.5.
  if (i < t.size() && (t[i] == u'.' || t[i] == u',') && chiffre(i + 1)) {
    nombre += '.';
    ++i;
    while (chiffre(i)) nombre += static_cast<char>(t[i++].unicode());
    chiffres = true;
  }
  if (!chiffres) return 0;
  // from_chars accepts a leading minus but not a plus; front() is valid since a digit was read.
  const char* debut = nombre.data() + (nombre.front() == '+' ? 1 : 0);
  double valeur = 0;
  const auto resultat = std::from_chars(debut, nombre.data() + nombre.size(), valeur);
  if (resultat.ec != std::errc() || !std::isfinite(valeur)) return 0;
  return valeur;
}

}  // namespace quelvane::data
