#include "ui/Ecran.h"

#include "ui/Boites.h"
#include "ui/Clic.h"
#include "ui/Fenetres.h"
#include "ui/Style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace quelvane::ui {

// Cadre d'un écran dans le fond : c'est lui que ferment la case de fermeture et fermer().
class SousFenetre : public QMdiSubWindow {
 public:
  explicit SousFenetre(Ecran* ecran) : ecran_(ecran) {
    // Petite barre de titre fixe, case de fermeture seule, pas de menu système qui agrandirait.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setSystemMenu(nullptr);
    setOption(QMdiSubWindow::RubberBandMove, false);
  }

 protected:
  void closeEvent(QCloseEvent* evenement) override {
    if (ecran_ && !ecran_->fermetureDemandee()) {
      evenement->ignore();
      return;
    }
    QMdiSubWindow::closeEvent(evenement);  // ferme l'écran lui-même, qui l'accepte alors
  }

 private:
  QPointer<Ecran> ecran_;
};

namespace {
QPointer<QMdiArea> zoneEcrans;

// Le clavier d'un écran : Échap sur l'écran (la touche y remonte de la boîte qui a le focus) fait le
// retour ; Entrée sur une liste ou sur un bouton à image fait ce que font le double clic et le clic.
class Clavier : public QObject {
 public:
  explicit Clavier(QWidget* ecran) : QObject(ecran), ecran_(ecran) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    if (objet == ecran_) return touche == Qt::Key_Escape && retour();
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return false;
    if (auto* bouton = qobject_cast<QToolButton*>(objet)) {
      if (!bouton->isEnabled()) return false;
      bouton->click();
      return true;
    }
    auto* vue = qobject_cast<QAbstractItemView*>(objet);
    if (vue == nullptr) return false;
    const QModelIndex index = vue->currentIndex();
    if (!index.isValid() || !vue->selectionModel() || !vue->selectionModel()->isSelected(index)) return false;
    if (auto* arbre = qobject_cast<QTreeWidget*>(vue))
      emit arbre->itemDoubleClicked(arbre->currentItem(), index.column());
    else if (auto* liste = qobject_cast<QListWidget*>(vue))
      emit liste->itemDoubleClicked(liste->currentItem());
    else
      emit vue->doubleClicked(index);
    return true;
  }

 private:
  bool retour() {
    for (const char* nom : {"CRetour", "Retour"}) {
      auto* bouton = ecran_->findChild<QToolButton*>(QString::fromLatin1(nom));
      if (bouton && bouton->isVisible() && bouton->isEnabled()) {
        bouton->click();
        return true;
      }
    }
    return false;
  }

  QWidget* ecran_;
};

bool prendLeFocusAuClavier(const QWidget* w) {
  if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() != nullptr) return false;
  // Les morceaux d'un contrôle composé (la zone d'une liste déroulante…) suivent leur contrôle.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(p) || p->focusProxy() == w) return false;
  return true;
}
}  // namespace

Ecran::Ecran(const NomEcran& nom, const QString& legende) {
  setObjectName(nom.texte());
  setWindowTitle(legende);
  style::appliquerFenetre(this);
  Ecrans::charges().insert(nom, this);
  if (Ecrans::zone()) rattacher(Ecrans::zone());
}

Ecran::~Ecran() {
  auto& charges = Ecrans::charges();
  const auto it = charges.constFind(objectName());
  if (it != charges.cend() && (it->isNull() || it->data() == this)) charges.remove(objectName());
}

void Ecran::rattacher(QMdiArea* zone) {
  if (sousFenetre_ || zone == nullptr) return;
  auto* sous = new SousFenetre(this);
  sous->setWidget(this);
  zone->addSubWindow(sous);
  sous->hide();
  sousFenetre_ = sous;
}

bool Ecran::estAffiche() const { return sousFenetre_ && sousFenetre_->isVisible(); }

void Ecran::montrer() {
  if (!sousFenetre_) rattacher(Ecrans::zone());
  if (!sousFenetre_) return;
  if (!charge_) {
    charge_ = true;
    // Taille fixe : celle que demande la mise en page de l'écran.
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    sousFenetre_->adjustSize();
    sousFenetre_->setFixedSize(sousFenetre_->size());
    preparerClavier();
    centrerFenetre(sousFenetre_);
    ouvrirFenetre(sousFenetre_);
    bool charge = false;
    garder(this, [&] { charge = chargement(); });
    if (!charge) {
      charge_ = false;  // échec déjà dit : un prochain affichage recommencera le chargement
      return;
    }
  }
  if (!sousFenetre_) return;  // fermé pendant son chargement
  // Le crochet revient à chaque ouverture, pas seulement à la première : un écran repris du registre
  // se remet à jour chaque fois qu'il est montré.
  if (!garder(this, [this] { ouverture(); })) return;
  if (!sousFenetre_->isVisible()) sousFenetre_->show();
  if (!ordreDeTabulationLibre()) ordonnerTabulation();
  passerDevant();
}

void Ecran::passerDevant() {
  if (!sousFenetre_) return;
  sousFenetre_->raise();
  if (sousFenetre_->mdiArea()) sousFenetre_->mdiArea()->setActiveSubWindow(sousFenetre_);
  rendreLeFocus();
}

void Ecran::rendreLeFocus() {
  // Après l'activation : le cadre peut avoir laissé le focus à un autre écran (celui qu'il active de
  // lui-même à la fermeture d'une sous-fenêtre), et Échap ou Entrée iraient alors à l'écran d'en dessous.
  // Revenu d'un écran ouvert par-dessus, il reprend là où on l'avait quitté.
  QWidget* cible = nullptr;
  if (focusQuitte_ && focusQuitte_->isVisibleTo(this) && focusQuitte_->isEnabled()) cible = focusQuitte_;
  focusQuitte_ = nullptr;
  if (cible == nullptr) cible = focusInitial();
  if (cible == nullptr) {
    QWidget* actuel = QApplication::focusWidget();
    if (actuel && (actuel == this || isAncestorOf(actuel))) return;
    // Le premier de l'ordre de tabulation, qui fait le tour de la fenêtre entière.
    for (QWidget* w = nextInFocusChain(); w && w != this && cible == nullptr; w = w->nextInFocusChain())
      if (isAncestorOf(w) && prendLeFocusAuClavier(w) && w->isVisibleTo(this) && w->isEnabled()) cible = w;
  }
  // Sans contrôle qui le prenne, l'écran lui-même : Échap y arrive encore.
  (cible ? cible : this)->setFocus(Qt::OtherFocusReason);
}

void Ecran::ouvrirDepuis(Ecran* ouvreur, Ouverture mode) {
  if (ouvreur != nullptr && ouvreur != this) {
    if (QWidget* focus = QApplication::focusWidget(); focus && ouvreur->isAncestorOf(focus))
      ouvreur->focusQuitte_ = focus;
    if (mode == Ouverture::CacherOuvreur) {
      retour_ = ouvreur;
      dessous_ = nullptr;
      ouvreur->cacher();
    } else {
      retour_ = nullptr;
      dessous_ = ouvreur;
    }
  }
  montrer();
}

void Ecran::preparerClavier() {
  // Une boîte dont le texte déborde le porte entier dans sa bulle, sur tout écran.
  suivreDebordements(this);
  auto* clavier = new Clavier(this);
  installEventFilter(clavier);
  for (auto* vue : findChildren<QAbstractItemView*>()) vue->installEventFilter(clavier);
  for (auto* bouton : findChildren<QToolButton*>()) bouton->installEventFilter(clavier);
}

void Ecran::ordonnerTabulation() {
  if (layout()) layout()->activate();
  struct Place {
    QWidget* widget;
    QRect rect;
  };
  QList<Place> places;
  for (QWidget* w : findChildren<QWidget*>())
    if (prendLeFocusAuClavier(w) && w->isVisibleTo(this))
      places.append({w, QRect(w->mapTo(this, QPoint(0, 0)), w->size())});
  if (places.size() < 2) return;
  // Rangs : un contrôle rejoint le rang en cours quand il le chevauche en hauteur ; dans un rang, de
  // gauche à droite.
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.rect.top() < b.rect.top(); });
  QList<QList<Place>> rangs;
  int basDuRang = 0;
  for (const Place& p : places) {
    if (rangs.isEmpty() || p.rect.top() >= basDuRang) {
      rangs.append(QList<Place>());
      basDuRang = p.rect.bottom();
    }
    rangs.last().append(p);
    basDuRang = std::max(basDuRang, p.rect.bottom());
  }
  QWidget* precedent = nullptr;
  for (auto& rang : rangs) {
    std::stable_sort(rang.begin(), rang.end(), [](const Place& a, const Place& b) { return a.rect.left() < b.rect.left(); });
    for (const Place& p : rang) {
      if (precedent) QWidget::setTabOrder(precedent, p.widget);
      precedent = p.widget;
    }
  }
}

void Ecran::cacher() {
  if (sousFenetre_) sousFenetre_->hide();
}

void Ecran::fermer() {
  if (sousFenetre_)
    sousFenetre_->close();
  else
    close();
}

bool Ecran::fermetureDemandee() {
  if (fermetureEnCours_) return true;
  bool accepte = true;
  garder(this, [&] { accepte = accepterFermeture(); });
  if (!accepte) return false;
  fermetureEnCours_ = true;
  const QPointer<Ecran> retour = retour_;
  if (sousFenetre_ && sousFenetre_->isVisible()) fermerFenetre(sousFenetre_);
  // Un écran qui se ferme n'est plus chargé, même avant sa destruction différée.
  auto& charges = Ecrans::charges();
  if (charges.value(objectName()) == this) charges.remove(objectName());
  if (sousFenetre_) sousFenetre_->hide();
  if (retour)
    retour->montrer();
  else if (dessous_ && dessous_->estAffiche())
    dessous_->passerDevant();  // sans repasser par son crochet d'ouverture : il n'a jamais été quitté
  emit ferme();
  return true;
}

void Ecran::closeEvent(QCloseEvent* evenement) {
  // Fermé directement (close() sur l'écran) : la fermeture passe par la sous-fenêtre, comme la case.
  if (sousFenetre_ && !fermetureEnCours_) {
    evenement->ignore();
    sousFenetre_->close();
    return;
  }
  evenement->accept();
}

QToolButton* Ecran::boutonImage(const QString& nom, Image image, const QString& bulle, std::function<void()> action,
                                Clic clic, int cote) {
  auto* bouton = style::boutonImage(nom, image, bulle, this, cote > 0 ? cote : style::kCoteBouton);
  if (clic == Clic::AvecSon)
    relierClic(bouton, this, std::move(action));
  else
    relierSansClic(bouton, this, std::move(action));
  return bouton;
}

QToolButton* Ecran::boutonRetour(const QString& bulle) {
  return boutonImage(QStringLiteral("CRetour"), Image::Retour, bulle, [this] { fermer(); });
}

QHBoxLayout* Ecran::rangeeRetour(const QString& bulle, int espacement) {
  auto* rangee = new QHBoxLayout;
  if (espacement >= 0) rangee->setSpacing(espacement);
  rangee->addWidget(boutonRetour(bulle));
  rangee->addStretch();
  return rangee;
}

QHash<QString, Ecrans::Inscription>& Ecrans::fabriques() {
  static QHash<QString, Inscription> table;
  return table;
}

QHash<QString, QPointer<Ecran>>& Ecrans::charges() {
  static QHash<QString, QPointer<Ecran>> table;
  return table;
}

void Ecrans::enregistrer(const NomEcran& nom, Fabrique fabrique) {
  fabriques().insert(nom, Inscription{&nom, std::move(fabrique)});
}
void Ecrans::oublier(const NomEcran& nom) { fabriques().remove(nom); }
bool Ecrans::existe(const NomEcran& nom) { return fabriques().contains(nom); }

QStringList Ecrans::noms() {
  QStringList liste = fabriques().keys();
  liste.sort();
  return liste;
}

QList<const NomEcran*> Ecrans::inscrits() {
  QList<const NomEcran*> liste;
  for (const QString& nom : noms()) liste << fabriques().value(nom).nom;
  return liste;
}

Ecran* Ecrans::charge(const NomEcran& nom) { return charges().value(nom).data(); }

Ecran* Ecrans::obtenir(const NomEcran& nom) {
  if (Ecran* ecran = charge(nom)) return ecran;
  const auto fabrique = fabriques().constFind(nom);
  if (fabrique == fabriques().cend()) return nullptr;
  Ecran* ecran = nullptr;
  garder(nullptr, [&] { ecran = fabrique->fabrique(); });
  return ecran;
}

Ecran* Ecrans::ouvrir(const NomEcran& nom, Ecran* ouvreur, Ouverture mode) {
  Ecran* ecran = obtenir(nom);
  if (ecran) ecran->ouvrirDepuis(ouvreur, mode);
  return ecran;
}

void Ecrans::fixerZone(QMdiArea* zone) { zoneEcrans = zone; }
QMdiArea* Ecrans::zone() { return zoneEcrans.data(); }

}  // namespace quelvane::ui
