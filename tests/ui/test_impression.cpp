// Impression des rapports et des feuilles : les quatre modèles sur de petites bases, les valeurs
// imprimées telles que tapées, les mauvaises entrées refusées sans rien imprimer ni changer, les
// feuilles cachées imprimées à leur taille sans être montrées, et l'enregistrement en PDF sans imprimante.
#include "ui/Etat.h"
#include "data/Base.h"
#include "support/DoubleChoixFichier.h"
#include "support/DoubleImpression.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "ui/Decorations.h"
#include "ui/Impression.h"
#include "data/cartes/Cartes.h"
#include "data/cartes/Sources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <sys/resource.h>

using namespace quelvane;
using data::Base;

namespace {

// Le temps de sa vie, le système refuse d'écrire au-delà de 2 Kio (si couper), comme un disque qui se
// remplit en route ; la limite et le signal d'avant reviennent à sa fin.
class EcritureCoupee {
 public:
  // SIGXFSZ is ignored in both cases, because its default action ends the process. Once it is
  // ignored, a write past the limit simply fails and the code under test sees an ordinary write
  // error.
  explicit EcritureCoupee(bool couper) {
    getrlimit(RLIMIT_FSIZE, &avant_);
    signalAvant_ = std::signal(SIGXFSZ, SIG_IGN);
    if (couper) {
      rlimit petite = avant_;
      // Only the soft limit goes down. The hard limit keeps the value copied from avant_, so the
      // destructor may raise the soft one again without privileges.
      petite.rlim_cur = 2048;
      setrlimit(RLIMIT_FSIZE, &petite);
    }
  }
  // The limit is lifted before the signal handler comes back. In the other order, a write between
  // the two steps could still hit the limit and end the process.
  ~EcritureCoupee() {
    setrlimit(RLIMIT_FSIZE, &avant_);
    std::signal(SIGXFSZ, signalAvant_);
  }
  // The object stands for a process-wide setting. A copy would restore the limit and the handler
  // at its own end, perhaps while the first object is still meant to cut writes.
  EcritureCoupee(const EcritureCoupee&) = delete;
  EcritureCoupee& operator=(const EcritureCoupee&) = delete;

 private:
  rlimit avant_{};
  void (*signalAvant_)(int) = nullptr;
};

// One row for the tables of the book or of the lists. The constructor's defaults let a test leave
// out the last values. ecoleOuSphere goes to the Ecole column in ecrireLivre() and to Sphère in
// ecrireListe(), which ignores pages and portee.
struct Sort {
  Sort(QString n, double niv, QString ecole, int p = 0, QString c = {}, QString por = {})
      : nom(std::move(n)),
        niveau(niv),
        ecoleOuSphere(std::move(ecole)),
        pages(p),
        compo(std::move(c)),
        portee(std::move(por)) {}
  QString nom;
  double niveau;
  QString ecoleOuSphere;
  int pages;
  QString compo;
  QString portee;
};

// Le texte d'un PDF en lignes, espaces de mise en page réduits à un blanc.
QStringList lignes(const QString& texte) {
  QStringList resultat;
  for (QString ligne : texte.split(u'\n')) {
    ligne = ligne.simplified();
    // Blank lines are dropped, so neighbouring indices mean lines that follow each other in the
    // text, whatever the layout puts between them. simplified() also removes a form feed at the
    // edge of a line.
    if (!ligne.isEmpty()) resultat << ligne;
  }
  return resultat;
}

}  // namespace

// Each run works in its own temporary program folder with empty databases, and message boxes and
// printing are replaced by doubles. Most tests go through the printing double and read what it
// recorded. Those that need the real preview drop it first, then drive the modal dialog from a
// timer, because the printing call does not return until that dialog closes.
class TestImpression : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dossier_;
  std::unique_ptr<test::ServicesDeTest> services_;
  // Records reports, sheets, cards and titles, and its reponse field decides how sending a sheet
  // ends. A test that resets it gets the real preview instead.
  std::unique_ptr<test::DoubleImpression> impression_;

  // Called with {} it gives the BDonnées folder itself, which is how the snapshots of its files
  // are taken.
  QString donnees(const QString& nom) const { return dossier_->filePath(QStringLiteral("BDonnées/") + nom); }
  // These are the models of the source tree, not test copies, so changing a title or a column
  // there changes what the tests below must expect.
  static QString modele(const QString& nom) {
    return QStringLiteral(QUELVANE_SOURCES "/assets/rapports/") + nom;
  }

  // Adds rows to the empty table made by init() and deletes nothing first. Without taille,
  // TailleLivre stays empty, which is a case of its own for the line giving the book's size. The
  // connection is local, so it is gone before a test prints.
  void ecrireLivre(const QList<Sort>& sorts, std::optional<int> taille) {
    auto base = Base::ouvrir(donnees(QStringLiteral("Livre.mdb")));
    for (const Sort& s : sorts)
      base->executer(QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, Ecole, NbPage, Compo, \"Portée\") "
                                    "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"),
                     {s.nom, s.niveau, s.ecoleOuSphere, s.pages, s.compo, s.portee});
    if (taille) base->executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(?1)"), {*taille});
  }

  // A table name cannot be a bound parameter, so it is joined into the statement through
  // Base::identifiant(), while the values stay bound. The same call serves the three list tables.
  void ecrireListe(const QString& table, const QList<Sort>& sorts) {
    auto base = Base::ouvrir(donnees(QStringLiteral("Liste.mdb")));
    for (const Sort& s : sorts)
      base->executer(QStringLiteral("INSERT INTO ") + Base::identifiant(table) +
                         QStringLiteral("(Sort, Niveau, \"Sphère\", Compo) VALUES(?1, ?2, ?3, ?4)"),
                     {s.nom, s.niveau, s.ecoleOuSphere, s.compo});
  }

  // Imprime et rend le texte du seul PDF produit.
  QString imprimer(const QString& nomModele, const QString& nomDonnees) {
    // The result is empty when the report is refused and also when the call adds no report or more
    // than one. Callers therefore check for an empty text before looking at its content.
    const qsizetype avant = impression_->rapports.size();
    if (!ui::imprimerRapport(modele(nomModele), donnees(nomDonnees))) return {};
    if (impression_->rapports.size() != avant + 1) return {};
    return test::texteDuPdf(impression_->rapports.last());
  }

  // Position de chaque texte dans l'ordre donné ; échoue si l'un manque ou s'il vient trop tôt.
  static bool dansLOrdre(const QString& texte, const QStringList& attendus, QString& probleme) {
    // Starting at −1 makes the first search begin at 0. Each later search begins one character
    // after the start of the previous match, so a text listed twice needs two occurrences.
    // probleme is written only on failure.
    qsizetype position = -1;
    for (const QString& attendu : attendus) {
      const qsizetype trouve = texte.indexOf(attendu, position + 1);
      if (trouve < 0) {
        probleme = QStringLiteral("« %1 » manque, ou vient avant ce qui le précède").arg(attendu);
        return false;
      }
      position = trouve;
    }
    return true;
  }

 private slots:
  // The order matters: the folder and its empty databases must exist before ui is pointed at them,
  // and the doubles come last. QtTest calls this before each data row as well, so no row sees what
  // another has written.
  void init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dossier_->path()).mkpath(QStringLiteral("BDonnées")));
    test::creerBasesVides(dossier_->filePath(QStringLiteral("BDonnées")));
    ui::fixerDossierProgramme(dossier_->path());
    services_ = std::make_unique<test::ServicesDeTest>();
    // This subfolder shows up in listings of the program folder, and lePdfPorteLeNomDeLaFeuille()
    // counts on its name.
    impression_ = std::make_unique<test::DoubleImpression>(dossier_->filePath(QStringLiteral("sorties")));
  }
  void cleanup() {
    // Reverse order of creation. The folder goes last because destroying it deletes the files the
    // doubles may still use. Tests that already reset impression_ lose nothing, since resetting an
    // empty unique_ptr does nothing.
    impression_.reset();
    services_.reset();
    dossier_.reset();
  }

  void livreParNiveauAvecSesPagesEtSaTaille() {
    // The rows are inserted out of order on purpose, so the sorting seen in the PDF must come from
    // the report. Pages add up to 3 + 2 = 5 for level 1, 3 for level 2 and 6 + 4 + 5 = 15 for
    // level 3, which makes 23 for six rows. A plain character-code order would put Éclair after
    // Vol.
    ecrireLivre({{QStringLiteral("Vol"), 3, QStringLiteral("Altération"), 5, {}},
                 {QStringLiteral("Projectile magique"), 1, QStringLiteral("Evocation"), 2, {}},
                 {QStringLiteral("Éclair"), 3, QStringLiteral("Evocation"), 4,
                  QStringLiteral("Une baguette de verre")},
                 {QStringLiteral("Armure"), 1, QStringLiteral("Conjuration"), 3, {}},
                 {QStringLiteral("Invisibilité"), 2, QStringLiteral("Illusion, Fantasme"), 3, {}},
                 {QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"), 6,
                  QStringLiteral("Guano et soufre"), QStringLiteral("45 m")}},
                100);
    const QString texte = imprimer(QStringLiteral("Livre.rpt"), QStringLiteral("Livre.mdb"));
    QVERIFY2(!texte.isEmpty(), "aucun PDF lisible");
    QString probleme;
    // Les niveaux dans l'ordre, les sorts de chaque niveau dans l'ordre français (É près de E).
    QVERIFY2(dansLOrdre(texte,
                        {QStringLiteral("Livre de Magie"), QStringLiteral("Livre de 100 pages"),
                         QStringLiteral("Sorts du niveau 1"), QStringLiteral("Armure"),
                         QStringLiteral("Projectile magique"), QStringLiteral("Pages de ce niveau : 5"),
                         QStringLiteral("Sorts du niveau 2"), QStringLiteral("Invisibilité"),
                         QStringLiteral("Illusion, Fantasme"), QStringLiteral("Pages de ce niveau : 3"),
                         QStringLiteral("Sorts du niveau 3"), QStringLiteral("Boule de feu"),
                         QStringLiteral("Guano et soufre"), QStringLiteral("Éclair"), QStringLiteral("Vol"),
                         QStringLiteral("Pages de ce niveau : 15"), QStringLiteral("Nombre de sorts : 6"),
                         QStringLiteral("Pages utilisées : 23"), QStringLiteral("page 1 / 1")},
                        probleme),
             qPrintable(probleme + QStringLiteral("\n") + texte));
    // Three levels, three headings: a level split into two groups would raise this count.
    QCOMPARE(texte.count(QStringLiteral("Sorts du niveau")), 3);
    // The cells of a row must come out on one text line, in the order name, school, pages, range.
    // The components are left out here.
    QVERIFY(lignes(texte).filter(QStringLiteral("Boule de feu Evocation 6 45 m")).size() == 1);
  }

  void listesGroupeesParNiveauAvecLeursSpheres_data() {
    QTest::addColumn<QString>("modele");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("titre");
    QTest::newRow("majeur") << "ListeMaj.rpt"
                            << "TempMajeur"
                            << "Sorts des sphères en accès majeur";
    QTest::newRow("mineur") << "ListeMin.rpt"
                            << "TempMineur"
                            << "Sorts des sphères en accès mineur";
    QTest::newRow("divinité") << "ListeDieu.rpt"
                              << "TempDieu"
                              << "Sorts propres à la divinité";
  }
  void listesGroupeesParNiveauAvecLeursSpheres() {
    // This local hides the static function modele(). It holds a bare file name, and imprimer()
    // builds the full path from it.
    QFETCH(QString, modele);
    QFETCH(QString, table);
    QFETCH(QString, titre);
    ecrireListe(
        table,
        {{QStringLiteral("Zèle"), 2, QStringLiteral("Guerre"), 0, {}},
         {QStringLiteral("Soins des blessures légères"), 1, QStringLiteral("Soins, Nécromancie"), 0, {}},
         {QStringLiteral("Bénédiction"), 1, QStringLiteral("Général"), 0, QStringLiteral("Eau bénite")},
         {QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    // Les autres tables ne s'impriment pas avec celle-ci.
    for (const QString& autre :
         {QStringLiteral("TempMajeur"), QStringLiteral("TempMineur"), QStringLiteral("TempDieu")})
      if (autre != table)
        ecrireListe(autre, {{QStringLiteral("Sort d'une autre table"), 1, QStringLiteral("Soleil"), 0, {}}});
    const QString texte = imprimer(modele, QStringLiteral("Liste.mdb"));
    QVERIFY2(!texte.isEmpty(), "aucun PDF lisible");
    QString probleme;
    QVERIFY2(dansLOrdre(texte,
                        {titre, QStringLiteral("Sorts du niveau 1"), QStringLiteral("Bénédiction"),
                         QStringLiteral("Général"), QStringLiteral("Eau bénite"),
                         QStringLiteral("Soins des blessures légères"), QStringLiteral("Soins, Nécromancie"),
                         QStringLiteral("Sorts du niveau 2"), QStringLiteral("Aide"), QStringLiteral("Zèle"),
                         QStringLiteral("Guerre"), QStringLiteral("Nombre de sorts : 4")},
                        probleme),
             qPrintable(probleme + QStringLiteral("\n") + texte));
    // The two other tables hold one row each, so a report reading more than its own table would
    // show this text and a total above 4.
    QVERIFY(!texte.contains(QStringLiteral("autre table")));
  }

  void tableVideDonneSesTitresSansLigne_data() {
    QTest::addColumn<QString>("modele");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("rien");
    QTest::newRow("livre") << "Livre.rpt"
                           << "Livre.mdb"
                           << "Livre de Magie"
                           << "Le livre ne contient aucun sort.";
    QTest::newRow("majeur") << "ListeMaj.rpt"
                            << "Liste.mdb"
                            << "Sorts des sphères en accès majeur"
                            << "Aucun sort en accès majeur.";
    QTest::newRow("mineur") << "ListeMin.rpt"
                            << "Liste.mdb"
                            << "Sorts des sphères en accès mineur"
                            << "Aucun sort en accès mineur.";
    QTest::newRow("divinité") << "ListeDieu.rpt"
                              << "Liste.mdb"
                              << "Sorts propres à la divinité"
                              << "Aucun sort propre à la divinité.";
  }
  void tableVideDonneSesTitresSansLigne() {
    QFETCH(QString, modele);
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    QFETCH(QString, rien);
    // Nothing is inserted first: init() has just created the tables empty.
    const QString texte = imprimer(modele, fichier);
    QVERIFY2(!texte.isEmpty(), "aucun PDF lisible");
    QString probleme;
    QVERIFY2(dansLOrdre(texte,
                        {titre, QStringLiteral("Sort"), QStringLiteral("Portée"), QStringLiteral("Durée"),
                         QStringLiteral("Livre/Pages"), rien, QStringLiteral("Nombre de sorts : 0")},
                        probleme),
             qPrintable(probleme + QStringLiteral("\n") + texte));
    QVERIFY(!texte.contains(QStringLiteral("Sorts du niveau")));
    QCOMPARE(test::pagesDuPdf(impression_->rapports.last()), 1);
    // Sans taille de livre enregistrée, la ligne de la taille ne s'imprime pas à moitié.
    QVERIFY(!texte.contains(QStringLiteral("Livre de  pages")));
    // Both spellings are checked because the gap left by an empty value may come out of the PDF
    // text as two blanks or as one.
    QVERIFY(!texte.contains(QStringLiteral("Livre de pages")));
  }

  void valeursImprimeesTellesQueTapees() {
    // The markup must be neither interpreted nor stripped, and « &amp; » must not turn into « & ».
    // The components mix \n and \r\n, and each of them must start a new line without leaving a
    // stray character.
    ecrireLivre({{QStringLiteral("Flèche <acide> & co"), 2, QStringLiteral("<b>Evocation</b>"), 3,
                  QStringLiteral("Première ligne\nDeuxième ligne\r\nTroisième &amp; fin")}},
                50);
    const QString texte = imprimer(QStringLiteral("Livre.rpt"), QStringLiteral("Livre.mdb"));
    QVERIFY2(!texte.isEmpty(), "aucun PDF lisible");
    QVERIFY2(texte.contains(QStringLiteral("Flèche <acide> & co")), qPrintable(texte));
    QVERIFY2(texte.contains(QStringLiteral("<b>Evocation</b>")), qPrintable(texte));
    const QStringList l = lignes(texte);
    // Gives the index of the first line holding the text, or −1. Testing premiere >= 0 is enough
    // for the three: a missing second or third line gives −1, which cannot equal the index before
    // it plus one.
    auto ligneDe = [&](const QString& morceau) {
      for (int i = 0; i < l.size(); ++i)
        if (l[i].contains(morceau)) return i;
      return -1;
    };
    const int premiere = ligneDe(QStringLiteral("Première ligne"));
    const int deuxieme = ligneDe(QStringLiteral("Deuxième ligne"));
    const int troisieme = ligneDe(QStringLiteral("Troisième &amp; fin"));
    QVERIFY2(premiere >= 0 && deuxieme == premiere + 1 && troisieme == deuxieme + 1, qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Livre de 50 pages")));
  }

  void plusieursRapportsDeSuiteLUnApresLAutre() {
    ecrireListe(QStringLiteral("TempMajeur"),
                {{QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    const QString liste = donnees(QStringLiteral("Liste.mdb"));
    // Only the first table has a row. The two other reports are empty, yet they must still be
    // accepted and recorded, each one before the next begins.
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMaj.rpt")), liste));
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMin.rpt")), liste));
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeDieu.rpt")), liste));
    QCOMPARE(impression_->titres, QStringList({QStringLiteral("Sorts des sphères en accès majeur"),
                                               QStringLiteral("Sorts des sphères en accès mineur"),
                                               QStringLiteral("Sorts propres à la divinité")}));
  }

  void lesDonneesRestentOuvertesParLeProgramme() {
    // Le programme garde sa connexion, et même une écriture en cours : le rapport lit sur sa propre
    // connexion, sans verrou d'écriture, ce qui est validé, et rien de ce qui ne l'est pas encore.
    auto programme = Base::ouvrir(donnees(QStringLiteral("Livre.mdb")));
    programme->executer(QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, NbPage) VALUES('Armure', 1, 2)"));
    bool imprime = false;
    // The report is printed inside the callback, after the second INSERT and before the
    // transaction ends. That is the moment when a report needing a write lock would block or fail.
    programme->transaction([&] {
      programme->executer(
          QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, NbPage) VALUES('Bouclier', 1, 3)"));
      imprime =
          ui::imprimerRapport(modele(QStringLiteral("Livre.rpt")), donnees(QStringLiteral("Livre.mdb")));
    });
    QVERIFY(imprime);
    const QString texte = test::texteDuPdf(impression_->rapports.last());
    QVERIFY2(texte.contains(QStringLiteral("Armure")), qPrintable(texte));
    // This row was not committed when the report read the table, so finding it would mean that the
    // report shares the program's connection.
    QVERIFY(!texte.contains(QStringLiteral("Bouclier")));
    programme->executer(QStringLiteral("INSERT INTO TempLivre(Sort, Niveau, NbPage) VALUES('Charme', 1, 3)"));
    // Armure, Bouclier and Charme: the transaction did end normally, and the program's connection
    // can still write after the report.
    QCOMPARE(programme->valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt(), 3);
  }

  void longRapportSurPlusieursPagesAvecSesTitres() {
    QList<Sort> sorts;
    // Integer division gives twenty rows per level: i = 20 gives 1 + 19 / 20 = 1, i = 21 gives 2
    // and i = 120 gives 6. Numbers are padded to three digits so that no name is part of another.
    // Without that, « n° 1 » would also be counted inside « n° 12 ».
    for (int i = 1; i <= 120; ++i)
      sorts << Sort(QStringLiteral("Prière n° %1").arg(i, 3, 10, QChar(u'0')), 1 + (i - 1) / 20,
                    QStringLiteral("Général"));
    ecrireListe(QStringLiteral("TempMineur"), sorts);
    const QString texte = imprimer(QStringLiteral("ListeMin.rpt"), QStringLiteral("Liste.mdb"));
    const int nombre = test::pagesDuPdf(impression_->rapports.last());
    QVERIFY2(nombre >= 3, qPrintable(QString::number(nombre)));
    // The extracted text marks the end of a page with a form feed, and SkipEmptyParts drops the
    // empty piece after the last one. The count must then agree with the number of pages of the
    // PDF.
    const QStringList pages = texte.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), nombre);
    for (int p = 0; p < nombre; ++p) {
      // Les titres des colonnes en haut de chaque page, le numéro de page en bas.
      const QStringList l = lignes(pages[p]);
      // The index equals l.size() when nothing matches. A page without column titles thus fails
      // the first comparison below, while a page holding titles but no row still passes the
      // second.
      const int titres =
          static_cast<int>(std::find_if(l.cbegin(), l.cend(),
                                        [](const QString& x) {
                                          return x.startsWith(QStringLiteral("Sort Sphères Portée Durée"));
                                        }) -
                           l.cbegin());
      const int premierSort = static_cast<int>(
          std::find_if(l.cbegin(), l.cend(),
                       [](const QString& x) { return x.startsWith(QStringLiteral("Prière")); }) -
          l.cbegin());
      QVERIFY2(titres < l.size() && titres < premierSort, qPrintable(pages[p]));
      QVERIFY2(l.last().endsWith(QStringLiteral("page %1 / %2").arg(p + 1).arg(nombre)),
               qPrintable(l.last()));
    }
    QStringList attendus;
    for (int i = 1; i <= 120; ++i) attendus << QStringLiteral("Prière n° %1").arg(i, 3, 10, QChar(u'0'));
    QString probleme;
    QVERIFY2(dansLOrdre(texte, attendus, probleme), qPrintable(probleme));
    // The ordered search proves that each row is present. This count proves that none is printed
    // twice, for instance at the foot of one page and again at the top of the next.
    for (const QString& a : attendus) QCOMPARE(texte.count(a), 1);
    // One heading per level, so the heading is not repeated when a level runs on to the next page.
    QCOMPARE(texte.count(QStringLiteral("Sorts du niveau")), 6);
  }

  void titreDeGroupeEtTotalRestentAvecLeursSorts() {
    // Des groupes de une à cinq lignes : bien des fins de page tombent près d'un titre ou d'un total.
    QList<Sort> sorts;
    // Level n gets n % 5 + 1 rows: one for level 5, five for level 4. The 45 levels are nine
    // rounds of 1 + 2 + 3 + 4 + 5, so 135 rows, and page breaks fall at varied places within the
    // groups.
    for (int niveau = 1; niveau <= 45; ++niveau)
      for (int j = 0; j <= niveau % 5; ++j)
        sorts << Sort(QStringLiteral("Sort %1-%2").arg(niveau).arg(j), niveau, QStringLiteral("Evocation"),
                      1);
    ecrireLivre(sorts, 100);
    const QString texte = imprimer(QStringLiteral("Livre.rpt"), QStringLiteral("Livre.mdb"));
    const QStringList pages = texte.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int p = 0; p < pages.size(); ++p) {
      QStringList l = lignes(pages[p]);
      l.removeFirst();  // en-tête de page
      l.removeLast();   // pied de page
      // Removes the column titles repeated on each page, and on the first page the book's title
      // and size, which both begin with « Livre de ». What comes first afterwards is the real
      // start of the page's content.
      while (!l.isEmpty() && (l.first().startsWith(QStringLiteral("Sort Écoles")) ||
                              l.first().startsWith(QStringLiteral("Livre de"))))
        l.removeFirst();
      QVERIFY(!l.isEmpty());
      // A heading in last place would have its rows on the next page. The two checks after it
      // cover the opposite case, a total that opens a page cut off from the rows it sums up.
      QVERIFY2(!l.last().startsWith(QStringLiteral("Sorts du niveau")), qPrintable(pages[p]));
      QVERIFY2(!l.first().startsWith(QStringLiteral("Pages de ce niveau")), qPrintable(pages[p]));
      QVERIFY2(!l.first().startsWith(QStringLiteral("Nombre de sorts")), qPrintable(pages[p]));
    }
  }

  void mauvaiseEntreeDitPourquoiEtNImprimeRien_data() {
    QTest::addColumn<QString>("texteModele");   // vide : pas de fichier modèle
    QTest::addColumn<QString>("fichier");       // fichier de données, dans BDonnées
    QTest::addColumn<QStringList>("morceaux");  // ce que le message doit dire
    // The null QString is the mark for a missing model: the test asks isNull() and then writes no
    // file.
    QTest::newRow("modèle absent") << QString() << "Livre.mdb"
                                   << QStringList{QStringLiteral("essai.rpt"), QStringLiteral("introuvable")};
    QTest::newRow("ligne sans deux-points")
        << "titre: Essai\ntable: TempLivre\n\ncolonne Sort | Sort | 10\n"
        << "Livre.mdb" << QStringList{QStringLiteral("essai.rpt"), QStringLiteral("ligne 4")};
    QTest::newRow("mot-clé inconnu") << "titre: Essai\ntabel: TempLivre\n"
                                     << "Livre.mdb"
                                     << QStringList{QStringLiteral("ligne 2"), QStringLiteral("« tabel »")};
    QTest::newRow("largeur qui n'est pas un nombre")
        << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort | large\n"
        << "Livre.mdb" << QStringList{QStringLiteral("ligne 3"), QStringLiteral("« large »")};
    QTest::newRow("table manquante") << "titre: Essai\ncolonne: Sort | Sort | 10\n"
                                     << "Livre.mdb"
                                     << QStringList{QStringLiteral("ligne 3"), QStringLiteral("table:")};
    QTest::newRow("table inconnue") << "titre: Essai\ntable: TempLivres\ncolonne: Sort | Sort | 10\n"
                                    << "Livre.mdb"
                                    << QStringList{QStringLiteral("ligne 2"),
                                                   QStringLiteral("« TempLivres »"),
                                                   QStringLiteral("Livre.mdb")};
    // This table does exist, but in Liste.mdb. The model is checked against the data file given in
    // the call.
    QTest::newRow("table d'un autre fichier")
        << "titre: Essai\ntable: TempMajeur\ncolonne: Sort | Sort | 10\n"
        << "Livre.mdb" << QStringList{QStringLiteral("ligne 2"), QStringLiteral("« TempMajeur »")};
    QTest::newRow("champ inconnu")
        << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort | 10\ncolonne: Sphère | "
           "Sphère | 10\n"
        << "Livre.mdb"
        << QStringList{QStringLiteral("ligne 4"), QStringLiteral("« Sphère »"), QStringLiteral("TempLivre")};
    // The column exists as « Sort ». Names must match in case as well, so « sort » is refused.
    QTest::newRow("champ dont la casse diffère")
        << "titre: Essai\ntable: TempLivre\ncolonne: sort | Sort | 10\n"
        << "Livre.mdb" << QStringList{QStringLiteral("ligne 3"), QStringLiteral("« sort »")};
    // The column is named NbPage in this table. A field used only in a total is checked like the
    // field of a column.
    QTest::newRow("champ inconnu du total")
        << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort\n"
           "total: Pages | Total : {valeur}\n"
        << "Livre.mdb" << QStringList{QStringLiteral("ligne 4"), QStringLiteral("« Pages »")};
    QTest::newRow("valeur d'une table inconnue")
        << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort\nvaleur: Taille.Taille | {valeur} pages\n"
        << "Livre.mdb" << QStringList{QStringLiteral("ligne 4"), QStringLiteral("« Taille »")};
    QTest::newRow("fichier de données absent") << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort\n"
                                               << "Absent.mdb" << QStringList{QStringLiteral("Absent.mdb")};
    QTest::newRow("fichier de données qui n'est pas une base")
        << "titre: Essai\ntable: TempLivre\ncolonne: Sort | Sort\n"
        << "Abîmé.mdb" << QStringList{QStringLiteral("Abîmé.mdb"), QStringLiteral("ne peut pas être ouvert")};
  }
  void mauvaiseEntreeDitPourquoiEtNImprimeRien() {
    QFETCH(QString, texteModele);
    QFETCH(QString, fichier);
    QFETCH(QStringList, morceaux);
    // The book has a row, so a model wrongly accepted would have something to print and the test
    // would notice it.
    ecrireLivre({{QStringLiteral("Armure"), 1, QStringLiteral("Conjuration"), 3, {}}}, 100);
    QFile abime(donnees(QStringLiteral("Abîmé.mdb")));
    QVERIFY(abime.open(QIODevice::WriteOnly));
    // Long enough to be read as a file with content, but nothing in it is a database. It is
    // written for every row, so it is part of both snapshots.
    abime.write(QByteArray(4096, 'x'));
    abime.close();
    const QString chemin = dossier_->filePath(QStringLiteral("essai.rpt"));
    if (!texteModele.isNull()) {
      QFile f(chemin);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(texteModele.toUtf8());
    }
    // Names and contents of the whole folder are compared. This also catches a new file, for
    // example an « Absent.mdb » created by the attempt to open it.
    QMap<QString, QByteArray> avant;
    for (const QString& nom : QDir(donnees({})).entryList(QDir::Files))
      avant[nom] = test::contenuFichier(donnees(nom));

    // The answer has to be queued before the call, because the message box is shown and answered
    // within it.
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!ui::imprimerRapport(chemin, donnees(fichier)));

    QCOMPARE(services_->messages.boites().size(), 1);
    const ui::Message& boite = services_->messages.derniere();
    QCOMPARE(boite.icone, ui::Icone::Erreur);
    for (const QString& morceau : morceaux) QVERIFY2(boite.texte.contains(morceau), qPrintable(boite.texte));
    QVERIFY(boite.texte.contains(QStringLiteral("Rien n'a été imprimé.")));
    QVERIFY(impression_->rapports.isEmpty());
    QMap<QString, QByteArray> apres;
    for (const QString& nom : QDir(donnees({})).entryList(QDir::Files))
      apres[nom] = test::contenuFichier(donnees(nom));
    QCOMPARE(apres, avant);
  }

  void feuilleImprimeeASaTailleSansEtreMontree() {
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("MageImp"));
    feuille.setAutoFillBackground(true);
    QPalette palette = feuille.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    feuille.setPalette(palette);
    auto* disposition = new QVBoxLayout(&feuille);
    auto* nom = new QLabel(QStringLiteral("Boule de feu"));
    nom->setObjectName(QStringLiteral("TSort"));
    disposition->addWidget(nom);
    auto* cache = new QLabel(QStringLiteral("Dieu"));
    // This label is hidden by its own state, unlike the sheet, which has simply not been shown
    // yet. Printing the sheet must cope with both.
    disposition->addWidget(cache);
    cache->hide();
    feuille.setFixedSize(420, 300);
    int montrees = 0;
    // Counts Show events as they arrive. isVisible() alone, read at the end, would miss a sheet
    // that was shown for a moment and hidden again. The filter returns false so that each event
    // still reaches the widget.
    struct Guet : QObject {
      int* n;
      explicit Guet(int* compteur) : n(compteur) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++*n;
        return false;
      }
    } guet(&montrees);
    feuille.installEventFilter(&guet);

    // Printed twice because laying out a hidden sheet could leave it changed. The second picture
    // must equal the first.
    QVERIFY(ui::imprimerFeuille(feuille));
    QVERIFY(ui::imprimerFeuille(feuille));

    QCOMPARE(impression_->feuilles.size(), 2);
    const QImage image(impression_->feuilles.first());
    // One image pixel per widget pixel: the fixed size of 420 × 300 comes back unchanged.
    QCOMPARE(image.size(), QSize(420, 300));
    // La disposition est faite : le libellé est à sa place, pas à l'origine de la feuille.
    QVERIFY(nom->geometry().width() > 300);
    QCOMPARE(QImage(impression_->feuilles.last()), image);
    QCOMPARE(montrees, 0);
    QVERIFY(!feuille.isVisible());
    QVERIFY(services_->messages.boites().isEmpty());
  }

  void sansImprimanteLaFeuilleVaDansImpressions() {
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("CoûtMageImp"));
    auto* disposition = new QVBoxLayout(&feuille);
    disposition->addWidget(new QLabel(QStringLiteral("Coût des sorts de magicien : 3 & <plus>")));
    feuille.setFixedSize(500, 200);
    // The double now reports that there is no printer, which sends the sheet to the PDF fallback.
    // Two sheets give two information boxes, so two answers are queued.
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    services_->messages.repondre(ui::Reponse::Ok);

    QVERIFY(ui::imprimerFeuille(feuille));
    QVERIFY(ui::imprimerFeuille(feuille));

    const QDir impressions(dossier_->filePath(QStringLiteral("Impressions")));
    const QStringList pdf = impressions.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(pdf.size(), 2);  // le second ne remplace pas le premier
    for (const QString& nom : pdf) {
      QVERIFY(nom.startsWith(QStringLiteral("CoûtMageImp")));
      const QString chemin = impressions.filePath(nom);
      QCOMPARE(test::pagesDuPdf(chemin), 1);
      // Finding the text shows that the PDF holds real characters and not a picture of the sheet.
      // The « & » and « <plus> » must come through unchanged.
      QVERIFY2(test::texteDuPdf(chemin).contains(QStringLiteral("Coût des sorts de magicien : 3 & <plus>")),
               qPrintable(test::texteDuPdf(chemin)));
    }
    QCOMPARE(services_->messages.boites().size(), 2);
    for (const ui::Message& boite : services_->messages.boites()) {
      QCOMPARE(boite.icone, ui::Icone::Information);
      const bool ditOu = std::any_of(pdf.cbegin(), pdf.cend(), [&](const QString& nom) {
        // The path is compared with native separators, as the message shows it to the user.
        return boite.texte.contains(QDir::toNativeSeparators(impressions.filePath(nom)));
      });
      QVERIFY2(ditOu, qPrintable(boite.texte));
    }
    QVERIFY(!feuille.isVisible());
    // With no printer, the double keeps no sheet: the PDF is the only output.
    QVERIFY(impression_->feuilles.isEmpty());
  }

  // Le PDF de repli porte le nom de ce que montre la feuille, rendu simple nom de fichier, et reste
  // dans le dossier des impressions quoi que contienne ce nom.
  void lePdfPorteLeNomDeLaFeuille_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("simple") << "Boule de feu" << "Boule de feu.pdf";
    QTest::newRow("accents") << "Table des coûts des Prêtres" << "Table des coûts des Prêtres.pdf";
    QTest::newRow("barre oblique") << "Agrandissement/Rapetissement" << "Agrandissement-Rapetissement.pdf";
    // Slashes become dashes, giving « ..-..-Sauve-Livre », then the points at the start are cut,
    // which leaves « -..-Sauve-Livre ». With no separator left, the name cannot climb out of the
    // folder.
    QTest::newRow("remontée de dossier") << "../../Sauve/Livre" << "-..-Sauve-Livre.pdf";
    // Each refused character becomes its own dash and blanks are kept, so the last three give «
    // --- ».
    QTest::newRow("caractères refusés") << "Quoi ? <oui> : \"non\" *|\\" << "Quoi - -oui- - -non- ---.pdf";
    // Tab and newline become single blanks. Blanks and points are cut at both ends in any mix, so
    // « . . » disappears entirely.
    QTest::newRow("blancs et points aux bords") << "  .Sort\tà\ntrous. . " << "Sort à trous.pdf";
    // Windows reserves this device name whatever its case, and also when an extension follows, as
    // in the next row. The underscore in front makes it an ordinary name.
    QTest::newRow("nom réservé") << "con" << "_con.pdf";
    QTest::newRow("nom réservé avec extension") << "NUL.txt" << "_NUL.txt.pdf";
    // Cutting blanks and points leaves nothing, so a fixed name is used instead.
    QTest::newRow("rien de lisible") << " ... " << "Feuille.pdf";
    QTest::newRow("sans nom donné") << "" << "MageImp.pdf";
  }
  void lePdfPorteLeNomDeLaFeuille() {
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("MageImp"));
    feuille.setFixedSize(300, 200);
    ui::nommerDocument(feuille, nom);
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(ui::imprimerFeuille(feuille));
    const QDir impressions(dossier_->filePath(QStringLiteral("Impressions")));
    // Hidden files are listed too, so that a name starting with a point or a forgotten temporary
    // file would show up.
    QCOMPARE(impressions.entryList(QDir::Files | QDir::Hidden), QStringList{fichier});
    QCOMPARE(test::pagesDuPdf(impressions.filePath(fichier)), 1);
    // Rien n'a été écrit ailleurs, ni dans le dossier du programme ni plus haut.
    QCOMPARE(QDir(dossier_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("BDonnées"), QStringLiteral("Impressions"), QStringLiteral("sorties")}));
  }

  // Les cartes d'un livre enregistré, sans imprimante : un PDF sous leur titre dans Impressions, au
  // texte lisible ; l'imprimante qui refuse : un message d'erreur et aucun fichier ; l'aperçu : les cartes.
  void cartesDUnLivreEnregistreParLeCheminDImpression() {
    const QString sauve = dossier_->filePath(QStringLiteral("Sauve"));
    QVERIFY(QDir().mkpath(sauve));
    const QString livre = QDir(sauve).filePath(QStringLiteral("Grimoire d'Élodie.mdb"));
    QVERIFY(QFile::copy(dossier_->filePath(QStringLiteral("BDonnées/Livre.mdb")), livre));
    // The insertion below needs a writable copy, whatever permissions came with the original.
    QFile::setPermissions(livre, QFile::ReadOwner | QFile::WriteOwner);
    {
      // The block closes this connection before the cards are read from the same file.
      auto base = data::Base::ouvrir(livre);
      // Boule de feu, level 3, goes in before Armure, level 1. The order checked in the PDF
      // further down can therefore not be the order of insertion.
      base->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, \"Portée\", Compo, NbPage) VALUES "
                                    "('Boule de feu', 3, 'Evocation', '45 m', 'Guano et soufre', 6), "
                                    "('Armure', 1, 'Conjuration', 'Toucher', '', 3)"));
    }
    const data::cartes::Cartes cartes(data::cartes::cartesDuLivreEnregistre(livre, {}), data::cartes::FormatCarte::Jeu);

    // The failure comes first, while Impressions has not been filled yet. An empty or absent
    // folder then proves that a failed print leaves no PDF behind.
    impression_->reponse = ui::EnvoiFeuille::Etat::Echec;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!ui::imprimerCartes(cartes, false));
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Erreur);
    QVERIFY(!QDir(dossier_->filePath(QStringLiteral("Impressions"))).exists() ||
            QDir(dossier_->filePath(QStringLiteral("Impressions"))).entryList(QDir::Files | QDir::Hidden).isEmpty());

    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(ui::imprimerCartes(cartes, false));
    const QDir impressions(dossier_->filePath(QStringLiteral("Impressions")));
    // The title is « Cartes – » followed by the name of the book file without its extension, and
    // the PDF takes that title as its name.
    QCOMPARE(impressions.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Cartes – Grimoire d'Élodie.pdf")});
    const QString chemin = impressions.filePath(QStringLiteral("Cartes – Grimoire d'Élodie.pdf"));
    QVERIFY(services_->messages.derniere().texte.contains(QDir::toNativeSeparators(chemin)));
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Information);
    const QString texte = test::texteDuPdf(chemin);
    for (const char16_t* attendu : {u"Armure", u"Boule de feu", u"Guano et soufre", u"45 m", u"Toucher"})
      QVERIFY2(texte.contains(QString::fromUtf16(attendu)), qPrintable(texte));
    QVERIFY(texte.indexOf(QStringLiteral("Armure")) < texte.indexOf(QStringLiteral("Boule de feu")));  // par niveau

    // With true the cards go to the preview. reponse still says that there is no printer, and this
    // must not matter here. The single entry below shows that the two direct prints were not
    // recorded as previews.
    QVERIFY(ui::imprimerCartes(cartes, true));
    QCOMPARE(impression_->cartes.size(), 1);
    QCOMPARE(impression_->titres.last(), QStringLiteral("Cartes – Grimoire d'Élodie"));
  }

  void unNomTresLongResteUnNomDeFichier() {
    QWidget feuille;
    feuille.setFixedSize(300, 200);
    // 400 times « é » is 800 bytes in UTF-8, while common file systems allow 255 bytes per name.
    // The limit is therefore checked in bytes, not characters, and the shortened name must keep
    // both its beginning and its extension.
    ui::nommerDocument(feuille, QString(400, u'é'));
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(ui::imprimerFeuille(feuille));
    const QStringList pdf = QDir(dossier_->filePath(QStringLiteral("Impressions"))).entryList(QDir::Files);
    QCOMPARE(pdf.size(), 1);
    QVERIFY(pdf.first().toUtf8().size() <= 255);
    QVERIFY(pdf.first().startsWith(QString(20, u'é')));
    QVERIFY(pdf.first().endsWith(QStringLiteral(".pdf")));
  }

  // Un fichier du même nom n'est jamais remplacé : « (2) », « (3) »… jusqu'à un nom libre.
  void unPdfExistantNEstJamaisRemplace() {
    const QDir impressions(dossier_->filePath(QStringLiteral("Impressions")));
    QVERIFY(impressions.mkpath(QStringLiteral(".")));
    // Two names are taken beforehand, so the two prints must land on (3) and (4). This also shows
    // that a free name is looked for again at each print.
    for (const QString& nom : {QStringLiteral("Boule de feu.pdf"), QStringLiteral("Boule de feu (2).pdf")}) {
      QFile ancien(impressions.filePath(nom));
      QVERIFY(ancien.open(QIODevice::WriteOnly));
      ancien.write("ancien " + nom.toUtf8());
    }
    QWidget feuille;
    feuille.setFixedSize(300, 200);
    ui::nommerDocument(feuille, QStringLiteral("Boule de feu"));
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(ui::imprimerFeuille(feuille));
    QVERIFY(ui::imprimerFeuille(feuille));
    // Sorted by name, « (2) » comes before the plain « .pdf », because a blank sorts before a
    // point.
    QCOMPARE(impressions.entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Boule de feu (2).pdf"), QStringLiteral("Boule de feu (3).pdf"),
                          QStringLiteral("Boule de feu (4).pdf"), QStringLiteral("Boule de feu.pdf")}));
    // The old contents are compared as well, since the right list of names would not reveal a file
    // overwritten in place.
    QCOMPARE(test::contenuFichier(impressions.filePath(QStringLiteral("Boule de feu.pdf"))),
             QByteArray("ancien Boule de feu.pdf"));
    QCOMPARE(test::contenuFichier(impressions.filePath(QStringLiteral("Boule de feu (2).pdf"))),
             QByteArray("ancien Boule de feu (2).pdf"));
    QVERIFY(services_->messages.boites().first().texte.endsWith(
        QDir::toNativeSeparators(impressions.filePath(QStringLiteral("Boule de feu (3).pdf")))));
  }

  // Un lien planté dans Impressions sous le nom de la feuille, vers un fichier ou vers rien : la feuille
  // prend le nom suivant, la cible du lien n'est jamais écrite ni créée.
  void unLienPlanteNEstJamaisSuivi() {
    const QDir impressions(dossier_->filePath(QStringLiteral("Impressions")));
    QVERIFY(impressions.mkpath(QStringLiteral(".")));
    QTemporaryDir ailleurs;
    const QString notes = ailleurs.filePath(QStringLiteral("notes.txt"));
    QVERIFY(test::ecrireFichier(notes, QByteArrayLiteral("mes notes")));
    const QString rien = ailleurs.filePath(QStringLiteral("absent.pdf"));
    // link() takes the target first, then the name of the link. The second link leads to nothing:
    // exists() follows links and says false for it, so a test of free names based on exists()
    // alone would take « (2) » and create the target.
    QVERIFY(QFile::link(notes, impressions.filePath(QStringLiteral("Boule de feu.pdf"))));
    QVERIFY(QFile::link(rien, impressions.filePath(QStringLiteral("Boule de feu (2).pdf"))));
    QWidget feuille;
    feuille.setFixedSize(300, 200);
    ui::nommerDocument(feuille, QStringLiteral("Boule de feu"));
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(ui::imprimerFeuille(feuille));
    QCOMPARE(test::contenuFichier(notes), QByteArrayLiteral("mes notes"));
    QVERIFY(!QFileInfo::exists(rien));
    const QString ecrite = impressions.filePath(QStringLiteral("Boule de feu (3).pdf"));
    QVERIFY(!QFileInfo(ecrite).isSymLink());
    // The new name holds a real PDF in a plain file, so avoiding the two links did not cost the
    // user the sheet.
    QVERIFY(test::contenuFichier(ecrite).startsWith("%PDF"));
  }

  void impressionRateeNEstPasDiteFaite() {
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("DieuxImp"));
    feuille.setFixedSize(300, 200);
    impression_->reponse = ui::EnvoiFeuille::Etat::Echec;
    services_->messages.repondre(ui::Reponse::Ok);
    QVERIFY(!ui::imprimerFeuille(feuille));
    QCOMPARE(services_->messages.boites().size(), 1);
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Erreur);
    QVERIFY(services_->messages.derniere().texte.contains(QStringLiteral("échoué")));
    // A failed print does not fall back to a PDF as a missing printer does: the folder is not even
    // created.
    QVERIFY(!QDir(dossier_->filePath(QStringLiteral("Impressions"))).exists());
  }

  void sansPdfPossibleRienNEstDitEnregistre() {
    QWidget feuille;
    feuille.setObjectName(QStringLiteral("EntroImp"));
    feuille.setFixedSize(300, 200);
    // Un fichier à la place du dossier Impressions empêche de l'écrire.
    QFile bouchon(dossier_->filePath(QStringLiteral("Impressions")));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    impression_->reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    services_->messages.repondre(ui::Reponse::Ok);
    // Neither printer nor PDF is possible here, so the result must be false and the box an error,
    // not the information box that names a saved file.
    QVERIFY(!ui::imprimerFeuille(feuille));
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Erreur);
    QVERIFY(services_->messages.derniere().texte.contains(QStringLiteral("Rien n'a été imprimé.")));
  }

  void lApercuRendLaMainASaFermeture() {
    // Le vrai aperçu : chaque appel attend que l'utilisateur ferme la fenêtre.
    impression_.reset();
    ecrireListe(QStringLiteral("TempMajeur"),
                {{QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    QStringList vus;
    QList<int> pages;
    // imprimerRapport() blocks in the event loop of the modal dialog, so code after the call
    // cannot close it. The timer fires inside that loop and does the user's part. Ticks that come
    // before the dialog opens find no preview and do nothing.
    QTimer guet;
    guet.setInterval(50);
    connect(&guet, &QTimer::timeout, this, [&] {
      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (apercu == nullptr) return;
      vus << apercu->windowTitle();
      auto* vue = apercu->findChild<QPrintPreviewWidget*>();
      // −1 stands for a preview without its view, so the comparison of the pages fails instead of
      // the timer using a null pointer.
      pages << (vue ? vue->pageCount() : -1);
      apercu->reject();
    });
    guet.start();
    const QString liste = donnees(QStringLiteral("Liste.mdb"));
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMaj.rpt")), liste));
    // One dialog after one call: the first preview was closed before control came back, and the
    // second report could not open on top of it.
    QCOMPARE(vus.size(), 1);
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMin.rpt")), liste));
    QCOMPARE(vus.size(), 2);
    guet.stop();
    QCOMPARE(vus,
             QStringList({QStringLiteral("Aperçu avant impression : Sorts des sphères en accès majeur"),
                          QStringLiteral("Aperçu avant impression : Sorts des sphères en accès mineur")}));
    QCOMPARE(pages, QList<int>({1, 1}));
  }

  // Sur un écran de 800 x 600 sous ses décorations, l'aperçu tient dans l'écran et sa barre montre
  // « Imprimer » et « Enregistrer en PDF » sans flèche de débordement ; le PDF s'écrit là où il est dit.
  void laBarreDeLApercuTientEtEcritLePdf() {
    impression_.reset();
    ecrireListe(QStringLiteral("TempMajeur"), {{QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    test::DoubleChoixFichier choix;
    choix.reponse = dossier_->filePath(QStringLiteral("Aperçu.pdf"));
    QStringList absents;
    // debordement starts as true, so a toolbar that is never found cannot pass for one without an
    // overflow arrow.
    bool vu = false, debordement = true;
    QSize taille;
    QTimer guet;
    guet.setInterval(50);
    connect(&guet, &QTimer::timeout, this, [&] {
      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (apercu == nullptr) return;
      auto* vue = apercu->findChild<QPrintPreviewWidget*>();
      // Pages appear only once the preview is laid out. Until then the tick gives up and the next
      // one tries again.
      if (vue == nullptr || vue->pageCount() == 0) return;
      vu = true;
      // Taken before the resize below, because the size at opening is checked against the real
      // screen, not the simulated one.
      taille = apercu->size();
      // Puis sur un écran de 800 x 600 : la place que laissent les décorations.
      apercu->resize(ui::placeDansLEcran(QSize(800, 600)));
      // Lets the toolbar lay itself out at the new size. Its buttons would otherwise still have
      // their old positions.
      QApplication::processEvents();
      auto* barre = apercu->findChild<QToolBar*>(QStringLiteral("BarreApercu"));
      if (barre == nullptr) {
        absents << QStringLiteral("barre");
      } else {
        for (const char* nom : {"ApercuImprimer", "ApercuPdf", "ApercuFermer"}) {
          auto* action = barre->findChild<QAction*>(QString::fromLatin1(nom));
          QWidget* bouton = action ? barre->widgetForAction(action) : nullptr;
          // An action may exist while its button is pushed out of the bar, so the button must be
          // visible and lie entirely inside it.
          if (!bouton || !bouton->isVisible() || !barre->rect().contains(bouton->geometry()))
            absents << QString::fromLatin1(nom);
        }
        // This is the name Qt itself gives to the overflow button of a toolbar. The button may be
        // absent or merely hidden, and both count as no overflow.
        auto* fleche = barre->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        debordement = fleche && fleche->isVisible();
        // Saving runs inside trigger(): choix replies in place of the file dialog, so the PDF is
        // written before the preview is closed.
        if (auto* pdf = barre->findChild<QAction*>(QStringLiteral("ApercuPdf"))) pdf->trigger();
      }
      apercu->reject();
    });
    guet.start();
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMaj.rpt")), donnees(QStringLiteral("Liste.mdb"))));
    guet.stop();
    QVERIFY(vu);
    QVERIFY2(absents.isEmpty(), qPrintable(absents.join(u',')));
    QVERIFY(!debordement);
    // Ouvert, il tient dans l'écran où il s'ouvre.
    const QSize place = ui::placeDansLEcran(QGuiApplication::primaryScreen()->availableGeometry().size());
    QVERIFY2(taille.width() <= place.width() && taille.height() <= place.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(taille.width()).arg(taille.height())));
    QCOMPARE(choix.propositions.size(), 1);
    // The proposed path lies in the folder of the prints, while the reply leads elsewhere. The
    // file must follow the reply, as the next check shows.
    QVERIFY(choix.propositions.first().startsWith(ui::dossierImpressions()));
    QCOMPARE(test::pagesDuPdf(choix.reponse), 1);
  }

  // « Enregistrer en PDF » de l'aperçu, sur un nom déjà pris : le fichier n'est remplacé que par un PDF
  // complet ; un échec (un dossier sous ce nom, une écriture coupée en route) laisse ce qui portait ce nom
  // tel quel, le dit en nommant le fichier, et ne laisse rien de provisoire dans le dossier.
  void lEnregistrementEnPdfNeRemplaceQuUnFichierComplet_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("reussi");
    QTest::newRow("ancien PDF remplacé") << QStringLiteral("fichier") << true;
    QTest::newRow("lien planté remplacé, sa cible intacte") << QStringLiteral("lien") << true;
    QTest::newRow("un dossier porte ce nom") << QStringLiteral("dossier") << false;
    QTest::newRow("écriture coupée en route") << QStringLiteral("coupee") << false;
  }
  void lEnregistrementEnPdfNeRemplaceQuUnFichierComplet() {
    QFETCH(QString, cas);
    QFETCH(bool, reussi);
    impression_.reset();
    ecrireListe(QStringLiteral("TempMajeur"), {{QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    const QDir ici(dossier_->filePath(QStringLiteral("pdf")));
    QVERIFY(ici.mkpath(QStringLiteral(".")));
    const QString cible = ici.filePath(QStringLiteral("Liste.pdf"));
    // A short, recognisable content, later compared byte for byte to tell whether the old file was
    // touched.
    const QByteArray ancien("%PDF-1.4 ancien fichier du joueur");
    QTemporaryDir ailleurs;
    const QString lieAilleurs = ailleurs.filePath(QStringLiteral("autre.pdf"));
    if (cas == u"dossier") {
      QVERIFY(QDir().mkpath(cible));
      // The file inside makes the folder more than an empty one that could be removed unnoticed.
      // It must still be there, unchanged, at the end.
      QVERIFY(test::ecrireFichier(cible + QStringLiteral("/dedans.txt"), ancien));
    } else if (cas == u"lien") {
      QVERIFY(test::ecrireFichier(lieAilleurs, ancien));
      QVERIFY(QFile::link(lieAilleurs, cible));
    } else {
      QVERIFY(test::ecrireFichier(cible, ancien));
    }
    test::DoubleChoixFichier choix;
    choix.reponse = cible;
    // An answer is queued only where an error box is expected. In the successful rows no box at
    // all may appear.
    if (!reussi) services_->messages.repondre(ui::Reponse::Ok);
    bool vu = false;
    QTimer guet;
    guet.setInterval(50);
    connect(&guet, &QTimer::timeout, this, [&] {
      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      // vu keeps a later tick from triggering the save a second time while the preview is still
      // open.
      if (apercu == nullptr || vu) return;
      auto* vue = apercu->findChild<QPrintPreviewWidget*>();
      auto* pdf = apercu->findChild<QAction*>(QStringLiteral("ApercuPdf"));
      if (vue == nullptr || vue->pageCount() == 0 || pdf == nullptr) return;
      vu = true;
      {
        // The limit applies to the whole process, so the block keeps it to the save alone. A test
        // log written to a file would otherwise be cut as well.
        const EcritureCoupee limite(cas == u"coupee");
        pdf->trigger();
      }
      if (QApplication::activeModalWidget() == apercu) apercu->reject();
    });
    guet.start();
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMaj.rpt")), donnees(QStringLiteral("Liste.mdb"))));
    guet.stop();
    QVERIFY(vu);
    // Rien de provisoire ne reste à côté.
    QCOMPARE(ici.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Liste.pdf")});
    if (reussi) {
      QVERIFY(services_->messages.boites().isEmpty());
      // The link itself was replaced by a plain file. Writing through it would have changed the
      // target, whose content is checked just below.
      QVERIFY(!QFileInfo(cible).isSymLink());
      QCOMPARE(test::pagesDuPdf(cible), 1);
      if (cas == u"lien") QCOMPARE(test::contenuFichier(lieAilleurs), ancien);
      return;
    }
    QCOMPARE(services_->messages.boites().size(), 1);
    QCOMPARE(services_->messages.derniere().icone, ui::Icone::Erreur);
    QVERIFY2(services_->messages.derniere().texte.contains(QDir::toNativeSeparators(cible)),
             qPrintable(services_->messages.derniere().texte));
    // The name holds a folder in one case and a file in the other, so the old content has to be
    // read at a different place.
    if (cas == u"dossier")
      QCOMPARE(test::contenuFichier(cible + QStringLiteral("/dedans.txt")), ancien);
    else
      QCOMPARE(test::contenuFichier(cible), ancien);
  }

  // « Imprimer » de l'aperçu, vers un fichier choisi dans le dialogue d'impression : le même PDF complet
  // ou rien. Coupé en route, le fichier qui portait ce nom reste tel qu'il était ; complet, il le remplace.
  void imprimerDansUnFichierNeRemplaceQuUnFichierComplet_data() {
    QTest::addColumn<bool>("coupee");
    QTest::newRow("complet") << false;
    QTest::newRow("coupé en route") << true;
  }
  void imprimerDansUnFichierNeRemplaceQuUnFichierComplet() {
    QFETCH(bool, coupee);
    impression_.reset();
    ecrireListe(QStringLiteral("TempMajeur"), {{QStringLiteral("Aide"), 2, QStringLiteral("Général"), 0, {}}});
    const QDir ici(dossier_->filePath(QStringLiteral("pdf")));
    QVERIFY(ici.mkpath(QStringLiteral(".")));
    const QString cible = ici.filePath(QStringLiteral("Liste.pdf"));
    const QByteArray ancien("%PDF-1.4 ancien fichier du joueur");
    QVERIFY(test::ecrireFichier(cible, ancien));
    // Only the cut print must explain itself in a box. The question about overwriting is a dialog
    // of Qt and is answered by guetDialogue, not by this queue.
    if (coupee) services_->messages.repondre(ui::Reponse::Ok);
    bool vu = false, dialogueVu = false;
    QStringList etapes;
    // Le dialogue d'impression de Qt : sortie dans un fichier, ce nom, et « oui » à sa question d'écraser.
    QTimer guetDialogue;
    guetDialogue.setInterval(50);
    // A second timer is needed because the first one is still inside trigger(), waiting for the
    // print dialog to close. This one works in the loop of that inner dialog.
    connect(&guetDialogue, &QTimer::timeout, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // Tested first, because the question opens above the print dialog and is then the active
      // modal window. Left unanswered, it would block the whole test.
      if (auto* question = qobject_cast<QMessageBox*>(modal)) {
        etapes << QStringLiteral("question : ") + question->text();
        question->button(QMessageBox::Yes) ? question->button(QMessageBox::Yes)->click() : question->accept();
        return;
      }
      auto* dialogue = qobject_cast<QPrintDialog*>(modal);
      if (dialogue == nullptr || dialogueVu) return;
      dialogueVu = true;
      // « filename » and « printers » are object names inside Qt's own print dialog. If the field
      // is missing, the dialog is rejected so that the test ends, and etapes keeps the reason for
      // the failure message.
      auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (nom == nullptr) {
        etapes << QStringLiteral("pas de nom de fichier");
        dialogue->reject();
        return;
      }
      if (auto* imprimantes = dialogue->findChild<QComboBox*>(QStringLiteral("printers"))) {
        imprimantes->setCurrentIndex(imprimantes->count() - 1);  // la dernière : « Imprimer dans un fichier »
      }
      nom->setText(cible);
      dialogue->accept();
    });
    QTimer guet;
    guet.setInterval(50);
    connect(&guet, &QTimer::timeout, this, [&] {
      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (apercu == nullptr || vu) return;
      auto* vue = apercu->findChild<QPrintPreviewWidget*>();
      auto* imprimer = apercu->findChild<QAction*>(QStringLiteral("ApercuImprimer"));
      if (vue == nullptr || vue->pageCount() == 0 || imprimer == nullptr) return;
      vu = true;
      {
        // The limit covers the dialog and the printing together, since both run within trigger().
        // It is lifted before the preview is closed and the results are read.
        const EcritureCoupee limite(coupee);
        guetDialogue.start();
        imprimer->trigger();
        guetDialogue.stop();
      }
      if (QApplication::activeModalWidget() == apercu) apercu->reject();
    });
    guet.start();
    QVERIFY(ui::imprimerRapport(modele(QStringLiteral("ListeMaj.rpt")), donnees(QStringLiteral("Liste.mdb"))));
    guet.stop();
    QVERIFY(vu);
    QVERIFY2(dialogueVu, qPrintable(etapes.join(u'/')));
    QCOMPARE(ici.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Liste.pdf")});
    if (coupee) {
      // Cut after 2048 bytes, the new PDF must never have taken this name: the old content is
      // intact, and the box names the file that could not be written.
      QCOMPARE(test::contenuFichier(cible), ancien);
      QCOMPARE(services_->messages.boites().size(), 1);
      QVERIFY(services_->messages.derniere().texte.contains(QDir::toNativeSeparators(cible)));
    } else {
      QVERIFY(services_->messages.boites().isEmpty());
      QCOMPARE(test::pagesDuPdf(cible), 1);
    }
  }

  // Le vrai aperçu des cartes : son titre, et autant de pages que de fois neuf cartes.
  void lApercuDesCartesMontreLeursPages() {
    impression_.reset();
    data::cartes::JeuCartes jeu{QStringLiteral("Grimoire d'Élodie"), {}};
    // Ten cards at nine to a page need a second page, the smallest number that tells rounding up
    // from rounding down.
    for (int i = 0; i < 10; ++i) {
      data::cartes::SortCarte s;
      s.nom = QStringLiteral("Sort %1").arg(i);
      jeu.sorts.push_back(s);
    }
    const data::cartes::Cartes cartes(jeu, data::cartes::FormatCarte::Jeu);
    QString vu;
    // Stays −1 if the preview never opens, so the final check cannot pass by accident.
    int pages = -1;
    QTimer guet;
    guet.setInterval(50);
    connect(&guet, &QTimer::timeout, this, [&] {
      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (apercu == nullptr) return;
      vu = apercu->windowTitle();
      auto* vue = apercu->findChild<QPrintPreviewWidget*>();
      pages = vue ? vue->pageCount() : -1;
      apercu->reject();
    });
    guet.start();
    QVERIFY(ui::imprimerCartes(cartes, true));
    guet.stop();
    QCOMPARE(vu, QStringLiteral("Aperçu avant impression : Cartes – Grimoire d'Élodie"));
    QCOMPARE(pages, 2);
  }
};

QUELVANE_TEST_MAIN(TestImpression)
#include "test_impression.moc"
