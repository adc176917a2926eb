#pragma once

#include "ui/Echec.h"
#include "ui/Images.h"
#include "ui/Noms.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

class QHBoxLayout;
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
//     EcolesSorts() : Ecran(NomEcran::EcolesSorts, QStringLiteral("Sorts de Magiciens")) {
//       auto* retour = boutonImage(QStringLiteral("CRetour"), ui::Image::Retour,
//                                  QStringLiteral("Retour Menu Précédent"), [this] { fermer(); });
//       auto* ouvrir = boutonImage(QStringLiteral("COuvrir"), ui::Image::Ouvrir,
//                                  QStringLiteral("Ouverture du Sort"), [this] { ouvrirSort(); });
//       relier(liste, &QListWidget::itemDoubleClicked, [this] { ouvrirSort(); });
//       // … mise en page avec style::titre(), style::legende(), style::Panneau …
//     }
//    private:
//     void ouvrirSort() {
//       // Tout ce que la fiche doit savoir passe par son ouverture (ui/OuvertureFiche.h), rien par l'état.
//       ui::OuvertureFiche ouverture{ui::GenreFiche::Mage, ui::ModeFiche::Modif, ligne, textes,
//                                    ui::Ouverture::CacherOuvreur};
//       if (auto* fiche = ui::EcranFiche::ouvrir(NomEcran::Mages, this, ouverture))  // cache EcolesSorts
//         connect(fiche, &ui::EcranFiche::terminee, this, [this](ui::FinFiche fin) {
//           if (fin != ui::FinFiche::Annulee) relireLaListe();            // enregistré ou supprimé
//         });
//     }
//   };
//
// puis une ligne dans app/EcransConnus.cpp (le cadre l'appelle à sa création) :
//     Ecrans::enregistrer(NomEcran::EcolesSorts, [] { return new catalogue::EcolesSorts; });
// Le bouton du menu qui mène à cet écran s'active alors de lui-même. Les noms d'écrans sont dans
// ui/Noms.h, et seulement là.
//
// Fiches (un enregistrement montré, ajouté ou modifié) : elles dérivent de `ui::EcranFiche` et
// redéfinissent `recevoir(const OuvertureFiche&)`, qui écrit les textes reçus et règle les boutons selon
// le mode. L'ouverture porte le genre, le mode (Ajout, Modif, Consultation), la ligne ouverte (son rowid :
// l'enregistrement la réécrit, la suppression supprime celle-là et aucune autre), les textes des boîtes et
// le placement (ouvreur caché qui revient à la fermeture, ou resté dessous). La fiche la garde jusqu'à sa
// fermeture ; le signal `terminee(FinFiche)` dit alors à l'ouvreur Enregistree, Supprimee ou Annulee.
// Déjà ouverte par un autre ouvreur, `EcranFiche::ouvrir` le dit par un seul message et rend nullptr ;
// rouverte par le même ouvreur, la nouvelle ouverture remplace l'ancienne (qui se termine). Les écrans
// qui reçoivent autre chose qu'un enregistrement ont leur propre ouverture typée, sur le même modèle :
// `LivreOpen::ouvrirPour(But, ouvreur)`, `ListeSpec::ouvrirPour(dieu, liste)`.
//
// Ouvrir :
//   Ecrans::ouvrir(nom, this)                              cache l'ouvreur ; la fermeture le remontre ;
//   Ecrans::ouvrir(nom, this, Ouverture::ResterDessous)    l'ouvreur reste visible sous l'écran ouvert,
//                                                          la fermeture ne montre rien de plus ;
//   ecran->ouvrirDepuis(this, …)                           la même chose pour un écran déjà obtenu.
// Retour : `fermer()` (les boutons de retour ne font que cela). L'écran de retour est l'ouvreur caché ;
//   `fixerRetour()` en choisit un autre (ou aucun) quand la partie le dit.
// Son du clic : `boutonImage(…, action)` le joue avant l'action ; `Clic::SansSon` pour les exceptions ;
//   pour une liste ou une option, appeler `jouerClic()` (ui/Clic.h) en tête du gestionnaire.
// Crochets à redéfinir :
//   bool chargement()          une fois, juste avant le premier affichage (après centrage et animation) ;
//                              false : l'écran n'est pas montré (échec fatal déjà dit) ;
//   void ouverture()           à chaque fois que l'écran est montré (la première et chaque fois qu'il
//                              revient) ; un écran repris du registre garde son objet, donc ce qu'il
//                              reçoit vient de son ouverture, jamais de son constructeur ;
//   bool accepterFermeture()   avant toute fermeture ; false l'annule (rien n'est animé ni montré).
// Clavier, pour tout écran sans rien écrire : Tab parcourt les contrôles rang par rang, de gauche à
//   droite (ordre tiré de leur place à chaque ouverture) ; Entrée sur l'élément choisi d'une liste fait
//   ce que fait son double clic ; Entrée et Espace pressent le bouton à image qui a le focus ; Échap
//   fait ce que fait le bouton de retour (`CRetour` ou `Retour`). `ordreDeTabulationLibre()` laisse à
//   l'écran l'ordre de sa création. Une boîte de texte qui déborde porte son texte entier dans sa bulle
//   (ui/Boites.h).
// Échecs de la base : une data::ErreurBase qui sort d'une action de boutonImage(), de relier() ou d'un
//   crochet suit la règle fatale (ui/Echec.h) ; aucun écran ne répète ce try/catch. Un refus non
//   fatal d'enregistrement se dit par ui::direRefus().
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
  Ecran(const NomEcran& nom, const QString& legende);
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
  virtual void ouverture() {}
  virtual bool accepterFermeture() { return true; }
  virtual bool ordreDeTabulationLibre() const { return false; }
  // Le contrôle qui prend le focus à chaque affichage (nullptr : celui que la sous-fenêtre reprend).
  virtual QWidget* focusInitial() const { return nullptr; }

  // Relie un signal à une action de l'écran, sous la règle fatale des échecs de la base. Les
  // arguments du signal sont passés à l'action quand elle les prend.
  template <class Emetteur, class Signal, class Action>
  void relier(Emetteur* emetteur, Signal signal, Action action) {
    connect(emetteur, signal, this, [this, action = std::move(action)](auto&&... arguments) {
      garder(this, [&] {
        if constexpr (std::is_invocable_v<Action&, decltype(arguments)...>)
          action(std::forward<decltype(arguments)>(arguments)...);
        else
          action();
      });
    });
  }

  // Bouton carré à image du style commun, relié à son action après le son du clic.
  QToolButton* boutonImage(const QString& nom, Image image, const QString& bulle, std::function<void()> action,
                           Clic clic = Clic::AvecSon, int cote = 0);
  // `CRetour` : il ferme l'écran, avec le son du clic.
  QToolButton* boutonRetour(const QString& bulle);
  // La rangée des boutons du bas, `CRetour` à gauche puis l'espace : les autres boutons s'ajoutent à
  // droite. Sans espacement donné, celui du style.
  QHBoxLayout* rangeeRetour(const QString& bulle, int espacement = -1);

  void closeEvent(QCloseEvent* evenement) override;

 private:
  void preparerClavier();      // une fois : Échap, Entrée sur les listes et les boutons
  void ordonnerTabulation();   // à chaque ouverture, d'après la place des contrôles
  friend class SousFenetre;
  friend class Ecrans;
  void rattacher(QMdiArea* zone);
  bool fermetureDemandee();  // par la sous-fenêtre : crochet, animation, retour

  void passerDevant();       // devant les autres écrans, actif, avec le focus
  void rendreLeFocus();      // à chaque affichage : le contrôle prévu, ou celui qu'on avait quitté

  QPointer<QMdiSubWindow> sousFenetre_;
  QPointer<Ecran> retour_;
  // L'ouvreur resté dessous : il repasse devant à la fermeture, sans quoi le cadre choisirait lui-même.
  QPointer<Ecran> dessous_;
  // Le contrôle qui avait le focus quand un autre écran a été ouvert par-dessus celui-ci.
  QPointer<QWidget> focusQuitte_;
  bool charge_ = false;
  bool fermetureEnCours_ = false;
};

// Le registre des écrans : leurs fabriques par nom, et l'écran chargé de chaque nom.
class Ecrans {
 public:
  using Fabrique = std::function<Ecran*()>;

  static void enregistrer(const NomEcran& nom, Fabrique fabrique);
  static void oublier(const NomEcran& nom);
  static bool existe(const NomEcran& nom);
  // Les noms inscrits, triés (captures, outils).
  static QStringList noms();
  static QList<const NomEcran*> inscrits();

  // L'écran chargé de ce nom, ou nullptr.
  static Ecran* charge(const NomEcran& nom);
  // L'écran chargé, ou un nouveau (rattaché au cadre, pas encore montré) ; nullptr pour un nom inconnu.
  static Ecran* obtenir(const NomEcran& nom);
  template <class T>
  static T* obtenir(const NomEcran& nom) {
    return qobject_cast<T*>(obtenir(nom));
  }
  template <class T>
  static T* charge(const NomEcran& nom) {
    return qobject_cast<T*>(charge(nom));
  }
  // obtenir() puis ouvrirDepuis() ; nullptr pour un nom inconnu.
  static Ecran* ouvrir(const NomEcran& nom, Ecran* ouvreur, Ouverture mode = Ouverture::CacherOuvreur);

  // La zone du cadre où vivent les écrans ; le cadre la fixe à sa création.
  static void fixerZone(QMdiArea* zone);
  static QMdiArea* zone();

 private:
  friend class Ecran;
  struct Inscription {
    const NomEcran* nom = nullptr;
    Fabrique fabrique;
  };
  static QHash<QString, Inscription>& fabriques();
  static QHash<QString, QPointer<Ecran>>& charges();
};

}  // namespace quelvane::ui
