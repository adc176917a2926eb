// Les sorts du jour : préparer depuis le livre sauvegardé d'un magicien ou la liste validée d'un prêtre,
// les niveaux pleins, l'emplacement du spécialiste, lancé et « Repos », les ensembles nommés, et les
// sorts qui ne sont plus disponibles, montrés avec leur raison.
#include "priestlist/logique/ListeValidee.h"
#include "profils/BasesProfils.h"
#include "profils/logique/Journee.h"
#include "profils/logique/Profils.h"
#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/LivresSauves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace quelvane;
using namespace quelvane::profils;

namespace {

struct Illusionniste {
  test::BasesProfils b;
  QString sauve;
  Profil profil;
  Illusionniste() {
    profil.nom = QStringLiteral("Zed");
    profil.classe = Classe::Specialiste;
    profil.ecole = QStringLiteral("Illusion");
    profil.niveau = 5;
    profil.intelligence = 15;
    Profils profils(*b.joueur, *b.sorts);
    if (profils.ajouter(profil)) qFatal("profil refusé");
    // Son livre sauvegardé : une copie de Livre.mdb dans Sauve, avec son propriétaire.
    livre(QStringLiteral("Projectile magique"), 1, QStringLiteral("Evocation"));
    livre(QStringLiteral("Sommeil"), 1, QStringLiteral("Enchantement"));
    livre(QStringLiteral("Force fantasmatique"), 1, QStringLiteral("Illusion"));
    livre(QStringLiteral("Image miroir"), 2, QStringLiteral("Illusion"));
    livre(QStringLiteral("Vol"), 3, QStringLiteral("Altération"));
    livre(QStringLiteral("Dédale"), 8, QStringLiteral("Conjuration"));
    sauve = b.dossier.filePath(QStringLiteral("Sauve"));
    QDir().mkpath(sauve);
    sauver();
    spellbook::fixerProprietaireEnCours(*b.joueur, profil.uid);
    spellbook::noterProprietaireSauve(*b.joueur, QStringLiteral("Grimoire"));
  }
  void livre(const QString& nom, int niveau, const QString& ecole) {
    b.livre->executer(QStringLiteral("INSERT INTO TempLivre (Sort, Niveau, Ecole, NbPage) VALUES (?1, ?2, ?3, 2)"),
                      {nom, niveau, ecole});
  }
  void sauver() {
    const QString fichier = sauve + QStringLiteral("/Grimoire.mdb");
    QFile::remove(fichier);
    QVERIFY(QFile::copy(b.dossier.filePath(QStringLiteral("Livre.mdb")), fichier));
  }
  Journee journee() {
    const Emplacements e = emplacements(profil);
    return Journee(*b.joueur, profil, e, sourceMage(*b.joueur, sauve, profil, e));
  }
};

QStringList etat(Journee& j) {
  QStringList t;
  for (const Prepare& p : j.prepares())
    t << QStringLiteral("%1 %2%3%4").arg(p.niveau).arg(p.sort, p.lance ? QStringLiteral(" lancé") : QString(),
                                         p.disponible ? QString() : QStringLiteral(" indisponible : ") + p.raison);
  return t;
}

}  // namespace

class TestJournee : public QObject {
  Q_OBJECT

 private slots:
  // Les sorts possibles : ceux du livre, aux niveaux que le magicien lance.
  void sortsPossiblesDuLivre() {
    Illusionniste z;
    Journee j = z.journee();
    QVERIFY(!j.source().indisponible);
    QCOMPARE(j.possibles(1).size(), 3);
    QCOMPARE(j.possibles(2).size(), 1);
    QCOMPARE(j.possibles(3).size(), 1);
    QVERIFY(j.possibles(8).isEmpty());
  }

  // Le même sort remplit plusieurs emplacements ; l'emplacement de plus du spécialiste ne prend qu'un
  // sort de son école ; un niveau plein le dit avec son compte.
  void niveauPleinEtEmplacementDuSpecialiste() {
    Illusionniste z;
    Journee j = z.journee();
    for (int i = 0; i < 4; ++i) QVERIFY(!j.preparer(QStringLiteral("Projectile magique"), 1));
    QCOMPARE(j.preparer(QStringLiteral("Sommeil"), 1).value_or(QString()),
             QStringLiteral("Le niveau 1 est plein pour les sorts hors de l'école : 4 sur 4 ; l'emplacement de plus du "
                            "spécialiste ne prend qu'un sort d'Illusion."));
    QVERIFY(!j.preparer(QStringLiteral("Force fantasmatique"), 1));
    QCOMPARE(j.preparer(QStringLiteral("Force fantasmatique"), 1).value_or(QString()),
             QStringLiteral("Le niveau 1 est plein : 5 sorts sur 5."));
    QCOMPARE(j.preparer(QStringLiteral("Dédale"), 8).value_or(QString()),
             QStringLiteral("« Dédale » n'est pas parmi les sorts du niveau 8 que ce lanceur peut préparer."));
    // Retiré, l'emplacement se libère.
    j.retirer(j.prepares().first().position);
    QVERIFY(!j.preparer(QStringLiteral("Sommeil"), 1));
    QCOMPARE(j.prepares().size(), 5);
  }

  // Lancé et « Repos » sont écrits aussitôt : relus par une autre connexion, ils y sont.
  void lanceEtReposGardes() {
    Illusionniste z;
    Journee j = z.journee();
    QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
    QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
    QVERIFY(!j.preparer(QStringLiteral("Vol"), 3));
    const QList<Prepare> p = j.prepares();
    j.marquer(p[0].position, true);
    j.marquer(p[2].position, true);
    auto relue = data::Base::ouvrir(z.b.dossier.filePath(QStringLiteral("Joueur.mdb")));
    QCOMPARE(relue->valeur(QStringLiteral("SELECT count(*) FROM Jour WHERE Lance = 1")).toInt(), 2);
    j.marquer(p[2].position, false);
    QCOMPARE(etat(j), (QStringList{QStringLiteral("2 Image miroir lancé"), QStringLiteral("2 Image miroir"), QStringLiteral("3 Vol")}));
    j.repos();
    QCOMPARE(relue->valeur(QStringLiteral("SELECT count(*) FROM Jour WHERE Lance = 1")).toInt(), 0);
  }

  void ensemblesNommes() {
    Illusionniste z;
    Journee j = z.journee();
    QVERIFY(!j.preparer(QStringLiteral("Vol"), 3));
    QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
    QCOMPARE(j.enregistrerSous(QStringLiteral(" ")).value_or(QString()), QStringLiteral("L'ensemble doit avoir un nom."));
    QVERIFY(!j.enregistrerSous(QStringLiteral("Voyage")));
    j.repos();
    j.retirer(j.prepares().first().position);
    QVERIFY(!j.enregistrerSous(QStringLiteral("Donjon")));
    QCOMPARE(j.ensembles(), (QStringList{QStringLiteral("Donjon"), QStringLiteral("Voyage")}));
    QCOMPARE(j.renommerEnsemble(QStringLiteral("Voyage"), QStringLiteral("donjon")).value_or(QString()),
             QStringLiteral("Un ensemble porte déjà le nom « donjon »."));
    QVERIFY(!j.renommerEnsemble(QStringLiteral("Voyage"), QStringLiteral("Éclaireur")));
    QCOMPARE(j.ensembles(), (QStringList{QStringLiteral("Donjon"), QStringLiteral("Éclaireur")}));

    // Chargé, l'ensemble remplace le jour, aucun sort lancé ; un autre profil ne le voit pas.
    j.marquer(j.prepares().first().position, true);
    QVERIFY(!j.charger(QStringLiteral("Éclaireur")));
    QCOMPARE(etat(j), (QStringList{QStringLiteral("2 Image miroir"), QStringLiteral("3 Vol")}));
    // Réécrit sous le même nom, il est remplacé, pas doublé.
    j.retirer(j.prepares().first().position);
    QVERIFY(!j.enregistrerSous(QStringLiteral("éclaireur")));
    QCOMPARE(j.ensembles(), (QStringList{QStringLiteral("Donjon"), QStringLiteral("éclaireur")}));
    QVERIFY(!j.charger(QStringLiteral("Éclaireur")));
    QCOMPARE(etat(j), (QStringList{QStringLiteral("3 Vol")}));
    j.supprimerEnsemble(QStringLiteral("Donjon"));
    QCOMPARE(j.ensembles(), (QStringList{QStringLiteral("éclaireur")}));
    QCOMPARE(j.charger(QStringLiteral("Donjon")).value_or(QString()), QStringLiteral("L'ensemble « Donjon » n'existe plus."));
    QCOMPARE(z.b.joueur->valeur(QStringLiteral("SELECT count(*) FROM EnsembleSort")).toInt(), 1);
  }

  // Un sort retiré du livre, ou un niveau qui n'a plus assez d'emplacements : le sort reste là, marqué.
  void sortPlusDisponibleMontre() {
    Illusionniste z;
    {
      Journee j = z.journee();
      QVERIFY(!j.preparer(QStringLiteral("Vol"), 3));
      QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
      QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
      QVERIFY(!j.preparer(QStringLiteral("Image miroir"), 2));
    }
    z.b.livre->executer(QStringLiteral("DELETE FROM TempLivre WHERE Sort = 'Vol'"));
    z.sauver();
    z.profil.niveau = 4;  // 3-2 et un de plus : deux sorts du 2e niveau hors du plus, plus de 3e
    Journee j = z.journee();
    QCOMPARE(etat(j), (QStringList{QStringLiteral("2 Image miroir"), QStringLiteral("2 Image miroir"), QStringLiteral("2 Image miroir"),
                                   QStringLiteral("3 Vol indisponible : Ce lanceur ne lance pas de sort du niveau 3.")}));
    z.profil.niveau = 5;
    Journee cinq = z.journee();
    QCOMPARE(etat(cinq).last(), QStringLiteral("3 Vol indisponible : Ce sort n'est plus dans le livre « Grimoire »."));
    z.profil.niveau = 3;  // 2-1 et un de plus : deux emplacements du 2e niveau
    Journee trois = z.journee();
    QCOMPARE(etat(trois)[2], QStringLiteral("2 Image miroir indisponible : En trop : le niveau 2 n'a que 2 emplacements."));
  }

  // Le livre retouché sur place, aussitôt et sans changer de taille (ni, souvent, de date au grain du
  // système) : la journée suivante montre ses nouvelles lignes, pas celles de la lecture d'avant.
  void livreRetoucheSurPlaceRelu() {
    Illusionniste z;
    const QString fichier = z.sauve + QStringLiteral("/Grimoire.mdb");
    QCOMPARE(z.journee().possibles(2).first().nom, QStringLiteral("Image miroir"));
    const qint64 taille = QFileInfo(fichier).size();
    data::Base::ouvrir(fichier)->executer(
        QStringLiteral("UPDATE TempLivre SET Sort = 'Image mirage' WHERE Sort = 'Image miroir'"));
    QCOMPARE(QFileInfo(fichier).size(), taille);
    QCOMPARE(z.journee().possibles(2).first().nom, QStringLiteral("Image mirage"));
    data::Base::ouvrir(fichier)->executer(QStringLiteral("UPDATE TempLivre SET Niveau = 1 WHERE Sort = 'Vol'"));
    Journee j = z.journee();
    QCOMPARE(j.possibles(1).size(), 4);
    QVERIFY(j.possibles(3).isEmpty());
  }

  void sansLivre() {
    test::BasesProfils b;
    Profil p;
    p.nom = QStringLiteral("Sans livre");
    p.niveau = 3;
    p.intelligence = 12;
    QVERIFY(!Profils(*b.joueur, *b.sorts).ajouter(p));
    const Emplacements e = emplacements(p);
    const SourceDuJour s = sourceMage(*b.joueur, b.dossier.filePath(QStringLiteral("Sauve")), p, e);
    QCOMPARE(s.indisponible.value_or(QString()), QStringLiteral("Aucun livre sauvegardé n'appartient à « Sans livre »."));
  }

  // Un livre sauvegardé qui tient plus de sorts qu'un livre n'en peut tenir n'est pas lu : on le dit,
  // sans rien proposer, au lieu de s'arrêter.
  void livreHorsMesure() {
    Illusionniste z;
    z.b.livre->transaction([&] {
      for (int i = 0; i < spellbook::kSortsLivreMax; ++i) z.livre(QStringLiteral("Sort %1").arg(i), 1, QStringLiteral("Illusion"));
    });
    z.sauver();
    Journee j = z.journee();
    QVERIFY(j.source().sorts.isEmpty());
    QCOMPARE(j.source().indisponible.value_or(QString()),
             QStringLiteral("Le livre « Grimoire » est plus grand que ce que peut tenir un Livre de sorts : il n'a pas été lu."));
  }

  // Le prêtre prépare depuis la liste validée pour son type et sa divinité, jusqu'à son plus haut niveau ;
  // une liste validée pour un autre dit pourquoi ses sorts ne sont plus là.
  void pretreDepuisLaListeValidee() {
    test::BasesProfils b;
    Profil p;
    p.nom = QStringLiteral("Cadderly");
    p.classe = Classe::Pretre;
    p.lanceur = QStringLiteral("Clerc");
    p.divinite = QStringLiteral("Azuth");
    p.niveau = 5;
    p.sagesse = 15;
    QVERIFY(!Profils(*b.joueur, *b.sorts).ajouter(p));
    b.liste->executer(QStringLiteral("INSERT INTO TempMajeur (Sort, Niveau, \"Sphère\") VALUES ('Soins mineurs', 1, 'Soins'), "
                                     "('Prière', 3, 'Combat'), ('Rappel à la vie', 5, 'Nécromantique')"));
    b.liste->executer(QStringLiteral("INSERT INTO TempMineur (Sort, Niveau, \"Sphère\") VALUES ('Soins mineurs', 1, 'Protection')"));
    b.liste->executer(QStringLiteral("INSERT INTO TempDieu (Sort, Niveau, \"Sphère\") VALUES ('Bouclier d''Azuth', 2, 'Protection')"));
    const Emplacements e = emplacements(p);
    QCOMPARE(sourcePretre(*b.joueur, *b.liste, p, e).indisponible.value_or(QString()),
             QStringLiteral("Aucune liste de prêtre n'a été validée."));
    priestlist::noterListeValidee(*b.joueur, {QStringLiteral("Clerc"), QStringLiteral("Azuth"), {}, QStringLiteral("1-3")});
    Journee j(*b.joueur, p, e, sourcePretre(*b.joueur, *b.liste, p, e));
    QStringList noms;
    for (const SortPossible& s : j.source().sorts) noms << s.nom;
    QCOMPARE(noms, (QStringList{QStringLiteral("Soins mineurs"), QStringLiteral("Prière"), QStringLiteral("Bouclier d'Azuth")}));
    QVERIFY(!j.preparer(QStringLiteral("Bouclier d'Azuth"), 2));

    priestlist::noterListeValidee(*b.joueur, {QStringLiteral("Clerc"), QStringLiteral("Sylvanus"), {}, QStringLiteral("1-3")});
    Journee apres(*b.joueur, p, e, sourcePretre(*b.joueur, *b.liste, p, e));
    QCOMPARE(etat(apres), (QStringList{QStringLiteral("2 Bouclier d'Azuth indisponible : La liste validée est celle d'un Clerc "
                                                      "de Sylvanus, pas celle de « Cadderly ».")}));
  }
};

QUELVANE_TEST_MAIN(TestJournee)
#include "test_journee.moc"
