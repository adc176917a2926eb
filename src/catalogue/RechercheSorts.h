#pragma once

#include "catalogue/logique/RechercheIndex.h"
#include "ui/Ecran.h"

#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QTreeView;

namespace quelvane::catalogue {

class ModeleResultats;

// `RechercheSorts` : une boîte où le joueur tape une partie du nom d'un sort, des filtres à côté, et les
// sorts de magicien et de prêtre trouvés à mesure qu'il tape. Un sort trouvé s'ouvre dans sa fiche
// (`Mages` ou `Prêtres`) en consultation, par-dessus la recherche, qui se revoit au retour. Les sorts
// trouvés s'exportent en CSV et s'impriment. L'index est celui du programme (IndexPartage).
class RechercheSorts : public ui::Ecran {
  Q_OBJECT

 public:
  RechercheSorts();
  ~RechercheSorts() override;

  // Les entrées de l'index montrées, dans l'ordre de la liste.
  const std::vector<int>& resultats() const { return resultats_; }
  // Donne la saisie à la boîte du texte, tout son texte choisi (Ctrl+F quand l'écran est déjà ouvert).
  void prendreSaisie();

  // Ce que font les boutons.
  void ouvrirSelection();
  void exporter();
  void exporterEchange();  // les sorts trouvés, dans un fichier d'échange
  void imprimer();
  void imprimerCartes();
  // L'index des résultats montrés, à imprimer ; nul sans résultats, ou quand le joueur renonce devant
  // leur nombre (`questionVolume` : %1 = le nombre).
  const IndexRecherche* indexAImprimer(const QString& questionVolume);

  void fixerTri(TriRecherche tri);

 protected:
  bool chargement() override;
  void ouverture() override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  FiltresRecherche filtres() const;
  void actualiser();
  void actualiserCategories();
  void ouvrir(int rang);
  int rangCourant() const;

  QLineEdit* texte_ = nullptr;
  QCheckBox* integral_ = nullptr;
  QRadioButton* genres_[3] = {nullptr, nullptr, nullptr};
  QLineEdit* niveauMin_ = nullptr;
  QLineEdit* niveauMax_ = nullptr;
  QComboBox* categorie_ = nullptr;
  QCheckBox* verbale_ = nullptr;
  QCheckBox* somatique_ = nullptr;
  QCheckBox* materielle_ = nullptr;
  QCheckBox* reversible_ = nullptr;
  QLabel* etat_ = nullptr;
  QTreeView* liste_ = nullptr;
  ModeleResultats* modele_ = nullptr;
  QToolButton* ouvrir_ = nullptr;
  QToolButton* exporter_ = nullptr;
  QToolButton* echanger_ = nullptr;
  QToolButton* imprimer_ = nullptr;
  QToolButton* cartes_ = nullptr;
  std::vector<int> resultats_;
  const IndexRecherche* indexResultats_ = nullptr;  // l'index dont viennent les numéros
  TriRecherche tri_;
  int abonnement_ = 0;
  bool erreurDite_ = false;
};

}  // namespace quelvane::catalogue
