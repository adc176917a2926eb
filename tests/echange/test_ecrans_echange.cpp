// Les écrans d'échange tels que le joueur s'en sert, par le menu « Données » du cadre : exporter tout,
// importer dans un dossier vide, importer de nouveau ce qu'on a changé ailleurs, le même fichier deux
// fois, un conflit et chacun de ses choix ; les sauvegardes faites à la fin et avant un import, leur
// rotation et leur restauration.
#include "app/Fond.h"
#include "app/Ouverture.h"
#include "data/Base.h"
#include "data/Sauvegardes.h"
#include "echange/EcranExport.h"
#include "echange/EcranImport.h"
#include "echange/EcranSauvegardes.h"
#include "profils/logique/Profils.h"
#include "profils/logique/ReglesCampagne.h"
#include "spellbook/logique/LivreRegle.h"
#include "support/DoubleChoixFichier.h"
#include "support/Doubles.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Avancement.h"
#include "ui/ChoixFichier.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

using namespace quelvane;
using echange::Choix;
using echange::Etat;
using echange::Sorte;
using ui::Reponse;

// Choix is a column type in two data tables below, and QFETCH can only fetch a type that Qt's
// meta-type system knows. The macro specialises a Qt template, so it has to stand at global scope,
// with the full name, before the first use of the type as a test column.
Q_DECLARE_METATYPE(quelvane::echange::Choix)

namespace {

// The tables of Sorts.mdb that the export and import into an empty folder must carry over without
// loss. The comparison loops over this list, so a table left out of it is simply not checked.
const QStringList kTables{QStringLiteral("Magicien"), QStringLiteral("Prêtre"), QStringLiteral("Divinité"),
                          QStringLiteral("Spécialistes"), QStringLiteral("Lanceur")};

// Flattens a table into one string per row, so that two databases can be compared with a single
// QCOMPARE and a failure shows the differing row. SELECT * brings in the columns the tests never
// name, and the rowid order means that rows must also arrive in the same sequence.
QStringList contenuTable(data::Base& base, const QString& table) {
  QStringList lignes;
  // A table name cannot be bound as a parameter, so it is joined to the text of the query;
  // identifiant() prepares it, which matters here because several names carry accents.
  base.parcourir(QStringLiteral("SELECT * FROM ") + data::Base::identifiant(table) + QStringLiteral(" ORDER BY rowid"), {},
                 [&](const QVariantList& v) {
                   QStringList champs;
                   // NULL gets its own mark because toString() on a null value gives an empty
                   // string: without it, a column that was NULL at the source and empty after the
                   // import would pass as equal.
                   for (const QVariant& x : v) champs << (x.isNull() ? QStringLiteral("<nul>") : x.toString());
                   lignes << champs.join(u'|');
                 });
  return lignes;
}

// Fills the five tables straight through SQL, before the frame opens the folder. Later tests count
// on these exact rows: three wizard spells, with « Boule de feu » at a range of '10 m + 10
// m/niveau', so a row added here shifts counts such as 3, 4 and 2 further down. The database
// handle is local and is released on return.
void remplir(const QString& dossierProgramme) {
  auto sorts = data::Base::ouvrir(dossierProgramme + QStringLiteral("/BDonnées/Sorts.mdb"));
  sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole, \"Portée\", Compo) VALUES "
                                 "('Projectile magique', 1, 'Evocation', '60 m + 10 m/niveau', 'V, S'), "
                                 "('Boule de feu', 3, 'Evocation', '10 m + 10 m/niveau', 'V, S, M'), "
                                 "('Charme-personne', 1, 'Enchantement/Charme', '120 m', 'V, S')"));
  sorts->executer(QStringLiteral("INSERT INTO \"Prêtre\" (Sort, Niveau, \"Sphère\", \"Portée\", Dieux) VALUES "
                                 "('Soins des blessures légères', 1, 'Soins', 'Toucher', '0'), "
                                 "('Bénédiction', 1, 'Tout', '60 m', '0')"));
  sorts->executer(QStringLiteral("INSERT INTO \"Divinité\" (NomDiv, Al, Pant, Zones) VALUES "
                                 "('Dieu des essais', 'LB', 'Maison', 'Soleil'), ('Déesse des tables', 'N', 'Maison', 'Lune')"));
  sorts->executer(QStringLiteral("INSERT INTO \"Spécialistes\" (NomDiv, \"NomSpéc\", SMaj, SMin) VALUES "
                                 "('Dieu des essais', 'Gardien', 'Soins', 'Tout')"));
  sorts->executer(QStringLiteral("INSERT INTO Lanceur (Lanceur, SMaj, SMin) VALUES ('Druide', 'Tout', 'Soins')"));
}

// The tables of Joueur.mdb that must come out equal on both sides. LivreEnCours is left out on
// purpose: the current book does not travel, and its test checks that this table stays empty at
// the destination.
const QStringList kTablesProfils{QStringLiteral("Profil"),       QStringLiteral("SortManque"), QStringLiteral("Ensemble"),
                                 QStringLiteral("EnsembleSort"), QStringLiteral("Jour"),       QStringLiteral("ProprietaireLivre"),
                                 QStringLiteral("RegleCampagne")};

// Sets three fields and leaves the rest at their defaults, the uid included: callers read the uid
// after ajouter() has accepted the profile, not before.
profils::Profil profilMage(const QString& nom, int niveau, int intelligence) {
  profils::Profil p;
  p.nom = nom;
  p.niveau = niveau;
  p.intelligence = intelligence;
  return p;
}

// Les profils d'une table : un magicien qui a manqué deux sorts (l'un est dans le fichier, l'autre
// non), une illusionniste avec son jour en cours, un ensemble nommé et un livre sauvegardé à elle, un
// prêtre d'une divinité que les autres dossiers n'ont pas ; les règles de la campagne choisies.
void remplirProfils(const QString& dossierProgramme) {
  // Both databases are opened directly here, so this has to run before a frame opens the same
  // folder, and after remplir() when the test needs « Boule de feu » to exist as a spell.
  auto joueur = data::Base::ouvrir(dossierProgramme + QStringLiteral("/BDonnées/Joueur.mdb"));
  auto sorts = data::Base::ouvrir(dossierProgramme + QStringLiteral("/BDonnées/Sorts.mdb"));
  profils::Profils liste(*joueur, *sorts);
  profils::Profil aldric = profilMage(QStringLiteral("Aldric"), 5, 16);
  profils::Profil vaelis = profilMage(QStringLiteral("Vaëlis"), 9, 17);
  vaelis.classe = profils::Classe::Specialiste;
  vaelis.ecole = QStringLiteral("Illusion");
  vaelis.notes = QStringLiteral("Élève de Tenser");
  // ajouter() returns something that tests true when it refuses. qFatal stops the whole run,
  // because a QVERIFY in a free function would merely return from it and leave the caller working
  // on half-filled data.
  if (liste.ajouter(aldric) || liste.ajouter(vaelis)) qFatal("profil refusé");
  spellbook::noterSortManque(*joueur, aldric, QStringLiteral("Boule de feu"));
  spellbook::noterSortManque(*joueur, aldric, QStringLiteral("Sort d'une autre table"));
  // Written in SQL with a fixed uid. The doubled quote is SQL's escape, so the stored name is
  // "Dieu d'ailleurs"; remplir() creates no such deity, which makes this a reference the import
  // has to keep by name although nothing matches it.
  joueur->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Lanceur, Divinite, Niveau, Sagesse) VALUES "
                                  "('pretre-anselme', 'Frère Anselme', 'Prêtre', 'Druide', 'Dieu d''ailleurs', 5, 15)"));
  // ?1 appears in both rows and is bound once. One spell is marked as cast and the other is not,
  // so that losing or resetting Lance on the way would show up when the tables are compared.
  joueur->executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) VALUES "
                                  "(?1, 1, 1, 'Charme-personne', 'Enchantement/Charme', 1), (?1, 2, 1, 'Projectile magique', 'Evocation', 0)"),
                   {vaelis.uid});
  joueur->executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES ('ensemble-donjon', ?1, 'Donjon')"), {vaelis.uid});
  joueur->executer(QStringLiteral("INSERT INTO EnsembleSort (Ensemble, Position, Niveau, Sort, Origine) VALUES "
                                  "('ensemble-donjon', 1, 1, 'Projectile magique', 'Evocation'), "
                                  "('ensemble-donjon', 2, 3, 'Boule de feu', 'Evocation')"));
  const QString grimoire = dossierProgramme + QStringLiteral("/Sauve/Grimoire de Vaëlis.mdb");
  // The folder must exist before the copy, since QFile::copy does not create missing directories.
  QDir().mkpath(dossierProgramme + QStringLiteral("/Sauve"));
  QFile::copy(dossierProgramme + QStringLiteral("/BDonnées/Livre.mdb"), grimoire);
  // QFile::copy also copies the permissions of the source file. If that one is read-only, the
  // INSERT just below would fail on the copy, hence the explicit right to write.
  QFile(grimoire).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  data::Base::ouvrir(grimoire)->executer(
      QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES ('Projectile magique', 1, 'Evocation', 1)"));
  // The order matters: the next call receives the name of the saved book but no profile, so the
  // current owner has to be recorded first. This also leaves a row for the book in progress at the
  // source, which the import must not carry over.
  spellbook::fixerProprietaireEnCours(*joueur, vaelis.uid);
  spellbook::noterProprietaireSauve(*joueur, QStringLiteral("Grimoire de Vaëlis"));
  // Two fields are changed from their defaults, and the test of the empty folder expects exactly
  // two differences on the rules entry. Setting a third field here would break that count.
  profils::ReglesCampagne regles;
  regles.jetApprentissage = true;
  regles.accesMineur = profils::AccesMineur::TousNiveaux;
  profils::ecrireReglesCampagne(*joueur, regles);
}

// Le choix d'une fiche de l'aperçu, fait dans sa liste comme le joueur le fait.
void choisirDansLaListe(QTreeWidget* liste, const QString& nom, Choix choix) {
  // The search is recursive because entries sit below group lines in the tree. Exactly one match
  // is required, otherwise the choice could land on another entry with the same name. A failed
  // check returns from this helper alone; the test is marked failed but its caller goes on.
  const auto trouvees = liste->findItems(nom, Qt::MatchExactly | Qt::MatchRecursive);
  QCOMPARE(trouvees.size(), 1);
  auto* boite = qobject_cast<QComboBox*>(liste->itemWidget(trouvees.first(), 2));
  QVERIFY(boite);
  // The rank is looked up by the value stored with the item and not by its label. Rank -1 means
  // that the choice is not offered for this entry, which fails the test before anything is
  // selected.
  const int rang = boite->findData(int(choix));
  QVERIFY(rang >= 0);
  boite->setCurrentIndex(rang);
  // setCurrentIndex changes what the list shows, but Qt sends activated only when a user picks an
  // item. The test emits it by hand, as otherwise the code listening to that signal would never
  // learn of the choice.
  emit boite->activated(rang);
}

}  // namespace

// Drives the real screens through the frame, with doubles in place of the message boxes and the
// file dialog. Each test builds its own temporary program folders and switches between them with
// ouvrirCadre(); one frame is open at a time, and ui::etat() speaks of the folder opened last.
// Answers are queued before the click that needs them, because the action and its boxes run inside
// that click. The doubles are rebuilt for each test and each data row.
class TestEcransEchange : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ServicesEcransDeTest> services_;
  // Stands in for the file dialog: reponse is the path given back when exporting, ouverture the
  // one given back when importing. Both must be set before the screen asks.
  std::unique_ptr<test::DoubleChoixFichier> choix_;
  // Null until the first ouvrirCadre() of a test and again after fermerCadre(). Pointers to
  // screens obtained under one frame should not be used once another has been opened.
  std::unique_ptr<app::Fond> fond_;
  // Exchange files live outside the program folders, so that they survive the change from one
  // folder to the other. The directory lasts as long as the test object, not one test: names such
  // as "conflit.json" come back from row to row and are overwritten.
  QTemporaryDir fichiers_;

  // A reference into services_, so it is valid between init() and cleanup() and must not be kept
  // longer.
  test::DoubleMessages& messages() { return services_->services.messages; }

  // Le cadre sur le dossier donné, ses bases ouvertes par « &Commencer ».
  void ouvrirCadre(const QString& dossier) {
    // The program folder and the open databases are shared state. The previous frame and its
    // databases are therefore released before the folder changes, and the new folder is set before
    // the frame is built. On the first call of a test there is no frame yet, and fermerCadre()
    // copes with that.
    fermerCadre();
    ui::fixerDossierProgramme(dossier);
    fond_ = std::make_unique<app::Fond>();
    fond_->show();
    fond_->commencer();
    QVERIFY(ui::etat().donnees.ouvertes());
  }
  void fermerCadre() {
    // The frame goes first and the databases after it, so that no screen outlives the databases it
    // shows. Resetting an empty pointer does nothing, which is why cleanup() may call this in any
    // situation.
    fond_.reset();
    app::fermerBases();
  }
  // Gives false for a null screen, a missing button or a disabled one, so callers can pass a
  // pointer they have not checked and let QVERIFY report it. The click is a real mouse event on
  // the button, and its handlers have run by the time this returns.
  static bool cliquer(QWidget* ecran, const QString& nom) {
    auto* b = ecran ? ecran->findChild<QToolButton*>(nom) : nullptr;
    if (!b || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }

  // « Exporter… », toutes les données, vers ce fichier.
  void exporterTout(const QString& chemin) {
    // The scope of the export is left as the screen proposes it, which here means all the data;
    // the test that exports one profile has to pick another option itself.
    fond_->ouvrirExport();
    auto* ecran = ui::Ecrans::charge<echange::EcranExport>(ui::NomEcran::Exporter);
    QVERIFY(ecran && ecran->estAffiche());
    // The path and the answer to the final box are set first because the click does not return
    // until the export has ended. The checks after it can then read the last box and the file
    // without waiting.
    choix_->reponse = chemin;
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CExporter")));
    QCOMPARE(messages().derniere().icone, ui::Icone::Information);
    QVERIFY(QFile::exists(chemin));
    ecran->fermer();
  }
  // « Importer… » de ce fichier : l'écran de l'aperçu.
  echange::EcranImport* ouvrirImport(const QString& chemin) {
    // Returns null when there is no preview, as with a refused file, and not just when the screen
    // is missing. A test that wants the screen after a refusal has to ask ui::Ecrans for it again.
    choix_->ouverture = chemin;
    fond_->ouvrirImport();
    auto* ecran = ui::Ecrans::charge<echange::EcranImport>(ui::NomEcran::Importer);
    return ecran && ecran->apercu() ? ecran : nullptr;
  }
  // « Importer » : la sauvegarde, puis l'écriture, puis la boîte du bilan.
  void importer(echange::EcranImport* ecran) {
    // A null screen is accepted: cliquer() gives false and QVERIFY fails instead of crashing,
    // which lets allerEtRetour() pass the result of ouvrirImport() straight in. This helper
    // expects a real import; a run with nothing to write ends on « Rien à importer » and would
    // fail here.
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CImporter")));
    QVERIFY2(messages().derniere().texte.startsWith(QStringLiteral("Import terminé")), qPrintable(messages().derniere().texte));
  }
  // Tests compare this count with the total number of entries to say that the whole preview is in
  // one state, without fixing how many entries the file holds.
  static int compter(const echange::Apercu& apercu, Etat etat) {
    return int(std::count_if(apercu.entrees.begin(), apercu.entrees.end(), [&](const auto& e) { return e.etat == etat; }));
  }
  // Builds the path alone; no file is created by this call.
  QString nouveauFichier(const QString& nom) const { return fichiers_.filePath(nom); }
  // La fiche de ce nom choisie dans l'aperçu : la liste de ses champs, l'ancien et le nouveau côte à côte.
  static QTreeWidget* champsDe(echange::EcranImport* ecran, const QString& nom) {
    // Selecting the line is what fills the list of differences, so the list returned describes
    // this entry until the selection changes. Anything but a single match gives null, which the
    // callers check.
    auto* liste = ecran->findChild<QTreeWidget*>(QStringLiteral("LAperçu"));
    const auto trouvees = liste->findItems(nom, Qt::MatchExactly | Qt::MatchRecursive);
    if (trouvees.size() != 1) return nullptr;
    liste->setCurrentItem(trouvees.first());
    return ecran->findChild<QTreeWidget*>(QStringLiteral("LDifférences"));
  }
  // Tout exporté d'ici, importé ailleurs, changé là-bas puis exporté de nouveau : le fichier du retour,
  // le cadre rouvert ici.
  QString allerEtRetour(const test::ProgrammeDeTest& ici, const test::ProgrammeDeTest& ailleurs,
                        const std::function<void()>& changerAilleurs) {
    // The first export and its import share the identifiers between both folders. That is why the
    // file brought back is recognised as changes to known entries: without this first leg, the
    // same names would arrive under other identifiers and show up as conflicts. The frame is left
    // open on the first folder, ready for ouvrirImport() with the returned path.
    ouvrirCadre(ici.chemin());
    const QString premier = nouveauFichier(QStringLiteral("ici.json"));
    exporterTout(premier);
    ouvrirCadre(ailleurs.chemin());
    importer(ouvrirImport(premier));
    // Called while the frame is open on the other folder, so ui::etat().donnees inside the
    // callback means the databases over there. Running it later would change the wrong side.
    changerAilleurs();
    const QString retour = nouveauFichier(QStringLiteral("ailleurs.json"));
    exporterTout(retour);
    ouvrirCadre(ici.chemin());
    return retour;
  }

 private slots:
  // Qt Test calls this before each test function and each data row, so answers queued by one case
  // cannot be consumed by the next.
  void init() {
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    choix_ = std::make_unique<test::DoubleChoixFichier>();
  }
  void cleanup() {
    ui::Avancement::annulerApres(-1);  // un arrêt demandé et jamais servi ne gagne pas l'essai suivant
    // La fin du programme sauvegarde : rien à répondre, mais aucune boîte inattendue non plus.
    fermerCadre();
    // The doubles are destroyed after the frame, so that a box raised while it closes still finds
    // the message double in place.
    choix_.reset();
    services_.reset();
  }

  void toutExporteEtImporteDansUnDossierVide() {
    test::ProgrammeDeTest source;
    remplir(source.chemin());
    test::ProgrammeDeTest vide;
    ouvrirCadre(source.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("tout.json"));
    exporterTout(fichier);
    ouvrirCadre(vide.chemin());
    echange::EcranImport* ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    // In an empty folder nothing can match, so the number of new entries must equal the number of
    // entries.
    QCOMPARE(compter(*ecran->apercu(), Etat::Nouveau), int(ecran->apercu()->entrees.size()));
    // L'aperçu montre chaque sorte et son groupe de nouvelles.
    auto* liste = ecran->findChild<QTreeWidget*>(QStringLiteral("LAperçu"));
    // Five kinds at the top level, one for each table that remplir() fills. No profile was created
    // at the source, so no profile kind appears.
    QCOMPARE(liste->topLevelItemCount(), 5);
    importer(ecran);
    // The screens are closed before both files are opened directly for reading, so the comparison
    // looks at what was really written and not at what an open session still holds.
    fermerCadre();
    auto a = data::Base::ouvrir(source.fichier(QStringLiteral("BDonnées/Sorts.mdb")), data::Base::Acces::Lecture);
    auto b = data::Base::ouvrir(vide.fichier(QStringLiteral("BDonnées/Sorts.mdb")), data::Base::Acces::Lecture);
    for (const QString& table : kTables) QCOMPARE(contenuTable(*b, table), contenuTable(*a, table));
    // Une sauvegarde avant l'import, de l'état vide.
    const QList<data::InfoSauvegarde> faites = data::listeSauvegardes(vide.chemin());
    QVERIFY(!faites.isEmpty());
    // The list runs from newest to oldest, so last() is the earliest backup. It counts 0 wizard
    // spells while the folder now has three, which proves that it was taken before the writing and
    // not after.
    QCOMPARE(faites.last().sortsMage, 0);
  }

  void changementsDAilleursReconnusPuisRienLaSecondeFois() {
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    test::ProgrammeDeTest ailleurs;
    const QString retour = allerEtRetour(ici, ailleurs, [] {
      // Ailleurs, un sort et une divinité changent ; le reste ne bouge pas.
      ui::etat().donnees.baseSorts().executer(
          QStringLiteral("UPDATE Magicien SET \"Portée\" = '20 m' WHERE Sort = 'Boule de feu'"));
      ui::etat().donnees.baseSorts().executer(
          QStringLiteral("UPDATE \"Divinité\" SET Zones = 'Soleil, Aube' WHERE NomDiv = 'Dieu des essais'"));
    });
    echange::EcranImport* ecran = ouvrirImport(retour);
    QVERIFY(ecran);
    // Two updates were made over there, hence two changed entries. No new one and no conflict: the
    // untouched entries are recognised by their identifiers and come back as identical.
    QCOMPARE(compter(*ecran->apercu(), Etat::Change), 2);
    QCOMPARE(compter(*ecran->apercu(), Etat::Nouveau), 0);
    QCOMPARE(compter(*ecran->apercu(), Etat::Conflit), 0);
    // Gathers each difference as field=old>new under the name of its entry. Comparing whole lists
    // also catches a difference too many: « Boule de feu (Evocation) » must give the single text
    // "Portée=10 m + 10 m/niveau>20 m", not just contain it.
    QMap<QString, QStringList> vus;
    for (const echange::Entree& e : ecran->apercu()->entrees)
      if (e.etat == Etat::Change)
        for (const echange::Difference& d : e.differences) vus[e.fiche.nom()] << d.champ + u'=' + d.ancien + u'>' + d.nouveau;
    QCOMPARE(vus.value(QStringLiteral("Boule de feu (Evocation)")), QStringList{QStringLiteral("Portée=10 m + 10 m/niveau>20 m")});
    QCOMPARE(vus.value(QStringLiteral("Dieu des essais")), QStringList{QStringLiteral("Zones=Soleil>Soleil, Aube")});
    // La fiche choisie montre ses champs, l'ancien et le nouveau côte à côte.
    QTreeWidget* differences = champsDe(ecran, QStringLiteral("Boule de feu (Evocation)"));
    QVERIFY(differences);
    QCOMPARE(differences->topLevelItemCount(), 1);
    QCOMPARE(differences->topLevelItem(0)->text(2), QStringLiteral("20 m"));
    importer(ecran);
    QCOMPARE(ui::etat().donnees.baseSorts()
                 .valeur(QStringLiteral("SELECT \"Portée\" FROM Magicien WHERE Sort = 'Boule de feu'"))
                 .toString(),
             QStringLiteral("20 m"));
    QCOMPARE(ui::etat().donnees.baseSorts()
                 .valeur(QStringLiteral("SELECT Zones FROM \"Divinité\" WHERE NomDiv = 'Dieu des essais'"))
                 .toString(),
             QStringLiteral("Soleil, Aube"));
    // Still the three spells of remplir(): the changed spell was updated in its own row and not
    // added beside the old one.
    QCOMPARE(ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 3);
    ecran->fermer();

    // Le même fichier de nouveau : tout est identique, rien à écrire.
    ecran = ouvrirImport(retour);
    QVERIFY(ecran);
    QCOMPARE(compter(*ecran->apercu(), Etat::Identique), int(ecran->apercu()->entrees.size()));
    QVERIFY(ecran->apercu()->sansEffet());
    // Counted before the click, to show below that an import with nothing to write does not make a
    // backup either. Otherwise, repeating the same import would push useful backups out of the
    // rotation.
    const int sauvegardes = int(data::listeSauvegardes(ici.chemin()).size());
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CImporter")));
    QVERIFY(messages().derniere().texte.startsWith(QStringLiteral("Rien à importer")));
    QCOMPARE(int(data::listeSauvegardes(ici.chemin()).size()), sauvegardes);
  }

  // Ranges are listed in rowid order: the local spell comes first and the imported copy second.
  // One range means that the table still has one such spell, whether kept, replaced or left alone
  // by a refused import; two mean that the copy was added.
  void unConflitEtChacunDeSesChoix_data() {
    QTest::addColumn<Choix>("choix");
    QTest::addColumn<QStringList>("portees");  // les portées de « Boule de feu… » après l'import
    QTest::addColumn<QString>("nomTape");      // nul : le nom proposé est gardé
    const QString ici = QStringLiteral("10 m + 10 m/niveau");
    QTest::newRow("garder la mienne") << Choix::Garder << QStringList{ici} << QString();
    QTest::newRow("remplacer") << Choix::Remplacer << QStringList{QStringLiteral("1 km")} << QString();
    QTest::newRow("sous un autre nom") << Choix::Renommer << QStringList{ici, QStringLiteral("1 km")} << QString();
    QTest::newRow("sous un nom tapé") << Choix::Renommer << QStringList{ici, QStringLiteral("1 km")}
                                      << QStringLiteral("Boule de feu de Vaëlis");
    QTest::newRow("sous un nom vide : refusé") << Choix::Renommer << QStringList{ici} << QStringLiteral("");
    // 0xD800 is half of a UTF-16 surrogate pair. Alone it is not a valid character and has no
    // UTF-8 form, so a name containing it could not be written and read back unchanged.
    QTest::newRow("sous un nom abîmé : refusé") << Choix::Renommer << QStringList{ici}
                                                << QStringLiteral("Boule ") + QChar(0xD800);
  }
  void unConflitEtChacunDeSesChoix() {
    QFETCH(Choix, choix);
    QFETCH(QStringList, portees);
    QFETCH(QString, nomTape);
    // Deux dossiers qui ont chacun fait leur « Boule de feu » : même nom, même école, deux identifiants.
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    test::ProgrammeDeTest ailleurs;
    {
      // The block closes this database before the frame opens the same folder. The folder holds
      // this one spell, so the preview later has one entry and one conflict.
      auto sorts = data::Base::ouvrir(ailleurs.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
      sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole, \"Portée\") VALUES "
                                     "('Boule de feu', 3, 'Evocation', '1 km')"));
    }
    ouvrirCadre(ici.chemin());
    // The file itself is not used again. The export is run for its effect on the local spell,
    // which must have an identifier of its own for the other one to count as a conflict and not as
    // the same spell modified.
    exporterTout(nouveauFichier(QStringLiteral("pour les identifiants.json")));  // ici, la fiche a son identifiant
    ouvrirCadre(ailleurs.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("conflit.json"));
    exporterTout(fichier);
    ouvrirCadre(ici.chemin());
    echange::EcranImport* ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    QCOMPARE(compter(*ecran->apercu(), Etat::Conflit), 1);
    // Le choix du groupe « En conflit », comme le joueur le fait dans sa liste.
    auto* liste = ecran->findChild<QTreeWidget*>(QStringLiteral("LAperçu"));
    QTreeWidgetItem* groupe = nullptr;
    // The label of a group starts with the text of its state but may go on after it, hence
    // startsWith. The walk covers the whole tree because groups sit below the line of their kind.
    for (QTreeWidgetItemIterator it(liste); *it; ++it)
      if ((*it)->text(0).startsWith(echange::texteEtat(Etat::Conflit))) groupe = *it;
    QVERIFY(groupe);
    auto* choixGroupe = qobject_cast<QComboBox*>(liste->itemWidget(groupe, 2));
    QVERIFY(choixGroupe);
    const int rang = choixGroupe->findData(int(choix));
    QVERIFY(rang >= 0);
    choixGroupe->setCurrentIndex(rang);
    emit choixGroupe->activated(rang);
    // The choice was made on the group line, yet it is read on the entry: this checks that a group
    // passes its choice down. front() is enough because the file contains a single entry.
    QCOMPARE(ecran->apercu()->entrees.front().choix, choix);
    // isNull and not isEmpty: Qt treats a null string as empty too, and here null means that the
    // player types nothing and keeps the proposed name.
    if (!nomTape.isNull()) {
      // Le joueur choisit la fiche et tape le nom sous lequel l'importer.
      liste->setCurrentItem(groupe->child(0));
      auto* autreNom = ecran->findChild<QLineEdit*>(QStringLiteral("TAutreNom"));
      QVERIFY(autreNom->isEnabled());
      autreNom->setText(nomTape);
      // setText does not send editingFinished, which Qt emits when Enter is pressed or the field
      // loses focus. The test sends it in place of the player.
      emit autreNom->editingFinished();
    }
    // Deduced from the row instead of having a column of its own: a name was typed, yet a single
    // range is expected. For « sous un nom tapé » two ranges are expected, so refuse is false; for
    // the two refused names there is one, so it is true. A new row must respect this link.
    const bool refuse = !nomTape.isNull() && portees.size() == 1;
    if (refuse) {
      const int sauvegardes = int(data::listeSauvegardes(ici.chemin()).size());
      messages().repondre(Reponse::Ok);
      QVERIFY(cliquer(ecran, QStringLiteral("CImporter")));
      QVERIFY2(messages().derniere().texte.contains(QStringLiteral("Rien n'a été importé")),
               qPrintable(messages().derniere().texte));
      QVERIFY(messages().derniere().texte.contains(QStringLiteral("Boule de feu (Evocation)")));
      // Ni sauvegarde ni écriture pour un import refusé.
      QCOMPARE(int(data::listeSauvegardes(ici.chemin()).size()), sauvegardes);
    } else if (choix == Choix::Garder) {
      // The only entry of the file is kept as it is here, so nothing remains to write. importer()
      // cannot be used, since it waits for « Import terminé ».
      messages().repondre(Reponse::Ok);
      QVERIFY(cliquer(ecran, QStringLiteral("CImporter")));
      QVERIFY(messages().derniere().texte.startsWith(QStringLiteral("Rien à importer")));
    } else {
      importer(ecran);
    }
    // The LIKE also finds a renamed copy, whatever was added after « Boule de feu », so the
    // proposed name need not be known here. Sorting by rowid gives the order in which the expected
    // ranges are written.
    QStringList trouvees;
    ui::etat().donnees.baseSorts().parcourir(
        QStringLiteral("SELECT \"Portée\" FROM Magicien WHERE Sort LIKE 'Boule de feu%' ORDER BY rowid"), {},
        [&](const QVariantList& v) { trouvees << v.value(0).toString(); });
    QCOMPARE(trouvees, portees);
    // The LIKE above would accept any ending, so the typed name is also checked exactly when the
    // import went through.
    if (!nomTape.isEmpty() && !refuse)
      QCOMPARE(ui::etat().donnees.baseSorts()
                   .valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Sort = ?1"), {nomTape})
                   .toInt(),
               1);
    // Fermer un aperçu pas importé demande confirmation ; Non par défaut, le joueur dit Oui.
    if (refuse) messages().repondre(Reponse::Oui);
    ecran->fermer();
  }

  void lesProfilsEtLeursJoursPassentDansUnDossierVide() {
    test::ProgrammeDeTest source;
    remplir(source.chemin());
    remplirProfils(source.chemin());
    test::ProgrammeDeTest vide;
    ouvrirCadre(source.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("tout.json"));
    exporterTout(fichier);
    // Le sort manqué qui est dans le fichier y est cité par son identifiant ; l'autre, par son nom.
    const auto document = nlohmann::json::parse(test::contenuFichier(fichier).toStdString());
    // The first profile in the file is Aldric, the one who has missed two spells. Comparing the
    // two booleans with != demands that exactly one spell has uidSort, without depending on their
    // order.
    const auto& manques = document["profils"][0]["sortsManques"];
    QCOMPARE(manques.size(), std::size_t{2});
    QVERIFY(manques[0].contains("uidSort") != manques[1].contains("uidSort"));

    ouvrirCadre(vide.chemin());
    echange::EcranImport* ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    // Les règles d'ici (celles par défaut) diffèrent : montrées, gardées tant que le joueur ne choisit pas.
    const auto regles = std::find_if(ecran->apercu()->entrees.begin(), ecran->apercu()->entrees.end(),
                                     [](const echange::Entree& e) { return e.fiche.sorte == Sorte::Regles; });
    QVERIFY(regles != ecran->apercu()->entrees.end());
    QCOMPARE(regles->etat, Etat::Change);
    QCOMPARE(regles->choix, Choix::Garder);
    QCOMPARE(regles->differences.size(), 2);
    // The entry of the rules is the one that is not new, since an empty folder already has its
    // default rules; hence the total minus one.
    QCOMPARE(compter(*ecran->apercu(), Etat::Nouveau), int(ecran->apercu()->entrees.size()) - 1);
    choisirDansLaListe(ecran->findChild<QTreeWidget*>(QStringLiteral("LAperçu")), regles->fiche.nom(), Choix::Remplacer);
    importer(ecran);
    fermerCadre();
    auto a = data::Base::ouvrir(source.fichier(QStringLiteral("BDonnées/Joueur.mdb")), data::Base::Acces::Lecture);
    auto b = data::Base::ouvrir(vide.fichier(QStringLiteral("BDonnées/Joueur.mdb")), data::Base::Acces::Lecture);
    for (const QString& table : kTablesProfils) QCOMPARE(contenuTable(*b, table), contenuTable(*a, table));
    // Two empty tables would also compare equal in the loop above. This makes sure that the owner
    // of the saved book really arrived.
    QVERIFY(!contenuTable(*b, QStringLiteral("ProprietaireLivre")).isEmpty());
    // Le livre en cours ne voyage pas : son propriétaire ne passe pas sur un livre qui n'est pas le sien.
    QVERIFY(contenuTable(*b, QStringLiteral("LivreEnCours")).isEmpty());
    QCOMPARE(b->valeur(QStringLiteral("SELECT Divinite FROM Profil WHERE Nom = 'Frère Anselme'")).toString(),
             QStringLiteral("Dieu d'ailleurs"));
    // Releases the direct handle on Joueur.mdb before the frame opens the same file again.
    b.reset();

    // Le même fichier une seconde fois : profils, ensembles, jour, propriétaire et règles identiques.
    ouvrirCadre(vide.chemin());
    ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    // The rules count as identical here because « Remplacer » was chosen the first time. Had they
    // been kept, they would still differ and this equality would fail.
    QCOMPARE(compter(*ecran->apercu(), Etat::Identique), int(ecran->apercu()->entrees.size()));
    QVERIFY(ecran->apercu()->sansEffet());
  }

  void lExportDUnProfilNePrendQueLuiEtSesEnsembles() {
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    remplirProfils(ici.chemin());
    ouvrirCadre(ici.chemin());
    fond_->ouvrirExport();
    auto* ecran = ui::Ecrans::charge<echange::EcranExport>(ui::NomEcran::Exporter);
    QVERIFY(ecran);
    auto* option = ecran->findChild<QRadioButton*>(QStringLiteral("OPortée(4)"));
    auto* profils = ecran->findChild<QComboBox*>(QStringLiteral("LProfil"));
    QVERIFY(option && option->isEnabled() && profils);
    // « Tous les profils » d'abord, puis chacun dans l'ordre français des noms.
    QCOMPARE(profils->count(), 4);
    QCOMPARE(profils->itemText(3), QStringLiteral("Vaëlis"));
    option->click();
    profils->setCurrentIndex(3);
    const QString chemin = nouveauFichier(QStringLiteral("Vaëlis.json"));
    choix_->reponse = chemin;
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CExporter")));
    const auto document = nlohmann::json::parse(test::contenuFichier(chemin).toStdString());
    QStringList cles;
    // nlohmann::json keeps the keys of an object sorted by default, so the expected list is
    // alphabetical whatever the order of writing. Comparing the complete list proves that no spell
    // table and no campaign rules slipped into the export of one profile.
    for (auto it = document.begin(); it != document.end(); ++it) cles << QString::fromStdString(it.key());
    QCOMPARE(cles, (QStringList{QStringLiteral("format"), QStringLiteral("jeuxDuJour"), QStringLiteral("profils"),
                                QStringLiteral("version")}));
    QCOMPARE(document["profils"].size(), std::size_t{1});
    QCOMPARE(document["profils"][0]["Nom"].get<std::string>(), std::string("Vaëlis"));
    QCOMPARE(document["jeuxDuJour"][0]["Nom"].get<std::string>(), std::string("Donjon"));
    ecran->fermer();
  }

  void unProfilChangeAilleursEstMontreAvecSesChampsPuisRienLaSecondeFois() {
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    remplirProfils(ici.chemin());
    test::ProgrammeDeTest ailleurs;
    const QString retour = allerEtRetour(ici, ailleurs, [] {
      // Ailleurs, Aldric gagne un niveau (ses sorts manqués peuvent être retentés) et reçoit des notes.
      profils::Profils liste(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts());
      // The name is checked before the edit because the profile is taken by position. A failed
      // check returns from the lambda alone, and the round trip then goes on with an unchanged
      // profile.
      profils::Profil aldric = liste.liste().value(0);
      QCOMPARE(aldric.nom, QStringLiteral("Aldric"));
      aldric.niveau = 6;
      aldric.notes = QStringLiteral("Cape rouge");
      QVERIFY(!liste.modifier(aldric));
    });
    echange::EcranImport* ecran = ouvrirImport(retour);
    QVERIFY(ecran);
    QCOMPARE(compter(*ecran->apercu(), Etat::Change), 1);
    QCOMPARE(compter(*ecran->apercu(), Etat::Nouveau), 0);
    QCOMPARE(compter(*ecran->apercu(), Etat::Conflit), 0);
    // The result of find_if is dereferenced without a test for end(): the count of exactly one
    // changed entry, checked just above, leaves the test early otherwise. Keep that check before
    // this line.
    const echange::Entree& change = *std::find_if(ecran->apercu()->entrees.begin(), ecran->apercu()->entrees.end(),
                                                  [](const echange::Entree& e) { return e.etat == Etat::Change; });
    QCOMPARE(change.fiche.sorte, Sorte::Profil);
    QStringList champs;
    for (const echange::Difference& d : change.differences) champs << d.champ;
    // Two fields were edited, yet three differ: going from level 5 to 6 also cleared the missed
    // spells. The order counts as well, since rows 0, 1 and 2 of the list on screen are read below
    // in this same order.
    QCOMPARE(champs, (QStringList{QStringLiteral("Niveau"), QStringLiteral("Notes"), QStringLiteral("Sorts manqués")}));
    // Côte à côte dans l'écran : le champ vide ici se dit vide.
    QTreeWidget* differences = champsDe(ecran, QStringLiteral("Aldric"));
    QVERIFY(differences);
    QCOMPARE(differences->topLevelItemCount(), 3);
    QCOMPARE(differences->topLevelItem(0)->text(1), QStringLiteral("5"));
    QCOMPARE(differences->topLevelItem(0)->text(2), QStringLiteral("6"));
    QCOMPARE(differences->topLevelItem(1)->text(1), QStringLiteral("(vide)"));
    QCOMPARE(differences->topLevelItem(1)->text(2), QStringLiteral("Cape rouge"));
    QCOMPARE(differences->topLevelItem(2)->text(2), QStringLiteral("(vide)"));
    importer(ecran);
    data::Base& joueur = ui::etat().donnees.baseJoueur();
    QCOMPARE(joueur.valeur(QStringLiteral("SELECT Niveau FROM Profil WHERE Nom = 'Aldric'")).toInt(), 6);
    // The file no longer lists any missed spell for Aldric, so the import must delete the two rows
    // here. An import that only added or updated rows would leave 2.
    QCOMPARE(joueur.valeur(QStringLiteral("SELECT count(*) FROM SortManque")).toInt(), 0);
    ecran->fermer();

    // Le même fichier de nouveau : rien à écrire.
    ecran = ouvrirImport(retour);
    QVERIFY(ecran);
    QCOMPARE(compter(*ecran->apercu(), Etat::Identique), int(ecran->apercu()->entrees.size()));
    QVERIFY(ecran->apercu()->sansEffet());
  }

  // The level tells the two Aldrics apart: 3 for the one from here, 5 for the one in the file.
  // When renaming, both remain, the local one first by rowid and the copy under the name the
  // screen proposes.
  void unProfilEnConflitEtChacunDeSesChoix_data() {
    QTest::addColumn<Choix>("choix");
    QTest::addColumn<QStringList>("profils");  // nom et niveau de chaque profil d'ici après l'import
    QTest::newRow("garder le mien") << Choix::Garder << QStringList{QStringLiteral("Aldric:3")};
    QTest::newRow("remplacer") << Choix::Remplacer << QStringList{QStringLiteral("Aldric:5")};
    QTest::newRow("sous un autre nom") << Choix::Renommer
                                       << QStringList{QStringLiteral("Aldric:3"), QStringLiteral("Aldric (importé):5")};
  }
  void unProfilEnConflitEtChacunDeSesChoix() {
    QFETCH(Choix, choix);
    QFETCH(QStringList, profils);
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    test::ProgrammeDeTest ailleurs;
    remplir(ailleurs.chemin());
    remplirProfils(ailleurs.chemin());
    // Ici, un autre Aldric, avec son jour en cours et son livre.
    QString uidIci;
    {
      auto joueur = data::Base::ouvrir(ici.fichier(QStringLiteral("BDonnées/Joueur.mdb")));
      auto sorts = data::Base::ouvrir(ici.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
      profils::Profil aldric = profilMage(QStringLiteral("Aldric"), 3, 12);
      QVERIFY(!profils::Profils(*joueur, *sorts).ajouter(aldric));
      // Read after ajouter(), which is what gives the profile its uid. It is kept to follow the
      // local profile after the import, even when the choice has removed it.
      uidIci = aldric.uid;
      // A day in progress that exists on this side alone: it must survive « Garder » and «
      // Renommer », and disappear with the replaced profile. The Aldric of the file has none, so a
      // row found later can only be this one.
      joueur->executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine) VALUES (?1, 1, 1, 'Sommeil', 'Enchantement')"),
                       {uidIci});
    }
    ouvrirCadre(ailleurs.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("conflit.json"));
    exporterTout(fichier);
    ouvrirCadre(ici.chemin());
    echange::EcranImport* ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    const auto conflits = ecran->apercu()->groupe(Sorte::Profil, Etat::Conflit);
    QCOMPARE(conflits.size(), std::size_t{1});
    // groupe() gives indexes into entrees, not the entries themselves. The reference points into
    // the preview held by the screen and is used again after the import, so the screen must stay
    // open until the last use of conflit.
    const echange::Entree& conflit = ecran->apercu()->entrees[std::size_t(conflits.front())];
    QCOMPARE(conflit.choix, Choix::Garder);  // rien n'est remplacé sans le choisir
    QCOMPARE(conflit.nomLocal, QStringLiteral("Aldric"));
    choisirDansLaListe(ecran->findChild<QTreeWidget*>(QStringLiteral("LAperçu")), QStringLiteral("Aldric"), choix);
    // importer() suits « Garder » too, unlike in the spell conflict: the file also brings the
    // other two profiles, so there is something to write whatever becomes of Aldric.
    importer(ecran);

    data::Base& joueur = ui::etat().donnees.baseJoueur();
    QStringList trouves;
    joueur.parcourir(QStringLiteral("SELECT Nom, Niveau FROM Profil WHERE Nom LIKE 'Aldric%' ORDER BY rowid"), {},
                     [&](const QVariantList& v) { trouves << v.value(0).toString() + u':' + v.value(1).toString(); });
    QCOMPARE(trouves, profils);
    const QString uidFichier = conflit.fiche.uid;
    const auto compte = [&](const QString& sql, const QString& uid) { return joueur.valeur(sql, {uid}).toInt(); };
    const QString manques = QStringLiteral("SELECT count(*) FROM SortManque WHERE Profil = ?1");
    const QString jour = QStringLiteral("SELECT count(*) FROM Jour WHERE Profil = ?1");
    switch (choix) {
      case Choix::Garder:
        QCOMPARE(compte(jour, uidIci), 1);
        // Counted over the whole table: Aldric is the only profile of the file with missed spells,
        // so a single row here would mean that part of the rejected profile had got in.
        QCOMPARE(joueur.valeur(QStringLiteral("SELECT count(*) FROM SortManque")).toInt(), 0);
        break;
      case Choix::Remplacer:
        // Le profil d'ici prend l'identifiant et tout ce que le fichier apporte ; rien ne reste sous l'ancien.
        QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM Profil WHERE Uid = ?1"), uidIci), 0);
        // The two missed spells follow the profile under the identifier of the file. The day must
        // be gone under both identifiers: the file has none for Aldric, and a row left under the
        // old uid would belong to no profile.
        QCOMPARE(compte(manques, uidFichier), 2);
        QCOMPARE(compte(jour, uidFichier), 0);
        QCOMPARE(compte(jour, uidIci), 0);
        break;
      default: {
        const QString copie =
            joueur.valeur(QStringLiteral("SELECT Uid FROM Profil WHERE Nom = 'Aldric (importé)'")).toString();
        // The copy needs a third identifier. Keeping the one from the file or the local one would
        // make two profiles share what is attached to a uid. Its two missed spells are then looked
        // up under the new uid, and the local day stays where it was.
        QVERIFY(copie != uidFichier && copie != uidIci);
        QCOMPARE(compte(manques, copie), 2);
        QCOMPARE(compte(jour, uidIci), 1);
        break;
      }
    }
    ecran->fermer();
    // Le choix fait, le même fichier n'a plus rien à écrire par défaut.
    ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    QVERIFY(ecran->apercu()->sansEffet());
  }

  // « Annuler » sur la barre d'avancement : l'export n'écrit aucun fichier, l'import arrêté pendant sa
  // sauvegarde n'écrit rien, la restauration arrêtée laisse les données telles quelles.
  void annulerNeLaisseRienAMoitie() {
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    ouvrirCadre(ici.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("annulé.json"));
    fond_->ouvrirExport();
    auto* exporter = ui::Ecrans::charge<echange::EcranExport>(ui::NomEcran::Exporter);
    choix_->reponse = fichier;
    // Armed just before the click, since the export runs entirely inside it. With 0, the stop
    // comes before the export can finish, so no file may exist afterwards.
    ui::Avancement::annulerApres(0);
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(exporter, QStringLiteral("CExporter")));
    QVERIFY2(messages().derniere().texte.startsWith(QStringLiteral("Export annulé")), qPrintable(messages().derniere().texte));
    QVERIFY(!QFile::exists(fichier));
    exporter->fermer();

    test::ProgrammeDeTest ailleurs;
    {
      auto sorts = data::Base::ouvrir(ailleurs.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
      sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole) VALUES ('Sommeil', 1, 'Enchantement')"));
    }
    ouvrirCadre(ailleurs.chemin());
    // Uses the path of the cancelled export, which was left without a file. This normal export
    // succeeds only if the requested stop was spent by the previous one and does not linger.
    exporterTout(fichier);
    ouvrirCadre(ici.chemin());
    echange::EcranImport* import = ouvrirImport(fichier);
    QVERIFY(import);
    // The raw bytes are compared, which is stricter than counting rows: any write to the file,
    // even one undone afterwards, could show.
    const QByteArray avant = test::contenuFichier(ici.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    ui::Avancement::annulerApres(0);
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(import, QStringLiteral("CImporter")));
    QVERIFY2(messages().derniere().texte.contains(QStringLiteral("Rien n'a été importé")), qPrintable(messages().derniere().texte));
    QCOMPARE(test::contenuFichier(ici.fichier(QStringLiteral("BDonnées/Sorts.mdb"))), avant);
    // The stop falls during the backup that comes before the import, so this also checks that an
    // interrupted backup does not appear in the list as a usable one.
    QVERIFY(data::listeSauvegardes(ici.chemin()).isEmpty());
    messages().repondre(Reponse::Oui);  // fermer sans importer
    import->fermer();

    // Une sauvegarde, un sort de plus, puis la restauration arrêtée : le sort ajouté reste.
    QVERIFY(data::sauvegarder(ici.chemin(), 10).reussie());
    // Added after the backup, so the backup does not contain it. If the restoration had gone
    // through, even partly, this spell would be missing at the end.
    ui::etat().donnees.baseSorts().executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole) VALUES ('Lumière', 1, 'Altération')"));
    fond_->ouvrirSauvegardes();
    auto* sauvegardes = ui::Ecrans::charge<echange::EcranSauvegardes>(ui::NomEcran::Sauvegardes);
    QVERIFY(sauvegardes);
    // Two boxes follow one click: the confirmation, then the report. The answers are consumed in
    // this order, so both are queued before the click.
    messages().repondre(Reponse::Oui);
    messages().repondre(Reponse::Ok);
    ui::Avancement::annulerApres(0);
    QVERIFY(cliquer(sauvegardes, QStringLiteral("CRestaurer")));
    QVERIFY2(messages().derniere().texte.startsWith(QStringLiteral("Restauration annulée")), qPrintable(messages().derniere().texte));
    // A restoration that was stopped must still hand back open databases, or the player would be
    // left in front of a frame without data.
    QVERIFY(ui::etat().donnees.ouvertes());
    QCOMPARE(ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Sort = 'Lumière'")).toInt(), 1);
  }

  // Le détail des fautes est l'affaire de la lecture ; l'écran, lui, dit la faute et n'écrit rien.
  void unFichierRefuseNEcritRien_data() {
    // The second column is a fragment the message must contain, not the full text. For the wrong
    // type it is the name of the field, "Ecole": the player must be told which value is at fault,
    // here the number 7 in place of a text.
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("dit");
    QTest::newRow("pas du JSON") << QByteArray("ceci n'est pas un fichier") << QStringLiteral("JSON");
    QTest::newRow("tronqué") << QByteArray("{\"format\": \"quelvane-echange\", \"version\": 1, \"sortsMagicien\": [")
                             << QStringLiteral("tronqué");
    QTest::newRow("version future") << QByteArray("{\"format\": \"quelvane-echange\", \"version\": 99}")
                                    << QStringLiteral("plus récente");
    QTest::newRow("champ de mauvais type")
        << QByteArray("{\"format\": \"quelvane-echange\", \"version\": 1, \"sortsMagicien\": "
                      "[{\"uid\": \"a1\", \"Sort\": \"Sommeil\", \"Ecole\": 7}]}")
        << QStringLiteral("Ecole");
  }
  void unFichierRefuseNEcritRien() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, dit);
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    const QString fichier = nouveauFichier(QStringLiteral("abîmé.json"));
    QVERIFY(test::ecrireFichier(fichier, octets));
    ouvrirCadre(ici.chemin());
    const QByteArray avant = test::contenuFichier(ici.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    messages().repondre(Reponse::Ok);
    QVERIFY(!ouvrirImport(fichier));
    QCOMPARE(messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(messages().derniere().texte.contains(dit) && messages().derniere().texte.contains(QStringLiteral("Rien n'a été écrit")),
             qPrintable(messages().derniere().texte));
    auto* ecran = ui::Ecrans::charge<echange::EcranImport>(ui::NomEcran::Importer);
    QVERIFY(ecran && !ecran->apercu());
    // Two behaviours are accepted: the button is disabled and cliquer() gives false, or the click
    // goes through and opens no box beyond the refusal already shown. In both cases nothing may be
    // written, which the next two checks establish.
    QVERIFY(!cliquer(ecran, QStringLiteral("CImporter")) || messages().boites().size() == 1);
    QCOMPARE(test::contenuFichier(ici.fichier(QStringLiteral("BDonnées/Sorts.mdb"))), avant);
    QVERIFY(data::listeSauvegardes(ici.chemin()).isEmpty());
  }

  void unCsvDeTableurPasseParLeMemeApercu_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    // The literal is cut after \xA9 because a hexadecimal escape in C++ swallows every hex digit
    // that follows: "\xA9e" would be read as one number and not as the end of « é » followed by «
    // e ». The two bytes are « é » in UTF-8.
    const QByteArray lignes = "Sort,Niveau,Ecole,Port\xC3\xA9" "e\r\nSommeil,1,Enchantement,90 m\r\nBoule de feu,3,Evocation,20 m\r\n";
    // EF BB BF is the UTF-8 byte order mark that spreadsheets may put at the start. If it were
    // read as text, the first column would no longer be called "Sort".
    QTest::newRow("csv à virgules avec marque") << QStringLiteral("sorts.csv") << QByteArray("\xEF\xBB\xBF" + lignes);
    // replace() changes the array in place, so it works on a copy of the constant. No cell
    // contains a comma, hence only the separators become semicolons.
    QTest::newRow("txt d'un tableur") << QStringLiteral("sorts.txt") << QByteArray(lignes).replace(',', ';');
  }
  void unCsvDeTableurPasseParLeMemeApercu() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    const QString fichier = nouveauFichier(nom);
    QVERIFY(test::ecrireFichier(fichier, octets));
    ouvrirCadre(ici.chemin());
    echange::EcranImport* ecran = ouvrirImport(fichier);
    QVERIFY(ecran);
    // Sans identifiant, un sort est reconnu par son nom et son école : Boule de feu a changé de portée.
    QCOMPARE(compter(*ecran->apercu(), Etat::Nouveau), 1);
    QCOMPARE(compter(*ecran->apercu(), Etat::Change), 1);
    importer(ecran);
    // The three spells of remplir() plus « Sommeil » make 4: « Boule de feu » was updated in its
    // row, not added a second time.
    QCOMPARE(ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 4);
    QCOMPARE(ui::etat().donnees.baseSorts()
                 .valeur(QStringLiteral("SELECT \"Portée\" FROM Magicien WHERE Sort = 'Boule de feu'"))
                 .toString(),
             QStringLiteral("20 m"));
  }

  void sauvegardesALaFinRotationEtRestauration() {
    test::ProgrammeDeTest ici;
    remplir(ici.chemin());
    ouvrirCadre(ici.chemin());
    // Le réglage sur l'écran : deux sauvegardes gardées.
    fond_->ouvrirSauvegardes();
    auto* ecran = ui::Ecrans::charge<echange::EcranSauvegardes>(ui::NomEcran::Sauvegardes);
    QVERIFY(ecran && ecran->estAffiche());
    auto* gardees = ecran->findChild<QSpinBox*>(QStringLiteral("TGardées"));
    QCOMPARE(gardees->value(), data::kSauvegardesGardeesParDefaut);
    gardees->setValue(2);
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CRéglage")));
    // Read back from the folder and not from the screen, to make sure that the setting was saved
    // where the rotation will look for it.
    QCOMPARE(data::sauvegardesGardees(ici.chemin()), 2);
    ecran->fermer();
    // Trois fins du programme : trois sauvegardes faites, les deux dernières gardées.
    for (int i = 0; i < 3; ++i) {
      // Leaves by the real end of the program, which makes the backup and applies the rotation;
      // fermerCadre() alone would not exercise that path. The frame is opened again at once for
      // the next turn.
      app::quitterProgramme(nullptr);
      ouvrirCadre(ici.chemin());
      QTest::qWait(1100);  // une sauvegarde par seconde au plus porte son propre nom de date
    }
    QCOMPARE(data::listeSauvegardes(ici.chemin()).size(), 2);
    // Une suppression, puis la restauration : le sort est de retour.
    ui::etat().donnees.baseSorts().executer(QStringLiteral("DELETE FROM Magicien WHERE Sort = 'Boule de feu'"));
    fond_->ouvrirSauvegardes();
    ecran = ui::Ecrans::charge<echange::EcranSauvegardes>(ui::NomEcran::Sauvegardes);
    auto* liste = ecran->findChild<QTreeWidget*>(QStringLiteral("LSauvegardes"));
    QCOMPARE(liste->topLevelItemCount(), 2);
    // Column 1 shows the number of wizard spells in the backup: 3, since the deletion just above
    // came after the last backup. The live table has 2 at this point, which tells the two states
    // apart.
    QCOMPARE(liste->topLevelItem(0)->text(1), QStringLiteral("3"));
    // Non (le défaut) : rien ne change.
    messages().repondre(Reponse::Non);
    QVERIFY(cliquer(ecran, QStringLiteral("CRestaurer")));
    // The box must propose Non by default, so that a player who presses Enter without reading does
    // not overwrite the current data.
    QCOMPARE(messages().derniere().defaut, Reponse::Non);
    QCOMPARE(ui::etat().donnees.baseSorts().valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 2);
    // Oui for the confirmation, then Ok for the report, queued in the order in which the boxes
    // appear.
    messages().repondre(Reponse::Oui);
    messages().repondre(Reponse::Ok);
    QVERIFY(cliquer(ecran, QStringLiteral("CRestaurer")));
    QVERIFY(ui::etat().donnees.ouvertes());
    QVERIFY2(messages().derniere().texte.startsWith(QStringLiteral("Vos données ont été restaurées")),
             qPrintable(messages().derniere().texte));
    QCOMPARE(ui::etat().donnees.baseSorts()
                 .valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Sort = 'Boule de feu'"))
                 .toInt(),
             1);
    // L'état remplacé est gardé lui-même, sans faire partir celle qu'on a restaurée.
    const QList<data::InfoSauvegarde> apres = data::listeSauvegardes(ici.chemin());
    QVERIFY(!apres.isEmpty());
    // The newest backup comes first and counts 2 wizard spells: it is the state after the
    // deletion, saved just before being replaced. A 3 here would mean that it was taken after the
    // restoration, too late to go back.
    QCOMPARE(apres.first().sortsMage, 2);
  }
};

// Supplies the main function that runs this class. The class with Q_OBJECT is defined in a .cpp,
// so its generated moc code has to be included after the definition, as the last line does.
QUELVANE_TEST_MAIN(TestEcransEchange)

#include "test_ecrans_echange.moc"
