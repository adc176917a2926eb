#pragma once

// Découpe des octets donnés par libFuzzer en textes : en UTF-8 (ce que tape l'utilisateur, ce que
// contient un fichier) ou en UTF-16 brut (pour atteindre les demi-codets isolés qu'une base peut rendre).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace quelvane::fuzz {

inline QString texteUtf8(const uint8_t* octets, std::size_t taille) {
  return QString::fromUtf8(reinterpret_cast<const char*>(octets), static_cast<qsizetype>(taille));
}

inline QString texteUtf16(const uint8_t* octets, std::size_t taille) {
  QString t;
  for (std::size_t i = 0; i + 1 < taille; i += 2) t += QChar(static_cast<char16_t>(octets[i] | (octets[i + 1] << 8)));
  return t;
}

// Le premier octet choisit le codage (bit 0 : UTF-16) ; chaque morceau sauf le dernier est précédé
// de sa longueur en octets (un octet), le dernier prend le reste.
inline QStringList morceaux(const uint8_t* octets, std::size_t taille, int nombre) {
  QStringList resultat;
  const bool utf16 = taille > 0 && (octets[0] & 1);
  std::size_t i = taille > 0 ? 1 : 0;
  for (int k = 0; k < nombre; ++k) {
    std::size_t n = taille - i;
    if (k + 1 < nombre) {
      n = i < taille ? octets[i++] : 0;
      if (n > taille - i) n = taille - i;
    }
    resultat << (utf16 ? texteUtf16(octets + i, n) : texteUtf8(octets + i, n));
    i += n;
  }
  return resultat;
}

}  // namespace quelvane::fuzz
