#include "catalogue/logique/Niveau.h"

#include <QLocale>

namespace quelvane::catalogue {

double niveauDepuisTexte(const QString& texte) {
  const QString t = texte.trimmed();
  qsizetype i = 0;
  QString nombre;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) nombre += t[i++];
  bool chiffres = false;
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
    nombre += t[i++];
    chiffres = true;
  }
  if (i + 1 < t.size() && (t[i] == u'.' || t[i] == u',') && t[i + 1].isDigit() && t[i + 1].unicode() < 128) {
    nombre += u'.';
    ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) nombre += t[i++];
    chiffres = true;
  }
  if (!chiffres) return 0;
  bool ok = false;
  const double valeur = nombre.toDouble(&ok);
  return ok ? valeur : 0;
}

QString texteDuNiveau(double niveau) {
  return QLocale(QLocale::French, QLocale::France).toString(niveau, 'g', 15);
}

}  // namespace quelvane::catalogue
