#pragma once

// Banc d'essai du livre de magicien : le banc du catalogue (dossier du programme jetable, cadre, vrais
// écrans, doubles), une source de tirages que le test fixe, et les gestes du joueur sur les écrans du
// livre (options, glisser-déposer, touches).
#include "catalogue/BancSorts.h"
#include "spellbook/Livre.h"
#include "spellbook/LivreAuto.h"
#include "spellbook/LivreCr.h"
#include "spellbook/LivreOpen.h"
#include "spellbook/LivreSave.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/logique/Hasard.h"
#include "spellbook/logique/TablesLivre.h"
#include "ui/Etat.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QQueue>
#include <QRadioButton>
#include <QTextEdit>

namespace quelvane::test {

// Tirages donnés à l'avance ; sans tirage en file, une source semée (les tests qui ne fixent pas un coût).
class HasardFile : public spellbook::SourceHasard {
 public:
  double tirer() override { return file.isEmpty() ? seme.tirer() : file.dequeue(); }
  // Le tirage qui donne ce dé (1 à 6) : ⌊6·r + 1⌋ = de.
  void de(int valeur) { file.enqueue((valeur - 1) / 6.0 + 0.01); }
  QQueue<double> file;
  spellbook::HasardSeme seme{42};
};

class BancLivres {
 public:
  BancLivres() {
    spellbook::etatLivres() = spellbook::EtatLivres{};
    spellbook::SourceHasard::installer(&hasard);
  }
  ~BancLivres() {
    spellbook::SourceHasard::installer(nullptr);
    spellbook::etatLivres() = spellbook::EtatLivres{};
  }
  BancLivres(const BancLivres&) = delete;
  BancLivres& operator=(const BancLivres&) = delete;

  void sortMage(const QString& nom, double niveau, const QString& ecole, const QVariantMap& autres = {}) {
    sorts.inserer(catalogue::GenreSort::Mage, ligneSort(catalogue::GenreSort::Mage, nom, niveau, ecole, autres));
  }

  // Le choix par le bouton du menu principal.
  spellbook::LivreCr* choix() {
    ui::Ecran* menu = sorts.menu();
    if (!menu || !BancSorts::cliquer(menu, QStringLiteral("LivreMage"))) return nullptr;
    return ui::Ecrans::charge<spellbook::LivreCr>(ui::NomEcran::LivreCr);
  }
  static bool cocher(QWidget* ecran, const QString& nom) {
    auto* option = ecran->findChild<QRadioButton*>(nom);
    if (!option || !option->isEnabled() || !option->isVisible()) {
      qWarning("Option absente, grisée ou cachée : %s", qPrintable(nom));
      return false;
    }
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    return true;
  }
  static QRadioButton* option(QWidget* ecran, const QString& nom) { return ecran->findChild<QRadioButton*>(nom); }
  static QLineEdit* boite(QWidget* ecran, const QString& nom) { return ecran->findChild<QLineEdit*>(nom); }
  static void taper(QWidget* ecran, const QString& nom, const QString& texte) {
    QLineEdit* b = boite(ecran, nom);
    QVERIFY2(b, qPrintable(nom));
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    BancSorts::frapper(b, texte);
  }

  // « Manuel » puis la validation : le livre, à l'écran.
  spellbook::Livre* livre() {
    spellbook::LivreCr* c = choix();
    if (!c || !cocher(c, QStringLiteral("OChoix(0)")) || !BancSorts::cliquer(c, QStringLiteral("CAjout")))
      return nullptr;
    return ui::Ecrans::charge<spellbook::Livre>(ui::NomEcran::Livre);
  }

  static QTreeWidget* liste(QWidget* ecran, const QString& nom) { return ecran->findChild<QTreeWidget*>(nom); }
  static bool choisirEcole(spellbook::Livre* l, const QString& ecole) {
    auto* ecoles = l->findChild<QListWidget*>(QStringLiteral("LEcole"));
    const auto trouvees = ecoles->findItems(ecole, Qt::MatchExactly);
    if (trouvees.isEmpty()) return false;
    ecoles->scrollToItem(trouvees.first());
    QTest::mouseClick(ecoles->viewport(), Qt::LeftButton, {}, ecoles->visualItemRect(trouvees.first()).center());
    return true;
  }
  static bool cliquerElement(QTreeWidget* l, const QString& texte) {
    const auto trouves = l->findItems(texte, Qt::MatchExactly, 0);
    if (trouves.isEmpty()) return false;
    l->scrollToItem(trouves.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouves.first()).center());
    return trouves.first()->isSelected();
  }
  // Un vrai dépôt sur le livre : le sort choisi dans l'école, puis le glisser qui entre dans
  // ListView2 et le QDropEvent sur sa zone d'affichage (Qt ne livre un dépôt qu'après l'entrée).
  // `entree` faux : le QDropEvent seul, que l'application fait précéder de son entrée.
  static bool deposer(spellbook::Livre* l, const QString& ecole, const QString& nom, bool entree = true) {
    if (!choisirEcole(l, ecole) || !cliquerElement(liste(l, QStringLiteral("ListView1")), nom)) return false;
    QTreeWidget* cible = liste(l, QStringLiteral("ListView2"));
    QMimeData donnees;
    donnees.setText(nom);
    if (entree) {
      QDragEnterEvent evenement(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton,
                                Qt::NoModifier);
      QApplication::sendEvent(cible->viewport(), &evenement);
      if (!evenement.isAccepted()) return false;
    }
    QDropEvent depot(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible->viewport(), &depot);
    return true;
  }
  // Le livre à l'écran : « nom|niv|école|pages » par ligne.
  static QStringList contenu(QTreeWidget* l) {
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      QStringList colonnes;
      for (int c = 0; c < l->columnCount(); ++c) colonnes << l->topLevelItem(i)->text(c);
      t << colonnes.join(u'|');
    }
    return t;
  }
  // TempLivre : « nom|niv|école|pages » par ligne, dans l'ordre de la table.
  static QStringList tempLivre() {
    QStringList t;
    for (const spellbook::LigneLivre& l : spellbook::lignesDuLivre(ui::etat().donnees.baseLivre()))
      t << l.sort + u'|' + l.niveau.toString() + u'|' + l.ecole + u'|' + QString::number(l.nbPage);
    return t;
  }
  static QVariant taille() {
    return ui::etat().donnees.baseLivre().valeur(QStringLiteral("SELECT Taille FROM TailleLivre"));
  }
  static QString total(QWidget* ecran) { return boite(ecran, QStringLiteral("TNbPages"))->text(); }

  static QString dossierSauve() { return ui::dossierSauveDe(ui::dossierProgramme()); }

  DoubleMessages& messages() { return sorts.messages(); }

  BancSorts sorts;
  HasardFile hasard;
};

}  // namespace quelvane::test
