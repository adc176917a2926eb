// Fabrique les médias du programme, tous dessinés ou synthétisés ici (rien n'est pris ailleurs) :
// les fonds du cadre Images/Autres/T800x600.jpg et T1024x768.jpg, et le clic START.wav.
// Le hasard est un générateur à nous, graine fixe : deux passages donnent les mêmes fichiers.
// Usage : fabriquer_medias <dossier assets>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Générateur congruentiel 64 bits : std::*_distribution varie d'une bibliothèque à l'autre.
class Hasard {
 public:
  explicit Hasard(std::uint64_t graine) : etat_(graine) {}
  double reel() {  // [0, 1)
    // The unsigned product wraps modulo 2^64 by language rule, so the sequence depends on nothing
    // but the seed. Each call moves the state one step.
    etat_ = etat_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the top 53 bits, since the low bits of such a generator repeat quickly, and divides by
    // 2^53. A double holds every result exactly, and the largest stays just under 1.
    return static_cast<double>(etat_ >> 11) / 9007199254740992.0;
  }
  double entre(double a, double b) { return a + (b - a) * reel(); }

 private:
  std::uint64_t etat_;
};

// Ligne de crête par déplacement du point milieu, en hauteurs relatives (0 en bas, 1 en haut).
std::vector<double> crete(Hasard& hasard, int points, double base, double amplitude, double rugosite) {
  // points must be a power of two plus one, as with 129 or 65, so that halving the step lands on
  // every index. The generator comes by reference, so each ridge uses up draws and changes what is
  // drawn after it.
  std::vector<double> h(static_cast<std::size_t>(points), base);
  h.front() = base + hasard.entre(-amplitude, amplitude) / 2;
  h.back() = base + hasard.entre(-amplitude, amplitude) / 2;
  // With 129 points, the first pass sets index 64 from 0 and 128, the next sets 32 and 96, and the
  // last, at step 2, fills the odd indices. Both neighbours are therefore already computed when a
  // midpoint reads them.
  for (int pas = points - 1; pas > 1; pas /= 2) {
    for (int i = pas / 2; i < points - 1; i += pas) {
      const int g = i - pas / 2, d = std::min(i + pas / 2, points - 1);
      h[static_cast<std::size_t>(i)] =
          (h[static_cast<std::size_t>(g)] + h[static_cast<std::size_t>(d)]) / 2 + hasard.entre(-amplitude, amplitude);
    }
    // Finer levels move less: 0.12 with a roughness of 0.55 gives 0.066, then 0.0363. Heights are
    // not clamped to 0..1.
    amplitude *= rugosite;
  }
  return h;
}

// Fills the area between the ridge and the bottom edge. h needs at least two points, because the
// horizontal step divides by size minus one. Painter y grows downwards, hence 1 - h: a height of
// 0.42 on 600 pixels lands at y = 348.
void dessinerMontagnes(QPainter& p, const QSizeF& taille, const std::vector<double>& h, const QColor& haut,
                       const QColor& bas) {
  QPainterPath chemin;
  chemin.moveTo(0, taille.height());
  const double pas = taille.width() / static_cast<double>(h.size() - 1);
  for (std::size_t i = 0; i < h.size(); ++i)
    chemin.lineTo(static_cast<double>(i) * pas, taille.height() * (1.0 - h[i]));
  chemin.lineTo(taille.width(), taille.height());
  chemin.closeSubpath();
  QLinearGradient degrade(0, taille.height() * 0.3, 0, taille.height());
  degrade.setColorAt(0, haut);
  degrade.setColorAt(1, bas);
  p.fillPath(chemin, degrade);
}

// Donjon en ombre chinoise sur un piton, une fenêtre éclairée.
void dessinerDonjon(QPainter& p, double x, double sol, double e) {
  const QColor ombre(8, 5, 10);
  QPainterPath tour;
  tour.setFillRule(Qt::WindingFill);  // les créneaux recouvrent les murs sans les trouer
  tour.addRect(x - 18 * e, sol - 150 * e, 36 * e, 150 * e);
  tour.addRect(x - 60 * e, sol - 80 * e, 120 * e, 80 * e);
  tour.addRect(x + 34 * e, sol - 112 * e, 22 * e, 112 * e);
  // The merlons start 10 units above the wall top and are 12 high, so they bite 2 units into it
  // and leave no seam. The three on the tower overlap in the same way.
  for (int i = 0; i < 5; ++i) tour.addRect(x - 60 * e + i * 26 * e, sol - 90 * e, 14 * e, 12 * e);
  for (int i = 0; i < 3; ++i) tour.addRect(x - 22 * e + i * 16 * e, sol - 160 * e, 10 * e, 12 * e);
  QPainterPath fleche;
  fleche.moveTo(x + 30 * e, sol - 112 * e);
  fleche.lineTo(x + 45 * e, sol - 150 * e);
  fleche.lineTo(x + 60 * e, sol - 112 * e);
  fleche.closeSubpath();
  // Merging the spire first lets the whole silhouette be filled in one go, with no antialiased
  // line where the parts meet.
  p.fillPath(tour.united(fleche), ombre);
  QRadialGradient lueur(QPointF(x, sol - 120 * e), 14 * e);
  lueur.setColorAt(0, QColor(255, 190, 90, 200));
  lueur.setColorAt(1, QColor(255, 120, 40, 0));
  // The square just encloses the glow's circle, whose rim is fully transparent, so no edge shows.
  // The window is painted afterwards to stay sharp on top.
  p.fillRect(QRectF(x - 14 * e, sol - 134 * e, 28 * e, 28 * e), lueur);
  p.fillRect(QRectF(x - 3 * e, sol - 126 * e, 6 * e, 11 * e), QColor(255, 200, 110));
}

// Paints from back to front, each layer covering the previous ones. The number of draws does not
// depend on the size, so both formats get the same stars and ridges; adding or moving a draw
// changes everything after it.
QImage dessinerFond(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF t(largeur, hauteur);
  const double e = hauteur / 768.0;  // même composition à toutes les tailles
  Hasard hasard(0x5175656C76616E65ULL);

  QLinearGradient ciel(0, 0, 0, hauteur);
  ciel.setColorAt(0.0, QColor(4, 3, 14));
  ciel.setColorAt(0.45, QColor(28, 14, 44));
  ciel.setColorAt(0.72, QColor(86, 32, 30));
  ciel.setColorAt(1.0, QColor(40, 12, 8));
  // A new QImage has undefined pixels; this opaque fill sets them all before anything is blended
  // over them.
  p.fillRect(image.rect(), ciel);

  for (int i = 0; i < 420; ++i) {
    const double x = hasard.reel() * largeur, y = hasard.reel() * hauteur * 0.62;
    const double eclat = hasard.reel();
    // Stars fade towards the horizon: the brightest reaches 255 at the top, but only about 108 at
    // the lower limit of 0.62 of the height.
    const int a = static_cast<int>(90 + 165 * eclat * (1.0 - y / (hauteur * 0.7)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 230, std::clamp(a, 0, 255)));
    const double r = (eclat > 0.93 ? 1.6 : 0.8) * e;
    p.drawEllipse(QPointF(x, y), r, r);
  }

  const QPointF lune(largeur * 0.78, hauteur * 0.18);
  QRadialGradient halo(lune, 150 * e);
  halo.setColorAt(0, QColor(255, 240, 200, 90));
  halo.setColorAt(1, QColor(255, 240, 200, 0));
  // The halo has no outline because the NoPen set in the star loop still applies.
  p.setBrush(halo);
  p.drawEllipse(lune, 150 * e, 150 * e);
  QPainterPath disque, ombre;  // croissant : le disque moins un disque décalé
  disque.addEllipse(lune, 38 * e, 38 * e);
  ombre.addEllipse(lune + QPointF(16 * e, -8 * e), 34 * e, 34 * e);
  p.fillPath(disque.subtracted(ombre), QColor(246, 236, 205));

  dessinerMontagnes(p, t, crete(hasard, 129, 0.42, 0.12, 0.55), QColor(52, 30, 60), QColor(30, 16, 30));
  // Kept in a variable because the keep's ground level is read from this same ridge.
  const auto moyennes = crete(hasard, 129, 0.30, 0.10, 0.58);
  dessinerMontagnes(p, t, moyennes, QColor(34, 18, 30), QColor(18, 9, 14));
  const double xDonjon = largeur * 0.27;
  // 128 is the ridge's point count minus one and must follow it. 0.27 * 128 = 34.56 rounds to 35,
  // close to xDonjon. The extra 6 * e below sinks the base into the slope.
  const std::size_t iDonjon = static_cast<std::size_t>(std::lround(0.27 * 128));
  dessinerDonjon(p, xDonjon, hauteur * (1.0 - moyennes[iDonjon]) + 6 * e, e);

  QLinearGradient brume(0, hauteur * 0.62, 0, hauteur * 0.85);
  brume.setColorAt(0, QColor(120, 60, 50, 0));
  brume.setColorAt(0.5, QColor(120, 60, 50, 60));
  brume.setColorAt(1, QColor(120, 60, 50, 0));
  // The gradient is transparent at both ends and stays so beyond them, so filling the whole image
  // tints only the band. Coming before the last ridge, the mist veils the keep but not the
  // foreground.
  p.fillRect(image.rect(), brume);
  dessinerMontagnes(p, t, crete(hasard, 65, 0.14, 0.07, 0.6), QColor(14, 7, 8), QColor(6, 3, 4));

  // In a 4:3 image the corners lie at about 0.83 of this radius, so they darken to an alpha near
  // 99, not the full 170.
  QRadialGradient vignette(QPointF(largeur / 2.0, hauteur / 2.0), largeur * 0.75);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
  p.fillRect(image.rect(), vignette);
  return image;
}

// Clic court : un souffle de bruit très amorti et une note aiguë qui meurt en quelques millisecondes.
QByteArray synthetiserClic() {
  constexpr int frequence = 44100;
  // Integer arithmetic: 1543 samples for 35 ms.
  constexpr int echantillons = frequence * 35 / 1000;
  Hasard hasard(0x436C6963ULL);
  QByteArray pcm;
  double precedent = 0;
  for (int i = 0; i < echantillons; ++i) {
    const double t = static_cast<double>(i) / frequence;
    const double bruit = hasard.entre(-1, 1);
    const double aigu = bruit - precedent;  // passe-haut du premier ordre : un clic sec, pas un souffle
    precedent = bruit;
    double v = 0.55 * aigu * std::exp(-t / 0.0018) + 0.45 * std::sin(2 * M_PI * 1900 * t) * std::exp(-t / 0.0055);
    // Falls below 1 over the last 3 ms, about 132 samples, and brings the signal almost to zero.
    const double reste = static_cast<double>(echantillons - i) / (frequence * 0.003);
    if (reste < 1) v *= reste;  // fin sans claquement
    // The noise difference can approach 2 in magnitude, so the sum may exceed 1; clamping before
    // scaling keeps the value within 16 bits.
    const auto s = static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 26000));
    const qint16 le = qToLittleEndian(s);
    pcm.append(reinterpret_cast<const char*>(&le), 2);
  }
  auto mot32 = [](quint32 v) {
    const quint32 le = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&le), 4);
  };
  auto mot16 = [](quint16 v) {
    const quint16 le = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&le), 2);
  };
  QByteArray wav;
  // 36 counts what follows the size field besides the samples: 4 bytes for WAVE, 24 for the fmt
  // block and 8 for the data header.
  wav += "RIFF" + mot32(static_cast<quint32>(36 + pcm.size())) + "WAVE";
  // In order: block size 16, PCM, one channel, sample rate, bytes per second, bytes per sample
  // frame, bits per sample. The two byte figures must follow any change of channels or depth.
  wav += "fmt " + mot32(16) + mot16(1) + mot16(1) + mot32(frequence) + mot32(frequence * 2) + mot16(2) + mot16(16);
  wav += "data" + mot32(static_cast<quint32>(pcm.size())) + pcm;
  return wav;
}

bool ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichier.write(contenu) != contenu.size()) {
    std::fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, which picks its platform on construction; offscreen lets the
  // tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // Tested after construction because Qt removes the options it recognises from argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "Usage : fabriquer_medias <dossier assets>\n");
    return 2;
  }
  const QDir assets(QString::fromLocal8Bit(argv[1]));
  if (!assets.mkpath(QStringLiteral("images/Autres")) || !assets.mkpath(QStringLiteral("son"))) return 1;
  for (const QSize taille : {QSize(800, 600), QSize(1024, 768)}) {
    const QString chemin = assets.filePath(
        QStringLiteral("images/Autres/T%1x%2.jpg").arg(taille.width()).arg(taille.height()));
    if (!dessinerFond(taille.width(), taille.height()).save(chemin, "JPG", 88)) {
      std::fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
      return 1;
    }
  }
  return ecrire(assets.filePath(QStringLiteral("son/START.wav")), synthetiserClic()) ? 0 : 1;
}
