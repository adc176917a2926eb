// Les textes d'accès joints par « / » (SMaj, SMin, Lanceurs) et le premier mot des alignements : tout
// texte se lit sans faute, se réécrit à l'identique, et donne les mêmes réponses qu'une lecture de
// référence écrite caractère par caractère ; une valeur stockée en blob se lit comme son texte.
#include "Entree.h"
#include "priestlist/logique/AccesSpheres.h"

#include <QByteArray>
#include <QVariant>

#include <cstdlib>

using namespace quelvane;

namespace {

[[noreturn]] void faute(const char* quoi, const QString& texte) {
  fprintf(stderr, "%s : « %s »\n", quoi, texte.toUtf8().constData());
  abort();
}

// Référence : les morceaux entre les « / », lus un caractère à la fois.
QStringList morceauxDeReference(const QString& t) {
  QStringList r;
  if (t.isEmpty()) return r;
  QString courant;
  for (QChar c : t) {
    if (c == u'/') {
      r << courant;
      courant.clear();
    } else {
      courant += c;
    }
  }
  r << courant;
  return r;
}

QString premierMotDeReference(const QString& t) {
  QString mot;
  for (QChar c : t) {
    if (c == u' ') break;
    mot += c;
  }
  return mot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  const QStringList t = fuzz::morceaux(octets, taille, 2);
  const QString& texte = t[1];
  const QString& type = t[0];

  const QStringList lus = priestlist::lireAcces(texte);
  if (lus != morceauxDeReference(texte)) faute("lireAcces", texte);
  if (priestlist::lireAcces(QVariant(texte)) != lus) faute("lireAcces d'une valeur", texte);
  if (!texte.isEmpty() && priestlist::ecrireAcces(lus) != texte) faute("réécriture", texte);
  for (const QString& s : lus)
    if (priestlist::nomCoupeLesAcces(s)) faute("morceau qui coupe", s);
  // Relu d'une liste écrite : la même liste (sauf l'unique nom vide, que le texte vide ne peut pas dire).
  if (!(lus.size() == 1 && lus[0].isEmpty()) && priestlist::lireAcces(priestlist::ecrireAcces(lus)) != lus)
    faute("liste relue", texte);
  if (priestlist::accepteLanceur(QVariant(texte), type) != morceauxDeReference(texte).contains(type))
    faute("accepteLanceur", texte + QStringLiteral(" ← ") + type);

  const QString mot = priestlist::premierMot(QVariant(texte));
  if (mot != premierMotDeReference(texte)) faute("premierMot", texte);
  const auto tendance = priestlist::tendanceDe(QVariant(texte));
  const auto attendue = mot == u"Loyal"       ? priestlist::Tendance::Loi
                        : mot == u"Chaotique" ? priestlist::Tendance::Chaos
                                              : priestlist::Tendance::Aucune;
  if (tendance != attendue) faute("tendanceDe", texte);

  // Le même texte stocké en blob (fichier fait par un autre outil) se lit pareil.
  if (texte.isValidUtf16()) {
    const QVariant blob(texte.toUtf8());
    if (priestlist::lireAcces(blob) != lus) faute("lireAcces d'un blob", texte);
    if (priestlist::premierMot(blob) != mot) faute("premierMot d'un blob", texte);
  }
  return 0;
}
