// Le livre d'un magicien qui a un profil : les refus de ses règles, la chance d'apprendre et son jet, les
// sorts manqués, le propriétaire du livre, le prix de la copie ; puis le livre au hasard d'un magicien
// non joueur, vérifié règle par règle sur de nombreuses graines.
#include "profils/BasesProfils.h"
#include "profils/logique/Profils.h"
#include "spellbook/HasardFige.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/LivrePnj.h"
#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/TablesLivre.h"
#include "data/Identites.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace quelvane;
using namespace quelvane::spellbook;
using profils::Classe;
using profils::Profil;

namespace {

using test::HasardFige;

// A non-empty school is what makes the profile a Specialiste, so mage(15) is a plain Mage of level
// 5 and mage(15, "Illusion") an illusionist of the same level. The uid is not set here: tests that
// need it read it after Profils::ajouter.
Profil mage(int intelligence, const QString& ecole = {}, int niveau = 5) {
  Profil p;
  p.nom = QStringLiteral("Mordenkainen");
  p.classe = ecole.isEmpty() ? Classe::Mage : Classe::Specialiste;
  p.ecole = ecole;
  p.niveau = niveau;
  p.intelligence = intelligence;
  return p;
}

// Les sorts de la base que la construction fabrique, et un livre vide.
struct VraiesDonnees {
  // Declared before the two bases because members are destroyed in reverse order: the bases are
  // closed first, then the temporary folder is deleted.
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, livre;
  VraiesDonnees() {
    test::creerBasesVides(dossier.path());
    const QString chemin = dossier.filePath(QStringLiteral("Sorts.mdb"));
    // QFile::copy does not overwrite an existing file, so any Sorts.mdb already in the folder has
    // to go before the built one can take its place.
    QFile::remove(chemin);
    if (!QFile::copy(test::baseFabriquee(QStringLiteral("Sorts.mdb")), chemin)) qFatal("Sorts.mdb absent");
    // Opened only once the copy is in place, so that the queries read the built spells.
    sorts = data::Base::ouvrir(chemin);
    livre = data::Base::ouvrir(dossier.filePath(QStringLiteral("Livre.mdb")));
  }
};

SortDuLivre sort(const QString& nom, double niveau, const QStringList& ecoles) { return {nom, niveau, ecoles}; }

// Gives "Sort 0", "Sort 1" and so on, all of level 1 and with distinct names, so the result fills
// level 1 only and leaves the other levels empty. Zero gives an empty book.
QList<SortDuLivre> premiersNiveaux(int combien) {
  QList<SortDuLivre> livre;
  for (int i = 0; i < combien; ++i) livre << sort(QStringLiteral("Sort %1").arg(i), 1, {QStringLiteral("Altération")});
  return livre;
}

}  // namespace

// Qt Test runs the private slots one by one and feeds each row of a "_data" slot to the slot of
// the same name without the suffix. Every test builds its own bases, so none depends on what
// another wrote.
class TestLivreParLesRegles : public QObject {
  Q_OBJECT

 private slots:
  // Each row describes a magician, the number of level 1 spells already in the book, and a
  // candidate spell with its level and schools. An accepted row expects an empty message; a
  // refused one is compared with the full text, so changing a message means changing its row.
  void peutCopier_data() {
    QTest::addColumn<int>("intelligence");
    QTest::addColumn<QString>("ecole");
    QTest::addColumn<int>("dejaAuNiveau1");
    QTest::addColumn<double>("niveau");
    QTest::addColumn<QStringList>("ecolesDuSort");
    QTest::addColumn<int>("motif");
    QTest::addColumn<QString>("message");
    const QStringList necro{QStringLiteral("Nécromancie")};
    QTest::newRow("illusionniste et nécromancie")
        << 15 << QStringLiteral("Illusion") << 0 << 2.0 << necro << int(Motif::EcoleOpposee)
        << QStringLiteral("Un illusionniste ne peut pas apprendre « Essai » : l'école Nécromancie est opposée à la sienne (Illusion).");
    // One opposed school is enough to refuse, even beside a permitted one. The school is given in
    // lower case to show that matching does not depend on case, and the message repeats it as the
    // spell wrote it.
    QTest::newRow("deux écoles, l'une opposée")
        << 15 << QStringLiteral("Illusion") << 0 << 2.0 << QStringList{QStringLiteral("Altération"), QStringLiteral("evocation")}
        << int(Motif::EcoleOpposee)
        << QStringLiteral("Un illusionniste ne peut pas apprendre « Essai » : l'école evocation est opposée à la sienne (Illusion).");
    QTest::newRow("illusionniste et altération") << 15 << QStringLiteral("Illusion") << 0 << 2.0
                                                 << QStringList{QStringLiteral("Altération")} << int(Motif::Accepte) << QString();
    QTest::newRow("Int 9, sort du 5e niveau")
        << 9 << QString() << 0 << 5.0 << necro << int(Motif::NiveauTropHaut)
        << QStringLiteral("Avec 9 en Intelligence, un magicien apprend des sorts du niveau 4 au plus : « Essai » est du niveau 5.");
    QTest::newRow("Int 9, sort du 4e niveau") << 9 << QString() << 0 << 4.0 << necro << int(Motif::Accepte) << QString();
    // With a limit of 6, a book holding 6 spells refuses the seventh; the next row, with 5 in the
    // book, still accepts the sixth. Together they pin the exact boundary.
    QTest::newRow("Int 9, septième sort du 1er niveau")
        << 9 << QString() << 6 << 1.0 << necro << int(Motif::NiveauPlein)
        << QStringLiteral("Avec 9 en Intelligence, un magicien connaît au plus 6 sorts de chaque niveau : le livre en a déjà 6 du niveau 1.");
    QTest::newRow("Int 9, sixième sort du 1er niveau") << 9 << QString() << 5 << 1.0 << necro << int(Motif::Accepte) << QString();
    // The same six level 1 spells are in the book but the candidate is of level 2, so the count
    // must be made level by level and not over the whole book.
    QTest::newRow("Int 9, le niveau 1 plein ne gêne pas le 2e") << 9 << QString() << 6 << 2.0 << necro << int(Motif::Accepte) << QString();
    QTest::newRow("Int 19, sans limite par niveau") << 19 << QString() << 40 << 1.0 << necro << int(Motif::Accepte) << QString();
  }
  void peutCopier() {
    QFETCH(int, intelligence);
    QFETCH(QString, ecole);
    QFETCH(int, dejaAuNiveau1);
    QFETCH(double, niveau);
    QFETCH(QStringList, ecolesDuSort);
    QFETCH(int, motif);
    QFETCH(QString, message);
    const QList<SortDuLivre> livre = premiersNiveaux(dejaAuNiveau1);
    const SortDuLivre candidat = sort(QStringLiteral("Essai"), niveau, ecolesDuSort);
    // The namespace is needed: inside the class, the slot of the same name hides the free
    // function.
    const Verdict v = spellbook::peutCopier(mage(intelligence, ecole), livre, candidat);
    // Compared as int because the data column carries the enum converted to int.
    QCOMPARE(int(v.motif), motif);
    QCOMPARE(v.message, message);
    // Sans profil, le livre se fait comme avant : rien n'est refusé.
    QVERIFY(spellbook::peutCopier(std::nullopt, livre, candidat).accepte());
  }

  // Intelligence 15 gives 65. A spell of the specialist's school adds 15, hence 80, and any other
  // spell takes 15 away, hence 50. Intelligence 9 outside the school gives 20, which is 35 less
  // 15.
  void chanceDApprendre_data() {
    QTest::addColumn<int>("intelligence");
    QTest::addColumn<QString>("ecole");
    QTest::addColumn<QStringList>("ecolesDuSort");
    QTest::addColumn<int>("chance");
    QTest::newRow("sans spécialité") << 15 << QString() << QStringList{QStringLiteral("Illusion")} << 65;
    QTest::newRow("dans l'école") << 15 << QStringLiteral("Illusion") << QStringList{QStringLiteral("Illusion")} << 80;
    // A spell of several schools counts as in the school as soon as one of them matches, and the
    // penalty for the other does not apply.
    QTest::newRow("une des écoles du sort") << 15 << QStringLiteral("Illusion")
                                            << QStringList{QStringLiteral("Altération"), QStringLiteral("Illusion")} << 80;
    QTest::newRow("hors de l'école") << 15 << QStringLiteral("Illusion") << QStringList{QStringLiteral("Altération")} << 50;
    QTest::newRow("Int 9 hors de l'école") << 9 << QStringLiteral("Altération") << QStringList{QStringLiteral("Illusion")} << 20;
    // The bonus is still added at very high Intelligence, but the result stops at 100.
    QTest::newRow("jamais plus de 100") << 24 << QStringLiteral("Illusion") << QStringList{QStringLiteral("Illusion")} << 100;
  }
  void chanceDApprendre() {
    QFETCH(int, intelligence);
    QFETCH(QString, ecole);
    QFETCH(QStringList, ecolesDuSort);
    QFETCH(int, chance);
    QCOMPARE(spellbook::chanceDApprendre(mage(intelligence, ecole), sort(QStringLiteral("Essai"), 1, ecolesDuSort)), chance);
  }

  // Le jet réussit quand il ne dépasse pas la chance ; le texte montre l'un et l'autre.
  void jetDApprentissage() {
    const SortDuLivre s = sort(QStringLiteral("Charme-personne"), 1, {QStringLiteral("Enchantement")});
    HasardFige juste(0.645);  // ⌊100 × 0,645 + 1⌋ = 65
    // mage(15) has no school, so the chance is the bare 65 and a roll of 65 sits exactly on the
    // limit.
    const Apprentissage reussi = jeterApprentissage(mage(15), s, juste);
    QCOMPARE(reussi.jet, 65);
    QVERIFY(reussi.reussi);
    QCOMPARE(reussi.texte, QStringLiteral("Chance d'apprendre « Charme-personne » : 65 % ; jet : 65, sort appris."));
    // One step higher: 100 × 0.65 + 1 = 66, the smallest roll that fails against 65.
    HasardFige audessus(0.65);
    const Apprentissage manque = jeterApprentissage(mage(15), s, audessus);
    QCOMPARE(manque.jet, 66);
    QVERIFY(!manque.reussi);
  }

  // Un sort manqué est refusé de nouveau, jusqu'à ce que le lanceur gagne un niveau.
  void sortManqueJusquAuNiveauSuivant() {
    test::BasesProfils b;
    profils::Profils profils(*b.joueur, *b.sorts);
    Profil p = mage(15, {}, 5);
    // ajouter and modifier return something that tests false on success, hence the negated checks.
    // The profile must be stored before a missed spell is noted against it.
    QVERIFY(!profils.ajouter(p));
    const SortDuLivre s = sort(QStringLiteral("Sommeil"), 1, {QStringLiteral("Enchantement")});
    // The note keeps the level at which the spell was missed, here 5; the message below quotes it
    // and the retry rule compares against it.
    noterSortManque(*b.joueur, p, s.nom);
    Verdict v = spellbook::peutCopier(p, {}, s, sortsManques(*b.joueur, p));
    QCOMPARE(v.motif, Motif::DejaManque);
    QCOMPARE(v.message, QStringLiteral("Mordenkainen a manqué « Sommeil » au niveau 5 : il ne pourra le retenter qu'après avoir gagné un niveau."));
    // Un autre profil n'est pas gêné par ce qu'un autre a manqué.
    Profil autre = mage(15, {}, 5);
    autre.nom = QStringLiteral("Bigby");
    QVERIFY(!profils.ajouter(autre));
    QVERIFY(spellbook::peutCopier(autre, {}, s, sortsManques(*b.joueur, autre)).accepte());
    // Les notes changées, le niveau non : toujours refusé ; le niveau monté : permis.
    p.notes = QStringLiteral("Blessé");
    QVERIFY(!profils.modifier(p));
    QCOMPARE(spellbook::peutCopier(p, {}, s, sortsManques(*b.joueur, p)).motif, Motif::DejaManque);
    // Level 6 is above the noted level 5, so the old note no longer blocks the spell, though
    // nothing here has erased it.
    p.niveau = 6;
    QVERIFY(!profils.modifier(p));
    QVERIFY(spellbook::peutCopier(p, {}, s, sortsManques(*b.joueur, p)).accepte());
  }

  void proprietaireDuLivre() {
    test::BasesProfils b;
    profils::Profils profils(*b.joueur, *b.sorts);
    Profil p = mage(15);
    QVERIFY(!profils.ajouter(p));
    Profil autre = mage(12);
    autre.nom = QStringLiteral("Bigby");
    QVERIFY(!profils.ajouter(autre));

    // Ownership is recorded in two steps: the current owner is set first, then saving a book
    // attaches that owner to its name. The order matters, since "Sans maître" is saved after the
    // owner is cleared and so gets none.
    fixerProprietaireEnCours(*b.joueur, p.uid);
    noterProprietaireSauve(*b.joueur, QStringLiteral("Grimoire"));
    fixerProprietaireEnCours(*b.joueur, std::nullopt);
    noterProprietaireSauve(*b.joueur, QStringLiteral("Sans maître"));
    QCOMPARE(proprietaireSauve(*b.joueur, QStringLiteral("Grimoire")).value_or(QString()), p.uid);
    QVERIFY(!proprietaireSauve(*b.joueur, QStringLiteral("Sans maître")));

    // An empty result means the book may be opened. The current owner was cleared above, so the
    // next check shows that opening the book is what restores it.
    QVERIFY(!ouvrirAvecProprietaire(*b.joueur, QStringLiteral("Grimoire"), p));
    QCOMPARE(proprietaireEnCours(*b.joueur).value_or(QString()), p.uid);
    QCOMPARE(ouvrirAvecProprietaire(*b.joueur, QStringLiteral("Grimoire"), autre).value_or(QString()),
             QStringLiteral("Ce livre appartient à « Mordenkainen », pas à « Bigby »."));
    QCOMPARE(ouvrirAvecProprietaire(*b.joueur, QStringLiteral("Grimoire"), std::nullopt).value_or(QString()),
             QStringLiteral("Ce livre appartient à « Mordenkainen »."));
    // A book without an owner opens for anyone and does not become the property of whoever opens
    // it: the current owner is empty afterwards, not Bigby.
    QVERIFY(!ouvrirAvecProprietaire(*b.joueur, QStringLiteral("Sans maître"), autre));
    QVERIFY(!proprietaireEnCours(*b.joueur));

    // Le livre renommé garde son propriétaire ; supprimé, il n'en a plus.
    data::Identites(*b.joueur).renommer(data::GenreFiche::Livre, QStringLiteral("Grimoire"), QStringLiteral("Grimoire noir"));
    QCOMPARE(proprietaireSauve(*b.joueur, QStringLiteral("Grimoire noir")).value_or(QString()), p.uid);
    oublierProprietaireSauve(*b.joueur, QStringLiteral("Grimoire noir"));
    QVERIFY(!proprietaireSauve(*b.joueur, QStringLiteral("Grimoire noir")));
    // Counts the rows directly by uid, so that a link left under the book's former name would be
    // noticed too.
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM ProprietaireLivre WHERE Profil = ?1"), {p.uid}).toInt(), 0);
  }

  void prixDeLaCopie() {
    const QList<SortDuLivre> livre{sort(QStringLiteral("A"), 1, {}), sort(QStringLiteral("B"), 3, {}), sort(QStringLiteral("C"), 9, {})};
    // The rule is switched on, at 100 gold pieces and 1 day per spell level. The levels add up to
    // 1 + 3 + 9 = 13, hence 1300 pieces and 13 days.
    const profils::CoutCopie regle{true, 100, 1};
    const profils::PrixCopie prix = prixDuLivre(livre, regle);
    QCOMPARE(prix.pieces, 1300);
    QCOMPARE(prix.jours, 13);
    QCOMPARE(textePrix(prix, regle), QStringLiteral("1\u202f300 po et 13 jours de copie"));
    // With the rule switched off the text is empty, even for a price that is not zero.
    QCOMPARE(textePrix(prix, {false, 100, 1}), QString());
  }

  // Each row breaks a single rule and keeps the other values valid, so the expected message can
  // come from that rule alone.
  void livrePnjRefuse_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("intelligence");
    QTest::addColumn<QString>("ecole");
    QTest::addColumn<QString>("message");
    QTest::newRow("Int 8") << 9 << 8 << QString() << QStringLiteral("Un magicien doit avoir au moins 9 en Intelligence (ici 8).");
    QTest::newRow("niveau 21") << 21 << 15 << QString() << QStringLiteral("Le niveau doit être un nombre de 1 à 20.");
    QTest::newRow("école sans spécialiste") << 9 << 15 << QStringLiteral("Magie Entropique")
                                            << QStringLiteral("« Magie Entropique » n'est l'école d'aucun magicien spécialiste.");
  }
  void livrePnjRefuse() {
    QFETCH(int, niveau);
    QFETCH(int, intelligence);
    QFETCH(QString, ecole);
    QFETCH(QString, message);
    test::BasesProfils b;
    b.sortMage(QStringLiteral("Projectile magique"), 1, QStringLiteral("Evocation"));
    // A witness row: a refused request must leave the book in progress as it was, so this spell
    // has to be there afterwards.
    b.livre->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, NbPage) VALUES ('Gardé', 1, 2)"));
    EtatLivres etat;
    HasardSeme hasard(1);
    const LivrePnj r = genererLivrePnj(*b.sorts, *b.livre, {niveau, intelligence, ecole, 100}, hasard, etat);
    QCOMPARE(r.refus.value_or(QString()), message);
    QCOMPARE(b.livre->valeur(QStringLiteral("SELECT Sort FROM TempLivre")).toString(), QStringLiteral("Gardé"));
  }

  // Le livre d'un illusionniste du 9e niveau à 15 d'Intelligence, sur les vraies données, pour de
  // nombreuses graines : chaque règle tient à chaque fois.
  void livrePnjSuitChaqueRegle() {
    VraiesDonnees d;
    data::Base* sorts = d.sorts.get();
    data::Base* livre = d.livre.get();
    // The schools opposed to Illusion are written out here instead of being asked of the rules
    // under test.
    const QStringList opposees{QStringLiteral("Nécromancie"), QStringLiteral("Evocation"), QStringLiteral("Abjuration")};
    // Les sorts d'Illusion de chaque niveau que ce magicien lance, dans les données.
    QSet<int> niveauxAvecIllusion;
    sorts->parcourir(QStringLiteral("SELECT DISTINCT Niveau FROM Magicien WHERE Ecole = 'Illusion' AND Niveau <= 5"), {},
                     [&](const QVariantList& v) { niveauxAvecIllusion.insert(v.at(0).toInt()); });
    // Without this guard, an empty set would let the last check of each seed pass without testing
    // anything.
    QVERIFY(!niveauxAvecIllusion.isEmpty());

    for (std::uint64_t graine = 1; graine <= 150; ++graine) {
      // Names the seed in the failure text, so that the failing book can be generated again.
      const QByteArray ici = "graine " + QByteArray::number(graine);
      HasardSeme hasard(graine);
      EtatLivres etat;
      // The random source and the state are new for each seed, but the book base is the same one
      // throughout. Each generation must therefore replace the previous book, or the page total
      // and the counts below would mix two books.
      const LivrePnj r = genererLivrePnj(*sorts, *livre, {9, 15, QStringLiteral("Illusion"), 100}, hasard, etat);
      QVERIFY2(!r.refus, ici.constData());
      QCOMPARE(tailleDuLivre(*livre).value_or(0), 100);
      profils::Progression parNiveau{};
      QSet<QString> noms;
      int pages = 0;
      QSet<int> niveauxAvecSortDEcole;
      for (const LigneLivre& l : lignesDuLivre(*livre)) {
        const int niveau = l.niveau.toInt();
        QVERIFY2(niveau >= 1 && niveau <= 5, ici.constData());  // un 9e niveau lance jusqu'au 5e
        QVERIFY2(!noms.contains(l.sort), ici.constData());
        noms.insert(l.sort);
        for (const QString& e : profils::ecolesDuTexte(l.ecole)) {
          QVERIFY2(!opposees.contains(e), qPrintable(QString::fromUtf8(ici) + u' ' + l.sort + u' ' + l.ecole));
          if (e == u"Illusion") niveauxAvecSortDEcole.insert(niveau);
        }
        // Les écoles écrites sont toutes celles du sort dans les données.
        const int ecolesDansLesDonnees =
            sorts->valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Sort = ?1"), {l.sort}).toInt();
        // Magicien holds one row per spell and school, so the number of rows for a name is the
        // number of schools that the book must list.
        QCOMPARE(profils::ecolesDuTexte(l.ecole).size(), ecolesDansLesDonnees);
        // Index 0 stands for level 1. The range check above returns from the test on failure, so
        // the index stays within bounds.
        ++parNiveau[static_cast<std::size_t>(niveau - 1)];
        pages += l.nbPage;
        // A spell takes from its level to its level plus 5 pages: 3 to 8 for a level 3 spell.
        QVERIFY(l.nbPage >= niveau && l.nbPage <= niveau + 5);
      }
      QVERIFY2(pages <= 100, ici.constData());
      // The total is compared three ways: the pages read back from the base, the generator's
      // result, and the state it updated.
      QCOMPARE(pages, r.pages);
      QCOMPARE(etat.totpage, r.pages);
      // The daily spells of a level 9 magician for levels 1 to 5; the entries not listed are zero,
      // so nothing is wanted for levels 6 to 9.
      const profils::Progression jour{4, 3, 3, 2, 1};
      for (std::size_t i = 0; i < 9; ++i) {
        QVERIFY2(parNiveau[i] <= 11, ici.constData());  // Intelligence 15
        QCOMPARE(parNiveau[i], r.ecrits[i]);
        QVERIFY2(r.ecrits[i] <= r.voulus[i], ici.constData());
        // La règle de la maison : les sorts du jour et celui du spécialiste, plus 0 à 2.
        if (jour[i] > 0) {
          // For level 1, 4 daily spells plus the specialist's one give 5, and the draw raises that
          // to 7 at most. For level 5 the range is 2 to 4.
          QVERIFY2(r.voulus[i] >= jour[i] + 1 && r.voulus[i] <= jour[i] + 3, ici.constData());
        } else {
          QCOMPARE(r.voulus[i], 0);
        }
        // Only a lack of pages may leave a level short of the number drawn for it.
        if (!r.pagesPleines) QCOMPARE(r.ecrits[i], r.voulus[i]);
      }
      // Un spécialiste a un sort de son école à chaque niveau où il en reçoit un et où il en existe.
      for (int n : niveauxAvecIllusion)
        if (r.ecrits[static_cast<std::size_t>(n - 1)] > 0) QVERIFY2(niveauxAvecSortDEcole.contains(n), ici.constData());
    }
  }

  // La même graine donne le même livre ; une autre, un autre.
  void livrePnjReproductible() {
    VraiesDonnees d;
    data::Base* sorts = d.sorts.get();
    data::Base* livre = d.livre.get();
    // Each call starts from a new random source and state but writes over the book left by the
    // call before. Equal results for one seed thus also show that the previous book has no
    // influence.
    auto tirer = [&](std::uint64_t graine) {
      HasardSeme hasard(graine);
      EtatLivres etat;
      genererLivrePnj(*sorts, *livre, {12, 17, QString(), 100}, hasard, etat);
      QStringList noms;
      // Name and page count are joined in reading order, so a change of spell, pages or order
      // makes two books differ.
      for (const LigneLivre& l : lignesDuLivre(*livre)) noms << l.sort + u'/' + QString::number(l.nbPage);
      return noms;
    };
    const QStringList premier = tirer(7);
    // Two empty books would be equal, so the first must contain something for the comparison to
    // mean anything.
    QVERIFY(!premier.isEmpty());
    QCOMPARE(tirer(7), premier);
    QVERIFY(tirer(8) != premier);
  }
};

// The .moc file included after this line holds the code moc generates for the Q_OBJECT class
// above. As the class is defined in a .cpp file, that inclusion must come after its definition.
QUELVANE_TEST_MAIN(TestLivreParLesRegles)
#include "test_livre_par_les_regles.moc"
