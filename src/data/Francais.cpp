#include "data/Francais.h"

#include <QCollator>
#include <QLocale>

namespace quelvane::data {

namespace {

char16_t plie(QChar c) { return QChar::toCaseFolded(c.unicode()); }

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
  // Parcours glouton avec retour au dernier joker : linéaire en pratique, sans allocation.
  qsizetype n = 0, m = 0;
  qsizetype dernierJoker = -1, reprise = 0;
  while (n < nom.size()) {
    if (m < motif.size() && motif[m] == u'\'') {
      dernierJoker = m++;
      reprise = n;
    } else if (m < motif.size() && plie(motif[m]) == plie(nom[n])) {
      ++m;
      ++n;
    } else if (dernierJoker >= 0) {
      m = dernierJoker + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == u'\'') ++m;
  return m == motif.size();
}

int comparerFrancais(QStringView a, QStringView b) { return collateur().compare(a, b); }

bool avantFrancais(const QString& a, const QString& b) { return comparerFrancais(a, b) < 0; }

}  // namespace quelvane::data
