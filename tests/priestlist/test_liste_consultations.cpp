// Ce que la liste du prêtre montre sans rien écrire : les sorts d'une sphère (`ListeSorts`, la sphère
// prise dans la bonne liste et son choix effacé), un sort dans `Prêtres` en consultation, la
// divinité dans `Dieux` en consultation ; et une vraie liste de clerc validée et imprimée.
#include "ui/OuvertureFiche.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/GenreEcrans.h"
#include "priestlist/BancListe.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace quelvane;
using priestlist::Liste;
using test::BancListe;
using test::textesListe;

namespace {

QStringList textes(std::initializer_list<const char*> liste) {
  QStringList t;
  for (const char* m : liste) t << QString::fromUtf8(m);
  return t;
}

// Un écran `Dieux` d'essai : les boîtes que la liste remplit, et l'ouverture qu'il a reçue.
class DieuxDEssai : public ui::EcranFiche {
 public:
  DieuxDEssai() : EcranFiche(ui::NomEcran::Dieux, QStringLiteral("Divinités")) {
    for (const char* nom : {"TNom", "TAl", "TEtat", "TName", "TPanthéon", "TRang", "TRéf", "TLanceurs"}) {
      auto* boite = new QLineEdit(this);
      boite->setObjectName(QString::fromUtf8(nom));
      boite->setText(QStringLiteral("initial"));
    }
    for (const char* nom : {"TSurnom", "TSymb", "TZones"}) {
      auto* boite = new QPlainTextEdit(this);
      boite->setObjectName(QString::fromUtf8(nom));
      boite->setPlainText(QStringLiteral("initial"));
    }
    setMinimumSize(300, 200);
  }
  QString texte(const char* nom) const {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(nom));
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
  }
  std::optional<ui::OuvertureFiche> recue;

 protected:
  void recevoir(const ui::OuvertureFiche& ouverture) override {
    recue = ouverture;
    for (auto it = ouverture.textes.cbegin(); it != ouverture.textes.cend(); ++it) {
      QWidget* w = findChild<QWidget*>(it.key());
      if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(it.value());
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(it.value());
    }
  }
};

QStringList contenu(QTreeWidget* vue) {
  QStringList t;
  for (int i = 0; i < vue->topLevelItemCount(); ++i) t << vue->topLevelItem(i)->text(0) + u'|' + vue->topLevelItem(i)->text(1);
  return t;
}

}  // namespace

class TestListeConsultations : public QObject {
  Q_OBJECT

  std::unique_ptr<BancListe> banc_;

  static QTreeWidget* l1(QWidget* e) { return BancListe::vue(e, "ListView1"); }
  static QTreeWidget* l2(QWidget* e) { return BancListe::vue(e, "ListView2"); }
  static QTreeWidget* l4(QWidget* e) { return BancListe::vue(e, "ListView4"); }
  static ui::Ecran* visionneuse() { return ui::Ecrans::charge(ui::NomEcran::ListeSorts); }
  static QString sphereMontree() {
    return visionneuse() ? visionneuse()->findChild<QLineEdit*>(QStringLiteral("TSphère"))->text() : QStringLiteral("<fermée>");
  }

  void poserSorts() {
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"), {{QStringLiteral("Niveau"), 1.0}});
    banc_->pretre(QStringLiteral("Abri"), QStringLiteral("Protection"), {{QStringLiteral("Niveau"), 3.0}});
    banc_->pretre(QStringLiteral("Guérison"), QStringLiteral("soins"), {{QStringLiteral("Niveau"), 2.5}});
    banc_->pretre(QStringLiteral("Coup"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 4.0}});
  }

 private slots:
  void init() { banc_ = std::make_unique<BancListe>(); }
  void cleanup() {
    if (banc_) QVERIFY2(banc_->messages().reponsesEpuisees(), "une boîte attendue n'a pas été montrée");
    banc_.reset();
  }

  // Hors « Clerc (Aide au Joueur) » : la majeure choisie, puis la mineure ; le choix utilisé est
  // effacé ; sans choix, le bouton ne fait rien.
  void laSphereDesMajeuresPuisDesMineures() {
    poserSorts();
    banc_->lanceur(QStringLiteral("Mystique"), QStringLiteral("Protection/Soins/Absente"), QStringLiteral("Combat"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Soins")));
    QVERIFY(test::choisirElement(l4(liste), QStringLiteral("Combat")));
    const int clicsAvant = banc_->clics();
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    ui::Ecran* vue = visionneuse();
    QVERIFY(vue && vue->estAffiche() && liste->estAffiche());
    QCOMPARE(vue->sousFenetre()->windowTitle(), QStringLiteral("Liste des Sorts de la Sphère choisie"));
    QCOMPARE(sphereMontree(), QStringLiteral("Soins"));
    QCOMPARE(contenu(l1(vue)), textes({"Bénédiction|1", "Guérison|2,5"}));
    QCOMPARE(l1(vue)->headerItem()->text(0), QStringLiteral("Sort"));
    QCOMPARE(l1(vue)->headerItem()->text(1), QStringLiteral("Niv"));
    QVERIFY(l2(liste)->selectedItems().isEmpty());
    QCOMPARE(l4(liste)->selectedItems().size(), 1);
    // Une seconde fois : la mineure choisie.
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(sphereMontree(), QStringLiteral("Combat"));
    QCOMPARE(contenu(l1(vue)), textes({"Coup|4"}));
    QVERIFY(l4(liste)->selectedItems().isEmpty());
    // Plus rien de choisi : rien ne change.
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(sphereMontree(), QStringLiteral("Combat"));
    // Une sphère des accès absente de Prêtre : une liste vide sous son nom.
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Absente")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(sphereMontree(), QStringLiteral("Absente"));
    QCOMPARE(l1(vue)->topLevelItemCount(), 0);
    // Le retour : la liste repasse devant.
    QVERIFY(BancListe::cliquer(vue, QStringLiteral("CRetour")));
    QApplication::processEvents();
    QVERIFY(!visionneuse());
    QVERIFY(liste->estAffiche());
  }

  // Pour « Clerc (Aide au Joueur) » : la sphère choisie dans les disponibles, quoi qu'on ait choisi
  // dans les deux autres listes, et sans effacer ces choix.
  void laSphereDesDisponibles() {
    poserSorts();
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc_->choisirTypeAvecInvite(liste, QStringLiteral("Clerc (Aide au Joueur)")));
    test::glisser(l1(liste), QStringLiteral("Combat"), l2(liste));
    test::glisser(l1(liste), QStringLiteral("Protection"), l4(liste));
    QVERIFY(test::choisirElement(l1(liste), QStringLiteral("Soins")));
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Combat")));
    QVERIFY(test::choisirElement(l4(liste), QStringLiteral("Protection")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(sphereMontree(), QStringLiteral("Soins"));
    QCOMPARE(contenu(l1(visionneuse())), textes({"Bénédiction|1", "Guérison|2,5"}));
    QCOMPARE(l2(liste)->selectedItems().size(), 1);
    QCOMPARE(l4(liste)->selectedItems().size(), 1);
    // Sans choix dans les disponibles : rien.
    l1(liste)->clearSelection();
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    QCOMPARE(sphereMontree(), QStringLiteral("Soins"));
  }

  // `CEdit` de `ListeSorts` : le sort de ce nom (motif) et de cette sphère, dans `Prêtres` sans ses
  // boutons d'ajout, de suppression et d'impression ; la fiche déjà ouverte est réécrite.
  void leSortEnConsultation() {
    banc_->pretre(QStringLiteral("L'Aube"), QStringLiteral("Combat"), {{QStringLiteral("Portée"), QStringLiteral("Autre sphère")}});
    banc_->pretre(QStringLiteral("L'Aube"), QStringLiteral("Soleil"),
                  {{QStringLiteral("Niveau"), 2.0},
                   {QStringLiteral("Portée"), QStringLiteral("30 m")},
                   {QStringLiteral("Compo"), QVariant()},
                   {QStringLiteral("Dieux"), QStringLiteral("Lathandre")}});
    banc_->pretre(QStringLiteral("Lumière"), QStringLiteral("Soleil"), {{QStringLiteral("Compo"), QStringLiteral("Un miroir")}});
    banc_->lanceur(QStringLiteral("Mystique"), QStringLiteral("Soleil"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Soleil")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    ui::Ecran* vue = visionneuse();
    QVERIFY(vue);
    // Rien de choisi : rien ne s'ouvre.
    QVERIFY(BancListe::cliquer(vue, QStringLiteral("CEdit")));
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Pretres));
    QVERIFY(test::choisirElement(l1(vue), QStringLiteral("L'Aube")));
    QVERIFY(BancListe::cliquer(vue, QStringLiteral("CEdit")));
    auto* fiche = ui::Ecrans::charge<catalogue::FicheSortEcran>(ui::NomEcran::Pretres);
    QVERIFY(fiche && fiche->estAffiche() && vue->estAffiche());
    QCOMPARE(fiche->mode(), ui::ModeFiche::Consultation);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("L'Aube"));
    QCOMPARE(fiche->texte(QStringLiteral("TSphère")), QStringLiteral("Soleil"));
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("30 m"));
    QCOMPARE(fiche->texte(QStringLiteral("TNiveau")), QStringLiteral("2"));
    QCOMPARE(fiche->texte(QStringLiteral("TComposantes")), QString());
    QCOMPARE(fiche->texte(QStringLiteral("TDieu")), QString());  // la visionneuse ne donne pas le dieu
    for (const char* b : {"CAjout", "CSupprimer", "CImprimer"})
      QVERIFY2(!BancListe::bouton(fiche, QString::fromUtf8(b))->isVisible(), b);
    QVERIFY(BancListe::bouton(fiche, QStringLiteral("CRetour"))->isVisible());
    // Un autre sort, la fiche encore ouverte : ses boîtes sont réécrites.
    QVERIFY(test::choisirElement(l1(vue), QStringLiteral("Lumière"), true));
    QCOMPARE(ui::Ecrans::charge(ui::NomEcran::Pretres), fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Lumière"));
    QCOMPARE(fiche->texte(QStringLiteral("TComposantes")), QStringLiteral("Un miroir"));
    // Sa fermeture laisse la visionneuse à l'écran.
    QVERIFY(BancListe::cliquer(fiche, QStringLiteral("CRetour")));
    QApplication::processEvents();
    QVERIFY(vue->estAffiche() && liste->estAffiche());
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::SpheresSorts));
  }

  // Une fiche de sort ouverte ailleurs (le navigateur, pour modifier) n'est pas réécrite : son
  // enregistrement écraserait le sort qu'elle tient ; la visionneuse le dit et n'y touche pas.
  void uneFicheOuverteAilleursNEstPasReecrite() {
    banc_->pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    banc_->pretre(QStringLiteral("Abri"), QStringLiteral("Protection"));
    banc_->lanceur(QStringLiteral("Mystique"), QStringLiteral("Soins"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    // La fiche d'« Abri » ouverte pour modification, comme le navigateur l'ouvre.
    auto* ailleurs = ui::EcranFiche::ouvrir<catalogue::FicheSortEcran>(
        ui::NomEcran::Pretres, liste,
        {ui::GenreFiche::Pretre, ui::ModeFiche::Modif, 1, {{QStringLiteral("TSort"), QStringLiteral("Abri")}},
         ui::Ouverture::ResterDessous});
    QVERIFY(ailleurs);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Mystique")));
    QVERIFY(test::choisirElement(l2(liste), QStringLiteral("Soins")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEdit")));
    ui::Ecran* vue = visionneuse();
    QVERIFY(test::choisirElement(l1(vue), QStringLiteral("Bénédiction")));
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::cliquer(vue, QStringLiteral("CEdit")));
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("déjà ouverte")));
    QCOMPARE(ailleurs->texte(QStringLiteral("TSort")), QStringLiteral("Abri"));
    QCOMPARE(ailleurs->mode(), ui::ModeFiche::Modif);
    // Fermée, la fiche laisse la place : la visionneuse ouvre la sienne.
    ailleurs->fermer();
    QApplication::processEvents();
    QVERIFY(BancListe::cliquer(vue, QStringLiteral("CEdit")));
    auto* fiche = ui::Ecrans::charge<catalogue::FicheSortEcran>(ui::NomEcran::Pretres);
    QVERIFY(fiche && fiche != ailleurs);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Bénédiction"));
  }

  // La divinité montrée une seconde fois remplace celle que la liste montrait ; une fiche de divinité
  // ouverte ailleurs n'est pas réécrite.
  void uneSecondeDivinite() {
    banc_->lanceur(QStringLiteral("Croisé"));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Croisé"), QStringLiteral("Loyal Bon"));
    banc_->divinite(QStringLiteral("Torm"), QStringLiteral("Croisé"), QStringLiteral("Loyal Neutre"));
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    ui::Ecrans::enregistrer(ui::NomEcran::Dieux, [] { return new DieuxDEssai; });
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QTreeWidget* dieux = BancListe::vue(liste, "ListView3");
    QVERIFY(test::choisirElement(dieux, QStringLiteral("Tyr")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEDDieu")));
    auto* premiere = dynamic_cast<DieuxDEssai*>(ui::Ecrans::charge(ui::NomEcran::Dieux));
    QVERIFY(premiere);
    QVERIFY(test::choisirElement(dieux, QStringLiteral("Torm")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEDDieu")));
    // La même fiche reçoit la seconde divinité : une ouverture du même ouvreur remplace la précédente.
    auto* seconde = dynamic_cast<DieuxDEssai*>(ui::Ecrans::charge(ui::NomEcran::Dieux));
    QVERIFY(seconde && seconde->estAffiche());
    QCOMPARE(seconde->texte("TNom"), QStringLiteral("Torm"));
    seconde->fermer();
    QApplication::processEvents();
    // Une fiche ouverte par le navigateur des divinités.
    auto* ailleurs = dynamic_cast<DieuxDEssai*>(ui::EcranFiche::ouvrir(ui::NomEcran::Dieux, ui::Ecrans::charge(ui::NomEcran::Demarrage),
                                                         {ui::GenreFiche::Divinite, ui::ModeFiche::Modif, 1}));
    QVERIFY(ailleurs);
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEDDieu")));
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("déjà ouverte")));
    QCOMPARE(ailleurs->texte("TNom"), QStringLiteral("initial"));
    QCOMPARE(ui::Ecrans::charge(ui::NomEcran::Dieux), ailleurs);
    QCOMPARE(ailleurs->mode(), ui::ModeFiche::Modif);
  }

  // `CEDDieu` : `Dieux` ouvert en consultation, ses boîtes remplies des champs qui
  // ont une valeur, la liste restée dessous ; sans écran `Dieux` dans le programme, rien.
  void laDiviniteEnConsultation_data() {
    QTest::addColumn<int>("ecran");  // 0 : d'essai, 1 : absent, 2 : celui du programme
    QTest::newRow("Dieux d'essai") << 0;
    QTest::newRow("Dieux absent") << 1;
    QTest::newRow("Dieux du programme") << 2;
  }
  void laDiviniteEnConsultation() {
    QFETCH(int, ecran);
    banc_->lanceur(QStringLiteral("Croisé"));
    banc_->divinite(QStringLiteral("Tyr"), QStringLiteral("Croisé"), QStringLiteral("Loyal Bon"), QStringLiteral("Faerûnien"),
                    {{QStringLiteral("Name"), QStringLiteral("Tyr")},
                     {QStringLiteral("Rang"), QStringLiteral("Dieu majeur")},
                     {QStringLiteral("SurnomDiv"), QStringLiteral("l'Impartial\nle Dieu mutilé")},
                     {QStringLiteral("Zones"), QVariant()}});
    Liste* liste = banc_->ouvrirListe();
    QVERIFY(liste);
    if (ecran == 0) ui::Ecrans::enregistrer(ui::NomEcran::Dieux, [] { return new DieuxDEssai; });
    if (ecran == 1) ui::Ecrans::oublier(ui::NomEcran::Dieux);
    QVERIFY(BancListe::choisirType(liste, QStringLiteral("Croisé")));
    QVERIFY(test::choisirElement(BancListe::vue(liste, "ListView3"), QStringLiteral("Tyr")));
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CEDDieu")));
    QVERIFY(liste->estAffiche());
    if (ecran == 1) {
      QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Dieux));
      return;
    }
    if (ecran == 2) {
      // L'écran des divinités du programme : en consultation, seul le retour, les boîtes remplies.
      ui::Ecran* vrai = ui::Ecrans::charge(ui::NomEcran::Dieux);
      QVERIFY(vrai && vrai->estAffiche());
      for (const char* b : {"CAjout", "CSupprimer", "CImprimer", "CSorts"})
        QVERIFY2(!BancListe::bouton(vrai, QString::fromUtf8(b))->isVisible(), b);
      QVERIFY(BancListe::bouton(vrai, QStringLiteral("CRetour"))->isVisible());
      QCOMPARE(vrai->findChild<QLineEdit*>(QStringLiteral("TNom"))->text(), QStringLiteral("Tyr"));
      QCOMPARE(vrai->findChild<QLineEdit*>(QStringLiteral("TAl"))->text(), QStringLiteral("Loyal Bon"));
      QCOMPARE(vrai->findChild<QPlainTextEdit*>(QStringLiteral("TSurnom"))->toPlainText(),
               QStringLiteral("l'Impartial\nle Dieu mutilé"));
      QVERIFY(BancListe::cliquer(vrai, QStringLiteral("CRetour")));
      QApplication::processEvents();
      QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Dieux));
      QVERIFY(liste->estAffiche());
      return;
    }
    auto* dieux = dynamic_cast<DieuxDEssai*>(ui::Ecrans::charge(ui::NomEcran::Dieux));
    QVERIFY(dieux && dieux->estAffiche());
    QVERIFY(dieux->recue && dieux->recue->mode == ui::ModeFiche::Consultation);
    QCOMPARE(dieux->recue->genre, ui::GenreFiche::Divinite);
    QCOMPARE(dieux->texte("TNom"), QStringLiteral("Tyr"));
    QCOMPARE(dieux->texte("TAl"), QStringLiteral("Loyal Bon"));
    QCOMPARE(dieux->texte("TPanthéon"), QStringLiteral("Faerûnien"));
    QCOMPARE(dieux->texte("TRang"), QStringLiteral("Dieu majeur"));
    QCOMPARE(dieux->texte("TSurnom"), QStringLiteral("l'Impartial\nle Dieu mutilé"));
    QCOMPARE(dieux->texte("TLanceurs"), QStringLiteral("Croisé"));
    QCOMPARE(dieux->texte("TZones"), QStringLiteral("initial"));  // sans valeur : la boîte reste telle quelle
    // Rien n'a touché aux sphères ni aux tables.
    QVERIFY(!BancListe::bouton(liste, QStringLiteral("CSupp"))->isEnabled());
    dieux->fermer();
    QApplication::processEvents();
    QVERIFY(liste->estAffiche());
  }

  // Une vraie liste, sur les données de référence : un clerc de Tyr (Loyal Bon), validé et imprimé ;
  // les trois rapports relus dans leurs PDF.
  void clercDeTyrValideEtImprime() {
    banc_.reset();
    banc_ = std::make_unique<BancListe>(true);
    BancListe& banc = *banc_;
    Liste* liste = banc.ouvrirListe();
    QVERIFY(liste);
    QVERIFY(banc.choisirTypeAvecInvite(liste, QStringLiteral("Clerc")));
    QVERIFY(BancListe::divinites(liste).contains(QStringLiteral("Tyr|Faerûnien")));
    const QStringList accesClerc = textesListe(BancListe::vue(liste, "ListView2"));
    QVERIFY(accesClerc.contains(QStringLiteral("Soins")));
    QVERIFY(BancListe::choisirDieu(liste, QStringLiteral("Tyr")));
    QCOMPARE(textesListe(BancListe::vue(liste, "ListView2")), accesClerc + QStringList{QStringLiteral("Loi")});
    QVERIFY(banc.valider(liste));
    const QStringList majeur = banc.table(QStringLiteral("TempMajeur"));
    const QStringList mineur = banc.table(QStringLiteral("TempMineur"));
    QVERIFY(majeur.size() > 50);
    QVERIFY(!mineur.isEmpty());
    QVERIFY(BancListe::cliquer(liste, QStringLiteral("CImpLivre")));
    QCOMPARE(banc.impression.rapports.size(), 3);
    const QString pdfMajeur = test::texteDuPdf(banc.impression.rapports[0]);
    const QString pdfMineur = test::texteDuPdf(banc.impression.rapports[1]);
    const QString pdfDieu = test::texteDuPdf(banc.impression.rapports[2]);
    QVERIFY(pdfMajeur.contains(QStringLiteral("Sorts des sphères en accès majeur")));
    QVERIFY(pdfMajeur.contains(QStringLiteral("Soins des blessures légères")));
    QVERIFY(pdfMajeur.contains(QStringLiteral("Nombre de sorts : %1").arg(majeur.size())));
    QVERIFY(pdfMineur.contains(QStringLiteral("Nombre de sorts : %1").arg(mineur.size())));
    QVERIFY(!pdfDieu.isEmpty());
    QCOMPARE(banc.impression.titres.size(), 3);
  }
};

QUELVANE_TEST_MAIN(TestListeConsultations)
#include "test_liste_consultations.moc"
