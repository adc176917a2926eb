// Les tables de travail de la liste du prêtre : la fusion des sorts répétés (sphères à la suite, dans
// l'ordre de la liste), la recherche par le motif du nom, la recopie des champs, les sorts propres à la
// divinité, et la validation écrite en une seule transaction.
#include "priestlist/BasesListe.h"
#include "priestlist/logique/RequetesListe.h"
#include "priestlist/logique/TablesListe.h"

#include <QFile>

#include <QTest>

using namespace quelvane;
using namespace quelvane::priestlist;
using test::BasesListe;
using test::sortsEtSpheres;

namespace {

QStringList textes(std::initializer_list<const char*> liste) {
  QStringList t;
  for (const char* m : liste) t << QString::fromUtf8(m);
  return t;
}

const QString kMajeur = QStringLiteral("TempMajeur");
const QString kMineur = QStringLiteral("TempMineur");
const QString kDieu = QStringLiteral("TempDieu");

// La fusion telle qu'on la décrit, un sort après l'autre : chaque nom cherché dans la table par le
// motif, puis ajouté ou complété. Lente, mais sans index : la référence des remplissages.
void fusionPasAPas(data::Base& sorts, data::Base& liste, const QStringList& spheres, TableListe table) {
  for (const QString& sphere : spheres) {
    data::Enregistrements lignes = sorts.requete(
        QStringLiteral("SELECT * FROM \"Prêtre\" WHERE \"Sphère\" = ?1 COLLATE FR_NOCASE ORDER BY rowid"), {sphere});
    for (lignes.premier(); !lignes.fin(); lignes.suivant()) {
      data::Enregistrements trouve = chercherSortListe(liste, lignes.texte(QStringLiteral("Sort")), table);
      if (trouve.vide()) {
        data::Enregistrements ajout = liste.selection(nomTable(table), QStringLiteral("0"));
        ajout.ajouter();
        for (const QString& champ : ajout.champs()) ajout.ecrire(champ, lignes.champ(champ));
        ajout.valider();
      } else {
        trouve.premier();
        trouve.modifier();
        trouve.ecrire(QStringLiteral("Sphère"), trouve.texte(QStringLiteral("Sphère")) + QStringLiteral(", ") +
                                                    lignes.texte(QStringLiteral("Sphère")));
        trouve.valider();
      }
    }
  }
}

}  // namespace

class TestTablesListe : public QObject {
  Q_OBJECT

 private slots:
  // Un sort de deux sphères majeures : un seul enregistrement, ses sphères dans l'ordre de la liste.
  void sortDeDeuxMajeuresFusionne_data() {
    QTest::addColumn<QStringList>("majeures");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("Soins puis Protection")
        << textes({"Soins", "Protection"}) << textes({"Bénédiction|Soins, Protection", "Guérison|Soins", "Abri|Protection"});
    QTest::newRow("Protection puis Soins")
        << textes({"Protection", "Soins"}) << textes({"Abri|Protection", "Bénédiction|Protection, Soins", "Guérison|Soins"});
    QTest::newRow("une sphère deux fois") << textes({"Soins", "Soins"})
                                          << textes({"Bénédiction|Soins, Soins", "Guérison|Soins, Soins"});
    QTest::newRow("casse de la liste ignorée, orthographe de la table gardée")
        << textes({"soins"}) << textes({"Bénédiction|Soins", "Guérison|Soins"});
    QTest::newRow("sphère sans sorts") << textes({"Astral"}) << QStringList{};
  }
  void sortDeDeuxMajeuresFusionne() {
    QFETCH(QStringList, majeures);
    QFETCH(QStringList, attendu);
    BasesListe b;
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Abri"), QStringLiteral("Protection"));
    b.pretre(QStringLiteral("Guérison"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Protection"));
    validerListe(*b.sorts, *b.liste, majeures, {});
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), attendu);
    QVERIFY(sortsEtSpheres(*b.liste, kMineur).isEmpty());
  }

  // La règle d'accès mineur : avec un plafond, les sphères mineures n'apportent que les sorts de ce
  // niveau ou moins (un niveau nul n'en est pas) ; les majeures gardent tous les leurs.
  void accesMineurPlafonne_data() {
    QTest::addColumn<int>("plafond");  // 0 : aucun
    QTest::addColumn<QStringList>("mineures");
    QTest::newRow("tous les niveaux") << 0 << textes({"Un|Combat, Protection", "Trois|Combat", "Quatre|Combat", "Sans niveau|Combat"});
    QTest::newRow("niveaux 1 à 3") << 3 << textes({"Un|Combat, Protection", "Trois|Combat"});
  }
  void accesMineurPlafonne() {
    QFETCH(int, plafond);
    QFETCH(QStringList, mineures);
    BasesListe b;
    b.pretre(QStringLiteral("Un"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 1.0}});
    b.pretre(QStringLiteral("Trois"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 3.0}});
    b.pretre(QStringLiteral("Quatre"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), 4.0}});
    b.pretre(QStringLiteral("Sans niveau"), QStringLiteral("Combat"), {{QStringLiteral("Niveau"), QVariant()}});
    b.pretre(QStringLiteral("Un"), QStringLiteral("Protection"), {{QStringLiteral("Niveau"), 1.0}});
    b.pretre(QStringLiteral("Sept"), QStringLiteral("Soins"), {{QStringLiteral("Niveau"), 7.0}});
    const std::optional<int> niveauMax = plafond > 0 ? std::optional<int>(plafond) : std::nullopt;
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {QStringLiteral("Combat"), QStringLiteral("Protection")},
                 niveauMax);
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Sept|Soins"}));
    QCOMPARE(sortsEtSpheres(*b.liste, kMineur), mineures);
  }

  // Un clerc d'Azuth sur les vraies données : sous la règle des niveaux 1 à 3, aucun sort de sphère
  // mineure au-dessus du 3e ; sous celle de tous les niveaux, ceux du 4e et plus reviennent.
  void clercDAzuthSelonLAccesMineur() {
    BasesListe b;
    b.sorts.reset();
    const QString chemin = b.dossier.filePath(QStringLiteral("Sorts.mdb"));
    QVERIFY(QFile::remove(chemin));
    QVERIFY(QFile::copy(test::baseFabriquee(QStringLiteral("Sorts.mdb")), chemin));
    b.sorts = data::Base::ouvrir(chemin);
    const Acces acces = accesDuLanceur(*b.sorts, QStringLiteral("Clerc"));
    QVERIFY(!acces.mineures.isEmpty());
    const QString plusHaut = QStringLiteral("SELECT max(Niveau) FROM TempMineur");
    validerListe(*b.sorts, *b.liste, acces.majeures, acces.mineures, 3);
    QVERIFY(b.liste->valeur(QStringLiteral("SELECT count(*) FROM TempMineur")).toInt() > 0);
    QVERIFY(b.liste->valeur(plusHaut).toDouble() <= 3);
    validerListe(*b.sorts, *b.liste, acces.majeures, acces.mineures);
    QVERIFY(b.liste->valeur(plusHaut).toDouble() > 3);
  }

  // Le même sort dans une majeure et une mineure : un enregistrement dans chaque table.
  void majeureEtMineureSeparees() {
    BasesListe b;
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Combat"));
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {QStringLiteral("Combat")});
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Bénédiction|Soins"}));
    QCOMPARE(sortsEtSpheres(*b.liste, kMineur), textes({"Bénédiction|Combat"}));
  }

  // Des noms qui ne diffèrent qu'après un début commun restent deux ; l'apostrophe vaut une suite
  // quelconque : « L'Y » retrouve « LaY », pas « L'Yz ».
  void nomsEtMotif_data() {
    QTest::addColumn<QStringList>("noms");  // dans l'ordre de la table, tous de la sphère Soins
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("X et X suprême") << textes({"X", "X suprême", "x"}) << textes({"X|Soins, Soins", "X suprême|Soins"});
    QTest::newRow("X suprême d'abord") << textes({"X suprême", "X"}) << textes({"X suprême|Soins", "X|Soins"});
    QTest::newRow("L'Y retrouve LaY") << textes({"LaY", "L'Y", "L'Yz"}) << textes({"LaY|Soins, Soins", "L'Yz|Soins"});
    QTest::newRow("L'Y retrouve LY et l'y") << textes({"LY", "l'y", "L'Y"}) << textes({"LY|Soins, Soins, Soins"});
    QTest::newRow("LaY ne retrouve pas L'Y") << textes({"L'Y", "LaY"}) << textes({"L'Y|Soins", "LaY|Soins"});
    QTest::newRow("le premier trouvé dans l'ordre de la table")
        << textes({"LbY", "LaY", "L'Y"}) << textes({"LbY|Soins, Soins", "LaY|Soins"});
    QTest::newRow("caractères de motif littéraux") << textes({"A%B", "A_B", "AxB", "A*B"})
                                                   << textes({"A%B|Soins", "A_B|Soins", "AxB|Soins", "A*B|Soins"});
    QTest::newRow("accents comptent") << textes({"Éclair", "éclair", "Eclair"}) << textes({"Éclair|Soins, Soins", "Eclair|Soins"});
  }
  void nomsEtMotif() {
    QFETCH(QStringList, noms);
    QFETCH(QStringList, attendu);
    BasesListe b;
    for (const QString& n : noms) b.pretre(n, QStringLiteral("Soins"));
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {});
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), attendu);
  }

  // ChercherSortListe : le motif couvre le nom entier, casse ignorée, chaque apostrophe valant une
  // suite quelconque de caractères (vide comprise).
  void chercherSortListe_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("trouves");
    QTest::newRow("L'Y") << "L'Y" << textes({"LaY", "LY", "l'y", "L'Y"});
    QTest::newRow("sans apostrophe") << "ly" << textes({"LY"});
    QTest::newRow("nom entier") << "La" << QStringList{};
    QTest::newRow("apostrophe finale") << "L'" << textes({"LaY", "LY", "L'Yz", "l'y", "L'Y"});
  }
  void chercherSortListe() {
    QFETCH(QString, nom);
    QFETCH(QStringList, trouves);
    BasesListe b;
    for (const char* n : {"LaY", "LY", "L'Yz", "l'y", "L'Y", "Autre"})
      test::inserer(*b.liste, kMajeur, {{QStringLiteral("Sort"), QString::fromUtf8(n)}});
    data::Enregistrements jeu = priestlist::chercherSortListe(*b.liste, nom, TableListe::Majeur);
    QStringList t;
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) t << jeu.texte(QStringLiteral("Sort"));
    QCOMPARE(t, trouves);
  }

  // Le remplissage rapide donne exactement ce que donne la fusion pas à pas, sur des noms choisis
  // pour mettre à l'épreuve le rangement des noms (apostrophes au début, au milieu, à la fin,
  // doublées ; débuts et fins communs ; casse).
  void commeLaFusionPasAPas() {
    BasesListe rapide, pasAPas;
    const QStringList noms =
        textes({"a", "A", "ab", "a'b", "'b", "a'", "A'B", "ba", "b'a", "''", "a''b", "'", "abc", "a'c", "x suprême", "x",
                "L'Y", "LaY", "LY", "L'Yz", "l'y", "Yz", "'Yz", "z'", "zz", "Sort d'essai", "Sort d'Essai 2", "Sort d'"});
    const QStringList spheres = textes({"Soins", "Combat", "Charme"});
    int n = 0;
    for (int tour = 0; tour < 2; ++tour)
      for (const QString& nom : noms) {
        const QString sphere = spheres[(n / 2) % 3];
        const double niveau = n % 7;
        ++n;
        for (BasesListe* b : {&rapide, &pasAPas}) b->pretre(nom, sphere, {{QStringLiteral("Niveau"), niveau}});
      }
    const QStringList majeures = textes({"Combat", "Soins"});
    const QStringList mineures = textes({"Charme", "Soins"});
    validerListe(*rapide.sorts, *rapide.liste, majeures, mineures);
    fusionPasAPas(*pasAPas.sorts, *pasAPas.liste, majeures, TableListe::Majeur);
    fusionPasAPas(*pasAPas.sorts, *pasAPas.liste, mineures, TableListe::Mineur);
    for (const QString& table : {kMajeur, kMineur}) {
      const QList<QVariantMap> obtenu = test::lignesDe(*rapide.liste, table);
      QVERIFY(!obtenu.isEmpty());
      QCOMPARE(obtenu, test::lignesDe(*pasAPas.liste, table));
    }
  }

  // Les quinze champs recopiés tels quels (types et valeurs nulles compris) ; Dieux ne l'est pas.
  void champsRecopies() {
    BasesListe b;
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"),
             {{QStringLiteral("Niveau"), 2.5},
              {QStringLiteral("Portée"), QStringLiteral("10 m")},
              {QStringLiteral("Réf"), QStringLiteral("MdJ/250")},
              {QStringLiteral("Elts"), QStringLiteral("V, S, M")},
              {QStringLiteral("TI"), QStringLiteral("1 round")},
              {QStringLiteral("Durée"), QStringLiteral("6 rounds")},
              {QStringLiteral("Zeffet"), QStringLiteral("15 m de côté")},
              {QStringLiteral("JP"), QStringLiteral("Aucun")},
              {QStringLiteral("Révers"), QStringLiteral("OUI")},
              {QStringLiteral("Discrétion"), QStringLiteral("2")},
              {QStringLiteral("Knockdown"), QVariant()},
              {QStringLiteral("Critique"), QStringLiteral("Aucun")},
              {QStringLiteral("Compo"), QStringLiteral("Eau bénite\nsur deux lignes")},
              {QStringLiteral("Dieux"), QStringLiteral("Tyr")}});
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {});
    const QList<QVariantMap> lignes = test::lignesDe(*b.liste, kMajeur);
    QCOMPARE(lignes.size(), 1);
    const QVariantMap source = test::lignesDe(*b.sorts, QStringLiteral("Prêtre")).first();
    for (auto it = lignes.first().cbegin(); it != lignes.first().cend(); ++it)
      QCOMPARE(it.value(), source.value(it.key()));
    QCOMPARE(lignes.first().value(QStringLiteral("Niveau")).typeId(), QMetaType::Double);
    QVERIFY(lignes.first().value(QStringLiteral("Knockdown")).isNull());
    QVERIFY(!lignes.first().contains(QStringLiteral("Dieux")));
  }

  // Valider vide d'abord les deux tables d'accès ; des listes vides les laissent vides. TempDieu
  // garde les sorts de la divinité.
  void validationReconstruit() {
    BasesListe b;
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Colère de Tyr"), QStringLiteral("Combat"), {{QStringLiteral("Dieux"), QStringLiteral("Tyr")}});
    choisirDieuTables(*b.sorts, *b.liste, QStringLiteral("Tyr"));
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {QStringLiteral("Soins")});
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {});
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Bénédiction|Soins"}));
    QVERIFY(sortsEtSpheres(*b.liste, kMineur).isEmpty());
    validerListe(*b.sorts, *b.liste, {}, {});
    QVERIFY(sortsEtSpheres(*b.liste, kMajeur).isEmpty());
    QCOMPARE(sortsEtSpheres(*b.liste, kDieu), textes({"Colère de Tyr|Combat"}));
    // RemplirAcces seul ne vide rien : la fusion complète ce qui est déjà là.
    remplirAcces(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {});
    remplirAcces(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {});
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Bénédiction|Soins, Soins"}));
    ajouterSortsSphere(*b.sorts, *b.liste, QStringLiteral("Combat"), TableListe::Mineur);
    QCOMPARE(sortsEtSpheres(*b.liste, kMineur), textes({"Colère de Tyr|Combat"}));
  }

  // Les sorts propres à une divinité : Dieux égal au nom, casse ignorée ; les tables d'accès vidées
  // par le choix de la divinité.
  void sortsDeLaDivinite_data() {
    QTest::addColumn<QString>("dieu");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("Tyr") << "Tyr" << textes({"Colère de Tyr|Combat, Loi", "Main de Tyr|Loi"});
    QTest::newRow("casse ignorée") << "tYR" << textes({"Colère de Tyr|Combat, Loi", "Main de Tyr|Loi"});
    QTest::newRow("divinité sans sorts") << "Mystra" << QStringList{};
    QTest::newRow("nom partiel") << "Ty" << QStringList{};
  }
  void sortsDeLaDivinite() {
    QFETCH(QString, dieu);
    QFETCH(QStringList, attendu);
    BasesListe b;
    b.pretre(QStringLiteral("Colère de Tyr"), QStringLiteral("Combat"), {{QStringLiteral("Dieux"), QStringLiteral("Tyr")}});
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Main de Tyr"), QStringLiteral("Loi"), {{QStringLiteral("Dieux"), QStringLiteral("TYR")}});
    b.pretre(QStringLiteral("Colère de Tyr"), QStringLiteral("Loi"), {{QStringLiteral("Dieux"), QStringLiteral("Tyr")}});
    b.pretre(QStringLiteral("Sort de Torm"), QStringLiteral("Loi"), {{QStringLiteral("Dieux"), QStringLiteral("Torm")}});
    choisirDieuTables(*b.sorts, *b.liste, QStringLiteral("Torm"));
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {QStringLiteral("Soins")});
    choisirDieuTables(*b.sorts, *b.liste, dieu);
    QCOMPARE(sortsEtSpheres(*b.liste, kDieu), attendu);
    QVERIFY(sortsEtSpheres(*b.liste, kMajeur).isEmpty());
    QVERIFY(sortsEtSpheres(*b.liste, kMineur).isEmpty());
    viderTablesListe(*b.liste);
    remplirSortsDieu(*b.sorts, *b.liste, dieu);
    QCOMPARE(sortsEtSpheres(*b.liste, kDieu), attendu);
  }

  // Une validation qui échoue au milieu (le moteur refuse une écriture dans TempMineur) laisse la
  // liste d'avant entière, dans les deux tables.
  void echecAuMilieuLaisseLaListeDAvant() {
    BasesListe b;
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Abri"), QStringLiteral("Protection"));
    b.pretre(QStringLiteral("Refusé"), QStringLiteral("Combat"));
    validerListe(*b.sorts, *b.liste, {QStringLiteral("Soins")}, {QStringLiteral("Protection")});
    b.liste->executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON TempMineur WHEN NEW.Sort = 'Refusé' "
                                     "BEGIN SELECT RAISE(ABORT, 'refusé par le moteur'); END"));
    bool echec = false;
    try {
      validerListe(*b.sorts, *b.liste, {QStringLiteral("Protection")}, {QStringLiteral("Soins"), QStringLiteral("Combat")});
    } catch (const data::ErreurBase& e) {
      echec = e.texte().contains(QStringLiteral("refusé par le moteur"));
    }
    QVERIFY(echec);
    QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Bénédiction|Soins"}));
    QCOMPARE(sortsEtSpheres(*b.liste, kMineur), textes({"Abri|Protection"}));
  }

  // La liste validée et le prêtre pour qui elle l'est (Joueur.mdb) s'écrivent ensemble : un refus
  // dans l'un des deux fichiers laisse l'ancienne liste avec l'ancien prêtre, jamais la nouvelle liste
  // notée pour l'ancien prêtre (ni l'inverse).
  void validationEtSonPretreEnsemble_data() {
    QTest::addColumn<QString>("fichierQuiRefuse");
    QTest::newRow("aucun refus") << QString();
    QTest::newRow("refus dans Joueur.mdb") << QStringLiteral("Joueur.mdb");
    QTest::newRow("refus dans Liste.mdb") << QStringLiteral("Liste.mdb");
  }
  void validationEtSonPretreEnsemble() {
    QFETCH(QString, fichierQuiRefuse);
    BasesListe b;
    auto joueur = data::Base::ouvrir(b.dossier.filePath(QStringLiteral("Joueur.mdb")));
    b.pretre(QStringLiteral("Bénédiction"), QStringLiteral("Soins"));
    b.pretre(QStringLiteral("Abri"), QStringLiteral("Protection"));
    const ListeValidee avant{QStringLiteral("Clerc"), QStringLiteral("Tyr"), {}, QStringLiteral("1-3")};
    const ListeValidee apres{QStringLiteral("Druide"), QStringLiteral("Sylvanus"), {}, QStringLiteral("tous")};
    validerListePour(*b.sorts, *b.liste, *joueur, {QStringLiteral("Soins")}, {}, std::nullopt, avant);
    const QString refus = QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refusé par le moteur'); END");
    if (fichierQuiRefuse == u"Joueur.mdb")
      joueur->executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON ListeValidee") + refus);
    else if (fichierQuiRefuse == u"Liste.mdb")
      b.liste->executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON TempMajeur") + refus);
    bool echec = false;
    try {
      validerListePour(*b.sorts, *b.liste, *joueur, {QStringLiteral("Protection")}, {}, std::nullopt, apres);
    } catch (const data::ErreurBase& e) {
      echec = e.texte().contains(QStringLiteral("refusé par le moteur"));
    }
    QCOMPARE(echec, !fichierQuiRefuse.isEmpty());
    const std::optional<ListeValidee> notee = listeValidee(*joueur);
    QVERIFY(notee);
    QCOMPARE(joueur->valeur(QStringLiteral("SELECT count(*) FROM ListeValidee")).toInt(), 1);
    if (echec) {
      QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Bénédiction|Soins"}));
      QCOMPARE(notee->lanceur, avant.lanceur);
      QCOMPARE(notee->divinite, avant.divinite);
    } else {
      QCOMPARE(sortsEtSpheres(*b.liste, kMajeur), textes({"Abri|Protection"}));
      QCOMPARE(notee->lanceur, apres.lanceur);
      QCOMPARE(notee->divinite, apres.divinite);
      QCOMPARE(notee->accesMineur, apres.accesMineur);
    }
    // Rien ne reste attaché : la connexion de la liste sert de nouveau seule.
    QCOMPARE(b.liste->valeur(QStringLiteral("SELECT count(*) FROM pragma_database_list")).toInt(), 1);
  }
};

QUELVANE_TEST_MAIN(TestTablesListe)
#include "test_tables_liste.moc"
