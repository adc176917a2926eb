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

ui::Origine origineNavigateur(GenreSort genre) {
  return genre == GenreSort::Mage ? ui::Origine::Mage : ui::Origine::Pretre;
}

bool actionsPermises(GenreSort genre, ui::Origine origine) {
  if (genre == GenreSort::Mage) return origine != ui::Origine::Livre;
  return origine == origineNavigateur(genre);
}

bool retourAuNavigateur(GenreSort genre, ui::Origine origine) { return origine == origineNavigateur(genre); }

}  // namespace quelvane::catalogue
