#pragma once

#include "spellbook/logique/TablesLivre.h"
#include "ui/Ecran.h"
#include "ui/ListeDepot.h"

#include <QTreeWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QGroupBox;
class QLineEdit;
namespace quelvane::ui {
class ListeChoix;
}
class QListWidgetItem;
class QRadioButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace quelvane::spellbook {

// `ListView2` du livre : accepte ce qu'on y dépose, et le dépôt ajoute le sort choisi dans la liste
// des sorts de l'école, quoi qu'on ait déposé.
class ListeDuLivre : public ui::ListeDepot {
  Q_OBJECT

 public:
  explicit ListeDuLivre(QWidget* parent) : ListeDepot(parent) {}
};

// `Livre` : la fabrication d'un livre à la main. L'utilisateur choisit une école, glisse ses sorts
// dans le livre ; chaque sort coûte son niveau plus un dé à six faces moins 1 pages, dans la limite
// de la taille du livre. Tout ajout passe par FAjoutLivre, de sorte que TempLivre tient toujours le
// livre à l'écran.
class Livre : public ui::Ecran {
  Q_OBJECT

 public:
  Livre();
  ~Livre() override;

  // Ce que l'écran d'ouverture d'un livre sauvegardé lui demande : vider le livre à l'écran et
  // TempLivre, y ajouter chaque sort (FAjoutLivre du livre), poser la taille et la verrouiller.
  void viderLeLivre();
  // Le titre dit le nom du livre en cours, une fois sauvegardé ou ouvert.
  void montrerNom();
  void ajouterAuLivre(const LigneSort& source, int cout);
  void choisirTaille(int index);  // comme un clic sur l'option
  void verrouillerTailles();

  // Un battement de Timer1 : le message des écoles réservées clignote.
  void tic();
  // Le dépôt d'un sort sur le livre (ce que fait le glisser-déposer).
  void deposer();
  // Un clic sur une école de LEcole : ses sorts dans ListView1, par niveau puis par nom.
  void choisirEcole(const QString& ecole);

  int total() const { return total_; }

  // Le magicien du livre : la liste des profils de magicien, « aucun » d'abord, et le choix de l'un.
  void remplirProfils();
  void choisirProfil(const QString& uid);
  // Les lignes de plus du livre (magicien, prix de la copie), après chaque changement.
  void montrerPrecisions();

 protected:
  bool chargement() override;
  bool accepterFermeture() override;
  void ouverture() override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void retirer();
  void retirerElement(QTreeWidgetItem* element);
  void imprimerCartes();
  void visualiser();
  void nouveauLivre();
  void ouvrirLivre();
  void montrerTotal();

  ui::ListeChoix* ecoles_ = nullptr;  // LEcole
  QTreeWidget* sorts_ = nullptr;   // ListView1
  ListeDuLivre* livre_ = nullptr;  // ListView2
  QGroupBox* cadreTaille_ = nullptr;
  std::array<QRadioButton*, 2> tailles_{};
  QButtonGroup* groupeTailles_ = nullptr;
  QLineEdit* nbPages_ = nullptr;
  QTextEdit* message_ = nullptr;  // TMsg
  QComboBox* profil_ = nullptr;   // CProfil
  QLabel* precisions_ = nullptr;  // LPrix
  QLabel* jet_ = nullptr;         // LJet
  QTimer* minuterie_ = nullptr;
  QString ecoleChoisie_;
  int total_ = 0;
  bool dejaPresent_ = false;
};

}  // namespace quelvane::spellbook
