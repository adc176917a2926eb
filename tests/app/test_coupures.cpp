// Coupures brutales pendant les écritures : le vrai programme, sur une copie de son dossier, joue ses
// enregistrements par ses écrans (pilote d'essai, app/Pilote.h) et il est tué par SIGKILL à des
// moments tirés au hasard, puis relancé. Après chaque coupure : chaque fichier de données passe
// PRAGMA integrity_check, aucun livre sauvegardé n'est à moitié écrit, et tout ce qu'une boîte de
// succès a confirmé à l'utilisateur est là.
//
// Rejouer : QUELVANE_COUPURES_GRAINE=<graine> ; nombre de coupures : QUELVANE_COUPURES=<n> (100).
#include "data/Base.h"
#include "data/Sauvegardes.h"
#include "support/Fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace quelvane;

namespace {

// Copie le dossier du programme construit ; l'exécutable par un lien dur quand c'est possible
// (le programme prend son dossier de données à côté du chemin qui l'a lancé).
bool copierDossier(const QString& source, const QString& cible) {
  QDir().mkpath(cible);
  QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    const QString destination = cible + u'/' + QDir(source).relativeFilePath(chemin);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(destination);
    } else if (it.fileInfo().isExecutable() && it.fileName() == u"quelvane") {
      if (::link(QFile::encodeName(chemin).constData(), QFile::encodeName(destination).constData()) != 0 &&
          !QFile::copy(chemin, destination))
        return false;
    } else {
      if (!QFile::copy(chemin, destination)) return false;
      QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
  }
  return true;
}

struct Confirmations {
  QStringList sorts;
  // Listes validées : « majeures|mineures » de la dernière confirmée, et de celle tentée après elle.
  QString derniereListe, listeTentee;
  // Lignes des tables après la dernière validation comptée, tant qu'aucune autre n'a commencé.
  int majeures = -1, mineures = -1;
  bool listeEnCours = false;
  // Les comptes de chaque validation confirmée, par sphères validées : une validation coupée de mêmes
  // sphères laisse les tables vides (le choix de la divinité les vide) ou entières, jamais à moitié.
  QHash<QString, QPair<int, int>> comptes;
  // Livre sauvegardé : nom du fichier -> lignes de TempLivre et de TailleLivre à la confirmation.
  QHash<QString, QPair<int, int>> livres;
  // Le dernier essai de sauvegarde de chaque nom, pas encore confirmé : la copie a pu remplacer le
  // fichier juste avant la coupure, et la boîte de succès ne pas avoir été dite.
  QHash<QString, QPair<int, int>> livresTentes;
  int livresConfirmes = 0, sortsConfirmes = 0, dieuxConfirmes = 0;
  QStringList dieux;
  int listes = 0;
  // Sauvegardes confirmées, dans l'ordre.
  QStringList sauvegardes;
  // Profils de Joueur.mdb confirmés, et sorts du jour marqués lancés (« uid|position »).
  QStringList profils, lances;
};

}  // namespace

class TestCoupures : public QObject {
  Q_OBJECT

  QString integrite(const QString& chemin) {
    try {
      // En écriture, comme le programme à sa relance : un journal laissé par la coupure est défait.
      auto base = data::Base::ouvrir(chemin);
      return base->valeur(QStringLiteral("PRAGMA integrity_check")).toString();
    } catch (const data::ErreurBase& e) {
      return e.texte();
    }
  }

 private slots:
  void coupuresPendantLesEnregistrements() {
    quint32 graine = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() % 1000000);
    if (const QByteArray g = qgetenv("QUELVANE_COUPURES_GRAINE"); !g.isEmpty()) graine = g.toUInt();
    int coupures = 100;
    if (const QByteArray n = qgetenv("QUELVANE_COUPURES"); !n.isEmpty()) coupures = n.toInt();
    printf("coupures : graine %u, %d coupures (rejouer : QUELVANE_COUPURES_GRAINE=%u)\n", graine, coupures, graine);
    fflush(stdout);
    std::mt19937 hasard(graine);

    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString dossier = racine.filePath(QStringLiteral("Quelvane"));
    QVERIFY(copierDossier(QStringLiteral(QUELVANE_DOSSIER_PROGRAMME), dossier));
    QDir().mkpath(dossier + QStringLiteral("/Sauve"));
    const QString donnees = dossier + QStringLiteral("/BDonnées/");
    QDir().mkpath(racine.filePath(QStringLiteral("maison")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELVANE_PILOTE"), QStringLiteral("sort livre liste dieu profil sauvegarde"));
    env.insert(QStringLiteral("HOME"), racine.filePath(QStringLiteral("maison")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Un programme tué n'a pas de fuite à dire ; une vraie faute arrête le programme avant.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));

    Confirmations confirme;
    QHash<QString, int> compteAvant;
    int apresPret = 0, pendantOuverture = 0, enregistrementsVus = 0, auMilieu = 0, validationsCoupees = 0;
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < coupures; ++i) {
      QProcess programme;
      programme.setProcessEnvironment(env);
      programme.setWorkingDirectory(racine.path());
      programme.start(dossier + QStringLiteral("/quelvane"), {});
      QVERIFY2(programme.waitForStarted(20000), qPrintable(programme.errorString()));
      // Une coupure sur sept pendant le démarrage et l'ouverture des bases, les autres pendant les
      // enregistrements.
      const bool pendantLeDemarrage = std::uniform_int_distribution<>(0, 6)(hasard) == 0;
      QByteArray sortie;
      if (pendantLeDemarrage) {
        QTest::qWait(std::uniform_int_distribution<>(0, 1200)(hasard));
        ++pendantOuverture;
      } else {
        QElapsedTimer attente;
        attente.start();
        while (!sortie.contains("prêt\n") && attente.elapsed() < 60000) {
          programme.waitForReadyRead(100);
          sortie += programme.readAllStandardOutput();
          QVERIFY2(programme.state() == QProcess::Running,
                   qPrintable(QStringLiteral("le programme s'est arrêté : ") +
                              QString::fromUtf8(programme.readAllStandardError().right(3000))));
        }
        QVERIFY2(sortie.contains("prêt\n"), "le pilote n'a pas démarré");
        QTest::qWait(std::uniform_int_distribution<>(0, 400)(hasard));
        ++apresPret;
      }
      programme.kill();  // SIGKILL
      QVERIFY(programme.waitForFinished(20000));
      sortie += programme.readAllStandardOutput();
      const QByteArray erreurs = programme.readAllStandardError();
      QVERIFY2(!erreurs.contains("AddressSanitizer") && !erreurs.contains("runtime error:"),
               erreurs.right(4000).constData());

      // Ce que les boîtes de succès ont confirmé.
      QString essai;
      for (const QString& ligne : QString::fromUtf8(sortie).split(u'\n')) {
        if (ligne == QStringLiteral("liste début")) {
          confirme.listeEnCours = true;
          confirme.listeTentee = QString();
        } else if (ligne.startsWith(QStringLiteral("liste comptée "))) {
          confirme.majeures = ligne.section(u' ', 2, 2).toInt();
          confirme.mineures = ligne.section(u' ', 3, 3).toInt();
          confirme.listeEnCours = false;
          confirme.comptes.insert(confirme.derniereListe, {confirme.majeures, confirme.mineures});
        } else if (ligne.startsWith(QStringLiteral("essai "))) {
          essai = ligne.mid(6);
          // Un renommage tenté peut être fait ou non : l'ancien nom n'est plus attendu, le nouveau l'est une
          // fois confirmé.
          if (essai.startsWith(u"sort-modif ")) confirme.sorts.removeAll(essai.mid(11).section(u'|', 0, 0));
          if (essai.startsWith(u"liste ")) confirme.listeTentee = essai.mid(6);
          if (essai.startsWith(u"livre ")) {
            const QString nomEtCompte = essai.mid(6);
            confirme.livresTentes.insert(nomEtCompte.section(u'|', 0, 0), {nomEtCompte.section(u'|', 1, 1).toInt(),
                                                                          nomEtCompte.section(u'|', 2, 2).toInt()});
          }
        } else if (ligne == QStringLiteral("boîte : Sort ajouté avec succès !") && essai.startsWith(u"sort ")) {
          confirme.sorts << essai.mid(5);
          ++confirme.sortsConfirmes;
          ++enregistrementsVus;
        } else if (ligne == QStringLiteral("boîte : Sort modifié avec succès !") && essai.startsWith(u"sort-modif ")) {
          confirme.sorts << essai.mid(11).section(u'|', 1, 1);
          ++confirme.sortsConfirmes;
          ++enregistrementsVus;
        } else if (ligne.startsWith(QStringLiteral("boîte : Validation terminée !")) && essai.startsWith(u"liste ")) {
          // Le succès seul, ou suivi de l'avertissement d'une liste sans sphère : confirmée l'une comme l'autre.
          confirme.derniereListe = essai.mid(6);
          confirme.listeTentee.clear();
          ++confirme.listes;
          ++enregistrementsVus;
        } else if (ligne == QStringLiteral("boîte : Livre Sauvegardé avec succès !") && essai.startsWith(u"livre ")) {
          // « livre <nom>|<sorts>|<tailles> »
          const QString nomEtCompte = essai.mid(6);
          confirme.livres.insert(nomEtCompte.section(u'|', 0, 0),
                                 {nomEtCompte.section(u'|', 1, 1).toInt(), nomEtCompte.section(u'|', 2, 2).toInt()});
          confirme.livresTentes.remove(nomEtCompte.section(u'|', 0, 0));
          ++confirme.livresConfirmes;
          ++enregistrementsVus;
        } else if (ligne == QStringLiteral("boîte : Divinité ajoutée avec succès !") && essai.startsWith(u"dieu ")) {
          confirme.dieux << essai.mid(5);
          ++confirme.dieuxConfirmes;
          ++enregistrementsVus;
        } else if (ligne.startsWith(QStringLiteral("sauvegarde confirmée "))) {
          confirme.sauvegardes << ligne.mid(21);
          ++enregistrementsVus;
        } else if (ligne.startsWith(QStringLiteral("profil confirmé "))) {
          confirme.profils << ligne.mid(16);
          ++enregistrementsVus;
        } else if (ligne.startsWith(QStringLiteral("lancé confirmé "))) {
          confirme.lances << ligne.mid(15);
          ++enregistrementsVus;
        } else if (ligne.startsWith(QStringLiteral("boîte : Erreur dans l'ouverture"))) {
          QFAIL(qPrintable(QStringLiteral("échec fatal après une coupure : ") + ligne));
        }
      }

      // Un journal laissé : la coupure est tombée au milieu d'une transaction.
      QDirIterator journaux(dossier, {QStringLiteral("*-journal"), QStringLiteral("*-wal")}, QDir::Files,
                            QDirIterator::Subdirectories);
      if (journaux.hasNext()) ++auMilieu;
      // Chaque fichier intègre, chaque confirmation retrouvée.
      QDirIterator fichiers(dossier, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
      while (fichiers.hasNext()) {
        const QString chemin = fichiers.next();
        const QString resultat = integrite(chemin);
        QVERIFY2(resultat == u"ok", qPrintable(QStringLiteral("coupure %1 : %2 : %3").arg(i).arg(chemin, resultat)));
      }
      QSet<QString> presentsSorts;
      {
        auto sorts = data::Base::ouvrir(donnees + QStringLiteral("Sorts.mdb"), data::Base::Acces::Lecture);
        QSet<QString>& presents = presentsSorts;
        for (data::Enregistrements jeu = sorts->requete(QStringLiteral("SELECT Sort FROM Magicien WHERE Sort LIKE 'Essai de coupure %'"));
             !jeu.fin(); jeu.suivant())
          presents.insert(jeu.texte(QStringLiteral("Sort")));
        for (const QString& nom : confirme.sorts)
          QVERIFY2(presents.contains(nom), qPrintable(QStringLiteral("coupure %1 : sort confirmé perdu : ").arg(i) + nom));
        for (const QString& nom : confirme.dieux) {
          const int n = sorts->valeur(QStringLiteral("SELECT count(*) FROM \"Divinité\" WHERE NomDiv = ?1"), {nom}).toInt();
          QVERIFY2(n >= 1, qPrintable(QStringLiteral("coupure %1 : divinité confirmée perdue : ").arg(i) + nom));
        }
      }
      {
        auto joueur = data::Base::ouvrir(donnees + QStringLiteral("Joueur.mdb"), data::Base::Acces::Lecture);
        for (const QString& nom : confirme.sorts)
          QVERIFY2(joueur->valeur(QStringLiteral("SELECT count(*) FROM NoteSort WHERE Texte = ?1"),
                                  {QStringLiteral("Note de coupure ") + nom})
                           .toInt() == 1,
                   qPrintable(QStringLiteral("coupure %1 : note d'un sort confirmé perdue : ").arg(i) + nom));
        // Un sort et sa note s'écrivent ensemble : jamais l'un sans l'autre, confirmé ou non, où que tombe
        // la coupure.
        QSet<QString> notesDeSorts;
        for (data::Enregistrements jeu = joueur->requete(QStringLiteral(
                 "SELECT Texte FROM NoteSort WHERE Texte LIKE 'Note de coupure Essai de coupure %'"));
             !jeu.fin(); jeu.suivant())
          notesDeSorts.insert(jeu.texte(QStringLiteral("Texte")).mid(QStringLiteral("Note de coupure ").size()));
        QVERIFY2(notesDeSorts == presentsSorts,
                 qPrintable(QStringLiteral("coupure %1 : %2 sorts d'essai, %3 notes : un sort écrit sans sa note, ou l'inverse")
                                .arg(i).arg(presentsSorts.size()).arg(notesDeSorts.size())));
        for (const QString& nom : confirme.profils)
          QVERIFY2(joueur->valeur(QStringLiteral("SELECT count(*) FROM Profil WHERE Nom = ?1"), {nom}).toInt() == 1,
                   qPrintable(QStringLiteral("coupure %1 : profil confirmé perdu : ").arg(i) + nom));
        for (const QString& lance : confirme.lances)
          QVERIFY2(joueur->valeur(QStringLiteral("SELECT Lance FROM Jour WHERE Profil = ?1 AND Position = ?2"),
                                  {lance.section(u'|', 0, 0), lance.section(u'|', 1, 1).toLongLong()})
                           .toInt() == 1,
                   qPrintable(QStringLiteral("coupure %1 : sort marqué lancé perdu : ").arg(i) + lance));
      }
      // La liste de prêtre : toute celle d'une validation, la dernière confirmée ou celle qui a été coupée,
      // jamais un mélange des deux.
      if (!confirme.derniereListe.isEmpty() || !confirme.listeTentee.isEmpty()) {
        auto liste = data::Base::ouvrir(donnees + QStringLiteral("Liste.mdb"), data::Base::Acces::Lecture);
        QSet<QString> trouvees;
        for (const char* table : {"TempMajeur", "TempMineur"})
          for (data::Enregistrements jeu = liste->requete(QStringLiteral("SELECT \"Sphère\" FROM ") + QString::fromLatin1(table));
               !jeu.fin(); jeu.suivant())
            for (const QString& s : jeu.texte(QStringLiteral("Sphère")).split(QStringLiteral(", ")))
              if (!s.isEmpty()) trouvees.insert(s);
        auto couvre = [&](const QString& validation) {
          if (validation.isNull()) return false;
          QSet<QString> permises;
          for (const QString& s : QString(validation).replace(u'|', u'/').split(u'/'))
            if (!s.isEmpty()) permises.insert(s);
          return permises.contains(trouvees);
        };
        if (!confirme.listeEnCours && confirme.majeures >= 0) {
          const int maj = liste->valeur(QStringLiteral("SELECT count(*) FROM TempMajeur")).toInt();
          const int min = liste->valeur(QStringLiteral("SELECT count(*) FROM TempMineur")).toInt();
          QVERIFY2(maj == confirme.majeures && min == confirme.mineures,
                   qPrintable(QStringLiteral("coupure %1 : liste confirmée de %2 + %3 sorts, trouvée de %4 + %5")
                                  .arg(i).arg(confirme.majeures).arg(confirme.mineures).arg(maj).arg(min)));
        }
        if (confirme.listeEnCours && !confirme.listeTentee.isNull() && confirme.comptes.contains(confirme.listeTentee)) {
          const QPair<int, int> entiere = confirme.comptes.value(confirme.listeTentee);
          const QPair<int, int> trouvee{liste->valeur(QStringLiteral("SELECT count(*) FROM TempMajeur")).toInt(),
                                        liste->valeur(QStringLiteral("SELECT count(*) FROM TempMineur")).toInt()};
          ++validationsCoupees;
          QVERIFY2(trouvee == entiere || trouvee == qMakePair(0, 0),
                   qPrintable(QStringLiteral("coupure %1 : validation coupée à moitié : %2 + %3 sorts, pour 0 + 0 ou %4 + %5")
                                  .arg(i).arg(trouvee.first).arg(trouvee.second).arg(entiere.first).arg(entiere.second)));
        }
        QVERIFY2(couvre(confirme.derniereListe) || couvre(confirme.listeTentee),
                 qPrintable(QStringLiteral("coupure %1 : la liste mêle deux validations : ").arg(i) +
                            QStringList(trouvees.begin(), trouvees.end()).join(u'/')));
      }
      for (auto it = confirme.livres.cbegin(); it != confirme.livres.cend(); ++it) {
        const QString chemin = dossier + QStringLiteral("/Sauve/") + it.key() + QStringLiteral(".mdb");
        QVERIFY2(QFile::exists(chemin), qPrintable(QStringLiteral("coupure %1 : livre confirmé perdu : ").arg(i) + it.key()));
        auto livre = data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
        const int sorts = livre->valeur(QStringLiteral("SELECT count(*) FROM TempLivre")).toInt();
        const int taille = livre->valeur(QStringLiteral("SELECT count(*) FROM TailleLivre")).toInt();
        const QPair<int, int> trouve{sorts, taille};
        const bool essaiNonConfirme = confirme.livresTentes.contains(it.key()) && confirme.livresTentes.value(it.key()) == trouve;
        QVERIFY2(trouve == it.value() || essaiNonConfirme,
                 qPrintable(QStringLiteral("coupure %1 : livre %2 : %3 sorts et %4 tailles, pour %5 et %6 confirmés")
                                .arg(i).arg(it.key()).arg(sorts).arg(taille).arg(it.value().first).arg(it.value().second)));
      }
      // Les sauvegardes : une confirmée ne manque que si la rotation l'a écartée, donc avec au moins autant de
      // plus récentes qu'on en garde (celles de fin, ou finies juste avant une coupure, n'ont pas été confirmées
      // mais comptent) ; chacune de la liste est entière, ses bases lisibles (vérifiées plus haut).
      {
        const QList<data::InfoSauvegarde> faites = data::listeSauvegardes(dossier);
        QStringList noms;
        for (const data::InfoSauvegarde& s : faites) noms << s.nom;
        const int gardees = data::sauvegardesGardees(dossier);
        for (const QString& confirmee : confirme.sauvegardes) {
          if (noms.contains(confirmee)) continue;
          const auto plusRecentes = std::count_if(noms.cbegin(), noms.cend(), [&](const QString& n) { return n > confirmee; });
          QVERIFY2(plusRecentes >= gardees,
                   qPrintable(QStringLiteral("coupure %1 : sauvegarde confirmée perdue : %2 (%3 plus récentes, %4 gardées)")
                                  .arg(i).arg(confirmee).arg(plusRecentes).arg(gardees)));
        }
        for (const QString& nom : noms)
          QVERIFY2(QFile::exists(data::dossierSauvegardes(dossier) + u'/' + nom + QStringLiteral("/BDonnées/Sorts.mdb")),
                   qPrintable(QStringLiteral("coupure %1 : sauvegarde sans Sorts.mdb : ").arg(i) + nom));
      }
      // Un livre de Sauve qui n'a pas de nom de livre (fichier temporaire d'une copie coupée) ne doit
      // pas passer pour un livre.
      for (const QString& f : QDir(dossier + QStringLiteral("/Sauve")).entryList(QDir::Files))
        if (f.endsWith(QStringLiteral(".mdb"))) QVERIFY2(integrite(dossier + QStringLiteral("/Sauve/") + f) == u"ok", qPrintable(f));
    }
    printf("coupures : %d coupures en %.1f s (%d pendant le démarrage, %d pendant les enregistrements), "
           "%d au milieu d'une transaction (journal laissé), %d pendant une validation de liste déjà vue, "
           "%d enregistrements confirmés vérifiés (%d sorts, %d livres, %d divinités, %d listes, %d profils, %d sorts lancés, %d sauvegardes)\n",
           coupures, chrono.elapsed() / 1000.0, pendantOuverture, apresPret, auMilieu, validationsCoupees, enregistrementsVus,
           confirme.sortsConfirmes, confirme.livresConfirmes, confirme.dieuxConfirmes, confirme.listes,
           static_cast<int>(confirme.profils.size()), static_cast<int>(confirme.lances.size()), static_cast<int>(confirme.sauvegardes.size()));
    QVERIFY(enregistrementsVus > 0);
  }
};

QUELVANE_TEST_MAIN(TestCoupures)

#include "test_coupures.moc"
