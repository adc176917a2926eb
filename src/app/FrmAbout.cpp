/*
 * Builds the about box and starts the system information tool it offers. The constructor lays out
 * the window and links its two buttons: OK accepts the dialog, the other calls
 * demarrerInfosSysteme and shows a message if that returns false. That function reaches the
 * registry, the disk and processes only through the ServiceProgrammes it is given. Escape is
 * routed to the OK button, and each showing centres the box on the primary screen.
 */
#include "app/FrmAbout.h"

#include "app/Version.h"
#include "ui/Clic.h"
#include "ui/Images.h"
#include "ui/Programmes.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quelvane::app {

// The platform is settled at compile time, whereas demarrerInfosSysteme takes it as an argument,
// so its branches are compiled everywhere and a caller can ask for another one.
Systeme systemeCourant() {
#if defined(Q_OS_WIN)
  return Systeme::Windows;
#elif defined(Q_OS_DARWIN)
  return Systeme::MacOS;
#else
  return Systeme::Autre;
#endif
}

bool demarrerInfosSysteme(ui::ServiceProgrammes& programmes, Systeme systeme) {
  if (systeme == Systeme::Windows) {
    // When this value exists, the result of starting it is final: the folder lookup below serves
    // only when the value is absent.
    if (const auto chemin = programmes.valeurRegistre(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                                      QStringLiteral("PATH")))
      return programmes.demarrer(*chemin, {});
    if (const auto dossier = programmes.valeurRegistre(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                                       QStringLiteral("MSINFO"))) {
      // This value names a folder, not a program: "C:\Tools" gives "C:\Tools\MSINFO32.EXE", whose
      // presence is checked before starting.
      const QString outil = *dossier + QStringLiteral("\\MSINFO32.EXE");
      if (programmes.fichierExiste(outil)) return programmes.demarrer(outil, {});
    }
    return false;
  }
  if (systeme == Systeme::MacOS)
    return programmes.demarrer(QStringLiteral("/usr/bin/open"), {QStringLiteral("-a"), QStringLiteral("System Information")});
  // Les outils des bureaux courants, du plus complet au plus simple ; le premier trouvé est lancé.
  const char* outils[] = {"hardinfo", "kinfocenter", "gnome-system-monitor", "mate-system-monitor",
                          "xfce4-taskmanager", "lxtask"};
  // Order decides: with only kinfocenter and lxtask found, kinfocenter starts. If that start
  // fails, its false is returned and lxtask is not tried.
  for (const char* outil : outils) {
    const QString chemin = programmes.chercher(QLatin1String(outil));
    if (!chemin.isEmpty()) return programmes.demarrer(chemin, {});
  }
  return false;
}

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  // CustomizeWindowHint drops the default title bar buttons, so those wanted must be listed: here,
  // only the close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAttribute(Qt::WA_DeleteOnClose, false);  // l'appelant le garde sur la pile le temps de exec()
  setWindowTitle(QStringLiteral("A propos de ") + ui::titreApplication() + QStringLiteral("..."));
  setModal(true);

  using namespace ui::style;
  auto* icone = new QLabel(this);
  icone->setObjectName(QStringLiteral("picIcon"));
  icone->setPixmap(ui::pixmap(ui::Image::Programme, QSize(56, 56)));
  // The 56-pixel image centred in a 60-pixel label keeps a 2-pixel margin on each side.
  icone->setFixedSize(60, 60);
  icone->setAlignment(Qt::AlignCenter);

  auto* titre = new QLabel(ui::titreApplication(), this);
  titre->setObjectName(QStringLiteral("lblTitle"));
  titre->setFont(police(kTimes, 18, true));
  auto* version = new QLabel(texteVersion(), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->setFont(police(kArial, 10));
  auto* description = new QLabel(QString(), this);
  description->setObjectName(QStringLiteral("lblDescription"));
  auto* credits = new QLabel(QStringLiteral("Images : Game Icons (game-icons.net), CC BY 3.0.\n"
                                            "Polices : Liberation Serif, Liberation Sans et Blankenburg, "
                                            "SIL Open Font License 1.1."),
                             this);
  credits->setObjectName(QStringLiteral("lblCredits"));
  credits->setFont(police(kArial, 8));
  credits->setWordWrap(true);

  // Séparateur gravé : un trait gris sur un trait blanc.
  auto* separateur = new QFrame(this);
  separateur->setObjectName(QStringLiteral("Line1"));
  separateur->setFrameShape(QFrame::HLine);
  separateur->setFrameShadow(QFrame::Sunken);
  separateur->setLineWidth(1);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  auto* infos = new QPushButton(QStringLiteral("Infos &système..."), this);
  infos->setObjectName(QStringLiteral("cmdSysInfo"));
  // Without this, the button would become the default one on taking focus, in place of OK.
  infos->setAutoDefault(false);
  for (QPushButton* b : {ok_, infos}) b->setMinimumWidth(110);

  ui::relierClic(ok_, this, [this] { accept(); });
  ui::relierClic(infos, this, [this] {
    if (!demarrerInfosSysteme(ui::ServiceProgrammes::courant()))
      ui::afficherMessage(this, ui::Icone::Aucune, kInfosSystemeIndisponibles);
  });

  auto* textes = new QVBoxLayout;
  textes->addWidget(titre);
  textes->addWidget(version);
  textes->addWidget(description);
  textes->addStretch();
  textes->addWidget(credits);
  auto* haut = new QHBoxLayout;
  haut->addWidget(icone, 0, Qt::AlignTop);
  haut->addSpacing(10);
  haut->addLayout(textes, 1);
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(ok_);
  boutons->addWidget(infos);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addLayout(boutons);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(haut);
  colonne->addWidget(separateur);
  colonne->addLayout(bas);
  // Must come after the layouts are filled, since the height is read from sizeHint; the width
  // stays 420 whatever the fonts ask for.
  setFixedSize(QSize(420, sizeHint().height()));
  ok_->setFocus();
}

void FrmAbout::keyPressEvent(QKeyEvent* evenement) {
  // Échap est le bouton d'annulation : c'est OK lui-même, son du clic compris.
  if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
    // QDialog would reject on Escape; the click ends in accept instead, so exec() returns
    // Accepted. Escape with a modifier goes to the base class.
    ok_->click();
    return;
  }
  QDialog::keyPressEvent(evenement);
}

void FrmAbout::showEvent(QShowEvent* evenement) {
  QDialog::showEvent(evenement);
  // Subtracting the two centres gives the top-left corner: on a 1920 × 1080 screen at the origin,
  // a 420 × 300 box goes to (959 − 209, 539 − 149) = (750, 390). With no screen, the box stays
  // where it is.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) move(ecran->geometry().center() - rect().center());
}

}  // namespace quelvane::app
