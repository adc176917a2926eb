/*
 * Implements the program-launching service on Qt's settings, file, path and process classes,
 * behind one shared instance that holds no state.
 */
#include "ui/Programmes.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace quelvane::ui {

namespace {

class ProgrammesReels : public ServiceProgrammes {
 public:
  std::optional<QString> valeurRegistre([[maybe_unused]] const QString& cle,
                                        [[maybe_unused]] const QString& valeur) override {
#ifdef Q_OS_WIN
    const QSettings registre(QStringLiteral("HKEY_LOCAL_MACHINE\\") + cle, QSettings::NativeFormat);
    const QVariant v = registre.value(valeur);
    // An absent key or value gives an invalid QVariant, which fails this test just as a number
    // does.
    if (v.typeId() == QMetaType::QString) return v.toString();
#endif
    return std::nullopt;
  }

  // A directory at this path gives false.
  bool fichierExiste(const QString& chemin) override { return QFileInfo(chemin).isFile(); }

  QString chercher(const QString& programme) override { return QStandardPaths::findExecutable(programme); }

  bool demarrer(const QString& programme, const QStringList& arguments) override {
    // True means only that the process started; its exit code is not followed.
    return QProcess::startDetached(programme, arguments);
  }
};


}  // namespace

ServiceProgrammes& ServiceProgrammes::reel() {
  static ProgrammesReels service;
  return service;
}

}  // namespace quelvane::ui
