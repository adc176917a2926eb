/*
 * Fills a temporary folder with the databases, images and sound asked for, then declares it as the
 * program's folder. The folder is deleted along with the object, which must therefore outlive
 * whatever uses its files.
 */
#include "support/ProgrammeDeTest.h"

#include "ui/Etat.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>

namespace quelvane::test {

ProgrammeDeTest::ProgrammeDeTest() : ProgrammeDeTest(Contenu{}) {}

ProgrammeDeTest::ProgrammeDeTest(Contenu contenu) {
  const QDir dossier(dossier_.path());
  const QString assets = QStringLiteral(QUELVANE_SOURCES "/assets/");
  if (contenu.bases) {
    dossier.mkpath(QStringLiteral("BDonnées"));
    // The folder must already exist: creerBasesVides only builds file paths inside it.
    creerBasesVides(dossier.filePath(QStringLiteral("BDonnées")));
  }
  if (contenu.images) {
    dossier.mkpath(QStringLiteral("Images/Autres"));
    for (const char* nom : {"T800x600.jpg", "T1024x768.jpg"})
      QFile::copy(assets + QStringLiteral("images/Autres/") + QLatin1String(nom),
                  dossier.filePath(QStringLiteral("Images/Autres/") + QLatin1String(nom)));
  }
  if (contenu.son) QFile::copy(assets + QStringLiteral("son/START.wav"), dossier.filePath(QStringLiteral("START.wav")));
  ui::fixerDossierProgramme(dossier_.path());
}

}  // namespace quelvane::test
