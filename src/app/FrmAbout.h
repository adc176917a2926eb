#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace quelvane::ui {
class ServiceProgrammes;
}

namespace quelvane::app {

inline const QString kInfosSystemeIndisponibles =
    QStringLiteral("Les informations sur le système ne sont pas disponibles pour l'instant");

enum class Systeme { Windows, MacOS, Autre };
Systeme systemeCourant();

// StartSysInfo : démarre l'outil d'informations système. Windows : le programme que nomme le registre
// (MSINFO, puis MSINFO32.EXE du dossier « Shared Tools Location ») ; ailleurs le premier outil connu
// trouvé sur le PATH. False quand rien n'a pu être démarré : l'appelant dit alors le message.
bool demarrerInfosSysteme(ui::ServiceProgrammes& programmes, Systeme systeme = systemeCourant());

// La boîte « A propos » `frmAbout`, modale, détruite à la fermeture. Entrée et Échap la ferment.
class FrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAbout(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;
  void showEvent(QShowEvent* evenement) override;

 private:
  QPushButton* ok_ = nullptr;
};

}  // namespace quelvane::app
