#pragma once

// Ce que tout banc d'essai des écrans partage : un dossier du programme jetable, les doubles de la
// coquille et de l'imprimante, le cadre et ses vrais écrans ouverts par les menus, une connexion à part
// sur Sorts.mdb (comme un autre programme qui écrirait dans le fichier), et les gestes du joueur.
#include "app/Fond.h"
#include "data/Base.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"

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

class Banc {
 public:
  Banc() : impression(dossierImpressions_.path()) {}
  ~Banc() {
    fond_.reset();
    ui::etat().donnees.fermer();
  }
  Banc(const Banc&) = delete;
  Banc& operator=(const Banc&) = delete;

  QString dossierProgramme() const { return programme_.chemin(); }
  QString fichier(const QString& relatif) const { return programme_.fichier(relatif); }

  // Une connexion à part sur Sorts.mdb, ouverte au premier usage.
  data::Base& autreConnexion() {
    if (!autre_) autre_ = data::Base::ouvrir(programme_.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    return *autre_;
  }
  // Une ligne posée dans la table par la connexion à part ; rend son identifiant.
  qint64 insererDans(const QString& table, const QVariantMap& ligne) {
    return insererLigne(autreConnexion(), table, ligne);
  }
  void executer(const QString& sql, const data::Parametres& parametres = {}) {
    autreConnexion().executer(sql, parametres);
  }
  // Les lignes de la table dans l'ordre de leur création, avec leur « rowid ».
  QList<QVariantMap> lignesDe(const QString& table) {
    data::Enregistrements jeu = autreConnexion().requete(QStringLiteral("SELECT rowid AS rowid, * FROM ") +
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
  // Le cadre à cette taille (celle d'un petit écran), montré et rendu actif, au lieu de plein écran.
  app::Fond& fond(QSize taille) {
    if (!fond_) {
      fond_ = std::make_unique<app::Fond>();
      fond_->resize(taille);
      fond_->show();
      fond_->activateWindow();
    }
    return *fond_;
  }
  // « &Commencer » : le menu principal, qui ouvre les bases la première fois.
  ui::Ecran* menu() {
    fond().commencer();
    return ui::Ecrans::charge(ui::NomEcran::Demarrage);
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
  // Clic (ou double clic) de la souris sur un élément d'une liste à colonnes.
  static bool cliquerElement(QTreeWidget* liste, QTreeWidgetItem* item, bool doubleClic = false) {
    liste->scrollToItem(item);
    const QPoint centre = liste->visualItemRect(item).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClic) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    return true;
  }
  // Frappe le texte touche par touche, lettres accentuées et retours à la ligne compris (QTest::keyClicks
  // s'arrête sur les lettres accentuées).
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

 protected:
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
