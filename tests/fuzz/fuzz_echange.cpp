// La lecture d'un fichier d'échange et d'un CSV de sorts : tout fichier se lit sans planter, et rend
// soit des fiches, soit un message français qui dit que rien n'a été écrit.
#include "echange/logique/Echange.h"

#include <cstdio>
#include <cstdlib>

using namespace quelvane;

namespace {

void verifier(const echange::Lecture& lecture, const char* quoi) {
  if (lecture.contenu.has_value() == !lecture.erreur.isEmpty()) {
    fprintf(stderr, "%s : ni fiches seules ni message seul (« %s »)\n", quoi, lecture.erreur.toUtf8().constData());
    abort();
  }
  if (!lecture.contenu && !lecture.erreur.contains(QStringLiteral("Rien n'a été écrit"))) {
    fprintf(stderr, "%s : message sans la fin attendue : « %s »\n", quoi, lecture.erreur.toUtf8().constData());
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  const QByteArray fichier(reinterpret_cast<const char*>(octets), static_cast<qsizetype>(taille));
  verifier(echange::lireEchange(fichier), "échange");
  verifier(echange::lireCsv(fichier), "CSV");
  return 0;
}
