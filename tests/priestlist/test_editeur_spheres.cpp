// L'éditeur des accès aux sphères, seul sur un écran d'essai : dépôts et doublons (le message nomme
// la liste qui tient la sphère, les majeures d'abord), nom portant « / » refusé, retrait par le
// bouton et par la touche Suppr, verrou.
#include "priestlist/EditeurSpheres.h"
#include "priestlist/GestesSpheres.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "ui/Clic.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace quelvane;
using priestlist::EditeurSpheres;
using test::deposerSur;
using test::glisser;
using test::textesListe;

namespace {

const QString kMajeur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Majeur !");
const QString kMineur = QStringLiteral("Vous avez déjà choisi cette Sphère en Acccès Mineur !");

// Un écran d'essai : l'éditeur et son bouton de retrait, relié comme le relient les écrans.
struct Hote {
  QWidget fenetre;
  EditeurSpheres* editeur = nullptr;
  QToolButton* retrait = nullptr;
  Hote() {
    auto* colonne = new QVBoxLayout(&fenetre);
    editeur = new EditeurSpheres(&fenetre);
    retrait = new QToolButton(&fenetre);
    retrait->setObjectName(QStringLiteral("CSupp"));
    colonne->addWidget(editeur);
    colonne->addWidget(retrait);
    ui::relierClic(retrait, &fenetre, [this] { editeur->retirer(); });
    editeur->fixerBoutonRetrait(retrait);
    editeur->fixerDisponibles({QStringLiteral("Générale"), QStringLiteral("Soins"), QStringLiteral("Combat"),
                               QStringLiteral("Loi"), QStringLiteral("Eau/Feu")});
    fenetre.resize(640, 320);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
  }
  QTreeWidget* liste(const char* nom) const { return fenetre.findChild<QTreeWidget*>(QString::fromLatin1(nom)); }
};

}  // namespace

class TestEditeurSpheres : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<Hote> hote_;

  test::DoubleMessages& messages() { return services_->services.messages; }
  int clics() const { return services_->coquille.clic.clics(); }
  QTreeWidget* l1() const { return hote_->liste("ListView1"); }
  QTreeWidget* l2() const { return hote_->liste("ListView2"); }
  QTreeWidget* l4() const { return hote_->liste("ListView4"); }

 private slots:
  void init() {
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    hote_ = std::make_unique<Hote>();
  }
  void cleanup() {
    hote_.reset();
    QVERIFY(messages().reponsesEpuisees());
    services_.reset();
  }

  void nomsEtTitres() {
    QVERIFY(l1() && l2() && l4());
    QCOMPARE(l1()->headerItem()->text(0), QStringLiteral("Sphères Disponibles"));
    QCOMPARE(l2()->headerItem()->text(0), QStringLiteral("Sphères Majeures"));
    QCOMPARE(l4()->headerItem()->text(0), QStringLiteral("Sphères Mineures"));
    QCOMPARE(l1()->columnCount(), 1);
    QVERIFY(l1()->dragEnabled());
    QVERIFY(l2()->acceptDrops() && l4()->acceptDrops());
    QVERIFY(!l1()->acceptDrops());
  }

  // Le second dépôt d'une même sphère est refusé par le message de la liste qui la tient déjà,
  // quelle que soit la liste visée ; rien ne change, aucun son.
  void doublonNommeLaListeQuiTient_data() {
    QTest::addColumn<QString>("premiere");
    QTest::addColumn<QString>("seconde");
    QTest::addColumn<QString>("message");
    QTest::newRow("majeure puis majeure") << "ListView2" << "ListView2" << kMajeur;
    QTest::newRow("majeure puis mineure") << "ListView2" << "ListView4" << kMajeur;
    QTest::newRow("mineure puis majeure") << "ListView4" << "ListView2" << kMineur;
    QTest::newRow("mineure puis mineure") << "ListView4" << "ListView4" << kMineur;
  }
  void doublonNommeLaListeQuiTient() {
    QFETCH(QString, premiere);
    QFETCH(QString, seconde);
    QFETCH(QString, message);
    auto* cible1 = hote_->fenetre.findChild<QTreeWidget*>(premiere);
    auto* cible2 = hote_->fenetre.findChild<QTreeWidget*>(seconde);
    const int clicsAvant = clics();
    glisser(l1(), QStringLiteral("Soins"), cible1);
    QCOMPARE(textesListe(cible1), QStringList{QStringLiteral("Soins")});
    QVERIFY(!hote_->editeur->trouve());
    messages().repondre(ui::Reponse::Ok);
    glisser(l1(), QStringLiteral("Soins"), cible2);
    QCOMPARE(messages().boites().size(), 1);
    QCOMPARE(messages().derniere().texte, message);
    QCOMPARE(messages().derniere().icone, ui::Icone::Erreur);
    QCOMPARE(messages().derniere().titre, QStringLiteral("Quelvane"));
    QVERIFY(hote_->editeur->trouve());
    QCOMPARE(textesListe(l2()).size() + textesListe(l4()).size(), 1);
    QCOMPARE(clics(), clicsAvant);  // un dépôt ne joue pas le son du clic
  }

  // Une sphère présente dans les deux listes (mises là par l'écran) : le message des majeures.
  void majeuresTesteesDAbord() {
    hote_->editeur->ajouterMajeures({QStringLiteral("Soins")});
    hote_->editeur->ajouterMineures({QStringLiteral("Soins")});
    messages().repondre(ui::Reponse::Ok);
    glisser(l1(), QStringLiteral("Soins"), l4());
    QCOMPARE(messages().derniere().texte, kMajeur);
    QCOMPARE(textesListe(l4()), QStringList{QStringLiteral("Soins")});
  }

  // Ce que l'écran a mis dans les majeures (la règle de l'alignement) est refusé comme le reste.
  void ajoutDeLEcranRefuseAuDepot() {
    hote_->editeur->ajouterMajeures({QStringLiteral("Loi")});
    messages().repondre(ui::Reponse::Ok);
    glisser(l1(), QStringLiteral("Loi"), l2());
    QCOMPARE(messages().derniere().texte, kMajeur);
    QCOMPARE(textesListe(l2()), QStringList{QStringLiteral("Loi")});
  }

  // Après un refus, tout retirer puis déposer de nouveau : chaque test repart de « absente ».
  void apresUnRefusToutRetirerPuisRedeposer() {
    glisser(l1(), QStringLiteral("Soins"), l2());
    glisser(l1(), QStringLiteral("Combat"), l4());
    messages().repondre(ui::Reponse::Ok);
    glisser(l1(), QStringLiteral("Soins"), l4());
    QVERIFY(hote_->editeur->trouve());
    QVERIFY(test::choisirElement(l2(), QStringLiteral("Soins")));
    QVERIFY(test::choisirElement(l4(), QStringLiteral("Combat")));
    QTest::mouseClick(hote_->retrait, Qt::LeftButton);
    QVERIFY(textesListe(l2()).isEmpty() && textesListe(l4()).isEmpty());
    glisser(l1(), QStringLiteral("Soins"), l4());
    QVERIFY(!hote_->editeur->trouve());
    QCOMPARE(textesListe(l4()), QStringList{QStringLiteral("Soins")});
  }

  // Les ajouts vont au bout, dans l'ordre des dépôts.
  void ordreDesDepots() {
    for (const char* s : {"Soins", "Générale", "Combat"}) glisser(l1(), QString::fromUtf8(s), l2());
    QCOMPARE(textesListe(l2()), (QStringList{QStringLiteral("Soins"), QStringLiteral("Générale"),
                                             QStringLiteral("Combat")}));
    QCOMPARE(hote_->editeur->textesMajeures(), textesListe(l2()));
    QCOMPARE(textesListe(l1()).size(), 5);  // la sphère reste disponible
  }

  // Un nom qui porte « / » ne peut pas être rangé : le dépôt est refusé avec un message.
  void nomAvecBarreRefuse() {
    messages().repondre(ui::Reponse::Ok);
    glisser(l1(), QStringLiteral("Eau/Feu"), l2());
    QCOMPARE(messages().boites().size(), 1);
    QVERIFY(messages().derniere().texte.contains(u'/'));
    QCOMPARE(messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY(textesListe(l2()).isEmpty());
  }

  // Sans sphère choisie dans les disponibles, un dépôt n'ajoute rien.
  void depotSansChoix() {
    deposerSur(l2());
    QVERIFY(textesListe(l2()).isEmpty());
  }

  // Un clic du bouton ou une touche Suppr (dans l'une ou l'autre liste) retire l'élément choisi de
  // chacune des deux listes, avec le son du clic ; une liste sans élément choisi garde les siens.
  void retraitParBoutonOuTouche_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<bool>("choixMineure");
    QTest::newRow("bouton, deux choisies") << "bouton" << true;
    QTest::newRow("Suppr dans ListView2") << "ListView2" << true;
    QTest::newRow("Suppr dans ListView4") << "ListView4" << true;
    QTest::newRow("bouton, seule la majeure choisie") << "bouton" << false;
    QTest::newRow("Suppr dans ListView4, seule la majeure choisie") << "ListView4" << false;
  }
  void retraitParBoutonOuTouche() {
    QFETCH(QString, geste);
    QFETCH(bool, choixMineure);
    glisser(l1(), QStringLiteral("Soins"), l2());
    glisser(l1(), QStringLiteral("Générale"), l2());
    glisser(l1(), QStringLiteral("Combat"), l4());
    glisser(l1(), QStringLiteral("Loi"), l4());
    QVERIFY(test::choisirElement(l2(), QStringLiteral("Générale")));
    l4()->clearSelection();
    if (choixMineure) QVERIFY(test::choisirElement(l4(), QStringLiteral("Loi")));
    const int clicsAvant = clics();
    if (geste == u"bouton")
      QTest::mouseClick(hote_->retrait, Qt::LeftButton);
    else
      test::relacherSuppr(hote_->fenetre.findChild<QTreeWidget*>(geste));
    QCOMPARE(clics(), clicsAvant + 1);
    QCOMPARE(textesListe(l2()), QStringList{QStringLiteral("Soins")});
    QCOMPARE(textesListe(l4()), choixMineure ? QStringList{QStringLiteral("Combat")}
                                             : (QStringList{QStringLiteral("Combat"), QStringLiteral("Loi")}));
  }

  // Rien de choisi : le bouton ne fait que jouer le son.
  void retraitSansChoix() {
    glisser(l1(), QStringLiteral("Soins"), l2());
    glisser(l1(), QStringLiteral("Combat"), l4());
    l2()->clearSelection();
    l4()->clearSelection();
    const int clicsAvant = clics();
    QTest::mouseClick(hote_->retrait, Qt::LeftButton);
    QCOMPARE(clics(), clicsAvant + 1);
    QCOMPARE(textesListe(l2()).size() + textesListe(l4()).size(), 2);
  }

  // Verrouillé : les disponibles et le bouton grisés, la touche Suppr muette, aucun dépôt ; le
  // bouton seul grisé (après le choix de la divinité) laisse encore déposer, plus retirer.
  void verrou() {
    glisser(l1(), QStringLiteral("Soins"), l2());
    QVERIFY(test::choisirElement(l2(), QStringLiteral("Soins")));
    hote_->retrait->setEnabled(false);
    const int clicsAvant = clics();
    test::relacherSuppr(l2());
    QCOMPARE(clics(), clicsAvant);
    QCOMPARE(textesListe(l2()), QStringList{QStringLiteral("Soins")});
    glisser(l1(), QStringLiteral("Combat"), l2());
    QCOMPARE(textesListe(l2()).size(), 2);

    hote_->editeur->verrouiller();
    QVERIFY(!l1()->isEnabled());
    QVERIFY(!hote_->retrait->isEnabled());
    l1()->setCurrentItem(l1()->topLevelItem(0));  // un choix resté d'avant le verrou
    deposerSur(l4());
    QVERIFY(textesListe(l4()).isEmpty());
    test::relacherSuppr(l2());
    QCOMPARE(textesListe(l2()).size(), 2);
    QCOMPARE(clics(), clicsAvant);

    hote_->editeur->deverrouiller();
    QVERIFY(l1()->isEnabled() && hote_->retrait->isEnabled());
    test::relacherSuppr(l2());
    QCOMPARE(clics(), clicsAvant + 1);
    QCOMPARE(textesListe(l2()).size(), 1);
  }

  // Les opérations de l'écran sur les majeures : présence exacte, retrait du premier de ce nom.
  void presenceEtRetraitDeLEcran() {
    QVERIFY(!hote_->editeur->spherePresente(QStringLiteral("Loi")));
    hote_->editeur->ajouterMajeures({QStringLiteral("Loi"), QStringLiteral("Soins"), QStringLiteral("Loi")});
    QVERIFY(hote_->editeur->spherePresente(QStringLiteral("Loi")));
    QVERIFY(hote_->editeur->trouve());
    QVERIFY(!hote_->editeur->spherePresente(QStringLiteral("loi")));
    hote_->editeur->retirerSphere(QStringLiteral("Loi"));
    QCOMPARE(textesListe(l2()), (QStringList{QStringLiteral("Soins"), QStringLiteral("Loi")}));
    hote_->editeur->retirerSphere(QStringLiteral("Chaos"));
    QCOMPARE(textesListe(l2()).size(), 2);
  }
};

QUELVANE_TEST_MAIN(TestEditeurSpheres)
#include "test_editeur_spheres.moc"
