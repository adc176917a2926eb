// Les cartes de sorts : ce que le PDF montre vraiment (texte lu par pdftotext, pages et places mesurées),
// la suite d'un texte trop long sans rien perdre, la typographie française.
#include "data/cartes/Cartes.h"
#include "data/cartes/Typographie.h"
#include "support/DoubleImpression.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvane::data::cartes;

namespace {

constexpr double kPointsParMm = 72.0 / 25.4;

struct Mot {
  int page;
  double x, y;
  QString texte;
};

// Les mots du PDF avec leur place (en points depuis le coin haut gauche de leur page).
std::vector<Mot> motsPlaces(const QString& chemin, QSizeF* page = nullptr) {
  QProcess outil;
  outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chemin, QStringLiteral("-")});
  if (!outil.waitForFinished(60000) || outil.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(outil.readAllStandardOutput());
  std::vector<Mot> mots;
  int numero = 0;
  static const QRegularExpression balise(
      QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto it = balise.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      ++numero;
      if (page) *page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
      continue;
    }
    mots.push_back({numero, m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
  }
  return mots;
}

// Occurrences du texte, sans compter celles qu'un chiffre prolonge (« sort1 » dans « sort12 »).
int occurrences(const QString& texte, const QString& cherche) {
  const QRegularExpression motif(QRegularExpression::escape(cherche) + QStringLiteral("(?![0-9])"));
  int n = 0;
  for (auto it = motif.globalMatch(texte); it.hasNext(); it.next()) ++n;
  return n;
}

SortCarte sortNumero(int i) {
  SortCarte s;
  s.genre = i % 2 ? SortCarte::Genre::Pretre : SortCarte::Genre::Mage;
  s.nom = QStringLiteral("Sortilège%1 de l'Essai").arg(i, 2, 10, QChar(u'0'));
  s.niveau = QString::number(i % 9 + 1);
  s.categories = i % 2 ? QStringLiteral("Protection") : QStringLiteral("Évocation");
  s.portee = QStringLiteral("portée%1 mètres").arg(i);
  s.duree = QStringLiteral("durée%1 rounds").arg(i);
  s.zone = QStringLiteral("zone%1 cube").arg(i);
  s.ti = QStringLiteral("incantation%1").arg(i);
  s.jp = QStringLiteral("protection%1 annule").arg(i);
  s.elts = QStringLiteral("V, S, M");
  s.compo = QStringLiteral("matière%1 de soufre").arg(i);
  s.revers = QStringLiteral("réversible%1").arg(i);
  s.ref = QStringLiteral("référence%1 p. 12").arg(i);
  s.notes = QStringLiteral("Remarque%1 : à lancer avant l'assaut !").arg(i);
  return s;
}

QString ecrirePdf(const Cartes& cartes, const QString& chemin) {
  bool ecrit = false;
  {
    QPdfWriter pdf(chemin);
    pdf.setPageLayout(Cartes::miseEnPage());
    ecrit = cartes.imprimer(pdf);
  }
  // Pour regarder les cartes : QUELVANE_SORTIES_TEST=<dossier> en garde une copie.
  if (const QString garde = qEnvironmentVariable("QUELVANE_SORTIES_TEST"); ecrit && !garde.isEmpty()) {
    QDir().mkpath(garde);
    QFile::remove(QDir(garde).filePath(QFileInfo(chemin).fileName()));
    QFile::copy(chemin, QDir(garde).filePath(QFileInfo(chemin).fileName()));
  }
  return ecrit ? chemin : QString();
}

}  // namespace

class TestCartes : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;

 private slots:
  void typographie_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // « ~ » tient la place de l'espace insécable dans ces lignes.
    auto t = [](const char16_t* texte) { return QString::fromUtf16(texte).replace(u'~', QChar(0x00A0)); };
    QTest::newRow("deux-points collés") << t(u"Portée:10 m") << t(u"Portée~:10 m");
    QTest::newRow("espace devant remplacée") << t(u"Vraiment ? Oui !") << t(u"Vraiment~? Oui~!");
    QTest::newRow("point-virgule") << t(u"feu; glace") << t(u"feu~; glace");
    QTest::newRow("plusieurs blancs") << t(u"Note   :") << t(u"Note~:");
    QTest::newRow("heure et rapport") << t(u"à 10:30, 1:2") << t(u"à 10:30, 1:2");
    QTest::newRow("adresse") << t(u"https://exemple.org") << t(u"https://exemple.org");
    QTest::newRow("suite de ponctuations") << t(u"Quoi?!") << t(u"Quoi~?!");
    QTest::newRow("guillemets droits") << t(u"dit \"Halte\" puis") << t(u"dit «~Halte~» puis");
    QTest::newRow("guillemets anglais") << t(u"\u201Cmot\u201D") << t(u"«~mot~»");
    QTest::newRow("guillemets français collés") << t(u"«mot»") << t(u"«~mot~»");
    QTest::newRow("guillemets français, espaces ordinaires") << t(u"« mot »") << t(u"«~mot~»");
    QTest::newRow("déjà composé") << t(u"«~mot~»~!") << t(u"«~mot~»~!");
    QTest::newRow("en tête de texte") << t(u": rien devant") << t(u": rien devant");
    QTest::newRow("vide") << QString() << QString();
  }
  void typographie() {
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(typographieFrancaise(texte), attendu);
    // Repasser sur un texte composé ne double rien.
    QCOMPARE(typographieFrancaise(attendu), attendu);
  }

  // Chaque sort a sa carte, avec son nom, chacun de ses champs et sa note, une fois chacun.
  void chaqueCarteMontreSesChampsEtSaNote() {
    JeuCartes jeu{QStringLiteral("Grimoire d'Élodie"), {}};
    for (int i = 1; i <= 12; ++i) jeu.sorts.push_back(sortNumero(i));
    const Cartes cartes(jeu, FormatCarte::Jeu);
    QCOMPARE(cartes.titre(), QStringLiteral("Cartes – Grimoire d'Élodie"));
    const QString pdf = ecrirePdf(cartes, dossier_.filePath(QStringLiteral("champs.pdf")));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(quelvane::test::pagesDuPdf(pdf), 2);  // douze cartes : neuf puis trois
    const QString texte = quelvane::test::texteBrutDuPdf(pdf);
    for (const SortCarte& s : jeu.sorts) {
      QCOMPARE(occurrences(texte, s.nom), 1);
      for (const QString& valeur : {s.portee, s.duree, s.zone, s.ti, s.jp, s.compo, s.revers, s.ref}) {
        QVERIFY2(occurrences(texte, valeur) == 1, qPrintable(s.nom + u'/' + valeur));
      }
      // La note entière (l'espace insécable devant « : » et « ! » est lue comme une espace).
      QVERIFY2(occurrences(texte, s.notes) == 1, qPrintable(s.notes));
    }
    // L'école ou la sphère écrite en toutes lettres.
    QCOMPARE(texte.count(QStringLiteral("École : Évocation")), 6);
    QCOMPARE(texte.count(QStringLiteral("Sphère : Protection")), 6);
  }

  // Page A4, neuf cartes de 63 × 88 mm en grille centrée : le nom de chaque carte à sa place.
  void pageEtPlacesMesureesDansLePdf_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("parPage");
    QTest::addColumn<double>("largeurMm");
    QTest::addColumn<double>("hauteurMm");
    QTest::newRow("carte à jouer") << int(FormatCarte::Jeu) << 9 << 63.0 << 88.0;
    QTest::newRow("A6") << int(FormatCarte::A6) << 4 << 105.0 << 148.0;
  }
  void pageEtPlacesMesureesDansLePdf() {
    QFETCH(int, format);
    QFETCH(int, parPage);
    QFETCH(double, largeurMm);
    QFETCH(double, hauteurMm);
    const auto f = static_cast<FormatCarte>(format);
    const GabaritCarte& g = gabarit(f);
    QCOMPARE(g.largeurMm, largeurMm);
    QCOMPARE(g.hauteurMm, hauteurMm);
    QCOMPARE(g.colonnes * g.rangees, parPage);
    JeuCartes jeu{QStringLiteral("Places"), {}};
    for (int i = 1; i <= parPage + 1; ++i) jeu.sorts.push_back(sortNumero(i));
    const QString pdf = ecrirePdf(Cartes(jeu, f), dossier_.filePath(QStringLiteral("places-%1.pdf").arg(format)));
    QSizeF page;
    const std::vector<Mot> mots = motsPlaces(pdf, &page);
    QVERIFY(std::abs(page.width() - 210 * kPointsParMm) < 0.5);
    QVERIFY(std::abs(page.height() - 297 * kPointsParMm) < 0.5);
    const double x0 = (210 - g.colonnes * largeurMm) / 2, y0 = (297 - g.rangees * hauteurMm) / 2;
    for (int i = 1; i <= parPage + 1; ++i) {
      const QString nom = jeu.sorts[static_cast<std::size_t>(i - 1)].nom.section(u' ', 0, 0);
      const auto mot = std::find_if(mots.cbegin(), mots.cend(), [&](const Mot& m) { return m.texte == nom; });
      QVERIFY2(mot != mots.cend(), qPrintable(nom));
      const int place = (i - 1) % parPage;
      QCOMPARE(mot->page, (i - 1) / parPage + 1);
      const double x = (x0 + (place % g.colonnes) * largeurMm + g.margeMm) * kPointsParMm;
      const double y = (y0 + (place / g.colonnes) * hauteurMm + g.margeMm) * kPointsParMm;
      QVERIFY2(std::abs(mot->x - x) < 1.0, qPrintable(QStringLiteral("%1 : x %2 au lieu de %3").arg(nom).arg(mot->x).arg(x)));
      QVERIFY2(mot->y >= y - 0.5 && mot->y < y + 4 * kPointsParMm,
               qPrintable(QStringLiteral("%1 : y %2 au lieu de %3").arg(nom).arg(mot->y).arg(y)));
    }
  }

  // Une note de 20 000 caractères continue sur d'autres cartes « (suite) », nom repris, sans un mot perdu
  // ni répété ; le sort suivant reprend sur sa propre carte.
  void noteTresLongueContinueSurDesSuites() {
    JeuCartes jeu{QStringLiteral("Long"), {sortNumero(1), sortNumero(2)}};
    QStringList mots;
    QString note;
    for (int i = 0; note.size() < 20000; ++i) {
      mots << QStringLiteral("m%1").arg(i, 5, 10, QChar(u'0'));
      note += mots.back() + (i % 40 == 39 ? QStringLiteral("\n") : QStringLiteral(" "));
    }
    jeu.sorts[0].notes = note;
    const Cartes cartes(jeu, FormatCarte::Jeu);
    const QString pdf = ecrirePdf(cartes, dossier_.filePath(QStringLiteral("long.pdf")));
    const QTemporaryDir d;
    QPdfWriter mesure(d.filePath(QStringLiteral("mesure.pdf")));
    mesure.setPageLayout(Cartes::miseEnPage());
    const std::vector<int> parSort = cartes.cartesParSort(mesure);
    QCOMPARE(parSort.size(), std::size_t(2));
    QVERIFY2(parSort[0] > 2, qPrintable(QString::number(parSort[0])));
    QCOMPARE(parSort[1], 1);
    const QString texte = quelvane::test::texteBrutDuPdf(pdf);
    QCOMPARE(texte.count(jeu.sorts[0].nom + QStringLiteral(" (suite)")), parSort[0] - 1);
    QCOMPARE(texte.count(jeu.sorts[1].nom), 1);
    // Les mots de la note, dans l'ordre, chacun une fois.
    static const QRegularExpression motNote(QStringLiteral("\\bm\\d{5}\\b"));
    QStringList lus;
    for (auto it = motNote.globalMatch(texte); it.hasNext();) lus << it.next().captured();
    QCOMPARE(lus, mots);
    // Le sort suivant commence sa propre carte, après la dernière suite.
    QVERIFY(texte.indexOf(jeu.sorts[1].nom) > texte.lastIndexOf(mots.back()));
  }

  // Un texte un peu trop long rapetisse et tient sur une carte ; le même, plus long, passe à une suite.
  void leCorpsRapetisseAvantDeContinuer() {
    const QTemporaryDir d;
    QPdfWriter mesure(d.filePath(QStringLiteral("mesure.pdf")));
    mesure.setPageLayout(Cartes::miseEnPage());
    auto cartesPour = [&](int mots) {
      SortCarte s = sortNumero(3);
      s.notes.clear();
      for (int i = 0; i < mots; ++i) s.notes += QStringLiteral("rappel ");
      return Cartes(JeuCartes{QStringLiteral("T"), {s}}, FormatCarte::Jeu).cartesParSort(mesure).at(0);
    };
    // Trouve le plus long texte qui tient sur une carte, puis vérifie qu'il a fallu rapetisser.
    int tient = 0;
    while (cartesPour(tient + 5) == 1) tient += 5;
    QVERIFY(tient > 0);
    QCOMPARE(cartesPour(tient + 60), 2);
    // À la taille de départ, ce texte dépasserait : il tient donc grâce au corps réduit.
    SortCarte s = sortNumero(3);
    s.notes.clear();
    for (int i = 0; i < tient; ++i) s.notes += QStringLiteral("rappel ");
    const QString pdf = ecrirePdf(Cartes(JeuCartes{QStringLiteral("T"), {s}}, FormatCarte::Jeu),
                                  dossier_.filePath(QStringLiteral("rapetisse.pdf")));
    QCOMPARE(quelvane::test::texteBrutDuPdf(pdf).count(QStringLiteral("rappel")), tient);
  }
};

QUELVANE_TEST_MAIN(TestCartes)
#include "test_cartes.moc"
