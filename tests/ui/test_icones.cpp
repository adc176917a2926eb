// Les icônes du programme : dessinées par le module des images SVG exactement comme par Qt Svg, puis
// gardées dans le cache du joueur sous une clé qui nomme leur image et leur taille.
#include "support/Fixtures.h"
#include "ui/CacheImages.h"
#include "ui/Images.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvane;

class TestIcones : public QObject {
  Q_OBJECT

  QTemporaryDir cache_;

 private slots:
  void initTestCase() {
    QVERIFY(cache_.isValid());
    qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());  // avant le premier dessin d'une icône
  }

  void iconeCommeQtSvgEtGardee_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("cote");
    QTest::newRow("bouton du menu") << int(ui::Image::Quitter) << 36;
    QTest::newRow("décoration du titre") << int(ui::Image::DecoDragon) << 56;
    QTest::newRow("image cliquable") << int(ui::Image::Contact) << 30;
  }
  void iconeCommeQtSvgEtGardee() {
    QFETCH(int, image);
    QFETCH(int, cote);
    const auto quelle = static_cast<ui::Image>(image);
    const QSize taille(cote, cote);
    const QImage dessinee = ui::pixmap(quelle, taille).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QImage attendue(taille, QImage::Format_ARGB32_Premultiplied);
    attendue.fill(Qt::transparent);
    {
      QSvgRenderer svg(ui::cheminImage(quelle));
      QVERIFY(svg.isValid());
      QPainter peintre(&attendue);
      svg.render(&peintre, QRectF(QPointF(0, 0), QSizeF(taille)));
    }
    QCOMPARE(dessinee, attendue);

    const ui::PaquetImages paquet = ui::PaquetImages::lire(ui::dossierCacheImages() + QStringLiteral("/icones.img"));
    const QString suffixe = QStringLiteral("|%1x%1").arg(cote);
    QImage gardee;
    for (const QString& cle : paquet.cles())
      if (cle.startsWith(ui::cheminImage(quelle) + u'|') && cle.endsWith(suffixe)) gardee = paquet.image(cle);
    QCOMPARE(gardee, attendue);
  }
};

QUELVANE_TEST_MAIN(TestIcones)
#include "test_icones.moc"
