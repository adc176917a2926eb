#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QSize>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;
class QLabel;

namespace quelvane::app {

class Demarrage;

// L'image de fond selon la taille de l'écran en pixels : « T800x600.jpg » pour 800 × 600 exactement,
// « T1024x768.jpg » pour toute autre taille.
QString nomImageFond(const QSize& ecranEnPixels);
// Le fichier du cache du joueur où l'image de fond est gardée déjà faite à la taille de la zone.
QString cheminRenduFond(const QString& cheminImage);

// Le cadre `Fond` : la fenêtre principale, titrée « Quelvane », qui tient chaque écran en sous-fenêtre.
// Toute fermeture (case, « &Quitter », fin de session) passe par la question du menu principal
// dès que celui-ci a été chargé ; avant, elle termine le programme sans question.
class Fond : public QMainWindow {
  Q_OBJECT
 public:
  explicit Fond(QWidget* parent = nullptr);

  QMdiArea* zone() const { return zone_; }
  // Chemin de l'image de fond retenue au chargement (vide sans dossier du programme).
  const QString& cheminImageFond() const { return cheminImageFond_; }

  void aide();       // « Aide » et F1 : la page de l'écran actif, ou le sommaire
  void commencer();  // « &Commencer » : montre le menu principal, le chargeant la première fois
  // « &Rechercher » (Ctrl+F) : la recherche des sorts, une fois les bases ouvertes ; déjà ouverte, elle
  // passe devant et reprend la saisie.
  void rechercher();
  void aPropos();    // « A &Propos » : la boîte A propos, modale
  // Menu « &Données » : l'export, l'import (le fichier demandé aussitôt) et les sauvegardes.
  void ouvrirExport();
  void ouvrirImport();
  void ouvrirSauvegardes();
  // Ferme les écrans et les bases, remet les données dans l'état de la sauvegarde, rouvre les bases et
  // le menu principal ; faux si la restauration n'a pas eu lieu (les données sont alors inchangées).
  bool restaurer(const QString& sauvegarde);

  // Fin de la session du bureau : la même question ; false quand l'utilisateur la refuse.
  bool finDeSession(bool interactionPermise);

 protected:
  void closeEvent(QCloseEvent* evenement) override;

 private:
  void actualiserMenus();
  void poserIndication();

  QMdiArea* zone_ = nullptr;
  QLabel* indication_ = nullptr;  // l'invite du premier regard, cachée dès que le menu s'ouvre
  bool menuDemande_ = false;      // « &Commencer » venu : l'invite n'a plus lieu d'être
  QAction* rechercher_ = nullptr;
  QMenu* donnees_ = nullptr;
  QString cheminImageFond_;
};

}  // namespace quelvane::app
