// Captures du catalogue des sorts : navigateurs, fiches, feuilles et tables de référence.
#include "captures/Captures.h"
#include "catalogue/EcranTableReference.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/NavigateurSorts.h"
#include "catalogue/logique/RequetesSorts.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

namespace quelvane::captures {

namespace {

// Le catalogue des sorts : chaque navigateur avec une catégorie choisie et sa liste, la fiche d'un vrai
// sort ouverte depuis lui (modification), la fiche en consultation, et les deux feuilles remplies.
void capturerCatalogue(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  using catalogue::GenreSort;
  struct Cas {
    GenreSort genre;
    QString categorie, sort;
    ui::Origine consultation;
  };
  const Cas cas[] = {{GenreSort::Mage, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"), ui::Origine::Livre},
                     {GenreSort::Pretre, QStringLiteral("Soins"), QStringLiteral("Soins des blessures légères"),
                      ui::Origine::Liste}};
  for (const Cas& c : cas) {
    const ui::NomEcran& navigateur = catalogue::nomNavigateur(c.genre);
    const ui::NomEcran& fiche = catalogue::nomFiche(c.genre);
    ui::etat().origine = catalogue::origineNavigateur(c.genre);
    ui::Ecran* ecran = ui::Ecrans::ouvrir(navigateur, menu);
    if (ecran == nullptr) continue;
    auto* categories = ecran->findChild<QListWidget*>(c.genre == GenreSort::Mage ? QStringLiteral("LEcole")
                                                                                  : QStringLiteral("LSphère"));
    auto* sorts = ecran->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const auto trouvees = categories->findItems(c.categorie, Qt::MatchExactly);
    if (trouvees.isEmpty()) {
      std::fprintf(stderr, "Catégorie absente des données : %s\n", qPrintable(c.categorie));
      ecran->fermer();
      continue;
    }
    categories->setCurrentItem(trouvees.first());  // comme au clavier : la liste des sorts se lit
    const auto sortsTrouves = sorts->findItems(c.sort, Qt::MatchExactly, 0);
    if (!sortsTrouves.isEmpty()) {
      sorts->setCurrentItem(sortsTrouves.first());
      sorts->scrollToItem(sortsTrouves.first());
    }
    captures.ecrire(&fond, navigateur.texte() + QStringLiteral("-") + c.categorie);

    ecran->findChild<QToolButton*>(QStringLiteral("COuvrir"))->click();
    if (auto* ouverte = qobject_cast<catalogue::FicheSortEcran*>(ui::Ecrans::charge(fiche))) {
      captures.ecrire(&fond, fiche.texte() + QStringLiteral("-Modif"));
      captures.ecrireFeuille(ouverte->remplirFeuille(), catalogue::nomFeuilleSort(c.genre));
      if (c.genre == GenreSort::Pretre) {
        // La ligne du dieu : un sort dont la case du dieu est vide l'imprime, vide.
        const QString dieu = ouverte->texte(catalogue::kBoiteDieu);
        ouverte->formulaire().fixerTexte(catalogue::kBoiteDieu, QString());
        captures.ecrireFeuille(ouverte->remplirFeuille(), catalogue::nomFeuilleSort(c.genre) + QStringLiteral("-Dieu"));
        ouverte->formulaire().fixerTexte(catalogue::kBoiteDieu, dieu);
      }
      ouverte->fermer();  // remontre le navigateur, tel qu'il était
      QApplication::processEvents();
    }
    captures.ecrire(&fond, navigateur + QStringLiteral("-Retour"));

    // La consultation, comme le livre ou la liste l'ouvrent : ils restent dessous.
    ecran->fermer();
    QApplication::processEvents();
    ui::etat().origine = c.consultation;
    try {
      data::Jeu ligne = catalogue::trouverSortListe(ui::etat().donnees.baseSorts(), c.genre, c.sort, c.categorie);
      if (auto* vue = ui::Ecrans::obtenir<catalogue::FicheSortEcran>(fiche); vue && !ligne.vide()) {
        vue->remplir(catalogue::textesDepuisLigne(ligne, c.genre));
        vue->fixerLigne(ligne.rowid());
        if (c.genre == GenreSort::Pretre)
          vue->montrerDieu(catalogue::dieuAffiche(ligne.texte(QStringLiteral("Dieux"))));
        vue->ouvrirDepuis(menu, ui::Ouverture::ResterDessous);
        captures.ecrire(&fond, fiche.texte() + QStringLiteral("-") + ui::texteOrigine(c.consultation));
        vue->fermer();
        QApplication::processEvents();
      }
    } catch (const data::ErreurBase& e) {
      std::fprintf(stderr, "Sort introuvable : %s\n", qPrintable(e.texte()));
    }
  }
  // `Prêtres` comme la divinité l'ouvre : boîtes vides, sauf celle du dieu qui reprend DieuCourant.
  ui::etat().origine = ui::Origine::Dieux;
  ui::etat().dieuCourant = QStringLiteral("Mystra");
  if (auto* vue = ui::Ecrans::obtenir<catalogue::FicheSortEcran>(catalogue::nomFiche(GenreSort::Pretre))) {
    vue->ouvrirDepuis(menu, ui::Ouverture::ResterDessous);
    captures.ecrire(&fond, catalogue::nomFiche(GenreSort::Pretre).texte() + QStringLiteral("-Dieux"));
    vue->fermer();
    QApplication::processEvents();
  }
  ui::etat().dieuCourant.clear();

  // Les feuilles des tables de référence.
  using catalogue::EcranTableReference;
  for (auto genre : {EcranTableReference::Genre::CoutMage, EcranTableReference::Genre::CoutPretre,
                     EcranTableReference::Genre::Entropiste}) {
    auto* table = ui::Ecrans::obtenir<EcranTableReference>(EcranTableReference::nomEcran(genre));
    if (table == nullptr) continue;
    captures.ecrireFeuille(table->feuille(), EcranTableReference::nomFeuille(genre));
    table->fermer();
    QApplication::processEvents();
  }
}

const InscriptionCaptures inscription("2-catalogue", &capturerCatalogue,
                                      {&ui::NomEcran::Mages, &ui::NomEcran::Pretres});

}  // namespace

}  // namespace quelvane::captures
