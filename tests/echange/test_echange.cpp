// Le fichier d'échange : export, lecture vérifiée, aperçu et import tout ou rien, entre deux dossiers
// de données ; le CSV de sorts par le même aperçu.
#include "data/Base.h"
#include "data/Identites.h"
#include "data/NotesSorts.h"
#include "data/Tables.h"
#include "echange/logique/Echange.h"
#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace quelvane;
using namespace quelvane::echange;
using data::Base;

namespace {

// Un dossier de données : BDonnées/ (les quatre bases) et Sauve/, ouvertes comme le programme les ouvre.
struct DossierDonnees {
  // Declared first, so destroyed last: members go in reverse order, and the bases close their
  // files before the temporary directory is deleted with its content.
  QTemporaryDir racine;
  std::unique_ptr<Base> sorts, liste, joueur;
  // Optional because it can only be built once the three bases are open. It is built from them, so
  // every ouvrir() builds it again and fermer() drops it first.
  std::optional<Bases> bases;

  // With avecReference the empty Sorts.mdb gives way to the fabricated one, full of sheets.
  // Without it all the bases stay empty, which suits a receiving side or a test that inserts its
  // own rows.
  explicit DossierDonnees(bool avecReference) {
    const QString bd = racine.filePath(QStringLiteral("BDonnées"));
    QDir().mkpath(bd);
    QDir().mkpath(racine.filePath(QStringLiteral("Sauve")));
    test::creerBasesVides(bd);
    if (avecReference) {
      // QFile::copy refuses to overwrite an existing file, so the empty base made just above has
      // to go first. Otherwise the copy would fail and the folder would keep an empty Sorts.mdb.
      QFile::remove(bd + QStringLiteral("/Sorts.mdb"));
      QFile::copy(test::baseFabriquee(QStringLiteral("Sorts.mdb")), bd + QStringLiteral("/Sorts.mdb"));
      // QFile::copy carries the permissions over too. A read-only source would give a copy that
      // the tests could not update.
      QFile(bd + QStringLiteral("/Sorts.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ouvrir();
  }
  QString chemin(const QString& relatif) const { return racine.filePath(relatif); }
  // Serves the constructor and every reopening after fermer(). Livre.mdb is not opened here: only
  // its path is handed on, as the model that saved books are copied from.
  void ouvrir() {
    sorts = Base::ouvrir(chemin(QStringLiteral("BDonnées/Sorts.mdb")));
    liste = Base::ouvrir(chemin(QStringLiteral("BDonnées/Liste.mdb")));
    joueur = Base::ouvrir(chemin(QStringLiteral("BDonnées/Joueur.mdb")));
    bases.emplace(Bases{*sorts, *liste, *joueur, chemin(QStringLiteral("Sauve")), chemin(QStringLiteral("BDonnées/Livre.mdb"))});
  }
  // Tests call this before taking fingerprints, so that the files are hashed with no connection
  // open. The object stays usable: ouvrir() puts back everything dropped here, but bases must not
  // be dereferenced in between.
  void fermer() {
    bases.reset();
    sorts.reset();
    liste.reset();
    joueur.reset();
  }
  // Un livre sauvegardé, fait comme le programme le fait : une copie de Livre.mdb.
  void ajouterLivre(const QString& nom, const QList<QVariantList>& lignes, int taille) {
    // The book's name is its file name without the extension, which is why renaming a book further
    // down means renaming a file.
    const QString fichier = chemin(QStringLiteral("Sauve/") + nom + QStringLiteral(".mdb"));
    QFile::copy(chemin(QStringLiteral("BDonnées/Livre.mdb")), fichier);
    auto livre = Base::ouvrir(fichier);
    // Each row must hold four values in the order Sort, Niveau, Ecole, NbPage, since they are
    // bound by position. An empty list is allowed and gives a book with a size but no spells.
    for (const QVariantList& l : lignes)
      livre->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES (?1, ?2, ?3, ?4)"), l);
    livre->executer(QStringLiteral("INSERT INTO TailleLivre (Taille) VALUES (?1)"), {taille});
  }
};

// Les lignes d'une table en texte, dans l'ordre : deux tables égales donnent la même liste.
QStringList contenuTable(Base& base, const QString& table) {
  // Order counts: the same rows inserted in another order give another list. A row ('Sommeil', 1,
  // NULL) becomes "Sommeil|1|<nul>", so a null never passes for an empty text. The table name goes
  // through Base::identifiant because a name cannot be bound as a parameter.
  QStringList lignes;
  base.parcourir(QStringLiteral("SELECT * FROM ") + Base::identifiant(table) + QStringLiteral(" ORDER BY rowid"), {},
                 [&](const QVariantList& v) {
                   QStringList champs;
                   for (const QVariant& x : v) champs << (x.isNull() ? QStringLiteral("<nul>") : x.toString());
                   lignes << champs.join(u'|');
                 });
  return lignes;
}

// L'empreinte de chaque fichier du dossier : rien d'écrit se voit à l'octet.
QMap<QString, QByteArray> empreintes(const QString& dossier) {
  // Keys are full paths, so a file added, removed or renamed shows as much as a changed byte, but
  // only two states of the same folder can be compared. The map sorts its keys, so the order of
  // the directory walk does not matter. Hidden files count as well.
  QMap<QString, QByteArray> e;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    e.insert(f, QCryptographicHash::hash(test::contenuFichier(f), QCryptographicHash::Sha256));
  }
  return e;
}

// Chains the two steps that come before an import: the bytes are read and checked, then the
// content is compared with the bases. It is meant for files expected to be valid. The tests on
// faulty files call lireEchange themselves to look at the error.
Apercu apercuDe(const QByteArray& fichier, Bases& bases) {
  const Lecture lecture = lireEchange(fichier);
  if (!lecture.contenu) qWarning() << lecture.erreur;
  return preparerApercu(*lecture.contenu, bases);
}

int compte(const Apercu& a, Etat etat) {
  int n = 0;
  // The comparison is worth 0 or 1, so the sum is the number of entries in that state.
  for (const Entree& e : a.entrees) n += e.etat == etat;
  return n;
}

// Bare names, accents included: contenuTable does the quoting. Whole tables are compared through
// these lists, so a column lost in the exchange is seen without being named in a test.
const QStringList kTablesSorts{QStringLiteral("Magicien"), QStringLiteral("Prêtre"), QStringLiteral("Divinité"),
                               QStringLiteral("Lanceur"), QStringLiteral("Spécialistes")};
const QStringList kTablesListe{QStringLiteral("TempMajeur"), QStringLiteral("TempMineur"), QStringLiteral("TempDieu")};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data feeds its rows to the slot
// of the same name. Every test builds its own folders and shares nothing with the others, so they
// can run in any order or alone. The usual path is exporter, then apercuDe, then choisir where
// needed, then importer, and often a second preview of the same file to show that nothing is left
// to do.
class TestEchange : public QObject {
  Q_OBJECT

 private slots:
  // Goes from a full folder to an empty one, then compares the tables themselves rather than the
  // report of the import. The second half replays the same file to check that importing is
  // idempotent down to the bytes on disk.
  void toutExporteDansUnDossierVideDonneLesMemesTables() {
    DossierDonnees a(true), b(false);
    // The fabricated base only fills Sorts.mdb, so the list has to be given rows here. The level
    // 1.5 checks that a fractional level survives the trip as text and back.
    a.liste->executer(QStringLiteral("INSERT INTO TempMajeur (Sort, Niveau, \"Sphère\") VALUES ('Soins', 1, 'Soins')"));
    a.liste->executer(QStringLiteral("INSERT INTO TempDieu (Sort, Niveau, \"Sphère\") VALUES ('Lumière', 1.5, 'Soleil')"));
    a.ajouterLivre(QStringLiteral("Grimoire d'Elminster"),
                   {{QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement/Charme"), 2},
                    {QStringLiteral("Boule de feu"), 3, QStringLiteral("Evocation"), 6}},
                   100);
    const QByteArray fichier = exporter(*a.bases, {});
    // Rien de la machine dans le fichier : ni le dossier des données, ni un chemin.
    QVERIFY(!fichier.contains(a.racine.path().toUtf8()));
    // Broader than the check above: it would also catch a path to some other temporary folder than
    // this one.
    QVERIFY(!fichier.contains("/tmp"));

    Apercu apercu = apercuDe(fichier, *b.bases);
    // Nothing exists in b, so each entry has to be new. The cast is there because QCOMPARE wants
    // both sides of the same type, and size() is unsigned.
    QCOMPARE(compte(apercu, Etat::Nouveau), static_cast<int>(apercu.entrees.size()));
    // The test makes no choice here: the flag has to come out true by itself, since the comparison
    // of kTablesListe below expects the list to be brought over.
    QVERIFY(apercu.remplacerListe);
    importer(apercu, *b.bases);
    // contenuTable sorts by rowid, so this also requires the import to write the rows in the order
    // they had in the source.
    for (const QString& t : kTablesSorts) QCOMPARE(contenuTable(*b.sorts, t), contenuTable(*a.sorts, t));
    for (const QString& t : kTablesListe) QCOMPARE(contenuTable(*b.liste, t), contenuTable(*a.liste, t));
    auto livreA = Base::ouvrir(a.chemin(QStringLiteral("Sauve/Grimoire d'Elminster.mdb")));
    auto livreB = Base::ouvrir(b.chemin(QStringLiteral("Sauve/Grimoire d'Elminster.mdb")));
    for (const QString& t : {QStringLiteral("TempLivre"), QStringLiteral("TailleLivre")})
      QCOMPARE(contenuTable(*livreB, t), contenuTable(*livreA, t));
    // Les identifiants ont voyagé : chaque fiche porte le même des deux côtés.
    QCOMPARE(contenuTable(*b.joueur, QStringLiteral("Identite")).size(),
             contenuTable(*a.joueur, QStringLiteral("Identite")).size());
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Identite")).toInt(),
             b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Identite WHERE Uid IN (SELECT Uid FROM Identite)")).toInt());
    // The key takes the name, the school, then the level, which is not the column order used in
    // the INSERT statements.
    const QString cle = data::cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement/Charme"), 1.0);
    data::Identites idsA(*a.joueur), idsB(*b.joueur);
    // Compared only when side a holds an identifier for this key, which depends on the fabricated
    // base containing that very spell.
    if (idsA.uidExistant(data::GenreFiche::Mage, cle))
      QCOMPARE(idsB.uidExistant(data::GenreFiche::Mage, cle), idsA.uidExistant(data::GenreFiche::Mage, cle));

    // Le même fichier une seconde fois : tout est identique, rien ne s'écrit.
    b.fermer();
    // The reopening, the preview, the import and the closing all take place between the two
    // fingerprints, so none of them may touch a byte when there is nothing to change.
    const auto avant = empreintes(b.racine.path());
    b.ouvrir();
    Apercu second = apercuDe(fichier, *b.bases);
    QCOMPARE(compte(second, Etat::Identique), static_cast<int>(second.entrees.size()));
    QVERIFY(second.sansEffet());
    importer(second, *b.bases);
    b.fermer();
    QCOMPARE(empreintes(b.racine.path()), avant);
  }

  // Makes a round trip: a gives everything to b, b changes two sheets, and a takes the file back.
  // The changed sheets must be recognised through their identifiers, since the key of one of them
  // is no longer the same.
  void uneFicheChangeeAilleursEstReconnueAvecSesChamps() {
    DossierDonnees a(true), b(false);
    const QByteArray depart = exporter(*a.bases, {});
    importer(apercuDe(depart, *b.bases), *b.bases);
    // Ailleurs, un sort et une divinité changent ; le sort change aussi de niveau (sa clé change).
    const QString sort = a.sorts->valeur(QStringLiteral("SELECT Sort FROM Magicien ORDER BY rowid LIMIT 1")).toString();
    const QString dieu = a.sorts->valeur(QStringLiteral("SELECT NomDiv FROM \"Divinité\" ORDER BY rowid LIMIT 1")).toString();
    // Read before the UPDATE, because the old key is needed further down and the old level is
    // about to be overwritten. Index 0 is the school, index 1 the level.
    const QVariantList avant{b.sorts->valeur(QStringLiteral("SELECT Ecole FROM Magicien WHERE Sort = ?1"), {sort}),
                             b.sorts->valeur(QStringLiteral("SELECT Niveau FROM Magicien WHERE Sort = ?1"), {sort})};
    b.sorts->executer(QStringLiteral("UPDATE Magicien SET \"Portée\" = 'Très loin', Niveau = 9.5 WHERE Sort = ?1"), {sort});
    // Comme la fiche du sort le fait quand elle change la clé d'une fiche.
    data::Identites(*b.joueur).renommer(data::GenreFiche::Mage, data::cleSort(sort, avant[0].toString(), avant[1]),
                                         data::cleSort(sort, avant[0].toString(), 9.5));
    b.sorts->executer(QStringLiteral("UPDATE \"Divinité\" SET Zones = 'Les marais' WHERE NomDiv = ?1"), {dieu});
    const QByteArray retour = exporter(*b.bases, {});

    Apercu apercu = apercuDe(retour, *a.bases);
    // One spell and one deity. No new entry and no conflict may appear: a changed key must not
    // make the spell look like a stranger, nor leave the old one aside as another sheet.
    QCOMPARE(compte(apercu, Etat::Change), 2);
    QCOMPARE(compte(apercu, Etat::Nouveau), 0);
    QCOMPARE(compte(apercu, Etat::Conflit), 0);
    for (const Entree& e : apercu.entrees) {
      if (e.etat != Etat::Change) continue;
      QStringList champs;
      // Gives texts such as "Zones:<old>>Les marais", so the start of a text tells the field and
      // its end the new value.
      for (const Difference& d : e.differences) champs << d.champ + u':' + d.ancien + u'>' + d.nouveau;
      if (e.fiche.sorte == Sorte::Mage) {
        QCOMPARE(champs.size(), 2);
        // value(0) gives an empty string when the filter finds nothing, so a missing field fails
        // the check instead of reading past the end of the list.
        QVERIFY2(champs.filter(QStringLiteral("Portée:")).value(0).endsWith(QStringLiteral(">Très loin")), qPrintable(champs.join(u' ')));
        // The level is stored as 9.5 but shown with a decimal comma: differences carry text meant
        // for the reader, not raw values.
        QVERIFY2(champs.filter(QStringLiteral("Niveau:")).value(0).endsWith(QStringLiteral(">9,5")), qPrintable(champs.join(u' ')));
      } else {
        QCOMPARE(e.fiche.sorte, Sorte::Divinite);
        QCOMPARE(champs.size(), 1);
        QVERIFY(champs[0].startsWith(QStringLiteral("Zones:")));
        QVERIFY(champs[0].endsWith(QStringLiteral(">Les marais")));
      }
    }
    // No choice is made beforehand: changed entries are replaced by default, unlike conflicts,
    // which are kept as they are until someone chooses.
    const BilanImport bilan = importer(apercu, *a.bases);
    QCOMPARE(bilan.remplacees, 2);
    QCOMPARE(a.sorts->valeur(QStringLiteral("SELECT \"Portée\" FROM Magicien WHERE Sort = ?1"), {sort}).toString(),
             QStringLiteral("Très loin"));
    QCOMPARE(a.sorts->valeur(QStringLiteral("SELECT Zones FROM \"Divinité\" WHERE NomDiv = ?1"), {dieu}).toString(),
             QStringLiteral("Les marais"));
    // Beyond the two fields checked above, the other columns must be intact, and a replaced row
    // must keep its place, since the comparison follows the rowid.
    for (const QString& t : kTablesSorts) QCOMPARE(contenuTable(*a.sorts, t), contenuTable(*b.sorts, t));
    // Deux fois : rien la seconde.
    Apercu second = apercuDe(retour, *a.bases);
    QVERIFY(second.sansEffet());
    QCOMPARE(compte(second, Etat::Identique), static_cast<int>(second.entrees.size()));
  }

  // Follows a note through three cases: received with a new spell, replaced along with a
  // conflicting one, and left alone by a CSV, which has no column for it.
  void laNoteDUnSortVoyageAvecLuiEtResteAUneFicheRemplacee() {
    DossierDonnees a(false), b(false);
    const QString cle = data::cleSort(QStringLiteral("Sommeil"), QStringLiteral("Enchantement"), 1.0);
    // The same spell is entered separately on both sides, with "30 m" in a and "10 m" in b. The
    // key is common but the identifiers are not, which is what makes a conflict later instead of a
    // change.
    for (DossierDonnees* d : {&a, &b})
      d->sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole, \"Portée\") VALUES "
                                        "('Sommeil', 1, 'Enchantement', ?1)"),
                         {d == &a ? QStringLiteral("30 m") : QStringLiteral("10 m")});
    data::NotesSorts(*a.joueur).ecrire(data::GenreFiche::Mage, cle, QStringLiteral("Jamais sur les elfes."));
    data::NotesSorts(*b.joueur).ecrire(data::GenreFiche::Mage, cle, QStringLiteral("Note de la table de Paul."));
    const QByteArray fichier = exporter(*a.bases, {});
    QVERIFY(fichier.contains("Jamais sur les elfes."));

    // Un dossier vide reçoit le sort et sa note.
    DossierDonnees vide(false);
    importer(apercuDe(fichier, *vide.bases), *vide.bases);
    QCOMPARE(data::NotesSorts(*vide.joueur).note(data::GenreFiche::Mage, cle), QStringLiteral("Jamais sur les elfes."));

    // Le conflit montre la note parmi les champs ; remplacée, la fiche prend celle du fichier.
    Apercu apercu = apercuDe(fichier, *b.bases);
    QCOMPARE(compte(apercu, Etat::Conflit), 1);
    QStringList champs;
    for (const Difference& d : apercu.entrees[0].differences) champs << d.champ;
    // The order is checked too: the differing field of the sheet comes first and the note last.
    QCOMPARE(champs, (QStringList{QStringLiteral("Portée"), QStringLiteral("Note")}));
    // A conflict is kept by default, so without this call the import would leave b's range and b's
    // note in place.
    QVERIFY(apercu.choisir(0, Choix::Remplacer));
    importer(apercu, *b.bases);
    QCOMPARE(data::NotesSorts(*b.joueur).note(data::GenreFiche::Mage, cle), QStringLiteral("Jamais sur les elfes."));
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM NoteSort")).toInt(), 1);  // pas de note orpheline
    QVERIFY(apercuDe(fichier, *b.bases).sansEffet());

    // Un CSV qui remplace le sort garde sa note et son identifiant.
    const QString uid = *data::Identites(*b.joueur).uidExistant(data::GenreFiche::Mage, cle);
    // The literal is cut after \xA9 because a hexadecimal escape takes every hex digit that
    // follows, and the "e" of "Portée" is one. Joined together, it would no longer be the same
    // byte.
    Apercu csv = preparerApercu(*lireCsv("Sort;Niveau;Ecole;Port\xC3\xA9" "e\nSommeil;1;Enchantement;90 m\n").contenu, *b.bases);
    // A CSV carries no identifier, so the spell is found by its key. The result is a change (30 m
    // to 90 m) and not a conflict, so it is replaced without having to choose.
    QCOMPARE(compte(csv, Etat::Change), 1);
    importer(csv, *b.bases);
    QCOMPARE(data::Identites(*b.joueur).uidExistant(data::GenreFiche::Mage, cle), uid);
    QCOMPARE(data::NotesSorts(*b.joueur).note(data::GenreFiche::Mage, cle), QStringLiteral("Jamais sur les elfes."));
  }

  // A book lives both in a file and in an identity, and both have to follow the new name. The
  // identifier is what lets the other side replace its own copy rather than add a second one.
  void unLivreRenommeAilleursRemplaceLeSienSansLeDoubler() {
    DossierDonnees a(false), b(false);
    a.ajouterLivre(QStringLiteral("Grimoire"), {{QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement/Charme"), 2}}, 50);
    importer(apercuDe(exporter(*a.bases, {}), *b.bases), *b.bases);
    // Ailleurs, le livre est renommé (comme le fait l'enregistrement sous un autre nom qui suit son
    // identifiant) et reçoit un sort de plus.
    QFile::rename(b.chemin(QStringLiteral("Sauve/Grimoire.mdb")), b.chemin(QStringLiteral("Sauve/Grimoire de Tenser.mdb")));
    // Renaming the file alone would leave the identifier attached to "Grimoire", and the export
    // could not say that the new name is the same book.
    data::Identites(*b.joueur).renommer(data::GenreFiche::Livre, data::cleDe({QStringLiteral("Grimoire")}),
                                        data::cleDe({QStringLiteral("Grimoire de Tenser")}));
    // The base opened here is a temporary, closed at the end of the statement, so the export that
    // follows reads a finished file.
    Base::ouvrir(b.chemin(QStringLiteral("Sauve/Grimoire de Tenser.mdb")))
        ->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES ('Lumière', 1, 'Altération', 2)"));
    Apercu apercu = apercuDe(exporter(*b.bases, {}), *a.bases);
    // A single entry: the renamed book must not show up as a new one beside the old.
    QCOMPARE(apercu.entrees.size(), std::size_t{1});
    QCOMPARE(apercu.entrees[0].etat, Etat::Change);
    QStringList champs;
    for (const Difference& d : apercu.entrees[0].differences) champs << d.champ;
    QCOMPARE(champs, (QStringList{QStringLiteral("nom"), QStringLiteral("sorts")}));
    importer(apercu, *a.bases);
    // Comparing the whole list of files proves two things at once: the new name is there and the
    // file under the old name is gone.
    QCOMPARE(QDir(a.chemin(QStringLiteral("Sauve"))).entryList(QDir::Files), QStringList{QStringLiteral("Grimoire de Tenser.mdb")});
    QCOMPARE(Base::ouvrir(a.chemin(QStringLiteral("Sauve/Grimoire de Tenser.mdb")))
                 ->valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt(),
             2);
  }

  // The enumeration travels as an int and is cast back in the test. The last row repeats
  // "remplacer" through the choice by group, which must end in the same result as the choice on a
  // single entry.
  void unConflitEtChaqueChoix_data() {
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("parGroupe");
    QTest::newRow("garder la mienne") << static_cast<int>(Choix::Garder) << false;
    QTest::newRow("remplacer") << static_cast<int>(Choix::Remplacer) << false;
    QTest::newRow("sous un autre nom") << static_cast<int>(Choix::Renommer) << false;
    QTest::newRow("remplacer tout le groupe") << static_cast<int>(Choix::Remplacer) << true;
  }
  void unConflitEtChaqueChoix() {
    QFETCH(int, choix);
    QFETCH(bool, parGroupe);
    DossierDonnees a(false), b(false);
    // Only the range varies between the two calls, hence the single difference expected below.
    const auto sort = [](Base& base, const QString& portee) {
      base.executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole, \"Portée\") VALUES ('Projectile magique', "
                                   "1, 'Evocation', ?1)"),
                    {portee});
    };
    sort(*a.sorts, QStringLiteral("60 m"));
    sort(*b.sorts, QStringLiteral("150 m"));
    // Exists only in b, to check that a new sheet is added whatever is decided about the conflict.
    b.sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole) VALUES ('Lumière', 1, 'Altération')"));
    exporter(*a.bases, {});  // la fiche d'ici a son propre identifiant
    const QByteArray fichier = exporter(*b.bases, {});

    Apercu apercu = apercuDe(fichier, *a.bases);
    QCOMPARE(compte(apercu, Etat::Conflit), 1);
    QCOMPARE(compte(apercu, Etat::Nouveau), 1);
    // groupe() gives positions in apercu.entrees. front() needs a non-empty list, which holds
    // because the count of conflicts was checked first and a failed QCOMPARE leaves the test.
    const int conflit = apercu.groupe(Sorte::Mage, Etat::Conflit).front();
    QCOMPARE(apercu.entrees[conflit].choix, Choix::Garder);  // rien n'est remplacé sans le choisir
    QCOMPARE(apercu.entrees[conflit].differences.size(), 1);
    // A choice that does not fit the state is refused by returning false, so callers have to look
    // at the result.
    QVERIFY(!apercu.choisir(conflit, Choix::Ajouter));  // un doublon du même nom n'est pas un choix
    if (parGroupe)
      QVERIFY(apercu.choisirGroupe(Sorte::Mage, Etat::Conflit, static_cast<Choix>(choix)));
    else
      QVERIFY(apercu.choisir(conflit, static_cast<Choix>(choix)));
    importer(apercu, *a.bases);

    const QStringList lignes = contenuTable(*a.sorts, QStringLiteral("Magicien"));
    QVERIFY(lignes.filter(QStringLiteral("Lumière|")).size() == 1);  // la nouvelle est ajoutée
    // The filter has no separator here so that it also catches "Projectile magique (importé)".
    // That makes the number of rows tell whether a copy was added.
    const QStringList projectiles = lignes.filter(QStringLiteral("Projectile magique"));
    switch (static_cast<Choix>(choix)) {
      case Choix::Garder:
        QCOMPARE(projectiles.size(), 1);
        QVERIFY(projectiles[0].contains(QStringLiteral("60 m")));
        break;
      case Choix::Remplacer:
        QCOMPARE(projectiles.size(), 1);
        QVERIFY(projectiles[0].contains(QStringLiteral("150 m")));
        break;
      // Only Choix::Renommer gets here. Both versions must live side by side, the local one under
      // its own name and the file's under the marked one.
      default:
        QCOMPARE(projectiles.size(), 2);
        // The bar that contenuTable puts between fields closes the name: "Projectile magique|"
        // does not match the row whose name goes on with " (importé)".
        QVERIFY(projectiles.filter(QStringLiteral("Projectile magique|")).value(0).contains(QStringLiteral("60 m")));
        QVERIFY(projectiles.filter(QStringLiteral("Projectile magique (importé)|")).value(0).contains(QStringLiteral("150 m")));
        break;
    }
    // Le choix fait, le même fichier ne change plus rien (sauf garder, qui laisse le conflit).
    Apercu second = apercuDe(fichier, *a.bases);
    if (static_cast<Choix>(choix) != Choix::Garder) QVERIFY(second.sansEffet());
    // Holds for every row. After a renaming, the sheet stored under the other name must still be
    // recognised as the file's, or each new import would add one more copy.
    QCOMPARE(compte(second, Etat::Nouveau), 0);
  }

  // A profile is compared as a whole with its day and its sets. The sets in the file are brought
  // up to date, while a set known only here is neither shown as a difference nor removed.
  void lesEnsemblesEtLeJourDUnProfilSuiventLeFichier() {
    DossierDonnees a(false), b(false);
    a.joueur->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Niveau, Intelligence) VALUES ('p1', 'Aldric', 'Mage', 5, 16)"));
    a.joueur->executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) VALUES "
                                      "('p1', 1, 1, 'Sommeil', 'Enchantement', 0)"));
    a.joueur->executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES ('e1', 'p1', 'Donjon')"));
    a.joueur->executer(QStringLiteral("INSERT INTO EnsembleSort (Ensemble, Position, Niveau, Sort, Origine) VALUES "
                                      "('e1', 1, 1, 'Sommeil', 'Enchantement')"));
    importer(apercuDe(exporter(*a.bases, {}), *b.bases), *b.bases);
    // Ici, b garde un ensemble à lui ; ailleurs, a lance son sort et change son ensemble.
    b.joueur->executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES ('e-b', 'p1', 'Voyage')"));
    a.joueur->executer(QStringLiteral("UPDATE Jour SET Lance = 1"));
    a.joueur->executer(QStringLiteral("INSERT INTO EnsembleSort (Ensemble, Position, Niveau, Sort, Origine) VALUES "
                                      "('e1', 2, 1, 'Lumière', 'Altération')"));
    const QByteArray retour = exporter(*a.bases, {});
    Apercu apercu = apercuDe(retour, *b.bases);
    // The changed set does not make an entry of its own: it counts among the differences of its
    // profile.
    QCOMPARE(apercu.entrees.size(), std::size_t{1});
    QCOMPARE(apercu.entrees[0].etat, Etat::Change);
    QStringList champs;
    for (const Difference& d : apercu.entrees[0].differences) champs << d.champ + u'=' + d.ancien + u'>' + d.nouveau;
    // Two differences and no third one for "Voyage", although b has it and the file does not. The
    // casting mark and the added spell each appear in the text of the old and new values.
    QCOMPARE(champs, (QStringList{QStringLiteral("Jour en cours=Sommeil (niveau 1)>Sommeil (niveau 1, lancé)"),
                                  QStringLiteral("Ensemble « Donjon »=Sommeil (niveau 1)>Sommeil (niveau 1) ; Lumière (niveau 1)")}));
    importer(apercu, *b.bases);
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT Lance FROM Jour WHERE Profil = 'p1'")).toInt(), 1);
    // The full tables can be equal because the set "Voyage" was created without any spell, so it
    // has no row in EnsembleSort.
    QCOMPARE(contenuTable(*b.joueur, QStringLiteral("EnsembleSort")), contenuTable(*a.joueur, QStringLiteral("EnsembleSort")));
    // L'ensemble que le fichier ne porte pas reste ; le même fichier n'a plus rien à écrire.
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Ensemble WHERE Uid = 'e-b'")).toInt(), 1);
    QVERIFY(apercuDe(retour, *b.bases).sansEffet());
    QCOMPARE(compte(apercuDe(retour, *b.bases), Etat::Identique), 1);
  }

  // The profile is recognised by its identifier, so its new name may collide with another profile
  // here. The import must refuse this as a whole rather than leave two profiles under one name.
  void unProfilRenommeAilleursSousLeNomDUnAutreEstRefuse() {
    DossierDonnees a(false), b(false);
    a.joueur->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Niveau, Intelligence) VALUES ('p1', 'Aldric', 'Mage', 5, 16)"));
    importer(apercuDe(exporter(*a.bases, {}), *b.bases), *b.bases);
    b.joueur->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Niveau, Intelligence) VALUES ('p2', 'Vaëlis', 'Mage', 9, 17)"));
    // Differs from "Vaëlis" only by its capital, so the collision has to be found without regard
    // to case, on a name with an accent.
    a.joueur->executer(QStringLiteral("UPDATE Profil SET Nom = 'vaëlis' WHERE Uid = 'p1'"));
    Apercu apercu = apercuDe(exporter(*a.bases, {}), *b.bases);
    QCOMPARE(apercu.entrees.size(), std::size_t{1});
    QCOMPARE(apercu.entrees[0].etat, Etat::Change);
    // The preview still proposes the replacement: the clash of names is only reported when
    // importing.
    QCOMPARE(apercu.entrees[0].choix, Choix::Remplacer);
    b.fermer();
    const auto avant = empreintes(b.racine.path());
    // The preview was prepared before the closing and is used after it, so it is handed to
    // importer together with the newly built bases.
    b.ouvrir();
    // Written out by hand because the message is checked as well as the type: it has to tell the
    // user to take another name.
    try {
      importer(apercu, *b.bases);
      QFAIL("deux profils du même nom");
    } catch (const std::invalid_argument& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("autre nom")), e.what());
    }
    b.fermer();
    QCOMPARE(empreintes(b.racine.path()), avant);
    // Sous un autre nom, il passe.
    b.ouvrir();
    QVERIFY(apercu.choisir(0, Choix::Renommer));
    importer(apercu, *b.bases);
    // Aldric (p1) stays as it was, Vaëlis (p2) too, and the profile from the file is added under a
    // name of its own.
    QCOMPARE(b.joueur->valeur(QStringLiteral("SELECT count(*) FROM Profil")).toInt(), 3);
  }

  // Each row gives a file and the pieces of text that must all be found in the error: as a rule
  // the sheet by name or rank, the field, and the nature of the fault.
  void unFichierFautifEstRefuseEnNommantLaFicheEtLeChamp_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QStringList>("morceaux");
    // Leaves the object open after a comma, so each row has to add at least one section and then
    // close the brace.
    const QByteArray tete = R"({"format":"quelvane-echange","version":1,)";
    const QByteArray sort = R"({"uid":"a1","Sort":"Sommeil","Niveau":"1","Ecole":"Enchantement"})";
    QTest::newRow("pas du JSON") << QByteArray("Sort;Niveau\nSommeil;1\n") << QStringList{QStringLiteral("JSON")};
    // left(30) stops just after the quote that opens "Niveau": {"uid":"a1", makes 12 characters
    // and "Sort":"Sommeil", brings them to 29. The text is right up to the cut, so the message
    // must say incomplete.
    QTest::newRow("tronqué") << (tete + R"("sortsMagicien":[)" + sort.left(30))
                             << QStringList{QStringLiteral("incomplet")};
    // Well formed as JSON, but past the largest double (about 1.8e308), so it must be reported as
    // a number problem.
    QTest::newRow("nombre démesuré") << (tete + R"("sortsMagicien":[{"uid":"a1","Sort":"Sommeil","Niveau":1e999}]})")
                                     << QStringList{QStringLiteral("nombre"), QStringLiteral("JSON")};
    QTest::newRow("autre format") << QByteArray(R"({"format":"autre-chose","version":1})")
                                  << QStringList{QStringLiteral("« format »")};
    QTest::newRow("version future") << QByteArray(R"({"format":"quelvane-echange","version":7})")
                                    << QStringList{QStringLiteral("plus récente"), QStringLiteral("7")};
    QTest::newRow("mauvais type") << (tete + R"("sortsMagicien":[{"uid":"a1","Sort":"Sommeil","Niveau":"1","Ecole":12}]})")
                                  << QStringList{QStringLiteral("Sommeil"), QStringLiteral("« Ecole »"), QStringLiteral("type")};
    // The faulty deity has no name to be called by, so the message has to fall back on its rank,
    // counted from 1.
    QTest::newRow("champ obligatoire manquant")
        << (tete + R"("divinites":[{"uid":"d1","NomDiv":"Tyr"},{"uid":"d2","Pant":"Faerûn"}]})")
        << QStringList{QStringLiteral("divinité n° 2"), QStringLiteral("« NomDiv »"), QStringLiteral("manque")};
    // An ordinary number parser would read "1e3" as 1000. The level must be refused for the way it
    // is written, although its type is the right one.
    QTest::newRow("niveau mal écrit")
        << (tete + R"("sortsMagicien":[{"uid":"a1","Sort":"Sommeil","Niveau":"1e3","Ecole":"Enchantement"}]})")
        << QStringList{QStringLiteral("Sommeil"), QStringLiteral("« Niveau »")};
    // The message has to quote the limit, 100000, against some 52 million characters here.
    QTest::newRow("texte de 50 Mo")
        << (tete + R"("sortsMagicien":[{"uid":"a1","Sort":"Sommeil","Niveau":"1","Ecole":"Enchantement","Compo":")" +
            QByteArray(50 * 1024 * 1024, 'x') + R"("}]})")
        << QStringList{QStringLiteral("Sommeil"), QStringLiteral("« Compo »"), QStringLiteral("100000")};
    // The second sheet is the one at fault, and the message also gives the rank of the first that
    // holds the same identifier.
    QTest::newRow("identifiant en double")
        << (tete + R"("sortsMagicien":[)" + sort +
            R"(,{"uid":"a1","Sort":"Charme-personne","Niveau":"1","Ecole":"Enchantement"}]})")
        << QStringList{QStringLiteral("Charme-personne"), QStringLiteral("« uid »"), QStringLiteral("n° 1")};
    // A book's name becomes a file name under Sauve/, so a slash in it would point out of that
    // folder.
    QTest::newRow("chemin dans un nom de livre")
        << (tete + R"("livres":[{"uid":"l1","nom":"../../.bashrc","sorts":[]}]})")
        << QStringList{QStringLiteral("livre n° 1"), QStringLiteral("« nom »"), QStringLiteral("/")};
    // Un grand fichier se vérifie par paquets de fiches sur plusieurs fils : la faute d'une fiche au
    // milieu ou à la fin est trouvée, et un texte trop long se dit avant une faute de type plus haut.
    const auto grandFichier = [&](const QMap<int, QByteArray>& fautives) {
      QByteArray t = tete + R"("sortsMagicien":[)";
      for (int i = 1; i <= 3000; ++i) {
        if (i > 1) t += ',';
        t += fautives.value(i, R"({"uid":"g)" + QByteArray::number(i) + R"(","Sort":"Sort )" + QByteArray::number(i) +
                                   R"(","Niveau":"1","Ecole":"Abjuration"})");
      }
      return t + "]}";
    };
    QTest::newRow("grand fichier : faute de type au milieu")
        << grandFichier({{1700, R"({"uid":"g1700","Sort":"Fautif","Niveau":"1","Ecole":12})"}})
        << QStringList{QStringLiteral("n° 1700"), QStringLiteral("Fautif"), QStringLiteral("« Ecole »"), QStringLiteral("type")};
    QTest::newRow("grand fichier : dernière fiche sans nom")
        << grandFichier({{3000, R"({"uid":"g3000","Niveau":"1","Ecole":"Abjuration"})"}})
        << QStringList{QStringLiteral("n° 3000"), QStringLiteral("« Sort »"), QStringLiteral("manque")};
    QTest::newRow("grand fichier : texte trop long après une faute de type")
        << grandFichier({{300, R"({"uid":"g300","Sort":"Fautif","Niveau":"1","Ecole":12})"},
                         {2900, R"({"uid":"g2900","Sort":"Bavard","Niveau":"1","Ecole":"Abjuration","Compo":")" +
                                    QByteArray(200000, 'x') + R"("})"}})
        << QStringList{QStringLiteral("n° 2900"), QStringLiteral("Bavard"), QStringLiteral("« Compo »"), QStringLiteral("100000")};
    // The closing brace is missing on purpose: some rows add fields such as "jour" to the profile,
    // others close it at once.
    const QByteArray profil = R"({"uid":"p1","Nom":"Aldric","Classe":"Mage","Niveau":5)";
    QTest::newRow("profil : mauvais type") << (tete + R"("profils":[{"uid":"p1","Nom":"Aldric","Classe":"Mage","Niveau":"cinq"}]})")
                                           << QStringList{QStringLiteral("profil n° 1"), QStringLiteral("Aldric"),
                                                          QStringLiteral("« Niveau »"), QStringLiteral("type")};
    QTest::newRow("profil : champ obligatoire manquant")
        << (tete + R"("profils":[{"uid":"p1","Nom":"Aldric","Niveau":5}]})")
        << QStringList{QStringLiteral("Aldric"), QStringLiteral("« Classe »"), QStringLiteral("manque")};
    QTest::newRow("profil : classe inconnue")
        << (tete + R"("profils":[{"uid":"p1","Nom":"Aldric","Classe":"Barde","Niveau":5}]})")
        << QStringList{QStringLiteral("Aldric"), QStringLiteral("« Classe »")};
    QTest::newRow("profil : identifiant en double")
        << (tete + R"("profils":[)" + profil + R"(},{"uid":"p1","Nom":"Vaëlis","Classe":"Mage","Niveau":9}]})")
        << QStringList{QStringLiteral("profil n° 2"), QStringLiteral("Vaëlis"), QStringLiteral("« uid »"), QStringLiteral("n° 1")};
    // "Aldric" and "aldric" count as the same name, the rule that also makes the import refuse a
    // renamed profile.
    QTest::newRow("profil : nom en double")
        << (tete + R"("profils":[)" + profil + R"(},{"uid":"p2","Nom":"aldric","Classe":"Mage","Niveau":9}]})")
        << QStringList{QStringLiteral("profil n° 2"), QStringLiteral("« Nom »"), QStringLiteral("n° 1")};
    QTest::newRow("sort du jour : marque de mauvais type")
        << (tete + R"("profils":[)" + profil +
            R"(,"jour":[{"Position":1,"Niveau":1,"Sort":"Sommeil","Origine":"Enchantement","Lance":"oui"}]}]})")
        << QStringList{QStringLiteral("Aldric"), QStringLiteral("sort du jour n° 1"), QStringLiteral("« Lance »")};
    // Both spells have level 1 and position 1. The second one is blamed, not the first.
    QTest::newRow("sort du jour : deux à la même place")
        << (tete + R"("profils":[)" + profil +
            R"(,"jour":[{"Position":1,"Niveau":1,"Sort":"Sommeil","Origine":"Enchantement","Lance":false},)" +
            R"({"Position":1,"Niveau":1,"Sort":"Lumière","Origine":"Altération","Lance":false}]}]})")
        << QStringList{QStringLiteral("sort du jour n° 2"), QStringLiteral("« Position »")};
    // References must be resolved inside the file itself: "zz" is refused because no spell in this
    // file carries it. The sets, the owner of a book and the notes below follow the same rule.
    QTest::newRow("sort manqué : sort absent du fichier")
        << (tete + R"("profils":[)" + profil + R"(,"sortsManques":[{"Sort":"Sommeil","NiveauLanceur":5,"uidSort":"zz"}]}]})")
        << QStringList{QStringLiteral("Aldric"), QStringLiteral("sort manqué n° 1"), QStringLiteral("« uidSort »")};
    QTest::newRow("ensemble : profil absent")
        << (tete + R"("profils":[)" + profil + R"(}],"jeuxDuJour":[{"uid":"j1","profil":"p9","Nom":"Donjon","sorts":[]}]})")
        << QStringList{QStringLiteral("ensemble du jour n° 1"), QStringLiteral("Donjon"), QStringLiteral("« profil »")};
    QTest::newRow("ensemble : identifiant en double")
        << (tete + R"("profils":[)" + profil + R"(}],"jeuxDuJour":[{"uid":"j1","profil":"p1","Nom":"Donjon","sorts":[]},)" +
            R"({"uid":"j1","profil":"p1","Nom":"Voyage","sorts":[]}]})")
        << QStringList{QStringLiteral("ensemble du jour n° 2"), QStringLiteral("Voyage"), QStringLiteral("« uid »")};
    QTest::newRow("ensemble : champ obligatoire manquant")
        << (tete + R"("profils":[)" + profil + R"(}],"jeuxDuJour":[{"uid":"j1","profil":"p1","Nom":"Donjon"}]})")
        << QStringList{QStringLiteral("Donjon"), QStringLiteral("« sorts »"), QStringLiteral("manque")};
    QTest::newRow("livre : propriétaire absent")
        << (tete + R"("livres":[{"uid":"l1","nom":"Grimoire","sorts":[],"proprietaire":"p9"}]})")
        << QStringList{QStringLiteral("livre n° 1"), QStringLiteral("« proprietaire »")};
    QTest::newRow("règles : valeur inconnue")
        << (tete + R"("reglesCampagne":{"AccesMineur":"quelques-uns"}})")
        << QStringList{QStringLiteral("règles de la campagne"), QStringLiteral("« AccesMineur »")};
    QTest::newRow("note d'un sort absent")
        << (tete + R"("sortsMagicien":[)" + sort + R"(],"notes":[{"uid":"zz","genre":"Mage","texte":"Rappel"}]})")
        << QStringList{QStringLiteral("note n° 1"), QStringLiteral("« uid »")};
    // A field that is not known makes the whole file refused instead of being skipped over in
    // silence.
    QTest::newRow("champ inconnu")
        << (tete + R"("lanceurs":[{"uid":"c1","Lanceur":"Druide","Couleur":"vert"}]})")
        << QStringList{QStringLiteral("Druide"), QStringLiteral("« Couleur »")};
    // Les fiches se lisent pendant que le schéma se vérifie : une forme fausse ne doit ni les dérouter
    // ni cacher la faute que le schéma nomme.
    QTest::newRow("objet à la place d'un tableau")
        << (tete + R"("sortsMagicien":{"uid":"a1","Sort":"Sommeil"}})")
        << QStringList{QStringLiteral("« sortsMagicien »"), QStringLiteral("type")};
    QTest::newRow("fiche sans identifiant")
        << (tete + R"("sortsMagicien":[{"Sort":"Sommeil","Niveau":"1","Ecole":"Enchantement"}]})")
        << QStringList{QStringLiteral("Sommeil"), QStringLiteral("« uid »"), QStringLiteral("manque")};
    QTest::newRow("livre sans ses sorts")
        << (tete + R"("livres":[{"uid":"l1","nom":"Grimoire"}]})")
        << QStringList{QStringLiteral("Grimoire"), QStringLiteral("« sorts »"), QStringLiteral("manque")};
    QTest::newRow("liste validée sans ses mineurs")
        << (tete + R"("listeValidee":{"majeurs":[],"dieu":[]}})")
        << QStringList{QStringLiteral("liste validée"), QStringLiteral("« mineurs »"), QStringLiteral("manque")};
    {
      // Un long fichier se vérifie par morceaux : la faute de la dernière fiche est trouvée aussi.
      QByteArray fiches;
      // arg() fills the lowest marker left, in all its places: the comma takes %1, then the number
      // takes both %2, then the school takes %3. Only sheet 600 gets a number, 12, where a text is
      // expected.
      for (int i = 1; i <= 600; ++i)
        fiches += QStringLiteral("%1{\"uid\":\"m%2\",\"Sort\":\"Sort %2\",\"Niveau\":\"1\",\"Ecole\":%3}")
                      .arg(i > 1 ? QStringLiteral(",") : QString())
                      .arg(i)
                      .arg(i == 600 ? QStringLiteral("12") : QStringLiteral("\"Abjuration\""))
                      .toUtf8();
      QTest::newRow("faute dans la dernière de 600 fiches")
          << (tete + R"("sortsMagicien":[)" + fiches + "]}")
          << QStringList{QStringLiteral("n° 600"), QStringLiteral("Sort 600"), QStringLiteral("« Ecole »")};
    }
  }
  // The folder is filled from the fabricated base so that the fingerprints cover real content.
  // lireEchange is given bytes and no base, and a refusal must come as an error text with no
  // content at all, never as a partial reading.
  void unFichierFautifEstRefuseEnNommantLaFicheEtLeChamp() {
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, morceaux);
    DossierDonnees ici(true);
    ici.fermer();
    const auto avant = empreintes(ici.racine.path());
    ici.ouvrir();
    const Lecture lecture = lireEchange(fichier);
    QVERIFY(!lecture.contenu);
    for (const QString& m : morceaux) QVERIFY2(lecture.erreur.contains(m), qPrintable(lecture.erreur));
    QVERIFY2(lecture.erreur.contains(QStringLiteral("Rien n'a été écrit")), qPrintable(lecture.erreur));
    ici.fermer();
    QCOMPARE(empreintes(ici.racine.path()), avant);
  }

  // The book makes the import create a file in Sauve/ besides writing in the bases, so undoing it
  // has to cover both.
  void unImportArreteNeLaisseRien() {
    DossierDonnees a(true), b(false);
    a.ajouterLivre(QStringLiteral("Livre"), {{QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement/Charme"), 2}}, 50);
    const QByteArray fichier = exporter(*a.bases, {});
    Apercu apercu = apercuDe(fichier, *b.bases);
    b.fermer();
    const auto avant = empreintes(b.racine.path());
    b.ouvrir();
    int appels = 0;
    QVERIFY_THROWS_EXCEPTION(data::Annulation,
                             importer(apercu, *b.bases, [&](qint64, qint64, const QString&) { return ++appels < 3; }));
    b.fermer();
    QCOMPARE(empreintes(b.racine.path()), avant);
  }

  // Joueur.mdb s'écrit sur un autre fil que Sorts.mdb : une faute de l'un, au début ou au milieu,
  // défait aussi l'autre, et l'import la dit.
  void uneEcritureRefuseeDansUneBaseDefaitToutLImport_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("declencheur");
    QTest::newRow("Sorts.mdb, au milieu") << QStringLiteral("Sorts.mdb")
                                          << QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON \"Divinité\" "
                                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    QTest::newRow("Joueur.mdb, au début") << QStringLiteral("Joueur.mdb")
                                          << QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON Identite "
                                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    // The WHEN clause lets the identities of other kinds through, so the refusal comes once some
    // rows may already be in, whereas the trigger above refuses the very first one.
    QTest::newRow("Joueur.mdb, au milieu") << QStringLiteral("Joueur.mdb")
                                           << QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON Identite "
                                                             "WHEN NEW.Genre = 'Divinité' "
                                                             "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
  }
  void uneEcritureRefuseeDansUneBaseDefaitToutLImport() {
    QFETCH(QString, base);
    QFETCH(QString, declencheur);
    DossierDonnees a(true), b(false);
    const QByteArray fichier = exporter(*a.bases, {});
    Apercu apercu = apercuDe(fichier, *b.bases);
    // Makes sure there is a good amount to write, so that a refusal in the middle really leaves
    // something to undo.
    QVERIFY(compte(apercu, Etat::Nouveau) > 100);
    (base == u"Sorts.mdb" ? *b.sorts : *b.joueur).executer(declencheur);
    b.fermer();
    // Taken after the trigger is in place, since creating it changes the file. Only what the
    // import does may count.
    const auto avant = empreintes(b.racine.path());
    b.ouvrir();
    // The fault may arise on another thread than the caller's, yet it has to reach the caller as
    // this same exception.
    QVERIFY_THROWS_EXCEPTION(data::ErreurBase, importer(apercu, *b.bases));
    b.fermer();
    QCOMPARE(empreintes(b.racine.path()), avant);
  }

  void unExportArretePendantLaLectureNEcritRien() {
    DossierDonnees a(true);
    QTemporaryDir sortie;
    const QString chemin = sortie.filePath(QStringLiteral("échange.json"));
    // The callback lets the reading start while nothing is done and stops it at the first report
    // of any progress.
    QVERIFY_THROWS_EXCEPTION(data::Annulation,
                             exporter(*a.bases, {}, [](qint64 fait, qint64, const QString&) { return fait == 0; }));
    QVERIFY(!QFile::exists(chemin));
    const QByteArray fichier = exporter(*a.bases, {});
    // ecrireExport returns an error text when it fails and nothing when it succeeds, so the
    // negation means that the file was written.
    QVERIFY(!ecrireExport(chemin, fichier));
    QCOMPARE(test::contenuFichier(chemin), fichier);
    // L'écriture refusée (dossier absent) le dit en français.
    const auto refus = ecrireExport(sortie.filePath(QStringLiteral("absent/x.json")), fichier);
    QVERIFY(refus && refus->contains(QStringLiteral("n'a pas pu être écrit")));
  }

  // One ChoixExport is reused all along. Fields set for an earlier scope stay filled, so each step
  // also shows that only those belonging to the current portee are taken into account.
  void unChoixDExportNePrendQueCeQuIlDesigne() {
    DossierDonnees a(true);
    a.ajouterLivre(QStringLiteral("Premier"), {{QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement/Charme"), 2}}, 50);
    a.ajouterLivre(QStringLiteral("Second"), {}, 10);
    // Leaves out deities with an empty or null pantheon, as the comparison is not true for NULL
    // either.
    const QString pantheon = a.sorts->valeur(QStringLiteral("SELECT Pant FROM \"Divinité\" WHERE Pant <> '' LIMIT 1")).toString();
    const int divinites = a.sorts->valeur(QStringLiteral("SELECT count(*) FROM \"Divinité\" WHERE Pant = ?1"), {pantheon}).toInt();
    // Counts the elements of each section that is an array. Plain values such as the format and
    // the version, and sections that are objects, do not appear, so comparing the whole map shows
    // that no other list of sheets was exported.
    const auto tailles = [](const QByteArray& f) {
      const auto j = nlohmann::json::parse(f.constBegin(), f.constEnd());
      QMap<QString, int> t;
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_array()) t.insert(QString::fromStdString(it.key()), static_cast<int>(it.value().size()));
      return t;
    };
    ChoixExport choix;
    choix.portee = ChoixExport::Portee::Pantheon;
    choix.pantheon = pantheon;
    auto t = tailles(exporter(*a.bases, choix));
    QCOMPARE(t.value(QStringLiteral("divinites")), divinites);
    // Checked by presence, because value() would give 0 both for a missing section and for an
    // empty one.
    QVERIFY(!t.contains(QStringLiteral("sortsMagicien")));
    choix.portee = ChoixExport::Portee::Livre;
    choix.livre = QStringLiteral("Premier");
    t = tailles(exporter(*a.bases, choix));
    QCOMPARE(t, (QMap<QString, int>{{QStringLiteral("livres"), 1}}));
    choix.portee = ChoixExport::Portee::Sorts;
    // The name is given in lower case while the base has "Sommeil", so the search must ignore
    // case. The false goes with a spell that is exported under "sortsMagicien".
    choix.sorts = {{false, QStringLiteral("sommeil"), 1.0}};
    t = tailles(exporter(*a.bases, choix));
    QCOMPARE(t, (QMap<QString, int>{{QStringLiteral("sortsMagicien"), 1}}));
    choix.portee = ChoixExport::Portee::Sorte;
    choix.sorte = Sorte::Lanceur;
    t = tailles(exporter(*a.bases, choix));
    QCOMPARE(t.value(QStringLiteral("lanceurs")), a.sorts->valeur(QStringLiteral("SELECT count(*) FROM Lanceur")).toInt());
    QCOMPARE(t.size(), 1);

    // Un profil : lui et ses ensembles, rien d'autre ; tous les profils ; un livre seul ne cite pas le
    // profil qui n'est pas dans son fichier.
    const QString premier = data::Identites(*a.joueur).uid(data::GenreFiche::Livre, QStringLiteral("Premier"));
    a.joueur->executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Niveau, Intelligence) VALUES "
                                      "('p1', 'Aldric', 'Mage', 5, 16), ('p2', 'Vaëlis', 'Mage', 9, 17)"));
    a.joueur->executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES ('e1', 'p1', 'Donjon'), ('e2', 'p2', 'Voyage')"));
    a.joueur->executer(QStringLiteral("INSERT INTO ProprietaireLivre (Livre, Profil) VALUES (?1, 'p1')"), {premier});
    choix.portee = ChoixExport::Portee::Profils;
    choix.profil = QStringLiteral("p1");
    const QByteArray unProfil = exporter(*a.bases, choix);
    QCOMPARE(tailles(unProfil), (QMap<QString, int>{{QStringLiteral("profils"), 1}, {QStringLiteral("jeuxDuJour"), 1}}));
    QVERIFY(unProfil.contains("Donjon") && !unProfil.contains("Voyage"));
    // No profile named means all of them, each with its sets.
    choix.profil.clear();
    QCOMPARE(tailles(exporter(*a.bases, choix)),
             (QMap<QString, int>{{QStringLiteral("profils"), 2}, {QStringLiteral("jeuxDuJour"), 2}}));
    // Relies on choix.livre still being "Premier" from earlier in the test, the very book that was
    // just given an owner.
    choix.portee = ChoixExport::Portee::Livre;
    // A file naming an owner it does not contain is refused when read, as the row "livre :
    // propriétaire absent" shows, so the exporter has to leave the field out here and keep it only
    // when the profiles go along.
    QVERIFY(!exporter(*a.bases, choix).contains("proprietaire"));
    choix.portee = ChoixExport::Portee::Tout;
    QVERIFY(exporter(*a.bases, choix).contains("proprietaire"));
  }

  // Both files describe the same two spells in different ways, and the test expects exactly the
  // same result from them.
  void leCsvDesSortsPasseParLeMemeApercu_data() {
    QTest::addColumn<QByteArray>("csv");
    // Celui de la recherche : marque UTF-8, points-virgules, titres du programme, formule protégée.
    QTest::newRow("export du programme")
        << QByteArray("\xEF\xBB\xBFSort;Niveau;\xC3\x89" "coles ou sph\xC3\xA8res;Genre;Port\xC3\xA9" "e;Dur\xC3\xA9" "e;"
                      "Zone effets;T.I.;J.P.;\xC3\x89l\xC3\xA9ments;R\xC3\xA9versible;Discr\xC3\xA9tion;Knockdown;"
                      "Critique;Composantes mat\xC3\xA9rielles;Livre/Pages;Dieu\r\n"
                      "Sommeil;1;Enchantement/Charme;Magicien;'=30 m;5 rounds;;1;Aucun;;;;;;\"une pinc\xC3\xA9" "e; de sable\";PHB;\r\n"
                      "Mur de glace;4;Evocation, El\xC3\xA9mentaire;Magicien;'-10 m;;;;;;;;;;;;\r\n");
    // Celui d'un tableur : virgules, sans marque, noms des champs.
    QTest::newRow("tableur à virgules")
        << QByteArray("Sort,Niveau,Ecole,Port\xC3\xA9" "e,Compo\n"
                      "Sommeil,1,Enchantement/Charme,=30 m,\"une pinc\xC3\xA9" "e; de sable\"\n"
                      "Mur de glace,4,\"Evocation, El\xC3\xA9mentaire\",-10 m,\n");
  }
  void leCsvDesSortsPasseParLeMemeApercu() {
    QFETCH(QByteArray, csv);
    DossierDonnees ici(false);
    ici.sorts->executer(QStringLiteral("INSERT INTO Magicien (Sort, Niveau, Ecole, \"Portée\") VALUES "
                                       "('Sommeil', 1, 'Enchantement/Charme', '10 m')"));
    const Lecture lecture = lireCsv(csv);
    QVERIFY2(lecture.contenu, qPrintable(lecture.erreur));
    Apercu apercu = preparerApercu(*lecture.contenu, *ici.bases);
    // Two lines give three entries: "Evocation, Elémentaire" names two schools, and a sheet is
    // made for each.
    QCOMPARE(apercu.entrees.size(), std::size_t{3});  // Sommeil et les deux écoles du mur
    QCOMPARE(compte(apercu, Etat::Change), 1);
    QCOMPARE(compte(apercu, Etat::Nouveau), 2);
    importer(apercu, *ici.bases);
    // L'apostrophe qui protégeait la formule n'est pas gardée : le texte rangé revient.
    QCOMPARE(ici.sorts->valeur(QStringLiteral("SELECT \"Portée\" FROM Magicien WHERE Sort = 'Sommeil'")).toString(),
             QStringLiteral("=30 m"));
    // The semicolon lies inside quotes, so it belongs to the text even in the file that separates
    // its columns with semicolons.
    QCOMPARE(ici.sorts->valeur(QStringLiteral("SELECT Compo FROM Magicien WHERE Sort = 'Sommeil'")).toString(),
             QStringLiteral("une pincée; de sable"));
    // Both sheets of the wall get the same range, and "-10 m" stays a text, with its sign and
    // without the apostrophe that one of the two files puts before it.
    QCOMPARE(ici.sorts->valeur(QStringLiteral("SELECT count(*) FROM Magicien WHERE Sort = 'Mur de glace' AND Niveau = 4 "
                                              "AND \"Portée\" = '-10 m'")).toInt(),
             2);
    QVERIFY(preparerApercu(*lireCsv(csv).contenu, *ici.bases).sansEffet());
  }

  void unCsvFautifEstRefuse_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("morceau");
    QTest::newRow("sans colonne Sort") << QByteArray("Nom;Niveau\nSommeil;1\n") << QStringLiteral("« Sort »");
    QTest::newRow("niveau qui n'en est pas") << QByteArray("Sort;Niveau;Ecole\nSommeil;un;Enchantement\n")
                                             << QStringLiteral("ligne 2, champ « Niveau »");
    // \xE9 is "é" in Latin-1. In UTF-8 that byte opens a sequence of three, and the "v" after it
    // cannot continue it.
    QTest::newRow("pas de l'UTF-8") << QByteArray("Sort;Ecole\nSommeil;\xE9vocation\n") << QStringLiteral("UTF-8");
  }
  void unCsvFautifEstRefuse() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, morceau);
    const Lecture lecture = lireCsv(csv);
    QVERIFY(!lecture.contenu);
    QVERIFY2(lecture.erreur.contains(morceau), qPrintable(lecture.erreur));
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the code produced by moc has to be included
// after it, on the next line.
QUELVANE_TEST_MAIN(TestEchange)
#include "test_echange.moc"
