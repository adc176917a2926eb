#pragma once

// Banc d'essai de la liste du prêtre : un dossier du programme jetable (bases vides faites du schéma,
// modèles de rapports), le cadre et ses vrais écrans, les doubles de la coquille et de l'imprimante,
// et les gestes du joueur sur `Liste`, `ListeSpéc` et `ListeSorts`.
#include "app/Fond.h"
#include "priestlist/BasesListe.h"
#include "priestlist/EditeurSpheres.h"
#include "priestlist/GestesSpheres.h"
#include "priestlist/Liste.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace quelvane::test {

inline const QString kInvite = QStringLiteral(
    "Vous devez choisir une Divinité dans la liste ci-dessous\npuis cliquer sur le bouton OK.\n\n"
    "Pour plus de renseignements consulter l'aide.");

class BancListe {
 public:
  // referenceSorts : le Sorts.mdb de référence, tel que la construction le fabrique, au lieu d'une base vide.
  explicit BancListe(bool referenceSorts = false) : impression(dossierImpressions_.path()) {
    const QString donnees = programme_.fichier(QStringLiteral("BDonnées"));
    for (const char* modele : {"ListeMaj.rpt", "ListeMin.rpt", "ListeDieu.rpt"})
      QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + QLatin1String(modele),
                  donnees + u'/' + QLatin1String(modele));
    if (referenceSorts) {
      QFile::remove(donnees + QStringLiteral("/Sorts.mdb"));
      QFile::copy(baseFabriquee(QStringLiteral("Sorts.mdb")), donnees + QStringLiteral("/Sorts.mdb"));
      QFile(donnees + QStringLiteral("/Sorts.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    sorts_ = data::Base::ouvrir(donnees + QStringLiteral("/Sorts.mdb"));
  }
  ~BancListe() {
    fond_.reset();
    ui::etat().donnees.fermer();
  }
  BancListe(const BancListe&) = delete;
  BancListe& operator=(const BancListe&) = delete;

  // Une connexion à part sur Sorts.mdb, où le test pose ses lignes.
  data::Base& sorts() { return *sorts_; }
  void pretre(const QString& sort, const QString& sphere, const QVariantMap& autres = {}) {
    inserer(*sorts_, QStringLiteral("Prêtre"), sortPretre(sort, sphere, autres));
  }
  void lanceur(const QString& type, const QVariant& majeures = QString(), const QVariant& mineures = QString()) {
    inserer(*sorts_, QStringLiteral("Lanceur"),
            {{QStringLiteral("Lanceur"), type}, {QStringLiteral("SMaj"), majeures}, {QStringLiteral("SMin"), mineures}});
  }
  void divinite(const QString& nom, const QVariant& lanceurs, const QVariant& alignement = QString(),
                const QString& pantheon = QStringLiteral("Faerûnien"), const QVariantMap& autres = {}) {
    QVariantMap l{{QStringLiteral("NomDiv"), nom},
                  {QStringLiteral("Lanceurs"), lanceurs},
                  {QStringLiteral("Al"), alignement},
                  {QStringLiteral("Pant"), pantheon}};
    for (auto it = autres.cbegin(); it != autres.cend(); ++it) l[it.key()] = it.value();
    inserer(*sorts_, QStringLiteral("Divinité"), l);
  }
  void specialiste(const QString& dieu, const QString& nom, const QVariant& majeures, const QVariant& mineures) {
    inserer(*sorts_, QStringLiteral("Spécialistes"),
            {{QStringLiteral("NomDiv"), dieu},
             {QStringLiteral("NomSpéc"), nom},
             {QStringLiteral("SMaj"), majeures},
             {QStringLiteral("SMin"), mineures}});
  }

  // Les tables de travail, lues par une connexion à part comme le moteur de rapports les lit.
  QStringList table(const QString& nom) {
    auto liste = data::Base::ouvrir(programme_.fichier(QStringLiteral("BDonnées/Liste.mdb")));
    return sortsEtSpheres(*liste, nom);
  }

  app::Fond& fond() {
    if (!fond_) {
      fond_ = std::make_unique<app::Fond>();
      fond_->showMaximized();
    }
    return *fond_;
  }
  // « &Commencer » puis le bouton « Liste des Sorts d'un Prêtre ».
  priestlist::Liste* ouvrirListe() {
    fond().commencer();
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    if (!menu || !cliquer(menu, QStringLiteral("ListePrêtre"))) return nullptr;
    return ui::Ecrans::charge<priestlist::Liste>(ui::NomEcran::Liste);
  }

  static QToolButton* bouton(QWidget* ecran, const QString& nom) { return ecran->findChild<QToolButton*>(nom); }
  static bool cliquer(QWidget* ecran, const QString& nom) {
    QToolButton* b = bouton(ecran, nom);
    if (!b || !b->isEnabled() || !b->isVisible()) {
      qWarning("Bouton absent, grisé ou caché : %s", qPrintable(nom));
      return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }
  static QListWidget* types(QWidget* liste) { return liste->findChild<QListWidget*>(QStringLiteral("LPrêtre")); }
  static QTreeWidget* vue(QWidget* ecran, const char* nom) {
    return ecran->findChild<QTreeWidget*>(QString::fromLatin1(nom));
  }
  static QStringList textesTypes(QWidget* liste) {
    QStringList t;
    for (int i = 0; i < types(liste)->count(); ++i) t << types(liste)->item(i)->text();
    return t;
  }
  // Les divinités offertes, « nom|panthéon ».
  static QStringList divinites(QWidget* liste) {
    QStringList t;
    QTreeWidget* v = vue(liste, "ListView3");
    for (int i = 0; i < v->topLevelItemCount(); ++i) t << v->topLevelItem(i)->text(0) + u'|' + v->topLevelItem(i)->text(1);
    return t;
  }

  // Clic de la souris sur un type ; les invites qu'il montre doivent avoir été attendues.
  static bool choisirType(QWidget* liste, const QString& type) {
    const auto trouves = types(liste)->findItems(type, Qt::MatchExactly);
    if (trouves.isEmpty()) return false;
    types(liste)->scrollToItem(trouves.first());
    QTest::mouseClick(types(liste)->viewport(), Qt::LeftButton, {}, types(liste)->visualItemRect(trouves.first()).center());
    return true;
  }
  // Un type qui montre l'invite (« Clerc », « Clerc (Aide au Joueur) », « Prêtre Spécialiste »).
  bool choisirTypeAvecInvite(QWidget* liste, const QString& type) {
    messages().repondre(ui::Reponse::Ok);
    return choisirType(liste, type);
  }
  // La divinité choisie dans ListView3 puis `CCxDieu` (ou un double clic).
  static bool choisirDieu(QWidget* liste, const QString& dieu, bool doubleClic = false) {
    if (!choisirElement(vue(liste, "ListView3"), dieu, doubleClic)) return false;
    return doubleClic || cliquer(liste, QStringLiteral("CCxDieu"));
  }
  bool valider(QWidget* liste) {
    messages().repondre(ui::Reponse::Ok);
    return cliquer(liste, QStringLiteral("CEnrg"));
  }

  QString fichier(const QString& relatif) const { return programme_.fichier(relatif); }
  int clics() const { return services.coquille.clic.clics(); }
  DoubleMessages& messages() { return services.services.messages; }

 private:
  ProgrammeDeTest programme_;

 public:
  ServicesEcransDeTest services;

 private:
  QTemporaryDir dossierImpressions_;

 public:
  DoubleImpression impression;

 private:
  std::unique_ptr<data::Base> sorts_;
  std::unique_ptr<app::Fond> fond_;
};

}  // namespace quelvane::test
