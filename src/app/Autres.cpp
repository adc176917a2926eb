#include "app/Autres.h"

#include "app/Etat.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quelvane::app {

namespace {
const QString kBulleRetour = QStringLiteral("Retour Menu Précédent");
}

Autres::Autres() : MenuEcran(QStringLiteral("Autres"), QStringLiteral("Autres Documents")) {
  using ui::Image;
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Autres Documents"), this));
  auto vers = [this](const QString& ecran) { return [this, ecran] { ouvrirEcran(ecran); }; };
  EntreeMenu retour{QStringLiteral("Retour"), Image::Retour, QStringLiteral("Retour"), [this] { fermer(); }, {}};
  colonne->addWidget(panneauMenu({
      {QStringLiteral("BDieux"), Image::Dieux, QStringLiteral("Dieux"),
       [this] {
         etat().origine = QStringLiteral("Dieux");
         ouvrirEcran(QStringLiteral("ChoixDieux"));
       },
       QStringLiteral("ChoixDieux")},
      {QStringLiteral("VarEntro"), Image::Entropiste, QStringLiteral("Variation du niveau d'un entropiste"),
       vers(QStringLiteral("Entropiste")), QStringLiteral("Entropiste")},
      {QStringLiteral("CoûtsMage"), Image::CoutsMage, QStringLiteral("Coûts des Sorts de Magiciens"),
       vers(QStringLiteral("CoûtMage")), QStringLiteral("CoûtMage")},
      {QStringLiteral("CoûtsPrêtre"), Image::CoutsPretre, QStringLiteral("Coût des Sorts de Prêtres"),
       vers(QStringLiteral("CoûtPrêtre")), QStringLiteral("CoûtPrêtre")},
      {QStringLiteral("Paramètre"), Image::Parametres, QStringLiteral("Paramètres"), vers(QStringLiteral("Paramètres")),
       QStringLiteral("Paramètres")},
      retour,
  }));
  findChild<QWidget*>(QStringLiteral("Retour"))->setToolTip(kBulleRetour);
}

Parametres::Parametres() : MenuEcran(QStringLiteral("Paramètres"), QStringLiteral("Paramètres")) {
  using ui::Image;
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(14, 10, 14, 14);
  colonne->setSpacing(10);
  colonne->addWidget(ui::style::titre(QStringLiteral("Paramètres"), this));
  auto vers = [this](const QString& ecran) { return [this, ecran] { ouvrirEcran(ecran); }; };
  EntreeMenu retour{QStringLiteral("CRetour"), Image::Retour, QStringLiteral("Retour"), [this] { fermer(); }, {}};
  colonne->addWidget(panneauMenu({
      {QStringLiteral("CSpéc"), Image::Specialistes, QStringLiteral("Prêtres Spécialistes"),
       vers(QStringLiteral("PSpécialListe")), QStringLiteral("PSpécialListe")},
      {QStringLiteral("CLanceur"), Image::Lanceurs, QStringLiteral("Autres Lanceurs de Sorts cléricaux"),
       vers(QStringLiteral("LanceurListe")), QStringLiteral("LanceurListe")},
      retour,
  }));
  findChild<QWidget*>(QStringLiteral("CRetour"))->setToolTip(kBulleRetour);
}

}  // namespace quelvane::app
