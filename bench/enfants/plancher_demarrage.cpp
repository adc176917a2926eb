// Le plancher du démarrage : un programme Qt nu, lié à Qt Widgets et SQLite seuls, qui montre une
// fenêtre principale avec ce que le menu principal donne à lire (la barre du cadre et les légendes du
// menu, dans la police par défaut, sans image ni style) et ouvre les quatre fichiers de données : le
// moins qu'il faut pour le même écran lisible. Arguments : <dossier du programme> [--nue] [--accueil]
// [--navigateur]. --nue : la fenêtre seule, sans texte ; --accueil : la même attente d'une seconde avant la fenêtre ;
// --navigateur : puis les sorts de la même école lus par SQLite, triés par niveau et nom, dans un
// QTreeWidget nu (mesure de la mémoire).
#include "enfants/phases.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool accueil = false, navigateur = false, nue = false;
  for (int i = 2; i < argc; ++i) {
    nue = nue || std::strcmp(argv[i], "--nue") == 0;
    accueil = accueil || std::strcmp(argv[i], "--accueil") == 0;
    navigateur = navigateur || std::strcmp(argv[i], "--navigateur") == 0;
  }
  const QString dossier = QString::fromLocal8Bit(argv[1]);
  int n = 1;
  QApplication application(n, argv);
  if (accueil) {
    QEventLoop attente;
    QTimer::singleShot(1000, &attente, &QEventLoop::quit);
    attente.exec();
  }
  QMainWindow fenetre;
  fenetre.setWindowTitle(QStringLiteral("Plancher"));
  if (!nue) {
    for (const char* entree : {"&Commencer", "&Rechercher", "&Quitter", "&?"})
      fenetre.menuBar()->addAction(QString::fromUtf8(entree));
    auto* menu = new QWidget(&fenetre);
    auto* colonne = new QVBoxLayout(menu);
    for (const char* texte : {"Menu Principal", "Quelvane", "Advanced Dungeons & Dragons",
                              "Modifications Sorts de Magiciens", "Modifications Sorts de Prêtres",
                              "Création d'un Livre de Magicien", "Liste des Sorts d'un Prêtre", "Autres Documents",
                              "Quitter", "Rechercher un Sort"})
      colonne->addWidget(new QLabel(QString::fromUtf8(texte), menu));
    fenetre.setCentralWidget(menu);
  }
  fenetre.showMaximized();
  std::vector<sqlite3*> bases;
  for (const char* nom : {"Sorts.mdb", "Livre.mdb", "Liste.mdb", "Joueur.mdb"}) {
    sqlite3* db = nullptr;
    const QByteArray chemin = (dossier + QStringLiteral("/BDonnées/") + QString::fromUtf8(nom)).toUtf8();
    if (sqlite3_open_v2(chemin.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(3);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    bases.push_back(db);
  }
  fenetre.repaint();
  QApplication::processEvents();
  if (navigateur) {
    auto* arbre = new QTreeWidget(&fenetre);
    arbre->setColumnCount(2);
    fenetre.setCentralWidget(arbre);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(bases[0], "SELECT Sort, Niveau FROM Magicien WHERE Ecole = 'Altération' ORDER BY Niveau, Sort",
                       -1, &s, nullptr);
    QList<QTreeWidgetItem*> items;
    while (sqlite3_step(s) == SQLITE_ROW)
      items << new QTreeWidgetItem(
          {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)))});
    sqlite3_finalize(s);
    arbre->addTopLevelItems(items);
    fenetre.repaint();
    QApplication::processEvents();
  }
  quelvane::mesure::finEnfant();
}
