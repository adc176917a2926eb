// Les fiches `Mages` et `Prêtres` : l'enregistrement (niveau lu au début du texte, majuscules, espaces
// retirés), la question du mode ajout, la modification de la ligne ouverte, le dieu, les modes de
// consultation, la suppression, l'impression de la feuille, et ce qui se passe quand la base refuse.
#include "app/EcransConnus.h"
#include "catalogue/BancSorts.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>

using namespace quelvane;
using test::BancSorts;
using test::ligneSort;
using catalogue::GenreSort;
using catalogue::FicheSortEcran;
using catalogue::NavigateurSorts;
using catalogue::TextesFiche;
using ui::Reponse;

// The data tables below carry these enums as columns, and QTest stores and fetches column values
// through their meta-type.
Q_DECLARE_METATYPE(GenreSort)
Q_DECLARE_METATYPE(quelvane::ui::ModeFiche)
Q_DECLARE_METATYPE(quelvane::ui::FinFiche)

namespace {

// Écran d'essai qui tient la place d'un ouvreur resté dessous (livre, liste, divinité).
class EcranOuvreur : public ui::Ecran {
 public:
  // The text goes through NomEcran::essai, so a test must register, open and forget this screen
  // under the same text that it passes here.
  explicit EcranOuvreur(const QString& nom) : Ecran(ui::NomEcran::essai(nom), nom) { setMinimumSize(300, 200); }
};

const ui::NomEcran& nomGenre(GenreSort genre) { return genre == GenreSort::Mage ? ui::NomEcran::Mages : ui::NomEcran::Pretres; }

// The same button, CAjout, both adds and modifies. These two texts are how the tests tell which of
// the two the form really did.
const QString kAjoute = QStringLiteral("Sort ajouté avec succès !");
const QString kModifie = QStringLiteral("Sort modifié avec succès !");

}  // namespace

// Drives the spell form through the real screens, then checks three things: the message boxes
// shown, the rows in the base and the screen that comes back. QTest calls init and cleanup around
// each data row, so each one has its own bench. Answers to message boxes are queued before the
// click that opens them, in the order the boxes appear. Forms that close are watched through a
// QPointer, because they are destroyed a little later by the event loop.
class TestFichesSorts : public QObject {
  Q_OBJECT

  std::unique_ptr<BancSorts> banc_;

  // Une fiche neuve par « Nouveau » de son navigateur.
  FicheSortEcran* nouvelleFiche(GenreSort genre) {
    // Goes through the main menu and the navigator, as a player would, so the navigator is the
    // opener that comes back when the form closes. Returns nullptr if a step fails, and callers
    // check that before using the form.
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    if (!nav || !BancSorts::cliquer(nav, QStringLiteral("CNouveau"))) return nullptr;
    return BancSorts::fiche(genre);
  }
  // Enregistre en mode ajout et répond à la question de l'autre catégorie.
  void enregistrerAjout(FicheSortEcran* fiche, Reponse autreCategorie) {
    // The boxes open while the click is being handled, so both answers must already be waiting:
    // first Ok for the success message, then the reply to the question. The last check proves that
    // both boxes did appear; with only one, an answer would be left over.
    banc_->messages().repondre(Reponse::Ok);
    banc_->messages().repondre(autreCategorie);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QVERIFY(banc_->messages().reponsesEpuisees());
  }
  // Follows the order of champsFiche. The god's box needs care in callers that loop over this
  // list, because it takes back the opening's god where the other boxes become empty.
  static QStringList boitesDe(GenreSort genre) {
    QStringList noms;
    for (const catalogue::ChampFiche& c : catalogue::champsFiche(genre)) noms << c.boite;
    return noms;
  }

 private slots:
  void init() {
    qRegisterMetaType<GenreSort>();
    // A new bench per data row means that no spell, queued answer, recorded message or printed
    // sheet passes from one row to the next. Tests rely on this when they count rows or boxes from
    // zero.
    banc_ = std::make_unique<BancSorts>();
  }
  void cleanup() {
    // The bench goes before the factories are registered again, so the registration is not done
    // while its screens are still in use.
    banc_.reset();
    app::enregistrerEcrans();  // remet les vraies fabriques après les écrans d'essai
  }

  // Chaque boîte va dans son champ, espaces de bord retirés ; le niveau est le nombre qui commence le
  // texte ; éléments et réversibilité sont mis en majuscules.
  void ajoutEcritChaqueChampDeSaBoite_data() {
    // niveauTape is the raw text typed and niveau the number expected in the base. In the same
    // way, elements and revers are typed, while elementsStockes and reversStocke are what the row
    // must hold.
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("niveauTape");
    QTest::addColumn<double>("niveau");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("elementsStockes");
    QTest::addColumn<QString>("revers");
    QTest::addColumn<QString>("reversStocke");
    QTest::newRow("mage, 3 entouré d'espaces") << GenreSort::Mage << "  3  " << 3.0 << "v, s" << "V, S" << "oui"
                                               << "OUI";
    // A text that doesn't begin with a number is not refused: it gives level 0. The spaces around
    // « v, s, m » show that trimming and upper-casing both apply to the same box.
    QTest::newRow("mage, abc") << GenreSort::Mage << "abc" << 0.0 << " v, s, m " << "V, S, M" << "non" << "NON";
    QTest::newRow("mage, 2.5") << GenreSort::Mage << "2.5" << 2.5 << "v" << "V" << "Oui" << "OUI";
    // With the row above, this shows that point and comma are both accepted as decimal sign: « 2.5
    // » and « 2,5 » give 2.5. The accents matter too, since an upper-casing limited to ASCII would
    // leave « éCAILLE » instead of « ÉCAILLE ».
    QTest::newRow("mage, 2,5 et accents") << GenreSort::Mage << "2,5" << 2.5 << "s, m (écaille)" << "S, M (ÉCAILLE)"
                                          << "spécial" << "SPÉCIAL";
    // Reading stops at the first character that can't belong to the number, so « 4 (spécial) »
    // gives 4. The empty texts check that upper-casing leaves an empty field empty.
    QTest::newRow("mage, 4 suivi de texte") << GenreSort::Mage << "4 (spécial)" << 4.0 << "" << "" << "" << "";
    QTest::newRow("prêtre, 3 entouré d'espaces") << GenreSort::Pretre << " 3 " << 3.0 << "v, s" << "V, S" << "oui"
                                                 << "OUI";
    QTest::newRow("prêtre, abc") << GenreSort::Pretre << "abc" << 0.0 << "v, s, m" << "V, S, M" << "non" << "NON";
    QTest::newRow("prêtre, 2.5") << GenreSort::Pretre << "2.5" << 2.5 << "s" << "S" << "oui" << "OUI";
  }
  void ajoutEcritChaqueChampDeSaBoite() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, niveauTape);
    QFETCH(double, niveau);
    QFETCH(QString, elements);
    QFETCH(QString, elementsStockes);
    QFETCH(QString, revers);
    QFETCH(QString, reversStocke);
    FicheSortEcran* fiche = nouvelleFiche(genre);
    QVERIFY(fiche && fiche->estAffiche());
    // Un texte différent par boîte, entouré d'espaces : une boîte mal reliée à son champ se voit.
    QVariantMap attendu;
    // The column name is part of the text: the box for Portée receives « Valeur de Portée » with
    // two spaces before and one after, and the row must hold it without them. If two boxes were
    // swapped, both columns would fail.
    for (const catalogue::ChampFiche& c : catalogue::champsFiche(genre)) {
      const QString texte = QStringLiteral("Valeur de ") + c.champ;
      BancSorts::taper(fiche, c.boite, QStringLiteral("  ") + texte + QStringLiteral(" "));
      attendu[c.champ] = texte;
    }
    // These three boxes are typed again after the loop because their text is transformed when
    // saved. The expected values set by the loop must be replaced as well, or the test would look
    // for « Valeur de Niveau » in the level.
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), niveauTape);
    BancSorts::taper(fiche, QStringLiteral("TEléments"), elements);
    BancSorts::taper(fiche, QStringLiteral("TRévers"), revers);
    attendu[QStringLiteral("Niveau")] = niveau;
    attendu[QStringLiteral("Elts")] = elementsStockes;
    attendu[QStringLiteral("Révers")] = reversStocke;

    enregistrerAjout(fiche, Reponse::Non);
    // Two boxes have been shown by now: index 0 is the success message and index 1 the question
    // about another category.
    const ui::Message& succes = banc_->messages().boites().at(0);
    QCOMPARE(succes.texte, kAjoute);
    QCOMPARE(succes.icone, ui::Icone::Information);
    QCOMPARE(succes.titre, ui::titreApplication());
    const QList<QVariantMap> lignes = banc_->lignes(genre);
    QCOMPARE(lignes.size(), 1);
    for (auto it = attendu.cbegin(); it != attendu.cend(); ++it) QCOMPARE(lignes[0].value(it.key()), it.value());
    // The loop above can't see the type, because QVariant treats an integer 3 and a double 3.0 as
    // equal. This line makes sure that the level is stored as a real number even when « 3 » was
    // typed.
    QCOMPARE(lignes[0].value(QStringLiteral("Niveau")).typeId(), QMetaType::Double);
  }

  // Oui : seule la catégorie se vide, et un second enregistrement ajoute le même sort ailleurs.
  // Non : tout se vide ; la boîte du dieu reprend DieuCourant. La fiche reste en ajout.
  void ajoutPuisQuestionDeLAutreCategorie_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("question");
    QTest::newRow("Mages") << GenreSort::Mage << "Voulez-vous ajouter ce Sort\nà une autre Ecole ?";
    QTest::newRow("Prêtres") << GenreSort::Pretre << "Voulez-vous ajouter ce Sort\nà une autre Sphère ?";
  }
  void ajoutPuisQuestionDeLAutreCategorie() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, question);
    const QString categorie = catalogue::boiteCategorie(genre);
    // Ouverte comme la divinité le ferait, mais cachant son ouvreur : le dieu reçu vaut « Mystra ».
    QVERIFY(banc_->menu());
    // The form is opened directly rather than by a navigator, because only the opening can hand it
    // a god. The last list gives starting texts by box name; here it fills the god's box, which
    // the final loop expects to find filled again after the form is cleared.
    auto* fiche = ui::EcranFiche::ouvrir<FicheSortEcran>(
        catalogue::nomFiche(genre), ui::Ecrans::charge(ui::NomEcran::Demarrage),
        {catalogue::genreFiche(genre), ui::ModeFiche::Ajout, std::nullopt,
         {{catalogue::kBoiteDieu, QStringLiteral("Mystra")}}});
    QVERIFY(fiche);
    if (genre == GenreSort::Pretre) QCOMPARE(fiche->texte(catalogue::kBoiteDieu), QStringLiteral("Mystra"));

    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Flamme"));
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("2"));
    BancSorts::taper(fiche, categorie, QStringLiteral("Evocation"));
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("10 m"));
    BancSorts::taper(fiche, QStringLiteral("TComposantes"), QStringLiteral("Un peu de soufre.\nUne plume."));
    const test::DoubleMessages& boites = banc_->messages();

    // After Oui the form must be ready for a second save with a single box to fill, so the checks
    // that follow look at each kind of content: the emptied category, then name, level, range and
    // a text of two lines.
    enregistrerAjout(fiche, Reponse::Oui);
    QCOMPARE(boites.boites().size(), 2);
    QCOMPARE(boites.boites()[1].texte, question);
    QCOMPARE(boites.boites()[1].icone, ui::Icone::Question);
    QCOMPARE(boites.boites()[1].boutons, ui::Boutons::OuiNon);
    QCOMPARE(boites.boites()[1].titre, QStringLiteral("Attention"));
    QVERIFY(fiche->estAffiche());
    QCOMPARE(fiche->texte(categorie), QString());
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), QStringLiteral("Flamme"));
    QCOMPARE(fiche->texte(QStringLiteral("TNiveau")), QStringLiteral("2"));
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("10 m"));
    QCOMPARE(fiche->texte(QStringLiteral("TComposantes")), QStringLiteral("Un peu de soufre.\nUne plume."));

    BancSorts::taper(fiche, categorie, QStringLiteral("Altération"));
    enregistrerAjout(fiche, Reponse::Non);
    // The message list grows through the whole test: the first save left indexes 0 and 1, so index
    // 2 is the first box of the second save. Finding the adding text there proves that the form
    // had not moved on to modifying the row it had just written.
    QCOMPARE(boites.boites()[2].texte, kAjoute);  // toujours en ajout
    QVERIFY(fiche->estAffiche());
    for (const QString& boite : boitesDe(genre))
      QCOMPARE(fiche->texte(boite), boite == catalogue::kBoiteDieu ? QStringLiteral("Mystra") : QString());

    const QList<QVariantMap> lignes = banc_->lignes(genre);
    QCOMPARE(lignes.size(), 2);
    const QString champCategorie = catalogue::categorieDuGenre(genre);
    QCOMPARE(lignes[0].value(champCategorie).toString(), QStringLiteral("Evocation"));
    QCOMPARE(lignes[1].value(champCategorie).toString(), QStringLiteral("Altération"));
    // The two rows may differ only by their category and their rowid. Looping over the keys of the
    // row covers the remaining columns without naming them, so a column lost between the two saves
    // would be noticed.
    for (const QString& champ : lignes[0].keys()) {
      if (champ == champCategorie || champ == u"rowid") continue;
      QCOMPARE(lignes[1].value(champ), lignes[0].value(champ));
    }
    if (genre == GenreSort::Pretre) QCOMPARE(lignes[0].value(QStringLiteral("Dieux")).toString(), QStringLiteral("Mystra"));
  }

  // La fiche écrit la ligne qu'elle a ouverte, même quand une autre a été lue depuis.
  void modificationEcritSaLigneMemeSiLeJeuPartageABouge() {
    // Both spells have the same level and the same category, so they stand in the same list and
    // only the name and the rowid tell them apart.
    const qint64 ouverte = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Boule de feu"), 3.0,
                                                                      QStringLiteral("Evocation")));
    const qint64 autre = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Éclair"), 3.0,
                                                                    QStringLiteral("Evocation")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    // Un autre écran lit une autre ligne.
    QVERIFY(catalogue::textesDuSort(ui::etat().donnees.baseSorts(), GenreSort::Mage, autre));
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("45 m"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().texte, kModifie);
    QCOMPARE(banc_->ligne(GenreSort::Mage, ouverte).value(QStringLiteral("Portée")).toString(), QStringLiteral("45 m"));
    // The other row is checked as well: its name is still « Éclair » and its range still empty, so
    // the new text has not been written to the row that was read last.
    QCOMPARE(banc_->ligne(GenreSort::Mage, autre).value(QStringLiteral("Sort")).toString(), QStringLiteral("Éclair"));
    QCOMPARE(banc_->ligne(GenreSort::Mage, autre).value(QStringLiteral("Portée")).toString(), QString());
  }

  // Une fiche ouverte pour modifier reste en modification quoi qu'on ouvre d'autre pendant ce temps :
  // « Commencer » puis Autres, Dieux, un panthéon et Nouveau (une divinité en ajout) n'en font pas un ajout.
  void modificationResteModificationPendantUnAutreAjout() {
    // The rowid is kept so that the end of the test can look at this exact row. A count alone
    // would not tell a modified row from one deleted and added again.
    const qint64 ouverte = banc_->inserer(GenreSort::Pretre, ligneSort(GenreSort::Pretre, QStringLiteral("Lumière"), 1.0,
                                                                        QStringLiteral("Soleil")));
    // The pantheon list needs at least one deity to offer a line. The pantheon written here must
    // match, letter for letter, the text searched for with MatchExactly further down.
    banc_->executer(QStringLiteral("INSERT INTO \"Divinité\" (NomDiv, Pant) VALUES ('Mystra', 'Faerûnien')"));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Pretre);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Soleil"), QStringLiteral("Lumière"));
    QVERIFY(fiche);

    ui::Ecran* principal = banc_->menu();
    QVERIFY(principal && principal->estAffiche());
    QVERIFY(BancSorts::cliquer(principal, QStringLiteral("Autre")));
    ui::Ecran* autres = ui::Ecrans::charge(ui::NomEcran::Autres);
    QVERIFY(autres && BancSorts::cliquer(autres, QStringLiteral("BDieux")));
    ui::Ecran* choix = ui::Ecrans::charge(ui::NomEcran::ChoixDieux);
    QVERIFY(choix);
    auto* pantheons = choix->findChild<QListWidget*>(QStringLiteral("LPant"));
    QVERIFY(pantheons);
    const auto faerunien = pantheons->findItems(QStringLiteral("Faerûnien"), Qt::MatchExactly);
    QVERIFY(!faerunien.isEmpty());
    // List items are not widgets and can't be clicked by themselves. visualItemRect gives a
    // rectangle in the coordinates of the viewport, so the click has to be sent to the viewport
    // and not to the list.
    QTest::mouseClick(pantheons->viewport(), Qt::LeftButton, {}, pantheons->visualItemRect(faerunien.first()).center());
    QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CNouveau")));
    QVERIFY(ui::Ecrans::charge(ui::NomEcran::Dieux));

    // The form must have survived the opening of the other screens; the QPointer would be null if
    // one of them had destroyed it.
    QVERIFY(fiche);
    // Counted just before saving: an add would make this number grow by one, while a modification
    // leaves it as it is.
    const int avant = banc_->lignes(GenreSort::Pretre).size();
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("30 m"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    QCOMPARE(banc_->messages().derniere().texte, kModifie);
    QCOMPARE(banc_->lignes(GenreSort::Pretre).size(), avant);
    QCOMPARE(banc_->ligne(GenreSort::Pretre, ouverte).value(QStringLiteral("Portée")).toString(), QStringLiteral("30 m"));
  }

  // La fin d'une ouverture est dite à l'ouvreur : enregistrée, supprimée, ou annulée sans rien écrire.
  void finDeLOuvertureDiteALOuvreur_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<ui::FinFiche>("fin");
    QTest::newRow("retour") << "retour" << ui::FinFiche::Annulee;
    QTest::newRow("enregistrement") << "enregistrement" << ui::FinFiche::Enregistree;
    QTest::newRow("suppression") << "suppression" << ui::FinFiche::Supprimee;
  }
  void finDeLOuvertureDiteALOuvreur() {
    QFETCH(QString, geste);
    QFETCH(ui::FinFiche, fin);
    banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Sommeil"), 1.0, QStringLiteral("Enchantement")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Enchantement"), QStringLiteral("Sommeil"));
    QVERIFY(fiche);
    // A list rather than a single value, so that the comparison at the end also checks the number
    // of signals: none, or the same end told twice, would not equal a list with one element.
    QList<ui::FinFiche> fins;
    connect(fiche, &ui::EcranFiche::terminee, this, [&fins](ui::FinFiche f) { fins << f; });
    if (geste == u"retour") {
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    } else if (geste == u"enregistrement") {
      // Saving with nothing changed still counts as a save: the row is written, the success
      // message waits for its Ok, and the opener hears Enregistree rather than Annulee.
      banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    } else {
      // Deleting shows two boxes: the confirmation, answered by Oui, then the result, closed by
      // Ok.
      banc_->messages().repondre(Reponse::Oui);
      banc_->messages().repondre(Reponse::Ok);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    }
    // The form is not destroyed during the click itself but once the event loop runs again, so the
    // test has to wait. A plain QVERIFY could read the pointer too early.
    QTRY_VERIFY(fiche.isNull());
    QCOMPARE(fins, QList<ui::FinFiche>{fin});
    QVERIFY(nav->estAffiche());
  }

  // Une fiche reprise du registre prend le mode de chaque ouverture : consultation puis ajout.
  void ficheRepriseRelitSonMode() {
    ui::Ecrans::enregistrer(ui::NomEcran::essai(QStringLiteral("Ouvreur")),
                            [] { return new EcranOuvreur(QStringLiteral("Ouvreur")); });
    ui::Ecran* ouvreur = ui::Ecrans::ouvrir(ui::NomEcran::essai(QStringLiteral("Ouvreur")), banc_->menu());
    QVERIFY(ouvreur);
    // The opener stays visible under the form, and the mode is Consultation, in which the action
    // buttons are hidden. That gives a starting state that the second opening must undo
    // completely.
    QPointer<FicheSortEcran> fiche = ui::EcranFiche::ouvrir<FicheSortEcran>(
        ui::NomEcran::Mages, ouvreur,
        {ui::GenreFiche::Mage, ui::ModeFiche::Consultation, std::nullopt, {}, ui::Ouverture::ResterDessous});
    QVERIFY(fiche && fiche->estAffiche());
    QVERIFY(!BancSorts::bouton(fiche, QStringLiteral("CAjout"))->isVisible());
    // Sans la fermer, la même fiche est rouverte pour un ajout.
    QCOMPARE(ui::EcranFiche::ouvrir<FicheSortEcran>(
                 ui::NomEcran::Mages, ouvreur,
                 {ui::GenreFiche::Mage, ui::ModeFiche::Ajout, std::nullopt, {}, ui::Ouverture::ResterDessous}),
             fiche.data());
    // The three buttons hidden by the first opening must be back. The name box is then checked
    // too, because visible buttons would be of no use if the boxes had stayed read-only.
    for (const char* nom : {"CAjout", "CSupprimer", "CImprimer"})
      QVERIFY2(BancSorts::bouton(fiche, QString::fromUtf8(nom))->isVisible(), nom);
    auto* sort = qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TSort")));
    QVERIFY(sort && !sort->isReadOnly());
    // Nothing was typed, so closing asks no question and no answer is queued. The form goes before
    // its opener, and the test screen's name is forgotten only once both are closed.
    fiche->fermer();
    ouvreur->fermer();
    ui::Ecrans::oublier(ui::NomEcran::essai(QStringLiteral("Ouvreur")));
  }

  // Un niveau stocké, affiché puis enregistré tel quel, garde sa valeur.
  void niveauStockeGardeSaValeur_data() {
    QTest::addColumn<double>("niveau");
    // Each value strains the trip from number to text and back. With digit grouping, 1000 could be
    // read back as 1; 12345.5 adds a decimal part; 1e20 is beyond a 64-bit integer; 0.0000001
    // vanishes if few decimals are shown; -1 needs its sign. Seventeen digits in the row name are
    // enough to tell any two doubles apart.
    for (double n : {3.0, 2.5, 1000.0, 12345.5, 1e20, 0.0000001, -1.0})
      QTest::newRow(qPrintable(QString::number(n, 'g', 17))) << n;
  }
  void niveauStockeGardeSaValeur() {
    QFETCH(double, niveau);
    const qint64 rowid =
        banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Sort rare"), niveau, QStringLiteral("Evocation")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Sort rare"));
    QVERIFY(fiche);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // QCOMPARE allows doubles a small relative error, not an absolute one. So 0 would not pass for
    // 0.0000001, however close the two are.
    QCOMPARE(banc_->ligne(GenreSort::Mage, rowid).value(QStringLiteral("Niveau")).toDouble(), niveau);
  }

  // Un texte trop long pour son champ : rien n'est coupé ni enregistré, un message le dit ; un texte
  // stocké plus long que sa boîte s'ouvre entier.
  void texteTropLongRefuse() {
    // The field takes 255 characters, so this text is 45 too long. It is put in the base directly
    // by the bench, since the form would refuse to save it.
    const QString longue(300, u'p');
    const qint64 rowid = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Bavard"), 1.0,
                                                                    QStringLiteral("Evocation"),
                                                                    {{QStringLiteral("Portée"), longue}}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Bavard"));
    QVERIFY(fiche);
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), longue);
    // La boîte n'en montre que ce que le champ tient ; la fiche garde le texte entier tant qu'on n'y touche pas.
    QCOMPARE(qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TPortée")))->text(), longue.left(255));
    // The whole table is copied before the attempt, so the comparison after the refusal covers all
    // the columns of the row and not just the range.
    const QList<QVariantMap> avant = banc_->lignes(GenreSort::Mage);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(banc_->messages().derniere().texte.contains(QStringLiteral("« Portée » est trop long : 300 caractères, pour 255")),
             qPrintable(banc_->messages().derniere().texte));
    QCOMPARE(banc_->lignes(GenreSort::Mage), avant);
    QVERIFY(fiche->estAffiche());
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), longue);
    // Raccourci, il s'enregistre.
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("3 m"));
    // The same form is used for a second try: after a refusal it must still be in modification and
    // still tied to its row, which the success text and the rowid lookup confirm.
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().texte, kModifie);
    QCOMPARE(banc_->ligne(GenreSort::Mage, rowid).value(QStringLiteral("Portée")).toString(), QStringLiteral("3 m"));
  }

  // Un demi-caractère collé dans une boîte : refusé avec la phrase commune, rien n'est changé en « ? ».
  void demiCaractereRefuse() {
    const qint64 rowid = banc_->inserer(GenreSort::Mage, ligneSort(GenreSort::Mage, QStringLiteral("Brume"), 1.0,
                                                                    QStringLiteral("Evocation"), {}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Mage);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Brume"));
    QVERIFY(fiche);
    const QList<QVariantMap> avant = banc_->lignes(GenreSort::Mage);
    // 0xD83D is the first half of a surrogate pair; without its second half it stands for no
    // character and has no valid UTF-8 form. It is set directly in the line edit, as no ordinary
    // key press produces it alone.
    qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TPortée")))->setText(QStringLiteral("3 m") + QChar(0xD83D));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(banc_->messages().derniere().texte.contains(data::kTexteInvalide), qPrintable(banc_->messages().derniere().texte));
    QCOMPARE(banc_->lignes(GenreSort::Mage), avant);
    // Putting « ? » in place of what can't be encoded is a common fallback of text conversions.
    // This check makes sure that the row was not written that way.
    QVERIFY(!banc_->ligne(GenreSort::Mage, rowid).value(QStringLiteral("Portée")).toString().contains(u'?'));
    QVERIFY(fiche->estAffiche());
  }

  // La modification réécrit la ligne que le navigateur a ouverte, et elle seule ; la fiche se ferme et
  // le navigateur revient avec sa liste d'avant, sans relecture.
  void modificationReecritLaLigneOuverte_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("Mages") << GenreSort::Mage;
    QTest::newRow("Prêtres") << GenreSort::Pretre;
  }
  void modificationReecritLaLigneOuverte() {
    QFETCH(GenreSort, genre);
    const QString cat = catalogue::categorieDuGenre(genre);
    // This row has the same name and level as the one that will be opened, but another category. A
    // save that looked for its row by name would change this one too, and the comparison with the
    // copy taken before would show it.
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Altération"),
                                    {{QStringLiteral("Portée"), QStringLiteral("autre école")}}));
    const qint64 ouverte = banc_->inserer(
        genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Evocation"),
                         {{QStringLiteral("Portée"), QStringLiteral("10 m")}, {QStringLiteral("Elts"), QStringLiteral("V, S, M")}}));
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Éclair"), 3.0, QStringLiteral("Evocation")));
    const QList<QVariantMap> avant = banc_->lignes(genre);

    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    QCOMPARE(fiche->mode(), ui::ModeFiche::Modif);
    QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("10 m"));
    // Taken while the form is open, to be compared with the list once the navigator is back. Since
    // the name and the level are both about to change, a list read again could not be equal to it.
    const QStringList listeAvant = BancSorts::contenu(nav);

    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Grande boule de feu"));
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("9"));
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("20 m"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // One box only: the question about another category belongs to adding and must not appear
    // after a modification.
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().texte, kModifie);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Information);

    QTRY_VERIFY(fiche.isNull());
    QVERIFY(nav->estAffiche());
    QCOMPARE(BancSorts::contenu(nav), listeAvant);  // pas relue : l'ancien nom, l'ancien niveau
    QVERIFY(BancSorts::contenu(nav).contains(QStringLiteral("Boule de feu|3")));

    const QList<QVariantMap> apres = banc_->lignes(genre);
    QCOMPARE(apres.size(), avant.size());
    // Rows come back in the order of their creation and a modification doesn't move them, so index
    // i means the same row before and after. Rows other than the opened one must be equal in full,
    // rowid included.
    for (int i = 0; i < apres.size(); ++i) {
      if (apres[i].value(QStringLiteral("rowid")).toLongLong() != ouverte) {
        QCOMPARE(apres[i], avant[i]);
        continue;
      }
      QCOMPARE(apres[i].value(QStringLiteral("Sort")).toString(), QStringLiteral("Grande boule de feu"));
      QCOMPARE(apres[i].value(QStringLiteral("Niveau")).toDouble(), 9.0);
      QCOMPARE(apres[i].value(QStringLiteral("Portée")).toString(), QStringLiteral("20 m"));
      // Category and elements were not typed in this test. They are checked because saving must
      // carry over the boxes that nobody touched.
      QCOMPARE(apres[i].value(cat).toString(), QStringLiteral("Evocation"));
      QCOMPARE(apres[i].value(QStringLiteral("Elts")).toString(), QStringLiteral("V, S, M"));
    }
  }

  // Un sort sans nom, ou sans école (sphère), est refusé en français : rien n'est écrit, la boîte vide
  // prend le focus, la fiche reste ouverte.
  void sortSansNomRefuse_data() {
    // The last column names the box that must receive the focus. When both texts are missing, as
    // in the first row, it is the name box, so the name is checked before the category.
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("categorie");
    QTest::addColumn<QString>("vide");
    QTest::newRow("Mages, tout vide") << GenreSort::Mage << QString() << QString() << QStringLiteral("TSort");
    QTest::newRow("Mages, nom d'espaces") << GenreSort::Mage << QStringLiteral("   ") << QStringLiteral("Evocation")
                                          << QStringLiteral("TSort");
    QTest::newRow("Mages, sans école") << GenreSort::Mage << QStringLiteral("Alarme") << QStringLiteral("  ")
                                       << QStringLiteral("TEcole");
    QTest::newRow("Prêtres, sans nom") << GenreSort::Pretre << QString() << QStringLiteral("Soins")
                                       << QStringLiteral("TSort");
    QTest::newRow("Prêtres, sans sphère") << GenreSort::Pretre << QStringLiteral("Bénédiction") << QString()
                                          << QString::fromUtf8("TSphère");
  }
  void sortSansNomRefuse() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, sort);
    QFETCH(QString, categorie);
    QFETCH(QString, vide);
    FicheSortEcran* fiche = nouvelleFiche(genre);
    QVERIFY(fiche && fiche->estAffiche());
    const QString boiteCat = genre == GenreSort::Mage ? QStringLiteral("TEcole") : QString::fromUtf8("TSphère");
    // The texts are set straight into the form, including those made only of spaces, which must
    // count as empty once trimmed.
    fiche->formulaire().fixerTexte(QStringLiteral("TSort"), sort);
    fiche->formulaire().fixerTexte(boiteCat, categorie);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    QCOMPARE(banc_->messages().derniere().icone, ui::Icone::Erreur);
    QVERIFY2(banc_->messages().derniere().texte.contains(QStringLiteral("doit avoir un nom")),
             qPrintable(banc_->messages().derniere().texte));
    QVERIFY(banc_->lignes(genre).isEmpty());
    QVERIFY(fiche->estAffiche());
    // focusWidget gives the child of the form that last received the focus, even if the window is
    // not the active one, so the result doesn't depend on how the desktop handles windows during
    // the tests.
    QCOMPARE(fiche->focusWidget(), fiche->formulaire().boite(vide));
    // Une fiche où l'on a tapé quelque chose demande avant de se fermer : on abandonne.
    if (!sort.isEmpty() || !categorie.isEmpty()) banc_->messages().repondre(Reponse::Abandonner);
    // For the row with everything empty, no answer is queued and the form must close without
    // asking. Three spaces, on the other hand, do count as something typed, even though they were
    // refused as a name.
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
  }

  // Une modification tapée puis la fiche fermée : la question Enregistrer / Abandonner / Annuler, Annuler
  // par défaut. Annuler garde la fiche ouverte avec le texte tapé ; Abandonner ferme sans écrire ;
  // Enregistrer écrit la ligne ouverte puis ferme. Le bouton vert dit qu'il modifie.
  void ficheChangeeDemandeAvantDeFermer_data() {
    QTest::addColumn<GenreSort>("genre");
    // The answer travels as an int because Reponse is not among the types declared for QTest at
    // the top; the test converts it back where it needs it.
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("parLaCase");
    // Three answers for two kinds of spell make six rows. Abandonner goes through the close box of
    // the window and the other two through the button, so both ways of closing meet the question.
    for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre}) {
      const char* g = genre == GenreSort::Mage ? "Mages" : "Prêtres";
      QTest::addRow("%s, annuler", g) << genre << int(Reponse::Annuler) << false;
      QTest::addRow("%s, abandonner", g) << genre << int(Reponse::Abandonner) << true;
      QTest::addRow("%s, enregistrer", g) << genre << int(Reponse::Enregistrer) << false;
    }
  }
  void ficheChangeeDemandeAvantDeFermer() {
    QFETCH(GenreSort, genre);
    QFETCH(int, reponse);
    QFETCH(bool, parLaCase);
    const qint64 ouverte = banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0,
                                                           QStringLiteral("Evocation"),
                                                           {{QStringLiteral("Portée"), QStringLiteral("10 m")}}));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    QCOMPARE(BancSorts::bouton(fiche, QStringLiteral("CAjout"))->toolTip(), QStringLiteral("Modification du Sort"));
    // Fermer sans rien changer ne demande rien : c'est la fin du test qui le vérifie (aucune boîte de plus).
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("20 m"));
    banc_->messages().repondre(Reponse(reponse));
    // Choosing Enregistrer leads to a normal save, which shows its own success message. That
    // second box needs an Ok, while the other two answers show nothing more.
    if (Reponse(reponse) == Reponse::Enregistrer) banc_->messages().repondre(Reponse::Ok);
    if (parLaCase)
      fiche->sousFenetre()->close();
    else
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    const ui::Message question = banc_->messages().boites().first();
    QCOMPARE(question.boutons, ui::Boutons::EnregistrerAbandonnerAnnuler);
    QCOMPARE(question.defaut, Reponse::Annuler);
    QVERIFY(question.texte.contains(QStringLiteral("« Boule de feu »")));
    const QString portee = banc_->ligne(genre, ouverte).value(QStringLiteral("Portée")).toString();
    // The row is read right after the first closing. With Annuler, « 20 m » must be in the box and
    // « 10 m » in the base. The form is then closed a second time with Abandonner, so that the
    // checks at the end hold for all three answers.
    if (Reponse(reponse) == Reponse::Annuler) {
      QVERIFY(fiche && fiche->estAffiche());
      QCOMPARE(fiche->texte(QStringLiteral("TPortée")), QStringLiteral("20 m"));
      QCOMPARE(portee, QStringLiteral("10 m"));
      banc_->messages().repondre(Reponse::Abandonner);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    } else {
      QCOMPARE(portee, Reponse(reponse) == Reponse::Enregistrer ? QStringLiteral("20 m") : QStringLiteral("10 m"));
    }
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(nav->estAffiche());
    QVERIFY(banc_->messages().reponsesEpuisees());
  }

  // En ajout, le bouton vert dit qu'il ajoute ; une fiche neuve fermée sans rien taper ne demande rien.
  void ficheNeuveSeFermeSansQuestion() {
    // No answer is queued in this test, and the final check wants an empty message list: a box
    // shown at any moment, even one closed at once, would make it fail.
    QPointer<FicheSortEcran> fiche = nouvelleFiche(GenreSort::Mage);
    QVERIFY(fiche);
    QCOMPARE(BancSorts::bouton(fiche, QStringLiteral("CAjout"))->toolTip(), QStringLiteral("Ajout d'un Sort"));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(banc_->messages().boites().isEmpty());
  }

  // Le dieu d'un sort de prêtre : « 0 » cache la boîte et se garde tel quel ; tout autre texte, le vide
  // compris, montre la boîte avec lui. Ouvrir puis enregistrer sans rien changer ne change pas la ligne.
  void dieuDuSortOuvertEtReenregistre_data() {
    // The stored and expected gods are QVariant columns because one row needs a null, which a
    // QString column could not tell from an empty text.
    QTest::addColumn<QVariant>("stocke");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QVariant>("apres");
    QTest::newRow("0, sort commun") << QVariant(QStringLiteral("0")) << false << "0" << QVariant(QStringLiteral("0"));
    QTest::newRow("une divinité") << QVariant(QStringLiteral("Mystra")) << true << "Mystra"
                                  << QVariant(QStringLiteral("Mystra"));
    QTest::newRow("vide") << QVariant(QString()) << true << "" << QVariant(QString());
    // The only row where the column changes: the form holds texts, so a null read from the base is
    // shown as an empty box and is saved as an empty text.
    QTest::newRow("nul") << QVariant() << true << "" << QVariant(QString());
  }
  void dieuDuSortOuvertEtReenregistre() {
    QFETCH(QVariant, stocke);
    QFETCH(bool, visible);
    QFETCH(QString, texte);
    QFETCH(QVariant, apres);
    const QVariantMap ligne = ligneSort(
        GenreSort::Pretre, QStringLiteral("Bénédiction"), 2.5, QStringLiteral("Générale"),
        {{QStringLiteral("Dieux"), stocke}, {QStringLiteral("Elts"), QStringLiteral("V, S, M")},
         {QStringLiteral("Compo"), QStringLiteral("De l'eau bénite.\nUn encensoir.")},
         {QStringLiteral("Révers"), QStringLiteral("OUI")}, {QStringLiteral("Réf"), QStringLiteral("MdJ p. 200")}});
    const qint64 id = banc_->inserer(GenreSort::Pretre, ligne);
    // The row is read back from the base instead of using the map above, so that it has its rowid
    // and the types the base returns. It can then be compared whole after the save.
    const QVariantMap avant = banc_->ligne(GenreSort::Pretre, id);
    NavigateurSorts* nav = banc_->ouvrirNavigateur(GenreSort::Pretre);
    QVERIFY(nav);
    FicheSortEcran* fiche = banc_->ouvrirSort(nav, QStringLiteral("Générale"), QStringLiteral("Bénédiction"));
    QVERIFY(fiche);
    QWidget* boite = fiche->formulaire().boite(catalogue::kBoiteDieu);
    auto* legende = fiche->findChild<QLabel*>(QStringLiteral("LDieu"));
    QVERIFY(legende);
    QCOMPARE(legende->text(), QStringLiteral("Dieu"));
    QCOMPARE(boite->isVisible(), visible);
    QCOMPARE(legende->isVisible(), visible);
    QCOMPARE(fiche->texte(catalogue::kBoiteDieu), texte);
    // The level 2.5 is shown with a comma. Since saving reads the comma as well, the value comes
    // back as 2.5 and the final comparison of the row holds.
    QCOMPARE(fiche->texte(QStringLiteral("TNiveau")), QStringLiteral("2,5"));

    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    // Only Dieux may differ from the row read before. Any other column altered by opening and
    // saving, such as a line break lost in Compo, breaks the equality.
    QVariantMap attendu = avant;
    attendu[QStringLiteral("Dieux")] = apres;
    QCOMPARE(banc_->ligne(GenreSort::Pretre, id), attendu);
  }

  // Un sort neuf sans dieu garde un Dieux vide ; rouvert, il montre la boîte du dieu, vide.
  void sortNeufSansDieuRouvertAvecSaBoiteVide() {
    FicheSortEcran* fiche = nouvelleFiche(GenreSort::Pretre);
    QVERIFY(fiche);
    QVERIFY(fiche->formulaire().boite(catalogue::kBoiteDieu)->isVisible());
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Sanctuaire"));
    BancSorts::taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("1"));
    BancSorts::taper(fiche, QStringLiteral("TSphère"), QStringLiteral("Protection"));
    enregistrerAjout(fiche, Reponse::Non);
    const QList<QVariantMap> lignes = banc_->lignes(GenreSort::Pretre);
    QCOMPARE(lignes.size(), 1);
    // The expected value is an empty text and not « 0 »: « 0 » would hide the god's box when the
    // spell is opened again, which the end of this test checks.
    QCOMPARE(lignes[0].value(QStringLiteral("Dieux")), QVariant(QString()));

    // A second pointer follows the form, because the plain one would still hold its old address
    // after the destruction and could not tell that the form is gone.
    QPointer<FicheSortEcran> fermee = fiche;
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    QTRY_VERIFY(fermee.isNull());
    auto* nav = qobject_cast<NavigateurSorts*>(ui::Ecrans::charge(ui::NomEcran::SpheresSorts));
    QVERIFY(nav && nav->estAffiche());
    QVERIFY(BancSorts::categories(nav)->count() == 0);  // chargé avant l'ajout : pas relu
    // Showing the navigator again doesn't make it read the base. It must be closed and opened anew
    // from the menu before the sphere « Protection » can be found in its list.
    nav->fermer();
    nav = banc_->ouvrirNavigateur(GenreSort::Pretre);
    QVERIFY(nav);
    fiche = banc_->ouvrirSort(nav, QStringLiteral("Protection"), QStringLiteral("Sanctuaire"));
    QVERIFY(fiche);
    QVERIFY(fiche->formulaire().boite(catalogue::kBoiteDieu)->isVisible());
    QVERIFY(fiche->findChild<QLabel*>(QStringLiteral("LDieu"))->isVisible());
    QCOMPARE(fiche->texte(catalogue::kBoiteDieu), QString());
  }

  // Les modes par ouverture : les trois boutons d'action, la saisie, et l'écran montré à la fermeture.
  void modesSelonOrigine_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<ui::ModeFiche>("mode");
    QTest::addColumn<bool>("cacherOuvreur");
    QTest::addColumn<bool>("parLaCase");
    // Five rows for each kind, ten in all. Consultation appears only with an opener that stays
    // visible; adding appears with both sorts of opener, and each mode is closed at least once by
    // the button or by the close box.
    for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre}) {
      const QByteArray nom = nomGenre(genre).texte().toUtf8();
      QTest::newRow((nom + ", consultation").constData()) << genre << ui::ModeFiche::Consultation << false << false;
      QTest::newRow((nom + ", consultation, case").constData()) << genre << ui::ModeFiche::Consultation << false << true;
      QTest::newRow((nom + ", ajout depuis le navigateur").constData()) << genre << ui::ModeFiche::Ajout << true << false;
      QTest::newRow((nom + ", ajout, case").constData()) << genre << ui::ModeFiche::Ajout << true << true;
      QTest::newRow((nom + ", ajout resté dessous").constData()) << genre << ui::ModeFiche::Ajout << false << true;
    }
  }
  void modesSelonOrigine() {
    QFETCH(GenreSort, genre);
    QFETCH(ui::ModeFiche, mode);
    QFETCH(bool, cacherOuvreur);
    QFETCH(bool, parLaCase);
    // The expectations come from the data: action buttons exist outside consultation, and the
    // navigator comes back only if it was itself the opener that the form had hidden.
    const bool actions = mode != ui::ModeFiche::Consultation;
    const bool navigateurAuRetour = cacherOuvreur;
    // Le navigateur est chargé et caché sous un ouvreur qui, lui, reste sous la fiche.
    ui::Ecrans::enregistrer(ui::NomEcran::essai(QStringLiteral("Ouvreur")), [] { return new EcranOuvreur(QStringLiteral("Ouvreur")); });
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    // Either the navigator opens the form, or a test screen opened from the navigator does. The
    // cast gives both branches of the conditional the same pointer type.
    ui::Ecran* ouvreur = cacherOuvreur ? static_cast<ui::Ecran*>(nav)
                                       : ui::Ecrans::ouvrir(ui::NomEcran::essai(QStringLiteral("Ouvreur")), nav);
    QVERIFY(ouvreur);
    QPointer<FicheSortEcran> fiche = ui::EcranFiche::ouvrir<FicheSortEcran>(
        nomGenre(genre), ouvreur,
        {catalogue::genreFiche(genre), mode, std::nullopt, {{catalogue::kBoiteDieu, QStringLiteral("Mystra")}},
         cacherOuvreur ? ui::Ouverture::CacherOuvreur : ui::Ouverture::ResterDessous});
    QVERIFY(fiche && fiche->estAffiche());
    QCOMPARE(ouvreur->estAffiche(), !cacherOuvreur);
    for (const char* nom : {"CAjout", "CSupprimer", "CImprimer"})
      QCOMPARE(BancSorts::bouton(fiche, QString::fromUtf8(nom))->isVisible(), actions);
    QVERIFY(BancSorts::bouton(fiche, QStringLiteral("CRetour"))->isVisible());
    // Boîtes vides, sauf le dieu qui reprend celui de l'ouverture.
    for (const QString& boite : boitesDe(genre))
      QCOMPARE(fiche->texte(boite), boite == catalogue::kBoiteDieu ? QStringLiteral("Mystra") : QString());
    // En consultation, rien ne se tape.
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("abc"));
    // taper sends the keys whatever the mode, so in consultation it is the box that must ignore
    // them: « abc » stays in the form in one case and leaves no trace in the other.
    QCOMPARE(fiche->texte(QStringLiteral("TSort")), actions ? QStringLiteral("abc") : QString());
    // The value starts empty, so a form that closed without telling how it ended would not pass
    // for one that answered Annulee.
    std::optional<ui::FinFiche> fin;
    connect(fiche, &ui::EcranFiche::terminee, this, [&fin](ui::FinFiche f) { fin = f; });

    const int clicsAvant = banc_->clics();
    // Le nom tapé n'est pas enregistré : la fermeture le demande, « Abandonner » ferme quand même.
    if (actions) banc_->messages().repondre(ui::Reponse::Abandonner);
    if (parLaCase)
      fiche->sousFenetre()->close();
    else
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    // Closing through the window's own box must not count as a button click, so the counter stays
    // the same; through CRetour it rises by exactly one.
    QCOMPARE(banc_->clics(), clicsAvant + (parLaCase ? 0 : 1));
    QTRY_VERIFY(fiche.isNull());
    QVERIFY(ouvreur->estAffiche());
    // With the test screen as opener, the navigator was already hidden before the form opened and
    // must stay so: closing a form brings back its opener and not the screen behind it.
    QCOMPARE(nav->estAffiche(), navigateurAuRetour);
    QCOMPARE(banc_->messages().boites().size(), actions ? 1 : 0);
    QCOMPARE(fin, std::optional<ui::FinFiche>(ui::FinFiche::Annulee));
  }

  // L'impression recopie chaque boîte sur la feuille, qui n'est jamais montrée ; la ligne du dieu n'y
  // est que si la boîte du dieu ne vaut pas exactement « 0 ».
  void impressionDeLaFeuille_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("dieu");
    QTest::addColumn<bool>("ligneDuDieu");
    QTest::newRow("MageImp") << GenreSort::Mage << "" << false;
    QTest::newRow("PrêtreImp, 0") << GenreSort::Pretre << "0" << false;
    QTest::newRow("PrêtreImp, divinité") << GenreSort::Pretre << "Mystra" << true;
    QTest::newRow("PrêtreImp, vide") << GenreSort::Pretre << "" << true;
    // The comparison with « 0 » is exact. One trailing space is enough to make it a god's name, so
    // the line is printed and the text keeps its space.
    QTest::newRow("PrêtreImp, 0 avec espace") << GenreSort::Pretre << "0 " << true;
  }
  void impressionDeLaFeuille() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, dieu);
    QFETCH(bool, ligneDuDieu);
    QVariantMap autres{{QStringLiteral("Portée"), QStringLiteral("10 m + 10 m/niveau")},
                       {QStringLiteral("Elts"), QStringLiteral("V, S, M")},
                       {QStringLiteral("Compo"), QStringLiteral("Une boule de guano.\nDu soufre.")},
                       {QStringLiteral("Critique"), QStringLiteral("Grand")}};
    // Dieux is added for priests only, as the Mage rows have no god to print.
    if (genre == GenreSort::Pretre) autres[QStringLiteral("Dieux")] = dieu;
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Evocation"), autres));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    FicheSortEcran* fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
    QVERIFY(fiche);
    const int clicsAvant = banc_->clics();
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    QCOMPARE(banc_->clics(), clicsAvant + 1);
    QVERIFY(banc_->messages().boites().isEmpty());
    QCOMPARE(banc_->impression.feuilles.size(), 1);
    QVERIFY(fiche->estAffiche());

    QWidget& feuille = fiche->feuille();
    QCOMPARE(feuille.objectName(), catalogue::nomFeuilleSort(genre));
    QVERIFY(!feuille.isVisible());
    for (const QString& boite : boitesDe(genre)) {
      if (boite == catalogue::kBoiteDieu) continue;
      // Form and sheet use the same object names for the same content, so a box's name is enough
      // to find its copy. A box added to the form without its twin on the sheet fails here with
      // its name in the message.
      auto* surFeuille = feuille.findChild<QWidget*>(boite);
      QVERIFY2(surFeuille, qPrintable(boite));
      QCOMPARE(fiche->feuille().formulaire().texte(boite), fiche->texte(boite));
    }
    QCOMPARE(fiche->feuille().formulaire().texte(QStringLiteral("TComposantes")),
             QStringLiteral("Une boule de guano.\nDu soufre."));
    auto* dieuFeuille = feuille.findChild<QWidget*>(catalogue::kBoiteDieu);
    auto* legendeFeuille = feuille.findChild<QLabel*>(QStringLiteral("LDieu"));
    if (genre == GenreSort::Mage) {
      QVERIFY(!dieuFeuille && !legendeFeuille);
    } else {
      QVERIFY(dieuFeuille && legendeFeuille);
      // The sheet is never shown, so isVisible would be false for all that it contains.
      // isVisibleTo tells instead whether the widget would appear if the sheet itself were shown,
      // which is what decides the printed image.
      QCOMPARE(dieuFeuille->isVisibleTo(&feuille), ligneDuDieu);
      QCOMPARE(legendeFeuille->isVisibleTo(&feuille), ligneDuDieu);
      if (ligneDuDieu) QCOMPARE(fiche->feuille().formulaire().texte(catalogue::kBoiteDieu), dieu);
    }
    const QImage image(banc_->impression.feuilles.first());
    QVERIFY(!image.isNull());
    // The image is as large as the sheet, with no scaling. The pixel near the corner then checks
    // the background, which would not be white if the sheet took the colours of the screens.
    QCOMPARE(image.size(), feuille.size());
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));  // noir sur blanc
  }

  // La feuille reste chargée entre deux impressions : la ligne du dieu suit la boîte à chaque fois.
  void ligneDuDieuSuitLaBoiteAChaqueImpression() {
    FicheSortEcran* fiche = nouvelleFiche(GenreSort::Pretre);
    QVERIFY(fiche);
    // The reference is taken once and kept for the three prints, so the checks below look at one
    // and the same sheet as it changes.
    QWidget& feuille = fiche->feuille();
    QWidget* dieuFeuille = feuille.findChild<QWidget*>(catalogue::kBoiteDieu);
    // Going back to « 0 » is the point of the sequence: the line must disappear again after having
    // been shown, and not only stay hidden on a sheet that never had a god.
    const QStringList suite{QStringLiteral("0"), QStringLiteral("Tempus"), QStringLiteral("0")};
    for (int i = 0; i < suite.size(); ++i) {
      BancSorts::taper(fiche, catalogue::kBoiteDieu, suite[i]);
      QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
      QCOMPARE(banc_->impression.feuilles.size(), i + 1);
      QCOMPARE(dieuFeuille->isVisibleTo(&feuille), suite[i] != u"0");
    }
    // La place du dieu reste gardée : la feuille a la même taille avec et sans la ligne.
    QCOMPARE(QImage(banc_->impression.feuilles[0]).size(), QImage(banc_->impression.feuilles[1]).size());
    // The first two images must differ, or the god's line would not really be drawn. The third
    // must equal the first pixel for pixel, so nothing of « Tempus » stays behind.
    QVERIFY(QImage(banc_->impression.feuilles[0]) != QImage(banc_->impression.feuilles[1]));
    QCOMPARE(QImage(banc_->impression.feuilles[0]), QImage(banc_->impression.feuilles[2]));
  }

  // Un enregistrement que la base refuse est dit en français ; la fiche reste ouverte, avec ce qui a
  // été tapé, et la base n'a rien reçu.
  void enregistrementRefuse_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("cas");
    for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre}) {
      const QByteArray nom = nomGenre(genre).texte().toUtf8();
      QTest::newRow((nom + ", ajout refusé").constData()) << genre << "ajout";
      QTest::newRow((nom + ", modification refusée").constData()) << genre << "modification";
      QTest::newRow((nom + ", ligne supprimée entre-temps").constData()) << genre << "disparue";
    }
  }
  void enregistrementRefuse() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, cas);
    // A table name can't be passed to SQL as a parameter, so it is written into the statement
    // itself, after identifiant has put it in a form that SQL accepts.
    const QString table = data::Base::identifiant(catalogue::tableDuGenre(genre));
    // La base refuse tout sort nommé « Interdit », comme une règle de validation de la table.
    for (const char* quand : {"INSERT", "UPDATE"})
      banc_->executer(QStringLiteral("CREATE TRIGGER refus_") + QLatin1String(quand) + QStringLiteral(" BEFORE ") +
                      QLatin1String(quand) + QStringLiteral(" ON ") + table +
                      QStringLiteral(" WHEN NEW.Sort = 'Interdit' BEGIN SELECT RAISE(ABORT, 'nom refusé par la "
                                     "table'); END"));
    // Inserted after the triggers are created, which works because they stop only the name «
    // Interdit ».
    const qint64 id = banc_->inserer(genre, ligneSort(genre, QStringLiteral("Lumière"), 1.0, QStringLiteral("Altération")));
    const QList<QVariantMap> avant = banc_->lignes(genre);
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    FicheSortEcran* fiche = nullptr;
    if (cas == u"ajout") {
      QVERIFY(BancSorts::cliquer(nav, QStringLiteral("CNouveau")));
      fiche = BancSorts::fiche(genre);
      QVERIFY(fiche);
      // The category is filled so that the form's own check on name and category lets the save
      // through. Otherwise the refusal would come from the form and the trigger would never be
      // reached.
      BancSorts::taper(fiche, catalogue::boiteCategorie(genre), QStringLiteral("Altération"));
    } else {
      fiche = banc_->ouvrirSort(nav, QStringLiteral("Altération"), QStringLiteral("Lumière"));
      QVERIFY(fiche);
    }
    if (cas == u"disparue")
      banc_->executer(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?1"), {id});
    else
      BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Interdit"));
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("Tapé à la main"));
    // Copied once all the typing is done and before the save, so that the comparison after the
    // refusal shows any box that was emptied or changed.
    const TextesFiche tape = fiche->formulaire().textes();
    // Taken after the row has been deleted in the « disparue » case. That save must not bring the
    // row back, so the table has to stay as it is at this moment.
    const QList<QVariantMap> avantEnregistrement = banc_->lignes(genre);

    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    const ui::Message& refus = banc_->messages().derniere();
    QCOMPARE(refus.icone, ui::Icone::Erreur);
    QCOMPARE(refus.titre, QStringLiteral("Erreur"));
    QVERIFY2(refus.texte.startsWith(QStringLiteral("Le sort n'a pas pu être enregistré")), qPrintable(refus.texte));
    // A trigger's refusal passes on the words given to RAISE, while a missing row makes SQL fail
    // at nothing: the update simply touches no row, and the form has to notice it and say so
    // itself.
    QVERIFY2(refus.texte.contains(cas == u"disparue" ? QStringLiteral("n'existe plus") : QStringLiteral("nom refusé")),
             qPrintable(refus.texte));
    QVERIFY(!refus.texte.contains(QStringLiteral("succès")));
    QVERIFY(!banc_->services.services.fin.termine());
    QVERIFY(fiche->estAffiche());
    QVERIFY(!nav->estAffiche());
    QCOMPARE(fiche->formulaire().textes(), tape);
    QCOMPARE(banc_->lignes(genre), avantEnregistrement);
    // In the other two cases nothing was deleted, so the table must also equal its state from
    // before the form was opened.
    if (cas != u"disparue") QCOMPARE(banc_->lignes(genre), avant);
  }

  // Disque plein pendant l'enregistrement : le refus le dit en français, avec quoi faire, et la fiche
  // garde ce qui a été tapé.
  void enregistrementSurDisquePlein() {
    FicheSortEcran* fiche = nouvelleFiche(GenreSort::Mage);
    QVERIFY(fiche);
    // SQLite keeps max_page_count for a connection and not in the file, so the limit has to be set
    // on the very base that the form writes to.
    data::Base& base = ui::etat().donnees.baseSorts();
    const qlonglong pages = base.valeur(QStringLiteral("PRAGMA page_count")).toLongLong();
    base.valeur(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages));
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Boule de feu"));
    BancSorts::taper(fiche, QStringLiteral("TEcole"), QStringLiteral("Evocation"));
    // With pages of 4,096 bytes, 30,000 letters need more than seven of them, so the row can't fit
    // in the space left in the existing pages. The text is set directly to avoid sending as many
    // key presses.
    fiche->formulaire().fixerTexte(QStringLiteral("TComposantes"), QString(30000, u'g'));
    const TextesFiche tape = fiche->formulaire().textes();
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    const QString texte = banc_->messages().derniere().texte;
    QVERIFY2(texte.startsWith(QStringLiteral("Le sort n'a pas pu être enregistré")), qPrintable(texte));
    // The message joins SQLite's own words to an explanation in French, and the check spans the
    // point where they meet, blank line included.
    QVERIFY2(texte.contains(QStringLiteral("database or disk is full\n\nLe disque est plein : le fichier ")),
             qPrintable(texte));
    QVERIFY2(texte.endsWith(QStringLiteral("Libérez de la place sur le disque, puis recommencez.")), qPrintable(texte));
    QVERIFY(!banc_->services.services.fin.termine());
    QCOMPARE(fiche->formulaire().textes(), tape);
    QVERIFY(banc_->lignes(GenreSort::Mage).isEmpty());
  }

  // La suppression vise la ligne ouverte, quoi qu'on ait tapé depuis : supprimée, la fiche se ferme
  // et le navigateur revient sans relire sa liste. Sans ligne à supprimer, elle le dit, ne supprime
  // rien, et la fiche reste sur le sort ouvert.
  void suppression_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("cas");
    for (GenreSort genre : {GenreSort::Mage, GenreSort::Pretre}) {
      const QByteArray nom = nomGenre(genre).texte().toUtf8();
      QTest::newRow((nom + ", supprimé").constData()) << genre << "supprimé";
      QTest::newRow((nom + ", non").constData()) << genre << "non";
      QTest::newRow((nom + ", nom changé dans la fiche").constData()) << genre << "renommé";
      QTest::newRow((nom + ", nom d'un autre sort tapé").constData()) << genre << "autre nom";
      QTest::newRow((nom + ", disparu de la base").constData()) << genre << "disparu";
    }
  }
  void suppression() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, cas);
    const QString table = data::Base::identifiant(catalogue::tableDuGenre(genre));
    // The three rows surround the target: one has its name in another category, one has its
    // category under another name. A deletion by name or by category would take one of them along.
    const qint64 autreEcole =
        banc_->inserer(genre, ligneSort(genre, QStringLiteral("Mur de feu"), 4.0, QStringLiteral("Altération")));
    const qint64 visee =
        banc_->inserer(genre, ligneSort(genre, QStringLiteral("Mur de feu"), 4.0, QStringLiteral("Evocation")));
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Mur de glace"), 4.0, QStringLiteral("Evocation")));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    QVERIFY(nav);
    QPointer<FicheSortEcran> fiche = banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Mur de feu"));
    QVERIFY(fiche);
    const QStringList listeAvant = BancSorts::contenu(nav);
    if (cas == u"renommé") BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Mur de flammes"));
    if (cas == u"autre nom") {
      // Le nom et l'école d'un autre sort de la base : c'est pourtant la ligne ouverte qui part.
      BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("Mur de glace"));
      BancSorts::taper(fiche, catalogue::boiteCategorie(genre), QStringLiteral("Evocation"));
    }
    if (cas == u"disparu")
      banc_->executer(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?1"), {visee});
    // Copied after the « disparu » case has removed its row, so that « nothing was deleted » is
    // judged from the state the form really finds.
    const QList<QVariantMap> avant = banc_->lignes(genre);

    // Non ends the matter with one box. Oui leads to a second one, the success or the error, which
    // needs its Ok; that is why the number of answers depends on the case.
    banc_->messages().repondre(cas == u"non" ? Reponse::Non : Reponse::Oui);
    if (cas != u"non") banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CSupprimer")));
    QVERIFY(banc_->messages().reponsesEpuisees());
    const QList<ui::Message>& boites = banc_->messages().boites();
    QCOMPARE(boites[0].texte, QStringLiteral("Êtes-vous sûr de vouloir supprimer ...?"));
    QCOMPARE(boites[0].icone, ui::Icone::Avertissement);
    QCOMPARE(boites[0].boutons, ui::Boutons::OuiNon);
    QCOMPARE(boites[0].titre, ui::titreApplication());

    if (cas != u"non" && cas != u"disparu") {
      QCOMPARE(boites[1].texte, QStringLiteral("Sort supprimé avec succès !"));
      QCOMPARE(boites[1].icone, ui::Icone::Information);
      QTRY_VERIFY(fiche.isNull());
      QVERIFY(nav->estAffiche());
      QCOMPARE(BancSorts::contenu(nav), listeAvant);  // encore listé jusqu'au prochain choix
      QList<QVariantMap> attendu = avant;
      // The expected table is the copy taken before, less the row with the target's rowid.
      // Comparing whole lists shows both a row too many and a row too few.
      attendu.removeIf([visee](const QVariantMap& l) { return l.value(QStringLiteral("rowid")).toLongLong() == visee; });
      QCOMPARE(banc_->lignes(genre), attendu);
      QVERIFY(!banc_->ligne(genre, autreEcole).isEmpty());  // l'autre école du sort reste
      // Choosing the category again makes the navigator read the base: only « Mur de glace » is
      // left, at level 4. In the « autre nom » case this is the very spell whose name had been
      // typed in the form.
      QVERIFY(BancSorts::choisirCategorie(nav, QStringLiteral("Evocation")));
      QCOMPARE(BancSorts::contenu(nav), QStringList{QStringLiteral("Mur de glace|4")});
      return;
    }
    QVERIFY(fiche->estAffiche());
    QCOMPARE(banc_->lignes(genre), avant);
    if (cas == u"non") {
      QCOMPARE(boites.size(), 1);
      return;
    }
    // Only the « disparu » case gets this far. Its second box must be an error, since a DELETE
    // that finds no row is not a failure for SQL and could otherwise be reported as a success.
    QCOMPARE(boites.size(), 2);
    QCOMPARE(boites[1].icone, ui::Icone::Erreur);
    QVERIFY2(boites[1].texte.startsWith(QStringLiteral("Ce sort n'existe plus dans la base")), qPrintable(boites[1].texte));
    QVERIFY(!boites[1].texte.contains(QStringLiteral("succès")));
  }
};

QUELVANE_TEST_MAIN(TestFichesSorts)
#include "test_fiches_sorts.moc"
