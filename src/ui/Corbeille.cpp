/*
 * Sends a file to the desktop's trash and believes it only when the path Qt hands back lies in a
 * trash folder. Otherwise it tries to undo the move, tells the user and returns false.
 */
#include "ui/Corbeille.h"

#include "ui/Services.h"
#include "ui/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quelvane::ui {

namespace {

// Une corbeille du bureau : …/Trash/files/ (XDG) ou …/.Trash-<uid>/files/, ou celle de Windows et macOS.
bool estDansUneCorbeille(const QString& chemin) {
  // Without an absolute path to something that exists, nothing shows where the file went, so the
  // move does not count.
  if (chemin.isEmpty() || QFileInfo(chemin).isRelative() || !QFileInfo::exists(chemin)) return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const QString dossier = QFileInfo(chemin).absolutePath();
  // Two levels are checked: « ~/.local/share/Trash/files/a.txt » has parent « files » and
  // grandparent « Trash », so it passes; « files » under an ordinary folder does not.
  if (QFileInfo(dossier).fileName() != QStringLiteral("files")) return false;
  const QString corbeille = QFileInfo(QFileInfo(dossier).absolutePath()).fileName();
  return corbeille == QStringLiteral("Trash") || corbeille.startsWith(QStringLiteral(".Trash"));
#else
  return true;
#endif
}

class CorbeilleReelle : public ServiceCorbeille {
 public:
  bool supprimer(QWidget* proprietaire, const QString& chemin) override {
    // Sans ~/.local/share, Qt « réussit » en posant le fichier dans ./files/ du dossier courant.
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!donnees.isEmpty()) QDir().mkpath(donnees);
    QString dansLaCorbeille;
    // A folder or a missing path never reaches moveToTrash and goes straight to the error message.
    const bool deplace = QFileInfo(chemin).isFile() && QFile::moveToTrash(chemin, &dansLaCorbeille);
    if (deplace && estDansUneCorbeille(dansLaCorbeille)) return true;
    if (deplace) QFile::rename(dansLaCorbeille, chemin);  // posé hors d'une corbeille : on le remet
    afficherMessage(proprietaire, Icone::Erreur,
                    QStringLiteral("Le fichier « %1 » n'a pas pu être mis à la corbeille : il est resté à sa place.")
                        .arg(QDir::toNativeSeparators(chemin)),
                    Boutons::Ok, kTitreErreur);
    return false;
  }
};


}  // namespace

ServiceCorbeille& ServiceCorbeille::reel() {
  static CorbeilleReelle service;
  return service;
}

bool supprimerFichier(QWidget* proprietaire, const QString& chemin) {
  return ServiceCorbeille::courant().supprimer(proprietaire, chemin);
}

}  // namespace quelvane::ui
