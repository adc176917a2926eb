// Le motif de nom : mêmes réponses qu'un appariement de référence écrit simplement (programmation
// dynamique sur les caractères), directement et à travers NOM_MOTIF dans une requête ; sans apostrophe,
// le motif répond comme l'égalité sans casse du moteur (COLLATE FR_NOCASE).
#include "Entree.h"
#include "data/Base.h"
#include "data/Francais.h"

#include <QList>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace quelvane;

namespace {

// Égalité d'un caractère sans casse, caractère entier (paires de demi-codets comprises).
bool memeLettre(char32_t a, char32_t b) { return a == b || QChar::toCaseFolded(a) == QChar::toCaseFolded(b); }

// Référence : tableau des préfixes. possible[j] : le début du nom jusqu'à i est couvert par le motif jusqu'à j.
bool reference(const QString& nomTexte, const QString& motifTexte) {
  const QList<uint> nom = nomTexte.toUcs4();
  const QList<uint> motif = motifTexte.toUcs4();
  std::vector<bool> possible(motif.size() + 1, false);
  possible[0] = true;
  for (qsizetype j = 1; j <= motif.size(); ++j) possible[j] = possible[j - 1] && motif[j - 1] == u'\'';
  for (qsizetype i = 1; i <= nom.size(); ++i) {
    std::vector<bool> suivant(motif.size() + 1, false);
    for (qsizetype j = 1; j <= motif.size(); ++j) {
      if (motif[j - 1] == u'\'')
        suivant[j] = suivant[j - 1] || possible[j];  // l'apostrophe couvre rien, ou un caractère de plus
      else
        suivant[j] = possible[j - 1] && memeLettre(nom[i - 1], motif[j - 1]);
    }
    possible = std::move(suivant);
  }
  return possible[motif.size()];
}

[[noreturn]] void faute(const char* quoi, const QString& nom, const QString& motif, bool attendu) {
  fprintf(stderr, "%s : nom « %s » motif « %s » : attendu %d\n", quoi, nom.toUtf8().constData(),
          motif.toUtf8().constData(), attendu ? 1 : 0);
  abort();
}

data::Base& base() {
  static std::unique_ptr<data::Base> b = data::Base::ouvrir(QStringLiteral(":memory:"));
  return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  const QStringList t = fuzz::morceaux(octets, taille, 2);
  const QString& nom = t[0];
  const QString& motif = t[1];
  const bool obtenu = data::correspondAuMotif(nom, motif);
  // Les demi-codets isolés n'ont pas de caractère : on vérifie seulement qu'ils ne font pas fauter.
  if (!nom.isValidUtf16() || !motif.isValidUtf16()) return 0;
  const bool attendu = reference(nom, motif);
  if (obtenu != attendu) faute("correspondAuMotif", nom, motif, attendu);
  // Dans une requête, comme les écrans l'emploient (paramètres liés, texte UTF-8 relu en UTF-16). Le
  // moteur lit les non-caractères U+FFFE et U+FFFF comme U+FFFD : on ne compare que les autres textes.
  const auto nonCaractere = [](const QString& t) { return t.contains(QChar(0xFFFE)) || t.contains(QChar(0xFFFF)); };
  if (nonCaractere(nom) || nonCaractere(motif)) return 0;
  const bool requete =
      base().valeur(QStringLiteral("SELECT NOM_MOTIF(?1, ?2)"), {nom, motif}).toLongLong() != 0;
  if (requete != attendu) faute("NOM_MOTIF", nom, motif, attendu);
  if (!motif.contains(u'\'')) {
    const bool egal =
        base().valeur(QStringLiteral("SELECT ?1 = ?2 COLLATE FR_NOCASE"), {nom, motif}).toLongLong() != 0;
    if (egal != attendu) faute("égalité FR_NOCASE", nom, motif, attendu);
    if (data::egauxSansCasse(nom, motif) != attendu) faute("egauxSansCasse", nom, motif, attendu);
  }
  return 0;
}
