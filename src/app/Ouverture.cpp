#include "app/Ouverture.h"

#include "echange/Travaux.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Fenetres.h"

#include "data/Tables.h"
#include "data/Verification.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <future>
#include <QMdiSubWindow>
#include <QPointer>

namespace quelvane::app {

namespace {

// Chaque ouverture et chaque fin change de génération : un signalement d'une ouverture passée se tait.
std::atomic<int> generation{0};

data::VerificationEnFond& verification() {
  static data::VerificationEnFond instance;
  return instance;
}

// La vérification décidée à l'ouverture, lancée une fois le premier écran peint.
struct VerificationPrevue {
  QStringList chemins;
  QPointer<QWidget> garde;
  int lancee = 0;
  bool prevue = false;
};

VerificationPrevue& prevue() {
  static VerificationPrevue instance;
  return instance;
}

void lancerVerificationPrevue() {
  VerificationPrevue& p = prevue();
  if (!p.prevue) return;
  p.prevue = false;
  const int lancee = p.lancee;
  if (lancee != generation) return;  // les bases ont été fermées ou rouvertes entre-temps
  QPointer<QWidget> garde = p.garde;
  verification().lancer(p.chemins, [garde, lancee](const QString&, const QString& texte) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [garde, texte, lancee] {
          if (lancee != generation || ui::finDemandee() || !ui::etat().donnees.ouvertes()) return;
          ui::echecFatal(garde, ui::kPrefixeErreurBase + texte);
        },
        Qt::QueuedConnection);
  });
}

// Guette la première peinture de l'écran qui a ouvert les bases, puis lance la vérification au tour
// suivant de la boucle : son fil, ses quatre connexions et ses lectures ne retardent pas le premier
// affichage du menu. Un écran détruit sans avoir été peint la lance aussi.
class ApresPremierePeinture : public QObject {
 public:
  explicit ApresPremierePeinture(QWidget* ecran) : QObject(ecran) { ecran->installEventFilter(this); }
  ~ApresPremierePeinture() override {
    if (!lancee_ && QCoreApplication::instance() != nullptr)
      QMetaObject::invokeMethod(QCoreApplication::instance(), &lancerVerificationPrevue, Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint && !lancee_) {
      lancee_ = true;
      objet->removeEventFilter(this);
      QMetaObject::invokeMethod(QCoreApplication::instance(), &lancerVerificationPrevue, Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  bool lancee_ = false;
};

// Les fichiers de données vérifiés en fond juste après l'ouverture ; un fichier endommagé suit la règle
// fatale, dite sur le fil de l'interface, avant que le joueur ne le parcoure.
void verifierEnFond(QWidget* parent) {
  VerificationPrevue& p = prevue();
  p.chemins.clear();
  for (const data::Fichier f : data::fichiersDeDonnees())
    p.chemins << ui::etat().cheminDonnees + data::nomFichier(f);
  p.garde = parent;
  p.lancee = ++generation;
  p.prevue = true;
  if (parent != nullptr && !parent->isVisible() && QCoreApplication::instance() != nullptr)
    new ApresPremierePeinture(parent);
  else if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, &lancerVerificationPrevue, Qt::QueuedConnection);
  else
    lancerVerificationPrevue();
}

// L'ouverture lancée sur un fil à part pendant que le menu principal se compose et se mesure : ses
// fichiers, ses journaux et ses lectures du schéma ne s'ajoutent plus au temps du premier affichage.
// Les bases sont ouvertes dans un objet à part, que seul ouvrirBases() reprend ; l'état partagé n'est
// jamais touché par le fil.
struct OuvertureAvancee {
  QString chemin;
  data::Donnees donnees;
  std::optional<data::EchecOuverture> echec;
  std::future<void> fil;

  void attendre() {
    if (fil.valid()) fil.get();
  }
  void abandonner() {
    attendre();
    donnees.fermer();
    echec.reset();
  }
  ~OuvertureAvancee() { abandonner(); }
};

OuvertureAvancee& avancee() {
  static OuvertureAvancee instance;
  return instance;
}

}  // namespace

void avancerOuvertureBases() {
  OuvertureAvancee& a = avancee();
  if (a.fil.valid() || ui::etat().donnees.ouvertes() || ui::etat().cheminDonnees.isEmpty()) return;
  a.chemin = ui::etat().cheminDonnees;
  a.fil = std::async(std::launch::async, [&a] { a.echec = a.donnees.ouvrir(a.chemin); });
}

void attendreVerificationDesBases() {
  lancerVerificationPrevue();  // prévue et pas encore lancée : l'attendre, c'est la faire
  verification().attendre();
}

void arreterVerificationDesBases() {
  ++generation;  // un signalement déjà posté se tait
  verification().arreter();
}

bool ouvrirBases(QWidget* parent) {
  ui::oublierFin();
  std::optional<data::EchecOuverture> echec;
  OuvertureAvancee& a = avancee();
  if (a.fil.valid() && a.chemin == ui::etat().cheminDonnees) {
    a.attendre();
    ui::etat().donnees = std::move(a.donnees);
    echec = std::move(a.echec);
    a.echec.reset();
  } else {
    a.abandonner();  // faite pour un autre dossier : rouverte ici
    echec = ui::etat().donnees.ouvrir(ui::etat().cheminDonnees);
  }
  if (!echec) {
    verifierEnFond(parent);
    return true;
  }
  const QString& prefixe =
      echec->genre == data::EchecOuverture::Genre::Base ? ui::kPrefixeErreurBase : ui::kPrefixeErreurEnregistrement;
  ui::echecFatal(parent, ui::messageEchec(prefixe, echec->texte, echec->code, echec->chemin));
  return false;
}

void fermerBases() {
  avancee().abandonner();
  ++generation;
  verification().arreter();
  ui::etat().donnees.fermer();
}

void quitterProgramme(QWidget* menuPrincipal) {
  // La sauvegarde de fin lit les bases encore ouvertes : la copie en ligne du moteur la rend cohérente.
  // Son échec ne retient pas le programme (les données restent entières), mais le joueur le sait.
  if (ui::etat().donnees.ouvertes()) {
    const data::ResultatSauvegarde fin =
        echange::sauvegarderAvecAvancement(menuPrincipal, QStringLiteral("Sauvegarde de vos données…"));
    if (!fin.erreur.isEmpty())
      ui::afficherMessage(menuPrincipal, ui::Icone::Avertissement,
                          QStringLiteral("La sauvegarde de fin n'a pas pu être faite : ") + fin.erreur +
                              QStringLiteral("\nVos données sont intactes ; les sauvegardes précédentes restent."));
  }
  fermerBases();
  if (menuPrincipal) {
    QWidget* fenetre = menuPrincipal->parentWidget();
    ui::fermerFenetre(qobject_cast<QMdiSubWindow*>(fenetre) ? fenetre : menuPrincipal);
  }
  ui::finProgramme(0);
}

}  // namespace quelvane::app
