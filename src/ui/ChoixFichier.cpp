/*
 * Asks the user where to save a file or which one to open, through a service that can be swapped:
 * Qt's file dialogs by default, or the object last given to installer.
 * demanderCheminEnregistrement builds on the bare choice by completing the suffix and, if that
 * lands on a taken name, asking before going on. An empty path means the user gave up, at the
 * dialog or at that second question.
 */
#include "ui/ChoixFichier.h"

#include "data/EcritureSure.h"
#include "ui/Services.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quelvane::ui {

namespace {

class ChoixReel : public ServiceChoixFichier {
 public:
  QString cheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                               const QString& filtre) override {
    return QFileDialog::getSaveFileName(parent, titre, proposition, filtre);
  }
  QString cheminOuverture(QWidget* parent, const QString& titre, const QString& dossier,
                          const QString& filtre) override {
    return QFileDialog::getOpenFileName(parent, titre, dossier, filtre);
  }
};

ServiceChoixFichier* choixCourant = nullptr;

}  // namespace

ServiceChoixFichier& ChoixFichier::service() {
  // Built at the first call and used whenever choixCourant is null. An installed service is only
  // pointed to, so its owner must keep it alive until installer(nullptr).
  static ChoixReel reel;
  return choixCourant ? *choixCourant : reel;
}

void ChoixFichier::installer(ServiceChoixFichier* service) { choixCourant = service; }

QString demanderCheminEnregistrement(QWidget* parent, const QString& titre, const QString& proposition,
                                     const QString& filtre, const QString& suffixe) {
  QString chemin = ChoixFichier::service().cheminEnregistrement(parent, titre, proposition, filtre);
  if (chemin.isEmpty()) return {};
  // suffixe comes without its dot and case is ignored: with « csv », « Liste.CSV » stays as it is
  // and « liste.txt » becomes « liste.txt.csv ».
  if (!suffixe.isEmpty() && QFileInfo(chemin).suffix().compare(suffixe, Qt::CaseInsensitive) != 0) {
    chemin += u'.' + suffixe;
    // La boîte de choix n'a vu que le nom tapé : le fichier complété, s'il existe, n'a été demandé à
    // personne.
    if (data::nomPris(chemin) &&
        afficherMessage(parent, Icone::Avertissement,
                        QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                            .arg(QDir::toNativeSeparators(chemin)),
                        Boutons::OuiNon, titre) != Reponse::Oui)
      return {};
  }
  return chemin;
}

}  // namespace quelvane::ui
