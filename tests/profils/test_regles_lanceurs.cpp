// Les tables de règles du magicien et du prêtre, les emplacements du jour qu'elles donnent, les profils
// de lanceurs et les réglages de campagne rangés dans Joueur.mdb.
#include "profils/BasesProfils.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "profils/logique/ReglesCampagne.h"
#include "profils/logique/TablesRegles.h"

#include <QFile>
#include <QTest>

using namespace quelvane;
using namespace quelvane::profils;

namespace {

// Checks the spellcaster rule tables against known figures, then the daily spell slots computed
// from them, then the storage of caster profiles and campaign settings in the player database.
// Table checks read the program's own tables through regles(), and slot checks build an in-memory
// profile with mage() or pretre(), pass it to emplacements() and compare the result as short text
// such as 4-2-1. Storage checks create their own BasesProfils, so rows written by one test do not
// reach another. Several tests are driven by a _data function whose columns must match the names
// and types fetched in the test.
const TablesRegles& regles() { return TablesRegles::programme(); }

// The school decides the class: left empty it gives a Mage, otherwise a Specialiste. The name is
// fixed, so a test that stores two of these must rename one, or the second is refused as a
// duplicate.
Profil mage(int niveau, int intelligence, const QString& ecole = {}) {
  Profil p;
  p.nom = QStringLiteral("Elminster");
  p.classe = ecole.isEmpty() ? Classe::Mage : Classe::Specialiste;
  p.ecole = ecole;
  p.niveau = niveau;
  p.intelligence = intelligence;
  return p;
}

// Clerc and Azuth are a pair that Profils accepts, so a test can break a single field and know
// which rule refuses the profile.
Profil pretre(int niveau, int sagesse) {
  Profil p;
  p.nom = QStringLiteral("Cadderly");
  p.classe = Classe::Pretre;
  p.lanceur = QStringLiteral("Clerc");
  p.divinite = QStringLiteral("Azuth");
  p.niveau = niveau;
  p.sagesse = sagesse;
  return p;
}

// Trailing zeros are dropped but a zero between two levels stays: 4, 2, 1, 0, 0 reads 4-2-1, while
// 1, 0, 2 reads 1-0-2. With only zeros the text is empty, which is what a non-specialist gives for
// its school slots.
QString texte(const Progression& p) {
  QStringList morceaux;
  for (int n : p) morceaux << QString::number(n);
  while (!morceaux.isEmpty() && morceaux.last() == u"0") morceaux.removeLast();
  return morceaux.join(u'-');
}

// Gives the raw text of the rule tables, keyed by file name, so that tableMalEcrite can damage one
// in memory without touching the file on disk.
QHash<QString, QString> textesDuProgramme() {
  QHash<QString, QString> textes;
  for (const char* nom : {"intelligence.tsv", "ecoles.tsv", "progression-mage.tsv", "progression-pretre.tsv",
                          "sagesse.tsv", "constantes.tsv"}) {
    QFile f(QStringLiteral(QUELVANE_SOURCES "/assets/regles/") + QString::fromUtf8(nom));
    // A file that does not open is left out without an error here; the contains() check in
    // tableMalEcrite then fails on the empty text if that is the file to alter.
    if (f.open(QIODevice::ReadOnly)) textes.insert(QString::fromUtf8(nom), QString::fromUtf8(f.readAll()));
  }
  return textes;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows for slot X,
// which runs once per row. Renaming one without the other breaks the link.
class TestReglesLanceurs : public QObject {
  Q_OBJECT

 private slots:
  // The rows cover both ends of the mage's range, 9 and 25, and the step from 18 to 19, where the
  // limit on spells per level changes from 18 to none.
  void intelligence_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("niveauMax");
    QTest::addColumn<int>("chance");
    QTest::addColumn<int>("maxParNiveau");  // -1 : sans limite
    QTest::newRow("9") << 9 << 4 << 35 << 6;
    QTest::newRow("12") << 12 << 6 << 50 << 7;
    QTest::newRow("15") << 15 << 7 << 65 << 11;
    QTest::newRow("17") << 17 << 8 << 75 << 14;
    QTest::newRow("18") << 18 << 9 << 85 << 18;
    QTest::newRow("19") << 19 << 9 << 95 << -1;
    QTest::newRow("25") << 25 << 9 << 100 << -1;
  }
  void intelligence() {
    QFETCH(int, score);
    QFETCH(int, niveauMax);
    QFETCH(int, chance);
    QFETCH(int, maxParNiveau);
    const auto ligne = regles().intelligence(score);
    // QVERIFY leaves the test when the row is absent, so the dereferences below are not reached on
    // an empty result.
    QVERIFY(ligne);
    QCOMPARE(ligne->niveauMax, niveauMax);
    QCOMPARE(ligne->chance, chance);
    // An absent limit becomes -1, which matches the rows for 19 and above and cannot be confused
    // with a real count.
    QCOMPARE(ligne->maxParNiveau.value_or(-1), maxParNiveau);
  }

  // Sous le minimum du magicien, la table ne donne rien : aucun sort, aucune chance inventée.
  void intelligenceSousLeMinimum() {
    QCOMPARE(regles().intelligenceMinimaleMage(), 9);
    QVERIFY(!regles().intelligence(8));
  }

  // The opposed schools are compared as ordered lists, so their order here must be the order in
  // the table.
  void ecolesOpposees_data() {
    QTest::addColumn<QString>("ecole");
    QTest::addColumn<QStringList>("opposees");
    QTest::newRow("illusionniste") << QStringLiteral("Illusion")
                                   << QStringList{QStringLiteral("Nécromancie"), QStringLiteral("Evocation"), QStringLiteral("Abjuration")};
    QTest::newRow("nécromancien") << QStringLiteral("Nécromancie")
                                  << QStringList{QStringLiteral("Illusion"), QStringLiteral("Enchantement")};
    QTest::newRow("transmutateur, casse ignorée")
        << QStringLiteral("altération") << QStringList{QStringLiteral("Abjuration"), QStringLiteral("Nécromancie")};
  }
  void ecolesOpposees() {
    QFETCH(QString, ecole);
    QFETCH(QStringList, opposees);
    const auto s = regles().specialiteDeLEcole(ecole);
    QVERIFY(s);
    QCOMPARE(s->opposees, opposees);
  }

  // Chaque école opposée est une école que les données connaissent : une faute de frappe dans la
  // table laisserait passer les sorts qu'elle devait refuser.
  void ecolesEcritesCommeLesDonnees() {
    // Spelling counts to the letter, since contains() is case-sensitive: Evocation has no accent
    // here, while Altération and Nécromancie do.
    const QStringList connues{QStringLiteral("Abjuration"),   QStringLiteral("Altération"), QStringLiteral("Conjuration"),
                              QStringLiteral("Divination"),   QStringLiteral("Enchantement"), QStringLiteral("Evocation"),
                              QStringLiteral("Illusion"),     QStringLiteral("Nécromancie")};
    auto sorts = data::Base::ouvrir(test::baseFabriquee(QStringLiteral("Sorts.mdb")), data::Base::Acces::Lecture);
    // The list above is first proved against the spell database, where each school must have at
    // least one spell. Only then can it serve to judge the rule table below.
    for (const QString& e : connues)
      QVERIFY2(sorts->valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Ecole = ?1"), {e}).toInt() > 0, qPrintable(e));
    for (const Specialite& s : regles().specialites()) {
      QVERIFY2(connues.contains(s.ecole), qPrintable(s.ecole));
      for (const QString& o : s.opposees) QVERIFY2(connues.contains(o), qPrintable(o));
    }
  }

  // The specialist's extra slot is already counted in the total: at level 5 the plain mage has
  // 4-2-1, the illusionist 5-3-2, and the 1-1-1 says how many of those are reserved for the
  // school.
  void emplacementsMage_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("ecole");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecoleSeule");
    QTest::newRow("1") << 1 << QString() << QStringLiteral("1") << QString();
    QTest::newRow("5") << 5 << QString() << QStringLiteral("4-2-1") << QString();
    QTest::newRow("9") << 9 << QString() << QStringLiteral("4-3-3-2-1") << QString();
    QTest::newRow("12") << 12 << QString() << QStringLiteral("4-4-4-4-4-1") << QString();
    QTest::newRow("20") << 20 << QString() << QStringLiteral("5-5-5-5-5-4-3-3-2") << QString();
    QTest::newRow("illusionniste 5") << 5 << QStringLiteral("Illusion") << QStringLiteral("5-3-2") << QStringLiteral("1-1-1");
  }
  void emplacementsMage() {
    QFETCH(int, niveau);
    QFETCH(QString, ecole);
    QFETCH(QString, attendu);
    QFETCH(QString, ecoleSeule);
    // Intelligence 18 allows spell level 9, so it cuts nothing from the nine levels expected at
    // caster level 20 and the rows test the progression alone.
    const Emplacements e = emplacements(mage(niveau, 18, ecole));
    QCOMPARE(texte(e.parNiveau), attendu);
    QCOMPARE(texte(e.deLEcole), ecoleSeule);
    QVERIFY(!e.echec);
  }

  // L'Intelligence borne les niveaux : un magicien du 20e niveau à 12 n'a pas d'emplacement au-dessus du 6e.
  void emplacementsMageBornesParLIntelligence() {
    // The full row for level 20 is 5-5-5-5-5-4-3-3-2; Intelligence 12 stops at spell level 6, so
    // the last three figures disappear.
    const Emplacements e = emplacements(mage(20, 12));
    QCOMPARE(texte(e.parNiveau), QStringLiteral("5-5-5-5-5-4"));
    QCOMPARE(e.niveauMax, 6);
  }

  // Wisdom adds slots only at spell levels the priest already casts. At level 5 the base is 3-3-1;
  // Wisdom 15 adds 2 and 1 to give 5-4-1, and Wisdom 18 adds 2, 2 and 1 to give 5-5-2. At level 1
  // the second-level bonus has nothing to add to, so 15 and 18 both give 3. The 6th level also
  // needs Wisdom 17, and the 7th needs 18.
  void emplacementsPretre_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("sagesse");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("1, Sag 12") << 1 << 12 << QStringLiteral("1");
    QTest::newRow("1, Sag 15 : le bonus du 2e n'y est pas") << 1 << 15 << QStringLiteral("3");
    QTest::newRow("1, Sag 18") << 1 << 18 << QStringLiteral("3");
    QTest::newRow("5, Sag 12") << 5 << 12 << QStringLiteral("3-3-1");
    QTest::newRow("5, Sag 15") << 5 << 15 << QStringLiteral("5-4-1");
    QTest::newRow("5, Sag 18") << 5 << 18 << QStringLiteral("5-5-2");
    QTest::newRow("11, Sag 12 : pas de 6e") << 11 << 12 << QStringLiteral("5-4-4-3-2");
    QTest::newRow("11, Sag 15") << 11 << 15 << QStringLiteral("7-5-4-3-2");
    QTest::newRow("11, Sag 18") << 11 << 18 << QStringLiteral("7-6-5-4-2-1");
    QTest::newRow("20, Sag 12") << 20 << 12 << QStringLiteral("9-9-9-8-7");
    QTest::newRow("20, Sag 15") << 20 << 15 << QStringLiteral("11-10-9-8-7");
    QTest::newRow("20, Sag 17 : le 6e") << 20 << 17 << QStringLiteral("11-11-10-8-7-5");
    QTest::newRow("20, Sag 18 : le 7e") << 20 << 18 << QStringLiteral("11-11-10-9-7-5-2");
  }
  void emplacementsPretre() {
    QFETCH(int, niveau);
    QFETCH(int, sagesse);
    QFETCH(QString, attendu);
    QCOMPARE(texte(emplacements(pretre(niveau, sagesse)).parNiveau), attendu);
  }

  // The failure chance falls by 5 for each point of Wisdom, from 20 at 9 to 5 at 12, and from 13
  // there is none. The -1 stands for an empty value, not a chance of zero.
  void echecDuPretre_data() {
    QTest::addColumn<int>("sagesse");
    QTest::addColumn<int>("echec");  // -1 : aucun
    QTest::newRow("9") << 9 << 20;
    QTest::newRow("10") << 10 << 15;
    QTest::newRow("11") << 11 << 10;
    QTest::newRow("12") << 12 << 5;
    QTest::newRow("13") << 13 << -1;
  }
  void echecDuPretre() {
    QFETCH(int, sagesse);
    QFETCH(int, echec);
    QCOMPARE(emplacements(pretre(5, sagesse)).echec.value_or(-1), echec);
  }

  // Au-dessus de la table, on compte ce qu'on connaît et on le dit, sans rien inventer.
  void sagesseAuDelaDeLaTable() {
    // Wisdom 20 gives the same slots as 18 does at level 20, and the single note must name 18, the
    // last score that was counted.
    const Emplacements e = emplacements(pretre(20, 20));
    QCOMPARE(texte(e.parNiveau), QStringLiteral("11-11-10-9-7-5-2"));
    QCOMPARE(e.notes.size(), 1);
    QVERIFY(e.notes.first().contains(QStringLiteral("18")));
  }

  // Each row makes one textual change: the line for level 20 is renumbered so that the level is
  // missing, a number becomes a word, or a line loses its last cell. The leading newline in the
  // first row ties the match to the start of a line.
  void tableMalEcrite_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("remplace");
    QTest::addColumn<QString>("par");
    QTest::newRow("niveau manquant") << QStringLiteral("progression-mage.tsv") << QStringLiteral("\n20\t") << QStringLiteral("\n21\t");
    QTest::newRow("nombre illisible") << QStringLiteral("intelligence.tsv") << QStringLiteral("9\t4\t35") << QStringLiteral("9\tquatre\t35");
    QTest::newRow("colonne perdue") << QStringLiteral("sagesse.tsv") << QStringLiteral("12\t-\t5\t5") << QStringLiteral("12\t-\t5");
  }
  void tableMalEcrite() {
    QFETCH(QString, fichier);
    QFETCH(QString, remplace);
    QFETCH(QString, par);
    QHash<QString, QString> textes = textesDuProgramme();
    // Without this check, a table whose layout had changed would leave replace() with nothing to
    // do, and the test would then blame the reader for accepting a valid table.
    QVERIFY(textes.value(fichier).contains(remplace));
    TablesRegles::depuisTextes(textes);  // les tables du programme se lisent
    textes[fichier].replace(remplace, par);
    QVERIFY_THROWS_EXCEPTION(ErreurTable, TablesRegles::depuisTextes(textes));
  }

  // The number in cas picks the branch of the switch in refusDesProfils, so rows and branches must
  // be changed together. Messages are compared whole.
  void refusDesProfils_data() {
    QTest::addColumn<int>("cas");
    QTest::addColumn<QString>("message");
    QTest::newRow("nom vide") << 0 << QStringLiteral("Le profil doit avoir un nom.");
    QTest::newRow("nom en double") << 1 << QStringLiteral("Un profil porte déjà le nom « elminster ».");
    QTest::newRow("niveau 0") << 2 << QStringLiteral("Le niveau doit être un nombre de 1 à 20.");
    QTest::newRow("niveau 21") << 3 << QStringLiteral("Le niveau doit être un nombre de 1 à 20.");
    QTest::newRow("Intelligence 8") << 4 << QStringLiteral("Un magicien doit avoir au moins 9 en Intelligence (ici 8).");
    QTest::newRow("Intelligence 26") << 5 << QStringLiteral("L'Intelligence doit être un nombre de 1 à 25.");
    QTest::newRow("école inconnue") << 6 << QStringLiteral("« Haute-Magie » n'est l'école d'aucun magicien spécialiste.");
    QTest::newRow("Sagesse 8") << 7 << QStringLiteral("Un prêtre doit avoir au moins 9 en Sagesse (ici 8).");
    QTest::newRow("type inconnu") << 8 << QStringLiteral("« Moine » n'est pas un type de prêtre connu.");
    QTest::newRow("divinité d'un autre type") << 9 << QStringLiteral("La divinité « Sylvanus » n'accepte pas le type « Clerc ».");
    QTest::newRow("spécialiste inconnu") << 10 << QStringLiteral("« Mage noir » n'est pas un prêtre spécialiste de la divinité « Azuth ».");
    QTest::newRow("sans Sagesse") << 11 << QStringLiteral("La Sagesse doit être un nombre de 1 à 25.");
  }
  // Starts from a profile that would be accepted and spoils one thing, so the message returned can
  // come only from that rule. A first profile is stored beforehand, both to give the duplicate
  // name and to show that a refusal adds nothing.
  void refusDesProfils() {
    QFETCH(int, cas);
    QFETCH(QString, message);
    test::BasesProfils b;
    Profils profils(*b.joueur, *b.sorts);
    Profil premier = mage(5, 15);
    QVERIFY(!profils.ajouter(premier));
    Profil p = mage(5, 15);
    // Both profiles come from mage() with the same name; without this change the duplicate-name
    // rule could answer in place of the rule under test.
    p.nom = QStringLiteral("Autre");
    switch (cas) {
      case 0: p.nom = QStringLiteral("  "); break;
      // Differs from the stored Elminster only by its capital, so the comparison of names must
      // ignore case.
      case 1: p.nom = QStringLiteral("elminster"); break;
      case 2: p.niveau = 0; break;
      case 3: p.niveau = 21; break;
      // 8 lies within the general range of 1 to 25 but under the mage's minimum of 9, so it gets
      // the minimum message; 26 in the next branch gets the range message.
      case 4: p.intelligence = 8; break;
      case 5: p.intelligence = 26; break;
      case 6: p.classe = Classe::Specialiste; p.ecole = QStringLiteral("Haute-Magie"); break;
      case 7: p = pretre(3, 8); break;
      case 8: p = pretre(3, 12); p.lanceur = QStringLiteral("Moine"); break;
      case 9: p = pretre(3, 12); p.divinite = QStringLiteral("Sylvanus"); break;
      case 10: p = pretre(3, 12); p.classe = Classe::PretreSpecialiste; p.specialite = QStringLiteral("Mage noir"); break;
      // A missing Wisdom is reported as out of range, not as below the priest's minimum.
      case 11: p = pretre(3, 12); p.sagesse.reset(); break;
    }
    const auto refus = profils.ajouter(p);
    QCOMPARE(refus.value_or(QString()), message);
    // Only the first profile remains: the refused one was not written.
    QCOMPARE(profils.liste().size(), 1);
  }

  // Follows three profiles through adding, reading back, renaming, levelling up and deletion, and
  // checks that the rows tied to them in other tables follow.
  void profilsRangesModifiesSupprimes() {
    test::BasesProfils b;
    Profils profils(*b.joueur, *b.sorts);
    Profil zed = mage(9, 15, QStringLiteral("Illusion"));
    zed.nom = QStringLiteral("Zed");
    Profil eric = pretre(5, 15);
    eric.nom = QStringLiteral("Éric");
    Profil specialistePretre = pretre(4, 13);
    specialistePretre.nom = QStringLiteral("Abel");
    specialistePretre.classe = Classe::PretreSpecialiste;
    specialistePretre.specialite = QStringLiteral("Mage sacré");
    QVERIFY(!profils.ajouter(zed));
    QVERIFY(!profils.ajouter(eric));
    QVERIFY(!profils.ajouter(specialistePretre));
    // ajouter() fills in the uid of the object it is given; the reads and the deletion below
    // depend on it.
    QVERIFY(!zed.uid.isEmpty());
    QStringList noms;
    for (const Profil& p : profils.liste()) noms << p.nom;
    // The list comes back sorted by name, not in the order of adding. Éric falls between Abel and
    // Zed, whereas a sort by character code would put É after Z.
    QCOMPARE(noms, (QStringList{QStringLiteral("Abel"), QStringLiteral("Éric"), QStringLiteral("Zed")}));

    const auto lu = profils.profil(zed.uid);
    QVERIFY(lu);
    QCOMPARE(lu->classe, Classe::Specialiste);
    QCOMPARE(lu->ecole, QStringLiteral("Illusion"));
    QCOMPARE(lu->intelligence.value_or(0), 15);
    // A score never given comes back empty, not as zero.
    QVERIFY(!lu->sagesse);
    // pretre() had set Clerc here; for a specialist priest the stored type comes back as Prêtre
    // Spécialiste instead.
    QCOMPARE(profils.profil(specialistePretre.uid)->lanceur, QStringLiteral("Prêtre Spécialiste"));

    // Renommé, il garde son uid ; un sort manqué tombe quand le niveau monte, pas avant.
    b.joueur->executer(QStringLiteral("INSERT INTO SortManque (Profil, Sort, NiveauLanceur) VALUES (?1, 'Ombre', 9)"), {zed.uid});
    zed.nom = QStringLiteral("Zed le Gris");
    QVERIFY(!profils.modifier(zed));
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM SortManque")).toInt(), 1);
    zed.niveau = 10;
    QVERIFY(!profils.modifier(zed));
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM SortManque")).toInt(), 0);
    QCOMPARE(profils.profil(zed.uid)->nom, QStringLiteral("Zed le Gris"));
    // Identite keeps the same uid, but its key follows the new name.
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT Cle FROM Identite WHERE Uid = ?1"), {zed.uid}).toString(),
             QStringLiteral("Zed le Gris"));
    // Le nom d'un autre profil, casse mise à part, est refusé à la modification aussi.
    zed.nom = QStringLiteral("ÉRIC");
    // The clash is with Éric, so case is ignored for accented letters too.
    QCOMPARE(profils.modifier(zed).value_or(QString()), QStringLiteral("Un profil porte déjà le nom « ÉRIC »."));

    // Gives Éric one prepared spell, so that the count of zero after the deletion proves it was
    // cleared with him.
    b.joueur->executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine) VALUES (?1, 1, 1, 'x', 'y')"),
                       {eric.uid});
    profils.supprimer(eric.uid);
    QVERIFY(!profils.profil(eric.uid));
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Jour")).toInt(), 0);
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Identite WHERE Uid = ?1"), {eric.uid}).toInt(), 0);
    QCOMPARE(profils.liste().size(), 2);
  }

  // Covers the settings from an empty base to a written one, then to a damaged one.
  void reglesDeCampagne() {
    test::BasesProfils b;
    // Nothing has been written yet, so this read must supply the defaults by itself.
    const ReglesCampagne defaut = lireReglesCampagne(*b.joueur);
    QVERIFY(!defaut.jetApprentissage);
    QCOMPARE(defaut.accesMineur, AccesMineur::Niveaux1a3);
    QVERIFY(defaut.coutCopie.compte);
    ReglesCampagne r;
    r.jetApprentissage = true;
    r.accesMineur = AccesMineur::TousNiveaux;
    // In order: whether the cost is counted, gold per spell level, days per spell level.
    r.coutCopie = {true, 250, 2};
    ecrireReglesCampagne(*b.joueur, r);
    ecrireReglesCampagne(*b.joueur, r);  // réécrits, pas doublés
    const ReglesCampagne lu = lireReglesCampagne(*b.joueur);
    QVERIFY(lu.jetApprentissage);
    QCOMPARE(lu.accesMineur, AccesMineur::TousNiveaux);
    QCOMPARE(lu.coutCopie.orParNiveau, 250);
    QCOMPARE(lu.coutCopie.joursParNiveau, 2);
    // The price grows with the spell level: 3 times 250 makes 750 pieces, and 3 times 2 makes 6
    // days.
    QCOMPARE(prixCopie(lu.coutCopie, 3).pieces, 750);
    QCOMPARE(prixCopie(lu.coutCopie, 3).jours, 6);
    // With counting turned off the price is 0, even though the rate of 250 is still set.
    QCOMPARE(prixCopie({false, 250, 2}, 3).pieces, 0);
    // Une valeur abîmée vaut celle par défaut, plutôt qu'un coût négatif.
    b.joueur->executer(QStringLiteral("UPDATE RegleCampagne SET Valeur = '-5' WHERE Cle = 'CoutCopieOrParNiveau'"));
    // The fallback is the default of 100, not the 250 written earlier.
    QCOMPARE(lireReglesCampagne(*b.joueur).coutCopie.orParNiveau, 100);
  }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included in that same file, after the
// class, which the next line does.
QUELVANE_TEST_MAIN(TestReglesLanceurs)
#include "test_regles_lanceurs.moc"
