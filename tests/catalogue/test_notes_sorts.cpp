// Les notes du joueur sur un sort : rangées dans Joueur.mdb sous l'identifiant durable de la fiche, elles
// suivent le sort renommé par sa fiche et le compactage de Sorts.mdb, la recherche les trouve, le CSV les
// exporte, et la suppression du sort les emporte.
#include "app/EcransConnus.h"
#include "catalogue/BancSorts.h"
#include "catalogue/logique/CartesSorts.h"
#include "catalogue/logique/NotesFiche.h"
#include "catalogue/logique/RechercheAvis.h"
#include "catalogue/logique/RechercheExport.h"
#include "data/NotesSorts.h"
#include "data/cartes/Sources.h"

#include <QLabel>

using namespace quelvane;
using catalogue::GenreSort;
using test::BancSorts;
using test::ligneSort;
using ui::Reponse;

// Drives the spell screens through a test bench, then checks what reaches the two databases, the
// search index, the CSV export, the cards and the printed sheet. Each test gets a new bench from
// init, and the helpers reach its databases through ui::etat(). Answers to message boxes are
// queued before the click that brings the boxes up. The search index is shared between tests, so
// cleanup drops it before the bench is destroyed.
Q_DECLARE_METATYPE(GenreSort)

class TestNotesSorts : public QObject {
  Q_OBJECT

  std::unique_ptr<BancSorts> banc_;

  // Asked of ui::etat() at each call and not kept in a member, so no reference outlives the bench
  // that init replaces.
  data::Base& joueur() { return ui::etat().donnees.baseJoueur(); }
  // Works in two steps: the row number gives the durable key in Sorts.mdb, then the key gives the
  // note in Joueur.mdb. A missing row returns a marker text, so it cannot pass for a spell whose
  // note is empty.
  QString noteDeLigne(GenreSort genre, qint64 ligne) {
    const auto cle = catalogue::cleDeLigne(ui::etat().donnees.baseSorts(), genre, ligne);
    return cle ? data::NotesSorts(joueur()).note(catalogue::genreIdentite(genre), *cle) : QStringLiteral("<pas de ligne>");
  }
  // Returns the first row with exactly this name, or -1 if there is none. The name must be unique
  // in the table for the answer to mean anything, so it is used for the renamed spell and not for
  // the two that share a name.
  qint64 ligneDuNom(GenreSort genre, const QString& nom) {
    for (const QVariantMap& l : banc_->lignes(genre))
      if (l.value(QStringLiteral("Sort")).toString() == nom) return l.value(QStringLiteral("rowid")).toLongLong();
    return -1;
  }
  // Returns positions in the shared index, not row numbers; IndexRecherche::sort turns a position
  // back into a spell.
  std::vector<int> trouves(const QString& tape, bool texteIntegral) {
    auto& partage = catalogue::IndexPartage::instance();
    partage.preparer(ui::etat().donnees.baseSorts());
    // The index is read only once its preparation has ended; otherwise the result would depend on
    // timing.
    partage.attendre();
    const catalogue::IndexRecherche* index = partage.index();
    // A missing index gives the same empty list as a search without a match. The tests that expect
    // an empty list therefore also run a search that must succeed.
    if (!index) return {};
    catalogue::FiltresRecherche filtres;
    filtres.texteIntegral = texteIntegral;
    return index->chercher(tape, filtres);
  }

 private slots:
  void init() { banc_ = std::make_unique<BancSorts>(); }
  void cleanup() {
    // The index was prepared from the bench's Sorts.mdb, so it is forgotten while that database
    // still exists. Left in place, it would carry one test's spells into the next.
    catalogue::IndexPartage::instance().oublier();
    banc_.reset();
    app::enregistrerEcrans();
  }

  void laNoteSuitLeSortDeLaFicheAuCompactageEtJusquALaSuppression_data() {
    // The enum can be a test column because Q_DECLARE_METATYPE makes it storable in a QVariant.
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("Mages") << GenreSort::Mage;
    QTest::newRow("Prêtres") << GenreSort::Pretre;
  }
  // One long scenario in which each stage starts from the state left by the one before: note
  // saved, spell renamed, rows renumbered, then search, export, cards, print and deletion. Moving
  // a stage changes what the later ones prove.
  void laNoteSuitLeSortDeLaFicheAuCompactageEtJusquALaSuppression() {
    QFETCH(GenreSort, genre);
    // Des lignes devant le sort, dont on supprimera la moitié : le compactage renumérote les suivantes.
    for (int i = 0; i < 40; ++i)
      banc_->inserer(genre, ligneSort(genre, QStringLiteral("Remplissage %1").arg(i), 1.0, QStringLiteral("Divination")));
    // In a table that starts empty, the fillers take rows 1 to 40 and this spell row 41.
    const qint64 ligne = banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Evocation"),
                                                          {{QStringLiteral("Portée"), QStringLiteral("10 m")}}));
    // Le même nom dans une autre école est une autre fiche : sa note (aucune) ne se mêle pas.
    const qint64 autre = banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Altération")));
    catalogue::NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    const QString note = QStringLiteral("Règle de notre table : la boule rebondit « deux fois » ;\nsalamandre-zéphyr.");
    // Tapée dans la boîte des notes de la fiche, enregistrée avec le sort.
    QPointer<catalogue::FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(catalogue::kBoiteNotes), QString());
    BancSorts::taper(fiche, catalogue::kBoiteNotes, note);
    // The answer must already be waiting when the click below saves the sheet and its message box
    // comes up.
    banc_->messages().repondre(Reponse::Ok);
    // CAjout saves changes to an existing spell as well as adding a new one.
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // The QPointer becomes null when the sheet is destroyed, which can happen after the click has
    // returned. QTRY_VERIFY keeps processing events until then, or fails at its timeout.
    QTRY_VERIFY(fiche.isNull());
    QCOMPARE(noteDeLigne(genre, ligne), note);
    // A null QString equals an empty one, so either counts as no note here; the missing-row marker
    // would fail.
    QCOMPARE(noteDeLigne(genre, autre), QString());

    // Renommé et changé de niveau par sa fiche : la note le suit, et la fiche rouverte la montre.
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(catalogue::kBoiteNotes), note);
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Grande boule de feu"));
    // Name and level both go into the key (see the cleSort calls further down), so this single
    // save changes two of its three parts. A note still filed under the old key would be lost.
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("5"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QTRY_VERIFY(fiche.isNull());
    // The edit updates the row in place, so the old row number still leads to the spell under its
    // new name.
    QCOMPARE(noteDeLigne(genre, ligne), note);
    QCOMPARE(noteDeLigne(genre, autre), QString());

    // Compactage de Sorts.mdb (et de Joueur.mdb), puis la table réécrite dans un autre ordre, comme un
    // outil qui la reconstruit : les numéros de ligne changent, la note reste.
    const QString table = data::Base::identifiant(catalogue::tableDuGenre(genre));
    // Only the even-numbered fillers go, which leaves gaps in front of the spell. VACUUM is then
    // free to renumber the rows if the table has no INTEGER PRIMARY KEY.
    banc_->executer(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Sort LIKE 'Remplissage %' AND rowid % 2 = 0"));
    banc_->executer(QStringLiteral("VACUUM"));
    joueur().executer(QStringLiteral("VACUUM"));
    // The row is looked up again by name because the number held in ligne may no longer be the
    // right one.
    QCOMPARE(noteDeLigne(genre, ligneDuNom(genre, QStringLiteral("Grande boule de feu"))), note);
    // Descending order puts the fillers first, then Grande boule de feu, then Boule de feu. With
    // 20 fillers left and no other rows, the renamed spell comes 21st instead of 41st.
    banc_->executer(QStringLiteral("CREATE TEMP TABLE copie AS SELECT * FROM ") + table + QStringLiteral(" ORDER BY Sort DESC"));
    banc_->executer(QStringLiteral("DELETE FROM ") + table);
    // SELECT * does not carry an implicit rowid across, so the rows receive new numbers in the
    // order of the copy.
    banc_->executer(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" SELECT * FROM copie"));
    banc_->executer(QStringLiteral("DROP TABLE copie"));
    banc_->executer(QStringLiteral("VACUUM"));
    const qint64 apres = ligneDuNom(genre, QStringLiteral("Grande boule de feu"));
    // Also stops the test when ligneDuNom found nothing and returned -1.
    QVERIFY(apres > 0);
    // Guards the test itself: if the number had not changed, the next comparison would prove
    // nothing about renumbering.
    QVERIFY2(apres != ligne, "la réécriture devait renuméroter les lignes");
    QCOMPARE(noteDeLigne(genre, apres), note);

    // La recherche en texte intégral la trouve ; par le nom seul, non.
    const std::vector<int> parNote = trouves(QStringLiteral("salamandre-zephyr"), true);
    // The note says zéphyr and the query zephyr, so the match has to ignore the accent. A single
    // hit also shows that the other Boule de feu did not pick up the note.
    QCOMPARE(parNote.size(), std::size_t(1));
    // The positions in parNote have a meaning only in the index that produced them, so the two are
    // passed together to the export and the cards.
    const catalogue::IndexRecherche& index = *catalogue::IndexPartage::instance().index();
    QCOMPARE(index.sort(parNote[0]).nom, QStringLiteral("Grande boule de feu"));
    QVERIFY(trouves(QStringLiteral("salamandre"), false).empty());
    // Le CSV l'exporte dans sa colonne, entière (le retour à la ligne protégé par les guillemets).
    const QString csv = QString::fromUtf8(catalogue::csvDesSorts(index, parNote));
    // Records end with CR LF while the note contains a bare LF, so splitting on CR LF isolates the
    // header line. Notes must be its last column.
    QVERIFY(csv.section(QStringLiteral("\r\n"), 0, 0).endsWith(QStringLiteral(";Notes")));
    // The note holds a semicolon and a line break, which would split an unquoted field. It has no
    // straight double quote to be doubled, so it must appear unchanged between the quotes.
    QVERIFY2(csv.contains(u'"' + note + u'"'), qPrintable(csv));
    // Les cartes des résultats la portent.
    QCOMPARE(catalogue::cartesDesSorts(index, parNote, QStringLiteral("Recherche")).sorts.at(0).notes, note);

    // La feuille imprimée par la fiche porte la note ; celle d'un sort sans note n'en a pas la rubrique.
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Altération"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    // The label exists even without a note and is merely hidden. isVisibleTo tells whether it
    // would show along with the sheet, whereas isVisible would also be false whenever the sheet
    // itself is not on screen.
    QVERIFY(!fiche->feuille().findChild<QLabel*>(QStringLiteral("TNotes"))->isVisibleTo(&fiche->feuille()));
    // No answer is queued because nothing was typed: closing an unchanged sheet is not expected to
    // ask anything.
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QTRY_VERIFY(fiche.isNull());
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Grande boule de feu"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(catalogue::kBoiteNotes), note);  // relue sous sa fiche compactée, renumérotée
    // The other spell was printed just before, so the test counts the increase and not the total.
    const int feuillesAvant = static_cast<int>(banc_->impression.feuilles.size());
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    QCOMPARE(static_cast<int>(banc_->impression.feuilles.size()), feuillesAvant + 1);
    const QLabel* notesFeuille = fiche->feuille().findChild<QLabel*>(QStringLiteral("TNotes"));
    QVERIFY(notesFeuille && notesFeuille->isVisibleTo(&fiche->feuille()));
    QCOMPARE(notesFeuille->text(), note);

    // Supprimé par sa fiche : la note et l'identité partent avec lui.
    banc_->messages().repondre(Reponse::Oui);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    QTRY_VERIFY(fiche.isNull());
    QCOMPARE(joueur().valeur(QStringLiteral("SELECT count(*) FROM NoteSort")).toInt(), 0);
    // The count is limited to the renamed spell, as other spells may have identities of their own.
    // SQLite's LIKE ignores ASCII case, so the case used in the key does not matter.
    QCOMPARE(joueur().valeur(QStringLiteral("SELECT count(*) FROM Identite WHERE Cle LIKE 'Grande boule%'")).toInt(), 0);
    QVERIFY(trouves(QStringLiteral("salamandre-zephyr"), true).empty());
  }

  // Le sort et ce qu'il a dans Joueur.mdb (son identité, sa note) s'écrivent ensemble : un refus de l'un
  // des deux fichiers, quel que soit le geste, ne laisse rien d'écrit dans aucun. La fiche reste ouverte
  // avec ce qui est tapé, et l'on dit que le sort n'a pas été enregistré (ou supprimé).
  void unRefusDUnDesDeuxFichiersNEcritRienDansAucun_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QString>("refus");  // l'instruction qui pose le refus, dans Sorts.mdb ou Joueur.mdb
    QTest::addColumn<bool>("dansJoueur");
    // RAISE(ABORT) fails the statement and undoes that statement alone; earlier changes in an open
    // transaction stay pending. The saving code must therefore roll back the rest itself, which is
    // what these triggers put to the test.
    const QString sortsAjout = QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON Magicien BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString sortsModif = QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON Magicien BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString sortsSuppr = QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON Magicien BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString noteAjout = QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON NoteSort BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString noteModif = QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON NoteSort BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString identite = QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON Identite BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    const QString noteSuppr = QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON NoteSort BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    QTest::newRow("ajout, Sorts.mdb refuse") << QStringLiteral("ajout") << sortsAjout << false;
    // Sorts.mdb accepts the new spell here and only the note is refused, so a spell left behind in
    // Magicien would show that the two writes were not tied together.
    QTest::newRow("ajout avec sa note, Joueur.mdb refuse") << QStringLiteral("ajout") << noteAjout << true;
    QTest::newRow("renommé, Sorts.mdb refuse") << QStringLiteral("renommer") << sortsModif << false;
    QTest::newRow("renommé, son identité refusée") << QStringLiteral("renommer") << identite << true;
    // Here the statement fails because its table is gone, not because a trigger refuses it: a
    // different kind of error that must have the same outcome.
    QTest::newRow("renommé, table des identités absente") << QStringLiteral("renommer")
                                                           << QStringLiteral("DROP TABLE Identite") << true;
    QTest::newRow("note changée, Joueur.mdb refuse") << QStringLiteral("note") << noteModif << true;
    QTest::newRow("supprimé, Sorts.mdb refuse") << QStringLiteral("supprimer") << sortsSuppr << false;
    QTest::newRow("supprimé, Joueur.mdb refuse") << QStringLiteral("supprimer") << noteSuppr << true;
  }
  void unRefusDUnDesDeuxFichiersNEcritRienDansAucun() {
    QFETCH(QString, geste);
    QFETCH(QString, refus);
    QFETCH(bool, dansJoueur);
    const qint64 ligne = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Sommeil"), 1.0,
                                                                   QStringLiteral("Enchantement")));
    catalogue::NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    data::Base& sorts = ui::etat().donnees.baseSorts();
    // Writes the note straight to Joueur.mdb, so the starting state does not depend on the sheet
    // being tested. The key can be dereferenced because the row was inserted just above.
    data::NotesSorts(joueur()).ecrire(data::GenreFiche::Mage, *catalogue::cleDeLigne(sorts, GenreSort::Mage, ligne),
                                      QStringLiteral("Une berceuse elfique"));
    // Turns a table into one line of text per row, in rowid order, so that two states can be
    // compared whole. NULL and empty text look alike in it, and an implicit rowid does not appear.
    auto contenu = [](data::Base& base, const QString& table) {
      QStringList lignes;
      base.parcourir(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"), {},
                     [&](const QVariantList& v) {
                       QStringList champs;
                       for (const QVariant& c : v) champs << c.toString();
                       lignes << champs.join(u'|');
                     });
      return lignes;
    };
    // The three snapshots are taken after the spell and its note are in place and before the
    // action, so they describe the state a refused action must leave.
    const QStringList magiciens = contenu(sorts, QStringLiteral("Magicien"));
    const QStringList identites = contenu(joueur(), QStringLiteral("Identite"));
    const QStringList notes = contenu(joueur(), QStringLiteral("NoteSort"));
    QPointer<catalogue::FicheSortEcran> fiche;
    if (geste == u"ajout") {
      QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CNouveau")));
      fiche = BancSorts::fiche(GenreSort::Mage);
      QVERIFY(fiche);
      BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Charme-personne"));
      BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("1"));
      BancSorts::taper(fiche, QStringLiteral("TEcole"), QStringLiteral("Enchantement"));
      BancSorts::taper(fiche, catalogue::kBoiteNotes, QStringLiteral("Marche sur les gardes"));
    } else {
      fiche = banc_->ouvrirSort(nav, QStringLiteral("Enchantement"), QStringLiteral("Sommeil"));
      QVERIFY(fiche);
      if (geste == u"renommer") BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Sommeil profond"));
      if (geste == u"note") BancSorts::taper(fiche, catalogue::kBoiteNotes, QStringLiteral("Une autre berceuse"));
    }
    // The refusal is set up only now, in the file that owns the table, so that it cannot disturb
    // the preparation or the opening of the sheet.
    if (dansJoueur)
      joueur().executer(refus);
    else
      banc_->executer(refus);
    if (geste == u"supprimer") {
      // The confirmation comes before the attempt, so a refused deletion still needs two answers:
      // Oui to the question, then Ok to the error.
      banc_->messages().repondre(Reponse::Oui);
      banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    } else {
      banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    }
    // The last message is the one to read, since a deletion has already shown its confirmation
    // question.
    const ui::Message dit = banc_->messages().derniere();
    QCOMPARE(dit.icone, ui::Icone::Erreur);
    QVERIFY2(dit.texte.contains(geste == u"supprimer" ? QStringLiteral("n'a pas pu être supprimé")
                                                       : QStringLiteral("n'a pas pu être enregistré")),
             qPrintable(dit.texte));
    QVERIFY(!fiche.isNull());
    // Checked whichever file refused: when Joueur.mdb is the one that fails, this shows that the
    // write to Sorts.mdb was undone as well.
    QCOMPARE(contenu(sorts, QStringLiteral("Magicien")), magiciens);
    if (refus.startsWith(u"DROP")) return;  // la table ôtée par le test n'a plus rien à comparer
    QCOMPARE(contenu(joueur(), QStringLiteral("Identite")), identites);
    QCOMPARE(contenu(joueur(), QStringLiteral("NoteSort")), notes);
  }

  // La note seule changée compte comme un travail à ne pas perdre : la fiche fermée le demande, et
  // « Enregistrer » range la note, « Abandonner » la laisse telle qu'elle était.
  void uneNoteChangeeDemandeAvantDeFermer_data() {
    // The answer travels as an int and is cast back in the test, which avoids declaring Reponse as
    // a metatype.
    QTest::addColumn<int>("reponse");
    QTest::newRow("enregistrer") << int(Reponse::Enregistrer);
    QTest::newRow("abandonner") << int(Reponse::Abandonner);
  }
  void uneNoteChangeeDemandeAvantDeFermer() {
    QFETCH(int, reponse);
    const qint64 ligne = banc_->inserer(GenreSort::Pretre, ligneSort(GenreSort::Pretre, QStringLiteral("Bénédiction"), 1.0,
                                                                     QStringLiteral("Général")));
    catalogue::NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Pretre);
    QVERIFY(nav);
    QPointer<catalogue::FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Général"), QStringLiteral("Bénédiction"));
    QVERIFY(fiche);
    BancSorts::taper(fiche, catalogue::kBoiteNotes, QStringLiteral("Avant le combat, jamais pendant."));
    banc_->messages().repondre(Reponse(reponse));
    // Saving brings up a second box and abandoning does not, so the extra answer is queued only in
    // the first case.
    if (Reponse(reponse) == Reponse::Enregistrer) banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QTRY_VERIFY(fiche.isNull());
    // The first box is the question asked on closing; after a save, the later one is its message.
    QCOMPARE(banc_->messages().boites().first().boutons, ui::Boutons::EnregistrerAbandonnerAnnuler);
    QCOMPARE(noteDeLigne(GenreSort::Pretre, ligne), Reponse(reponse) == Reponse::Enregistrer
                                                       ? QStringLiteral("Avant le combat, jamais pendant.")
                                                       : QString());
  }

  // Une note changée après la construction de l'index se trouve dès l'avis de sa fiche.
  void uneNoteEcriteSeTrouveDesLAvis() {
    const qint64 ligne = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Sommeil"), 1.0,
                                                                   QStringLiteral("Enchantement")));
    QVERIFY(banc_->ouvrirNavigateur(GenreSort::Mage));
    // Builds the index before the note exists, so the hit expected further down has to come from
    // an update.
    QVERIFY(trouves(QStringLiteral("berceuse"), true).empty());
    data::Base& sorts = ui::etat().donnees.baseSorts();
    data::NotesSorts(joueur()).ecrire(data::GenreFiche::Mage, *catalogue::cleDeLigne(sorts, GenreSort::Mage, ligne),
                                      QStringLiteral("Une berceuse elfique"));
    // The note was written without going through the sheet, so the test sends the notice itself,
    // with the row number of the spell that changed.
    catalogue::avertirSortEnregistre(sorts, GenreSort::Mage, ligne);
    QCOMPARE(trouves(QStringLiteral("berceuse"), true).size(), std::size_t(1));
    // Effacée (texte vide) : plus rien.
    data::NotesSorts(joueur()).ecrire(data::GenreFiche::Mage, *catalogue::cleDeLigne(sorts, GenreSort::Mage, ligne), QStringLiteral("  "));
    catalogue::avertirSortEnregistre(sorts, GenreSort::Mage, ligne);
    QVERIFY(trouves(QStringLiteral("berceuse"), true).empty());
    // A note made only of spaces counts as erased: its row is removed, not kept with an empty
    // text.
    QCOMPARE(joueur().valeur(QStringLiteral("SELECT count(*) FROM NoteSort")).toInt(), 0);
  }

  // La carte d'une fiche : chaque boîte dans son champ de carte, la note jointe, le jeu au nom du sort.
  void laCarteDUneFicheReprendSesBoites_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("Mages") << GenreSort::Mage;
    QTest::newRow("Prêtres") << GenreSort::Pretre;
  }
  void laCarteDUneFicheReprendSesBoites() {
    QFETCH(GenreSort, genre);
    catalogue::TextesFiche textes;
    // Each box receives the name of its own field followed by « lu », for example Portée lu. All
    // the values differ, so two swapped fields would show in the comparison.
    for (const catalogue::ChampFiche& c : catalogue::champsFiche(genre)) textes[c.boite] = c.champ + QStringLiteral(" lu");
    const auto jeu = catalogue::cartesDeLaFiche(genre, textes, QStringLiteral("ma note"));
    QCOMPARE(jeu.titre, QStringLiteral("Sort lu"));
    QCOMPARE(jeu.sorts.size(), std::size_t(1));
    const data::cartes::SortCarte& c = jeu.sorts.front();
    QCOMPARE(c.genre, genre == GenreSort::Mage ? data::cartes::SortCarte::Genre::Mage : data::cartes::SortCarte::Genre::Pretre);
    // The order must match the list of card members compared below. The third entry depends on the
    // genre, which is why its name comes from categorieDuGenre.
    const QStringList attendus{QStringLiteral("Sort lu"), QStringLiteral("Niveau lu"), catalogue::categorieDuGenre(genre) + QStringLiteral(" lu"),
                               QStringLiteral("Portée lu"), QStringLiteral("Durée lu"), QStringLiteral("Zeffet lu"),
                               QStringLiteral("TI lu"), QStringLiteral("JP lu"), QStringLiteral("Elts lu"),
                               QStringLiteral("Compo lu"), QStringLiteral("Révers lu"), QStringLiteral("Réf lu"),
                               QStringLiteral("ma note")};
    // The extra parentheses are required: the preprocessor does not treat braces as grouping, so
    // the commas would otherwise split the list into several macro arguments.
    QCOMPARE((QStringList{c.nom, c.niveau, c.categories, c.portee, c.duree, c.zone, c.ti, c.jp, c.elts, c.compo, c.revers,
                          c.ref, c.notes}),
             attendus);
  }

  // Le livre et la liste de prêtre réunissent les lignes d'un même sort : leur carte porte les notes de
  // ses fiches, chacune une fois.
  void lesCartesDuLivreEtDeLaListePortentLesNotes() {
    QVERIFY(banc_->menu());
    data::NotesSorts notes(joueur());
    notes.ecrire(data::GenreFiche::Mage, data::cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement"), 1.0),
                 QStringLiteral("Dort debout"));
    notes.ecrire(data::GenreFiche::Pretre, data::cleSort(QStringLiteral("Soins"), QStringLiteral("Soins"), 1.0),
                 QStringLiteral("Un dé de plus"));
    // Same name, same level and same note text as the entry above, but another sphere and
    // therefore another key. This is the duplicate that the merged card must show once.
    notes.ecrire(data::GenreFiche::Pretre, data::cleSort(QStringLiteral("Soins"), QStringLiteral("Nécromancie"), 1.0),
                 QStringLiteral("Un dé de plus"));
    data::Base& livre = ui::etat().donnees.baseLivre();
    // The book writes sommeil in lower case while the note was filed under Sommeil, so finding the
    // note requires a match that ignores case. The rows are also inserted out of alphabetical
    // order.
    livre.executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES "
                                  "('sommeil', 1, 'Enchantement', 2), ('Armure', 1, 'Conjuration', 2), ('Zèle', 1, 'Altération', 1)"));
    data::Base& liste = ui::etat().donnees.baseListe();
    liste.executer(QStringLiteral("INSERT INTO TempMajeur (Sort, Niveau, \"Sphère\") VALUES ('Soins', 1, 'Soins')"));
    liste.executer(QStringLiteral("INSERT INTO TempMineur (Sort, Niveau, \"Sphère\") VALUES ('Soins', 1, 'Nécromancie')"));
    // Built after the three notes are written, then used for both the book and the list.
    const data::cartes::NotesParSort parSort(joueur());

    const auto deLivre = data::cartes::cartesDuLivre(livre, QStringLiteral("Grimoire d'Élodie"), parSort);
    QStringList noms;
    for (const auto& s : deLivre.sorts) noms << s.nom;
    // The order is alphabetical without regard to case. A plain comparison of character codes
    // would put sommeil after Zèle, since capitals come before small letters.
    QCOMPARE(noms, (QStringList{QStringLiteral("Armure"), QStringLiteral("sommeil"), QStringLiteral("Zèle")}));
    QCOMPARE(deLivre.sorts.at(1).notes, QStringLiteral("Dort debout"));
    QCOMPARE(deLivre.sorts.at(0).notes, QString());

    const auto deListe = data::cartes::cartesDeLaListe(liste, parSort);
    QCOMPARE(deListe.sorts.size(), std::size_t(1));
    // The two rows become one card whose spheres keep the major one first; alphabetical order
    // would give Nécromancie, Soins.
    QCOMPARE(deListe.sorts.at(0).categories, QStringLiteral("Soins, Nécromancie"));
    QCOMPARE(deListe.sorts.at(0).notes, QStringLiteral("Un dé de plus"));
  }
};

// The .moc file included below is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header; without it the meta-object code would be missing at link time.
QUELVANE_TEST_MAIN(TestNotesSorts)
#include "test_notes_sorts.moc"
