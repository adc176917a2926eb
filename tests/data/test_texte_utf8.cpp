// Les règles de texte du moteur sur l'UTF-8 qu'il stocke : mêmes réponses que sur les textes de Qt
// (comparaison sans casse, motif de nom), y compris hors de l'ASCII et sur des octets mal formés.
#include "data/Francais.h"
#include "support/Fixtures.h"

#include <QTest>

using namespace quelvane::data;

namespace {

// Compares the functions that work straight on UTF-8 bytes with their counterparts on QString,
// which serve as the reference. Each text is written as a QString or as raw bytes, converted, then
// passed as a view to comparerSansCasseUtf8 or correspondAuMotifUtf8. The French sort keys are
// checked in a similar way: the byte order of two keys must agree with comparerFrancais on the
// texts they come from. Orders are reduced to their sign by signe before they are compared where
// the reference may return any magnitude. The cases share no state and may run in any order.
std::string_view vue(const QByteArray& t) { return {t.constData(), static_cast<std::size_t>(t.size())}; }
// Comparison functions promise only a sign, not a value, so results from two of them can be
// compared only after this reduction to -1, 0 or 1.
int signe(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

class TestTexteUtf8 : public QObject {
  Q_OBJECT

 private slots:
  void comparaisonSansCasseCommeQt_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("ASCII égaux") << "Evocation" << "EVOCATION";
    QTest::newRow("ASCII ordre") << "abri" << "Abjuration";
    QTest::newRow("préfixe") << "Sou" << "Souhait";
    // "_" lies between the ASCII capitals and small letters, so its place depends on the direction
    // of folding: before "a" in lower case, after "A" in upper case.
    QTest::newRow("souligné et lettre") << "a_b" << "aAb";
    QTest::newRow("capitale accentuée") << "Évocation" << "évocation";
    QTest::newRow("accent compte") << "Ecole" << "École";
    QTest::newRow("ASCII contre accent") << "Zèle" << "Zele";
    QTest::newRow("ligature") << "Œil" << "œIL";
    // U+212A folds to an ordinary "k". It takes three bytes in UTF-8 against one, so texts of
    // different byte lengths can be equal.
    QTest::newRow("signe kelvin") << QString(QChar(0x212A)) + QStringLiteral("elvin") << "kelvin";
    QTest::newRow("s long") << QString(QChar(0x017F)) << "S";
    // The final sigma and the capital sigma both fold to the ordinary small sigma, so lowering the
    // capital alone would not make them equal.
    QTest::newRow("sigma final") << QString(QChar(0x03C2)) << QString(QChar(0x03A3));
    QTest::newRow("grec contre latin") << QString(QChar(0x03B1)) << "z";
    // U+10400 folds to U+10428, which a QString holds as surrogate pairs. The \U escape takes
    // exactly eight digits, so the last "a" and "A" are separate letters, and the two texts are
    // equal.
    QTest::newRow("hors du plan de base") << QString::fromUcs4(U"\U00010400a") << QString::fromUcs4(U"\U00010428A");
    QTest::newRow("vides") << "" << "";
    QTest::newRow("vide et texte") << "" << "a";
  }
  void comparaisonSansCasseCommeQt() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    const int attendu = signe(a.compare(b, Qt::CaseInsensitive));
    // The views point into the temporary arrays returned by toUtf8, which live until the end of
    // the full expression; a view stored in a variable would outlive its bytes.
    QCOMPARE(comparerSansCasseUtf8(vue(a.toUtf8()), vue(b.toUtf8())), attendu);
    // Swapping the arguments must reverse the sign, which a sort needs to be consistent.
    QCOMPARE(comparerSansCasseUtf8(vue(b.toUtf8()), vue(a.toUtf8())), -attendu);
    QCOMPARE(cleSansCasse(a) == cleSansCasse(b), attendu == 0);
  }

  void octetsMalFormesCommeQString() {
    // Un octet isolé, une suite tronquée, une moitié de paire : la réponse de QString::fromUtf8.
    const QList<QByteArray> textes{QByteArray("abc\xff", 4), QByteArray("abc\xc3", 4), QByteArray("\xed\xa0\x80z", 4),
                                   QByteArray("ABC\xef\xbf\xbd"), QByteArray("abc")};
    for (const QByteArray& a : textes)
      for (const QByteArray& b : textes) {
        // QString::fromUtf8 puts U+FFFD in place of malformed bytes. So "abc" followed by a lone
        // \xff equals "ABC" followed by the valid encoding of U+FFFD once case is ignored.
        const int attendu = signe(QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive));
        QCOMPARE(comparerSansCasseUtf8(vue(a), vue(b)), attendu);
        QCOMPARE(correspondAuMotifUtf8(vue(a), vue(b)), correspondAuMotif(QString::fromUtf8(a), QString::fromUtf8(b)));
      }
  }

  void clesFrancaisesDansLOrdreDuCollateur() {
    // Les clés en octets rangent les textes comme le collateur français sans casse, paire par paire.
    const char* const liste[] = {
        "abri", "Abri", "ABRI", "abrí", "Éclair", "éclair", "Eclair", "eclair", "Eclat", "Écran", "Zèle", "Zele",
        "zèle", "Zone", "Œil", "oeil", "Oeil", "Œuf", "œuvre", "Æther", "aether", "ça", "Ça", "ca", "cote", "côte",
        "coté", "côté", "Cote", "l'Ange", "L'ange", "lange", "l ange", "l-ange", "Main d'Ao", "Main d'Ao l'Ancien",
        "Sort #2", "Sort #10", "Sort 2", "Sort 10", "Sort", "", " ", "100%", "100 %", "a_b", "a-b", "a b", "ab",
        "Ügel", "Uber", "über", "straße", "strasse", "ﬁn", "fin", "Ꝏ", "ǅemal", "dž", "Ωmega", "ωmega", "Мир", "мир",
        "日本", "🐉 dragon", "dragon 🐉", "Ｆull", "full", "e\u0301", "é"};
    QStringList textes;
    for (const char* t : liste) textes << QString::fromUtf8(t);
    QList<QByteArray> cles;
    // The keys are added in the order of the texts, so cles[i] belongs to textes[i] in the loops
    // below.
    for (const QString& t : textes) cles << cleFrancaiseOctets(t);
    for (qsizetype i = 0; i < textes.size(); ++i)
      for (qsizetype j = 0; j < textes.size(); ++j) {
        // Each pair is taken in both directions, and each text also meets itself, so the keys must
        // reproduce equalities as well as the order.
        const int attendu = signe(comparerFrancais(textes[i], textes[j]));
        QVERIFY2(signe(cles[i].compare(cles[j])) == attendu,
                 qPrintable(QStringLiteral("« %1 » et « %2 »").arg(textes[i], textes[j])));
      }
  }

  void motifCommeSurLesTextesDeQt_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("trouve");
    QTest::newRow("même nom") << "L'Y" << "L'Y" << true;
    // The apostrophe of the pattern stands for any run of characters, even an empty one, so "L'Y"
    // accepts "LY".
    QTest::newRow("apostrophe vide") << "LY" << "L'Y" << true;
    QTest::newRow("apostrophe sur un accent") << "LéY" << "L'Y" << true;
    QTest::newRow("apostrophe sur plusieurs accents") << "Lœ€éY" << "L'Y" << true;
    QTest::newRow("casse accentuée") << "ÉCLAIR" << "éclair" << true;
    QTest::newRow("accent compte") << "Éclair" << "Eclair" << false;
    QTest::newRow("nom entier") << "Souhait suprême" << "Souhait" << false;
    // The apostrophe must be extended twice: the "é" before "X" and the one before "b" are not
    // followed by "c", and only the third leads to the end of the name.
    QTest::newRow("retour arrière sur des accents") << "aéXébéc" << "a'éc" << true;
    QTest::newRow("deux apostrophes") << "Main d'Ao l'Ancien" << "MAIN D'AO L'ANCIEN" << true;
    // The percent sign, a wildcard in SQL LIKE, matches only itself here.
    QTest::newRow("% littéral") << "100 points" << "100%" << false;
    QTest::newRow("motif plus long") << "Sou" << "Souhait" << false;
    QTest::newRow("joker final") << "Bouclier de feu" << "Bouclier'" << true;
    // The dragon is four bytes in UTF-8 and two units in a QString, and the wildcard has to pass
    // over it whole in both forms.
    QTest::newRow("hors du plan de base") << QString::fromUcs4(U"a\U0001F409b") << "a'b" << true;
    QTest::newRow("nom vide") << "" << "'" << true;
  }
  void motifCommeSurLesTextesDeQt() {
    QFETCH(QString, nom);
    QFETCH(QString, motif);
    QFETCH(bool, trouve);
    QCOMPARE(correspondAuMotif(nom, motif), trouve);
    // Both versions are held to the value in the table, not only to each other, so an error common
    // to the two would still be seen.
    QCOMPARE(correspondAuMotifUtf8(vue(nom.toUtf8()), vue(motif.toUtf8())), trouve);
  }
};

QUELVANE_TEST_MAIN(TestTexteUtf8)
#include "test_texte_utf8.moc"
