/*
 * Makes French the default locale and installs Qt's own French texts for the application.
 */
#include "ui/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quelvane::ui {

void installerFrancais(QCoreApplication& application) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  auto* traducteur = new QTranslator(&application);
  // When qtbase_fr can't be loaded, only the locale changes.
  if (traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(traducteur);
  else
    delete traducteur;
}

}  // namespace quelvane::ui
