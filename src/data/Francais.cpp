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

namespace {

// Un morceau du motif sans apostrophe, posé à partir de n : rend la fin dans le nom, ou -1.
qsizetype morceauEn(QStringView nom, qsizetype n, QStringView morceau) {
  qsizetype m = 0;
  while (m < morceau.size()) {
    if (n >= nom.size()) return -1;
    const char16_t um = morceau[m].unicode(), un = nom[n].unicode();
    if ((um | un) < 0x80) {  // deux caractères ASCII : sans les tables de Qt
      if (plieAscii(um) != plieAscii(un)) return -1;
      ++m, ++n;
      continue;
    }
    char32_t cm, cn;
    const qsizetype lm = caractere(morceau, m, cm);
    const qsizetype ln = caractere(nom, n, cn);
    if (cm != cn && plie(cm) != plie(cn)) return -1;
    m += lm;
    n += ln;
  }
  return n;
}

// La première place du morceau à partir de n (la plus à gauche laisse le plus de nom aux suivants) ;
// au bout, il doit finir le nom. Rend la fin, ou -1.
qsizetype chercherMorceau(QStringView nom, qsizetype n, QStringView morceau, bool auBout) {
  const char16_t premier = morceau[0].unicode();
  // Un caractère ASCII autre que le premier du morceau (dans l'une ou l'autre casse) ne peut pas l'ouvrir ;
  // les autres (K de Kelvin, s long…) peuvent se plier en ASCII et passent par la comparaison entière.
  const char16_t bas = premier < 0x80 ? static_cast<char16_t>(plieAscii(premier)) : 0xFFFF;
  const char16_t haut = bas >= u'a' && bas <= u'z' ? static_cast<char16_t>(bas - 32) : bas;
  const char16_t* texte = nom.utf16();
  const qsizetype taille = nom.size();
  while (n < taille) {
    if (bas != 0xFFFF) {
      while (n < taille && texte[n] < 0x80 && texte[n] != bas && texte[n] != haut) ++n;
      if (n == taille) break;
    }
    const qsizetype fin = morceauEn(nom, n, morceau);
    if (fin >= 0 && (!auBout || fin == taille)) return fin;
    char32_t sautee;
    n += caractere(nom, n, sautee);
  }
  return -1;
}

// L'apostrophe suivante du motif à partir de i, ou la fin : un motif est court, une boucle suffit.
inline qsizetype jokerSuivant(QStringView motif, qsizetype i) {
  while (i < motif.size() && motif[i] != u'\'') ++i;
  return i;
}

}  // namespace

bool correspondAuMotif(QStringView nom, QStringView motif) {
  // Le motif se coupe aux apostrophes : le premier morceau ouvre le nom, le dernier le ferme, ceux du
  // milieu se posent dans l'ordre, chacun au plus tôt. Sans allocation ; la casse se plie par caractère
  // entier, comme l'égalité sans casse du moteur (𐐀 = 𐐨 comme É = é).
  qsizetype joker = jokerSuivant(motif, 0);
  if (joker == motif.size()) return morceauEn(nom, 0, motif) == nom.size();
  qsizetype n = morceauEn(nom, 0, motif.first(joker));
  if (n < 0) return false;
  while (true) {
    const qsizetype debut = joker + 1;
    joker = jokerSuivant(motif, debut);
    const bool dernier = joker == motif.size();
    if (joker > debut) n = chercherMorceau(nom, n, motif.sliced(debut, joker - debut), dernier);
    if (n < 0) return false;
    if (dernier) return true;
  }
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
