/*
 * Shows message boxes, beeps and ends the program through service objects that can be swapped for
 * others. The free functions at the end build a Message and hand it to whichever message service
 * is current, so they never touch Qt dialogs themselves. The real message service turns that
 * Message into a modal box, blocks until it closes, and maps the clicked button back to a Reponse.
 */
#include "ui/Services.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <cstdlib>

namespace quelvane::ui {

namespace {

class MessagesReels : public ServiceMessages {
 public:
  Reponse afficher(const Message& message) override {
    if (message.boutons == Boutons::EnregistrerAbandonnerAnnuler) return demanderTrois(message);
    QMessageBox boite(iconeQt(message.icone), message.titre, message.texte,
                      message.boutons == Boutons::OuiNon ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                      message.parent);
    // Le texte se sélectionne : une adresse ou un chemin dit dans une boîte se copie.
    boite.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An Ok box skips this, so its message.defaut is ignored. For Oui/Non, any default other than
    // Non selects Yes.
    if (message.boutons == Boutons::OuiNon)
      boite.setDefaultButton(message.defaut == Reponse::Non ? QMessageBox::No : QMessageBox::Yes);
    const int choix = boite.exec();
    if (message.boutons == Boutons::Ok) return Reponse::Ok;
    // Only an explicit Yes counts as consent; any other result of exec() becomes Non.
    return choix == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
  }

 private:
  static Reponse demanderTrois(const Message& message) {
    QMessageBox boite(iconeQt(message.icone), message.titre, message.texte, QMessageBox::NoButton, message.parent);
    QPushButton* enregistrer = boite.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton* abandonner = boite.addButton(QStringLiteral("Abandonner"), QMessageBox::DestructiveRole);
    QPushButton* annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    // Any default other than Enregistrer falls back to Annuler, including the Ok that
    // afficherMessage() passes for these buttons.
    boite.setDefaultButton(message.defaut == Reponse::Enregistrer ? enregistrer : annuler);
    boite.setEscapeButton(annuler);
    boite.exec();
    // With custom buttons, the value exec() returns is not a StandardButton, so the answer is
    // found by comparing button pointers.
    if (boite.clickedButton() == enregistrer) return Reponse::Enregistrer;
    if (boite.clickedButton() == abandonner) return Reponse::Abandonner;
    return Reponse::Annuler;
  }
  static QMessageBox::Icon iconeQt(Icone icone) {
    switch (icone) {
      case Icone::Information:
        return QMessageBox::Information;
      case Icone::Question:
        return QMessageBox::Question;
      case Icone::Avertissement:
        return QMessageBox::Warning;
      case Icone::Erreur:
        return QMessageBox::Critical;
      case Icone::Aucune:
        break;
    }
    return QMessageBox::NoIcon;
  }
};

class SonsReels : public ServiceSons {
 public:
  void bip() override { QApplication::beep(); }
};

class FinReelle : public ServiceFin {
 public:
  void terminer(int code) override {
    // Dans la boucle d'événements, exit() les quitte toutes, boucles modales comprises.
    if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0) {
      // exit() only asks the loops to stop and then returns, so the caller's remaining code still
      // runs. Without a running loop the request would have no effect, hence std::exit() below,
      // which does not return.
      QCoreApplication::exit(code);
      return;
    }
    std::exit(code);
  }
};

}  // namespace

ServiceMessages& ServiceMessages::reel() {
  // Built on the first call and kept until the program exits; callers get a reference and must not
  // delete it.
  static MessagesReels service;
  return service;
}
ServiceSons& ServiceSons::reel() {
  static SonsReels service;
  return service;
}
ServiceFin& ServiceFin::reel() {
  static FinReelle service;
  return service;
}

Reponse afficherMessage(QWidget* parent, Icone icone, const QString& texte, Boutons boutons,
                        const QString& titre) {
  Reponse defaut = Reponse::Ok;
  // A warning with Oui/Non defaults to Non, while the same buttons with Icone::Question default to
  // Oui.
  if (boutons == Boutons::OuiNon) defaut = icone == Icone::Avertissement ? Reponse::Non : Reponse::Oui;
  return Services::messages().afficher(
      Message{parent, icone, titre.isEmpty() ? titreApplication() : titre, texte, boutons, defaut});
}

bool confirmerSuppression(QWidget* parent) {
  return confirmerDestruction(parent, Icone::Avertissement, QStringLiteral("Êtes-vous sûr de vouloir supprimer ...?"));
}

bool confirmerDestruction(QWidget* parent, Icone icone, const QString& texte, const QString& titre) {
  // Bypasses afficherMessage(), which would make Oui the default for any icon but Avertissement.
  return Services::messages().afficher(Message{parent, icone, titre.isEmpty() ? titreApplication() : titre, texte,
                                               Boutons::OuiNon, Reponse::Non}) == Reponse::Oui;
}

Reponse demanderEnregistrement(QWidget* parent, const QString& texte, const QString& titre) {
  return Services::messages().afficher(Message{parent, Icone::Avertissement,
                                               titre.isEmpty() ? titreApplication() : titre, texte,
                                               Boutons::EnregistrerAbandonnerAnnuler, Reponse::Annuler});
}

}  // namespace quelvane::ui
