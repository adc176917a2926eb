// Où vivent les données du joueur : le dossier du programme quand il a BDonnées/ et qu'on peut y écrire
// (construction, copie portable) ; sinon le dossier de données XDG, rempli au premier lancement depuis
// les fichiers installés, qui ne sont jamais écrits.
#include "app/Lancement.h"
#include "app/Ouverture.h"
#include "data/Base.h"
#include "support/DoublesCoquille.h"
#include "support/Fixtures.h"
#include "ui/DonneesJoueur.h"
#include "ui/Echec.h"
#include "ui/Etat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quelvane;

namespace {

const QStringList kBases = {QStringLiteral("Sorts.mdb"), QStringLiteral("Livre.mdb"), QStringLiteral("Liste.mdb"),
                            QStringLiteral("Joueur.mdb")};

bool ecrire(const QString& chemin, const QByteArray& contenu) {
  QDir().mkpath(QFileInfo(chemin).path());
  QFile fichier(chemin);
  return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(contenu) == contenu.size();
}

// Chaque fichier sous le dossier, avec son empreinte : deux relevés égaux, rien n'a été écrit.
QMap<QString, QByteArray> releve(const QString& dossier) {
  QMap<QString, QByteArray> fichiers;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    fichiers.insert(QDir(dossier).relativeFilePath(chemin),
                    QCryptographicHash::hash(test::contenuFichier(chemin), QCryptographicHash::Sha256).toHex());
  }
  return fichiers;
}

void marquer(const QString& base, int version, int empreinte) {
  auto b = data::Base::ouvrir(base);
  b->executer(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
  b->executer(QStringLiteral("PRAGMA application_id = ") + QString::number(empreinte));
}

// Un préfixe d'installation jetable, comme « cmake --install » le laisse : bin/ sans BDonnées, et
// share/quelvane/ avec les bases de la construction, un modèle, les images et le son ; plus un dossier
// de données XDG vide.
class Installation {
 public:
  Installation() {
    QDir racine(dossier_.path());
    racine.mkpath(QStringLiteral("bin"));
    const QString bdonnees = installes() + QStringLiteral("/BDonnées");
    QDir().mkpath(bdonnees);
    for (const QString& base : kBases) QFile::copy(test::baseFabriquee(base), bdonnees + u'/' + base);
    ecrire(bdonnees + QStringLiteral("/Livre.rpt"), QByteArrayLiteral("modèle d'origine\n"));
    ecrire(installes() + QStringLiteral("/Images/Autres/T800x600.jpg"), QByteArrayLiteral("image"));
    QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/son/START.wav"), installes() + QStringLiteral("/START.wav"));
  }
  QString bin() const { return dossier_.filePath(QStringLiteral("bin")); }
  QString installes() const { return dossier_.filePath(QStringLiteral("share/quelvane")); }
  QString installe(const QString& nom) const { return installes() + QStringLiteral("/BDonnées/") + nom; }
  QString xdg() const { return dossier_.filePath(QStringLiteral("maison/.local/share/Quelvane")); }
  QString joueur(const QString& nom) const { return xdg() + QStringLiteral("/BDonnées/") + nom; }
  app::OptionsLancement options() const { return {bin(), std::chrono::milliseconds(0), xdg()}; }

 private:
  QTemporaryDir dossier_;
};

}  // namespace

class TestDossierDonnees : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ServicesEcransDeTest> services_;
  test::DoubleMessages& messages() { return services_->services.messages; }

  // Un démarrage complet, puis sa fin : le verrou est rendu, la copie suivante peut partir.
  void demarrer(const app::OptionsLancement& options) {
    app::Lancement lancement(options);
    QVERIFY(lancement.demarrer() != nullptr);
  }

 private slots:
  void init() {
    services_ = std::make_unique<test::ServicesEcransDeTest>();
    ui::oublierFin();
  }
  void cleanup() {
    ui::etat().donnees.fermer();
    QVERIFY2(messages().reponsesEpuisees(), "une boîte attendue n'est pas venue");
    services_.reset();
  }

  // La règle, droits d'écriture donnés : root écrit partout, seul un essai simulé lui retire ce droit.
  void regleDuDossier_data() {
    QTest::addColumn<bool>("bdonnees");
    QTest::addColumn<QString>("lectureSeule");  // chemin relatif au dossier de l'exécutable, ou vide
    QTest::addColumn<bool>("surPlace");
    QTest::newRow("dossier inscriptible avec BDonnées : tout reste là") << true << "" << true;
    QTest::newRow("dossier en lecture seule : XDG") << true << "." << false;
    QTest::newRow("BDonnées en lecture seule : XDG") << true << "BDonnées" << false;
    QTest::newRow("Sorts.mdb en lecture seule : XDG") << true << "BDonnées/Sorts.mdb" << false;
    QTest::newRow("sans BDonnées : XDG") << false << "" << false;
  }
  void regleDuDossier() {
    QFETCH(bool, bdonnees);
    QFETCH(QString, lectureSeule);
    QFETCH(bool, surPlace);
    QTemporaryDir dossier;
    const QString exe = dossier.filePath(QStringLiteral("Quelvane"));
    QDir().mkpath(exe);
    if (bdonnees) {
      QDir().mkpath(exe + QStringLiteral("/BDonnées"));
      test::creerBasesVides(exe + QStringLiteral("/BDonnées"));
    }
    static QString interdit;
    interdit = lectureSeule.isEmpty() ? QString() : QDir::cleanPath(exe + u'/' + lectureSeule);
    const auto peutEcrire = [](const QString& chemin) { return QDir::cleanPath(chemin) != interdit; };
    const QString xdg = dossier.filePath(QStringLiteral("xdg/Quelvane"));

    const ui::Emplacement lieu = ui::choisirEmplacement(exe, xdg, peutEcrire);
    QCOMPARE(lieu.programme, exe);
    QCOMPARE(lieu.donnees, surPlace ? exe : xdg);
    QCOMPARE(lieu.separe(), !surPlace);
  }

  // Le vrai essai des droits, là où l'on n'est pas root.
  void dossierVraimentEnLectureSeule() {
    QTemporaryDir dossier;
    const QString exe = dossier.filePath(QStringLiteral("Quelvane"));
    QDir().mkpath(exe + QStringLiteral("/BDonnées"));
    QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner));
    const bool ecrivable = ui::inscriptible(exe);
    const ui::Emplacement lieu = ui::choisirEmplacement(exe, dossier.filePath(QStringLiteral("xdg")));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (ecrivable) QSKIP("root écrit même dans un dossier en lecture seule : la règle est vue par regleDuDossier");
    QVERIFY(lieu.separe());
  }

  // Installé : les fichiers viennent de <préfixe>/share/quelvane, les données vont au dossier XDG.
  void installeLitSesFichiersAPartDesDonnees() {
    Installation inst;
    const auto avant = releve(inst.installes());
    demarrer(inst.options());
    QVERIFY(messages().boites().isEmpty());

    const ui::EtatApplication& e = ui::etat();
    QCOMPARE(QDir::cleanPath(e.dossierProgramme), QDir::cleanPath(inst.installes()));
    QCOMPARE(e.dossierDonnees, QDir::cleanPath(inst.xdg()));
    QCOMPARE(e.cheminDonnees, QDir::cleanPath(inst.xdg()) + QStringLiteral("/BDonnées/"));
    QCOMPARE(QDir::cleanPath(e.fichierSon), QDir::cleanPath(inst.installes() + QStringLiteral("/START.wav")));
    QCOMPARE(ui::dossierSauve(), QDir::cleanPath(inst.xdg()) + QStringLiteral("/Sauve"));
    QVERIFY(QFileInfo(inst.xdg() + QStringLiteral("/Sauve")).isDir());
    QVERIFY(QFileInfo(inst.xdg() + QStringLiteral("/Impressions")).isDir());

    // Les bases et le modèle copiés tels quels, sans fichier temporaire laissé derrière.
    for (const QString& base : kBases) QCOMPARE(test::contenuFichier(inst.joueur(base)), test::contenuFichier(inst.installe(base)));
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Livre.rpt"))), QByteArrayLiteral("modèle d'origine\n"));
    QStringList presents = QDir(inst.xdg() + QStringLiteral("/BDonnées")).entryList(QDir::Files);
    presents.sort();
    QCOMPARE(presents, (QStringList{QStringLiteral("Joueur.mdb"), QStringLiteral("Liste.mdb"), QStringLiteral("Livre.mdb"),
                                    QStringLiteral("Livre.rpt"), QStringLiteral("Sorts.mdb")}));
    QVERIFY(QFileInfo(inst.joueur(QStringLiteral("Sorts.mdb"))).isWritable());

    // Le joueur écrit dans sa copie ; l'installation ne bouge pas d'un octet.
    QVERIFY(app::ouvrirBases(nullptr));
    ui::etat().donnees.baseSorts().executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(?1, 1, ?2)"),
                                            {QStringLiteral("Sort du joueur"), QStringLiteral("Divination")});
    ui::etat().donnees.fermer();
    QCOMPARE(releve(inst.installes()), avant);
    auto copie = data::Base::ouvrir(inst.joueur(QStringLiteral("Sorts.mdb")), data::Base::Acces::Lecture);
    QCOMPARE(copie->valeur(QStringLiteral("SELECT COUNT(*) FROM Magicien WHERE Sort = ?1"),
                           {QStringLiteral("Sort du joueur")}).toInt(), 1);
  }

  // La copie portable (et le dossier de construction) garde tout chez elle : rien n'est fait dans XDG.
  void portableGardeToutChezElle() {
    QTemporaryDir dossier;
    QDir().mkpath(dossier.filePath(QStringLiteral("BDonnées")));
    test::creerBasesVides(dossier.filePath(QStringLiteral("BDonnées")));
    const QString xdg = dossier.filePath(QStringLiteral("xdg/Quelvane"));
    demarrer({dossier.path(), std::chrono::milliseconds(0), xdg});
    QCOMPARE(ui::etat().dossierDonnees, dossier.path());
    QCOMPARE(ui::etat().cheminDonnees, dossier.path() + QStringLiteral("/BDonnées/"));
    QVERIFY(QFileInfo(dossier.filePath(QStringLiteral("Sauve"))).isDir());
    QVERIFY(!QFileInfo::exists(xdg));
  }

  // Une nouvelle installation ne remplace jamais les bases du joueur ; une base qui manque est recopiée.
  void basesDuJoueurJamaisRemplacees() {
    Installation inst;
    demarrer(inst.options());
    {
      auto sorts = data::Base::ouvrir(inst.joueur(QStringLiteral("Sorts.mdb")));
      sorts->executer(QStringLiteral("INSERT INTO Magicien(Sort, Niveau, Ecole) VALUES(?1, 2, ?2)"),
                      {QStringLiteral("Sort du joueur"), QStringLiteral("Evocation")});
    }
    const QByteArray sienne = test::contenuFichier(inst.joueur(QStringLiteral("Sorts.mdb")));
    QVERIFY(sienne != test::contenuFichier(inst.installe(QStringLiteral("Sorts.mdb"))));
    QVERIFY(QFile::remove(inst.joueur(QStringLiteral("Liste.mdb"))));

    demarrer(inst.options());
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Sorts.mdb"))), sienne);
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Liste.mdb"))),
             test::contenuFichier(inst.installe(QStringLiteral("Liste.mdb"))));
  }

  // La copie s'écrit à côté puis se renomme : jamais par-dessus un fichier déjà là, jamais à moitié.
  void copieEcriteACotepuisRenommee() {
    QTemporaryDir dossier;
    const QString source = dossier.filePath(QStringLiteral("source.mdb"));
    const QString cible = dossier.filePath(QStringLiteral("cible/Sorts.mdb"));
    QVERIFY(ecrire(source, QByteArray(200000, 'x')));
    QDir().mkpath(dossier.filePath(QStringLiteral("cible")));

    QCOMPARE(ui::copierSansRemplacer(source, cible), std::optional<QString>());
    QCOMPARE(test::contenuFichier(cible), QByteArray(200000, 'x'));
    QCOMPARE(QDir(dossier.filePath(QStringLiteral("cible"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Sorts.mdb")});

    QVERIFY(ecrire(cible, QByteArrayLiteral("la base du joueur")));
    QVERIFY(ui::copierSansRemplacer(source, cible).has_value());
    QCOMPARE(test::contenuFichier(cible), QByteArrayLiteral("la base du joueur"));

    // Une source illisible (ici un dossier) : rien sous le vrai nom, rien de temporaire laissé.
    const QString autre = dossier.filePath(QStringLiteral("cible/Livre.mdb"));
    QVERIFY(ui::copierSansRemplacer(dossier.filePath(QStringLiteral("cible")), autre).has_value());
    QCOMPARE(QDir(dossier.filePath(QStringLiteral("cible"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Sorts.mdb")});
  }

  // Une base installée illisible : le démarrage le dit en français, copie les autres et continue.
  void baseInstalleeIllisibleDite() {
    Installation inst;
    QVERIFY(QFile::remove(inst.installe(QStringLiteral("Livre.mdb"))));
    QVERIFY(QDir().mkpath(inst.installe(QStringLiteral("Livre.mdb"))));
    messages().repondre(ui::Reponse::Ok);
    demarrer(inst.options());
    QCOMPARE(messages().boites().size(), 1);
    QCOMPARE(messages().derniere().icone, ui::Icone::Avertissement);
    QVERIFY2(messages().derniere().texte.startsWith(QStringLiteral("La base Livre.mdb n'a pas pu être copiée dans ")),
             qPrintable(messages().derniere().texte));
    QVERIFY(!QFileInfo::exists(inst.joueur(QStringLiteral("Livre.mdb"))));
    QVERIFY(QFileInfo::exists(inst.joueur(QStringLiteral("Sorts.mdb"))));
    QVERIFY(QFileInfo::exists(inst.joueur(QStringLiteral("Liste.mdb"))));
  }

  // Des données de référence installées plus récentes et autres que celles de la copie du joueur :
  // dit une fois, en français, avec le chemin de sa copie et la façon de prendre les nouvelles.
  void referencePlusRecenteDiteUneFois_data() {
    QTest::addColumn<int>("versionJoueur");
    QTest::addColumn<int>("empreinteJoueur");
    QTest::addColumn<bool>("dite");
    QTest::newRow("plus ancienne et autre : dite") << 10000 << 2 << true;
    QTest::newRow("copie d'avant les marques : dite") << 0 << 0 << true;
    QTest::newRow("plus ancienne, mêmes données : tue") << 10000 << 1 << false;
    QTest::newRow("même version : tue") << 10001 << 2 << false;
    QTest::newRow("copie plus récente : tue") << 20000 << 2 << false;
  }
  void referencePlusRecenteDiteUneFois() {
    QFETCH(int, versionJoueur);
    QFETCH(int, empreinteJoueur);
    QFETCH(bool, dite);
    Installation inst;
    marquer(inst.installe(QStringLiteral("Sorts.mdb")), 10001, 1);
    QDir().mkpath(inst.xdg() + QStringLiteral("/BDonnées"));
    QVERIFY(QFile::copy(inst.installe(QStringLiteral("Sorts.mdb")), inst.joueur(QStringLiteral("Sorts.mdb"))));
    marquer(inst.joueur(QStringLiteral("Sorts.mdb")), versionJoueur, empreinteJoueur);
    const QByteArray sienne = test::contenuFichier(inst.joueur(QStringLiteral("Sorts.mdb")));

    if (dite) messages().repondre(ui::Reponse::Ok);
    demarrer(inst.options());
    QCOMPARE(messages().boites().size(), dite ? 1 : 0);
    if (dite) {
      const ui::Message& annonce = messages().derniere();
      QCOMPARE(annonce.icone, ui::Icone::Information);
      QCOMPARE(annonce.titre, QStringLiteral("Nouvelles données de référence"));
      QVERIFY(annonce.parent != nullptr);  // par-dessus le cadre
      QVERIFY(annonce.texte.startsWith(QStringLiteral("Cette version de Quelvane apporte des données de référence "
                                                      "plus récentes")));
      QVERIFY(annonce.texte.contains(QDir::toNativeSeparators(QDir::cleanPath(inst.joueur(QStringLiteral("Sorts.mdb"))))));
      QVERIFY(annonce.texte.contains(QStringLiteral("déplacez ou renommez ce fichier")));
    }
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Sorts.mdb"))), sienne);

    // Le lancement suivant ne le redit pas.
    demarrer(inst.options());
    QCOMPARE(messages().boites().size(), dite ? 1 : 0);

    // Le joueur écarte sa copie : une neuve, sans annonce.
    QVERIFY(QFile::remove(inst.joueur(QStringLiteral("Sorts.mdb"))));
    demarrer(inst.options());
    QCOMPARE(messages().boites().size(), dite ? 1 : 0);
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Sorts.mdb"))),
             test::contenuFichier(inst.installe(QStringLiteral("Sorts.mdb"))));
  }

  // La construction marque Sorts.mdb : version du programme et empreinte des données de référence.
  void baseFabriqueeMarquee() {
    const auto marque = ui::lireMarque(test::baseFabriquee(QStringLiteral("Sorts.mdb")));
    QVERIFY(marque.has_value());
    QCOMPARE(marque->version, QUELVANE_VERSION_MAJEURE * 10000 + QUELVANE_VERSION_MINEURE * 100 + QUELVANE_VERSION_REVISION);
    QVERIFY(marque->empreinte != 0);
    QVERIFY(!ui::lireMarque(QStringLiteral(QUELVANE_SOURCES "/assets/schema.sql")).has_value());
  }

  // Les modèles d'impression suivent l'installation, sauf celui que le joueur a changé.
  void modelesSuiventLInstallation_data() {
    QTest::addColumn<bool>("changeParLeJoueur");
    QTest::newRow("modèle intact : remplacé par le nouveau") << false;
    QTest::newRow("modèle changé par le joueur : gardé") << true;
  }
  void modelesSuiventLInstallation() {
    QFETCH(bool, changeParLeJoueur);
    Installation inst;
    demarrer(inst.options());
    if (changeParLeJoueur) QVERIFY(ecrire(inst.joueur(QStringLiteral("Livre.rpt")), QByteArrayLiteral("le mien\n")));
    QVERIFY(ecrire(inst.installe(QStringLiteral("Livre.rpt")), QByteArrayLiteral("modèle de la version suivante\n")));
    QVERIFY(ecrire(inst.installe(QStringLiteral("ListeMaj.rpt")), QByteArrayLiteral("modèle nouveau\n")));

    demarrer(inst.options());
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("Livre.rpt"))),
             changeParLeJoueur ? QByteArrayLiteral("le mien\n") : QByteArrayLiteral("modèle de la version suivante\n"));
    QCOMPARE(test::contenuFichier(inst.joueur(QStringLiteral("ListeMaj.rpt"))), QByteArrayLiteral("modèle nouveau\n"));
  }

  // Deux installations du programme partagent les données du joueur : une seule tourne à la fois.
  void deuxInstallationsUneSeuleCopie() {
    Installation premiere, seconde;
    const app::OptionsLancement options = premiere.options();
    app::Lancement tourne(options);
    QVERIFY(tourne.demarrer() != nullptr);
    app::OptionsLancement autre = seconde.options();
    autre.dossierXdg = options.dossierXdg;
    messages().repondre(ui::Reponse::Ok);
    app::Lancement refuse(autre);
    QVERIFY(refuse.demarrer() == nullptr);
    QCOMPARE(messages().derniere().texte, app::kDejaOuvert);
  }
};

QUELVANE_TEST_MAIN(TestDossierDonnees)
#include "test_dossier_donnees.moc"
