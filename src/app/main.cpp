#include "app/Etat.h"
#include "app/Ouverture.h"
#include "ui/Traductions.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  quelvane::ui::installerFrancais(application);
  quelvane::app::fixerDossierProgramme(QCoreApplication::applicationDirPath());

  QMainWindow fond;
  fond.setObjectName(QStringLiteral("Fond"));
  fond.setWindowTitle(QStringLiteral("Quelvane"));
  fond.setCentralWidget(new QMdiArea(&fond));
  QObject::connect(fond.menuBar()->addAction(QStringLiteral("&Commencer")), &QAction::triggered, &fond,
                   [&fond] { quelvane::app::ouvrirBases(&fond); });
  fond.showMaximized();
  const int code = QApplication::exec();
  quelvane::app::etat().donnees.fermer();
  return code;
}
