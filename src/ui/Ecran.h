#pragma once

#include "ui/Images.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QMdiArea;

namespace quelvane::ui {

// ─── La règle de navigation, une seule pour tous les écrans ──────────────────────────────────────
//
// Un écran est une sous-fenêtre du cadre `Fond`. Il dérive de `Ecran` et s'inscrit par son nom exact
// dans le registre `Ecrans`. La navigation fait le reste, à l'identique pour tous :
//   - chargement à la première ouverture : sous-fenêtre au style commun (petite barre de titre, case de
//     fermeture seule, taille fixe), centrage dans le cadre, animation d'ouverture, puis affichage ;
//   - un écran qui en ouvre un autre se cache (il reste chargé) ou reste dessous ;
//   - à la fermeture, par le bouton de retour ou par la case de fermeture, animation de fermeture,
//     l'écran est détruit et l'écran de retour est montré de nouveau ;
//   - un nom = un écran chargé au plus : rouvrir un écran chargé (caché) le montre sans le recharger.
//
// Écrire un écran :
//
//   class EcolesSorts : public ui::Ecran {
//    public:
//     EcolesSorts() : Ecran(QStringLiteral("EcolesSorts"), QStringLiteral("Sorts de Magiciens")) {
//       auto* retour = boutonImage(QStringLiteral("CRetour"), ui::Image::Retour,
//                                  QStringLiteral("Retour Menu Précédent"), [this] { fermer(); });
//       auto* ouvrir = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir,
//                                  QStringLiteral("Ouverture du Sort"), [this] { ouvrirSort(); });
//       // … mise en page avec style::titre(), style::legende(), style::Panneau …
//     }
//    private:
//     void ouvrirSort() {
//       app::etat().origine = QStringLiteral("Mage");
//       auto* fiche = ui::Ecrans::obtenir(QStringLiteral("Mages"));  // chargé, pas encore montré
//       // … écrire les valeurs du sort dans les zones de la fiche …
//       fiche->ouvrirDepuis(this);                                // cache EcolesSorts, montre la fiche
//     }
//   };
//
// puis une ligne dans app/EcransConnus.cpp (le cadre l'appelle à sa création) :
//     Ecrans::enregistrer(QStringLiteral("EcolesSorts"), [] { return new catalogue::EcolesSorts; });
// Le bouton du menu qui mène à cet écran s'active alors de lui-même.
//
// Ouvrir :
//   Ecrans::ouvrir(nom, this)                              cache l'ouvreur ; la fermeture le remontre ;
//   Ecrans::ouvrir(nom, this, Ouverture::ResterDessous)    l'ouvreur reste visible sous l'écran ouvert,
//                                                          la fermeture ne montre rien de plus ;
//   ecran->ouvrirDepuis(this, …)                           la même chose pour un écran déjà obtenu.
// Retour : `fermer()` (les boutons de retour ne font que cela). L'écran de retour est l'ouvreur caché ;
//   `fixerRetour()` en choisit un autre (ou aucun) quand la partie le dit (ex. `Mages` selon `Origine`).
// Son du clic : `boutonImage(…, action)` le joue avant l'action ; `Clic::SansSon` pour les exceptions ;
//   pour une liste ou une option, appeler `jouerClic()` (ui/Clic.h) en tête du gestionnaire.
// Crochets à redéfinir :
//   bool chargement()          une fois, juste avant le premier affichage (après centrage et animation) ;
//                              false : l'écran n'est pas montré (échec fatal déjà dit) ;
//   bool accepterFermeture()   avant toute fermeture ; false l'annule (rien n'est animé ni montré).
// Variables d'un écran qui survivent à sa fermeture : les garder hors de l'objet (il est détruit).
// Style commun : ui/Style.h (titre(), legende(), Panneau, styliserEnTetes()) ; images : ui/Images.h.
// Tests : support/DoublesCoquille.h (ServicesEcransDeTest) installe tous les doubles et rend les
//   animations instantanées ; ui::Animation::fixerObservateur() voit chaque animation jouée.
// ─────────────────────────────────────────────────────────────────────────────────────────────────

enum class Ouverture {
  CacherOuvreur,  // l'ouvreur se cache et revient à la fermeture
  ResterDessous,  // l'ouvreur reste affiché sous l'écran ouvert
};

enum class Clic { AvecSon, SansSon };

class Ecran : public QWidget {
  Q_OBJECT

 public:
  // nom : objectName exact avec ses accents ; legende : le titre de la fenêtre.
  Ecran(const QString& nom, const QString& legende);
  ~Ecran() override;

  // Montre l'écran : le charge s'il ne l'a jamais été ; sinon le montre s'il est caché. Déjà affiché :
  // il passe seulement devant.
  void montrer();
  // Ouvre cet écran depuis `ouvreur` selon la règle (ouvreur caché ou resté dessous).
  void ouvrirDepuis(Ecran* ouvreur, Ouverture mode = Ouverture::CacherOuvreur);
  // Le cache ; il reste chargé.
  void cacher();
  // Ce que font les boutons de retour et la case de fermeture.
  void fermer();

  void fixerRetour(Ecran* ecran) { retour_ = ecran; }
  Ecran* retour() const { return retour_; }

  QMdiSubWindow* sousFenetre() const { return sousFenetre_; }
  bool estCharge() const { return charge_; }
  bool estAffiche() const;

 signals:
  void ferme();  // l'écran vient d'être fermé ; il sera détruit au retour dans la boucle d'événements

 protected:
  virtual bool chargement() { return true; }
  virtual bool accepterFermeture() { return true; }

  // Bouton carré à image du style commun, relié à son action après le son du clic.
  QToolButton* boutonImage(const QString& nom, Image image, const QString& bulle, std::function<void()> action,
                           Clic clic = Clic::AvecSon, int cote = 0);

  void closeEvent(QCloseEvent* evenement) override;

 private:
  friend class SousFenetre;
  friend class Ecrans;
  void rattacher(QMdiArea* zone);
  bool fermetureDemandee();  // par la sous-fenêtre : crochet, animation, retour

  QPointer<QMdiSubWindow> sousFenetre_;
  QPointer<Ecran> retour_;
  bool charge_ = false;
  bool fermetureEnCours_ = false;
};

// Le registre des écrans : leurs fabriques par nom, et l'écran chargé de chaque nom.
class Ecrans {
 public:
  using Fabrique = std::function<Ecran*()>;

  static void enregistrer(const QString& nom, Fabrique fabrique);
  static void oublier(const QString& nom);
  static bool existe(const QString& nom);
  // Les noms inscrits, triés (captures, outils).
  static QStringList noms();

  // L'écran chargé de ce nom, ou nullptr.
  static Ecran* charge(const QString& nom);
  // L'écran chargé, ou un nouveau (rattaché au cadre, pas encore montré) ; nullptr pour un nom inconnu.
  static Ecran* obtenir(const QString& nom);
  template <class T>
  static T* obtenir(const QString& nom) {
    return qobject_cast<T*>(obtenir(nom));
  }
  // obtenir() puis ouvrirDepuis() ; nullptr pour un nom inconnu.
  static Ecran* ouvrir(const QString& nom, Ecran* ouvreur, Ouverture mode = Ouverture::CacherOuvreur);

  // La zone du cadre où vivent les écrans ; le cadre la fixe à sa création.
  static void fixerZone(QMdiArea* zone);
  static QMdiArea* zone();

 private:
  friend class Ecran;
  static QHash<QString, Fabrique>& fabriques();
  static QHash<QString, QPointer<Ecran>>& charges();
};

}  // namespace quelvane::ui
