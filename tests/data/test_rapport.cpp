// Le moteur de rapports sans imprimante : le modèle fautif désigné à sa ligne, l'ordre et les
// groupes des enregistrements, les sommes, et le découpage en pages selon l'appareil.
#include "data/Base.h"
#include "data/rapport/Rapport.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using quelvane::data::Base;
using namespace quelvane::data::rapport;

namespace {

// Runs report templates given as text through Modele::analyser and Rapport, then checks the error
// message, the HTML or the number of pages. init recreates Liste.mdb for each case, ajouter fills
// TempMajeur, and rapport ties a template to that base. The faulty templates stop at the analysis
// and need no records. HTML results are checked by the order in which some texts appear, through
// dansLOrdre, so the markup around them may change freely. The lists of expected texts come from
// textes, which reads its literals as UTF-8.
QStringList textes(std::initializer_list<const char*> liste) {
  QStringList resultat;
  for (const char* t : liste) resultat << QString::fromUtf8(t);
  return resultat;
}

}  // namespace

class TestRapport : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  std::unique_ptr<Base> liste_;

  // The name essai.rpt is only a label for the analysis, since the template comes from the string
  // and no such file is written.
  Rapport rapport(const QString& texteModele) {
    return Rapport::depuis(Modele::analyser(texteModele, QStringLiteral("essai.rpt")), *liste_,
                           QStringLiteral("Liste.mdb"));
  }

  // The values are bound as parameters, so an empty QVariant is stored as NULL and a number goes
  // in as a number, which the sorting case relies on.
  void ajouter(const QVariant& sort, const QVariant& niveau,
               const QVariant& sphere = QStringLiteral("Général")) {
    liste_->executer(QStringLiteral("INSERT INTO TempMajeur(Sort, Niveau, \"Sphère\") VALUES(?1, ?2, ?3)"),
                     {sort, niveau, sphere});
  }

  // Each search starts one character after the start of the previous match, so a text listed twice
  // must appear twice. Other text may stand between two matches, and an empty list gives true.
  static bool dansLOrdre(const QString& texte, const QStringList& attendus) {
    qsizetype position = -1;
    for (const QString& attendu : attendus) {
      position = texte.indexOf(attendu, position + 1);
      if (position < 0) return false;
    }
    return true;
  }

 private slots:
  void init() {
    // The Base is released before its file is removed, so that no connection stays open on a
    // deleted file.
    liste_.reset();
    // The files are removed before they are created again, so records added by the previous case
    // or data row do not add to the counts and sums of the next.
    QFile::remove(dossier_.filePath(QStringLiteral("Liste.mdb")));
    QFile::remove(dossier_.filePath(QStringLiteral("Livre.mdb")));
    QFile::remove(dossier_.filePath(QStringLiteral("Sorts.mdb")));
    quelvane::test::creerBasesVides(dossier_.path());
    liste_ = Base::ouvrir(dossier_.filePath(QStringLiteral("Liste.mdb")));
  }

  void modeleFautifDesigneSaLigne_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("morceaux");
    const QString debut = QStringLiteral("titre: Essai\ntable: TempMajeur\ncolonne: Sort | Sort | 10\n");
    auto ligne = [&](const char* nom, const char* suite, std::initializer_list<const char*> morceaux) {
      QTest::newRow(nom) << debut + QString::fromUtf8(suite) << textes(morceaux);
    };
    ligne("variable inconnue", "groupe: Niveau | Niveau {niveau}\n", {"ligne 4", "{niveau}", "{valeur}"});
    ligne("libellé sans valeur", "compte: Nombre de sorts\n", {"ligne 4", "{valeur}"});
    ligne("accolade ouverte", "\ncompte: {valeur sorts\n", {"ligne 5", "« { »"});
    ligne("accolade fermante seule", "pied: page {page} }\n", {"ligne 4", "« } »"});
    ligne("variable de page hors du bandeau", "compte: {page}\n", {"ligne 4", "{page}"});
    ligne("titre donné deux fois", "titre: Autre\n", {"ligne 4", "ligne 1"});
    ligne("alignement inconnu", "colonne: Sphère | Sphère | 10 | milieu\n", {"ligne 4", "« milieu »"});
    ligne("largeur nulle", "colonne: Sphère | Sphère | 0\n", {"ligne 4", "« 0 »"});
    ligne("colonne sans titre", "colonne: Sphère\n", {"ligne 4", "colonne: Champ"});
    ligne("orientation inconnue", "orientation: italienne\n", {"ligne 4", "« italienne »"});
    ligne("sous-total sans groupe", "sous-total: Niveau | Niveaux : {valeur}\n", {"ligne 4", "groupe"});
    ligne("valeur sans table", "valeur: Taille | {valeur}\n", {"ligne 4", "Table.Champ"});
    QTest::newRow("fichier vide") << QString() << textes({"ligne 1", "fin du fichier", "titre:"});
    QTest::newRow("sans colonne") << QStringLiteral("# rien\ntitre: Essai\ntable: TempMajeur\n")
                                  << textes({"ligne 4", "fin du fichier", "colonne:"});
  }
  void modeleFautifDesigneSaLigne() {
    QFETCH(QString, texte);
    QFETCH(QStringList, morceaux);
    try {
      Modele::analyser(texte, QStringLiteral("/dossier/essai.rpt"));
      QFAIL("le modèle fautif a été accepté");
    } catch (const ErreurRapport& e) {
      // The path must appear as it was passed to analyser, directory included, so that the user
      // can tell which template is at fault.
      QVERIFY2(e.message().startsWith(QStringLiteral("Le modèle de rapport « /dossier/essai.rpt »")),
               qPrintable(e.message()));
      for (const QString& m : morceaux) QVERIFY2(e.message().contains(m), qPrintable(e.message()));
    }
  }

  void texteQuiNEstPasEnUtf8() {
    const QString chemin = dossier_.filePath(QStringLiteral("latin1.rpt"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("titre: Essai\ntable: TempMajeur\ncolonne: Sph\xe8re | Sph\xe8re | 10\n");
    f.close();
    try {
      Modele::lire(chemin);
      QFAIL("le modèle a été accepté");
    } catch (const ErreurRapport& e) {
      QVERIFY2(e.message().contains(QStringLiteral("ligne 3")), qPrintable(e.message()));
      QVERIFY(e.message().contains(QStringLiteral("UTF-8")));
    }
  }

  void accoladesDoublees() {
    ajouter(QStringLiteral("Aide"), 2);
    // The outer pairs {{ and }} each give one literal brace, and the inner {valeur} gives the
    // count: with a single record the text becomes "{1} sorts".
    const QString html = rapport(QStringLiteral("titre: Essai\ntable: TempMajeur\ncolonne: Sort | Sort\n"
                                                "compte: {{{valeur}}} sorts\n"))
                             .html();
    QVERIFY2(html.contains(QStringLiteral("{1} sorts")), qPrintable(html));
  }

  void ordreDesEnregistrements() {
    // Niveaux stockés en nombres (9 avant 10), noms dans l'ordre français, vides en tête,
    // égalités dans l'ordre de la table.
    ajouter(QStringLiteral("Zèle"), 10);
    ajouter(QStringLiteral("Éclair"), 9);
    ajouter(QStringLiteral("Vol"), 9);
    ajouter(QStringLiteral("Bénir"), 9);
    ajouter(QVariant(), 1);
    // The two "Aide" records share level and name, and only their Sphère tells them apart.
    // "Seconde" is inserted first, so it must be printed first; an alphabetical order of the
    // spheres would reverse them.
    ajouter(QStringLiteral("Aide"), 9, QStringLiteral("Seconde"));
    ajouter(QStringLiteral("Aide"), 9, QStringLiteral("Première"));
    const QString croissant =
        rapport(QStringLiteral("titre: Essai\ntable: TempMajeur\nordre: Niveau, Sort\ncolonne: Sort | Sort\n"
                               "colonne: Sphère | Sphère\n"))
            .html();
    QVERIFY2(dansLOrdre(croissant,
                        textes({"Aide", "Seconde", "Aide", "Première", "Bénir", "Éclair", "Vol", "Zèle"})),
             qPrintable(croissant));
    const QString decroissant =
        rapport(
            QStringLiteral("titre: Essai\ntable: TempMajeur\nordre: Niveau décroissant, Sort décroissant\n"
                           "colonne: Sort | Sort\n"))
            .html();
    // "Aide" is listed once here, so this check says nothing about the order of the two equal
    // records in a descending sort.
    QVERIFY2(dansLOrdre(decroissant, textes({"Zèle", "Vol", "Éclair", "Bénir", "Aide"})),
             qPrintable(decroissant));
  }

  void groupesEtSommes() {
    // E comes after the level 2 records but belongs to level 1, and the template has no "ordre:"
    // line, so the grouping itself has to bring it back to A and B.
    liste_->executer(
        QStringLiteral("INSERT INTO TempMajeur(Sort, Niveau, Zeffet) VALUES('A', 1, '2,5'), ('B', 1, '1'), "
                       "('C', 2, 'sans nombre'), ('D', 2, '4'), ('E', 1, NULL)"));
    const QString html =
        rapport(QStringLiteral("titre: Essai\ntable: TempMajeur\ngroupe: Niveau | Niveau {valeur}\n"
                               "colonne: Sort | Sort\nsous-total: Zeffet | Sous-total {valeur}\n"
                               "total: Zeffet | Total {valeur}\ncompte: {valeur} sorts\n"))
            .html();
    // Level 1 adds 2,5 and 1, with NULL adding nothing, for 3,5. Level 2 adds only 4, since "sans
    // nombre" is no number. The total is 7,5, while the count still covers all five records. The
    // angle brackets in ">A<" keep a lone letter from matching inside other text.
    QVERIFY2(dansLOrdre(html, textes({"Niveau 1", ">A<", ">B<", ">E<", "Sous-total 3,5", "Niveau 2", ">C<",
                                      ">D<", "Sous-total 4", "Total 7,5", "5 sorts"})),
             qPrintable(html));
    // One heading per group: had the groups followed the order of insertion, E would have opened a
    // second "Niveau 1" and the count would be 3.
    QCOMPARE(html.count(QStringLiteral("Niveau ")), 2);
  }

  void lesPagesSuiventLAppareil() {
    for (int i = 0; i < 150; ++i) ajouter(QStringLiteral("Sort %1").arg(i, 3, 10, QChar(u'0')), 1 + i % 7);
    const Rapport r =
        rapport(QStringLiteral("titre: Essai\ntable: TempMajeur\ngroupe: Niveau | Niveau {valeur}\n"
                               "colonne: Sort | Sort\npied: | page {page} / {pages}\n"));
    // The PDF goes to a buffer in memory, because only the page count for the given paper size
    // matters here.
    auto pages = [&](QPageSize::PageSizeId taille) {
      QBuffer tampon;
      tampon.open(QIODevice::WriteOnly);
      QPdfWriter pdf(&tampon);
      pdf.setPageSize(QPageSize(taille));
      return r.compterPages(pdf);
    };
    const int a4 = pages(QPageSize::A4);
    const int a5 = pages(QPageSize::A5);
    QVERIFY2(a4 >= 3, qPrintable(QString::number(a4)));
    // The same Rapport is used for both sizes, so the difference can only come from the device
    // handed to compterPages.
    QVERIFY2(a5 > a4, qPrintable(QStringLiteral("%1 en A5, %2 en A4").arg(a5).arg(a4)));
  }
};

QUELVANE_TEST_MAIN(TestRapport)
#include "test_rapport.moc"
