#pragma once

// Banc d'essai des divinités et des lanceurs : un dossier du programme jetable avec des bases vides où
// le test pose ses lignes et ses images de symboles, le cadre et ses vrais écrans ouverts par les menus,
// les doubles de la coquille et de l'imprimante, et les gestes du joueur.
#include "app/Fond.h"
#include "data/Base.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariantMap>

#include <memory>

namespace quelvane::test {

class BancDieux {
 public:
  BancDieux() : impression(dossierImpressions_.path()) {}
  ~BancDieux() {
    fond_.reset();
    ui::etat().donnees.fermer();
  }
  BancDieux(const BancDieux&) = delete;
  BancDieux& operator=(const BancDieux&) = delete;

  QString dossierProgramme() const { return programme_.chemin(); }

  // Copie une image de symbole du projet dans le dossier du programme, sous le nom voulu.
  bool poserSymbole(const QString& source, const QString& nom) {
    const QDir dossier(programme_.chemin());
    dossier.mkpath(QStringLiteral("Images/Symbôles"));
    return QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/images/Symbôles/") + source,
                       dossier.filePath(QStringLiteral("Images/Symbôles/") + nom));
  }

  // Une connexion à part sur Sorts.mdb, comme un autre programme qui écrirait dans le fichier.
  data::Base& autreConnexion() {
    if (!autre_) autre_ = data::Base::ouvrir(programme_.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    return *autre_;
  }
  qint64 inserer(const QString& table, const QVariantMap& ligne) {
    QStringList champs, marques;
    data::Parametres valeurs;
    for (auto it = ligne.cbegin(); it != ligne.cend(); ++it) {
      champs << data::Base::identifiant(it.key());
      marques << QStringLiteral("?%1").arg(champs.size());
      valeurs << it.value();
    }
    autreConnexion().executer(QStringLiteral("INSERT INTO ") + data::Base::identifiant(table) + u'(' +
                                  champs.join(u',') + QStringLiteral(") VALUES(") + marques.join(u',') + u')',
                              valeurs);
    return autreConnexion().valeur(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
  }
  // Une divinité : les champs donnés, les autres vides ("" et non nuls).
  qint64 divinite(const QString& nom, const QString& pantheon, const QVariantMap& autres = {}) {
    QVariantMap ligne;
    for (const char* champ : {"Name", "RefDiv", "SurnomDiv", "Al", "Rang", "Etat", "Zones", "Symb", "Lanceurs"})
      ligne[QString::fromUtf8(champ)] = QString();
    ligne[QStringLiteral("NomDiv")] = nom;
    ligne[QStringLiteral("Pant")] = pantheon;
    for (auto it = autres.cbegin(); it != autres.cend(); ++it) ligne[it.key()] = it.value();
    return inserer(QStringLiteral("Divinité"), ligne);
  }
  void executer(const QString& sql, const data::Parametres& parametres = {}) {
    autreConnexion().executer(sql, parametres);
  }
  // Les lignes de la table dans l'ordre de leur création, avec leur « rowid ».
  QList<QVariantMap> lignes(const QString& table) {
    data::Jeu jeu = autreConnexion().requete(QStringLiteral("SELECT rowid AS rowid, * FROM ") +
                                             data::Base::identifiant(table) + QStringLiteral(" ORDER BY rowid"));
    QList<QVariantMap> resultat;
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
      QVariantMap ligne;
      for (const QString& champ : jeu.champs()) ligne[champ] = jeu.champ(champ);
      resultat << ligne;
    }
    return resultat;
  }

  app::Fond& fond() {
    if (!fond_) {
      fond_ = std::make_unique<app::Fond>();
      fond_->showMaximized();
    }
    return *fond_;
  }
  ui::Ecran* menu() {
    fond().commencer();
    return ui::Ecrans::charge(ui::NomEcran::Demarrage);
  }
  // « Autres Documents » puis, au besoin, « Paramètres ».
  ui::Ecran* autres() {
    ui::Ecran* principal = menu();
    if (!principal || !cliquer(principal, QStringLiteral("Autre"))) return nullptr;
    return ui::Ecrans::charge(ui::NomEcran::Autres);
  }
  ui::Ecran* parametres() {
    ui::Ecran* a = autres();
    if (!a || !cliquer(a, QStringLiteral("Paramètre"))) return nullptr;
    return ui::Ecrans::charge(ui::NomEcran::Parametres);
  }
  // L'écran qu'ouvre ce bouton du menu.
  ui::Ecran* ouvrirDepuis(ui::Ecran* menu, const QString& bouton, const ui::NomEcran& ecran) {
    if (!menu || !cliquer(menu, bouton)) return nullptr;
    return ui::Ecrans::charge(ecran);
  }

  static QToolButton* bouton(QWidget* ecran, const QString& nom) { return ecran->findChild<QToolButton*>(nom); }
  static bool cliquer(QWidget* ecran, const QString& nom) {
    QToolButton* b = bouton(ecran, nom);
    if (!b || !b->isEnabled() || !b->isVisible()) {
      qWarning("Bouton absent, grisé ou caché : %s", qPrintable(nom));
      return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }

  // Clic de la souris sur une ligne d'une liste simple.
  static bool cliquerLigne(QListWidget* liste, const QString& texte) {
    const auto trouvees = liste->findItems(texte, Qt::MatchExactly);
    if (trouvees.isEmpty()) return false;
    liste->scrollToItem(trouvees.first());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouvees.first()).center());
    return true;
  }
  // Clic (ou double clic) de la souris sur la ligne de ce texte en première colonne.
  static bool cliquerLigne(QTreeWidget* liste, const QString& texte, bool doubleClic = false) {
    const auto trouvees = liste->findItems(texte, Qt::MatchExactly, 0);
    if (trouvees.isEmpty()) return false;
    return cliquerElement(liste, trouvees.first(), doubleClic);
  }
  static bool cliquerElement(QTreeWidget* liste, QTreeWidgetItem* item, bool doubleClic = false) {
    liste->scrollToItem(item);
    const QPoint centre = liste->visualItemRect(item).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClic) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    return true;
  }
  // Les textes de la colonne, dans l'ordre affiché.
  static QStringList textes(QTreeWidget* liste, int colonne = 0) {
    QStringList t;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) t << liste->topLevelItem(i)->text(colonne);
    return t;
  }
  static QStringList textes(QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i) t << liste->item(i)->text();
    return t;
  }

  // Frappe le texte touche par touche, lettres accentuées et retours à la ligne compris.
  static void frapper(QWidget* w, const QString& texte) {
    for (QChar c : texte) {
      if (c == u'\n')
        QTest::keyClick(w, Qt::Key_Return);
      else
        QTest::sendKeyEvent(QTest::Click, w, c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
  }
  // Remplace le texte d'une boîte au clavier, comme le joueur.
  static void taper(QWidget* w, const QString& texte) {
    QVERIFY(w);
    w->setFocus();
    if (auto* ligne = qobject_cast<QLineEdit*>(w))
      ligne->selectAll();
    else if (auto* lignes = qobject_cast<QPlainTextEdit*>(w))
      lignes->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    frapper(w, texte);
  }

  int clics() const { return services.coquille.clic.clics(); }
  DoubleMessages& messages() { return services.services.messages; }
  bool termine() const { return services.services.fin.termine(); }

 private:
  ProgrammeDeTest programme_;

 public:
  ServicesEcransDeTest services;

 private:
  QTemporaryDir dossierImpressions_;

 public:
  DoubleImpression impression;

 private:
  std::unique_ptr<data::Base> autre_;
  std::unique_ptr<app::Fond> fond_;
};

}  // namespace quelvane::test
