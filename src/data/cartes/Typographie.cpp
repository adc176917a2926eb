#include "data/cartes/Typographie.h"

namespace quelvane::data::cartes {

namespace {

constexpr QChar kInsecable(0x00A0);

bool blanc(QChar c) { return c == u' ' || c == u'\t' || c == kInsecable || c == QChar(0x202F); }
bool ponctuationHaute(QChar c) { return c == u':' || c == u';' || c == u'!' || c == u'?'; }

// Retire les blancs en fin de texte composé (ceux qu'une espace insécable va remplacer).
void retirerBlancsFinaux(QString& sortie) {
  while (!sortie.isEmpty() && blanc(sortie.back())) sortie.chop(1);
}

}  // namespace

QString typographieFrancaise(const QString& texte) {
  QString sortie;
  sortie.reserve(texte.size() + texte.size() / 8);
  bool guillemetOuvert = false;  // un guillemet droit ferme le précédent
  const qsizetype n = texte.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texte.at(i);
    if (ponctuationHaute(c)) {
      retirerBlancsFinaux(sortie);
      const QChar avant = sortie.isEmpty() ? QChar() : sortie.back();
      const QChar apres = i + 1 < n ? texte.at(i + 1) : QChar();
      const bool heureOuRapport = c == u':' && avant.isDigit() && apres.isDigit();
      const bool adresse = c == u':' && apres == u'/';
      const bool suite = ponctuationHaute(avant) || avant == u'\n';
      // En début de texte ou de ligne, rien à retenir devant.
      if (!sortie.isEmpty() && !heureOuRapport && !adresse && !suite) sortie += kInsecable;
      sortie += c;
      continue;
    }
    const bool ouvrant = c == u'«' || c == QChar(0x201C) || (c == u'"' && !guillemetOuvert);
    const bool fermant = c == u'»' || c == QChar(0x201D) || (c == u'"' && guillemetOuvert);
    if (ouvrant) {
      guillemetOuvert = true;
      sortie += u'«';
      sortie += kInsecable;
      while (i + 1 < n && blanc(texte.at(i + 1))) ++i;  // les blancs qui suivaient : remplacés
      continue;
    }
    if (fermant) {
      guillemetOuvert = false;
      retirerBlancsFinaux(sortie);
      sortie += kInsecable;
      sortie += u'»';
      continue;
    }
    sortie += c;
  }
  return sortie;
}

}  // namespace quelvane::data::cartes
