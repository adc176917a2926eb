#include "ui/Boites.h"

#include "ui/Services.h"
#include "ui/Textes.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QVariant>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace quelvane::ui {

namespace {

// Au-delà, la bulle montrée s'arrête (la propriété toolTip garde tout) : une bulle plus haute que
// l'écran ne se lirait pas mieux.
constexpr qsizetype kCaracteresMontres = 2000;

const char* const kProprieteEntier = "quelvaneTexteEntier";

// Le texte entier posé par fixerTexteEntier, tant que la boîte n'a pas été modifiée à la main.
QString texteEntierDe(const QWidget* boite) {
  const QVariant entier = boite->property(kProprieteEntier);
  if (!entier.isValid()) return {};
  if (auto* ligne = qobject_cast<const QLineEdit*>(boite); ligne && ligne->isModified()) return {};
  if (auto* lignes = qobject_cast<const QPlainTextEdit*>(boite); lignes && lignes->document()->isModified()) return {};
  return entier.toString();
}

QString texteDe(const QWidget* boite) {
  if (const QString entier = texteEntierDe(boite); !entier.isEmpty()) return entier;
  if (auto* ligne = qobject_cast<const QLineEdit*>(boite)) return ligne->displayText();
  if (auto* lignes = qobject_cast<const QPlainTextEdit*>(boite)) return lignes->toPlainText();
  return {};
}

bool deborde(const QWidget* boite) {
  if (auto* ligne = qobject_cast<const QLineEdit*>(boite)) return texteDeborde(ligne);
  if (auto* lignes = qobject_cast<const QPlainTextEdit*>(boite)) return texteDeborde(lignes);
  return false;
}

// Le texte entier en bulle : échappé (aucune balise ne s'interprète), retours à la ligne gardés,
// et repli des longues lignes.
QString bulleMontree(const QString& texte) {
  QString montre = texte.left(kCaracteresMontres);
  if (montre.size() < texte.size()) montre += u'…';
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + montre.toHtmlEscaped() + QStringLiteral("</p>");
}

// Suit une boîte : pose ou ôte la bulle du texte entier quand le texte, la taille ou la police changent.
class Suivi : public QObject {
 public:
  explicit Suivi(QWidget* boite) : QObject(boite), boite_(boite), bulleOrigine_(boite->toolTip()) {
    setObjectName(QStringLiteral("SuiviDébordement"));
    boite->installEventFilter(this);
    if (auto* lignes = qobject_cast<QPlainTextEdit*>(boite)) {
      // Les bulles d'une zone défilante arrivent par sa fenêtre intérieure.
      lignes->viewport()->installEventFilter(this);
      connect(lignes, &QPlainTextEdit::textChanged, this, &Suivi::actualiser);
    } else if (auto* ligne = qobject_cast<QLineEdit*>(boite)) {
      connect(ligne, &QLineEdit::textChanged, this, &Suivi::actualiser);
    }
    actualiser();
  }

  void actualiser() {
    deborde_ = !texteEntierDe(boite_).isEmpty() || deborde(boite_);
    const QString voulue = deborde_ ? texteDe(boite_) : bulleOrigine_;
    if (boite_->toolTip() != voulue) {
      enCours_ = true;
      boite_->setToolTip(voulue);
      enCours_ = false;
    }
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    switch (evenement->type()) {
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Polish:
      case QEvent::Show:
        actualiser();
        break;
      case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent*>(evenement)->propertyName() == kProprieteEntier) actualiser();
        break;
      case QEvent::ToolTipChange:
        // Une bulle posée par l'écran lui-même devient la bulle d'origine.
        if (objet == boite_ && !enCours_) {
          bulleOrigine_ = boite_->toolTip();
          actualiser();
        }
        break;
      case QEvent::ToolTip:
        if (deborde_) {
          auto* aide = static_cast<QHelpEvent*>(evenement);
          QToolTip::showText(aide->globalPos(), bulleMontree(texteDe(boite_)), boite_, boite_->rect());
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget* boite_;
  QString bulleOrigine_;
  bool deborde_ = false;
  bool enCours_ = false;
};

void suivre(QWidget* boite) {
  if (boite == nullptr || boite->findChild<QObject*>(QStringLiteral("SuiviDébordement"), Qt::FindDirectChildrenOnly))
    return;
  new Suivi(boite);
}

}  // namespace

bool texteDeborde(const QLineEdit* boite) {
  const QString texte = boite->displayText();
  if (texte.isEmpty()) return false;
  // La place du texte telle que la boîte la calcule : contenu du cadre, marges de texte, et la marge
  // horizontale de deux pixels de chaque côté.
  QStyleOptionFrame option;
  option.initFrom(boite);
  option.rect = boite->rect();
  option.lineWidth = boite->hasFrame() ? boite->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, boite) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (boite->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  const QRect contenu =
      boite->style()->subElementRect(QStyle::SE_LineEditContents, &option, boite).marginsRemoved(boite->textMargins());
  const int place = contenu.width() - 2 * 2 - 2;  // le curseur et son pixel de marge au bout du texte
  const QFontMetrics mesures = boite->fontMetrics();
  // Un début de texte qui dépasse suffit : un texte d'un million de caractères ne se mesure pas en
  // entier à chaque frappe. Les caractères larges d'au moins un pixel dépassent avant `place + 1`.
  const qsizetype debut = std::max<qsizetype>(place, 0) + 1;
  if (texte.size() > debut && mesures.horizontalAdvance(texte.left(debut)) > place) return true;
  return mesures.horizontalAdvance(texte) > place;
}

bool texteDeborde(const QPlainTextEdit* boite) {
  const QTextDocument* document = boite->document();
  if (document->isEmpty()) return false;
  const QWidget* vue = boite->viewport();
  const qreal marge = document->documentMargin();
  const qreal largeur = vue->width() - 2 * marge;
  const qreal hauteur = vue->height() - 2 * marge;
  if (largeur <= 0 || hauteur <= 0) return true;
  const bool repli = boite->lineWrapMode() != QPlainTextEdit::NoWrap;
  QTextOption option = document->defaultTextOption();
  option.setWrapMode(repli ? boite->wordWrapMode() : QTextOption::NoWrap);
  qreal haut = 0;
  // Les lignes sont posées comme la boîte les pose, et l'on s'arrête dès que la place manque : une
  // boîte de quatre lignes ne coûte que quatre lignes, quelle que soit la longueur du texte.
  // Assez de caractères pour remplir toute la boîte, à un pixel au moins chacun : au-delà, seul un
  // début de paragraphe est disposé ; s'il tient sans déborder (caractères sans largeur), tout l'est.
  const qsizetype assez = qsizetype(largeur + 1) * qsizetype(hauteur / std::max(1, boite->fontMetrics().lineSpacing()) + 2);
  for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
    const QString texte = bloc.text();
    for (const bool partiel : {true, false}) {
      if (partiel && texte.size() <= assez) continue;
      QTextLayout disposition(partiel ? texte.left(assez) : texte, boite->font());
      disposition.setTextOption(option);
      disposition.beginLayout();
      qreal hautBloc = haut;
      bool deborde = false;
      for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
        ligne.setLineWidth(repli ? largeur : 1e7);
        hautBloc += ligne.height();
        if (hautBloc > hauteur + 0.5 || ligne.naturalTextWidth() > largeur + 0.5) {
          deborde = true;
          break;
        }
      }
      disposition.endLayout();
      if (deborde) return true;
      if (!partiel) haut = hautBloc;
    }
  }
  return false;
}

void fixerTexteEntier(QWidget* boite, const QString& texte) {
  if (boite == nullptr) return;
  boite->setProperty(kProprieteEntier, texte.isEmpty() ? QVariant() : QVariant(texte));
}

void ecrireTexte(QWidget* boite, const QString& texte, int limite) {
  const QString montre = texte.size() > limite ? texte.left(limite) : texte;
  if (auto* ligne = qobject_cast<QLineEdit*>(boite)) {
    ligne->setMaxLength(limite);
    ligne->setText(montre);
    ligne->setModified(false);
    ligne->setCursorPosition(0);  // un texte long se lit depuis son début
  } else if (auto* lignes = qobject_cast<QPlainTextEdit*>(boite)) {
    lignes->setPlainText(montre);
    lignes->document()->setModified(false);
  } else if (auto* etiquette = qobject_cast<QLabel*>(boite)) {
    etiquette->setText(montre);
  }
  fixerTexteEntier(boite, montre.size() < texte.size() ? texte : QString());
}

QString lireTexte(const QWidget* boite) {
  const QVariant entier = boite ? boite->property(kProprieteEntier) : QVariant();
  if (auto* ligne = qobject_cast<const QLineEdit*>(boite))
    return entier.isValid() && !ligne->isModified() ? entier.toString() : ligne->text();
  if (auto* lignes = qobject_cast<const QPlainTextEdit*>(boite))
    return entier.isValid() && !lignes->document()->isModified() ? entier.toString() : lignes->toPlainText();
  if (auto* etiquette = qobject_cast<const QLabel*>(boite)) return entier.isValid() ? entier.toString() : etiquette->text();
  return {};
}

void direTexteTropLong(QWidget* parent, QWidget* boite, const QString& legende, qsizetype longueur, int limite) {
  // Couper le texte perdrait ce qui a été tapé : rien n'est enregistré tant qu'il ne tient pas.
  afficherMessage(parent, Icone::Erreur,
                  QStringLiteral("Le texte de « %1 » est trop long : %2 caractères, pour %3 au plus.\n"
                                 "Raccourcissez-le ; rien n'a été enregistré.")
                      .arg(legende)
                      .arg(longueur)
                      .arg(limite),
                  Boutons::Ok, kTitreErreur);
  if (boite) boite->setFocus();
}

void suivreDebordement(QLineEdit* boite) { suivre(boite); }
void suivreDebordement(QPlainTextEdit* boite) { suivre(boite); }

void suivreDebordements(QWidget* racine) {
  if (racine == nullptr) return;
  for (QLineEdit* ligne : racine->findChildren<QLineEdit*>()) suivre(ligne);
  for (QPlainTextEdit* lignes : racine->findChildren<QPlainTextEdit*>()) suivre(lignes);
}

}  // namespace quelvane::ui
