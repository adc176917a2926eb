#include "app/Pilote.h"

#include "app/Fond.h"
#include "app/Gestes.h"
#include "data/Base.h"
#include "echange/Travaux.h"
#include "profils/EcranProfils.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/ListeChoix.h"
#include "ui/Services.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace quelvane::app {

namespace {

void dire(const QString& ligne) {
  const QByteArray octets = ligne.toUtf8() + '\n';
  fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), stdout);
  fflush(stdout);
}

template <class T = QWidget>
T* controle(ui::Ecran* ecran, const QString& nom) {
  return ecran ? ecran->findChild<T*>(nom) : nullptr;
}

class Pilote {
 public:
  explicit Pilote(Fond& fond, QString scenario) : fond_(fond), scenario_(std::move(scenario)) {}

  void demarrer() {
    fond_.commencer();
    menu_ = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    if (!menu_) return;
    dire(QStringLiteral("prêt"));
    suivant();
  }

 private:
  void suivant() {
    QTimer::singleShot(0, &fond_, [this] {
      ++numero_;
      const int tour = (numero_ - 1) % 4;  // un sort d'abord : les coupures tombent tôt après le départ
      // Un tour sur deux, le sort ajouté au tour d'avant est renommé avec sa note.
      if (tour == 0 && scenario_.contains(QStringLiteral("sort"))) (numero_ / 4) % 2 == 1 ? modifierSort() : sauverSort();
      if (tour == 0 && scenario_.contains(QStringLiteral("profil"))) sauverProfil();
      if (tour == 1 && scenario_.contains(QStringLiteral("dieu"))) sauverDieu();
      if (tour == 2 && scenario_.contains(QStringLiteral("liste"))) validerListe();
      if (tour == 2 && scenario_.contains(QStringLiteral("sauvegarde"))) sauvegarder();
      if (tour == 3 && scenario_.contains(QStringLiteral("livre"))) sauverLivre();
      suivant();
    });
  }

  // Un sort de magicien ajouté par la fiche `Mages`, ouverte par « Nouveau » du navigateur.
  void sauverSort() {
    ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Mages);
    if (!fiche || !fiche->estAffiche()) {
      ui::Ecran* navigateur = ui::Ecrans::ouvrir(ui::NomEcran::EcolesSorts, menu_);
      if (!presser(navigateur, QStringLiteral("CNouveau"))) return;
      fiche = ui::Ecrans::charge(ui::NomEcran::Mages);
    }
    const QString nom = QStringLiteral("Essai de coupure %1-%2").arg(QCoreApplication::applicationPid()).arg(numero_);
    ecrireBoite(fiche, QStringLiteral("TSort"), nom);
    ecrireBoite(fiche, QStringLiteral("TNiveau"), QString::number(1 + numero_ % 9));
    ecrireBoite(fiche, QStringLiteral("TEcole"), QStringLiteral("Evocation"));
    ecrireBoite(fiche, QStringLiteral("TPortée"), QStringLiteral("10 m + 1 m/niveau"));
    ecrireBoite(fiche, QStringLiteral("TComposantes"), QString(2000, u'é'));
    // La note, rangée dans Joueur.mdb avant que le succès ne soit dit.
    ecrireBoite(fiche, QStringLiteral("TNotes"), QStringLiteral("Note de coupure ") + nom);
    dire(QStringLiteral("essai sort ") + nom);
    dernierSort_ = nom;
    presser(fiche, QStringLiteral("CAjout"));
  }

  // Le dernier sort ajouté, rouvert par le navigateur des écoles, renommé et sa note réécrite : Sorts.mdb
  // et Joueur.mdb changent ensemble.
  void modifierSort() {
    if (dernierSort_.isEmpty()) return;
    const QString ancien = dernierSort_;
    dernierSort_.clear();
    if (ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Mages)) fiche->fermer();
    QCoreApplication::processEvents();
    ui::Ecran* navigateur = ui::Ecrans::ouvrir(ui::NomEcran::EcolesSorts, menu_);
    auto* ecoles = controle<QListWidget>(navigateur, QStringLiteral("LEcole"));
    auto* sorts = controle<QTreeWidget>(navigateur, QStringLiteral("ListView1"));
    if (!ecoles || !sorts) return;
    const auto evocation = ecoles->findItems(QStringLiteral("Evocation"), Qt::MatchExactly);
    if (evocation.isEmpty()) return;
    ecoles->setCurrentItem(evocation.first());
    if (auto* choix = qobject_cast<ui::ListeChoix*>(ecoles)) emit choix->choisi(QStringLiteral("Evocation"));
    const auto trouves = sorts->findItems(ancien, Qt::MatchExactly, 0);
    if (trouves.isEmpty()) return;  // l'ajout n'a pas été fait
    sorts->setCurrentItem(trouves.first());
    if (!presser(navigateur, QStringLiteral("COuvrir"))) return;
    ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Mages);
    if (!fiche || !fiche->estAffiche()) return;
    const QString nouveau = ancien + QStringLiteral(" modifié");
    ecrireBoite(fiche, QStringLiteral("TSort"), nouveau);
    ecrireBoite(fiche, QStringLiteral("TNotes"), QStringLiteral("Note de coupure ") + nouveau);
    dire(QStringLiteral("essai sort-modif ") + ancien + u'|' + nouveau);
    presser(fiche, QStringLiteral("CAjout"));
  }

  // Un profil de magicien ajouté par l'écran `Profils`, puis un sort de son jour préparé et marqué lancé.
  // « profil confirmé » n'est dit qu'une fois le profil dans la liste de l'écran, relue de Joueur.mdb.
  void sauverProfil() {
    try {
      data::Donnees& donnees = ui::etat().donnees;
      profils::Profils profils(donnees.baseJoueur(), donnees.baseSorts());
      const QString nom = QStringLiteral("Profil de coupure %1-%2").arg(QCoreApplication::applicationPid()).arg(numero_);
      ui::Ecran* ecran = ui::Ecrans::charge(ui::NomEcran::Profils);
      if (!ecran || !ecran->estAffiche()) ecran = ui::Ecrans::ouvrir(ui::NomEcran::Profils, menu_);
      auto* fiche = qobject_cast<profils::EcranProfils*>(ecran);
      if (!fiche) return;
      fiche->nouveau();
      ecrireBoite(fiche, QStringLiteral("TNom"), nom);
      ecrireBoite(fiche, QStringLiteral("TNotes"), QString(300, u'ô'));
      if (auto* niveau = fiche->findChild<QSpinBox*>(QStringLiteral("SNiveau"))) niveau->setValue(1 + numero_ % 20);
      if (auto* carac = fiche->findChild<QSpinBox*>(QStringLiteral("SCaractéristique")))
        carac->setValue(9 + numero_ % 10);
      dire(QStringLiteral("essai profil ") + nom);
      presser(fiche, QStringLiteral("CAjout"));
      auto* liste = fiche->findChild<QListWidget*>(QStringLiteral("LProfils"));
      if (!liste || liste->findItems(nom, Qt::MatchStartsWith).isEmpty()) return;
      std::optional<profils::Profil> trouve;
      for (const profils::Profil& q : profils.liste())
        if (q.nom == nom) trouve = q;
      if (!trouve) return;
      const profils::Profil p = *trouve;
      dire(QStringLiteral("profil confirmé ") + p.nom);
      profils::SourceDuJour source;
      source.sorts << profils::SortPossible{QStringLiteral("Projectile magique"), 1, QStringLiteral("Evocation")};
      profils::Journee jour(donnees.baseJoueur(), p, profils::emplacements(p), source);
      if (jour.preparer(QStringLiteral("Projectile magique"), 1)) return;
      const qint64 position = jour.prepares().first().position;
      // Marqué lancé par l'écran du jour, ouvert de la fiche du profil comme le joueur : « lancé confirmé »
      // quand l'écran le montre.
      if (ui::Ecran* autre = ui::Ecrans::charge(ui::NomEcran::SortsDuJour)) autre->fermer();
      QCoreApplication::processEvents();
      liste->setCurrentItem(liste->findItems(nom, Qt::MatchStartsWith).first());
      if (!presser(fiche, QStringLiteral("CSortsJour"))) return;
      ui::Ecran* duJour = ui::Ecrans::charge(ui::NomEcran::SortsDuJour);
      auto* prepares = controle<QTreeWidget>(duJour, QStringLiteral("LJour"));
      if (!prepares || prepares->topLevelItemCount() == 0) return;
      prepares->setCurrentItem(prepares->topLevelItem(0));
      if (!presser(duJour, QStringLiteral("CLance"))) return;
      prepares = controle<QTreeWidget>(duJour, QStringLiteral("LJour"));
      if (!prepares || prepares->topLevelItemCount() == 0 ||
          !prepares->topLevelItem(0)->text(3).startsWith(QStringLiteral("Lancé")))
        return;
      dire(QStringLiteral("lancé confirmé %1|%2").arg(p.uid).arg(position));
      duJour->fermer();
    } catch (const data::ErreurBase&) {
      // Une base fermée par l'arrêt : rien n'a été confirmé.
    }
  }

  // Une sauvegarde des données, par le chemin de celles de la fin et d'avant un import ; « sauvegarde
  // confirmée » n'est dit qu'une fois son dossier en place.
  void sauvegarder() {
    dire(QStringLiteral("essai sauvegarde"));
    const data::ResultatSauvegarde fait = echange::sauvegarderAvecAvancement(nullptr, QStringLiteral("Sauvegarde"));
    if (fait.reussie()) dire(QStringLiteral("sauvegarde confirmée ") + fait.nom);
  }

  // Une divinité nouvelle ajoutée par la fiche `Dieux`, ouverte par « Nouveau » du choix par panthéon.
  void sauverDieu() {
    if (ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Dieux)) fiche->fermer();
    QCoreApplication::processEvents();
    ui::Ecran* choix = ui::Ecrans::charge(ui::NomEcran::ChoixDieux);
    if (!choix || !choix->estAffiche()) choix = ui::Ecrans::ouvrir(ui::NomEcran::ChoixDieux, menu_);
    auto* pantheons = controle<QListWidget>(choix, QStringLiteral("LPant"));
    if (!pantheons || pantheons->count() == 0) return;
    pantheons->setCurrentRow(numero_ % pantheons->count());
    emit pantheons->itemClicked(pantheons->currentItem());
    if (!presser(choix, QStringLiteral("CNouveau"))) return;
    ui::Ecran* fiche = ui::Ecrans::charge(ui::NomEcran::Dieux);
    const QString nom = QStringLiteral("Dieu de coupure %1-%2").arg(QCoreApplication::applicationPid()).arg(numero_);
    ecrireBoite(fiche, QStringLiteral("TNom"), nom);
    ecrireBoite(fiche, QStringLiteral("TAl"), QStringLiteral("Neutre Bon"));
    ecrireBoite(fiche, QStringLiteral("TRang"), QStringLiteral("Intermédiaire"));
    ecrireBoite(fiche, QStringLiteral("TZones"), QString(500, u'ê'));
    dire(QStringLiteral("essai dieu ") + nom);
    presser(fiche, QStringLiteral("CAjout"));
  }

  static QStringList textes(QTreeWidget* liste) {
    QStringList t;
    for (int i = 0; liste && i < liste->topLevelItemCount(); ++i) t << liste->topLevelItem(i)->text(0);
    return t;
  }

  // Une liste de prêtre validée par l'écran `Liste` : un type (hors spécialiste, qui ouvre un autre
  // choix), une divinité, puis « Validation ». L'essai dit les sphères majeures et mineures validées.
  void validerListe() {
    // Dit avant tout : charger l'écran `Liste` vide déjà les tables de la liste.
    dire(QStringLiteral("liste début"));
    ui::Ecran* liste = ui::Ecrans::charge(ui::NomEcran::Liste);
    if (!liste || !liste->estAffiche()) {
      for (QMdiSubWindow* f : fond_.zone()->subWindowList())
        if (f->widget() != menu_ && f->isVisible()) f->close();
      QCoreApplication::processEvents();
      liste = ui::Ecrans::ouvrir(ui::NomEcran::Liste, menu_);
    }
    auto* types = controle<QListWidget>(liste, QStringLiteral("LPrêtre"));
    if (!types || types->count() == 0) return;
    for (int essai = 0; essai < types->count(); ++essai) {
      const int rang = (numero_ / 4 + essai) % types->count();
      if (types->item(rang)->text() == u"Prêtre Spécialiste") continue;
      types->setCurrentRow(rang);
      break;
    }
    if (auto* dieux = controle<QTreeWidget>(liste, QStringLiteral("ListView3")); dieux && dieux->topLevelItemCount() > 0) {
      dieux->setCurrentItem(dieux->topLevelItem(numero_ % dieux->topLevelItemCount()));
      presser(liste, QStringLiteral("CCxDieu"));
    }
    const QString majeures = textes(controle<QTreeWidget>(liste, QStringLiteral("ListView2"))).join(u'/');
    const QString mineures = textes(controle<QTreeWidget>(liste, QStringLiteral("ListView4"))).join(u'/');
    dire(QStringLiteral("essai liste ") + majeures + u'|' + mineures);
    presser(liste, QStringLiteral("CEnrg"));
    // Ce que la validation confirmée a laissé dans les tables (dit après la boîte : une coupure entre
    // les deux ne fait que taire ce compte).
    try {
      data::Base& base = ui::etat().donnees.baseListe();
      dire(QStringLiteral("liste comptée %1 %2")
               .arg(base.valeur(QStringLiteral("SELECT count(*) FROM TempMajeur")).toInt())
               .arg(base.valeur(QStringLiteral("SELECT count(*) FROM TempMineur")).toInt()));
    } catch (const data::ErreurBase&) {
    }
  }

  // Un livre fait par la génération automatique (`LivreCr` puis `LivreAuto`) et sauvegardé par
  // l'écran `LivreSave` ; l'essai dit le nom et ce que tient Livre.mdb au moment de la copie.
  void sauverLivre() {
    if (!ui::Ecrans::existe(ui::NomEcran::LivreCr) || !ui::Ecrans::existe(ui::NomEcran::LivreSave)) return;
    for (QMdiSubWindow* f : fond_.zone()->subWindowList())
      if (f->widget() != menu_ && f->isVisible()) f->close();
    QCoreApplication::processEvents();
    ui::Ecran* choix = ui::Ecrans::ouvrir(ui::NomEcran::LivreCr, menu_);
    if (!presser(choix, QStringLiteral("OChoix(1)"))) return;
    presser(choix, QStringLiteral("OLivre(%1)").arg(numero_ / 4 % 2));
    ecrireBoite(choix, QStringLiteral("TNivMin"), QString::number(1 + numero_ / 4 % 3));
    ecrireBoite(choix, QStringLiteral("TNivMax"), QStringLiteral("9"));
    if (!presser(choix, QStringLiteral("CAjout"))) return;
    ui::Ecran* resultat = ui::Ecrans::charge(ui::NomEcran::LivreAuto);
    if (!resultat || !resultat->estAffiche() || !presser(resultat, QStringLiteral("CEnrg"))) return;
    ui::Ecran* sauve = ui::Ecrans::charge(ui::NomEcran::LivreSave);
    if (!sauve || !sauve->estAffiche()) return;
    const QString nom = QStringLiteral("Livre de coupure %1").arg(numero_ / 4 % 5);
    int sorts = -1, tailles = -1;
    try {
      data::Base& livre = ui::etat().donnees.baseLivre();
      sorts = livre.valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt();
      tailles = livre.valeur(QStringLiteral("SELECT count(*) FROM TailleLivre")).toInt();
    } catch (const data::ErreurBase&) {
    }
    ecrireBoite(sauve, QStringLiteral("TNom"), nom);
    dire(QStringLiteral("essai livre ") + nom + u'|' + QString::number(sorts) + u'|' + QString::number(tailles));
    presser(sauve, QStringLiteral("CEnrg"));
  }

  Fond& fond_;
  QString scenario_;
  ui::Ecran* menu_ = nullptr;
  int numero_ = 0;
  QString dernierSort_;  // le dernier sort dont l'ajout a été tenté
};

}  // namespace

bool pilotageDemande() { return qEnvironmentVariableIsSet("QUELVANE_PILOTE"); }

void installerBoitesPilotees() {
  static ReponsesSansPersonne messages([](const ui::Message& m) {
    QString texte = m.texte;
    texte.replace(u'\n', u' ');
    dire(QStringLiteral("boîte : ") + texte);
  });
  ui::Services::installer(&messages);
}

void piloter(Fond& fond) {
  installerBoitesPilotees();
  ui::Animation::fixerDuree(std::chrono::milliseconds(0));
  static Pilote pilote(fond, qEnvironmentVariable("QUELVANE_PILOTE"));
  QTimer::singleShot(0, &fond, [] { pilote.demarrer(); });
}

}  // namespace quelvane::app
