/*
 * Splits and joins the slash-separated texts, and applies the rules that depend on them or on an
 * alignment's first word. The functions keep no state, and reading and writing share one
 * separator.
 */
#include "priestlist/logique/AccesSpheres.h"

namespace quelvane::priestlist {

QStringList lireAcces(const QString& texte) {
  // Without this test, splitting an empty text with KeepEmptyParts would give one empty name
  // instead of none.
  if (texte.isEmpty()) return {};
  return texte.split(kSeparateurAcces, Qt::KeepEmptyParts);
}

QStringList lireAcces(const QVariant& valeur) {
  if (valeur.isNull()) return {};
  return lireAcces(valeur.toString());
}

QString ecrireAcces(const QStringList& spheres) { return spheres.join(kSeparateurAcces); }

bool nomCoupeLesAcces(const QString& sphere) { return sphere.contains(kSeparateurAcces); }

bool accepteLanceur(const QVariant& lanceurs, const QString& type) { return lireAcces(lanceurs).contains(type); }

QString premierMot(const QVariant& alignement) {
  if (alignement.isNull()) return {};
  const QString texte = alignement.toString();
  const qsizetype espace = texte.indexOf(u' ');
  // "Loyal Bon" gives "Loyal"; a text starting with a space gives an empty word, hence
  // Tendance::Aucune.
  return espace < 0 ? texte : texte.left(espace);
}

Tendance tendanceDe(const QVariant& alignement) {
  const QString mot = premierMot(alignement);
  if (mot == u"Loyal") return Tendance::Loi;
  if (mot == u"Chaotique") return Tendance::Chaos;
  return Tendance::Aucune;
}

Presence chercherDoublon(const QString& sphere, const QStringList& majeures, const QStringList& mineures) {
  if (majeures.contains(sphere)) return Presence::Majeure;
  if (mineures.contains(sphere)) return Presence::Mineure;
  return Presence::Absente;
}

}  // namespace quelvane::priestlist
