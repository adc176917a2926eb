// Les cartes de sorts par les vrais écrans : un livre enregistré choisi dans `LivreOpen`, les résultats de
// `RechercheSorts`, la fiche d'un sort ; la boîte du choix du format, puis l'imprimante absente (le PDF
// dans Impressions) ou l'aperçu. Le PDF relu par pdftotext : chaque sort sur sa carte, ses champs, et la
// note tapée dans la fiche, entière.
#include "catalogue/RechercheSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "spellbook/BancLivres.h"
#include "support/DoubleImpression.h"
#include "ui/ChoixCartes.h"
#include "ui/Copie.h"
#include "ui/Impression.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace quelvane;
using catalogue::GenreSort;
using test::BancLivres;
using test::BancSorts;
using test::ligneSort;
using ui::Reponse;

namespace {

int occurrences(const QString& texte, const QString& quoi) { return static_cast<int>(texte.count(quoi.simplified())); }

}  // namespace

class TestCartesEcrans : public QObject {
  Q_OBJECT

  std::unique_ptr<BancLivres> banc_;
  bool choixVu_ = false;

  // Dès que la boîte du choix s'ouvre : ce format, puis ce bouton (« CApercu », « CImprimer », « CRetour »).
  void repondreAuChoix(int format, const QString& bouton) {
    choixVu_ = false;
    QTimer::singleShot(0, this, [this, format, bouton] {
      auto* choix = qobject_cast<ui::ChoixCartes*>(QApplication::activeModalWidget());
      if (!choix) return;  // pas de boîte : le test le voit à choixVu_
      choixVu_ = true;
      QTest::mouseClick(choix->findChild<QRadioButton*>(QStringLiteral("OFormat(%1)").arg(format)), Qt::LeftButton);
      QTest::mouseClick(choix->findChild<QToolButton*>(bouton), Qt::LeftButton);
    });
  }

  // Un sort typique : chaque champ un texte qu'on ne trouve nulle part ailleurs.
  QVariantMap champs(const QString& cle) {
    return {{QStringLiteral("Portée"), QStringLiteral("portée-") + cle},
            {QStringLiteral("Durée"), QStringLiteral("durée-") + cle},
            {QStringLiteral("Zeffet"), QStringLiteral("zone-") + cle},
            {QStringLiteral("TI"), QStringLiteral("ti-") + cle},
            {QStringLiteral("JP"), QStringLiteral("jp-") + cle},
            {QStringLiteral("Compo"), QStringLiteral("guano-") + cle},
            {QStringLiteral("Réf"), QStringLiteral("MdJ-") + cle}};
  }

  // La note tapée dans la fiche du sort, enregistrée avec lui.
  void noterDansLaFiche(const QString& ecole, const QString& sort, const QString& note) {
    catalogue::NavigateurSorts* nav = banc_->sorts.ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<catalogue::FicheSortEcran> fiche = banc_->sorts.ouvrirSort(nav, ecole, sort);
    QVERIFY(fiche);
    BancSorts::taper(fiche, catalogue::kBoiteNotes, note);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CRetour")));
  }

 private slots:
  void init() { banc_ = std::make_unique<BancLivres>(); }
  void cleanup() {
    QVERIFY(banc_->messages().reponsesEpuisees());
    catalogue::IndexPartage::instance().oublier();
    banc_.reset();
  }

  // Un livre enregistré, mis en cartes depuis l'écran d'ouverture sans imprimante : « Cartes – <nom>.pdf »
  // dans Impressions, une carte par sort avec ses champs, la note tapée dans la fiche entière. Le livre en
  // cours n'a pas bougé.
  void lesCartesDUnLivreEnregistreVontDansImpressions() {
    ui::ServiceCopie::installer(nullptr);  // la vraie copie : le livre doit exister
    banc_->sortMage(QStringLiteral("Projectile magique"), 1, QStringLiteral("Evocation"), champs(QStringLiteral("pm")));
    banc_->sortMage(QStringLiteral("Toile d'araignée"), 2, QStringLiteral("Evocation"), champs(QStringLiteral("ta")));
    const QString note = QStringLiteral("Notre règle : trois projectiles dès le niveau 1 ; « toujours » !\n"
                                        "Deuxième ligne de la note, jusqu'au bout.");
    noterDansLaFiche(QStringLiteral("Evocation"), QStringLiteral("Projectile magique"), note);

    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(0)")));
    banc_->hasard.de(2);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Projectile magique")));
    banc_->hasard.de(3);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Evocation"), QStringLiteral("Toile d'araignée")));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Grimoire d'Élodie"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    const QStringList enCours = BancLivres::tempLivre();

    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture && ouverture->estAffiche());
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")),
                                       QStringLiteral("Grimoire d'Élodie")));
    banc_->sorts.impression.reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    banc_->messages().repondre(Reponse::Ok);  // « enregistrées dans … »
    repondreAuChoix(0, QStringLiteral("CImprimer"));
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("CCartes")));
    QVERIFY(choixVu_);
    const QString chemin = QDir(ui::dossierImpressions()).filePath(QStringLiteral("Cartes – Grimoire d'Élodie.pdf"));
    QVERIFY2(QFile::exists(chemin), qPrintable(chemin));
    QVERIFY(banc_->messages().derniere().texte.contains(QStringLiteral("Cartes – Grimoire d'Élodie")));
    QCOMPARE(test::pagesDuPdf(chemin), 1);
    const QString texte = test::texteBrutDuPdf(chemin);
    for (const QString& cle : {QStringLiteral("pm"), QStringLiteral("ta")})
      for (const QVariant& valeur : champs(cle)) QVERIFY2(occurrences(texte, valeur.toString()) == 1, qPrintable(valeur.toString()));
    QCOMPARE(occurrences(texte, QStringLiteral("Projectile magique")), 1);
    QCOMPARE(occurrences(texte, QStringLiteral("Toile d'araignée")), 1);
    QVERIFY2(occurrences(texte, note) == 1, qPrintable(texte));
    QCOMPARE(occurrences(texte, QStringLiteral("Deuxième ligne")), 1);  // la note dite une seule fois
    // Les cartes ne touchent pas au livre en cours.
    QCOMPARE(BancLivres::tempLivre(), enCours);
    QVERIFY(ouverture->estAffiche());
  }

  // Les résultats d'une recherche, mis en cartes par l'aperçu dans chacun des deux formats : chaque sort
  // trouvé a sa carte, la note longue continue sur d'autres cartes sans rien perdre ; « Annuler »
  // n'imprime rien.
  void lesCartesDesResultatsDUneRecherche_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("carte à jouer") << 0;
    QTest::newRow("A6") << 1;
  }
  void lesCartesDesResultatsDUneRecherche() {
    QFETCH(int, format);
    banc_->sortMage(QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"), champs(QStringLiteral("bf")));
    banc_->sortMage(QStringLiteral("Boule de neige"), 2, QStringLiteral("Evocation"), champs(QStringLiteral("bn")));
    banc_->sortMage(QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement"), champs(QStringLiteral("so")));
    QString longue;
    for (int i = 0; longue.size() < 20000; ++i) longue += QStringLiteral("phrase%1 de la longue note. ").arg(i);
    longue = longue.trimmed();
    // Une note de 20 000 caractères tapée au clavier serait très lente : collée dans la boîte.
    catalogue::NavigateurSorts* nav = banc_->sorts.ouvrirNavigateur(GenreSort::Mage);
    QPointer<catalogue::FicheSortEcran> fiche =
        banc_->sorts.ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de neige"));
    QVERIFY(fiche);
    auto* boite = qobject_cast<QPlainTextEdit*>(fiche->formulaire().boite(catalogue::kBoiteNotes));
    QVERIFY(boite);
    boite->setPlainText(longue);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CRetour")));

    banc_->sorts.menu();
    banc_->sorts.fond().rechercher();
    catalogue::IndexPartage::instance().attendre();
    QCoreApplication::processEvents();
    auto* recherche = ui::Ecrans::charge<catalogue::RechercheSorts>(ui::NomEcran::RechercheSorts);
    QVERIFY(recherche);
    auto* tape = recherche->findChild<QLineEdit*>(QStringLiteral("TRecherche"));
    tape->setFocus();
    BancSorts::frapper(tape, QStringLiteral("boule"));
    QTRY_VERIFY(BancSorts::bouton(recherche, QStringLiteral("CCartes"))->isEnabled());

    // Annuler : rien n'est imprimé.
    repondreAuChoix(format, QStringLiteral("CRetour"));
    QVERIFY(BancSorts::cliquer(recherche, QStringLiteral("CCartes")));
    QVERIFY(choixVu_);
    QVERIFY(banc_->sorts.impression.cartes.isEmpty());

    repondreAuChoix(format, QStringLiteral("CApercu"));
    QVERIFY(BancSorts::cliquer(recherche, QStringLiteral("CCartes")));
    QVERIFY(choixVu_);
    QCOMPARE(banc_->sorts.impression.cartes.size(), 1);
    const QString texte = test::texteBrutDuPdf(banc_->sorts.impression.cartes.first());
    QCOMPARE(occurrences(texte, QStringLiteral("Boule de feu")), 1);
    QVERIFY(occurrences(texte, QStringLiteral("Boule de neige (suite)")) >= 1);
    QCOMPARE(occurrences(texte, QStringLiteral("Sommeil")), 0);  // pas trouvé, pas de carte
    for (const QVariant& valeur : champs(QStringLiteral("bf"))) QCOMPARE(occurrences(texte, valeur.toString()), 1);
    // Chaque phrase de la note, une fois : rien de coupé, rien de répété.
    for (int i : {0, 1, 250, 500}) QCOMPARE(occurrences(texte, QStringLiteral("phrase%1 de").arg(i)), 1);
    const QString derniere = longue.section(u' ', -5);
    QVERIFY2(occurrences(texte, derniere) == 1, qPrintable(derniere));
    // La boîte reprend le dernier format choisi.
    ui::ChoixCartes choix(QStringLiteral("x"), 1, nullptr);
    QCOMPARE(static_cast<int>(choix.demande().format), format);
  }

  // La carte d'un seul sort depuis sa fiche : ce que montrent ses boîtes, la note comprise, même tapée
  // et pas encore enregistrée.
  void laCarteDUnSortDepuisSaFiche() {
    banc_->sortMage(QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement"), champs(QStringLiteral("so")));
    catalogue::NavigateurSorts* nav = banc_->sorts.ouvrirNavigateur(GenreSort::Mage);
    QPointer<catalogue::FicheSortEcran> fiche =
        banc_->sorts.ouvrirSort(nav, QStringLiteral("Enchantement"), QStringLiteral("Sommeil"));
    QVERIFY(fiche);
    BancSorts::taper(fiche, catalogue::kBoiteNotes, QStringLiteral("Berceuse des elfes"));
    repondreAuChoix(1, QStringLiteral("CApercu"));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CCartes")));
    QVERIFY(choixVu_);
    QCOMPARE(banc_->sorts.impression.cartes.size(), 1);
    const QString texte = test::texteBrutDuPdf(banc_->sorts.impression.cartes.first());
    QCOMPARE(occurrences(texte, QStringLiteral("Sommeil")), 1);
    QCOMPARE(occurrences(texte, QStringLiteral("Berceuse des elfes")), 1);
    QCOMPARE(occurrences(texte, QStringLiteral("portée-so")), 1);
  }
};

QTEST_MAIN(TestCartesEcrans)
#include "test_cartes_ecrans.moc"
