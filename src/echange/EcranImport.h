#pragma once

#include "echange/logique/Echange.h"
#include "ui/Ecran.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quelvane::echange {

// `Importer` : un fichier d'échange ou un CSV de sorts lu et vérifié en entier, puis l'aperçu de ce
// qu'il apporte, par sorte et par état, avec le choix du joueur par groupe ou par fiche ; « Importer »
// sauvegarde d'abord les données, puis écrit tout d'un coup, ou rien.
class EcranImport : public ui::Ecran {
  Q_OBJECT
 public:
  EcranImport();

  // Lit le fichier et montre son aperçu ; faux (message dit, aperçu vidé) s'il est refusé.
  bool charger(const QString& chemin);
  // Demande le fichier au joueur, puis le charge ; faux s'il renonce ou si le fichier est refusé.
  bool choisirFichier();

  const std::optional<Apercu>& apercu() const { return apercu_; }

 protected:
  bool accepterFermeture() override;

 private:
  void remplir();
  void montrerFiche(QTreeWidgetItem* element);
  void choixChange(QTreeWidgetItem* element, int index);
  void autreNomChange();
  void importerTout();
  void actualiserBilan();
  QTreeWidgetItem* elementDeLEntree(int entree) const;

  std::optional<Contenu> contenu_;
  std::optional<Apercu> apercu_;
  QString chemin_;
  bool fait_ = false;  // l'aperçu montré a été écrit
  QLabel* fichier_ = nullptr;
  QLabel* bilan_ = nullptr;
  QTreeWidget* liste_ = nullptr;
  QTreeWidget* differences_ = nullptr;
  QLineEdit* autreNom_ = nullptr;
  QCheckBox* remplacerListe_ = nullptr;
};

}  // namespace quelvane::echange
