// Le moteur tel que les écrans s'en servent : égalité et groupement sans casse, accents qui comptent,
// motif de nom à apostrophes, ordre français, valeurs toujours liées en paramètres.
#include "data/Base.h"
#include "data/Francais.h"
#include "support/Fixtures.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using quelvane::data::Base;
using quelvane::data::ErreurBase;
using quelvane::data::Enregistrements;

// Runs the storage engine against a real Sorts.mdb in a temporary folder, through the same record
// sets and SQL calls that reach it elsewhere. Qt calls init before each test and each data row, so
// every case starts from a remade base, and the exact row counts rely on Magicien starting empty.
// Most cases insert through ajouterMage, then read back with selection, requete or valeur. Where a
// rule exists both as a C++ function and inside SQL, the same row checks both, so the two cannot
// drift apart. The last tests open damaged, missing, locked or read-only files by path instead of
// using the shared connection.
class TestBase : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  // Declared after dossier_, so it is destroyed first and the base is closed before the folder is
  // removed.
  std::unique_ptr<Base> sorts_;

  QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

  // Writes through the record set rather than raw SQL, so a refused text surfaces here as an
  // ErreurBase that goes straight to the caller. The default level of 1 is what
  // jeuModifieEtSupprimeLaLigneCourante expects on the row it leaves alone.
  void ajouterMage(const QString& sort, const QString& ecole, double niveau = 1) {
    Enregistrements jeu = sorts_->table(QStringLiteral("Magicien"));
    jeu.ajouter();
    jeu.ecrire(QStringLiteral("Sort"), sort);
    jeu.ecrire(QStringLiteral("Ecole"), ecole);
    jeu.ecrire(QStringLiteral("Niveau"), niveau);
    jeu.valider();
  }

  // Taken by value so that a const set or a temporary can be passed although reading it moves the
  // cursor. The call to premier makes the result independent of where the cursor stood.
  QStringList sorts(Enregistrements jeu) {
    QStringList noms;
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) noms << jeu.texte(QStringLiteral("Sort"));
    return noms;
  }

 private slots:
  void init() {
    QVERIFY(dossier_.isValid());
    // The connection must go before its file is deleted and remade; otherwise it would still hold
    // the old file.
    sorts_.reset();
    QFile::remove(chemin(QStringLiteral("Sorts.mdb")));
    quelvane::test::creerBasesVides(dossier_.path());
    sorts_ = Base::ouvrir(chemin(QStringLiteral("Sorts.mdb")));
  }

  void egaliteIgnoreLaCasseEtGardeLesAccents_data() {
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("cherche");
    QTest::addColumn<bool>("trouve");
    QTest::newRow("ASCII") << "Evocation" << "EVOCATION" << true;
    // SQLite's own NOCASE folds ASCII letters only, so this row and the ligature row fail unless
    // the custom collation does the folding.
    QTest::newRow("capitale accentuée") << "Évocation" << "évocation" << true;
    QTest::newRow("ligature") << "Œil du mage" << "œil du MAGE" << true;
    QTest::newRow("accent manquant") << "Nécromancie" << "Necromancie" << false;
    QTest::newRow("e ≠ é") << "Ecole" << "École" << false;
    QTest::newRow("espace final") << "Soins" << "Soins " << false;
  }
  void egaliteIgnoreLaCasseEtGardeLesAccents() {
    QFETCH(QString, stocke);
    QFETCH(QString, cherche);
    QFETCH(bool, trouve);
    QCOMPARE(quelvane::data::egauxSansCasse(stocke, cherche), trouve);
    ajouterMage(QStringLiteral("Sort"), stocke);
    // The COLLATE after ?1 governs the whole comparison, since in SQLite an explicit collation on
    // either operand wins over the column's own.
    const Enregistrements jeu = sorts_->selection(QStringLiteral("Magicien"), QStringLiteral("Ecole = ?1 COLLATE FR_NOCASE"),
                                      {cherche});
    QCOMPARE(jeu.nombre(), trouve ? 1 : 0);
  }

  // In a pattern the apostrophe stands for any run of characters, even an empty one, and the rest
  // must cover the whole name: L'Y finds LY and LaY but not L'Yz. Every other character matches
  // only itself, apart from case.
  void motifDeNom_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("trouve");
    QTest::newRow("L'Y trouve L'Y") << "L'Y" << "L'Y" << true;
    QTest::newRow("L'Y trouve LY") << "LY" << "L'Y" << true;
    QTest::newRow("L'Y trouve LaY") << "LaY" << "L'Y" << true;
    QTest::newRow("L'Y ne trouve pas L'Yz") << "L'Yz" << "L'Y" << false;
    QTest::newRow("casse ignorée") << "LAY" << "l'y" << true;
    QTest::newRow("accents comptent") << "Éclair" << "Eclair" << false;
    QTest::newRow("X ne trouve pas X suprême") << "Souhait suprême" << "Souhait" << false;
    QTest::newRow("nom plus court") << "Sou" << "Souhait" << false;
    // An apostrophe in the name needs no special care: the joker simply swallows it, so a name
    // always matches itself used as a pattern.
    QTest::newRow("deux apostrophes") << "Main d'Ao l'Ancien" << "Main d'Ao l'Ancien" << true;
    QTest::newRow("apostrophe finale") << "Bouclier de feu" << "Bouclier'" << true;
    // LIKE treats % and _ as jokers, and GLOB does the same with *, ? and [. These rows would
    // wrongly match if the pattern reached either operator unescaped.
    QTest::newRow("% littéral") << "100 points" << "100%" << false;
    QTest::newRow("% trouvé tel quel") << "100%" << "100%" << true;
    QTest::newRow("_ littéral") << "axb" << "a_b" << false;
    QTest::newRow("* littéral") << "abc" << "a*" << false;
    QTest::newRow("? littéral") << "ab" << "a?" << false;
    QTest::newRow("# littéral") << "a1" << "a#" << false;
    QTest::newRow("[ littéral") << "b" << "[a-z]" << false;
    QTest::newRow("[ trouvé tel quel") << "[a-z]" << "[a-z]" << true;
    // After the a, the first b is followed by X and not c, so the search has to move on to the
    // second b instead of giving up.
    QTest::newRow("retour arrière") << "aXbXbc" << "a'bc" << true;
    QTest::newRow("nom vide, motif joker") << "" << "'" << true;
    // Lettres hors du plan de base (paires de demi-codets) : la casse s'y plie comme pour É et é.
    QTest::newRow("casse hors du plan de base") << "\U00010400il" << "\U00010428IL" << true;
    QTest::newRow("joker devant une paire") << "ab\U00010400" << "'\U00010428" << true;
    // Le dernier morceau ferme le nom : sa première place ne suffit pas, ni une place qui mord sur le début.
    QTest::newRow("dernier morceau à sa seconde place") << "Feu de feu" << "'feu" << true;
    QTest::newRow("dernier morceau pas au bout") << "Feu de fer" << "'feu" << false;
    // The opening ab takes the first two letters of aba, leaving only a for ba. The b cannot serve
    // twice, so a match needs at least four letters, as in abba.
    QTest::newRow("début et fin ne se chevauchent pas") << "aba" << "ab'ba" << false;
    QTest::newRow("début et fin bout à bout") << "abba" << "ab'ba" << true;
    // The pieces must be found from left to right: once glace is matched at the end of the name,
    // no mur is left after it.
    QTest::newRow("morceaux du milieu dans l'ordre") << "Mur de glace" << "'glace'mur'" << false;
    QTest::newRow("apostrophes qui se suivent") << "Mur de glace" << "Mur''glace" << true;
    // Des lettres hors ASCII qui se plient en ASCII ouvrent un morceau comme leur lettre (K de Kelvin, s long).
    QTest::newRow("K de Kelvin après un joker") << "Sort \u212Aa" << "'ka" << true;
    QTest::newRow("s long après un joker") << "Bou\u017Fe" << "'se" << true;
    QTest::newRow("morceau qui s'ouvre sur un accent") << "Lame ébène" << "'ÉBÈNE" << true;
  }
  void motifDeNom() {
    QFETCH(QString, nom);
    QFETCH(QString, motif);
    QFETCH(bool, trouve);
    // The C++ function and the SQL function NOM_MOTIF must give the same answer for each row.
    QCOMPARE(quelvane::data::correspondAuMotif(nom, motif), trouve);
    ajouterMage(nom, QStringLiteral("Evocation"));
    const Enregistrements jeu =
        sorts_->selection(QStringLiteral("Magicien"), QStringLiteral("NOM_MOTIF(Sort, ?1)"), {motif});
    QCOMPARE(jeu.nombre(), trouve ? 1 : 0);
  }

  // In plain byte order the capitals would come before abri, and Zone before Zèle. Here è sorts as
  // e and Œ as oe, which puts Œuf between Écran and Zèle.
  void ordreFrancais() {
    for (const char* nom : {"Zèle", "éclair", "Eclair", "abri", "Écran", "Zone", "Œuf"})
      ajouterMage(QString::fromUtf8(nom), QStringLiteral("Evocation"));
    const Enregistrements jeu = sorts_->selection(QStringLiteral("Magicien"), {}, {}, QStringLiteral("Sort COLLATE FR"));
    const QStringList noms = sorts(jeu);
    QCOMPARE(noms.first(), QStringLiteral("abri"));
    // Eclair et éclair côte à côte, avant Écran, puis Œuf, puis Zèle et Zone.
    QCOMPARE(noms.mid(3), (QStringList{QStringLiteral("Écran"), QStringLiteral("Œuf"), QStringLiteral("Zèle"), QStringLiteral("Zone")}));
    // Only the neighbourhood of Eclair and éclair is checked; which of the two comes first is left
    // open.
    QVERIFY(noms.mid(1, 2).contains(QStringLiteral("Eclair")));
    QVERIFY(noms.mid(1, 2).contains(QStringLiteral("éclair")));
    QVERIFY(quelvane::data::avantFrancais(QStringLiteral("Éclair"), QStringLiteral("Zèle")));
  }

  void groupementFusionneLesVariantesDeCasse() {
    ajouterMage(QStringLiteral("A"), QStringLiteral("Évocation"));
    ajouterMage(QStringLiteral("B"), QStringLiteral("évocation"));
    ajouterMage(QStringLiteral("C"), QStringLiteral("Evocation"));
    ajouterMage(QStringLiteral("D"), QStringLiteral("Abjuration"));
    // Four rows give three groups: Évocation and évocation merge, while Evocation without its
    // accent stays apart and sorts before them.
    Enregistrements jeu = sorts_->requete(QStringLiteral("SELECT Ecole, count(*) AS N FROM Magicien GROUP BY Ecole COLLATE "
                                             "FR_NOCASE ORDER BY Ecole COLLATE FR"));
    QCOMPARE(jeu.nombre(), 3);
    QCOMPARE(jeu.texte(QStringLiteral("Ecole")), QStringLiteral("Abjuration"));
    jeu.suivant();
    QCOMPARE(jeu.texte(QStringLiteral("Ecole")).toLower(), QStringLiteral("evocation"));
    jeu.suivant();
    // Ecole is not aggregated, so SQLite may return either spelling of the merged group.
    // Lowercasing accepts both.
    QCOMPARE(jeu.texte(QStringLiteral("Ecole")).toLower(), QStringLiteral("évocation"));
    QCOMPARE(jeu.champ(QStringLiteral("N")).toInt(), 2);
  }

  void valeursStockeesEtTrouveesTellesQuelles_data() {
    QTest::addColumn<QString>("valeur");
    QTest::newRow("apostrophe") << "Main d'Ao";
    QTest::newRow("guillemets") << "Le \"grand\" sort";
    QTest::newRow("pourcent et souligné") << "100% a_b";
    QTest::newRow("étoile et crochet") << "*[a]?#";
    QTest::newRow("point-virgule") << "a; b";
    QTest::newRow("SQL") << "x'); DROP TABLE Magicien; --";
    QTest::newRow("retour à la ligne") << "ligne 1\nligne 2";
  }
  void valeursStockeesEtTrouveesTellesQuelles() {
    QFETCH(QString, valeur);
    ajouterMage(valeur, valeur);
    ajouterMage(QStringLiteral("Autre"), QStringLiteral("Autre"));
    // A single bound value serves both uses of ?1. The extra Autre row shows that the condition
    // really filters.
    Enregistrements jeu = sorts_->selection(QStringLiteral("Magicien"), QStringLiteral("Sort = ?1 AND Ecole = ?1"), {valeur});
    QCOMPARE(jeu.nombre(), 1);
    QCOMPARE(jeu.texte(QStringLiteral("Sort")), valeur);
    // For the row holding SQL, this also proves that the DROP TABLE was stored as plain text: the
    // table still exists with both of its rows.
    QCOMPARE(sorts_->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 2);
  }

  // Une moitié de caractère isolée, où qu'elle soit, est refusée sans rien écrire ; une paire entière
  // (un caractère hors du plan de base) passe.
  void texteAvecUneMoitieDeCaractere_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("accepte");
    // The two halves of a UTF-16 surrogate pair: together they form the single character U+1F600,
    // and alone neither is valid text.
    const QChar haute(0xD83D), basse(0xDE00);
    QTest::newRow("paire entière") << (QStringLiteral("Rire ") + haute + basse) << true;
    QTest::newRow("accents") << QStringLiteral("Éclair de Zèle") << true;
    QTest::newRow("haute seule à la fin") << (QStringLiteral("Rire ") + haute) << false;
    QTest::newRow("basse seule au début") << (QString(basse) + QStringLiteral(" rire")) << false;
    // The second high half pairs with the low one, which leaves the first alone. Checking only the
    // end of the text would miss it.
    QTest::newRow("deux hautes de suite") << (QStringLiteral("a") + haute + haute + basse) << false;
    QTest::newRow("basse puis haute") << (QStringLiteral("a") + basse + haute + QStringLiteral("b")) << false;
  }
  void texteAvecUneMoitieDeCaractere() {
    QFETCH(QString, valeur);
    QFETCH(bool, accepte);
    QCOMPARE(quelvane::data::texteValide(valeur), accepte);
    if (accepte) {
      ajouterMage(valeur, valeur);
      QCOMPARE(sorts_->valeur(QStringLiteral("SELECT Sort FROM Magicien WHERE Sort = ?1"), {valeur}).toString(), valeur);
    } else {
      QVERIFY_THROWS_EXCEPTION(ErreurBase, ajouterMage(valeur, valeur));
      QCOMPARE(sorts_->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 0);
    }
  }

  void jeuModifieEtSupprimeLaLigneCourante() {
    ajouterMage(QStringLiteral("Sommeil"), QStringLiteral("Enchantement"));
    ajouterMage(QStringLiteral("Sommeil"), QStringLiteral("Evocation"));
    ajouterMage(QStringLiteral("Lumière"), QStringLiteral("Altération"), 1);
    // Both rows share the same Sort, so ordering by Ecole fixes their places: Enchantement first,
    // Evocation second. The edit after suivant must touch only the second, which shows that writes
    // aim at the current row and not at the selection's condition.
    Enregistrements jeu = sorts_->selection(QStringLiteral("Magicien"), QStringLiteral("Sort = ?1"), {QStringLiteral("Sommeil")},
                                QStringLiteral("Ecole"));
    jeu.suivant();
    jeu.modifier();
    jeu.ecrire(QStringLiteral("Niveau"), 2.0);
    jeu.valider();
    QCOMPARE(sorts_->valeur(QStringLiteral("SELECT Niveau FROM Magicien WHERE Ecole = 'Evocation'")).toDouble(), 2.0);
    QCOMPARE(sorts_->valeur(QStringLiteral("SELECT Niveau FROM Magicien WHERE Ecole = 'Enchantement'")).toDouble(),
             1.0);

    jeu.premier();
    jeu.supprimer();
    // Deleting does not move the cursor: it stays on the removed row's place, and suivant then
    // reaches Evocation without skipping it.
    QVERIFY(!jeu.fin());
    jeu.suivant();
    QCOMPARE(jeu.texte(QStringLiteral("Ecole")), QStringLiteral("Evocation"));
    jeu.suivant();
    QVERIFY(jeu.fin());
    // The two survivors are the Evocation row and Lumière, which was never in the selection.
    QCOMPARE(sorts_->valeur(QStringLiteral("SELECT count(*) FROM Magicien")).toInt(), 2);

    // Une ligne déjà effacée par ailleurs : l'échec est dit, pas caché.
    Enregistrements autre = sorts_->table(QStringLiteral("Magicien"));
    sorts_->executer(QStringLiteral("DELETE FROM Magicien"));
    QVERIFY_THROWS_EXCEPTION(ErreurBase, autre.supprimer());
    autre.modifier();
    autre.ecrire(QStringLiteral("Sort"), QStringLiteral("X"));
    QVERIFY_THROWS_EXCEPTION(ErreurBase, autre.valider());
  }

  void jeuDeRequeteEnLectureSeule() {
    // A computed count has no table row behind it, so there is nowhere to write a change.
    Enregistrements jeu = sorts_->requete(QStringLiteral("SELECT count(*) AS N FROM Magicien"));
    QVERIFY(!jeu.modifiable());
    QVERIFY_THROWS_EXCEPTION(ErreurBase, jeu.ajouter());
  }

  // Une transaction dans une transaction : son travail est défait seul quand il échoue, et tout n'est
  // validé qu'avec celle qui l'englobe.
  void transactionDansUneTransaction() {
    const QString compte = QStringLiteral("SELECT count(*) FROM Magicien");
    sorts_->transaction([&] {
      ajouterMage(QStringLiteral("Dehors"), QStringLiteral("Evocation"));
      sorts_->transaction([&] { ajouterMage(QStringLiteral("Dedans"), QStringLiteral("Evocation")); });
      // The exception is caught inside the outer block, so the outer transaction never sees it and
      // goes on to commit Dehors and Dedans. Only Défait is undone.
      try {
        sorts_->transaction([&] {
          ajouterMage(QStringLiteral("Défait"), QStringLiteral("Evocation"));
          throw ErreurBase(QStringLiteral("échec voulu"));
        });
      } catch (const ErreurBase&) {
      }
    });
    QCOMPARE(sorts(sorts_->requete(QStringLiteral("SELECT Sort FROM Magicien ORDER BY rowid"))),
             (QStringList{QStringLiteral("Dehors"), QStringLiteral("Dedans")}));
    // L'échec de celle qui englobe défait aussi ce que celle de dedans avait fait.
    try {
      sorts_->transaction([&] {
        sorts_->transaction([&] { ajouterMage(QStringLiteral("Perdu"), QStringLiteral("Evocation")); });
        throw ErreurBase(QStringLiteral("échec voulu"));
      });
    } catch (const ErreurBase&) {
    }
    // Still the two rows from the first block: Perdu went with its outer transaction although its
    // own had ended normally.
    QCOMPARE(sorts_->valeur(compte).toInt(), 2);
  }

  // Les champs d'une table lus dans le schéma : les noms accentués valent, la casse ASCII est ignorée
  // comme dans une requête ; une table, un champ ou un accent qui manque répond non, une vue aussi.
  void champsDUneTableLusDansLeSchema_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("champs");
    QTest::addColumn<bool>("presents");
    const auto noms = [](std::initializer_list<const char*> textes) {
      QStringList liste;
      for (const char* texte : textes) liste << QString::fromUtf8(texte);
      return liste;
    };
    QTest::newRow("tous là") << "Magicien" << noms({"Sort", "Ecole", "Niveau", "Portée"}) << true;
    QTest::newRow("casse ASCII d'une requête") << "MAGICIEN" << noms({"sort", "NIVEAU"}) << true;
    // With no field asked for, the answer comes down to whether the table exists, hence true here
    // and false for the absent table in the next row.
    QTest::newRow("aucun champ demandé") << "Magicien" << noms({}) << true;
    QTest::newRow("aucun champ, table absente") << "Inconnue" << noms({}) << false;
    QTest::newRow("un champ qui manque") << "Magicien" << noms({"Sort", "Inconnu"}) << false;
    QTest::newRow("accent manquant") << "Magicien" << noms({"Portee"}) << false;
    QTest::newRow("table absente") << "Inconnue" << noms({"Sort"}) << false;
    QTest::newRow("vue") << "VueMages" << noms({"Sort"}) << false;
  }
  void champsDUneTableLusDansLeSchema() {
    QFETCH(QString, table);
    QFETCH(QStringList, champs);
    QFETCH(bool, presents);
    // No IF NOT EXISTS is needed, because init remakes the base before each row.
    sorts_->executer(QStringLiteral("CREATE VIEW VueMages AS SELECT Sort FROM Magicien"));
    QCOMPARE(sorts_->aLesChamps(table, champs), presents);
  }

  void erreursPortentLeTexteDuMoteur() {
    try {
      sorts_->table(QStringLiteral("Inconnue"));
      QFAIL("table inconnue acceptée");
    } catch (const ErreurBase& e) {
      QCOMPARE(e.texte(), QStringLiteral("no such table: Inconnue"));
    }
  }

  void ouvertureDeFichiersInutilisables_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("texte");
    QTest::newRow("octets au hasard") << QByteArray(4096, '\x5a') << "file is not a database";
    // The explicit length of 16 keeps the closing null byte, so the signature is whole, but it is
    // all there is of a 100-byte header.
    QTest::newRow("en-tête tronqué") << QByteArray("SQLite format 3\0", 16) << "file is not a database";
  }
  void ouvertureDeFichiersInutilisables() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, texte);
    const QString cheminAbime = chemin(QStringLiteral("abime.mdb"));
    QFile fichier(cheminAbime);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(contenu);
    fichier.close();
    try {
      // SQLite reads a file lazily, so ouvrir has to touch the content itself for the error to
      // appear here and not at the first query.
      Base::ouvrir(cheminAbime);
      QFAIL("fichier abîmé accepté");
    } catch (const ErreurBase& e) {
      QVERIFY2(e.texte().startsWith(texte), qPrintable(e.texte()));
    }
    // A refused opening must leave the file byte for byte as it was.
    QCOMPARE(quelvane::test::contenuFichier(cheminAbime), contenu);
  }

  void ouvertureNeCreeJamaisDeFichier() {
    const QString absent = chemin(QStringLiteral("absent.mdb"));
    // SQLite can create a missing file when it opens one. A mistyped path must instead fail and
    // leave nothing on disk.
    QVERIFY_THROWS_EXCEPTION(ErreurBase, Base::ouvrir(absent));
    QVERIFY(!QFile::exists(absent));
    QVERIFY_THROWS_EXCEPTION(ErreurBase, Base::ouvrir(dossier_.path()));
  }

  void baseVerrouilleeParUnAutreProgramme() {
    SQLite::Database autre(chemin(QStringLiteral("Livre.mdb")).toStdString(), SQLite::OPEN_READWRITE);
    // An exclusive transaction held by a second, independent connection stands in for another
    // program using the base.
    autre.exec("BEGIN EXCLUSIVE");
    try {
      Base::ouvrir(chemin(QStringLiteral("Livre.mdb")));
      QFAIL("base verrouillée acceptée");
    } catch (const ErreurBase& e) {
      QVERIFY2(e.texte().startsWith(QStringLiteral("database is locked")), qPrintable(e.texte()));
    }
    autre.exec("ROLLBACK");
  }

  void baseEnLectureSeule() {
    // Root ignores permission bits, so the refusal expected below would not happen.
    if (geteuid() == 0) QSKIP("root écrit même les fichiers en lecture seule");
    const QString livre = chemin(QStringLiteral("Livre.mdb"));
    QVERIFY(QFile::setPermissions(livre, QFileDevice::ReadOwner));
    // The default access needs writing and fails at once, without quietly falling back to reading;
    // reading has to be asked for.
    QVERIFY_THROWS_EXCEPTION(ErreurBase, Base::ouvrir(livre));
    QVERIFY(Base::ouvrir(livre, Base::Acces::Lecture) != nullptr);
    // The folder is shared by all the tests of the class, so the file gets its write permission
    // back.
    QFile::setPermissions(livre, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
};

QUELVANE_TEST_MAIN(TestBase)
#include "test_base.moc"
