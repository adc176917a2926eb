/*
 * Looks up a function in a library by trying three folders in order; the first that resolves the
 * entry wins.
 */
#include "ui/Modules.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace quelvane::ui {

QFunctionPointer fonctionDeModule(const char* nom, const char* entree) {
  const QString dossier = QCoreApplication::applicationDirPath();
  const QString module = QLatin1String(nom);
  const QStringList candidats{dossier + u'/' + module,
                              dossier + QStringLiteral("/" QUELVANE_MODULES_INSTALLES "/") + module,
                              QStringLiteral(QUELVANE_DOSSIER_PROGRAMME "/") + module};
  for (const QString& candidat : candidats) {
    QLibrary bibliotheque(candidat);
    // A library without this entry is skipped like a missing one. Destroying QLibrary does not
    // unload it, so the pointer stays valid.
    if (QFunctionPointer fonction = bibliotheque.resolve(entree)) return fonction;
  }
  return nullptr;
}

}  // namespace quelvane::ui
