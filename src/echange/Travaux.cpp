/*
 * Gathers from the program's state the bases, folders and backup settings that the exchange
 * screens need, so that they do not look them up themselves.
 */
#include "echange/Travaux.h"

#include "ui/Avancement.h"
#include "ui/Etat.h"

#include <QDir>
#include <QStandardPaths>

namespace quelvane::echange {

Bases basesDuProgramme() {
  data::Donnees& donnees = ui::etat().donnees;
  return Bases{donnees.baseSorts(), donnees.baseListe(), donnees.baseJoueur(), ui::dossierSauve(),
               ui::etat().cheminDonnees + QStringLiteral("Livre.mdb")};
}

data::ResultatSauvegarde sauvegarderAvecAvancement(QWidget* parent, const QString& titre) {
  const QString dossier = ui::dossierDonnees();
  ui::Avancement avancement(parent, titre);
  return data::sauvegarder(dossier, data::sauvegardesGardees(dossier), avancement.progression());
}

QString dossierPropose() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The system may give an empty path or a folder that does not exist; both cases fall back to the
  // home folder.
  return documents.isEmpty() || !QDir(documents).exists() ? QDir::homePath() : documents;
}

}  // namespace quelvane::echange
