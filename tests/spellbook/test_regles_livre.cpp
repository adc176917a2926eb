// Les règles du livre sans fenêtre : coût en pages, bornes des niveaux, texte des écoles, génération
// automatique (sur de nombreux tirages semés), noms de livres, liste et copie des livres sauvegardés.
#include "data/Base.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Generation.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/LivresSauves.h"
#include "spellbook/logique/TablesLivre.h"
#include "spellbook/HasardFige.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quelvane;
using namespace quelvane::spellbook;

namespace {

using test::HasardFige;

struct Bases {
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, livre;
  Bases() {
    test::creerBasesVides(dossier.path());
    sorts = data::Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")));
    livre = data::Base::ouvrir(dossier.filePath(QStringLiteral("Livre.mdb")));
  }
  void sort(const QString& nom, const QVariant& niveau, const QString& ecole) {
    sorts->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole, Compo) VALUES(?1, ?2, ?3, ?4)"),
                    {nom, niveau, ecole, QStringLiteral("composantes de ") + nom});
  }
  int lignesLivre() { return livre->valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt(); }
};

}  // namespace

class TestReglesLivre : public QObject {
  Q_OBJECT

 private slots:
  // Le niveau plus un dé à six faces moins 1 : de Niveau à Niveau + 5.
  void coutEnPages_data() {
    QTest::addColumn<QVariant>("niveau");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("cout");
    QTest::newRow("niveau 1, dé 1") << QVariant(1.0) << 0.0 << 1;
    QTest::newRow("niveau 1, dé 6") << QVariant(1.0) << 0.9999999 << 6;
    QTest::newRow("niveau 9, dé 1") << QVariant(9.0) << 0.1 << 9;
    QTest::newRow("niveau 9, dé 6") << QVariant(9.0) << 0.95 << 14;
    QTest::newRow("niveau 3, dé 4") << QVariant(3.0) << 0.5 << 6;
    QTest::newRow("niveau nul") << QVariant() << 0.0 << 0;
  }
  void coutEnPages() {
    QFETCH(QVariant, niveau);
    QFETCH(double, r);
    QFETCH(int, cout);
    QCOMPARE(spellbook::coutEnPages(niveau, r), cout);
  }

  // Une source semée une fois : des tirages de suite varient, et la même graine redonne la même suite.
  void tiragesVarient() {
    HasardSeme a(7), b(7);
    QSet<int> des;
    for (int i = 0; i < 200; ++i) {
      const double r = a.tirer();
      QVERIFY(r >= 0 && r < 1);
      QCOMPARE(b.tirer(), r);
      des.insert(tirageDe1A(6, r));
    }
    QCOMPARE(des.size(), 6);
    HasardSeme programme1, programme2;
    QVERIFY(programme1.tirer() != programme2.tirer());
    QCOMPARE(tirageDe1A(10, 0.0), 1);
    QCOMPARE(tirageDe1A(10, 0.99999999999), 10);
  }

  // Les variables du livre vivent autant que la base de travail ouverte : gardées tant qu'elle l'est,
  // neuves pour une autre ouverture des bases (un autre lancement).
  void etatParOuvertureDesBases() {
    Bases premiere;
    EtatLivres& etat = etatLivresPour(*premiere.livre);
    etat.totPLivre = 100;
    etat.ind = 2;
    etat.ouvert = true;
    QCOMPARE(etatLivresPour(*premiere.livre).totPLivre, std::optional<int>(100));
    QCOMPARE(etatLivresPour(*premiere.livre).ind, short(2));
    Bases seconde;
    const EtatLivres& neuf = etatLivresPour(*seconde.livre);
    QVERIFY(!neuf.totPLivre.has_value());
    QCOMPARE(neuf.ind, short(0));
    QVERIFY(!neuf.ouvert);
  }

  // Les bornes du choix « Automatique ».
  void bornesDesNiveaux_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("valides");
    QTest::addColumn<int>("basse");
    QTest::addColumn<int>("haute");
    QTest::newRow("3 et 3") << "3" << "3" << true << 3 << 3;
    QTest::newRow("0 et 5") << "0" << "5" << false << 0 << 0;
    QTest::newRow("4 et 12") << "4" << "12" << false << 0 << 0;
    QTest::newRow("7 et 2") << "7" << "2" << false << 0 << 0;
    QTest::newRow("vides") << "" << "" << false << 0 << 0;
    QTest::newRow("2.5 et 6") << "2.5" << "6" << true << 2 << 6;
    QTest::newRow("3.5 et 6") << "3.5" << "6" << true << 4 << 6;
    QTest::newRow("texte") << "abc" << "9" << false << 0 << 0;
    QTest::newRow("1 et 9 entourés d'espaces") << " 1 " << " 9" << true << 1 << 9;
  }
  void bornesDesNiveaux() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, valides);
    QFETCH(int, basse);
    QFETCH(int, haute);
    const auto bornes = spellbook::bornesDesNiveaux(min, max);
    QCOMPARE(bornes.has_value(), valides);
    if (bornes) {
      QCOMPARE(bornes->first, basse);
      QCOMPARE(bornes->second, haute);
    }
  }

  // FSort et le texte des écoles : l'école de la ligne source d'abord, puis les autres lignes du même
  // nom entier (sans casse, apostrophe = suite quelconque) ; un nom qui ne fait que commencer pareil
  // reste dehors ; une école répétée ou vide ne compte qu'une fois ; livre ouvert : la source seule.
  void texteDesEcoles_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("ecoleSource");
    QTest::addColumn<bool>("ouvert");
    QTest::addColumn<QString>("texte");
    QTest::newRow("deux écoles, depuis la seconde") << "Tour de magie" << "Illusion" << false << "Illusion, Evocation";
    QTest::newRow("deux écoles, depuis la première") << "Tour de magie" << "Evocation" << false << "Evocation, Illusion";
    QTest::newRow("nom plus long exclu") << "Bouclier" << "Abjuration" << false << "Abjuration";
    QTest::newRow("casse ignorée") << "ÉCLAIR" << "Evocation" << false << "Evocation, Conjuration";
    QTest::newRow("apostrophe") << "Main d'Abi" << "Evocation" << false << "Evocation, Altération";
    QTest::newRow("apostrophe, suite vide") << "Oeil d'lynx" << "Divination" << false << "Divination, Illusion";
    QTest::newRow("livre ouvert") << "Tour de magie" << "Illusion, Evocation" << true << "Illusion, Evocation";
  }
  void texteDesEcoles() {
    QFETCH(QString, nom);
    QFETCH(QString, ecoleSource);
    QFETCH(bool, ouvert);
    QFETCH(QString, texte);
    Bases b;
    b.sort(QStringLiteral("Tour de magie"), 1, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Tour de magie"), 1, QStringLiteral("Illusion"));
    b.sort(QStringLiteral("tour de magie"), 1, QStringLiteral("Evocation"));  // même école, autre casse du nom
    b.sort(QStringLiteral("Bouclier"), 1, QStringLiteral("Abjuration"));
    b.sort(QStringLiteral("Bouclier de feu"), 4, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Éclair"), 3, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("éclair"), 3, QStringLiteral("Conjuration"));
    b.sort(QStringLiteral("Eclair"), 3, QStringLiteral("Divination"));  // sans accent : un autre nom
    b.sort(QStringLiteral("Main de l'Abi"), 2, QStringLiteral("Altération"));
    b.sort(QStringLiteral("Main d'Abi"), 2, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Oeil de lynx"), 2, QStringLiteral("Illusion"));
    b.sort(QStringLiteral("Oeil dlynx"), 2, QStringLiteral("Divination"));
    b.sort(QStringLiteral("Sans école"), 1, QString());
    const QStringList trouvees = ecolesDesNoms(*b.sorts, {nom}).value(nom);
    QCOMPARE(texteEcoles(ecolesDuSort(ecoleSource, ouvert ? QStringList() : trouvees), ouvert), texte);
  }

  // Les écoles trouvées d'une seule requête pour plusieurs noms sont celles que donne, nom par nom, le
  // motif du moteur sur toute la table (NOM_MOTIF), dans l'ordre de la table.
  void ecolesCommeLeMotifDuMoteur() {
    Bases b;
    const char* const lignes[] = {
        "Éclair|Evocation", "éclair|Conjuration", "ÉCLAIR|Evocation", "Eclair|Divination", "Main d'Abi|Altération",
        "Main de l'Abi|Evocation", "main D'ABI|Illusion", "Œil|Divination", "œil|Illusion", "Sort 𝄞 rare|Evocation",
        "sort 𝄞 RARE|Abjuration", "'Quote|Illusion", "xQuote|Evocation", "Quote|Conjuration", "Straße|Altération",
        "STRASSE|Evocation", "Mur|Evocation", "Mur de feu|Evocation", "mur|Abjuration", "\u212Aelvin|Divination",
        "kelvin|Illusion", "\u017Fort long|Evocation", "SORT LONG|Abjuration", "Sort court|Altération"};
    for (const char* ligne : lignes) {
      const QString l = QString::fromUtf8(ligne);
      b.sort(l.section(u'|', 0, 0), 1, l.section(u'|', 1));
    }
    b.sorts->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(NULL, 1, 'Nulle')"));
    const QStringList noms{QStringLiteral("éclair"), QStringLiteral("Main d'Abi"), QStringLiteral("ŒIL"),
                           QStringLiteral("SORT 𝄞 rare"), QStringLiteral("'Quote"), QStringLiteral("straße"),
                           QStringLiteral("Mur"), QStringLiteral("Absent"), QStringLiteral("'"),
                           QStringLiteral("KELVIN"), QStringLiteral("sort long")};
    const QHash<QString, QStringList> ensemble = ecolesDesNoms(*b.sorts, noms);
    for (const QString& nom : noms) {
      QStringList attendu;
      data::Enregistrements jeu = b.sorts->requete(
          QStringLiteral("SELECT Ecole FROM Magicien WHERE NOM_MOTIF(Sort, ?1) ORDER BY rowid"), {nom});
      for (jeu.premier(); !jeu.fin(); jeu.suivant()) attendu << jeu.texte(QStringLiteral("Ecole"));
      QCOMPARE(ensemble.value(nom), attendu);
      QCOMPARE(ecolesDesNoms(*b.sorts, {nom}).value(nom), attendu);
    }
  }

  // FAjoutLivre recopie la ligne, son texte d'écoles et son coût, et tient Totpage et Ecole.
  void ajoutAuLivre() {
    Bases b;
    b.sort(QStringLiteral("Tour de magie"), 1, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Tour de magie"), 1, QStringLiteral("Illusion"));
    EtatLivres etat;
    data::Enregistrements source = b.sorts->selection(QStringLiteral("Magicien"), QStringLiteral("Ecole = 'Illusion'"));
    source.premier();
    const AjoutLivre ajout = ajouterAuLivre(*b.livre, *b.sorts, ligneDepuisJeu(source), 4, etat);
    QCOMPARE(ajout.ecole, QStringLiteral("Illusion, Evocation"));
    QCOMPARE(etat.ecole, ajout.ecole);
    QCOMPARE(etat.totpage, 4);
    const QList<LigneLivre> lignes = lignesDuLivre(*b.livre);
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes[0].rowid, ajout.rowid);
    QCOMPARE(lignes[0].nbPage, 4);
    QCOMPARE(b.livre->valeur(QStringLiteral("SELECT Compo FROM TempLivre")).toString(),
             QStringLiteral("composantes de Tour de magie"));
    QCOMPARE(retirerDuLivre(*b.livre, ajout.rowid), std::optional<int>(4));
    QCOMPARE(retirerDuLivre(*b.livre, ajout.rowid), std::nullopt);
    // La taille : une seule ligne, quel que soit le nombre de choix.
    for (int taille : {100, 50, 50}) fixerTailleLivre(*b.livre, taille);
    QCOMPARE(b.livre->valeur(QStringLiteral("SELECT count(*) FROM TailleLivre")).toInt(), 1);
    QCOMPARE(tailleDuLivre(*b.livre), std::optional<int>(50));
  }

  // Sur de nombreuses générations semées : jamais au-delà de la taille, jamais deux fois le même nom,
  // le total égal à la somme des coûts, chaque coût de Niveau à Niveau + 5, et la fin au premier sort
  // qui ne tient plus.
  void generationProprietes_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("nombreMin");
    QTest::addColumn<int>("nombreMax");
    QTest::addColumn<int>("totalMin");
    QTest::newRow("50 pages de niveau 9") << 9 << 9 << 50 << 3 << 5 << 50 - 9 - 4;
    QTest::newRow("100 pages de niveau 1") << 1 << 1 << 100 << 17 << 100 << 95;
    QTest::newRow("100 pages, niveaux 1 à 9") << 1 << 9 << 100 << 1 << 100 << 100 - 9 - 4;
  }
  void generationProprietes() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, taille);
    QFETCH(int, nombreMin);
    QFETCH(int, nombreMax);
    QFETCH(int, totalMin);
    Bases b;
    b.sorts->transaction([&] {
      for (int niveau = 1; niveau <= 9; ++niveau)
        for (int i = 0; i < 60; ++i) b.sort(QStringLiteral("Sort %1-%2").arg(niveau).arg(i), niveau, QStringLiteral("Evocation"));
      // Un sort de deux écoles : une seule fois dans un livre.
      b.sort(QStringLiteral("Sort 9-0"), 9, QStringLiteral("Illusion"));
      b.sort(QStringLiteral("Sort 1-0"), 1, QStringLiteral("Illusion"));
    });
    QSet<QString> livresVus;
    for (std::uint64_t graine = 1; graine <= 60; ++graine) {
      viderLivre(*b.livre);
      EtatLivres etat;
      HasardSeme hasard(graine);
      const Generation g = genererLivre(*b.sorts, *b.livre, min, max, taille, hasard, etat);
      QCOMPARE(g.fin, Generation::Fin::SortTropGros);
      const QList<LigneLivre> lignes = lignesDuLivre(*b.livre);
      QSet<QString> noms;
      int somme = 0;
      for (const LigneLivre& l : lignes) {
        QVERIFY2(!noms.contains(l.sort), qPrintable(l.sort));
        noms.insert(l.sort);
        somme += l.nbPage;
        const double niveau = l.niveau.toDouble();
        QVERIFY(niveau >= min && niveau <= max);
        QVERIFY(l.nbPage >= niveau && l.nbPage <= niveau + 5);
        if (l.sort == u"Sort 9-0" || l.sort == u"Sort 1-0") QVERIFY2(l.ecole.contains(u", "), qPrintable(l.ecole));
      }
      QCOMPARE(etat.totpage, somme);
      QVERIFY2(somme <= taille, qPrintable(QString::number(somme)));
      QVERIFY2(somme >= totalMin, qPrintable(QString::number(somme)));
      QVERIFY(lignes.size() >= nombreMin && lignes.size() <= nombreMax);
      QCOMPARE(g.ajoutes, lignes.size());
      QStringList ordre;
      for (const LigneLivre& l : lignes) ordre << l.sort;
      livresVus.insert(ordre.join(u'/'));
    }
    // Deux générations aux mêmes réglages donnent des livres différents.
    QVERIFY(livresVus.size() > 50);
  }

  // Chaque ligne de l'intervalle a la même chance à chaque tirage : un niveau qui a trois fois plus de
  // lignes donne environ trois fois plus de sorts.
  void generationEquiprobable() {
    Bases b;
    b.sorts->transaction([&] {
      for (int i = 0; i < 300; ++i) b.sort(QStringLiteral("Deux %1").arg(i), 2, QStringLiteral("Evocation"));
      for (int i = 0; i < 100; ++i) b.sort(QStringLiteral("Trois %1").arg(i), 3, QStringLiteral("Evocation"));
    });
    int deux = 0, trois = 0;
    HasardSeme hasard(99);
    for (int essai = 0; essai < 80; ++essai) {
      viderLivre(*b.livre);
      EtatLivres etat;
      genererLivre(*b.sorts, *b.livre, 2, 3, 100, hasard, etat);
      for (const LigneLivre& l : lignesDuLivre(*b.livre)) (l.niveau.toInt() == 2 ? deux : trois) += 1;
    }
    const double rapport = static_cast<double>(deux) / trois;
    QVERIFY2(rapport > 2.4 && rapport < 3.8, qPrintable(QString::number(rapport)));
  }

  // La génération s'arrête d'elle-même quand plus rien ne peut entrer, avec ce qui a été tiré :
  // intervalle vide, ou tous ses noms déjà dans le livre (même quand chaque tirage retombe sur la
  // même ligne).
  void generationSArreteSansSortPossible_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("fin");
    QTest::newRow("intervalle vide") << 7 << 8 << 0.5 << 0 << int(Generation::Fin::IntervalleVide);
    QTest::newRow("tous les noms déjà pris") << 1 << 2 << -1.0 << 3 << int(Generation::Fin::IntervalleEpuise);
    QTest::newRow("un seul nom, tirage figé") << 2 << 2 << 0.0 << 1 << int(Generation::Fin::IntervalleEpuise);
  }
  void generationSArreteSansSortPossible() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(double, r);
    QFETCH(int, lignes);
    QFETCH(int, fin);
    Bases b;
    b.sort(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    b.sort(QStringLiteral("Alarme"), 1, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Bouclier"), 1, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Nuage puant"), 2, QStringLiteral("Evocation"));
    b.sort(QStringLiteral("Souhait"), 9, QStringLiteral("Conjuration"));
    EtatLivres etat;
    HasardSeme seme(5);
    HasardFige fige(r);
    SourceHasard& hasard = r < 0 ? static_cast<SourceHasard&>(seme) : fige;
    const Generation g = genererLivre(*b.sorts, *b.livre, min, max, 100, hasard, etat);
    QCOMPARE(int(g.fin), fin);
    QCOMPARE(b.lignesLivre(), lignes);
    QCOMPARE(g.ajoutes, lignes);
  }

  // Un nom de livre reste un simple nom de fichier dans Sauve.
  void nomsDeLivre_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("simple") << QStringLiteral("Grimoire d'Elminster") << false;
    QTest::newRow("accents et espaces") << QStringLiteral("Écrits de Manshoon n°2") << false;
    QTest::newRow("vide") << QString() << true;
    QTest::newRow("espaces") << QStringLiteral("  ") << true;
    QTest::newRow("espaces autour") << QStringLiteral(" Voyage ") << false;
    QTest::newRow("caché") << QStringLiteral(".secret") << false;
    QTest::newRow("200 octets") << QString(100, QChar(u'é')) << false;
    QTest::newRow("201 octets") << QString(100, QChar(u'é')) + u'x' << true;
    QTest::newRow("remonte") << QStringLiteral("../x") << true;
    QTest::newRow("dossier") << QStringLiteral("a/b") << true;
    QTest::newRow("barre inverse") << QStringLiteral("a\\b") << true;
    QTest::newRow("point") << QStringLiteral(".") << true;
    QTest::newRow("point point") << QStringLiteral("..") << true;
    QTest::newRow("tabulation") << QStringLiteral("a\tb") << true;
    QTest::newRow("retour à la ligne") << QStringLiteral("a\nb") << true;
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")) << true;
    QTest::newRow("absolu") << QStringLiteral("/tmp/livre") << true;
    QTest::newRow("demi-caractère isolé") << QString(QStringLiteral("Livre") + QChar(0xD800)) << true;
    QTest::newRow("caractère hors du plan de base") << QStringLiteral("Livre \U0001F409") << false;
    QTest::newRow("deux-points en tête") << QStringLiteral(":Livre") << false;
  }
  void nomsDeLivre() {
    QFETCH(QString, nom);
    QFETCH(bool, refuse);
    QCOMPARE(refusDuNom(nom).has_value(), refuse);
    // Un nom accepté reste dans Sauve, sous son nom (« :Livre » n'est pas une ressource du programme).
    if (!refuse) {
      const QString chemin = fichierDuLivre(QStringLiteral("/dossier/Sauve"), nom);
      QCOMPARE(chemin, QStringLiteral("/dossier/Sauve/") + nom + QStringLiteral(".mdb"));
    }
  }

  // La liste des livres : les « .mdb » seulement, cachés compris, dans l'ordre français ; la date
  // courte française et l'heure sur deux chiffres.
  void listeDesLivres() {
    QTemporaryDir sauve;
    for (const char* nom : {"Zèle.mdb", "éclair.mdb", "Eclat.mdb", "abri.mdb", ".mdb", "notes.txt", "Livre.MDB.bak"}) {
      QFile f(sauve.filePath(QString::fromUtf8(nom)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QDir(sauve.path()).mkdir(QStringLiteral("dossier.mdb"));
    QStringList noms;
    for (const LivreSauve& l : livresSauves(sauve.path())) noms << l.nom;
    QCOMPARE(noms, (QStringList{QString(), QStringLiteral("abri"), QStringLiteral("éclair"), QStringLiteral("Eclat"),
                                QStringLiteral("Zèle")}));
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5));
    // En français même sur un système réglé en anglais.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(texteDate(moment), QStringLiteral("07/03/2026 09:05"));
    QLocale::setDefault(avant);
  }

  // La sauvegarde : une copie entière, et rien d'écrit pour un nom refusé ou une copie qui échoue.
  void sauvegarde() {
    Bases b;
    b.sort(QStringLiteral("Alarme"), 1, QStringLiteral("Abjuration"));
    EtatLivres etat;
    data::Enregistrements source = b.sorts->table(QStringLiteral("Magicien"));
    source.premier();
    ajouterAuLivre(*b.livre, *b.sorts, ligneDepuisJeu(source), 3, etat);
    QTemporaryDir racine;
    const QString sauve = racine.filePath(QStringLiteral("Sauve"));  // absent : créé à la demande
    auto copieVraie = [](const QString& de, const QString& vers) {
      QFile::remove(vers);
      return QFile::copy(de, vers);
    };
    Sauvegarde s = sauverLivre(*b.livre, sauve, QStringLiteral("Mon livre"), copieVraie);
    QVERIFY2(s.reussie, qPrintable(s.raison));
    QCOMPARE(test::contenuFichier(QDir(sauve).filePath(QStringLiteral("Mon livre.mdb"))),
             test::contenuFichier(b.livre->chemin()));
    const LivreLu lu = lireLivreSauve(QDir(sauve).filePath(QStringLiteral("Mon livre.mdb")));
    QCOMPARE(lu.lignes.size(), 1);
    QCOMPARE(lu.lignes[0].value(QStringLiteral("NbPage")).toInt(), 3);

    int copies = 0;
    s = sauverLivre(*b.livre, sauve, QStringLiteral("../dehors"), [&](const QString&, const QString&) {
      ++copies;
      return true;
    });
    QVERIFY(!s.reussie);
    QVERIFY(!s.raison.isEmpty());
    QCOMPARE(copies, 0);
    QVERIFY(!QFile::exists(racine.filePath(QStringLiteral("dehors.mdb"))));

    s = sauverLivre(*b.livre, sauve, QStringLiteral("Mon livre"), [](const QString&, const QString&) { return false; });
    QVERIFY(!s.reussie);
    QVERIFY(!s.raison.isEmpty());
    QCOMPARE(test::contenuFichier(QDir(sauve).filePath(QStringLiteral("Mon livre.mdb"))),
             test::contenuFichier(b.livre->chemin()));
  }

  // Un livre sauvegardé abîmé ou incomplet est refusé avec le texte du moteur.
  void livreAbime_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("sql");
    QTest::newRow("pas une base") << QByteArray("ceci n'est pas un livre") << QString();
    QTest::newRow("sans TempLivre") << QByteArray() << QStringLiteral("DROP TABLE TempLivre");
    QTest::newRow("sans TailleLivre") << QByteArray() << QStringLiteral("DROP TABLE TailleLivre");
    QTest::newRow("champ manquant") << QByteArray()
                                    << QStringLiteral("ALTER TABLE TempLivre DROP COLUMN NbPage");
  }
  void livreAbime() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, sql);
    Bases b;
    const QString chemin = b.dossier.filePath(QStringLiteral("abime.mdb"));
    if (!contenu.isEmpty()) {
      QFile f(chemin);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(contenu);
    } else {
      QVERIFY(QFile::copy(b.livre->chemin(), chemin));
      QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      data::Base::ouvrir(chemin)->executer(sql);
    }
    try {
      lireLivreSauve(chemin);
      QFAIL("le livre abîmé a été lu");
    } catch (const data::ErreurBase& e) {
      QVERIFY(!e.texte().isEmpty());
    }
  }
};

QUELVANE_TEST_MAIN(TestReglesLivre)
#include "test_regles_livre.moc"
