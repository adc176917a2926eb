// Les valeurs longues d'un sort : à l'écran, une boîte trop courte donne son texte entier dans sa
// bulle (et la perd quand il tient de nouveau) ; sur la feuille imprimée, portée, durée, zone et
// composantes reviennent à la ligne au lieu d'être coupées ; sans imprimante, le PDF porte le nom du sort.
#include "catalogue/BancSorts.h"
#include "ui/Boites.h"

#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

using namespace quelvane;
using catalogue::FicheSortEcran;
using catalogue::GenreSort;
using catalogue::NavigateurSorts;
using test::BancSorts;
using test::ligneSort;

Q_DECLARE_METATYPE(GenreSort)

namespace {

const QString kPorteeLongue = QStringLiteral("10 m + 1 m/niveau, ou le double sous la pleine lune quand le ciel est clair");
const QString kDureeLongue = QStringLiteral(
    "1 round/niveau, puis 1 tour par point de Constitution au-delà de 15, tant que le lanceur reste concentré "
    "et qu'aucune blessure ne l'interrompt");
const QString kZoneLongue = QStringLiteral("Cube de 3 m de côté par niveau, jusqu'à 30 m de côté au plus");
const QString kCompoLongue = QStringLiteral(
    "Une pincée de poussière de diamant d'au moins 500 po, une plume de phénix, trois gouttes d'eau d'une source "
    "sacrée, un fil d'argent long d'un empan, et le symbole que le lanceur porte depuis son apprentissage ; tout "
    "est consumé par le sort, sauf le symbole, qui revient noirci.\nLe tout dans une bourse de cuir, fermée par "
    "un lacet de soie rouge.\nUne bougie.");

// Nombre de lignes qu'occupe le texte d'une boîte de plusieurs lignes, telle qu'elle le dispose.
int lignesDe(const QPlainTextEdit* boite) {
  int n = 0;
  for (QTextBlock b = boite->document()->begin(); b.isValid(); b = b.next()) n += b.layout()->lineCount();
  return n;
}

}  // namespace

class TestTextesLongs : public QObject {
  Q_OBJECT

  std::unique_ptr<BancSorts> banc_;

  FicheSortEcran* ouvrirBouleDeFeu(GenreSort genre, QVariantMap valeurs) {
    if (genre == GenreSort::Pretre && !valeurs.contains(QStringLiteral("Dieux")))
      valeurs[QStringLiteral("Dieux")] = QStringLiteral("Mystra");  // la boîte du dieu se montre
    banc_->inserer(genre, ligneSort(genre, QStringLiteral("Boule de feu"), 3.0, QStringLiteral("Evocation"), valeurs));
    NavigateurSorts* nav = banc_->ouvrirNavigateur(genre);
    if (!nav) return nullptr;
    return banc_->ouvrirSort(nav, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"));
  }

 private slots:
  void init() {
    qRegisterMetaType<GenreSort>();
    banc_ = std::make_unique<BancSorts>();
  }
  void cleanup() { banc_.reset(); }

  // Chaque boîte de la fiche : un texte qui dépasse est dans la bulle, entier ; un texte qui tient n'y est pas.
  void uneBoiteCoupeeDonneSonTexteEntier_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::addColumn<QString>("boite");
    QTest::newRow("Mages, TPortée") << GenreSort::Mage << "TPortée";
    QTest::newRow("Mages, TDurée") << GenreSort::Mage << "TDurée";
    QTest::newRow("Mages, TZone") << GenreSort::Mage << "TZone";
    QTest::newRow("Mages, TSort") << GenreSort::Mage << "TSort";
    QTest::newRow("Mages, TEcole") << GenreSort::Mage << "TEcole";
    QTest::newRow("Mages, TNiveau") << GenreSort::Mage << "TNiveau";
    QTest::newRow("Mages, TDiscr") << GenreSort::Mage << "TDiscr";
    QTest::newRow("Mages, TComposantes") << GenreSort::Mage << "TComposantes";
    QTest::newRow("Prêtres, TSphère") << GenreSort::Pretre << "TSphère";
    QTest::newRow("Prêtres, TDieu") << GenreSort::Pretre << "TDieu";
    QTest::newRow("Prêtres, TComposantes") << GenreSort::Pretre << "TComposantes";
  }
  void uneBoiteCoupeeDonneSonTexteEntier() {
    QFETCH(GenreSort, genre);
    QFETCH(QString, boite);
    FicheSortEcran* fiche = ouvrirBouleDeFeu(genre, {});
    QVERIFY(fiche);
    QWidget* w = fiche->formulaire().boite(boite);
    QVERIFY2(w && w->isVisible(), qPrintable(boite));
    const QString court = QStringLiteral("3");
    const QString longTexte = boite == u"TComposantes" ? kCompoLongue : kDureeLongue;

    BancSorts::taper(fiche, boite, court);
    QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->toolTip()));
    BancSorts::taper(fiche, boite, longTexte);
    QCOMPARE(w->toolTip(), longTexte);
    // Le texte tient de nouveau : plus de bulle.
    BancSorts::taper(fiche, boite, court);
    QVERIFY(w->toolTip().isEmpty());
    // Le texte écrit par l'ouvreur compte aussi, comme une boîte qui s'élargit.
    fiche->formulaire().fixerTexte(boite, longTexte);
    QCOMPARE(w->toolTip(), longTexte);
    fiche->formulaire().fixerTexte(boite, court);
    QVERIFY(w->toolTip().isEmpty());
  }

  // La bulle suit la largeur : une boîte élargie jusqu'à tout montrer la perd, rétrécie la reprend.
  void laBulleSuitLaLargeurDeLaBoite() {
    FicheSortEcran* fiche = ouvrirBouleDeFeu(GenreSort::Mage, {{QStringLiteral("Zeffet"), kZoneLongue}});
    QVERIFY(fiche);
    auto* zone = qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TZone")));
    QVERIFY(zone);
    QCOMPARE(zone->toolTip(), kZoneLongue);
    zone->setMinimumWidth(zone->fontMetrics().horizontalAdvance(kZoneLongue) + 40);
    QTRY_VERIFY(zone->width() > zone->fontMetrics().horizontalAdvance(kZoneLongue) + 30);
    QVERIFY(zone->toolTip().isEmpty());
  }

  // Un texte stocké plus long que son champ : la boîte n'en montre que le début, la bulle le donne
  // entier ; dès que le joueur le récrit, la bulle suit ce que la boîte tient.
  void unTexteStockeTropLongResteEntierDansLaBulle() {
    const QString stocke = kDureeLongue + u' ' + kDureeLongue + u' ' + kDureeLongue;
    QVERIFY(stocke.size() > catalogue::longueurMaximale(QStringLiteral("TPortée")));
    FicheSortEcran* fiche = ouvrirBouleDeFeu(GenreSort::Mage, {{QStringLiteral("Portée"), stocke}});
    QVERIFY(fiche);
    auto* portee = qobject_cast<QLineEdit*>(fiche->formulaire().boite(QStringLiteral("TPortée")));
    QVERIFY(portee);
    QVERIFY(portee->text().size() < stocke.size());
    QCOMPARE(portee->toolTip(), stocke);
    BancSorts::taper(fiche, QStringLiteral("TPortée"), kZoneLongue);
    QCOMPARE(portee->toolTip(), kZoneLongue);
    BancSorts::taper(fiche, QStringLiteral("TPortée"), QStringLiteral("Toucher"));
    QVERIFY(portee->toolTip().isEmpty());
  }

  // La bulle montrée sur la boîte : le texte entier, sans balise interprétée.
  void laBulleMontreeNInterpreteRien() {
    const QString texte = QStringLiteral("<b>Rayon</b> de 6 m & plus, ") + kZoneLongue;
    FicheSortEcran* fiche = ouvrirBouleDeFeu(GenreSort::Mage, {{QStringLiteral("Zeffet"), texte}});
    QVERIFY(fiche);
    QWidget* zone = fiche->formulaire().boite(QStringLiteral("TZone"));
    QCOMPARE(zone->toolTip(), texte);
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), zone->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(zone, &aide);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Rayon&lt;/b&gt;")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("&amp; plus")));
    QToolTip::hideText();
  }

  // Sur la feuille, les textes longs reviennent à la ligne et la boîte grandit : rien n'est coupé.
  void laFeuilleReplieLesTextesLongs_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("MageImp") << GenreSort::Mage;
    QTest::newRow("PrêtreImp") << GenreSort::Pretre;
  }
  void laFeuilleReplieLesTextesLongs() {
    QFETCH(GenreSort, genre);
    FicheSortEcran* fiche = ouvrirBouleDeFeu(genre, {{QStringLiteral("Portée"), kPorteeLongue},
                                                     {QStringLiteral("Durée"), kDureeLongue + u' ' + kDureeLongue},
                                                     {QStringLiteral("Zeffet"), kZoneLongue},
                                                     {QStringLiteral("Compo"), kCompoLongue + u'\n' + kCompoLongue}});
    QVERIFY(fiche);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    QCOMPARE(banc_->impression.feuilles.size(), 1);
    QWidget& feuille = fiche->feuille();
    const QImage image(banc_->impression.feuilles.first());
    QCOMPARE(image.size(), feuille.size());
    for (const QString& nom : {QStringLiteral("TPortée"), QStringLiteral("TDurée"), QStringLiteral("TZone"),
                               QStringLiteral("TComposantes")}) {
      auto* boite = feuille.findChild<QPlainTextEdit*>(nom);
      QVERIFY2(boite, qPrintable(nom));
      QCOMPARE(fiche->feuille().formulaire().texte(nom), fiche->texte(nom));
      // Plus d'une ligne, et toutes dans la boîte : la hauteur montrée couvre tout le texte.
      QVERIFY2(lignesDe(boite) > 1, qPrintable(nom));
      QVERIFY2(!ui::texteDeborde(boite), qPrintable(nom));
      // Et la boîte tient dans la feuille, image comprise.
      const QRect place(boite->mapTo(&feuille, QPoint(0, 0)), boite->size());
      QVERIFY2(QRect(QPoint(0, 0), image.size()).contains(place), qPrintable(nom));
    }
    // Un texte court garde une boîte d'une ligne, à la hauteur des autres.
    fiche->formulaire().fixerTexte(QStringLiteral("TZone"), QStringLiteral("1 créature"));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    auto* zone = feuille.findChild<QPlainTextEdit*>(QStringLiteral("TZone"));
    QCOMPARE(lignesDe(zone), 1);
    QVERIFY(zone->height() <= feuille.findChild<QWidget*>(QStringLiteral("TJP"))->height() + 6);
  }

  // Sans imprimante, la feuille devient « Boule de feu.pdf », puis « Boule de feu (2).pdf ».
  void sansImprimanteLePdfPorteLeNomDuSort_data() {
    QTest::addColumn<GenreSort>("genre");
    QTest::newRow("MageImp") << GenreSort::Mage;
    QTest::newRow("PrêtreImp") << GenreSort::Pretre;
  }
  void sansImprimanteLePdfPorteLeNomDuSort() {
    QFETCH(GenreSort, genre);
    FicheSortEcran* fiche = ouvrirBouleDeFeu(genre, {});
    QVERIFY(fiche);
    banc_->impression.reponse = ui::EnvoiFeuille::Etat::SansImprimante;
    banc_->messages().repondre(ui::Reponse::Ok);
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    QCOMPARE(QDir(ui::dossierImpressions()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Boule de feu (2).pdf"), QStringLiteral("Boule de feu.pdf")}));
    // Une fiche sans nom de sort imprime sous le titre de sa fiche.
    BancSorts::taper(fiche, QStringLiteral("TSort"), QStringLiteral("  "));
    banc_->messages().repondre(ui::Reponse::Ok);
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CImprimer")));
    const QString titre = genre == GenreSort::Mage ? QStringLiteral("Sort de Magiciens.pdf") : QStringLiteral("Sort de Prêtres.pdf");
    QVERIFY(QFileInfo::exists(QDir(ui::dossierImpressions()).filePath(titre)));
  }
};

QUELVANE_TEST_MAIN(TestTextesLongs)
#include "test_textes_longs.moc"
