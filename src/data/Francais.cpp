#include "data/Francais.h"

#include <QCollator>
#include <QLocale>

namespace quelvane::data {

namespace {

char32_t plie(char32_t c) { return QChar::toCaseFolded(c); }

// Le caractère entier qui commence en i (une paire de demi-codets compte pour un) ; rend sa longueur.
qsizetype caractere(QStringView t, qsizetype i, char32_t& c) {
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

}  // namespace

bool egauxSansCasse(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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

int comparerFrancais(QStringView a, QStringView b) { return collateur().compare(a, b); }

bool avantFrancais(const QString& a, const QString& b) { return comparerFrancais(a, b) < 0; }

}  // namespace quelvane::data
