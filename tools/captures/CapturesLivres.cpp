// Captures du livre de magicien : le choix, un livre à moitié plein fait à la main, les écrans de
// sauvegarde et d'ouverture avec trois livres sauvegardés, et un livre généré.
#include "spellbook/LivreOpen.h"
#include "captures/Captures.h"
#include "spellbook/Livre.h"
#include "spellbook/LivreCr.h"
#include "spellbook/LivreSave.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdio>

namespace quelvane::captures {

namespace {

bool choisirEcole(ui::Ecran* livre, const QString& ecole) {
  auto* ecoles = livre->findChild<QListWidget*>(QStringLiteral("LEcole"));
  const auto trouvees = ecoles->findItems(ecole, Qt::MatchExactly);
  if (trouvees.isEmpty()) return false;
  ecoles->setCurrentItem(trouvees.first());  // comme au clavier : la liste des sorts se lit
  return true;
}

// Glisse les premiers sorts de l'école dans le livre jusqu'à environ `pages`.
void remplir(spellbook::Livre* livre, const QString& ecole, int pages) {
  if (!choisirEcole(livre, ecole)) {
    std::fprintf(stderr, "École absente des données : %s\n", qPrintable(ecole));
    return;
  }
  auto* sorts = livre->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  for (int i = 0; i < sorts->topLevelItemCount() && livre->total() < pages; ++i) {
    sorts->setCurrentItem(sorts->topLevelItem(i));
    livre->deposer();
  }
}

// Sauvegarde sous ce nom ; avec `captures`, l'écran est seulement capturé, le nom tapé, puis annulé.
void sauver(ui::Ecran* dessous, const QString& nom, Captures* captures, QWidget* fond) {
  auto* save = qobject_cast<spellbook::LivreSave*>(ui::Ecrans::ouvrir(ui::NomEcran::LivreSave, dessous,
                                                                      ui::Ouverture::ResterDessous));
  if (save == nullptr) return;
  save->findChild<QLineEdit*>(QStringLiteral("TNom"))->setText(nom);
  if (captures) {
    save->tic();
    save->tic();  // l'invite se montre au deuxième battement
    captures->ecrire(fond, QStringLiteral("LivreSave"));
    fermerEcran(save);
    QApplication::processEvents();
    return;
  }
  save->enregistrer();
  QApplication::processEvents();
}

void capturerLivres(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  spellbook::HasardSeme hasard(20261222);
  spellbook::SourceHasard::installer(&hasard);
  auto* choix = qobject_cast<spellbook::LivreCr*>(ui::Ecrans::ouvrir(ui::NomEcran::LivreCr, menu));
  if (choix == nullptr) {
    captures.echec(QStringLiteral("LivreCr n'a pas pu être ouvert"));
    spellbook::SourceHasard::installer(nullptr);
    return;
  }
  choix->choisirFacon(1);
  choix->choisirTaille(0);
  choix->findChild<QLineEdit*>(QStringLiteral("TNivMin"))->setText(QStringLiteral("1"));
  choix->findChild<QLineEdit*>(QStringLiteral("TNivMax"))->setText(QStringLiteral("4"));
  captures.ecrire(&fond, QStringLiteral("LivreCr"));

  // À la main : un livre de 100 pages rempli à moitié.
  choix->choisirFacon(0);
  choix->valider();
  auto* livre = qobject_cast<spellbook::Livre*>(ui::Ecrans::charge(ui::NomEcran::Livre));
  if (livre == nullptr) {
    captures.echec(QStringLiteral("Livre n'a pas pu être ouvert"));
    spellbook::SourceHasard::installer(nullptr);
    return;
  }
  livre->choisirTaille(0);
  remplir(livre, QStringLiteral("Evocation"), 30);
  remplir(livre, QStringLiteral("Illusion"), 50);
  captures.ecrire(&fond, QStringLiteral("Livre"));
  // L'école réservée : son message clignote dans TMsg (il se montre au deuxième battement).
  choisirEcole(livre, QStringLiteral("Haute-Magie"));
  livre->tic();
  livre->tic();
  captures.ecrire(&fond, QStringLiteral("Livre-HauteMagie"));

  // Trois livres sauvegardés, puis l'écran d'ouverture.
  sauver(livre, QStringLiteral("Grimoire d'Elminster"), nullptr, nullptr);
  sauver(livre, QStringLiteral("Livre de voyage"), nullptr, nullptr);
  sauver(livre, QStringLiteral("Écrits de Manshoon"), nullptr, nullptr);
  sauver(livre, QStringLiteral("Grimoire de l'apprenti"), &captures, &fond);
  if (auto* ouverture = spellbook::LivreOpen::ouvrirPour(spellbook::LivreOpen::But::Construire, livre)) {
    auto* liste = ouverture->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    if (liste->topLevelItemCount() > 0) liste->setCurrentItem(liste->topLevelItem(0));
    auto* sauves = qobject_cast<spellbook::EcranLivresSauves*>(ouverture);
    sauves->tic();
    sauves->tic();
    captures.ecrire(&fond, QStringLiteral("LivreOpen"));
    fermerEcran(ouverture);
    QApplication::processEvents();
  }
  fermerEcran(livre);
  QApplication::processEvents();

  // Automatique : 100 pages des niveaux 1 à 4.
  choix->choisirFacon(1);
  choix->choisirTaille(0);
  choix->valider();
  if (auto* resultat = ui::Ecrans::charge(ui::NomEcran::LivreAuto)) {
    captures.ecrire(&fond, QStringLiteral("LivreAuto"));
    fermerEcran(resultat);
    QApplication::processEvents();
  } else {
    captures.echec(QStringLiteral("LivreAuto ne s'est pas ouvert"));
  }
  fermerEcran(choix);
  QApplication::processEvents();
  spellbook::SourceHasard::installer(nullptr);
}

const InscriptionCaptures inscription("3-livres", &capturerLivres,
                                      {&ui::NomEcran::LivreCr, &ui::NomEcran::Livre, &ui::NomEcran::LivreAuto,
                                       &ui::NomEcran::LivreSave, &ui::NomEcran::LivreOpen});

}  // namespace

}  // namespace quelvane::captures
