// Captures du programme installé : l'annonce de données de référence plus récentes, par-dessus le cadre,
// telle qu'un joueur la voit au premier lancement d'une nouvelle version.
#include "captures/Captures.h"
#include "ui/DonneesJoueur.h"
#include "ui/Services.h"

#include <QDir>
#include <QMessageBox>

namespace quelvane::captures {

namespace {

void capturerInstallation(Captures& captures, QWidget& fond, ui::Ecran*) {
  const QString copie = QDir::homePath() + QStringLiteral("/.local/share/Quelvane/BDonnées/Sorts.mdb");
  QMessageBox annonce(QMessageBox::Information, ui::kTitreAnnonce, ui::texteAnnonceReference(copie), QMessageBox::Ok,
                      &fond);
  annonce.show();
  captures.ecrire(&annonce, QStringLiteral("AnnonceReference"));
}

const InscriptionCaptures inscription("installation", capturerInstallation);

}  // namespace

}  // namespace quelvane::captures
