// Les trois tables de référence : les textes exacts des règles à l'écran et sur la feuille imprimée,
// l'impression qui laisse l'écran ouvert, le retour au menu « Autres ».
#include "ui/Etat.h"
#include "app/Fond.h"
#include "catalogue/EcranTableReference.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "ui/Impression.h"

using namespace quelvane;
using catalogue::EcranTableReference;
using catalogue::GrilleReference;

namespace {

// Les tables telles que les règles les donnent, une ligne par texte, cases séparées par « | ».
const char* const kCoutMage[] = {
    "Niveau|Fixed Magick|Free Magick", "Tour Mineur|-|1", "1|4|8",   "2|6|12",  "3|10|20", "4|15|30",
    "5|22|44",                         "6|30|60",         "7|40|80", "8|50|100", "9|60|120"};
// Each string is one row of the grid, cut at « | ». A dash is a cell text like the others, so
// every row needs its five cells for the comparison to hold.
const char* const kCoutPretre[] = {"Niveau|Major Fixed|Major Free|Minor Fixed|Universal Free",
                                   "Orison|-|-|-|1",
                                   "1|4|8|6|12",
                                   "2|6|12|10|20",
                                   "3|10|20|15|30",
                                   "4|15|30|22|44",
                                   "5|22|44|30|60",
                                   "6|30|60|40|80",
                                   "7|40|80|50|100"};
// Ten rows of twenty-one cells: the heading column, then levels 1 to 20. The asterisks belong to
// the expected text and are compared with the rest.
const char* const kEntropiste[] = {
    "Niveau Véritable|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20",
    "1|-1|-1|-1|-1|-1|0|0|0|0|0|0|0|0|0|0|1|1|1|1|1*",
    "2|-1|-1|-1|-1|-1|-1|0|0|0|0|0|0|0*|0|1|1|1|1|1|1",
    "3|-2|-1|-1|-1|-1|-1|-1|0|0|0|0|0*|0|1|1|1|1|1|1|2",
    "4|-2|-2|-1|-1|-1|-1|-1|-1*|0|0|0|0|1|1|1|1|1|1|2*|2",
    "5|-3|-2|-2|-1|-1*|-1|-1|-1|-1|0|0|1|1|1|1|1|1|2|2|3",
    "6|-3|-3|-2|-2|-2|-1|-1|-1|-1|0|0|1|1|1|1|2|2|2|3|3",
    "7|-4|-3|-3|-2|-2|-1|-1|-1|-1|0|0*|1|1|1|1|2|2|3|3|4",
    "8|-4|-4|-3|-3|-2|-2|-1|-1|-1|0|0|1|1|1|2*|2|3|3|4|4",
    "9 et +|-5|-4|-4|-3|-3|-2|-2|-1|-1*|0|0|1|1|2|2|3|3|4|4|5"};

// Taking the array by reference lets the compiler deduce the number of rows, so a row can be added
// to a table without updating a count anywhere.
template <std::size_t N>
QList<QStringList> table(const char* const (&lignes)[N]) {
  QList<QStringList> t;
  for (const char* l : lignes) t << QString::fromUtf8(l).split(u'|');
  return t;
}

// Produces the same shape as table(), rows of cells, so a single comparison covers the number of
// rows, the number of columns and each text.
QList<QStringList> cellules(const GrilleReference& grille) {
  QList<QStringList> t;
  for (int l = 0; l < grille.lignes(); ++l) {
    QStringList ligne;
    for (int c = 0; c < grille.colonnes(); ++c) ligne << grille.texte(l, c);
    t << ligne;
  }
  return t;
}

}  // namespace

class TestTablesReference : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProgrammeDeTest> programme_;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<QTemporaryDir> impressions_;
  std::unique_ptr<test::DoubleImpression> impression_;
  std::unique_ptr<app::Fond> fond_;

  // ecran must not be null, since it is searched before any check. QVERIFY2 normally returns from
  // this helper alone: a missing or disabled button is recorded as a failure, but the calling test
  // goes on to its next line.
  static void cliquer(QWidget* ecran, const QString& nom) {
    auto* bouton = ecran->findChild<QToolButton*>(nom);
    QVERIFY2(bouton && bouton->isEnabled(), qPrintable(nom));
    QTest::mouseClick(bouton, Qt::LeftButton);
  }

  // Ouvre la table comme le joueur : « Commencer », « Autres Documents », puis le bouton de la table.
  EcranTableReference* ouvrir(const QString& bouton, const QString& ecran) {
    // The order matters: each click opens the screen on which the next button is looked up.
    fond_->commencer();
    cliquer(ui::Ecrans::charge(ui::NomEcran::Demarrage), QStringLiteral("Autre"));
    cliquer(ui::Ecrans::charge(ui::NomEcran::Autres), bouton);
    // Gives null when the screen is not loaded or is of another class, so callers check the
    // pointer before using it.
    return qobject_cast<EcranTableReference*>(ui::Ecrans::charge(ui::NomEcran::essai(ecran)));
  }

 private slots:
  void init() {
    // Things are built from the bottom up, the window last; cleanup() takes them down in the
    // opposite direction.
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    impressions_ = std::make_unique<QTemporaryDir>();
    impression_ = std::make_unique<test::DoubleImpression>(impressions_->path());
    fond_ = std::make_unique<app::Fond>();
    fond_->showMaximized();
  }
  void cleanup() {
    fond_.reset();
    impression_.reset();
    // The data are held by the shared state of ui::etat(), which outlives a single test. They are
    // closed once the window is gone and before the services and the program are destroyed.
    ui::etat().donnees.fermer();
    services_.reset();
    programme_.reset();
  }

  void textesExactsALEcranEtSurLaFeuille_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("ecran");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QList<QStringList>>("attendu");
    // The button and the screen it opens have different names (« CoûtsMage » leads to « CoûtMage
    // »), hence two separate columns.
    QTest::newRow("CoûtMage") << "CoûtsMage" << "CoûtMage"
                              << "Coût en Points de Magie des Sorts de Magiciens (Player's Options)" << table(kCoutMage);
    QTest::newRow("CoûtPrêtre") << "CoûtsPrêtre" << "CoûtPrêtre"
                                << "Coût en Points de Magie des Sorts de Prêtre (Player's Options)" << table(kCoutPretre);
    QTest::newRow("Entropiste") << "VarEntro" << "Entropiste" << "Variation de Niveau d'un Magicien Entropiste"
                                << table(kEntropiste);
  }
  void textesExactsALEcranEtSurLaFeuille() {
    QFETCH(QString, bouton);
    QFETCH(QString, ecran);
    QFETCH(QString, legende);
    QFETCH(QList<QStringList>, attendu);
    // This local variable hides the table() function of the same name, which is why the expected
    // cells are prepared in the _data slot.
    EcranTableReference* table = ouvrir(bouton, ecran);
    QVERIFY(table);
    QVERIFY(table->estAffiche());
    // The menu is hidden but still loaded: charge() must return it here, and the « Retour » button
    // relies on finding it again.
    QVERIFY(!ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
    QCOMPARE(table->windowTitle(), legende);
    QCOMPARE(cellules(table->grille()), attendu);

    // The clicks made while opening the table have already been counted, so the count is taken
    // just before « Imprimer » and must rise by exactly one.
    const int clicsAvant = services_->coquille.clic.clics();
    cliquer(table, QStringLiteral("Imprimer"));
    QCOMPARE(services_->coquille.clic.clics(), clicsAvant + 1);
    QCOMPARE(impression_->feuilles.size(), 1);
    QWidget& feuille = table->feuille();
    QCOMPARE(feuille.objectName(), EcranTableReference::nomFeuille(
                                       ecran == u"CoûtMage"     ? EcranTableReference::Genre::CoutMage
                                       : ecran == u"CoûtPrêtre" ? EcranTableReference::Genre::CoutPretre
                                                                : EcranTableReference::Genre::Entropiste));
    // The sheet is a widget separate from the screen and must be printed without being shown to
    // the player.
    QVERIFY(!feuille.isVisible());
    auto* grilleFeuille = feuille.findChild<GrilleReference*>();
    QVERIFY(grilleFeuille);
    QCOMPARE(cellules(*grilleFeuille), attendu);
    // Noir sur blanc : les cases d'en-tête de la feuille ne sont pas celles de l'écran.
    const QImage image(impression_->feuilles.first());
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
  }

  void imprimerDeuxFoisDonneDeuxPagesIdentiques() {
    EcranTableReference* table = ouvrir(QStringLiteral("CoûtsPrêtre"), QStringLiteral("CoûtPrêtre"));
    QVERIFY(table);
    cliquer(table, QStringLiteral("Imprimer"));
    cliquer(table, QStringLiteral("Imprimer"));
    QCOMPARE(impression_->feuilles.size(), 2);
    // The files are loaded as images so that pixels are compared, not bytes. A difference would
    // mean that the first printing had altered the sheet.
    QCOMPARE(QImage(impression_->feuilles[0]), QImage(impression_->feuilles[1]));
    QVERIFY(table->estAffiche());
  }

  // Sans imprimante, le PDF porte le nom de la table ; une seconde impression ne remplace pas la première.
  void sansImprimanteLePdfPorteLeNomDeLaTable_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("ecran");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("CoûtMage") << "CoûtsMage" << "CoûtMage" << "Table des coûts des Mages";
    QTest::newRow("CoûtPrêtre") << "CoûtsPrêtre" << "CoûtPrêtre" << "Table des coûts des Prêtres";
    QTest::newRow("Entropiste") << "VarEntro" << "Entropiste" << "Table de variation du niveau d'un Entropiste";
  }
  void sansImprimanteLePdfPorteLeNomDeLaTable() {
    QFETCH(QString, bouton);
    QFETCH(QString, ecran);
    QFETCH(QString, fichier);
    EcranTableReference* table = ouvrir(bouton, ecran);
    QVERIFY(table);
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    // Two answers are prepared before the clicks, one for each printing.
    services_->services.messages.repondre(ui::Reponse::Ok);
    services_->services.messages.repondre(ui::Reponse::Ok);
    cliquer(table, QStringLiteral("Imprimer"));
    cliquer(table, QStringLiteral("Imprimer"));
    const QDir impressions(ui::dossierImpressions());
    // In name order « (2).pdf » comes first because the space sorts before the dot. Hidden files
    // are listed as well, so a leftover temporary file would make the comparison fail.
    QCOMPARE(impressions.entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({fichier + QStringLiteral(" (2).pdf"), fichier + QStringLiteral(".pdf")}));
    QVERIFY(services_->services.messages.boites().first().texte.contains(
        QDir::toNativeSeparators(impressions.filePath(fichier + QStringLiteral(".pdf")))));
  }

  // Les cases de l'entropiste se touchent par un seul trait, d'un pixel, sur papier comme à l'écran.
  void lesCasesNOntQuUnTraitEntreElles_data() {
    QTest::addColumn<bool>("surFeuille");
    QTest::newRow("EntroImp") << true;
    QTest::newRow("Entropiste") << false;
  }
  void lesCasesNOntQuUnTraitEntreElles() {
    QFETCH(bool, surFeuille);
    EcranTableReference* table = ouvrir(QStringLiteral("VarEntro"), QStringLiteral("Entropiste"));
    QVERIFY(table);
    QWidget& racine = surFeuille ? table->feuille() : static_cast<QWidget&>(*table);
    // The sheet is rendered without being displayed, while the screen is captured as it stands.
    // Both images use the coordinates of racine, on which the measurements below depend.
    const QImage image = surFeuille ? ui::imageFeuille(racine) : racine.grab().toImage();
    auto* grille = racine.findChild<GrilleReference*>();
    QVERIFY(grille);
    const QColor trait = surFeuille ? QColor(Qt::black) : QColor(0, 0, 0);
    // Finds a cell by the name of its label, row then column from zero, and gives its rectangle in
    // the coordinates of racine, whatever widgets lie in between.
    auto cellule = [&](int l, int c) {
      auto* w = grille->findChild<QLabel*>(QStringLiteral("Cellule_%1_%2").arg(l).arg(c));
      return QRect(w->mapTo(&racine, QPoint(0, 0)), w->size());
    };
    // Walks n pixels from depuis in steps of pas and counts those that have exactly the line
    // colour.
    auto traitsEntre = [&](QPoint depuis, QPoint pas, int n) {
      int noirs = 0;
      for (int i = 0; i < n; ++i) {
        const QPoint p = depuis + pas * i;
        if (image.pixelColor(p) == trait) ++noirs;
      }
      return noirs;
    };
    // Entre deux valeurs d'une même ligne, et entre deux lignes, au milieu des cases (hors du texte).
    for (const auto& [l, c] : {std::pair{1, 1}, std::pair{4, 7}, std::pair{0, 0}, std::pair{8, 19}}) {
      const QRect a = cellule(l, c);
      const QRect droite = cellule(l, c + 1);
      const QRect dessous = cellule(l + 1, c);
      const int yMilieu = a.top() + 3;
      // Eight pixels are examined, from four before the edge of the next cell to three after it.
      // Two dark ones would mean that each cell draws its own border side by side; none, that the
      // line is missing.
      QCOMPARE(traitsEntre(QPoint(droite.left() - 4, yMilieu), QPoint(1, 0), 8), 1);
      const int xBord = a.left() + 3;
      QCOMPARE(traitsEntre(QPoint(xBord, dessous.top() - 4), QPoint(0, 1), 8), 1);
    }
    // Le tour de la grille garde son trait.
    const QRect coin = cellule(0, 0);
    QCOMPARE(image.pixelColor(coin.left(), coin.top() + 3), trait);
    QCOMPARE(image.pixelColor(coin.left() + 3, coin.top()), trait);
  }

  void retourRemontreAutres() {
    EcranTableReference* table = ouvrir(QStringLiteral("CoûtsMage"), QStringLiteral("CoûtMage"));
    QVERIFY(table);
    cliquer(table, QStringLiteral("Retour"));
    // The screen may be unloaded only once the event loop has run, so the check is retried for a
    // while. After this point the table pointer must no longer be used.
    QTRY_VERIFY(ui::Ecrans::charge(ui::NomEcran::CoutMage) == nullptr);
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Autres)->estAffiche());
  }
};

// As the Q_OBJECT class lives in this .cpp file, the moc include below has to stay after its
// declaration.
QUELVANE_TEST_MAIN(TestTablesReference)
#include "test_tables_reference.moc"
