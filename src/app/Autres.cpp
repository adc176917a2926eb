#include "app/Autres.h"

#include "ui/Etat.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quelvane::app {

namespace {
const QString kBulleRetour = QStringLiteral("Retour Menu Précédent");
}

Autres::Autres() : MenuEcran(ui::NomEcran::Autres, QStringLiteral("Autres Documents")) {
  using ui::Image;
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Autres Documents"), this));
  auto vers = [this](const ui::NomEcran& ecran) { return [this, &ecran] { ouvrirEcran(ecran); }; };
  EntreeMenu retour{QStringLiteral("Retour"), Image::Retour, QStringLiteral("Retour"), [this] { fermer(); }, nullptr};
  colonne->addWidget(panneauMenu({
      {QStringLiteral("BDieux"), Image::Dieux, QStringLiteral("Dieux"),
       vers(ui::NomEcran::ChoixDieux),
       &ui::NomEcran::ChoixDieux},
      {QStringLiteral("VarEntro"), Image::Entropiste, QStringLiteral("Variation du niveau d'un entropiste"),
       vers(ui::NomEcran::Entropiste), &ui::NomEcran::Entropiste},
      {QStringLiteral("CoûtsMage"), Image::CoutsMage, QStringLiteral("Coûts des Sorts de Magiciens"),
       vers(ui::NomEcran::CoutMage), &ui::NomEcran::CoutMage},
      {QStringLiteral("CoûtsPrêtre"), Image::CoutsPretre, QStringLiteral("Coût des Sorts de Prêtres"),
       vers(ui::NomEcran::CoutPretre), &ui::NomEcran::CoutPretre},
      {QStringLiteral("Paramètre"), Image::Parametres, QStringLiteral("Paramètres"), vers(ui::NomEcran::Parametres),
       &ui::NomEcran::Parametres},
      retour,
  }));
  findChild<QWidget*>(QStringLiteral("Retour"))->setToolTip(kBulleRetour);
}

Parametres::Parametres() : MenuEcran(ui::NomEcran::Parametres, QStringLiteral("Paramètres")) {
  using ui::Image;
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Paramètres"), this));
  auto vers = [this](const ui::NomEcran& ecran) { return [this, &ecran] { ouvrirEcran(ecran); }; };
  EntreeMenu retour{QStringLiteral("CRetour"), Image::Retour, QStringLiteral("Retour"), [this] { fermer(); }, nullptr};
  colonne->addWidget(panneauMenu({
      {QStringLiteral("CSpéc"), Image::Specialistes, QStringLiteral("Prêtres Spécialistes"),
       vers(ui::NomEcran::PSpecialListe), &ui::NomEcran::PSpecialListe},
      {QStringLiteral("CLanceur"), Image::Lanceurs, QStringLiteral("Autres Lanceurs de Sorts cléricaux"),
       vers(ui::NomEcran::LanceurListe), &ui::NomEcran::LanceurListe},
      {QStringLiteral("CRègles"), Image::Parametres, QStringLiteral("Règles de la Campagne"),
       vers(ui::NomEcran::ReglesCampagne), &ui::NomEcran::ReglesCampagne},
      retour,
  }));
  findChild<QWidget*>(QStringLiteral("CRetour"))->setToolTip(kBulleRetour);
}

}  // namespace quelvane::app
