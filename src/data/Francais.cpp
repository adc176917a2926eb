#include "data/Francais.h"

#include <QCollator>
#include <QLocale>

#include <unicode/ucol.h>

namespace quelvane::data {

namespace {

// L'ASCII d'abord, sans passer par les tables de Qt : c'est presque tout le texte des noms. Les autres
// caractères se plient entiers, paires de demi-codets comprises.
inline char32_t plie(char32_t c) {
  if (c < 0x80) return static_cast<unsigned>(c - U'A') < 26u ? c + 32 : c;
  return QChar::toCaseFolded(c);
}

// Le caractère entier qui commence en i (une paire de demi-codets compte pour un) ; rend sa longueur.
inline qsizetype caractere(QStringView t, qsizetype i, char32_t& c) {
  if (QChar::isHighSurrogate(t[i].unicode()) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
    c = QChar::surrogateToUcs4(t[i], t[i + 1]);
    return 2;
  }
  c = t[i].unicode();
  return 1;
}

const QCollator& collateur() {
  static const QCollator instance = [] {
    QCollator c{QLocale(QLocale::French, QLocale::France)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return instance;
}

// Point de code suivant d'un texte UTF-8, ou -1 pour une suite mal formée (trop longue, tronquée,
// moitié de paire de substitution) : QString::fromUtf8 la remplacerait, on lui laisse ce cas.
inline int32_t lirePoint(const unsigned char*& p, const unsigned char* fin) {
  const unsigned c = *p;
  if (c < 0x80) {
    ++p;
    return static_cast<int32_t>(c);
  }
  auto suite = [&](std::ptrdiff_t i) { return p + i < fin && (p[i] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) {
    if (!suite(1)) return -1;
    const int32_t v = static_cast<int32_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
    p += 2;
    return v;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (!suite(1) || !suite(2)) return -1;
    const int32_t v = static_cast<int32_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return -1;
    p += 3;
    return v;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!suite(1) || !suite(2) || !suite(3)) return -1;
    const int32_t v = static_cast<int32_t>(((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                                           (p[3] & 0x3F));
    if (v < 0x10000 || v > 0x10FFFF) return -1;
    p += 4;
    return v;
  }
  return -1;
}

inline unsigned plieAscii(unsigned c) { return c - 'A' < 26u ? c + 32 : c; }

// Le pliage de casse de Qt par point de code (celui de QString::compare sans casse).
inline char32_t pliePoint(int32_t v) { return QChar::toCaseFolded(static_cast<char32_t>(v)); }

QString depuisUtf8(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

}  // namespace

bool egauxSansCasse(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString cleSansCasse(QStringView texte) {
  // Le pliage point de code par point de code, celui de la comparaison sans casse.
  QString cle;
  cle.reserve(texte.size());
  for (const char32_t c : texte.toUcs4()) {
    const char32_t plie = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(plie)) {
      cle += QChar(QChar::highSurrogate(plie));
      cle += QChar(QChar::lowSurrogate(plie));
    } else {
      cle += QChar(static_cast<char16_t>(plie));
    }
  }
  return cle;
}

bool correspondAuMotif(QStringView nom, QStringView motif) {
  // Parcours glouton avec retour au dernier joker : linéaire en pratique, sans allocation. La casse
  // se plie par caractère entier, comme l'égalité sans casse du moteur (𐐀 = 𐐨 comme É = é).
  qsizetype n = 0, m = 0;
  qsizetype dernierJoker = -1, reprise = 0;
  while (n < nom.size()) {
    if (m < motif.size() && motif[m] == u'\'') {
      dernierJoker = m++;
      reprise = n;
      continue;
    }
    if (m < motif.size()) {
      char32_t cm, cn;
      const qsizetype lm = caractere(motif, m, cm);
      const qsizetype ln = caractere(nom, n, cn);
      if (cm == cn || plie(cm) == plie(cn)) {
        m += lm;
        n += ln;
        continue;
      }
    }
    if (dernierJoker < 0) return false;
    char32_t sautee;
    m = dernierJoker + 1;
    reprise += caractere(nom, reprise, sautee);
    n = reprise;
  }
  while (m < motif.size() && motif[m] == u'\'') ++m;
  return m == motif.size();
}

int comparerSansCasseUtf8(std::string_view a, std::string_view b) {
  auto pa = reinterpret_cast<const unsigned char*>(a.data());
  auto pb = reinterpret_cast<const unsigned char*>(b.data());
  const auto fa = pa + a.size(), fb = pb + b.size();
  while (pa < fa && pb < fb) {
    if ((*pa | *pb) < 0x80) {
      const unsigned ca = plieAscii(*pa++), cb = plieAscii(*pb++);
      if (ca != cb) return ca < cb ? -1 : 1;
      continue;
    }
    const int32_t xa = lirePoint(pa, fa), xb = lirePoint(pb, fb);
    if (xa < 0 || xb < 0) {
      const int c = depuisUtf8(a).compare(depuisUtf8(b), Qt::CaseInsensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const char32_t ca = pliePoint(xa), cb = pliePoint(xb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (pa < fa) return 1;
  return pb < fb ? -1 : 0;
}

bool correspondAuMotifUtf8(std::string_view nomUtf8, std::string_view motifUtf8) {
  // Le même parcours que correspondAuMotif, point de code par point de code.
  const auto nom = reinterpret_cast<const unsigned char*>(nomUtf8.data());
  const auto motif = reinterpret_cast<const unsigned char*>(motifUtf8.data());
  const std::size_t tn = nomUtf8.size(), tm = motifUtf8.size();
  std::size_t n = 0, m = 0, reprise = 0;
  std::ptrdiff_t dernierJoker = -1;
  auto longueur = [&](std::size_t i) -> std::size_t {
    const unsigned char* p = nom + i;
    return lirePoint(p, nom + tn) < 0 ? 0 : static_cast<std::size_t>(p - (nom + i));
  };
  while (n < tn) {
    if (m < tm && motif[m] == '\'') {
      dernierJoker = static_cast<std::ptrdiff_t>(m++);
      reprise = n;
      continue;
    }
    bool egaux = false;
    if (m < tm) {
      if ((motif[m] | nom[n]) < 0x80) {
        egaux = plieAscii(motif[m]) == plieAscii(nom[n]);
        if (egaux) ++m, ++n;
      } else {
        const unsigned char* pm = motif + m;
        const unsigned char* pn = nom + n;
        const int32_t xm = lirePoint(pm, motif + tm), xn = lirePoint(pn, nom + tn);
        if (xm < 0 || xn < 0) return correspondAuMotif(depuisUtf8(nomUtf8), depuisUtf8(motifUtf8));
        egaux = xm == xn || pliePoint(xm) == pliePoint(xn);  // caractère entier, comme correspondAuMotif
        if (egaux) {
          m = static_cast<std::size_t>(pm - motif);
          n = static_cast<std::size_t>(pn - nom);
        }
      }
    }
    if (egaux) continue;
    if (dernierJoker < 0) return false;
    m = static_cast<std::size_t>(dernierJoker) + 1;
    const std::size_t pas = longueur(reprise);
    if (pas == 0) return correspondAuMotif(depuisUtf8(nomUtf8), depuisUtf8(motifUtf8));
    reprise += pas;
    n = reprise;
  }
  while (m < tm && motif[m] == '\'') ++m;
  return m == tm;
}

int comparerFrancais(QStringView a, QStringView b) { return collateur().compare(a, b); }

QCollatorSortKey cleFrancaise(const QString& texte) { return collateur().sortKey(texte); }

namespace {

// Le collateur de QCollator(fr_FR) sans casse, ouvert directement : la langue « fr », la normalisation,
// la force secondaire (accents comptés, casse ignorée).
UCollator* collateurIcu() {
  static UCollator* const c = [] {
    UErrorCode erreur = U_ZERO_ERROR;
    UCollator* u = ucol_open("fr", &erreur);
    ucol_setAttribute(u, UCOL_NORMALIZATION_MODE, UCOL_ON, &erreur);
    ucol_setStrength(u, UCOL_SECONDARY);
    return U_SUCCESS(erreur) ? u : nullptr;
  }();
  return c;
}

}  // namespace

QByteArray cleFrancaiseOctets(QStringView texte) {
  UCollator* c = collateurIcu();
  if (c == nullptr) return cleSansCasse(texte).toUtf8();  // sans ICU (jamais vu) : au moins un ordre stable
  uint8_t tampon[512];
  const auto* u = reinterpret_cast<const UChar*>(texte.utf16());
  const int n = static_cast<int>(texte.size());
  int taille = ucol_getSortKey(c, u, n, tampon, sizeof tampon);
  if (taille <= static_cast<int>(sizeof tampon)) return QByteArray(reinterpret_cast<const char*>(tampon), taille - 1);
  QByteArray cle(taille, Qt::Uninitialized);
  taille = ucol_getSortKey(c, u, n, reinterpret_cast<uint8_t*>(cle.data()), taille);
  cle.resize(taille - 1);  // sans le zéro final
  return cle;
}

bool avantFrancais(const QString& a, const QString& b) { return comparerFrancais(a, b) < 0; }

}  // namespace quelvane::data
