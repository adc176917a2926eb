#pragma once

// Banc d'essai de la liste du prêtre : le banc commun (support/Banc.h) avec des bases vides faites du
// schéma et les modèles de rapports, et les gestes du joueur sur `Liste`, `ListeSpéc` et `ListeSorts`.
#include "priestlist/BasesListe.h"
#include "priestlist/EditeurSpheres.h"
#include "priestlist/GestesSpheres.h"
#include "priestlist/Liste.h"
#include "support/Banc.h"

#include <QDir>
#include <QFile>


namespace quelvane::test {

inline const QString kInvite = QStringLiteral(
    "Vous devez choisir une Divinité dans la liste ci-dessous\npuis cliquer sur le bouton OK.\n\n"
    "Pour plus de renseignements consulter l'aide.");

class BancListe : public Banc {
 public:
  // referenceSorts : le Sorts.mdb de référence, tel que la construction le fabrique, au lieu d'une base vide.
  explicit BancListe(bool referenceSorts = false) {
    const QString donnees = programme_.fichier(QStringLiteral("BDonnées"));
    for (const char* modele : {"ListeMaj.rpt", "ListeMin.rpt", "ListeDieu.rpt"})
      QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + QLatin1String(modele),
                  donnees + u'/' + QLatin1String(modele));
    if (referenceSorts) {
      QFile::remove(donnees + QStringLiteral("/Sorts.mdb"));
      QFile::copy(baseFabriquee(QStringLiteral("Sorts.mdb")), donnees + QStringLiteral("/Sorts.mdb"));
      QFile(donnees + QStringLiteral("/Sorts.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
  }

  // La connexion à part sur Sorts.mdb, où le test pose ses lignes.
  data::Base& sorts() { return autreConnexion(); }
  void pretre(const QString& sort, const QString& sphere, const QVariantMap& autres = {}) {
    inserer(sorts(), QStringLiteral("Prêtre"), sortPretre(sort, sphere, autres));
  }
  void lanceur(const QString& type, const QVariant& majeures = QString(), const QVariant& mineures = QString()) {
    inserer(sorts(), QStringLiteral("Lanceur"),
            {{QStringLiteral("Lanceur"), type}, {QStringLiteral("SMaj"), majeures}, {QStringLiteral("SMin"), mineures}});
  }
  void divinite(const QString& nom, const QVariant& lanceurs, const QVariant& alignement = QString(),
                const QString& pantheon = QStringLiteral("Faerûnien"), const QVariantMap& autres = {}) {
    QVariantMap l{{QStringLiteral("NomDiv"), nom},
                  {QStringLiteral("Lanceurs"), lanceurs},
                  {QStringLiteral("Al"), alignement},
                  {QStringLiteral("Pant"), pantheon}};
    for (auto it = autres.cbegin(); it != autres.cend(); ++it) l[it.key()] = it.value();
    inserer(sorts(), QStringLiteral("Divinité"), l);
  }
  void specialiste(const QString& dieu, const QString& nom, const QVariant& majeures, const QVariant& mineures) {
    inserer(sorts(), QStringLiteral("Spécialistes"),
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

  // « &Commencer » puis le bouton « Liste des Sorts d'un Prêtre ».
  priestlist::Liste* ouvrirListe() {
    ui::Ecran* principal = menu();
    if (!principal || !cliquer(principal, QStringLiteral("ListePrêtre"))) return nullptr;
    return ui::Ecrans::charge<priestlist::Liste>(ui::NomEcran::Liste);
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
    return cliquerLigne(types(liste), type);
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

};

}  // namespace quelvane::test
