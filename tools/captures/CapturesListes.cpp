// Captures de la liste du prêtre : `Liste` pour un clerc de Tyr (divinité loyale choisie), pour
// « Clerc (Aide au Joueur) » avec des sphères glissées, le choix du spécialiste `ListeSpéc` et les
// sorts d'une sphère `ListeSorts`.
#include "captures/Captures.h"
#include "priestlist/EditeurSpheres.h"
#include "priestlist/Liste.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace quelvane::captures {

namespace {

bool choisir(QTreeWidget* vue, const QString& texte) {
  const auto trouves = vue->findItems(texte, Qt::MatchExactly, 0);
  if (trouves.isEmpty()) return false;
  vue->setCurrentItem(trouves.first());
  vue->scrollToItem(trouves.first());
  return true;
}

void capturerListes(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  auto* liste = qobject_cast<priestlist::Liste*>(ui::Ecrans::ouvrir(ui::NomEcran::Liste, menu));
  if (liste == nullptr) {
    captures.echec(QStringLiteral("Écran Liste absent"));
    return;
  }
  auto* dieux = liste->findChild<QTreeWidget*>(QStringLiteral("ListView3"));
  auto* types = liste->findChild<QListWidget*>(QStringLiteral("LPrêtre"));
  auto selectionnerType = [&](const QString& type) {
    const auto trouves = types->findItems(type, Qt::MatchExactly);
    if (!trouves.isEmpty()) types->setCurrentItem(trouves.first());
    liste->choisirType(type);
  };
  priestlist::EditeurSpheres* editeur = liste->editeur();

  // Un clerc de Tyr, Loyal Bon : « Loi » arrive dans les majeures.
  selectionnerType(QStringLiteral("Clerc"));
  if (!choisir(dieux, QStringLiteral("Tyr"))) captures.echec(QStringLiteral("Tyr n'est pas offert au clerc"));
  liste->choisirDieu();
  editeur->majeures()->scrollToBottom();  // « Loi », venue de l'alignement, au bout des majeures
  captures.ecrire(&fond, QStringLiteral("Liste-Clerc-Tyr"));

  // L'éditeur ouvert : quelques sphères glissées dans les deux listes.
  selectionnerType(QStringLiteral("Clerc (Aide au Joueur)"));
  for (const char* s : {"Générale", "Soins", "Protection", "Divination"})
    if (choisir(editeur->disponibles(), QString::fromUtf8(s))) editeur->deposer(editeur->majeures());
  for (const char* s : {"Combat", "Elémentaire"})
    if (choisir(editeur->disponibles(), QString::fromUtf8(s))) editeur->deposer(editeur->mineures());
  choisir(editeur->disponibles(), QStringLiteral("Soins"));
  captures.ecrire(&fond, QStringLiteral("Liste-ClercAideAuJoueur"));

  // Les sorts de la sphère choisie.
  liste->voirSphere();
  captures.ecrire(&fond, QStringLiteral("ListeSorts"));
  fermerEcran(ui::Ecrans::charge(ui::NomEcran::ListeSorts));

  // Le choix du spécialiste d'une divinité qui en a.
  selectionnerType(QStringLiteral("Prêtre Spécialiste"));
  if (!choisir(dieux, QStringLiteral("Lathandre"))) captures.echec(QStringLiteral("Lathandre absent"));
  liste->choisirDieu();
  if (auto* choix = ui::Ecrans::charge(ui::NomEcran::ListeSpec)) {
    if (auto* vue = choix->findChild<QTreeWidget*>(QStringLiteral("ListView1")); vue && vue->topLevelItemCount() > 0)
      vue->setCurrentItem(vue->topLevelItem(0));
    captures.ecrire(&fond, QStringLiteral("ListeSpéc"));
    fermerEcran(choix);
  } else {
    captures.echec(QStringLiteral("ListeSpéc ne s'est pas ouvert"));
  }
  fermerEcran(liste);
}

const InscriptionCaptures inscription("4-listes", &capturerListes,
                                      {&ui::NomEcran::Liste, &ui::NomEcran::ListeSpec, &ui::NomEcran::ListeSorts});

}  // namespace

}  // namespace quelvane::captures
