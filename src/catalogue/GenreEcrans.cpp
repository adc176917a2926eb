/*
 * Maps a kind of spell to the screen names, print sheet name and card kind that go with it, and
 * packs the opening of a card; each choice tests only for Mage, so every other value takes the
 * priest branch.
 */
#include "catalogue/GenreEcrans.h"

namespace quelvane::catalogue {

const ui::NomEcran& nomFiche(GenreSort genre) {
  return genre == GenreSort::Mage ? ui::NomEcran::Mages : ui::NomEcran::Pretres;
}

const ui::NomEcran& nomNavigateur(GenreSort genre) {
  return genre == GenreSort::Mage ? ui::NomEcran::EcolesSorts : ui::NomEcran::SpheresSorts;
}

QString nomFeuilleSort(GenreSort genre) {
  return genre == GenreSort::Mage ? QStringLiteral("MageImp") : QStringLiteral("PrêtreImp");
}

ui::GenreFiche genreFiche(GenreSort genre) {
  return genre == GenreSort::Mage ? ui::GenreFiche::Mage : ui::GenreFiche::Pretre;
}

// The values are given by position, so their order must follow OuvertureFiche.
ui::OuvertureFiche ouvertureSort(GenreSort genre, ui::ModeFiche mode, std::optional<qint64> ligne,
                                 const TextesFiche& textes, ui::Ouverture placement) {
  return ui::OuvertureFiche{genreFiche(genre), mode, ligne, textes, placement};
}

}  // namespace quelvane::catalogue
