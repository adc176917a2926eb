// La règle du nom d'un livre sauvegardé : un nom accepté donne un fichier dans Sauve même, qui se crée
// et que la liste des livres rend sous le nom tapé ; un nom refusé l'est par un message français.
#include "Entree.h"
#include "spellbook/logique/LivresSauves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

using namespace quelvane;

namespace {

[[noreturn]] void faute(const char* quoi, const QString& nom) {
  fprintf(stderr, "%s : « %s » (%d unités UTF-16)\n", quoi, nom.toUtf8().constData(), static_cast<int>(nom.size()));
  abort();
}

QTemporaryDir& racine() {
  static QTemporaryDir d;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  const QString nom = fuzz::morceaux(octets, taille, 1).value(0);
  const QString sauve = racine().filePath(QStringLiteral("Sauve"));
  QDir(sauve).removeRecursively();
  QDir().mkpath(sauve);
  if (const auto refus = spellbook::refusDuNom(nom)) {
    if (refus->isEmpty()) faute("refus sans message", nom);
    return 0;
  }
  const QString chemin = spellbook::fichierDuLivre(sauve, nom);
  const QFileInfo info(chemin);
  if (QDir(info.absolutePath()).canonicalPath() != QDir(sauve).canonicalPath()) faute("hors de Sauve", nom);
  if (info.fileName() != nom + QStringLiteral(".mdb")) faute("nom de fichier changé", nom);
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) faute("fichier impossible à créer", nom);
  f.close();
  const auto livres = spellbook::livresSauves(sauve);
  if (livres.size() != 1 || livres[0].nom != nom) faute("relu sous un autre nom", nom);
  return 0;
}
