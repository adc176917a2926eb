// Le singe : le vrai cadre sur une copie des données, chaque écran inscrit ouvert par les menus, puis
// des milliers de gestes au hasard (clics sur tout contrôle actif, dépôts, touches, textes accentués,
// guillemets et SQL, boîtes de message répondues au hasard). À la fin : aucune faute (les sanitizers
// arrêtent le programme), aucun échec fatal de la base sur des données saines, chaque fichier de
// données intègre (PRAGMA integrity_check), rien d'écrit hors du dossier du programme et de la
// corbeille du test.
//
// Rejouer : QUELVANE_SINGE_GRAINE=<graine> QUELVANE_SINGE_ACTIONS=<n> tests/test_singe ;
// QUELVANE_SINGE_GRAINE=hasard en tire une de l'horloge. Chaque geste est écrit dans le journal
// QUELVANE_SINGE_JOURNAL (par défaut singe.journal à côté du programme de test), vidé à chaque ligne :
// après un arrêt par un sanitizer, ses dernières lignes disent ce qui a été fait.
#include "app/EcransConnus.h"
#include "app/Fond.h"
#include "data/Base.h"
#include "support/DoubleImpression.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "support/ProgrammeDeTest.h"
#include "ui/Copie.h"
#include "ui/Corbeille.h"
#include "ui/Ecran.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "ui/Fenetres.h"
#include "ui/Impression.h"
#include "ui/Traductions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

using namespace quelvane;

namespace {

// Les textes qu'un joueur maladroit ou malveillant tape.
QStringList textesHostiles() {
  QStringList t = {
      QStringLiteral("Boule de Feu"), QStringLiteral("Éclair"), QStringLiteral("L'Œil d'Ao"),
      QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("\""),
      QStringLiteral("'; DROP TABLE Magicien; --"), QStringLiteral("\" OR \"1\"=\"1"),
      QStringLiteral("Robert'); DELETE FROM \"Prêtre\"; --"), QStringLiteral("%"), QStringLiteral("_"),
      QStringLiteral("*"), QStringLiteral("?"), QStringLiteral("#"), QStringLiteral("[a-z]"),
      QStringLiteral("../../hors"), QStringLiteral("a/b\\c"), QStringLiteral("/tmp/singe"), QStringLiteral("."),
      QStringLiteral(".."), QString(), QStringLiteral(" "), QStringLiteral("9"), QStringLiteral("-1"),
      QStringLiteral("1e308"), QStringLiteral("99999999999999999999"), QStringLiteral("3,5"),
      QStringLiteral("0x10"), QStringLiteral("\t"), QStringLiteral("ligne\nsuivante"),
      QStringLiteral("😀 Dragon"), QStringLiteral("\U00010400"), QStringLiteral("ÀÉÎÕÜ àéîõü çœæ ß"),
      QStringLiteral("<b>gras</b> &amp;"), QStringLiteral("{valeur}"), QStringLiteral("Abjuration"),
      QStringLiteral("Altération"), QStringLiteral("Soins"), QStringLiteral("Tyr"), QStringLiteral("Loyal Bon"),
      QStringLiteral("Combat/Soins/Protection"), QStringLiteral("/"), QStringLiteral("//"),
  };
  t << QString(300, u'é') << QString(5000, u'A') + QStringLiteral("'");
  return t;
}

// Les boîtes de message, répondues au hasard ; la question de sortie plus rarement par Oui.
class MessagesAuHasard : public ui::ServiceMessages {
 public:
  explicit MessagesAuHasard(std::mt19937& hasard, std::function<void(const QString&)> journal)
      : hasard_(hasard), journal_(std::move(journal)) {}

  ui::Reponse afficher(const ui::Message& m) override {
    ++boites;
    journal_(QStringLiteral("   boîte « ") + m.texte.left(160) + QStringLiteral(" »"));
    if (m.texte.startsWith(ui::kPrefixeErreurBase) || m.texte.startsWith(ui::kPrefixeErreurEnregistrement))
      fatales << m.texte;
    if (m.boutons != ui::Boutons::OuiNon) return ui::Reponse::Ok;
    const bool quitter = m.texte.startsWith(QStringLiteral("Êtes-vous sûr de vouloir quitter"));
    const double oui = quitter ? 0.15 : 0.5;
    return std::uniform_real_distribution<>(0, 1)(hasard_) < oui ? ui::Reponse::Oui : ui::Reponse::Non;
  }

  int boites = 0;
  QStringList fatales;

 private:
  std::mt19937& hasard_;
  std::function<void(const QString&)> journal_;
};

// Empreinte d'un dossier : chemin relatif -> somme du contenu.
std::map<QString, QByteArray> empreinte(const QString& dossier) {
  std::map<QString, QByteArray> e;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    if (it.fileName() == u"quelvane") continue;  // l'exécutable : une construction peut le refaire pendant le test
    e[QDir(dossier).relativeFilePath(chemin)] =
        QCryptographicHash::hash(test::contenuFichier(chemin), QCryptographicHash::Sha1);
  }
  return e;
}

QStringList fichiersSous(const QString& dossier) {
  QStringList f;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) f << QDir(dossier).relativeFilePath(it.next());
  return f;
}

QString nomDe(const QObject* o) {
  QString n = o->objectName();
  if (n.isEmpty()) n = QString::fromLatin1(o->metaObject()->className());
  for (const QObject* p = o->parent(); p; p = p->parent())
    if (qobject_cast<const ui::Ecran*>(p)) return p->objectName() + u'/' + n;
  return n;
}

}  // namespace

class TestSinge : public QObject {
  Q_OBJECT

  std::mt19937 hasard_;
  quint32 graine_ = 20261222;
  int actions_ = 1000;
  QFile journal_;
  std::unique_ptr<test::ProgrammeDeTest> programme_;
  std::unique_ptr<test::ServicesEcransDeTest> services_;
  std::unique_ptr<MessagesAuHasard> messages_;
  std::unique_ptr<test::DoubleImpression> impression_;
  std::unique_ptr<app::Fond> fond_;
  QTemporaryDir impressions_;
  QStringList textes_ = textesHostiles();
  QSet<QString> ecransVus_;
  std::map<QString, int> gestes_;
  int redemarrages_ = 0;
  int modales_ = 0;

  int tirer(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(hasard_); }
  bool pile(double p) { return std::uniform_real_distribution<>(0, 1)(hasard_) < p; }
  template <class T>
  T* choisir(const QList<T*>& l) {
    return l.isEmpty() ? nullptr : l[tirer(static_cast<int>(l.size()))];
  }

  void noter(const QString& ligne) {
    if (!journal_.isOpen()) return;
    journal_.write(ligne.toUtf8() + '\n');
    journal_.flush();
  }

  // Les widgets qu'un joueur peut toucher : affichés, actifs, dans le cadre (pas dans une boîte modale).
  // Le plus souvent dans l'écran du dessus, comme un joueur qui travaille dans la fenêtre active.
  bool dansActive_ = true;
  template <class T>
  QList<T*> touchables() {
    QList<T*> l;
    if (!fond_) return l;
    QMdiSubWindow* active = fond_->zone()->activeSubWindow();
    for (T* w : fond_->findChildren<T*>()) {
      if (!w->isVisible() || !w->isEnabled() || w->window() != fond_.get()) continue;
      if (dansActive_ && active && !active->isAncestorOf(w)) continue;
      l << w;
    }
    return l;
  }
  // Les boutons de retour et de sortie referment vite ce qu'on vient d'ouvrir : moins souvent.
  static bool boutonDeRetour(const QAbstractButton* b) {
    const QString n = b->objectName();
    return n.contains(QStringLiteral("Retour")) || n == u"Quitter" || n == u"Cannul" || n == u"CAnnuler";
  }

  void demarrerCadre() {
    fond_ = std::make_unique<app::Fond>();
    fond_->resize(1024, 768);
    fond_->show();
    fond_->commencer();
  }

  // La fin demandée (« Oui » à la question, ou une fin fatale) : on relance comme le joueur relancerait.
  void relancerSiFini() {
    if (!services_->services.fin.termine()) return;
    QVERIFY2(messages_->fatales.isEmpty(),
             qPrintable(QStringLiteral("échec fatal de la base sur des données saines (graine %1) : %2")
                            .arg(graine_)
                            .arg(messages_->fatales.join(QStringLiteral(" | ")))));
    noter(QStringLiteral("   fin du programme : relance"));
    ++redemarrages_;
    fond_.reset();
    QCoreApplication::processEvents();
    ui::etat().donnees.fermer();
    app::enregistrerEcrans();
    ui::oublierFin();
    services_->services.fin.codes.clear();
    demarrerCadre();
  }

  void taper(QWidget* w, const QString& texte) {
    w->setFocus();
    if (pile(0.5)) {
      QKeyEvent tout(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
      QApplication::sendEvent(w, &tout);
    }
    // Les lettres accentuées ne passent pas par QTest::keyClicks : un événement par caractère.
    if (texte.size() > 200) {
      if (auto* l = qobject_cast<QLineEdit*>(w))
        l->insert(texte);
      else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->insertPlainText(texte);
      else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->insertPlainText(texte);
      return;
    }
    for (QChar c : texte) {
      QKeyEvent appui(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &appui);
      QKeyEvent relache(QEvent::KeyRelease, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &relache);
    }
  }

  QString texteAuHasard() {
    if (pile(0.7)) return textes_[tirer(static_cast<int>(textes_.size()))];
    static const QString lettres = QStringLiteral("abcdeéèêàçôûïœAÉÈÇ '\"%_*/\\;-,.0123456789");
    QString t;
    const int n = 1 + tirer(24);
    for (int i = 0; i < n; ++i) t += lettres[tirer(static_cast<int>(lettres.size()))];
    return t;
  }

  // Un élément d'une liste : son rectangle à l'écran, ou rien.
  QRect elementAuHasard(QAbstractItemView* vue) {
    QAbstractItemModel* modele = vue->model();
    if (!modele || modele->rowCount() == 0) return {};
    const QModelIndex index = modele->index(tirer(modele->rowCount()), 0);
    vue->scrollTo(index);
    return vue->visualRect(index);
  }

  void geste() {
    const int tirage = tirer(100);
    dansActive_ = pile(0.8);
    QString quoi;
    if (tirage < 34) {
      auto boutons = touchables<QAbstractButton>();
      if (pile(0.7)) boutons.removeIf([](QAbstractButton* b) { return boutonDeRetour(b); });
      if (QAbstractButton* b = choisir(boutons)) {
        quoi = QStringLiteral("clic ") + nomDe(b);
        noter(quoi);
        QTest::mouseClick(b, Qt::LeftButton);
      }
    } else if (tirage < 58) {
      if (QAbstractItemView* vue = choisir(touchables<QAbstractItemView>())) {
        const QRect r = elementAuHasard(vue);
        if (r.isValid()) {
          const bool double_ = pile(0.3);
          quoi = (double_ ? QStringLiteral("double clic ") : QStringLiteral("clic dans ")) + nomDe(vue);
          noter(quoi);
          QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
          if (double_ && vue->isVisible()) QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        }
      }
    } else if (tirage < 74) {
      QList<QWidget*> zones;
      for (auto* w : touchables<QLineEdit>())
        if (!w->isReadOnly()) zones << w;
      for (auto* w : touchables<QTextEdit>())
        if (!w->isReadOnly()) zones << w;
      for (auto* w : touchables<QPlainTextEdit>())
        if (!w->isReadOnly()) zones << w;
      if (QWidget* w = choisir(zones)) {
        const QString t = texteAuHasard();
        quoi = QStringLiteral("texte ") + nomDe(w) + QStringLiteral(" « ") + t.left(60) + QStringLiteral(" »");
        noter(quoi);
        taper(w, t);
      }
    } else if (tirage < 83) {
      QList<QWidget*> cibles;
      for (auto* w : touchables<QAbstractItemView>()) cibles << w;
      for (auto* w : touchables<QLineEdit>()) cibles << w;
      if (QWidget* w = choisir(cibles)) {
        static const Qt::Key touches[] = {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
                                          Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Tab,    Qt::Key_Delete};
        const Qt::Key touche = touches[tirer(8)];
        quoi = QStringLiteral("touche %1 dans ").arg(int(touche), 0, 16) + nomDe(w);
        noter(quoi);
        w->setFocus();
        QTest::keyClick(w, touche);
      }
    } else if (tirage < 91) {
      QList<QAbstractItemView*> cibles;
      for (auto* v : touchables<QAbstractItemView>())
        if (v->acceptDrops() || v->viewport()->acceptDrops()) cibles << v;
      if (QAbstractItemView* v = choisir(cibles)) {
        quoi = QStringLiteral("dépôt sur ") + nomDe(v);
        noter(quoi);
        QMimeData contenu;
        contenu.setText(texteAuHasard());
        const QPoint point = pile(0.5) ? v->viewport()->rect().center() : QPoint(tirer(200), tirer(200));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entree(point, actions, &contenu, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &entree);
        QDragMoveEvent mouvement(point, actions, &contenu, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &mouvement);
        QDropEvent depot(QPointF(point), actions, &contenu, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &depot);
      }
    } else if (tirage < 94) {
      if (QComboBox* c = choisir(touchables<QComboBox>())) {
        quoi = QStringLiteral("liste déroulante ") + nomDe(c);
        noter(quoi);
        QTest::keyClick(c, pile(0.5) ? Qt::Key_Down : Qt::Key_Up);
      }
    } else if (tirage < 97) {
      QList<QMdiSubWindow*> fenetres;
      if (fond_)
        for (QMdiSubWindow* f : fond_->zone()->subWindowList())
          if (f->isVisible()) fenetres << f;
      if (QMdiSubWindow* f = choisir(fenetres)) {
        quoi = QStringLiteral("case de fermeture de ") + (f->widget() ? f->widget()->objectName() : QString());
        noter(quoi);
        f->close();
      }
    } else if (tirage < 99) {
      // « Importer… » demande un fichier : le choix de fichier est annulé comme les autres.
      static const char* menus[] = {"mnuCommencer", "mnuQuitter", "mnuAPropos", "mnuExporter", "mnuImporter",
                                    "mnuRestaurer"};
      const char* nom = menus[tirer(6)];
      if (QAction* a = fond_->findChild<QAction*>(QString::fromLatin1(nom))) {
        quoi = QStringLiteral("menu ") + QString::fromLatin1(nom);
        noter(quoi);
        a->trigger();
      }
    } else {
      quoi = QStringLiteral("attente");
      noter(quoi);
      QTest::qWait(30);  // les minuteries de clignotement ont leur tour
    }
    if (!quoi.isEmpty()) ++gestes_[quoi.section(u' ', 0, 0)];
    QCoreApplication::processEvents();
    voirEcrans();
  }

  void voirEcrans() {
    for (const ui::NomEcran* nom : ui::Ecrans::inscrits())
      if (ui::Ecran* e = ui::Ecrans::charge(*nom); e && e->estAffiche()) ecransVus_.insert(*nom);
  }

  // Les boîtes modales (A propos, aperçus, choix de fichier…) : un bouton au hasard ou la fermeture.
  void traiterModales() {
    QWidget* modale = QApplication::activeModalWidget();
    if (QWidget* menu = QApplication::activePopupWidget()) {
      menu->close();
      return;
    }
    if (!modale) return;
    ++modales_;
    noter(QStringLiteral("   modale ") + nomDe(modale));
    // Un choix de fichier est toujours annulé : ses boutons mèneraient le singe écrire n'importe où.
    if (auto* choix = qobject_cast<QFileDialog*>(modale)) {
      choix->reject();
      return;
    }
    QList<QAbstractButton*> boutons;
    for (auto* b : modale->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled()) boutons << b;
    if (!boutons.isEmpty() && pile(0.5)) {
      QTest::mouseClick(choisir(boutons), Qt::LeftButton);
    } else if (auto* d = qobject_cast<QDialog*>(modale)) {
      d->reject();
    } else {
      modale->close();
    }
  }

  // Le tour des menus : chaque bouton actif d'un menu, l'écran qu'il ouvre (un sous-menu est visité
  // à son tour), puis retour par la case de fermeture.
  void tour(const ui::NomEcran& menu, QStringList garder) {
    garder << menu;
    ui::Ecran* m = ui::Ecrans::charge(menu);
    if (!m) return;
    QStringList noms;
    for (QToolButton* b : m->findChildren<QToolButton*>()) noms << b->objectName();
    for (const QString& nom : noms) {
      m = ui::Ecrans::charge(menu);
      if (!m) return;
      auto* b = m->findChild<QToolButton*>(nom);
      if (!b || !b->isEnabled() || nom == u"Quitter" || nom == u"Retour" || nom == u"CRetour") continue;
      m->montrer();
      noter(QStringLiteral("tour : ") + menu.texte() + u'/' + nom);
      QTest::mouseClick(b, Qt::LeftButton);
      QCoreApplication::processEvents();
      voirEcrans();
      for (const auto* sousMenu : {&ui::NomEcran::Autres, &ui::NomEcran::Parametres})
        if (!garder.contains(*sousMenu))
          if (ui::Ecran* e = ui::Ecrans::charge(*sousMenu); e && e->estAffiche()) tour(*sousMenu, garder);
      // L'écran ouvert par ce bouton : chacun de ses boutons une fois, pour les écrans qu'il ouvre.
      for (QMdiSubWindow* f : fond_->zone()->subWindowList())
        if (auto* e = qobject_cast<ui::Ecran*>(f->widget()); e && e->estAffiche() && !garder.contains(e->objectName()) &&
                                                             e->objectName() != ui::NomEcran::Autres.texte() &&
                                                             e->objectName() != ui::NomEcran::Parametres.texte()) {
          tourDeLEcran(e->objectName(), garder);
          break;
        }
      for (QMdiSubWindow* f : fond_->zone()->subWindowList())
        if (f->isVisible() && f->widget() && !garder.contains(f->widget()->objectName())) f->close();
      QCoreApplication::processEvents();
      relancerSiFini();
      if (!fond_ || !ui::Ecrans::charge(menu)) return;
    }
  }

  void tourDeLEcran(const QString& nomEcran, QStringList garder) {
    garder << nomEcran;
    auto ecran = [&]() -> ui::Ecran* {
      for (const ui::NomEcran* n : ui::Ecrans::inscrits())
        if (n->texte() == nomEcran) return ui::Ecrans::charge(*n);
      return nullptr;
    };
    ui::Ecran* e = ecran();
    if (!e) return;
    QStringList noms;
    for (QToolButton* b : e->findChildren<QToolButton*>()) noms << b->objectName();
    for (const QString& nom : noms) {
      e = ecran();
      if (!e || !e->estAffiche() || !fond_) return;
      auto* b = e->findChild<QToolButton*>(nom);
      if (!b || !b->isVisible() || !b->isEnabled() || nom.contains(QStringLiteral("Retour")) || nom == u"Cannul") continue;
      noter(QStringLiteral("tour : ") + nomEcran + u'/' + nom);
      QTest::mouseClick(b, Qt::LeftButton);
      QCoreApplication::processEvents();
      voirEcrans();
      for (QMdiSubWindow* f : fond_->zone()->subWindowList())
        if (f->isVisible() && f->widget() && !garder.contains(f->widget()->objectName())) f->close();
      QCoreApplication::processEvents();
      relancerSiFini();
    }
  }

  // Les écrans du fond, que le hasard n'atteint presque jamais : un chemin écrit les ouvre, puis les
  // gestes au hasard reprennent là, dans l'écran ouvert.
  template <class T = QWidget>
  static T* controle(ui::Ecran* ecran, const QString& nom) {
    return ecran ? ecran->findChild<T*>(nom) : nullptr;
  }
  static void cliquerSiPossible(ui::Ecran* ecran, const QString& nom) {
    if (auto* b = controle<QAbstractButton>(ecran, nom); b && b->isEnabled()) b->click();
    QCoreApplication::processEvents();
  }
  ui::Ecran* listeDeType(ui::Ecran* menu, bool specialiste) {
    ui::Ecran* liste = ui::Ecrans::ouvrir(ui::NomEcran::Liste, menu);
    auto* types = controle<QListWidget>(liste, QStringLiteral("LPrêtre"));
    if (!types || types->count() == 0) return nullptr;
    QList<int> rangs;
    for (int i = 0; i < types->count(); ++i)
      if ((types->item(i)->text() == u"Prêtre Spécialiste") == specialiste) rangs << i;
    if (rangs.isEmpty()) return liste;
    // Le clic du joueur sur le type : il refait les listes même sur le type déjà choisi.
    const int rang = rangs[tirer(static_cast<int>(rangs.size()))];
    types->setCurrentRow(rang);
    emit types->itemClicked(types->item(rang));
    QCoreApplication::processEvents();
    auto* dieux = controle<QTreeWidget>(liste, QStringLiteral("ListView3"));
    if (!dieux || dieux->topLevelItemCount() == 0) return liste;
    QTreeWidgetItem* dieu = dieux->topLevelItem(tirer(dieux->topLevelItemCount()));
    dieux->setCurrentItem(dieu);
    dieu->setSelected(true);
    cliquerSiPossible(liste, QStringLiteral("CCxDieu"));
    return liste;
  }
  void cheminProfond(int numero) {
    if (!fond_) return;
    ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    if (!menu) return;
    // Le joueur revient au menu principal : tout le reste est fermé.
    for (QMdiSubWindow* f : fond_->zone()->subWindowList())
      if (f->isVisible() && f->widget() != menu) f->close();
    QCoreApplication::processEvents();
    menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
    if (!menu) return;
    if (!menu->estAffiche()) menu->montrer();
    switch (numero % 5) {
      case 0: {  // le résultat du livre automatique
        noter(QStringLiteral("chemin : livre automatique"));
        ui::Ecran* choix = ui::Ecrans::ouvrir(ui::NomEcran::LivreCr, menu);
        cliquerSiPossible(choix, QStringLiteral("OChoix(1)"));
        cliquerSiPossible(choix, QStringLiteral("OLivre(%1)").arg(tirer(2)));
        if (auto* l = controle<QLineEdit>(choix, QStringLiteral("TNivMin"))) l->setText(QString::number(1 + tirer(3)));
        if (auto* l = controle<QLineEdit>(choix, QStringLiteral("TNivMax"))) l->setText(QStringLiteral("9"));
        cliquerSiPossible(choix, QStringLiteral("CAjout"));
        break;
      }
      case 1: {  // la visualisation d'une sphère de la liste
        noter(QStringLiteral("chemin : sorts d'une sphère de la liste"));
        // Quelques essais : un type ou une divinité peut ne donner aucune sphère à montrer.
        for (int essai = 0; essai < 4; ++essai) {
          ui::Ecran* liste = listeDeType(menu, false);
          auto* disponibles = controle<QTreeWidget>(liste, QStringLiteral("ListView1"));
          // Comme l'écran : les disponibles quand on peut y choisir, sinon les sphères de la liste.
          QList<QTreeWidget*> vues;
          if (disponibles && disponibles->isEnabled())
            vues << disponibles;
          else
            vues << controle<QTreeWidget>(liste, QStringLiteral("ListView2"))
                 << controle<QTreeWidget>(liste, QStringLiteral("ListView4"));
          for (QTreeWidget* v : vues)
            if (v && v->topLevelItemCount() > 0) {
              QTreeWidgetItem* sphere = v->topLevelItem(tirer(v->topLevelItemCount()));
              v->setCurrentItem(sphere);
              sphere->setSelected(true);
              cliquerSiPossible(liste, QStringLiteral("CEdit"));
              break;
            }
          if (ui::Ecran* vue = ui::Ecrans::charge(ui::NomEcran::ListeSorts); vue && vue->estAffiche()) break;
        }
        break;
      }
      case 3: {  // les cartes du livre en cours, d'un livre enregistré ou des sorts trouvés
        noter(QStringLiteral("chemin : cartes"));
        const int quoi = tirer(3);
        if (quoi == 2) {
          fond_->rechercher();
          ui::Ecran* recherche = ui::Ecrans::charge(ui::NomEcran::RechercheSorts);
          if (auto* l = controle<QLineEdit>(recherche, QStringLiteral("TRecherche"))) l->setText(QStringLiteral("ro"));
          QTest::qWait(50);  // l'index se lit sur son propre fil
          cliquerSiPossible(recherche, QStringLiteral("CCartes"));
          break;
        }
        ui::Ecran* choix = ui::Ecrans::ouvrir(ui::NomEcran::LivreCr, menu);
        cliquerSiPossible(choix, QStringLiteral("OChoix(0)"));
        cliquerSiPossible(choix, QStringLiteral("OLivre(0)"));
        cliquerSiPossible(choix, QStringLiteral("CAjout"));
        ui::Ecran* livre = ui::Ecrans::charge(ui::NomEcran::Livre);
        if (quoi == 0) {
          cliquerSiPossible(livre, QStringLiteral("CCartes"));
          break;
        }
        cliquerSiPossible(livre, QStringLiteral("COpen"));
        ui::Ecran* ouverture = ui::Ecrans::charge(ui::NomEcran::LivreOpen);
        if (auto* livres = controle<QTreeWidget>(ouverture, QStringLiteral("ListView1")); livres && livres->topLevelItemCount() > 0)
          livres->setCurrentItem(livres->topLevelItem(tirer(livres->topLevelItemCount())));
        cliquerSiPossible(ouverture, QStringLiteral("CCartes"));
        break;
      }
      case 4:  // les sauvegardes, par le menu « Données » du cadre
        noter(QStringLiteral("chemin : sauvegardes"));
        if (QAction* a = fond_->findChild<QAction*>(QStringLiteral("mnuRestaurer"))) a->trigger();
        break;
      default:  // le choix du prêtre spécialiste
        noter(QStringLiteral("chemin : choix du spécialiste"));
        listeDeType(menu, true);
        break;
    }
    voirEcrans();
    relancerSiFini();
  }

  void verifierIntegrite(const QString& dossier) {
    QDirIterator it(dossier, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
      const QString chemin = it.next();
      ++n;
      QString resultat;
      try {
        auto base = data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
        resultat = base->valeur(QStringLiteral("PRAGMA integrity_check")).toString();
      } catch (const data::ErreurBase& e) {
        resultat = e.texte();
      }
      QVERIFY2(resultat == u"ok", qPrintable(chemin + QStringLiteral(" : ") + resultat));
    }
    QVERIFY2(n >= 3, qPrintable(QStringLiteral("fichiers de données vérifiés : %1").arg(n)));
    printf("integrity_check ok sur %d fichier(s) de données\n", n);
  }

 private slots:
  void singe() {
    const QByteArray graine = qgetenv("QUELVANE_SINGE_GRAINE");
    if (graine == "hasard")
      graine_ = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
    else if (!graine.isEmpty())
      graine_ = graine.toUInt();
    if (const QByteArray n = qgetenv("QUELVANE_SINGE_ACTIONS"); !n.isEmpty()) actions_ = n.toInt();
    hasard_.seed(graine_);
    const QString cheminJournal = qEnvironmentVariableIsSet("QUELVANE_SINGE_JOURNAL")
                                      ? qEnvironmentVariable("QUELVANE_SINGE_JOURNAL")
                                      : QCoreApplication::applicationDirPath() + QStringLiteral("/singe.journal");
    journal_.setFileName(cheminJournal);
    QVERIFY(journal_.open(QIODevice::WriteOnly | QIODevice::Truncate));
    printf("singe : graine %u, %d gestes (rejouer : QUELVANE_SINGE_GRAINE=%u QUELVANE_SINGE_ACTIONS=%d), journal %s\n",
           graine_, actions_, graine_, actions_, qPrintable(cheminJournal));
    fflush(stdout);

    // Les données de référence, copiées : le dossier du programme construit ne doit pas bouger.
    const QString construit = QStringLiteral(QUELVANE_DOSSIER_PROGRAMME);
    const auto avantConstruit = empreinte(construit);
    programme_ = std::make_unique<test::ProgrammeDeTest>();
    const QDir dossier(programme_->chemin());
    for (const QString& nom : QDir(construit + QStringLiteral("/BDonnées")).entryList(QDir::Files)) {
      QFile::remove(dossier.filePath(QStringLiteral("BDonnées/") + nom));
      QVERIFY(QFile::copy(construit + QStringLiteral("/BDonnées/") + nom, dossier.filePath(QStringLiteral("BDonnées/") + nom)));
      QFile::setPermissions(dossier.filePath(QStringLiteral("BDonnées/") + nom),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    dossier.mkpath(QStringLiteral("Images/Symbôles"));
    for (const QString& nom : QDir(construit + QStringLiteral("/Images/Symbôles")).entryList(QDir::Files))
      QFile::copy(construit + QStringLiteral("/Images/Symbôles/") + nom, dossier.filePath(QStringLiteral("Images/Symbôles/") + nom));
    dossier.mkpath(QStringLiteral("Sauve"));

    services_ = std::make_unique<test::ServicesEcransDeTest>();
    // Copie et corbeille réelles : les livres sont vraiment écrits, et vraiment jetés (dans la
    // corbeille du test, sous son HOME).
    ui::ServiceCopie::installer(nullptr);
    ui::ServiceCorbeille::installer(nullptr);
    messages_ = std::make_unique<MessagesAuHasard>(hasard_, [this](const QString& l) { noter(l); });
    ui::Services::installer(messages_.get());
    impression_ = std::make_unique<test::DoubleImpression>(impressions_.path());
    ui::Impression::installer(impression_.get());
    QTimer modales;
    connect(&modales, &QTimer::timeout, this, [this] { traiterModales(); });
    modales.start(15);

    QElapsedTimer chrono;
    chrono.start();
    demarrerCadre();
    tour(ui::NomEcran::Demarrage, {});
    int faits = 0;
    const int parChemin = std::max(actions_ / 10, 50);
    for (int i = 0; i < actions_; ++i) {
      if (i % parChemin == parChemin / 2) cheminProfond(i / parChemin);
      geste();
      faits = i + 1;
      relancerSiFini();
      if (QTest::currentTestFailed()) break;
    }
    const qint64 duree = chrono.elapsed();
    modales.stop();
    fond_.reset();
    QCoreApplication::processEvents();
    ui::etat().donnees.fermer();
    app::enregistrerEcrans();
    ui::Impression::installer(nullptr);
    ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));

    QStringList jamais;
    for (const ui::NomEcran* nom : ui::Ecrans::inscrits())
      if (!ecransVus_.contains(*nom)) jamais << *nom;
    QStringList comptes;
    for (const auto& [g, n] : gestes_) comptes << g + u'=' + QString::number(n);
    printf("singe : %d gestes en %.1f s (%s), %d boîtes, %d modales, %d relances, %d impressions\n", faits,
           duree / 1000.0, qPrintable(comptes.join(u' ')), messages_->boites, modales_, redemarrages_,
           static_cast<int>(impression_->rapports.size() + impression_->feuilles.size()));
    printf("singe : %d écrans vus sur %d inscrits%s%s\n", static_cast<int>(ecransVus_.size()),
           static_cast<int>(ui::Ecrans::inscrits().size()), jamais.isEmpty() ? "" : " ; jamais vus : ",
           qPrintable(jamais.join(QStringLiteral(", "))));

    // Les chemins écrits ont mené au fond : chacun de ces écrans a été vu.
    if (actions_ >= 5 * parChemin)
      for (const ui::NomEcran* profond : {&ui::NomEcran::LivreAuto, &ui::NomEcran::ListeSorts, &ui::NomEcran::ListeSpec,
                                          &ui::NomEcran::Sauvegardes})
        QVERIFY2(ecransVus_.contains(*profond), qPrintable(QStringLiteral("jamais vu : ") + profond->texte()));
    // Les sorts du jour, au pied du menu principal : le tour des menus y passe toujours.
    QVERIFY2(ecransVus_.contains(ui::NomEcran::SortsDuJour), "jamais vu : SortsDuJour");
    verifierIntegrite(programme_->chemin());
    // Rien d'écrit ailleurs : ni dans le dossier de travail, ni dans le dossier construit, et rien
    // dans le HOME du test hors de la corbeille et des caches.
    QVERIFY2(fichiersSous(QDir::currentPath()).isEmpty(),
             qPrintable(QStringLiteral("écrit dans le dossier courant : ") + fichiersSous(QDir::currentPath()).join(u' ')));
    QVERIFY2(empreinte(construit) == avantConstruit, "le dossier du programme construit a changé");
    QStringList horsCorbeille;
    for (const QString& f : fichiersSous(QDir::homePath()))
      // Le choix de fichier de Qt retient son dernier dossier dans .config/QtProject.conf, même annulé.
      if (!f.startsWith(QStringLiteral(".local/share/Trash/")) && !f.startsWith(QStringLiteral(".cache/")) &&
          f != u".config/QtProject.conf")
        horsCorbeille << f;
    QVERIFY2(horsCorbeille.isEmpty(), qPrintable(QStringLiteral("écrit dans HOME : ") + horsCorbeille.join(u' ')));
    // Le dossier temporaire ne garde que le dossier du programme et celui des impressions.
    QStringList temporaires = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    temporaires.removeAll(QFileInfo(programme_->chemin()).fileName());
    temporaires.removeAll(QFileInfo(impressions_.path()).fileName());
    QVERIFY2(temporaires.isEmpty(), qPrintable(QStringLiteral("laissé dans le dossier temporaire : ") + temporaires.join(u' ')));
    messages_.reset();
    programme_.reset();
  }
};

int main(int argc, char** argv) {
  // Un HOME, un dossier courant et un dossier temporaire à ce test : tout ce qui s'écrit hors du
  // dossier du programme s'y voit.
  QTemporaryDir racine;
  if (!racine.isValid()) return 2;
  const QDir r(racine.path());
  for (const char* d : {"maison", "travail", "tmp"}) r.mkpath(QString::fromLatin1(d));
  qputenv("HOME", r.filePath(QStringLiteral("maison")).toLocal8Bit());
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_CACHE_HOME");
  qputenv("TMPDIR", r.filePath(QStringLiteral("tmp")).toLocal8Bit());
  QDir::setCurrent(r.filePath(QStringLiteral("travail")));
  TestSinge test;
  return test::executer(test, argc, argv);
}

#include "test_singe.moc"
