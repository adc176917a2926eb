// Les navigateurs `EcolesSorts` et `SphèresSorts` : les catégories tirées des sorts dans l'ordre
// français, les sorts par niveau puis par nom, l'ouverture par le motif du nom dans la catégorie
// choisie, le navigateur caché puis remontré tel qu'il était, « Nouveau », et la règle d'échec fatal.
#include "catalogue/BancSorts.h"
#include "data/Francais.h"
#include "ui/Style.h"

#include <QHeaderView>
#include <QLabel>

using namespace quelvane;
using test::BancSorts;
using test::ligneSort;
using catalogue::GenreSort;
using catalogue::FicheSortEcran;
using catalogue::NavigateurSorts;
using ui::Reponse;

// QVariant must know this type before any test table can hold it: QtTest stores each data cell as
// a variant. The macro has to stay outside any namespace and ahead of the first
// addColumn<GenreSort>.
Q_DECLARE_METATYPE(GenreSort)

namespace {

// Used for row labels only. Any value other than Mage gives the spheres name.
QString nomGenre(GenreSort genre) {
  return genre == GenreSort::Mage ? QStringLiteral("EcolesSorts") : QStringLiteral("SphèresSorts");
}

// Goes through fromUtf8 so accented literals and the typographic apostrophe arrive intact. The
// order of the arguments is kept, which matters where it becomes the order of insertion.
QStringList noms(std::initializer_list<const char*> liste) {
  QStringList t;
  for (const char* nom : liste) t << QString::fromUtf8(nom);
  return t;
}

// Reads the rows from top to bottom, so comparing the result by index checks the displayed order
// as well as the content.
QStringList textes(QListWidget* liste) {
  QStringList t;
  for (int i = 0; i < liste->count(); ++i) t << liste->item(i)->text();
  return t;
}

}  // namespace

// QtTest runs each private slot as a test, once per row of the slot with the same name plus
// `_data`. Every row gets its own bench in `banc_`. A failed QVERIFY or QCOMPARE returns from the
// slot at once, so the lines below a check may rely on it.
class TestNavigateursSorts : public QObject {
  Q_OBJECT

  std::unique_ptr<BancSorts> banc_;

  // Shared table for the tests that behave alike for both kinds. It sits outside the private slots
  // so that QtTest does not take it for a test; the `_data` slots call it.
  static void lesDeuxGenres() {
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("EcolesSorts") << GenreSort::Mage;
    QTest::newRow("SphèresSorts") << GenreSort::Pretre;
  }

 private slots:
  // Runs before every data row, not just once per test, so clicks, beeps, queued answers and
  // inserted spells are counted on a new bench each time.
  void init() {
    qRegisterMetaType<GenreSort>();
    banc_ = std::make_unique<BancSorts>();
  }
  // Runs even when the test stopped early. Without the reset, the assignment in init would build
  // the new bench while the old one was still alive, and the two would overlap.
  void cleanup() { banc_.reset(); }

  void disposition_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("entete");
    // The plain literals fit the QString columns because QtTest converts a streamed `const char*`
    // to QString from UTF-8. QFETCH needs the exact column type.
    QTest::newRow("EcolesSorts") << GenreSort::Mage << "Sorts de Magiciens" << "Sort de Magiciens" << "Ecoles de Magie";
    QTest::newRow("SphèresSorts") << GenreSort::Pretre << "Sphères de Prêtre" << "Sort de Prêtre" << "Sphères de Magie";
  }
  void disposition() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, legende);
    QFETCH(QString, titre);
    QFETCH(QString, entete);
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav && nav->estAffiche());
    QCOMPARE(nav->sousFenetre()->windowTitle(), legende);
    // The label is searched by its text, and the same label must also have the red colour. `|=`
    // gathers the result over all labels, so one match is enough and the others do not undo it.
    bool titreRouge = false;
    for (QLabel* l : nav->findChildren<QLabel*>())
      titreRouge |= l->text() == titre && l->palette().color(QPalette::WindowText) == ui::style::kRougeTitre;
    QVERIFY(titreRouge);
    const QList<QHeaderView*> entetes = nav->findChildren<QHeaderView*>();
    // The category heading is read through the header view's model, whichever widget carries it. A
    // header view may have no model, hence the test before headerData.
    bool enteteTrouvee = false;
    for (QHeaderView* h : entetes)
      enteteTrouvee |= h->model() && h->model()->headerData(0, Qt::Horizontal).toString() == entete;
    QVERIFY(enteteTrouvee);
    QTreeWidget* sorts = BancSorts::sorts(nav);
    QCOMPARE(sorts->headerItem()->text(0), QStringLiteral("Sorts"));
    QCOMPARE(sorts->headerItem()->text(1), QStringLiteral("Niv"));
    QCOMPARE(BancSorts::bouton(nav, QStringLiteral("CRetour"))->toolTip(), QStringLiteral("Retour Menu Précédent"));
    QCOMPARE(BancSorts::bouton(nav, QStringLiteral("CNouveau"))->toolTip(), QStringLiteral("Nouveau"));
    QCOMPARE(BancSorts::bouton(nav, QStringLiteral("COuvrir"))->toolTip(), QStringLiteral("Ouverture du Sort"));
    // x() is relative to the parent widget, so this compares left-to-right order for two buttons
    // placed in the same parent.
    QVERIFY(BancSorts::bouton(nav, QStringLiteral("CRetour"))->x() < BancSorts::bouton(nav, QStringLiteral("CNouveau"))->x());
    // Le navigateur et la fiche tiennent dans un écran de 800 × 600.
    QVERIFY(nav->sousFenetre()->height() <= 560);
    QVERIFY(nav->sousFenetre()->width() <= 800);
    // « Nouveau » gives a sheet to measure without needing any spell; nothing has been inserted in
    // this test.
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CNouveau")));
    FicheSortEcran* fiche = BancSorts::fiche(genre);
    QVERIFY(fiche);
    QVERIFY(fiche->sousFenetre()->height() <= 560);
    QVERIFY(fiche->sousFenetre()->width() <= 800);
  }

  // Les catégories viennent des sorts : une par orthographe sans casse, dans l'ordre français, sans
  // la catégorie nulle ; « Ouverture du Sort » reste grisé jusqu'au premier choix.
  void categoriesDansLOrdreFrancais_data() { lesDeuxGenres(); }
  void categoriesDansLOrdreFrancais() {
    QFETCH(GenreSort, genre);
    // Inserted out of order on purpose. The seven spellings contain one pair that differs only by
    // case, so six categories must remain.
    for (const char* categorie : {"Évocation", "illusion", "Abjuration", "évocation", "Enchantement", "Zèle", "evocation"})
      banc_->inserer(genre, ligneSort(genre, QStringLiteral("Sort de ") + QString::fromUtf8(categorie), 1.0,
                                      QString::fromUtf8(categorie)));
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Sans catégorie"), 1.0, QString()));
    // Sets a real SQL NULL, whatever the insertion made of the null QString. Table and column
    // names depend on the kind and cannot be bound as parameters, so they are quoted as
    // identifiers.
    banc_->executer(QStringLiteral("UPDATE ") + data::Base::identifiant(catalogue::tableDuGenre(genre)) +
                    QStringLiteral(" SET ") + data::Base::identifiant(catalogue::categorieDuGenre(genre)) +
                    QStringLiteral(" = NULL WHERE Sort = 'Sans catégorie'"));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    const QStringList liste = textes(BancSorts::categories(nav));
    // « Évocation » et « évocation » n'en font qu'une ; « evocation », sans accent, en est une autre.
    QCOMPARE(liste.size(), 6);
    // Sorting by character code would fail here: uppercase Z comes before lowercase e and i, so «
    // Zèle » would precede « evocation » and « illusion », and the accented É or é would come
    // last. The size was checked first, so indexes 0 to 5 exist.
    QCOMPARE(liste[0], QStringLiteral("Abjuration"));
    QCOMPARE(liste[1], QStringLiteral("Enchantement"));
    QCOMPARE(liste[2], QStringLiteral("evocation"));
    // Either of the two merged spellings may be the one shown, so the comparison ignores case.
    QVERIFY2(data::egauxSansCasse(liste[3], u"évocation"), qPrintable(liste[3]));
    QCOMPARE(liste[4], QStringLiteral("illusion"));
    QCOMPARE(liste[5], QStringLiteral("Zèle"));
    QVERIFY(BancSorts::categories(nav)->selectedItems().isEmpty());
    QCOMPARE(BancSorts::sorts(nav)->topLevelItemCount(), 0);
    QVERIFY(!BancSorts::bouton(nav, QStringLiteral("COuvrir"))->isEnabled());
  }

  // Les sorts d'une catégorie (sans casse) par niveau, comme des nombres, puis par nom en français.
  void sortsParNiveauPuisNom_data() { lesDeuxGenres(); }
  void sortsParNiveauPuisNom() {
    QFETCH(GenreSort, genre);
    // The levels are chosen to tell numbers from text: as text, 10 would come before 2 and 9. 2.5
    // must fall between 2 and 3, and the four spells of level 1 test the order of names.
    const QList<std::pair<const char*, double>> sorts{{"Zèle", 1},   {"Rayon", 10},   {"Éclair", 1}, {"abri", 1},
                                                      {"Eclat", 1},  {"Arc", 2},      {"Mur", 2.5},  {"Œil", 2},
                                                      {"Brume", 9}};
    for (const auto& [nom, niveau] : sorts)
      banc_->inserer(genre, ligneSort(genre, QString::fromUtf8(nom), niveau, QStringLiteral("Évocation")));
    // Its category differs from the others only by case, so it must join their list: nine spells
    // plus this one make the ten expected below. « Ailleurs » belongs to another category and must
    // stay out.
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Minuscule"), 3.0, QStringLiteral("évocation")));
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Ailleurs"), 1.0, QStringLiteral("Illusion")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    // Compared as a difference, so clicks already counted while opening the navigator do not
    // matter.
    const int clicsAvant = banc_->clics();
    // Évocation sorts before Illusion, so it is item 0. Its text is read from the list because
    // either spelling may be displayed.
    QVERIFY(BancSorts::choisirCategorie(nav, BancSorts::categories(nav)->item(0)->text()));
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    // Accents and case do not separate the names: « Éclair » precedes « Eclat » because i comes
    // before t, and « abri » comes first despite its small letter. Each entry reads name|level,
    // and 2.5 is shown with a decimal comma.
    QCOMPARE(BancSorts::contenu(nav), (QStringList{QStringLiteral("abri|1"), QStringLiteral("Éclair|1"),
                                                   QStringLiteral("Eclat|1"), QStringLiteral("Zèle|1"),
                                                   QStringLiteral("Arc|2"), QStringLiteral("Œil|2"),
                                                   QStringLiteral("Mur|2,5"), QStringLiteral("Minuscule|3"),
                                                   QStringLiteral("Brume|9"), QStringLiteral("Rayon|10")}));
    // Choosing a category is enough to enable the button, even with no spell selected.
    // ouvrirSansSortChoisiNeFaitRien covers the click that this allows.
    QVERIFY(BancSorts::bouton(nav, QStringLiteral("COuvrir"))->isEnabled());
    QVERIFY(BancSorts::sorts(nav)->selectedItems().isEmpty());  // rien n'est choisi d'office
  }

  // Un sort de deux catégories est listé sous chacune ; ouvert depuis l'une, c'est sa ligne à elle.
  void sortDeDeuxCategoriesOuvertDepuisLaChoisie_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("choisie");
    // Both categories of each kind are opened in turn. A search by name alone would find the same
    // row both times and fail one of the two.
    QTest::newRow("mage, Altération") << GenreSort::Mage << "Altération";
    QTest::newRow("mage, Evocation") << GenreSort::Mage << "Evocation";
    QTest::newRow("prêtre, Végétal") << GenreSort::Pretre << "Végétal";
    QTest::newRow("prêtre, Animal") << GenreSort::Pretre << "Animal";
  }
  void sortDeDeuxCategoriesOuvertDepuisLaChoisie() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, choisie);
    const QStringList categories = genre == GenreSort::Mage
                                       ? QStringList{QStringLiteral("Altération"), QStringLiteral("Evocation")}
                                       : QStringList{QStringLiteral("Animal"), QStringLiteral("Végétal")};
    // Same name and same level in both rows; only the category and the range text differ, and the
    // latter shows which row the sheet has read.
    for (const QString& categorie : categories)
      banc_->inserer(genre, ligneSort(genre, QStringLiteral("Mur de pierre"), 5.0, categorie,
                                      {{QStringLiteral("Portée"), QStringLiteral("Portée en ") + categorie}}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    // Visits both categories before opening anything, so the last one listed is not necessarily
    // the one the spell is then opened from.
    for (const QString& categorie : categories) {
      QVERIFY(BancSorts::choisirCategorie(nav, categorie));
      QCOMPARE(BancSorts::contenu(nav), QStringList{QStringLiteral("Mur de pierre|5")});
    }
    FicheSortEcran* fiche = banc_->ouvrirSort(nav, choisie, QStringLiteral("Mur de pierre"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(catalogue::boiteCategorie(genre)), choisie);
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("Portée en ") + choisie);
  }

  // Le nom listé retrouve sa ligne par le motif : chaque apostrophe vaut une suite quelconque de
  // caractères, la casse ne compte pas, tout autre caractère est littéral, et le motif couvre le nom
  // entier. `renomme` : la ligne change de nom après la lecture de la liste.
  void nomRetrouveParSonMotif_data() {
    QTest::addColumn<QStringList>("stockes");  // dans l'ordre de création
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("renomme");
    QTest::addColumn<QString>("ouvert");
    QTest::newRow("apostrophe") << noms({"Toile d'araignée"}) << "Toile d'araignée" << "" << "Toile d'araignée";
    // The list still shows the straight apostrophe while the base now holds the typographic one.
    // No stored name equals the listed one any more, so only the pattern can find the row.
    QTest::newRow("apostrophe typographique en base")
        << noms({"Toile d'araignée"}) << "Toile d'araignée" << "Toile d’araignée" << "Toile d’araignée";
    // Here the apostrophe stands for two characters, the « e » and the space of « de Agannazar ».
    QTest::newRow("apostrophe pour plusieurs lettres")
        << noms({"Flèche acide d'Agannazar"}) << "Flèche acide d'Agannazar" << "Flèche acide de Agannazar"
        << "Flèche acide de Agannazar";
    // É must match é as well: folding only the letters A to Z would miss this row.
    QTest::newRow("casse") << noms({"Toile d'araignée"}) << "Toile d'araignée" << "TOILE D'ARAIGNÉE"
                           << "TOILE D'ARAIGNÉE";
    // The longer name is created first, so a search that accepted a mere beginning would meet «
    // Nuage puant » before « Nuage ».
    QTest::newRow("nom entier, pas le début") << noms({"Nuage puant", "Nuage"}) << "Nuage" << "" << "Nuage";
    // « Sort d'orage » also begins with « Sort d », something, « or », but it goes on with « age
    // ». The pattern must reach the end of the name to reject it.
    QTest::newRow("apostrophe, nom entier") << noms({"Sort d'orage", "Sort d'or"}) << "Sort d'or" << ""
                                            << "Sort d'or";
    // Taken as an SQL wildcard, the final % would let « Rayon 100% » match « Rayon 1000 », which
    // was created first.
    QTest::newRow("pour-cent littéral") << noms({"Rayon 1000", "Rayon 100%"}) << "Rayon 100%" << ""
                                        << "Rayon 100%";
    // Taken as an SQL wildcard, each underscore would match one character, and « Mot a b »,
    // created first, would answer.
    QTest::newRow("soulignés littéraux") << noms({"Mot a b", "Mot_a_b"}) << "Mot_a_b" << "" << "Mot_a_b";
  }
  void nomRetrouveParSonMotif() {
    QFETCH(QStringList, stockes);
    QFETCH(QString, liste);
    QFETCH(QString, renomme);
    QFETCH(QString, ouvert);
    const GenreSort genre = GenreSort::Mage;
    // Le même nom dans une autre école, créé avant, ne doit pas être pris.
    banc_->inserer(genre, ligneSort(genre, ouvert, 1.0, QStringLiteral("Altération")));
    for (const QString& nom : stockes)
      banc_->inserer(genre, ligneSort(genre, nom, 1.0, QStringLiteral("Evocation"),
                                      {{QStringLiteral("Portée"), QStringLiteral("portée de ") + nom}}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Evocation")));
    // The rename comes after the category was chosen, so the navigator keeps the old name on
    // screen. Only the row in Evocation changes; the one in Altération already bears the final
    // name and must still be passed over.
    if (!renomme.isEmpty())
      banc_->executer(QStringLiteral("UPDATE Magicien SET Sort = ?1 WHERE Sort = ?2 AND Ecole = 'Evocation'"),
                      {renomme, liste});
    QVERIFY(BancSorts::choisirSort(nav, liste));
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("COuvrir")));
    FicheSortEcran* fiche = BancSorts::fiche(genre);
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), ouvert);
    QCOMPARE(fiche->texte(QStringLiteral("TEcole")), QStringLiteral("Evocation"));
    // The rename does not touch the range, which keeps the name used at insertion. In the
    // upper-case row, TSort shows « TOILE D'ARAIGNÉE » while the range still says « portée de
    // Toile d'araignée ».
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")),
             QStringLiteral("portée de ") + (renomme.isEmpty() ? ouvert : liste));
  }

  // Caché tant que la fiche est ouverte, le navigateur revient tel qu'il était : même catégorie,
  // même liste (pas relue, même si la base a changé), même sort choisi, « Ouvrir » actif.
  void navigateurCachePuisRemontreTelQuel_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<bool>("parLaCase");
    QTest::newRow("EcolesSorts, retour") << GenreSort::Mage << false;
    QTest::newRow("EcolesSorts, case") << GenreSort::Mage << true;
    QTest::newRow("SphèresSorts, retour") << GenreSort::Pretre << false;
    QTest::newRow("SphèresSorts, case") << GenreSort::Pretre << true;
  }
  void navigateurCachePuisRemontreTelQuel() {
    QFETCH(GenreSort, genre);
    QFETCH(bool, parLaCase);
    for (const char* nom : {"Alarme", "Bouclier", "Lumière"})
      banc_->inserer(genre, ligneSort(genre, QString::fromUtf8(nom), 1.0, QStringLiteral("Abjuration")));
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Charme"), 1.0, QStringLiteral("Enchantement")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    // The menu is hidden while the navigator is open. The pointer is kept to check that closing
    // the sheet brings back the navigator and not the menu.
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    QVERIFY(!menu->estAffiche());
    // A QPointer turns null when the sheet is destroyed, which lets the test wait for that without
    // touching a dead object.
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Abjuration"), QStringLiteral("Bouclier"));
    QVERIFY(fiche && fiche->estAffiche());
    QVERIFY(!nav->estAffiche());
    QCOMPARE(ui::Ecrans::charge(catalogue::nomNavigateur(genre)), nav);  // caché, pas déchargé
    QCOMPARE(fiche->ouvreur(), nav);
    // Taken before the insertion below. A list read again on return would hold four spells and
    // begin with « Absorption ».
    const QStringList liste = BancSorts::contenu(nav);
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Absorption"), 1.0, QStringLiteral("Abjuration")));

    if (parLaCase)
      fiche->sousFenetre()->close();
    else
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    // The sheet may be destroyed later, by the event loop, so the check is retried instead of
    // being made once.
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(nav->estAffiche());
    QVERIFY(!menu->estAffiche());
    QCOMPARE(BancSorts::categories(nav)->currentItem()->text(), QStringLiteral("Abjuration"));
    QCOMPARE(BancSorts::contenu(nav), liste);
    QCOMPARE(BancSorts::sorts(nav)->selectedItems().value(0)->text(0), QStringLiteral("Bouclier"));
    QVERIFY(BancSorts::bouton(nav, QStringLiteral("COuvrir"))->isEnabled());

    // Un nouveau clic sur la même catégorie relit la liste ; le retour montre le menu principal.
    QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Abjuration")));
    QVERIFY(BancSorts::contenu(nav).contains(QStringLiteral("Absorption|1")));
    // Unlike the passage to a sheet, which only hides the navigator, the return to the menu
    // destroys it. `nav` must not be used after this click.
    QPointer<NavigateurSorts> ferme = nav;
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CRetour")));
    QVERIFY(menu->estAffiche());
    QTRY_VERIFY(ferme.isNull());
  }

  // Au clavier, descendre dans la liste des catégories choisit la catégorie, comme un clic.
  void choixDeLaCategorieAuClavier() {
    const QStringList categories{QStringLiteral("Abjuration"), QStringLiteral("Divination"), QStringLiteral("Enchantement")};
    // Entry i belongs to category i and has the name|level form given by contenu; the part before
    // the bar is the name to insert.
    const QStringList sorts{QStringLiteral("Alarme|1"), QStringLiteral("Détection|1"), QStringLiteral("Charme|1")};
    for (int i = 0; i < categories.size(); ++i)
      banc_->inserer(GenreSort::Mage,
                     ligneSort(GenreSort::Mage, sorts[i].section(u'|', 0, 0), 1.0, categories[i]));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QListWidget* liste = BancSorts::categories(nav);
    liste->setFocus();
    QCOMPARE(BancSorts::sorts(nav)->topLevelItemCount(), 0);  // la prise du focus ne choisit rien
    QTest::keyClick(liste, Qt::Key_Down);
    // The first press may only make a row current without selecting it, so a second is allowed.
    if (liste->selectedItems().isEmpty()) QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->selectedItems().size(), 1);
    const int rang = liste->row(liste->selectedItems().first());
    // The rest of the test moves down once more and reads rang + 1. With three categories, rang
    // must be 0 or 1.
    QVERIFY(rang < 2);
    QCOMPARE(BancSorts::contenu(nav), QStringList{sorts[rang]});
    // Counted from here because one or two presses may have come before. The next one must change
    // the category exactly once.
    const int clicsAvant = banc_->clics();
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->row(liste->selectedItems().value(0)), rang + 1);
    QCOMPARE(BancSorts::contenu(nav), QStringList{sorts[rang + 1]});
    QCOMPARE(banc_->clics(), clicsAvant + 1);
  }

  // « Nouveau » ouvre une fiche vide en ajout, ses trois boutons offerts ; celui des sphères vide
  // DieuCourant et montre la boîte du dieu, vide, même après un sort dont le dieu était caché.
  void nouveauOuvreUneFicheVide_data() { lesDeuxGenres(); }
  void nouveauOuvreUneFicheVide() {
    QFETCH(GenreSort, genre);
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Lumière"), 1.0, QStringLiteral("Soleil")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    // An existing spell is opened first so that, for the spheres, the god's box has been hidden
    // once. The new sheet must not inherit that state.
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Soleil"), QStringLiteral("Lumière"));
    QVERIFY(fiche);
    if (genre == GenreSort::Pretre) QVERIFY(!fiche->formulaire().boite(catalogue::kBoiteDieu)->isVisible());
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    // Waits for the first sheet to be gone, so that the one found after « Nouveau » cannot be the
    // old one.
    QTRY_VERIFY(fiche.isNull());

    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CNouveau")));
    fiche = BancSorts::fiche(genre);
    QVERIFY(fiche && fiche->estAffiche());
    QVERIFY(!nav->estAffiche());
    QCOMPARE(fiche->mode(), ui::ModeFiche::Ajout);
    // No row in the base stands behind the sheet yet; one opened from a listed spell holds that
    // row's number instead.
    QCOMPARE(fiche->ligne(), std::nullopt);
    for (const QString& boite : fiche->formulaire().textes().keys()) QCOMPARE(fiche->texte(boite), QString());
    for (const char* nom : {"CAjout", "CSupprimer", "CImprimer", "CRetour"})
      QVERIFY(BancSorts::bouton(fiche, QString::fromUtf8(nom))->isVisible());
    if (genre == GenreSort::Pretre) {
      QVERIFY(fiche->formulaire().boite(catalogue::kBoiteDieu)->isVisible());
      QVERIFY(fiche->findChild<QLabel*>(QStringLiteral("LDieu"))->isVisible());
    }
    QVERIFY(banc_->messages().boites().isEmpty());
  }

  // « Ouverture du Sort » sans sort choisi : le clic, et rien d'autre.
  void ouvrirSansSortChoisiNeFaitRien_data() { lesDeuxGenres(); }
  void ouvrirSansSortChoisiNeFaitRien() {
    QFETCH(GenreSort, genre);
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Lumière"), 1.0, QStringLiteral("Soleil")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Soleil")));
    const int clicsAvant = banc_->clics();
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("COuvrir")));
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    QVERIFY(nav->estAffiche());
    QVERIFY(BancSorts::fiche(genre) == nullptr);
    QVERIFY(banc_->messages().boites().isEmpty());
    // Doing nothing is not treated as an error: no message above, and no beep either.
    QCOMPARE(banc_->services.services.sons.bips, 0);
  }

  // Le sort cliqué est celui qui s'ouvre, quoi que son nom contienne : « Main d'Ombre » n'ouvre pas
  // « Main de l'Ombre », rangé avant lui, et son enregistrement réécrit sa propre ligne.
  void leSortCliqueEstCeluiQuiSOuvre_data() { lesDeuxGenres(); }
  void leSortCliqueEstCeluiQuiSOuvre() {
    QFETCH(GenreSort, genre);
    // With its apostrophe as a wildcard, « Main d'Ombre » also matches this name: the apostrophe
    // would cover « e l' ». As this row is created first, taking the first match of the pattern
    // would open the wrong spell.
    const qint64 premier = banc_->inserer(
        genre, ligneSort(genre, QStringLiteral("Main de l'Ombre"), 2.0, QStringLiteral("Ombre"),
                         {{QStringLiteral("Portée"), QStringLiteral("premier")}}));
    const qint64 clique = banc_->inserer(
        genre, ligneSort(genre, QStringLiteral("Main d'Ombre"), 2.0, QStringLiteral("Ombre"),
                         {{QStringLiteral("Portée"), QStringLiteral("second")}}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Ombre"), QStringLiteral("Main d'Ombre"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Main d'Ombre"));
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("second"));
    // The sheet holds the number of the clicked row, not merely a name that fits it.
    QCOMPARE(fiche->ligne(), std::optional<qint64>(clique));
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("modifiée"));
    // The answer is queued before the click because the message box comes up while the click is
    // being handled.
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->ligne(genre, clique).value(QStringLiteral("Portée")).toString(), QStringLiteral("modifiée"));
    // Both the range and the name of the neighbour are read again: saving must neither edit this
    // row nor rename it.
    QCOMPARE(banc_->ligne(genre, premier).value(QStringLiteral("Portée")).toString(), QStringLiteral("premier"));
    QCOMPARE(banc_->ligne(genre, premier).value(QStringLiteral("Sort")).toString(), QStringLiteral("Main de l'Ombre"));
  }

  // Le double clic sur un sort fait ce que fait « Ouverture du Sort ».
  void doubleClicOuvreLeSort() {
    banc_->inserer(GenreSort::Pretre, ligneSort(GenreSort::Pretre, QStringLiteral("Lumière"), 1.0, QStringLiteral("Soleil")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Pretre);
    QVERIFY(nav);
    QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Soleil")));
    // The last argument asks for a double click, so the sheet must open without « Ouverture du
    // Sort » being pressed.
    QVERIFY(BancSorts::choisirSort(nav, QStringLiteral("Lumière"), true));
    FicheSortEcran* fiche = BancSorts::fiche(GenreSort::Pretre);
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Lumière"));
    QCOMPARE(fiche->mode(), ui::ModeFiche::Modif);
  }

  // Un sort listé puis supprimé ailleurs : l'ouverture le dit, et le navigateur reste.
  void ouvrirUnSortDisparuLeDit() {
    banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Lumière"), 1.0, QStringLiteral("Altération")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Altération")));
    // Deleted after the list was read, so the spell can still be selected although its row is
    // gone.
    banc_->executer(QStringLiteral("DELETE FROM Magicien"));
    QVERIFY(BancSorts::choisirSort(nav, QStringLiteral("Lumière")));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(nav, QStringLiteral("COuvrir")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QVERIFY(banc_->messages().derniere().texte.startsWith(QStringLiteral("Ce sort n'existe plus dans la base")));
    QVERIFY(nav->estAffiche());
    QVERIFY(BancSorts::fiche(GenreSort::Mage) == nullptr);
    // The table still exists and the query succeeds without finding a row, so the program goes on.
    // requeteImpossibleEstFatale covers the query that fails.
    QVERIFY(!banc_->services.services.fin.termine());
  }

  // Une requête du navigateur ou de la suppression qui ne peut pas se faire : bip, préfixe et texte du
  // moteur avec l'icône d'erreur, fin du programme.
  void requeteImpossibleEstFatale_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("moment");
    // Two kinds by four moments give eight rows, each labelled with both so that a failure names
    // its case.
    for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre})
      for (const char* moment : {"chargement", "choix", "ouverture", "suppression"})
        QTest::newRow(qPrintable(nomGenre(genre) + QStringLiteral(", ") + QString::fromUtf8(moment)))
            << genre << QString::fromUtf8(moment);
  }
  void requeteImpossibleEstFatale() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, moment);
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Lumière"), 1.0, QStringLiteral("Soleil")));
    const QString table = catalogue::tableDuGenre(genre);
    // Dropping the table makes the next query on it fail. Each branch calls this only once
    // everything needed to reach its moment has succeeded.
    auto casser = [&] { banc_->executer(QStringLiteral("DROP TABLE ") + data::Base::identifiant(table)); };
    NavigateurSorts* nav = nullptr;
    if (moment == u"chargement") {
      // The table must vanish between the menu and the navigator, so this case clicks the menu
      // button itself instead of going through ouvrirNavigateur.
      ui::Ecran* menu = banc_->menu();
      QVERIFY(menu);
      casser();
      banc_->messages().repondre(Reponse::Ok);  // le message de l'échec
      QVERIFY(BancSorts::cliquer(menu, genre == GenreSort::Mage ? QStringLiteral("SortsMage") : QStringLiteral("SortsPrêtre")));
      nav = qobject_cast<NavigateurSorts*>(ui::Ecrans::charge(catalogue::nomNavigateur(genre)));
      // The navigator may be absent or loaded without being shown; both are accepted, as long as
      // it does not appear.
      QVERIFY(!nav || !nav->estAffiche());
    } else {
      nav = banc_->ouvrirNavigateur(genre);
      QVERIFY(nav);
      if (moment == u"choix") {
        // The categories were read when the navigator opened, so the first query to fail is the
        // one that lists the spells.
        casser();
        banc_->messages().repondre(Reponse::Ok);
        QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Soleil")));
      } else if (moment == u"ouverture") {
        QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Soleil")));
        QVERIFY(BancSorts::choisirSort(nav, QStringLiteral("Lumière")));
        casser();
        banc_->messages().repondre(Reponse::Ok);
        QVERIFY(BancSorts::cliquer(nav, QStringLiteral("COuvrir")));
        QVERIFY(BancSorts::fiche(genre) == nullptr);
      } else {
        FicheSortEcran* fiche = banc_->ouvrirSort(nav, QStringLiteral("Soleil"), QStringLiteral("Lumière"));
        QVERIFY(fiche);
        casser();
        banc_->messages().repondre(Reponse::Oui);  // la question, avant le message de l'échec
        banc_->messages().repondre(Reponse::Ok);
        QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
        // The confirmation and then the failure. The other three moments queue a single answer,
        // for the failure alone.
        QCOMPARE(banc_->messages().boites().size(), 2);
      }
    }
    // No answer left over means that every expected box did appear, so the last message is the
    // failure itself.
    QVERIFY(banc_->messages().reponsesEpuisees());
    const ui::Message& echec = banc_->messages().derniere();
    QCOMPARE(echec.icone, ui::Icone::Erreur);
    QVERIFY2(echec.texte.startsWith(QStringLiteral("Erreur dans l'ouverture de l'enregistrement : ")), qPrintable(echec.texte));
    // The name of the dropped table can only come from the engine, which shows that its text
    // follows the prefix.
    QVERIFY2(echec.texte.contains(table), qPrintable(echec.texte));  // le texte du moteur
    QCOMPARE(banc_->services.services.sons.bips, 1);
    QVERIFY(banc_->services.services.fin.termine());
  }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included here,
// after its full definition.
QUELVANE_TEST_MAIN(TestNavigateursSorts)
#include "test_navigateurs_sorts.moc"
