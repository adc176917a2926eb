// Le paquet d'images du cache : ce qui est écrit se relit à l'identique, un fichier abîmé se lit comme
// un paquet vide et une image aux pixels abîmés comme absente (jamais une image fausse), la clé d'un
// fichier change quand le fichier change.
#include "ui/CacheImages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <thread>

using namespace quelvane;

namespace {

// Une image dont chaque pixel dépend de sa place : une ligne décalée ou un octet perdu se voient.
QImage motif(const QSize& taille, QImage::Format format, int graine) {
  QImage image(taille, format);
  for (int y = 0; y < taille.height(); ++y)
    for (int x = 0; x < taille.width(); ++x)
      image.setPixelColor(x, y, QColor((x * 37 + graine) % 256, (y * 53 + graine) % 256, (x + y) % 256,
                                       format == QImage::Format_RGB32 ? 255 : (x * 11 + y) % 256));
  return image;
}

bool memesPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0) return false;
  return true;
}

QByteArray lireTout(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrireTout(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(octets), octets.size());
}

}  // namespace

class TestCacheImages : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

  // Un paquet de trois images, écrit : ses octets servent de base aux fichiers abîmés.
  QByteArray paquetDeReference() {
    ui::PaquetImages paquet;
    paquet.ajouter(QStringLiteral("a"), motif(QSize(7, 3), QImage::Format_RGB32, 1));
    paquet.ajouter(QStringLiteral("fond|800x600"), motif(QSize(40, 30), QImage::Format_ARGB32_Premultiplied, 2));
    paquet.ajouter(QStringLiteral("é|clé accentuée"), motif(QSize(1, 1), QImage::Format_ARGB32, 3));
    const QString fichier = chemin(QStringLiteral("reference.img"));
    if (!paquet.ecrire(fichier)) return {};
    return lireTout(fichier);
  }

 private slots:
  void initTestCase() { QVERIFY(dossier_.isValid()); }

  void allerRetour_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<int>("format");
    QTest::newRow("un pixel opaque") << QSize(1, 1) << int(QImage::Format_RGB32);
    QTest::newRow("largeur impaire") << QSize(7, 5) << int(QImage::Format_RGB32);
    QTest::newRow("prémultipliée") << QSize(33, 17) << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("alpha simple") << QSize(16, 16) << int(QImage::Format_ARGB32);
  }
  void allerRetour() {
    QFETCH(QSize, taille);
    QFETCH(int, format);
    const QImage image = motif(taille, QImage::Format(format), 9);
    const QImage autre = motif(QSize(5, 9), QImage::Format_RGB32, 4);
    ui::PaquetImages paquet;
    paquet.ajouter(QStringLiteral("image"), image);
    paquet.ajouter(QStringLiteral("autre"), autre);
    const QString fichier = chemin(QStringLiteral("aller-retour.img"));
    QVERIFY(paquet.ecrire(fichier));
    const ui::PaquetImages relu = ui::PaquetImages::lire(fichier);
    QCOMPARE(relu.taille(), 2);
    QVERIFY(memesPixels(relu.image(QStringLiteral("image")), image));
    QVERIFY(memesPixels(relu.image(QStringLiteral("autre")), autre));
    QVERIFY(relu.image(QStringLiteral("absente")).isNull());
  }

  // Une image d'un autre format est rangée convertie : elle se relit comme elle se dessine.
  void imageDAutreFormatConvertie() {
    QImage grise(6, 4, QImage::Format_Grayscale8);
    grise.fill(128);
    ui::PaquetImages paquet;
    paquet.ajouter(QStringLiteral("grise"), grise);
    const QString fichier = chemin(QStringLiteral("grise.img"));
    QVERIFY(paquet.ecrire(fichier));
    const QImage relue = ui::PaquetImages::lire(fichier).image(QStringLiteral("grise"));
    QCOMPARE(relue.size(), grise.size());
    QCOMPARE(relue.pixelColor(3, 2), grise.pixelColor(3, 2));
  }

  void fichierAbimeLuCommeVide_data() {
    QTest::addColumn<int>("coupure");  // longueur gardée ; -1 : longueur entière
    QTest::addColumn<int>("octetChange");  // position d'un octet inversé ; -1 : aucun
    const QByteArray reference = paquetDeReference();
    QVERIFY(!reference.isEmpty());
    const int n = int(reference.size());
    QTest::newRow("vide") << 0 << -1;
    QTest::newRow("signature coupée") << 5 << -1;
    QTest::newRow("en-tête seul") << 16 << -1;
    QTest::newRow("table coupée") << 40 << -1;
    QTest::newRow("pixels coupés au milieu") << n / 2 << -1;
    QTest::newRow("dernier octet perdu") << n - 1 << -1;
    QTest::newRow("signature changée") << -1 << 2;
    QTest::newRow("ordre des octets changé") << -1 << 8;
    QTest::newRow("nombre d'images démesuré") << -1 << 15;
    QTest::newRow("largeur changée") << -1 << 20;
    QTest::newRow("position des pixels changée") << -1 << 16 + 24;
  }
  void fichierAbimeLuCommeVide() {
    QFETCH(int, coupure);
    QFETCH(int, octetChange);
    QByteArray octets = paquetDeReference();
    if (coupure >= 0) octets.truncate(coupure);
    if (octetChange >= 0) octets[octetChange] = char(~octets[octetChange]);
    const QString fichier = chemin(QStringLiteral("abime.img"));
    ecrireTout(fichier, octets);
    const ui::PaquetImages relu = ui::PaquetImages::lire(fichier);
    QCOMPARE(relu.taille(), 0);
  }

  // Des pixels abîmés : cette image-là se lit comme absente, les autres restent, et le paquet récrit ne
  // la reprend pas (sa somme refaite sur les pixels abîmés la ferait passer pour bonne).
  void pixelsAbimesLusCommeAbsents() {
    QByteArray octets = paquetDeReference();
    QVERIFY(!octets.isEmpty());
    const qsizetype dernier = octets.size() - 3;  // un pixel de la dernière image rangée (l'ordre des clés)
    octets[dernier] = char(~octets[dernier]);
    const QString fichier = chemin(QStringLiteral("pixel.img"));
    ecrireTout(fichier, octets);
    const QString abimee = QStringLiteral("é|clé accentuée");
    {
      ui::PaquetImages relu = ui::PaquetImages::lire(fichier);
      QVERIFY(memesPixels(relu.image(QStringLiteral("a")), motif(QSize(7, 3), QImage::Format_RGB32, 1)));
      QVERIFY(relu.image(abimee).isNull());
      QVERIFY(!relu.contient(abimee));
    }
    ui::PaquetImages jamaisDemandee = ui::PaquetImages::lire(fichier);
    jamaisDemandee.ajouter(QStringLiteral("b"), motif(QSize(3, 3), QImage::Format_RGB32, 8));
    const QString recrit = chemin(QStringLiteral("pixel-recrit.img"));
    QVERIFY(jamaisDemandee.ecrire(recrit));
    const ui::PaquetImages relu = ui::PaquetImages::lire(recrit);
    QCOMPARE(relu.taille(), 3);
    QVERIFY(relu.image(abimee).isNull());
    QVERIFY(memesPixels(relu.image(QStringLiteral("fond|800x600")),
                        motif(QSize(40, 30), QImage::Format_ARGB32_Premultiplied, 2)));
    QVERIFY(!relu.image(QStringLiteral("b")).isNull());
  }

  void fichierAbsentLuCommeVide() {
    QCOMPARE(ui::PaquetImages::lire(chemin(QStringLiteral("jamais-ecrit.img"))).taille(), 0);
  }

  // Réécrire le paquet pendant qu'une image lue en partage les pixels : elle reste entière et juste.
  void imageLueSurvitAuRemplacementDuFichier() {
    const QString fichier = chemin(QStringLiteral("remplace.img"));
    const QImage premiere = motif(QSize(20, 20), QImage::Format_RGB32, 5);
    ui::PaquetImages paquet;
    paquet.ajouter(QStringLiteral("x"), premiere);
    QVERIFY(paquet.ecrire(fichier));
    QImage lue = ui::PaquetImages::lire(fichier).image(QStringLiteral("x"));
    ui::PaquetImages nouveau;
    nouveau.ajouter(QStringLiteral("x"), motif(QSize(20, 20), QImage::Format_RGB32, 77));
    QVERIFY(nouveau.ecrire(fichier));
    QVERIFY(memesPixels(lue, premiere));
    QVERIFY(!memesPixels(ui::PaquetImages::lire(fichier).image(QStringLiteral("x")), premiere));
    // Modifiée, l'image lue se détache du fichier sans le toucher.
    lue.setPixelColor(0, 0, Qt::red);
    QVERIFY(!memesPixels(ui::PaquetImages::lire(fichier).image(QStringLiteral("x")), lue));
  }

  void ecritureImpossibleSansDossier() {
    ui::PaquetImages paquet;
    paquet.ajouter(QStringLiteral("x"), motif(QSize(2, 2), QImage::Format_RGB32, 1));
    QVERIFY(!paquet.ecrire(chemin(QStringLiteral("dossier/absent/x.img"))));
    QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("dossier/absent"))));
  }

  void cleSuitLeFichier() {
    const QString source = chemin(QStringLiteral("source.jpg"));
    ecrireTout(source, QByteArray("premier contenu"));
    const QDateTime dateAvant = QDateTime::fromMSecsSinceEpoch(1767268800123);
    const auto dater = [&source](const QDateTime& date) {
      QFile f(source);
      return f.open(QIODevice::ReadWrite) && f.setFileTime(date, QFileDevice::FileModificationTime);
    };
    QVERIFY(dater(dateAvant));
    QVERIFY(ui::cleFichier(chemin(QStringLiteral("inconnu.jpg")), QStringLiteral("10x10")).isEmpty());
    const QString cle = ui::cleFichier(source, QStringLiteral("10x10"));
    QVERIFY(!cle.isEmpty());
    QCOMPARE(ui::cleFichier(source, QStringLiteral("10x10")), cle);
    QVERIFY(ui::cleFichier(source, QStringLiteral("20x10")) != cle);
    // Même longueur, autre contenu, écrit un peu plus tard, puis daté comme l'ancien (une copie qui
    // garde les dates) : la clé change quand même.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ecrireTout(source, QByteArray("second contenu!"));
    QVERIFY(ui::cleFichier(source, QStringLiteral("10x10")) != cle);
    QVERIFY(dater(dateAvant));
    QCOMPARE(QFileInfo(source).lastModified(), dateAvant);
    QVERIFY(ui::cleFichier(source, QStringLiteral("10x10")) != cle);
    // Par un lien, le même fichier.
    const QString lien = chemin(QStringLiteral("lien.jpg"));
    QVERIFY(QFile::link(source, lien));
    QCOMPARE(ui::cleFichier(lien, QStringLiteral("10x10")), ui::cleFichier(source, QStringLiteral("10x10")));
  }
};

QTEST_GUILESS_MAIN(TestCacheImages)
#include "test_cache_images.moc"
