#pragma once

// Banc d'essai du catalogue des sorts : un dossier du programme jetable avec des bases vides où le test
// pose ses sorts, le cadre et ses vrais écrans, les doubles de la coquille et de l'imprimante, et les
// gestes du joueur (clics dans les listes, saisie au clavier, boutons).
#include "ui/Etat.h"
#include "app/Fond.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/NavigateurSorts.h"
#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Ecran.h"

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

using catalogue::FicheSortEcran;
using catalogue::GenreSort;
using catalogue::NavigateurSorts;

inline QString nomListeCategories(GenreSort genre) {
  return genre == GenreSort::Mage ? QStringLiteral("LEcole") : QStringLiteral("LSphère");
}

// Une ligne de Magicien ou de Prêtre : les champs donnés, le reste vide ("" et non nul), Dieux "0".
inline QVariantMap ligneSort(GenreSort genre, const QString& sort, const QVariant& niveau, const QString& categorie,
                             const QVariantMap& autres = {}) {
  QVariantMap ligne;
  for (const catalogue::ChampFiche& c : catalogue::champsFiche(genre)) ligne[c.champ] = QString();
  if (genre == GenreSort::Pretre) ligne[QStringLiteral("Dieux")] = QStringLiteral("0");
  ligne[QStringLiteral("Sort")] = sort;
  ligne[QStringLiteral("Niveau")] = niveau;
  ligne[catalogue::categorieDuGenre(genre)] = categorie;
  for (auto it = autres.cbegin(); it != autres.cend(); ++it) ligne[it.key()] = it.value();
  return ligne;
}

class BancSorts {
 public:
  BancSorts() : impression(dossierImpressions_.path()) {
  }
  ~BancSorts() {
    fond_.reset();
    ui::etat().donnees.fermer();
  }
  BancSorts(const BancSorts&) = delete;
  BancSorts& operator=(const BancSorts&) = delete;

  // Une connexion à part sur Sorts.mdb, comme un autre programme qui écrirait dans le fichier.
  data::Base& autreConnexion() {
    if (!autre_) autre_ = data::Base::ouvrir(programme_.fichier(QStringLiteral("BDonnées/Sorts.mdb")));
    return *autre_;
  }
  qint64 inserer(GenreSort genre, const QVariantMap& ligne) {
    QStringList champs, marques;
    data::Parametres valeurs;
    for (auto it = ligne.cbegin(); it != ligne.cend(); ++it) {
      champs << data::Base::identifiant(it.key());
      marques << QStringLiteral("?%1").arg(champs.size());
      valeurs << it.value();
    }
    autreConnexion().executer(QStringLiteral("INSERT INTO ") + data::Base::identifiant(catalogue::tableDuGenre(genre)) +
                                  u'(' + champs.join(u',') + QStringLiteral(") VALUES(") + marques.join(u',') + u')',
                              valeurs);
    return autreConnexion().valeur(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
  }
  void executer(const QString& sql, const data::Parametres& parametres = {}) {
    autreConnexion().executer(sql, parametres);
  }
  // Les lignes de la table dans l'ordre de leur création, avec leur « rowid ».
  QList<QVariantMap> lignes(GenreSort genre) {
    data::Jeu jeu = autreConnexion().requete(QStringLiteral("SELECT rowid AS rowid, * FROM ") +
                                             data::Base::identifiant(catalogue::tableDuGenre(genre)) +
                                             QStringLiteral(" ORDER BY rowid"));
    QList<QVariantMap> resultat;
    for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
      QVariantMap ligne;
      for (const QString& champ : jeu.champs()) ligne[champ] = jeu.champ(champ);
      resultat << ligne;
    }
    return resultat;
  }
  QVariantMap ligne(GenreSort genre, qint64 rowid) {
    for (const QVariantMap& l : lignes(genre))
      if (l.value(QStringLiteral("rowid")).toLongLong() == rowid) return l;
    return {};
  }

  app::Fond& fond() {
    if (!fond_) {
      fond_ = std::make_unique<app::Fond>();
      fond_->showMaximized();
    }
    return *fond_;
  }
  // « &Commencer » : le menu principal, qui ouvre les bases la première fois.
  ui::Ecran* menu() {
    fond().commencer();
    return ui::Ecrans::charge(ui::NomEcran::Demarrage);
  }
  // Le navigateur par son bouton du menu principal.
  NavigateurSorts* ouvrirNavigateur(GenreSort genre) {
    ui::Ecran* principal = menu();
    if (!principal) return nullptr;
    cliquer(principal, genre == GenreSort::Mage ? QStringLiteral("SortsMage") : QStringLiteral("SortsPrêtre"));
    return qobject_cast<NavigateurSorts*>(ui::Ecrans::charge(catalogue::nomNavigateur(genre)));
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

  static QListWidget* categories(NavigateurSorts* nav) {
    return nav->findChild<QListWidget*>(nomListeCategories(nav->genre()));
  }
  static QTreeWidget* sorts(NavigateurSorts* nav) { return nav->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }

  // Clic de la souris sur la catégorie.
  static bool choisirCategorie(NavigateurSorts* nav, const QString& categorie) {
    QListWidget* liste = categories(nav);
    const auto trouvees = liste->findItems(categorie, Qt::MatchExactly);
    if (trouvees.isEmpty()) return false;
    liste->scrollToItem(trouvees.first());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouvees.first()).center());
    return true;
  }
  // Clic de la souris sur un sort de ListView1 ; `double` : double clic.
  static bool choisirSort(NavigateurSorts* nav, const QString& nom, bool doubleClic = false) {
    QTreeWidget* liste = sorts(nav);
    const auto trouves = liste->findItems(nom, Qt::MatchExactly, 0);
    if (trouves.isEmpty()) return false;
    liste->scrollToItem(trouves.first());
    const QPoint centre = liste->visualItemRect(trouves.first()).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClic) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    return true;
  }
  // La catégorie, le sort, puis « Ouverture du Sort » : la fiche ouverte, ou nullptr.
  FicheSortEcran* ouvrirSort(NavigateurSorts* nav, const QString& categorie, const QString& nom) {
    if (!choisirCategorie(nav, categorie) || !choisirSort(nav, nom) || !cliquer(nav, QStringLiteral("COuvrir")))
      return nullptr;
    return fiche(nav->genre());
  }
  static FicheSortEcran* fiche(GenreSort genre) {
    return qobject_cast<FicheSortEcran*>(ui::Ecrans::charge(catalogue::nomFiche(genre)));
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
  static void taper(FicheSortEcran* f, const QString& boite, const QString& texte) {
    QWidget* w = f->formulaire().boite(boite);
    QVERIFY2(w, qPrintable(boite));
    w->setFocus();
    if (auto* ligne = qobject_cast<QLineEdit*>(w))
      ligne->selectAll();
    else if (auto* lignes = qobject_cast<QPlainTextEdit*>(w))
      lignes->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    frapper(w, texte);
  }

  // Le contenu de ListView1 : « nom|niveau » par ligne, dans l'ordre affiché.
  static QStringList contenu(NavigateurSorts* nav) {
    QStringList t;
    QTreeWidget* liste = sorts(nav);
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
      t << liste->topLevelItem(i)->text(0) + u'|' + liste->topLevelItem(i)->text(1);
    return t;
  }

  int clics() const { return services.coquille.clic.clics(); }
  DoubleMessages& messages() { return services.services.messages; }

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
