// Captures du catalogue des sorts : navigateurs, fiches, feuilles et tables de référence.
#include "catalogue/GenreEcrans.h"
#include "ui/OuvertureFiche.h"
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
    QString consultation;  // l'ouvreur en consultation, pour le nom de la capture
  };
  const Cas cas[] = {{GenreSort::Mage, QStringLiteral("Evocation"), QStringLiteral("Boule de feu"), QStringLiteral("Livre")},
                     {GenreSort::Pretre, QStringLiteral("Soins"), QStringLiteral("Soins des blessures légères"),
                      QStringLiteral("Liste")}};
  for (const Cas& c : cas) {
    const ui::NomEcran& navigateur = catalogue::nomNavigateur(c.genre);
    const ui::NomEcran& fiche = catalogue::nomFiche(c.genre);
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
    try {
      data::Enregistrements ligne = catalogue::trouverSortListe(ui::etat().donnees.baseSorts(), c.genre, c.sort, c.categorie);
      if (ligne.vide()) continue;
      ligne.premier();
      if (auto* vue = ui::EcranFiche::ouvrir(
              fiche, menu,
              catalogue::ouvertureSort(c.genre, ui::ModeFiche::Consultation, ligne.rowid(),
                                       catalogue::textesDepuisLigne(ligne, c.genre), ui::Ouverture::ResterDessous))) {
        captures.ecrire(&fond, fiche.texte() + QStringLiteral("-") + c.consultation);
        vue->fermer();
        QApplication::processEvents();
      }
    } catch (const data::ErreurBase& e) {
      std::fprintf(stderr, "Sort introuvable : %s\n", qPrintable(e.texte()));
    }
  }
  // `Prêtres` comme la divinité l'ouvre : boîtes vides, sauf celle du dieu qui reçoit la divinité.
  if (auto* vue = ui::EcranFiche::ouvrir(catalogue::nomFiche(GenreSort::Pretre), menu,
                                         {ui::GenreFiche::Pretre, ui::ModeFiche::Ajout, std::nullopt,
                                          {{catalogue::kBoiteDieu, QStringLiteral("Mystra")}},
                                          ui::Ouverture::ResterDessous})) {
    captures.ecrire(&fond, catalogue::nomFiche(GenreSort::Pretre).texte() + QStringLiteral("-Dieux"));
    vue->fermer();
    QApplication::processEvents();
  }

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
