// Captures des textes longs : une fiche de sort dont la portée, la durée, la zone et les composantes
// dépassent leurs boîtes, à l'écran (bulles) et sur sa feuille, où ces textes reviennent à la ligne.
#include "catalogue/GenreEcrans.h"
#include "ui/OuvertureFiche.h"
#include "captures/Captures.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/logique/RequetesSorts.h"
#include "ui/Etat.h"

#include <QApplication>

namespace quelvane::captures {

namespace {

// Opens a mage spell sheet in consultation mode with texts supplied here instead of a chosen
// spell, several of them far longer than usual. The same open sheet yields two images: the frame
// on screen, then the printed page. Both are taken before the sheet is closed.
void capturerTextesLongs(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  using catalogue::GenreSort;
  // Consultation : seule la boîte de retour.
  const catalogue::TextesFiche textes{
      {QStringLiteral("TSort"), QStringLiteral("Texte long : portée, durée, zone et composantes")},
      {QStringLiteral("TNiveau"), QStringLiteral("5")},
      {QStringLiteral("TEcole"), QStringLiteral("Evocation")},
      {QStringLiteral("TPortée"), QStringLiteral("10 m + 1 m/niveau, ou le double sous la pleine lune")},
      {QStringLiteral("TDurée"), QStringLiteral("1 round/niveau, puis 1 tour par point de Constitution "
                                                "au-delà de 15, tant que le lanceur reste concentré")},
      {QStringLiteral("TZone"), QStringLiteral("Cube de 3 m de côté par niveau, jusqu'à 30 m au plus")},
      {QStringLiteral("TEléments"), QStringLiteral("V, S, M")},
      {QStringLiteral("TComposantes"),
       QStringLiteral("Une pincée de poussière de diamant d'au moins 500 po, une plume de phénix, trois gouttes "
                      "d'eau d'une source sacrée, un fil d'argent long d'un empan, et le symbole que le lanceur "
                      "porte depuis son apprentissage ; tout est consumé par le sort, sauf le symbole, qui revient "
                      "noirci.\nLe tout dans une bourse de cuir.")},
  };
  // The texts are keyed by field name, so a renamed field on the sheet must be renamed in the list
  // above too.
  auto* fiche = ui::EcranFiche::ouvrir<catalogue::FicheSortEcran>(
      catalogue::nomFiche(GenreSort::Mage), menu,
      catalogue::ouvertureSort(GenreSort::Mage, ui::ModeFiche::Consultation, std::nullopt, textes,
                               ui::Ouverture::ResterDessous));
  // Only this step stops; echec records the failure and the remaining steps still run.
  if (fiche == nullptr) {
    captures.echec(QStringLiteral("la fiche des sorts de magiciens ne s'ouvre pas"));
    return;
  }
  captures.ecrire(&fond, QStringLiteral("Mages-TextesLongs"));
  // The page comes from the open sheet itself, so this must precede the closing. Unlike ecrire,
  // ecrireFeuille does not check that windows fit the frame.
  captures.ecrireFeuille(fiche->remplirFeuille(), QStringLiteral("MageImp-TextesLongs"));
  fermerEcran(fiche);
  QApplication::processEvents();
}

// No screen is declared, so this step does not take the mage sheet out of the general pass in
// main, which runs before the steps.
const InscriptionCaptures inscription("2-catalogue-textes-longs", &capturerTextesLongs);

}  // namespace

}  // namespace quelvane::captures
