// Les règles de la recherche des sorts, sans écran : ce que le texte tapé trouve (casse, accents,
// ligatures, apostrophes, caractères de motif pris tels quels, texte vide), les filtres, l'ordre français
// de chaque colonne, un sort par genre avec toutes ses écoles ou sphères, l'index tenu à jour après une
// écriture ou une suppression, et le CSV relu par le module csv de Python.
#include "catalogue/RechercheFixture.h"
#include "catalogue/logique/RechercheExport.h"
#include "catalogue/logique/RechercheIndex.h"
#include "catalogue/logique/RechercheTexte.h"
#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvane;
using catalogue::ColonneRecherche;
using catalogue::FiltresRecherche;
using catalogue::GenreSort;
using catalogue::IndexRecherche;
using catalogue::TriRecherche;

// QTest carries column values through the meta-type system, so both structs must be declared to it
// before addColumn<FiltresRecherche> or QFETCH(TriRecherche, ...) can use them. The macro has to
// stand at global scope, hence its place before the anonymous namespace.
Q_DECLARE_METATYPE(FiltresRecherche)
Q_DECLARE_METATYPE(TriRecherche)

namespace {

// Decodes each literal as UTF-8 so that « É » or « œ » arrives as one character. The order given
// here counts: the lists are compared element by element with what the search returns.
QStringList L(std::initializer_list<const char*> textes) {
  QStringList liste;
  for (const char* t : textes) liste << QString::fromUtf8(t);
  return liste;
}

// Relit un CSV avec le module csv de Python (séparateur « ; », UTF-8 avec sa marque) : les lignes, champ
// par champ, en JSON ; vide si Python échoue.
QList<QStringList> lireAvecPython(const QString& chemin, QString& erreur) {
  // Python acts as an independent reader, so a mistake shared by the writer and these tests' own
  // C++ would still show. The utf-8-sig codec drops the mark but also accepts a file without one,
  // which is why the raw bytes are read again and asserted. newline='' keeps a \r\n inside a
  // quoted field as it was written.
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, json, sys\n"
                               "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                               "    lignes = list(csv.reader(f, delimiter=';'))\n"
                               "raw = open(sys.argv[1], 'rb').read()\n"
                               "assert raw.startswith(b'\\xef\\xbb\\xbf'), 'pas de BOM'\n"
                               "json.dump(lignes, sys.stdout)\n"),
                chemin});
  // Covers a Python that did not start, one still running after 30 seconds, and a script stopped
  // by an exception or by the assert, which ends with a non-zero code. The caller sees an empty
  // list and shows the error stream as the reason.
  if (!python.waitForFinished(30000) || python.exitCode() != 0) {
    erreur = QString::fromUtf8(python.readAllStandardError());
    return {};
  }
  QList<QStringList> lignes;
  // csv.reader yields strings alone, so toString() loses nothing here; a JSON number would come
  // out as an empty string. Numbers are therefore compared in their written form, such as « 2,5 ».
  for (const QJsonValue& l : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList champs;
    for (const QJsonValue& c : l.toArray()) champs << c.toString();
    lignes << champs;
  }
  return lignes;
}

}  // namespace

// Each test, and each data row of a test, runs on its own freshly filled base and an index built
// from it, so a test may insert, rename or delete without putting anything back.
class TestRechercheRegles : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  std::unique_ptr<data::Base> base_;
  std::unique_ptr<IndexRecherche> index_;

  // Turns the entry numbers returned by the index into names without sorting them, so a comparison
  // on the result checks the order as well as the content.
  QStringList noms(const std::vector<int>& trouves) const {
    QStringList liste;
    for (int n : trouves) liste << index_->sort(n).nom;
    return liste;
  }
  // With the sort left out, the expected lists of filtres_data are in ascending name order; those
  // tests thus rely on the default value of TriRecherche too.
  QStringList chercher(const QString& texte, const FiltresRecherche& filtres = {}, TriRecherche tri = {}) const {
    return noms(index_->chercher(texte, filtres, tri));
  }

 private slots:
  void init() {
    QVERIFY(dossier_.isValid());
    // The temporary directory lives as long as the test object, so its content is wiped by hand
    // before each run. removeRecursively() takes the directory itself away too, hence the mkpath
    // that follows.
    QDir(dossier_.path()).removeRecursively();
    QDir().mkpath(dossier_.path());
    test::creerBasesVides(dossier_.path());
    base_ = data::Base::ouvrir(dossier_.filePath(QStringLiteral("Sorts.mdb")));
    for (const test::SortFixture& s : test::sortsDeRecherche()) test::insererSort(*base_, s);
    // The index is built once the fixture spells are in the base. What is written later stays
    // unknown to it until relireLigne or oublierLigne is called, as indexTenuAJour shows.
    index_ = IndexRecherche::construire(*base_);
    QVERIFY(index_);
  }
  // The index goes before the base it was built from, and the base is closed before the next
  // init() deletes its files; some platforms refuse to delete a file that is still open.
  void cleanup() {
    index_.reset();
    base_.reset();
  }

  // Le texte tapé contre le nom enregistré.
  void correspondance_data() {
    QTest::addColumn<QString>("enregistre");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("trouve");
    QTest::newRow("début du nom") << "Boule de feu" << "boule" << true;
    // The match is on a run of characters, not on whole words: « e de f » starts inside « Boule »
    // and ends inside « feu ».
    QTest::newRow("milieu du nom") << "Boule de feu" << "e de f" << true;
    QTest::newRow("fin du nom") << "Boule de feu" << "FEU" << true;
    QTest::newRow("nom entier en capitales") << "Boule de feu" << "BOULE DE FEU" << true;
    QTest::newRow("autre mot") << "Boule de feu" << "glace" << false;
    QTest::newRow("sans accent tapé") << "Éclair" << "eclair" << true;
    // Folding has to apply to both sides. Here the accent is in the typed text and missing from
    // the stored name, the reverse of the row above.
    QTest::newRow("accent tapé, pas enregistré") << "Eclair" << "éclair" << true;
    QTest::newRow("capitale accentuée") << "ÉCLAIR" << "éclair" << true;
    QTest::newRow("accent grave, circonflexe") << "Zèle de la forêt" << "zele de la foret" << true;
    QTest::newRow("cédille") << "Façade" << "facade" << true;
    // The ligature counts as two letters, so one stored character answers to two typed ones. The
    // row « oe tapé œ » checks the other direction, which a replacement made on the stored name
    // alone would miss.
    QTest::newRow("ligature œ tapée oe") << "Mauvais œil" << "oeil" << true;
    QTest::newRow("ligature Œ capitale") << "ŒIL DE FEU" << "oeil" << true;
    QTest::newRow("oe tapé œ") << "Mauvais oeil" << "œil" << true;
    QTest::newRow("ligature æ") << "Nævus" << "naevus" << true;
    QTest::newRow("æ tapé") << "Naevus" << "Næ" << true;
    QTest::newRow("apostrophe droite") << "Pattes d'araignée" << "d'araignee" << true;
    QTest::newRow("apostrophe typographique tapée") << "Pattes d'araignée" << "d’araignée" << true;
    QTest::newRow("apostrophe typographique enregistrée") << "Pattes d’araignée" << "d'araignée" << true;
    // The typed text leaves out the space and the « d » that come before the apostrophe in the
    // name. If the apostrophe stood for any run of characters, this row would match.
    QTest::newRow("apostrophe, pas un joker") << "Pattes d'araignée" << "pattes'araignée" << false;
    QTest::newRow("apostrophe seule, nom qui en a") << "L'œil du mage" << "'" << true;
    QTest::newRow("apostrophe seule, nom sans") << "Boule de feu" << "'" << false;
    QTest::newRow("% littéral, présent") << "Cent % de réussite" << "%" << true;
    QTest::newRow("% littéral, absent") << "Boule de feu" << "%" << false;
    // In an SQL LIKE pattern the underscore stands for any one character, so « b_ule » would find
    // « Boule ». The false expected here shows that the typed text is not handed over as a
    // pattern.
    QTest::newRow("_ littéral") << "Boule de feu" << "b_ule" << false;
    QTest::newRow("* littéral") << "Boule de feu" << "b*" << false;
    QTest::newRow("* présent") << "Sort *spécial*" << "*spé" << true;
    QTest::newRow("? littéral") << "Boule de feu" << "boul?" << false;
    QTest::newRow("# littéral") << "Boule de feu" << "#" << false;
    // Read as a character class, « [b] » would match the letter b and the name would be found. The
    // next row checks that real brackets in a name can still be searched.
    QTest::newRow("crochets littéraux") << "Boule de feu" << "[b]oule" << false;
    QTest::newRow("crochets présents") << "Sort [rare]" << "[rare]" << true;
    QTest::newRow("texte vide") << "Boule de feu" << "" << false;
    // The name does contain spaces, yet three typed spaces must find nothing: once the edges are
    // trimmed no text is left, and that case counts as no match.
    QTest::newRow("espaces seuls") << "Boule de feu" << "   " << false;
    QTest::newRow("espaces au bord ignorés") << "Boule de feu" << "  boule " << true;
    // The repeated spaces are in the stored name this time, so runs of spaces have to be reduced
    // on that side as well for the single-spaced text to match.
    QTest::newRow("espaces répétés") << "Boule  de   feu" << "boule de feu" << true;
  }
  void correspondance() {
    QFETCH(QString, enregistre);
    QFETCH(QString, tape);
    QFETCH(bool, trouve);
    // Calls the matching rule directly, without the index, so a failure here points to the folding
    // and not to the way entries are gathered.
    QCOMPARE(catalogue::contientRecherche(enregistre, tape), trouve);
  }

  // Une entrée par sort et par genre ; un sort de deux écoles (sphères) les montre jointes par « , ».
  void unSortParGenreAvecSesCategories() {
    const std::vector<int> ecran = index_->chercher(QStringLiteral("écran"), {});
    QCOMPARE(ecran.size(), std::size_t(1));
    const catalogue::SortIndexe& s = index_->sort(ecran.front());
    QCOMPARE(s.categoriesTexte, QStringLiteral("Abjuration, Illusion"));
    QCOMPARE(s.niveauTexte, QStringLiteral("8"));
    QCOMPARE(s.texteGenre(), QStringLiteral("Magicien"));
    // One entry stands for two table rows, one per school. The entry keeps both, which is what
    // later allows one of them to be removed while the spell stays.
    QCOMPARE(s.lignes.size(), 2);
    const std::vector<int> benediction = index_->chercher(QStringLiteral("bénédiction"), {});
    QCOMPARE(benediction.size(), std::size_t(1));
    QCOMPARE(index_->sort(benediction.front()).categoriesTexte, QStringLiteral("Charme, Générale"));
    QCOMPARE(index_->sort(benediction.front()).texteGenre(), QStringLiteral("Prêtre"));
    // « Divination » : une école de magicien et une sphère de prêtre ; le nom d'un sort de prêtre aussi.
    QCOMPARE(chercher(QStringLiteral("divination")), QStringList{QStringLiteral("Divination des présages")});
  }

  void filtres_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<FiltresRecherche>("filtres");
    QTest::addColumn<QStringList>("attendus");
    // The text « e » reaches all twelve fixture spells once accents and ligatures are folded («
    // Mauvais œil » through oe, « Bénédiction » through é). In the rows that search for it, the
    // filter alone decides what is missing.
    const QStringList tous = L({"Agrandissement", "Appel de la foudre", "Bénédiction", "Boule de feu", "Divination des présages",
                           "Éclair", "Écran", "Mauvais œil", "Pattes d'araignée", "Soins des blessures légères",
                           "Sort de niveau inconnu", "Zèle"});
    // One variable serves all the rows: each row stores its own copy, so changing f afterwards
    // does not touch it. Where f is not reset to {}, the row deliberately builds on the filters of
    // the previous one.
    FiltresRecherche f;
    QTest::newRow("aucun filtre") << "e" << f << tous;
    f = {};
    f.genre = GenreSort::Mage;
    QTest::newRow("magicien") << "e" << f
                              << L({"Agrandissement", "Boule de feu", "Éclair", "Écran", "Mauvais œil",
                                             "Pattes d'araignée", "Sort de niveau inconnu", "Zèle"});
    f = {};
    f.genre = GenreSort::Pretre;
    QTest::newRow("prêtre") << "e" << f
                            << L({"Appel de la foudre", "Bénédiction", "Divination des présages",
                                           "Soins des blessures légères"});
    f = {};
    f.niveauMin = 2;
    f.niveauMax = 3;
    QTest::newRow("niveaux 2 à 3, sans le sort sans niveau")
        << "e" << f << L({"Appel de la foudre", "Boule de feu", "Éclair", "Pattes d'araignée", "Zèle"});
    f = {};
    // A single bound leaves the other side open. « Écran », at level 8, passes because no maximum
    // is set.
    f.niveauMin = 6;
    QTest::newRow("niveau 6 ou plus") << "e" << f << L({"Écran", "Mauvais œil"});
    f = {};
    // The spell without a level is absent although it sorts below level 1 in the ascending order:
    // as soon as a level bound is set, an unknown level fails it rather than counting as zero.
    f.niveauMax = 1;
    QTest::newRow("niveau 1 ou moins")
        << "e" << f << L({"Agrandissement", "Bénédiction", "Soins des blessures légères"});
    f = {};
    // A minimum of 4 with a maximum of 3 is taken as it stands. The bounds are not swapped, so no
    // level can satisfy both and the result is empty.
    f.niveauMin = 4;
    f.niveauMax = 3;
    QTest::newRow("bornes inversées") << "e" << f << QStringList{};
    f = {};
    f.categorie = QStringLiteral("evocation");
    QTest::newRow("école, sans casse") << "e" << f << L({"Boule de feu", "Éclair"});
    f = {};
    // « Écran » is shown as « Abjuration, Illusion ». The filter must look at each category of the
    // entry, not just at the first one or at the whole joined text.
    f.categorie = QStringLiteral("Illusion");
    QTest::newRow("seconde école d'un sort") << "e" << f << L({"Écran"});
    f = {};
    f.categorie = QStringLiteral("Charme");
    QTest::newRow("seconde sphère d'un sort") << "e" << f << L({"Bénédiction"});
    f = {};
    f.categorie = QStringLiteral("Divination");
    QTest::newRow("école et sphère du même nom") << "e" << f
                                                  << L({"Divination des présages", "Sort de niveau inconnu"});
    // f keeps the category « Divination » from the row above. Adding the genre removes the priest
    // spell, whose sphere has the same name as the magician school.
    f.genre = GenreSort::Mage;
    QTest::newRow("école et sphère du même nom, magicien") << "e" << f << L({"Sort de niveau inconnu"});
    f = {};
    f.categorie = QStringLiteral("Nécromancie");
    QTest::newRow("catégorie inconnue") << "e" << f << QStringList{};
    f = {};
    f.materielle = true;
    QTest::newRow("composante M")
        << "e" << f
        << L({"Agrandissement", "Appel de la foudre", "Bénédiction", "Boule de feu", "Divination des présages", "Éclair",
                       "Pattes d'araignée"});
    f = {};
    // Filters add up: of the eight magician spells, « Zèle » is the one that drops out when these
    // components are asked for.
    f.verbale = true;
    f.somatique = true;
    f.genre = GenreSort::Mage;
    QTest::newRow("composantes V et S, magicien")
        << "e" << f
        << L({"Agrandissement", "Boule de feu", "Éclair", "Écran", "Mauvais œil", "Pattes d'araignée",
                       "Sort de niveau inconnu"});
    f = {};
    f.reversible = true;
    QTest::newRow("réversibles") << "e" << f
                                 << L({"Agrandissement", "Bénédiction", "Soins des blessures légères"});
    f = {};
    QTest::newRow("nom seul : guano n'est pas un nom") << "guano" << f << QStringList{};
    // From here to the end, f keeps texteIntegral. The same word « guano » found nothing a line
    // earlier, which isolates the effect of this switch.
    f.texteIntegral = true;
    QTest::newRow("texte intégral : ce qui demande du guano") << "guano" << f << L({"Boule de feu"});
    QTest::newRow("texte intégral : la durée") << "/niveau" << f
                                               << L({"Agrandissement", "Appel de la foudre"});
    QTest::newRow("texte intégral : la zone") << "rayon de 6" << f << L({"Boule de feu"});
    QTest::newRow("texte intégral : sans accent") << "benite" << f << L({"Bénédiction"});
    QTest::newRow("texte intégral : la divinité") << "mystra" << f << L({"Divination des présages"});
    QTest::newRow("texte intégral : le nom aussi") << "zèle" << f << L({"Zèle"});
    QTest::newRow("texte intégral : pas à cheval sur deux champs") << "soufre.rayon" << f << QStringList{};
    // « Bénédiction » folds to « benediction », which has no « de » in it: it is found through
    // another of its fields, while the genre still keeps the magician spells out.
    f.genre = GenreSort::Pretre;
    QTest::newRow("texte intégral et genre")
        << "de" << f << L({"Appel de la foudre", "Bénédiction", "Divination des présages", "Soins des blessures légères"});
    // Filters narrow a search but do not start one: with no text typed, the result stays empty
    // whatever is set in f.
    QTest::newRow("texte vide et filtres : rien") << "" << f << QStringList{};
  }
  void filtres() {
    QFETCH(QString, texte);
    QFETCH(FiltresRecherche, filtres);
    QFETCH(QStringList, attendus);
    // No sort is passed, so the expected lists must also be written in ascending name order,
    // accents folded: « Éclair » before « Écran », both between D and M.
    QCOMPARE(chercher(texte, filtres), attendus);
  }

  // Chaque colonne dans l'ordre français (É avec E, pas après Z), croissant ou décroissant ; à égalité,
  // le nom.
  void ordre_data() {
    // The second member of TriRecherche is the direction: true for ascending, false for
    // descending.
    QTest::addColumn<TriRecherche>("tri");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("nom croissant")
        << TriRecherche{ColonneRecherche::Nom, true}
        << L({"Agrandissement", "Appel de la foudre", "Bénédiction", "Boule de feu", "Divination des présages", "Éclair",
                       "Écran", "Mauvais œil", "Pattes d'araignée", "Soins des blessures légères",
                       "Sort de niveau inconnu", "Zèle"});
    QTest::newRow("nom décroissant")
        << TriRecherche{ColonneRecherche::Nom, false}
        << L({"Zèle", "Sort de niveau inconnu", "Soins des blessures légères", "Pattes d'araignée",
                       "Mauvais œil", "Écran", "Éclair", "Divination des présages", "Boule de feu", "Bénédiction",
                       "Appel de la foudre", "Agrandissement"});
    QTest::newRow("niveau croissant, sans niveau d'abord")
        << TriRecherche{ColonneRecherche::Niveau, true}
        << L({"Sort de niveau inconnu", "Agrandissement", "Bénédiction", "Soins des blessures légères",
                       "Pattes d'araignée", "Zèle", "Appel de la foudre", "Boule de feu", "Éclair", "Divination des présages",
                       "Mauvais œil", "Écran"});
    // This is not the ascending list read backwards. The levels are reversed but ties keep
    // ascending names: « Appel de la foudre », « Boule de feu », « Éclair » follow each other in
    // the same order in both rows. The spell without a level moves from first to last.
    QTest::newRow("niveau décroissant, noms croissants à égalité")
        << TriRecherche{ColonneRecherche::Niveau, false}
        << L({"Écran", "Mauvais œil", "Divination des présages", "Appel de la foudre", "Boule de feu", "Éclair",
                       "Pattes d'araignée", "Zèle", "Agrandissement", "Bénédiction", "Soins des blessures légères",
                       "Sort de niveau inconnu"});
    // The key is the joined category text, so « Abjuration, Illusion » comes first through its
    // first school. Spells with the same text, such as the two under « Altération », are then
    // ordered by name.
    QTest::newRow("écoles et sphères croissantes")
        << TriRecherche{ColonneRecherche::Categories, true}
        << L({"Écran",  // Abjuration, Illusion
                       "Agrandissement", "Pattes d'araignée",  // Altération
                       "Bénédiction",  // Charme, Générale
                       "Appel de la foudre",  // Climat
                       "Divination des présages", "Sort de niveau inconnu",  // Divination
                       "Mauvais œil", "Zèle",  // Enchantement
                       "Boule de feu", "Éclair",  // Evocation
                       "Soins des blessures légères"});
    QTest::newRow("genre décroissant : prêtres d'abord")
        << TriRecherche{ColonneRecherche::Genre, false}
        << L({"Appel de la foudre", "Bénédiction", "Divination des présages", "Soins des blessures légères",
                       "Agrandissement", "Boule de feu", "Éclair", "Écran", "Mauvais œil", "Pattes d'araignée",
                       "Sort de niveau inconnu", "Zèle"});
  }
  void ordre() {
    QFETCH(TriRecherche, tri);
    QFETCH(QStringList, attendus);
    QCOMPARE(chercher(QStringLiteral("e"), {}, tri), attendus);
  }

  // Une écriture ou une suppression : la recherche suivante voit la base telle qu'elle est, et chaque
  // ordre de colonne la place où elle doit être.
  void indexTenuAJour() {
    // The returned number is the row's rowid: it is used below in the WHERE clauses and to tell
    // the index which row has changed.
    const qint64 ligne = test::insererSort(
        *base_, {GenreSort::Mage, QStringLiteral("Cône de glace"), 5, QStringLiteral("Evocation"), {}});
    // The row is already in the base but the search answers from the index, so nothing is found
    // until relireLigne is called.
    QCOMPARE(chercher(QStringLiteral("glace")), QStringList{});
    index_->relireLigne(*base_, GenreSort::Mage, ligne);
    QCOMPARE(chercher(QStringLiteral("glace")), QStringList{QStringLiteral("Cône de glace")});
    // By name, the spells containing « o » start with « Appel de la foudre » and « Bénédiction ».
    // Skipping those two leaves the new spell between its neighbours, B before C before D.
    QCOMPARE(chercher(QStringLiteral("o"), {}, {ColonneRecherche::Nom, true}).mid(2, 3),
             (L({"Boule de feu", "Cône de glace", "Divination des présages"})));
    // By descending level, « Écran » would lead but has no « o ». « Mauvais œil » counts through
    // its ligature, then comes the new spell at level 5.
    QCOMPARE(chercher(QStringLiteral("o"), {}, {ColonneRecherche::Niveau, false}).mid(0, 3),
             (L({"Mauvais œil", "Cône de glace", "Divination des présages"})));

    // Renommé : l'ancien nom ne trouve plus rien, le nouveau le trouve.
    base_->executer(QStringLiteral("UPDATE Magicien SET Sort = 'Tempête de grêle' WHERE rowid = ?1"), {ligne});
    // The rowid has not changed, so reading the row again must replace the old name in the index,
    // not just add the new one.
    index_->relireLigne(*base_, GenreSort::Mage, ligne);
    QCOMPARE(chercher(QStringLiteral("glace")), QStringList{});
    QCOMPARE(chercher(QStringLiteral("grele")), QStringList{QStringLiteral("Tempête de grêle")});

    // Ajouté à une autre école : la même entrée, ses deux écoles.
    const qint64 seconde = test::insererSort(
        *base_, {GenreSort::Mage, QStringLiteral("Tempête de grêle"), 5, QStringLiteral("Conjuration"), {}});
    index_->relireLigne(*base_, GenreSort::Mage, seconde);
    const std::vector<int> trouves = index_->chercher(QStringLiteral("grêle"), {});
    QCOMPARE(trouves.size(), std::size_t(1));
    // « Conjuration » was written second but is shown first: the categories of an entry are put in
    // order, whatever the order of the rows.
    QCOMPARE(index_->sort(trouves.front()).categoriesTexte, QStringLiteral("Conjuration, Evocation"));

    // Une ligne supprimée : l'autre reste ; les deux : plus rien.
    base_->executer(QStringLiteral("DELETE FROM Magicien WHERE rowid = ?1"), {ligne});
    // The row is already gone from the base at this point, so the index has to find what to drop
    // from the genre and the rowid alone.
    index_->oublierLigne(*base_, GenreSort::Mage, ligne);
    const std::vector<int> reste = index_->chercher(QStringLiteral("grêle"), {});
    // The search is run again instead of reusing the numbers in trouves, which were obtained
    // before the index changed.
    QCOMPARE(reste.size(), std::size_t(1));
    QCOMPARE(index_->sort(reste.front()).categoriesTexte, QStringLiteral("Conjuration"));
    QVERIFY(index_->categories(GenreSort::Mage).contains(QStringLiteral("Conjuration")));
    base_->executer(QStringLiteral("DELETE FROM Magicien WHERE rowid = ?1"), {seconde});
    index_->oublierLigne(*base_, GenreSort::Mage, seconde);
    QCOMPARE(chercher(QStringLiteral("grêle")), QStringList{});
    // A school leaves the list with its last spell. A few lines above it was still there, because
    // the second row still carried it.
    QVERIFY(!index_->categories(GenreSort::Mage).contains(QStringLiteral("Conjuration")));
    // Back to the twelve fixture spells: adding, renaming, merging and deleting have not taken
    // away or left behind any other entry.
    QCOMPARE(chercher(QStringLiteral("e")).size(), 12);
  }

  // Les écoles, les sphères, ou les deux, dans l'ordre français, sans doublon.
  void categories() {
    QCOMPARE(index_->categories(GenreSort::Mage),
             (L({"Abjuration", "Altération", "Divination", "Enchantement", "Evocation", "Illusion"})));
    QCOMPARE(index_->categories(GenreSort::Pretre),
             (L({"Charme", "Climat", "Divination", "Générale", "Soins"})));
    // Six schools and five spheres make eleven, but « Divination » is in both lists and is counted
    // once, which gives ten.
    QCOMPARE(index_->categories().size(), 10);
  }

  void champCsv_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("simple") << "Boule de feu" << "Boule de feu";
    // The separator is the semicolon, so a comma needs no quotes. Quoting it would still read back
    // correctly but would fail this exact comparison.
    QTest::newRow("virgule : telle quelle") << "V, S, M" << "V, S, M";
    QTest::newRow("point-virgule") << "a;b" << "\"a;b\"";
    QTest::newRow("guillemets doublés") << "le \"vrai\" nom" << "\"le \"\"vrai\"\" nom\"";
    // A line break stays as it is inside the quotes; without them a reader would take it for the
    // end of the record.
    QTest::newRow("retour à la ligne") << "ligne 1\nligne 2" << "\"ligne 1\nligne 2\"";
    QTest::newRow("retour chariot") << "a\r\nb" << "\"a\r\nb\"";
    QTest::newRow("vide") << "" << "";
  }
  void champCsv() {
    QFETCH(QString, valeur);
    QFETCH(QString, ecrit);
    QCOMPARE(catalogue::champCsv(valeur), ecrit);
  }

  // Le fichier relu par Python : la marque UTF-8, les titres, puis chaque champ intact, guillemets,
  // points-virgules, retours à la ligne et accents compris.
  void csvRelu() {
    // Gathers in one field everything that could break the format: separators, quotes, both kinds
    // of line break, accents, and a semicolon followed by a quote at the very end, next to the
    // closing quote.
    const QString compo = QStringLiteral("Une pincée de « sel » ; du \"vrai\" guano\nsur deux lignes\r\net un ;\"");
    const qint64 ligne = test::insererSort(
        *base_, {GenreSort::Pretre, QStringLiteral("Le \"vrai\" nom; bis"), 2.5, QStringLiteral("Soins"),
                 {{QStringLiteral("Compo"), compo},
                  {QStringLiteral("Portée"), QStringLiteral("10 m;\n20 m")},
                  {QStringLiteral("Dieux"), QStringLiteral("Tymora")}}});
    index_->relireLigne(*base_, GenreSort::Pretre, ligne);
    const std::vector<int> trouves = index_->chercher(QStringLiteral("e"), {}, {ColonneRecherche::Niveau, false});
    // The twelve fixture spells plus the one just added, whose name contains an « e » in « Le ».
    QCOMPARE(trouves.size(), std::size_t(13));

    const QString chemin = dossier_.filePath(QStringLiteral("Sorts trouvés.csv"));
    QString erreur;
    QVERIFY2(catalogue::ecrireFichier(chemin, catalogue::csvDesSorts(*index_, trouves), erreur), qPrintable(erreur));
    const QList<QStringList> lues = lireAvecPython(chemin, erreur);
    QVERIFY2(!lues.isEmpty(), qPrintable(erreur));
    // One line of titles and thirteen spells. A line break left unquoted would split a record and
    // raise this count.
    QCOMPARE(lues.size(), 14);
    QCOMPARE(lues.first(), catalogue::titresCsv());
    for (std::size_t i = 0; i < trouves.size(); ++i)
      QCOMPARE(lues[static_cast<int>(i) + 1], catalogue::valeursCsv(index_->sort(trouves[i])));
    // Le sort piégé, champ par champ, tel qu'il a été tapé.
    const auto piege = std::find_if(lues.cbegin(), lues.cend(),
                                    [](const QStringList& l) { return l.value(0).startsWith(QStringLiteral("Le ")); });
    QVERIFY(piege != lues.cend());
    QCOMPARE(piege->value(0), QStringLiteral("Le \"vrai\" nom; bis"));
    // The level was stored as the number 2.5 and is written with a decimal comma, which is
    // harmless since the separator is the semicolon.
    QCOMPARE(piege->value(1), QStringLiteral("2,5"));
    QCOMPARE(piege->value(2), QStringLiteral("Soins"));
    QCOMPARE(piege->value(3), QStringLiteral("Prêtre"));
    QCOMPARE(piege->value(4), QStringLiteral("10 m;\n20 m"));
    QCOMPARE(piege->value(14), compo);
    QCOMPARE(piege->value(16), QStringLiteral("Tymora"));
    // Un sort commun à tous les prêtres (« 0 ») n'a pas de dieu dans le fichier.
    const auto soins = std::find_if(lues.cbegin(), lues.cend(), [](const QStringList& l) {
      return l.value(0) == QStringLiteral("Soins des blessures légères");
    });
    QVERIFY(soins != lues.cend());
    QCOMPARE(soins->value(16), QString());
  }

  // Un fichier qui ne peut pas être écrit : la raison, et rien de laissé à moitié.
  void csvImpossibleAEcrire() {
    // init() has just recreated the directory, so its « absent » subfolder does not exist.
    // ecrireFichier is expected to report the failure, not to create the folder.
    const QString chemin = dossier_.filePath(QStringLiteral("absent/Sorts trouvés.csv"));
    QString erreur;
    QVERIFY(!catalogue::ecrireFichier(chemin, QByteArrayLiteral("x"), erreur));
    QVERIFY(!erreur.isEmpty());
    QVERIFY(!QFileInfo::exists(chemin));
  }

  // Le rapport des sorts trouvés suit l'ordre de l'écran et dit le critère.
  void rapportDansLOrdreDeLEcran() {
    // The search is run without filters, whereas f is used further down for the wording of the
    // criteria alone. That is why the report still counts twelve records although its text speaks
    // of magician spells from level 2.
    const std::vector<int> trouves = index_->chercher(QStringLiteral("e"), {}, {ColonneRecherche::Niveau, false});
    FiltresRecherche f;
    f.genre = GenreSort::Mage;
    f.niveauMin = 2;
    const data::rapport::Rapport rapport =
        catalogue::rapportDesSorts(QStringLiteral(QUELVANE_SOURCES "/assets/rapports/Recherche.rpt"), *index_, trouves,
                                   catalogue::texteCriteres(QStringLiteral(" e "), f));
    QCOMPARE(rapport.nombreEnregistrements(), 12);
    const QString html = rapport.html();
    // The typed text was « e » with a space on each side. The sentence shows it trimmed, and the
    // open upper bound becomes « ou plus ».
    QVERIFY(html.contains(QStringLiteral("Nom contenant « e » ; sorts de magicien ; niveau 2 ou plus")));
    QVERIFY(html.indexOf(QStringLiteral("Écran")) < html.indexOf(QStringLiteral("Zèle")));
    QVERIFY(html.indexOf(QStringLiteral("Zèle")) < html.indexOf(QStringLiteral("Sort de niveau inconnu")));
    QVERIFY(html.contains(QStringLiteral("Abjuration, Illusion")));
    // A template that cannot be found must raise ErreurRapport rather than give back an empty
    // report.
    QVERIFY_THROWS_EXCEPTION(data::rapport::ErreurRapport,
                             catalogue::rapportDesSorts(dossier_.filePath(QStringLiteral("absent.rpt")), *index_,
                                                        trouves, QString()));
  }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it; without that include the meta-object would be missing at link time.
QUELVANE_TEST_MAIN(TestRechercheRegles)
#include "test_recherche_regles.moc"
