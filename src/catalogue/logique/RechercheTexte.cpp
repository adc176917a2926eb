#include "catalogue/logique/RechercheTexte.h"

#include <QList>

namespace quelvane::catalogue {

namespace {

bool estApostrophe(char32_t c) {
  switch (c) {
    case U'\'':
    case U'\u2018':  // ‘
    case U'\u2019':  // ’
    case U'\u201B':  // ‛
    case U'\u02BC':  // ʼ
    case U'\u02B9':  // ʹ
    case U'\u00B4':  // ´
    case U'\u0060':  // `
    case U'\u2032':  // ′
      return true;
    default:
      return false;
  }
}

// Ajoute au résultat un caractère déjà sans accent, plié, ligatures ouvertes.
void ajouterPlie(QString& sortie, char32_t c, bool& espaceEnAttente) {
  const QChar::Category categorie = QChar::category(c);
  if (categorie == QChar::Mark_NonSpacing || categorie == QChar::Mark_Enclosing ||
      categorie == QChar::Mark_SpacingCombining)
    return;  // accent détaché par la décomposition
  if (QChar::isSpace(c)) {
    espaceEnAttente = true;
    return;
  }
  if (categorie == QChar::Other_Control || categorie == QChar::Other_Format) return;  // invisibles
  if (espaceEnAttente) {
    sortie += u' ';
    espaceEnAttente = false;
  }
  if (estApostrophe(c)) {
    sortie += u'\'';
    return;
  }
  const char32_t plie = QChar::toCaseFolded(c);
  switch (plie) {
    case U'œ': sortie += QStringLiteral("oe"); return;
    case U'æ': sortie += QStringLiteral("ae"); return;
    case U'ß': sortie += QStringLiteral("ss"); return;
    case U'ø': sortie += u'o'; return;
    case U'đ': sortie += u'd'; return;
    case U'ł': sortie += u'l'; return;
    default: break;
  }
  if (QChar::requiresSurrogates(plie)) {
    sortie += QChar(QChar::highSurrogate(plie));
    sortie += QChar(QChar::lowSurrogate(plie));
  } else {
    sortie += QChar(static_cast<char16_t>(plie));
  }
}

bool toutAscii(QStringView texte) {
  for (QChar c : texte)
    if (c.unicode() >= 0x80) return false;
  return true;
}

}  // namespace

QString formeRecherche(QStringView texte) {
  QString sortie;
  sortie.reserve(texte.size());
  bool espace = false;
  if (toutAscii(texte)) {
    // Le cas courant, sans décomposition : une minuscule par lettre.
    for (QChar c : texte) ajouterPlie(sortie, c.unicode(), espace);
  } else {
    // NFKD sépare les accents de leur lettre (« é » → « e » + accent) et ouvre les ligatures de
    // compatibilité (« ﬁ » → « fi ») ; « œ » et « æ », lettres à part entière, sont traitées au pliage.
    const QString decompose = texte.toString().normalized(QString::NormalizationForm_KD);
    for (char32_t c : decompose.toUcs4()) ajouterPlie(sortie, c, espace);
  }
  if (espace) sortie += u' ';
  return sortie;
}

QString requeteRecherche(QStringView tape) { return formeRecherche(tape).trimmed(); }

bool contientRecherche(QStringView enregistre, QStringView tape) {
  const QString requete = requeteRecherche(tape);
  if (requete.isEmpty()) return false;
  return formeRecherche(enregistre).contains(requete);
}

}  // namespace quelvane::catalogue
