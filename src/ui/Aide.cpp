/*
 * Maps each screen name to a help page held in the program's resources and shows that page in one
 * shared window. A screen name goes through the table to a page name, which becomes a qrc address
 * that the text browser loads. The browser's own history serves the back button, and its current
 * source is the only record of which page is shown. The shared window pointer empties itself when
 * the window is destroyed, so the next request builds a new one.
 */
#include "ui/Aide.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quelvane::ui {

namespace {

const QString kSommaire = QStringLiteral("index");

// Un seul tableau pour dire quelle page explique quel écran.
const QHash<QString, QString>& pagesDesEcrans() {
  // Built on the first call and kept for the whole run, which is why a reference can be returned.
  // Several screens may share a page: "Mages" and "Prêtres" both lead to "fiche-sort". Keys must
  // match the screen names exactly, accents included.
  static const QHash<QString, QString> pages{
      {QStringLiteral("Démarrage"), QStringLiteral("accueil")},
      {QStringLiteral("Autres"), QStringLiteral("autres")},
      {QStringLiteral("Paramètres"), QStringLiteral("specialistes")},
      {QStringLiteral("EcolesSorts"), QStringLiteral("sorts")},
      {QStringLiteral("SphèresSorts"), QStringLiteral("sorts")},
      {QStringLiteral("Mages"), QStringLiteral("fiche-sort")},
      {QStringLiteral("Prêtres"), QStringLiteral("fiche-sort")},
      {QStringLiteral("CoûtMage"), QStringLiteral("tables")},
      {QStringLiteral("CoûtPrêtre"), QStringLiteral("tables")},
      {QStringLiteral("Entropiste"), QStringLiteral("tables")},
      {QStringLiteral("LivreCr"), QStringLiteral("livre")},
      {QStringLiteral("Livre"), QStringLiteral("livre-manuel")},
      {QStringLiteral("LivreAuto"), QStringLiteral("livre-hasard")},
      {QStringLiteral("LivreSave"), QStringLiteral("livres-sauves")},
      {QStringLiteral("LivreOpen"), QStringLiteral("livres-sauves")},
      {QStringLiteral("Liste"), QStringLiteral("liste-pretre")},
      {QStringLiteral("ListeSpéc"), QStringLiteral("liste-pretre")},
      {QStringLiteral("ListeSorts"), QStringLiteral("liste-pretre")},
      {QStringLiteral("Dieux"), QStringLiteral("divinite")},
      {QStringLiteral("ChoixDieux"), QStringLiteral("divinite")},
      {QStringLiteral("PSpécialListe"), QStringLiteral("specialistes")},
      {QStringLiteral("PSpécialVisual"), QStringLiteral("specialistes")},
      {QStringLiteral("LanceurListe"), QStringLiteral("specialistes")},
      {QStringLiteral("LanceurVisual"), QStringLiteral("specialistes")},
      {QStringLiteral("RechercheSorts"), QStringLiteral("recherche")},
      {QStringLiteral("Exporter"), QStringLiteral("echange")},
      {QStringLiteral("Importer"), QStringLiteral("echange")},
      {QStringLiteral("Sauvegardes"), QStringLiteral("sauvegardes")},
      {QStringLiteral("Profils"), QStringLiteral("profils")},
      {QStringLiteral("RèglesCampagne"), QStringLiteral("regles-campagne")},
      {QStringLiteral("SortsDuJour"), QStringLiteral("sorts-du-jour")}};
  return pages;
}

// QPointer goes back to null when the window is deleted, so callers never hold on to a closed
// window's address.
QPointer<FenetreAide>& fenetre() {
  static QPointer<FenetreAide> f;
  return f;
}

}  // namespace

// "LivreAuto" gives "livre-hasard"; a name absent from the table gives "index".
QString pageAide(const QString& nomEcran) { return pagesDesEcrans().value(nomEcran, kSommaire); }

QStringList ecransAvecAide() {
  QStringList noms = pagesDesEcrans().keys();
  // QHash returns its keys in no fixed order, so sorting makes the list stable.
  noms.sort();
  return noms;
}

QStringList pagesAide() {
  QStringList pages;
  // Dropping five characters removes ".html", so "livre.html" becomes "livre", the form that
  // adresseAide expects.
  for (const QString& fichier : QDir(QStringLiteral(":/aide")).entryList({QStringLiteral("*.html")}, QDir::Files))
    pages << fichier.chopped(5);
  pages.sort();
  return pages;
}

QUrl adresseAide(const QString& page) { return QUrl(QStringLiteral("qrc:/aide/") + page + QStringLiteral(".html")); }

FenetreAide::FenetreAide(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FenetreAide"));
  setWindowTitle(QStringLiteral("Aide de Quelvane"));
  auto* colonne = new QVBoxLayout(this);
  navigateur_ = new QTextBrowser(this);
  navigateur_->setObjectName(QStringLiteral("NavigateurAide"));
  // Tout reste dans le programme : aucun lien ne part vers le réseau.
  navigateur_->setOpenExternalLinks(false);
  // Links are followed inside the browser and enter its history, so the back button covers them as
  // well as pages opened by ouvrir.
  navigateur_->setOpenLinks(true);
  colonne->addWidget(navigateur_, 1);
  auto* boutons = new QHBoxLayout;
  // Buttons join the row in call order, so the stretch added between two calls pushes the close
  // button to the far right.
  auto bouton = [this, boutons](const QString& nom, const QString& texte) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    boutons->addWidget(b);
    return b;
  };
  QPushButton* precedent = bouton(QStringLiteral("AidePrecedent"), QStringLiteral("◀ Précédent"));
  QPushButton* sommaire = bouton(QStringLiteral("AideSommaire"), QStringLiteral("Sommaire"));
  boutons->addStretch();
  QPushButton* fermer = bouton(QStringLiteral("AideFermer"), QStringLiteral("Fermer"));
  colonne->addLayout(boutons);
  // There is no history yet; from here on backwardAvailable alone switches the button.
  precedent->setEnabled(false);
  connect(navigateur_, &QTextBrowser::backwardAvailable, precedent, &QPushButton::setEnabled);
  connect(precedent, &QPushButton::clicked, navigateur_, &QTextBrowser::backward);
  connect(sommaire, &QPushButton::clicked, this, [this] { ouvrir(kSommaire); });
  connect(fermer, &QPushButton::clicked, this, &QWidget::close);
  resize(560, 480);
}

void FenetreAide::ouvrir(const QString& page) { navigateur_->setSource(adresseAide(page)); }

// Read from the browser's source, so it stays right after a link or a step back.
// "qrc:/aide/tables.html" gives "tables", and the result is empty before a first page is loaded.
QString FenetreAide::page() const {
  QString fichier = navigateur_->source().fileName();
  if (fichier.endsWith(QStringLiteral(".html"))) fichier.chop(5);
  return fichier;
}

FenetreAide* montrerAide(const QString& page) {
  QPointer<FenetreAide>& f = fenetre();
  if (!f) {
    // Without a parent, the window outlives the screen that asked for it; WA_DeleteOnClose is then
    // what frees it.
    f = new FenetreAide;
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  f->ouvrir(page);
  f->show();
  // A window already open may be hidden behind others, and show alone would not bring it forward.
  f->raise();
  f->activateWindow();
  return f;
}

FenetreAide* fenetreAide() { return fenetre(); }

}  // namespace quelvane::ui
