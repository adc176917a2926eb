#include "app/Demarrage.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/Etat.h"
#include "app/Ouverture.h"
#include "ui/Bureau.h"
#include "ui/ImageCliquable.h"
#include "ui/Services.h"

#include <QHBoxLayout>
#include <optional>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace quelvane::app {

namespace {

QLabel* decoration(const QString& nom, ui::Image image, int cote, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setPixmap(ui::pixmap(image, QSize(cote, cote)));
  l->setFixedSize(cote, cote);
  return l;
}

// Filet plein d'une couleur, de la taille donnée.
QWidget* filet(QWidget* parent, const QColor& couleur, int largeur, int epaisseur) {
  auto* f = new QWidget(parent);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, couleur);
  f->setPalette(p);
  f->setAutoFillBackground(true);
  if (largeur > 0)
    f->setFixedSize(largeur, epaisseur);
  else
    f->setFixedHeight(epaisseur);
  return f;
}

QLabel* motRouge(const QString& texte, QWidget* parent) {
  QLabel* l = ui::style::titre(texte, parent, 15);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

Demarrage::Demarrage() : MenuEcran(ui::NomEcran::Demarrage, QStringLiteral("Menu Principal")) {
  // Les bases s'ouvrent pendant que le menu se compose ; son chargement les reprend.
  avancerOuvertureBases();
  using ui::Image;
  auto* colonne = new QVBoxLayout(this);
  // Serré pour tenir sous la barre de titre et les bords d'une fenêtre sur un écran de 800 x 600.
  colonne->setContentsMargins(14, 6, 14, 6);
  colonne->setSpacing(5);

  auto* entete = new QHBoxLayout;
  entete->addWidget(decoration(QStringLiteral("Image1"), Image::DecoDragon, 56, this));
  entete->addWidget(decoration(QStringLiteral("Image2"), Image::DecoEpees, 44, this), 0, Qt::AlignBottom);
  entete->addStretch();
  QLabel* nom = ui::style::legende(QStringLiteral("Quelvane"), this, 30);
  nom->setObjectName(QStringLiteral("LTitre"));
  entete->addWidget(nom);
  entete->addStretch();
  entete->addWidget(decoration(QStringLiteral("Image3"), Image::DecoDragonMiroir, 56, this));
  colonne->addLayout(entete);
  colonne->addWidget(filet(this, ui::style::kJauneClair, 0, 1));

  auto* jeu = new QHBoxLayout;
  jeu->setSpacing(12);
  jeu->addStretch();
  jeu->addWidget(motRouge(QStringLiteral("Advanced"), this));
  jeu->addWidget(motRouge(QStringLiteral("Dungeons"), this));
  jeu->addWidget(motRouge(QStringLiteral("&"), this));
  jeu->addWidget(motRouge(QStringLiteral("Dragons"), this));
  jeu->addStretch();
  colonne->addLayout(jeu);
  colonne->addWidget(filet(this, ui::style::kRougeTitre, 170, 4), 0, Qt::AlignHCenter);
  colonne->addSpacing(2);

  EntreeMenu quitter{QStringLiteral("Quitter"), Image::Quitter, QStringLiteral("Quitter"), [this] { fermer(); }, nullptr};
  quitter.police = ui::style::police(ui::style::kNosferatu, 18, true);
  colonne->addWidget(panneauMenu({
      entreeVers(QStringLiteral("SortsMage"), Image::SortsMage, QStringLiteral("Modifications Sorts de Magiciens"),
                 ui::NomEcran::EcolesSorts),
      entreeVers(QStringLiteral("SortsPrêtre"), Image::SortsPretre, QStringLiteral("Modifications Sorts de Prêtres"),
                 ui::NomEcran::SpheresSorts),
      entreeVers(QStringLiteral("LivreMage"), Image::LivreMage, QStringLiteral("Création d'un Livre de Magicien"),
                 ui::NomEcran::LivreCr),
      entreeVers(QStringLiteral("ListePrêtre"), Image::ListePretre, QStringLiteral("Liste des Sorts d'un Prêtre"),
                 ui::NomEcran::Liste),
      entreeVers(QStringLiteral("Autre"), Image::Autres, QStringLiteral("Autres Documents"), ui::NomEcran::Autres),
      quitter,
  }));

  auto* pied = new QHBoxLayout;
  // Un bouton du pied et sa légende cliquable, grisés tant que leur écran n'est pas inscrit.
  auto auPied = [&](const QString& bouton, const QString& legende, Image image, const QString& bulle,
                    const ui::NomEcran& ecran, int avant) {
    QToolButton* b = boutonImage(bouton, image, bulle, vers(ecran));
    QLabel* l = ui::style::legende(legende, this, 11);
    l->setObjectName(QStringLiteral("L") + bouton.mid(bouton.startsWith(u'C') ? 1 : 0));
    const bool connu = ui::Ecrans::existe(ecran);
    b->setEnabled(connu);
    l->setEnabled(connu);
    rendreCliquable(l, b);
    pied->addSpacing(avant);
    pied->addWidget(b);
    pied->addSpacing(8);
    pied->addWidget(l);
  };
  // La recherche dans les deux catalogues : hors de la colonne des six boutons, au pied du menu ; les
  // profils des lanceurs aussi, pour que la colonne tienne en 800x600.
  auPied(QStringLiteral("Recherche"), QStringLiteral("Rechercher un Sort"), Image::Recherche,
         QStringLiteral("Rechercher un Sort (Ctrl+F)"), ui::NomEcran::RechercheSorts, 18);
  auPied(QStringLiteral("CProfils"), QStringLiteral("Profils"), Image::Profils,
         QStringLiteral("Profils des Lanceurs de Sorts"), ui::NomEcran::Profils, 14);
  // Les sorts du jour : on y choisit le lanceur, faute d'en venir par sa fiche.
  auPied(QStringLiteral("SortsJour"), QStringLiteral("Sorts du jour"), Image::Sorts, QStringLiteral("Sorts du jour d'un lanceur"),
         ui::NomEcran::SortsDuJour, 14);
  pied->addStretch();
  auto* ecrire = new ui::ImageCliquable(this);
  ecrire->setObjectName(QStringLiteral("Image4"));
  ecrire->setPixmap(ui::pixmap(Image::Contact, QSize(30, 30)));
  ecrire->setFixedSize(30, 30);
  ecrire->setToolTip(QStringLiteral("Ecrire à l'auteur"));
  ecrire->setCursor(QCursor(ui::pixmap(Image::Plume, QSize(32, 32)), 2, 29));
  // Pas de son du clic ici. Sans logiciel de courrier, l'adresse est dite et mise dans le presse-papiers.
  connect(ecrire, &ui::ImageCliquable::clique, this, [this] {
    const QString contact = ui::adresseContact();
    if (ui::ouvrirDocument(this, contact)) return;
    QString adresse = contact;
    if (adresse.startsWith(QStringLiteral("mailto:"))) adresse = adresse.mid(7).section(u'?', 0, 0);
    if (QClipboard* pressePapiers = QGuiApplication::clipboard()) pressePapiers->setText(adresse);
    ui::afficherMessage(this, ui::Icone::Information,
                        QStringLiteral("Aucun logiciel de courrier ne s'est ouvert sur cet ordinateur.\n\n"
                                       "Écrivez à l'auteur à l'adresse :\n%1\n\n"
                                       "Elle vient d'être copiée : collez-la dans votre messagerie.")
                            .arg(adresse));
  });
  pied->addWidget(ecrire);
  colonne->addLayout(pied);
}

bool Demarrage::chargement() { return ouvrirBases(this); }

bool Demarrage::accepterFermeture() {
  demanderQuitter();
  return false;  // « Non » annule ; « Oui » a déjà terminé le programme
}

bool Demarrage::demanderQuitter() {
  if (ui::afficherMessage(this, ui::Icone::Avertissement, kQuestionQuitter, ui::Boutons::OuiNon) != ui::Reponse::Oui)
    return false;
  quitterProgramme(this);
  return true;
}

}  // namespace quelvane::app
