// Les catégories et leurs sorts lus par l'index : toutes les orthographes d'une catégorie égales sans
// casse, y compris par une lettre qui se plie autrement qu'en ASCII (signe kelvin, s long), dans une
// petite table lue en entier comme dans une grande parcourue par sauts d'index.
#include "catalogue/logique/RequetesSorts.h"
#include "data/Base.h"
#include "data/Francais.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace quelvane;
using catalogue::GenreSort;

class TestRequetesCategories : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  std::unique_ptr<data::Base> sorts_;

  void ajouter(const QString& sort, const QString& ecole, double niveau = 1) {
    sorts_->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(?1, ?2, ?3)"), {sort, niveau, ecole});
  }

 private slots:
  void init() {
    sorts_.reset();
    for (const QString& f : QDir(dossier_.path()).entryList(QDir::Files)) QFile::remove(dossier_.filePath(f));
    test::creerBasesVides(dossier_.path());
    sorts_ = data::Base::ouvrir(dossier_.filePath(QStringLiteral("Sorts.mdb")));
  }

  void toutesLesOrthographesSansCasse_data() {
    QTest::addColumn<int>("remplissage");  // lignes d'autres écoles : petite ou grande table
    QTest::newRow("petite table") << 0;
    QTest::newRow("grande table") << 3000;
  }
  void toutesLesOrthographesSansCasse() {
    QFETCH(int, remplissage);
    sorts_->transaction([&] {
      for (int i = 0; i < remplissage; ++i) ajouter(QStringLiteral("Autre %1").arg(i), QStringLiteral("École %1").arg(i % 40), 2);
    });
    const QString kelvin = QString(QChar(0x212A)) + QStringLiteral("elvin");
    ajouter(QStringLiteral("Premier"), QStringLiteral("kelvin"));
    ajouter(QStringLiteral("Deuxième"), kelvin);
    ajouter(QStringLiteral("Troisième"), QStringLiteral("KELVIN"));
    ajouter(QStringLiteral("Intrus"), QStringLiteral("Kelvins"));
    ajouter(QStringLiteral("Long"), QString(QChar(0x017F)) + QStringLiteral("ort"));  // ſort
    ajouter(QStringLiteral("Court"), QStringLiteral("SORT"));
    ajouter(QStringLiteral("Accent"), QStringLiteral("Évocation"));
    ajouter(QStringLiteral("Minuscule"), QStringLiteral("évocation"));
    ajouter(QStringLiteral("Sans accent"), QStringLiteral("Evocation"));

    auto noms = [&](const QString& categorie) {
      QStringList n;
      for (const auto& s : catalogue::sortsDeCategorie(*sorts_, GenreSort::Mage, categorie)) n << s.nom;
      n.sort();
      return n;
    };
    QCOMPARE(noms(QStringLiteral("Kelvin")), (QStringList{QStringLiteral("Deuxième"), QStringLiteral("Premier"),
                                                           QStringLiteral("Troisième")}));
    QCOMPARE(noms(QStringLiteral("sort")), (QStringList{QStringLiteral("Court"), QStringLiteral("Long")}));
    QCOMPARE(noms(QStringLiteral("ÉVOCATION")), (QStringList{QStringLiteral("Accent"), QStringLiteral("Minuscule")}));
    QCOMPARE(noms(QStringLiteral("Inconnue")), QStringList());

    const QStringList categories = catalogue::categoriesDesSorts(*sorts_, GenreSort::Mage);
    QCOMPARE(categories.filter(QStringLiteral("elvin"), Qt::CaseInsensitive).size(), 2);  // kelvin, Kelvins
    int kelvins = 0;
    for (const QString& c : categories) kelvins += data::egauxSansCasse(c, u"kelvin") ? 1 : 0;
    QCOMPARE(kelvins, 1);
    QCOMPARE(categories.size(), (remplissage > 0 ? 40 : 0) + 5);  // kelvin, Kelvins, sort, Évocation, Evocation
  }

  // L'ordre que montrent le navigateur et le livre : niveau nul d'abord, puis les nombres, puis les
  // niveaux écrits en texte (montrés tels quels) ; dans un niveau, l'ordre français sans casse ; à nom
  // égal sans casse, l'ordre de la table, même quand les lignes viennent de deux orthographes.
  void ordreDuNavigateurEtDuLivre() {
    const QList<std::tuple<const char*, QVariant, const char*>> lignes{
        {"Zèle", 1, "Évocation"},      {"Rayon", 10, "Évocation"},     {"Éclair", 1, "Évocation"},
        {"Arc", 2, "Évocation"},       {"Mur", 2.5, "Évocation"},      {"Œil", 2, "Évocation"},
        {"Sans", QVariant(), "Évocation"}, {"Texte", QStringLiteral("n/a"), "Évocation"},
        {"éclair", 1, "évocation"},    {"Eclat", 1, "Évocation"},      {"ÉCLAIR", 1, "Évocation"},
        {"Ailleurs", 1, "Illusion"}};
    for (const auto& [nom, niveau, ecole] : lignes)
      sorts_->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(?1, ?2, ?3)"),
                       {QString::fromUtf8(nom), niveau, QString::fromUtf8(ecole)});
    QStringList rendus;
    QList<qint64> rangees;
    for (const auto& s : catalogue::sortsDeCategorie(*sorts_, GenreSort::Mage, QStringLiteral("ÉVOCATION"))) {
      rendus << s.nom + u'|' + s.niveau;
      rangees << s.ligne;
    }
    QCOMPARE(rendus, (QStringList{QStringLiteral("Sans|"), QStringLiteral("Éclair|1"), QStringLiteral("éclair|1"),
                                  QStringLiteral("ÉCLAIR|1"), QStringLiteral("Eclat|1"), QStringLiteral("Zèle|1"),
                                  QStringLiteral("Arc|2"), QStringLiteral("Œil|2"), QStringLiteral("Mur|2,5"),
                                  QStringLiteral("Rayon|10"), QStringLiteral("Texte|n/a")}));
    // Chaque ligne mène à la sienne : les trois « éclair » gardent l'ordre de la table.
    QCOMPARE(rangees.mid(1, 3), (QList<qint64>{3, 9, 11}));
  }
};

QUELVANE_TEST_MAIN(TestRequetesCategories)
#include "test_requetes_categories.moc"
