// Les profils des lanceurs conduits comme le joueur : la fiche et ses refus (focus sur la donnée en
// cause), le livre d'un magicien qui refuse ce que ses règles interdisent, sauvegardé puis rouvert
// avec son magicien, et le livre au hasard d'un magicien non joueur.
#include "profils/EcranProfils.h"
#include "profils/logique/ReglesCampagne.h"
#include "profils/logique/TablesRegles.h"
#include "spellbook/BancLivres.h"
#include "spellbook/logique/LivreRegle.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace quelvane;
using test::BancLivres;
using test::BancSorts;
using ui::Reponse;

namespace {

struct Saisie {
  QString nom;
  QString classe;
  QString ecole;
  int niveau = 5;
  int carac = 12;
};

}  // namespace

class TestEcransProfils : public QObject {
  Q_OBJECT

  std::unique_ptr<BancLivres> banc_;

  profils::EcranProfils* ouvrirProfils() {
    ui::Ecran* menu = banc_->sorts.menu();
    if (!menu || !BancSorts::cliquer(menu, QStringLiteral("CProfils"))) return nullptr;
    return ui::Ecrans::charge<profils::EcranProfils>(ui::NomEcran::Profils);
  }
  static bool choisir(QWidget* ecran, const QString& nom, const QString& texte) {
    auto* boite = ecran->findChild<QComboBox*>(nom);
    if (!boite) return false;
    const int i = boite->findText(texte);
    if (i < 0) return false;
    boite->setCurrentIndex(i);
    emit boite->activated(i);
    return true;
  }
  static void remplir(profils::EcranProfils* ecran, const Saisie& s) {
    BancLivres::taper(ecran, QStringLiteral("TNom"), s.nom);
    QVERIFY(choisir(ecran, QStringLiteral("CClasse"), s.classe));
    if (!s.ecole.isEmpty()) QVERIFY(choisir(ecran, QStringLiteral("CEcole"), s.ecole));
    ecran->findChild<QSpinBox*>(QStringLiteral("SNiveau"))->setValue(s.niveau);
    ecran->findChild<QSpinBox*>(QStringLiteral("SCaractéristique"))->setValue(s.carac);
  }
  QString uidDe(const QString& nom) {
    for (const profils::Profil& p :
         profils::Profils(ui::etat().donnees.baseJoueur(), ui::etat().donnees.baseSorts()).liste())
      if (p.nom == nom) return p.uid;
    return {};
  }
  // Dépose un sort que les règles refusent : la boîte dit pourquoi, le livre ne change pas.
  void refuse(spellbook::Livre* livre, const QString& ecole, const QString& sort, const QString& message) {
    const QStringList avant = BancLivres::tempLivre();
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancLivres::deposer(livre, ecole, sort));
    QCOMPARE(banc_->messages().derniere().texte, message);
    QCOMPARE(BancLivres::tempLivre(), avant);
  }

  // Frayeur (Nécromancie 1), Mur illusoire (Illusion 5) et Forme 1 à 7 (Altération 1) au catalogue, puis
  // par la fiche des profils Mirela, illusionniste du 5e niveau à 9 en Intelligence, et Bigby, mage du 9e
  // à 15 ; la fiche refermée.
  void deuxMagiciens() {
    ui::ServiceCopie::installer(nullptr);
    banc_->sortMage(QStringLiteral("Frayeur"), 1, QStringLiteral("Nécromancie"));
    banc_->sortMage(QStringLiteral("Mur illusoire"), 5, QStringLiteral("Illusion"));
    for (int i = 1; i <= 7; ++i) banc_->sortMage(QStringLiteral("Forme %1").arg(i), 1, QStringLiteral("Altération"));
    profils::EcranProfils* fiche = ouvrirProfils();
    QVERIFY(fiche);
    remplir(fiche, {QStringLiteral("Mirela"), QStringLiteral("Spécialiste"), QStringLiteral("Illusion"), 5, 9});
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    remplir(fiche, {QStringLiteral("Bigby"), QStringLiteral("Mage"), {}, 9, 15});
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
  }

 private slots:
  void init() { banc_ = std::make_unique<BancLivres>(); }
  void cleanup() {
    QVERIFY(banc_->messages().reponsesEpuisees());
    banc_.reset();
  }

  // Chaque refus de la fiche vient des règles, et le curseur va dans la case en cause ; rien n'est rangé.
  void refusDeLaFiche_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("carac");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boite");
    QTest::newRow("nom vide") << "" << "Mage" << 12 << "Le profil doit avoir un nom." << "TNom";
    QTest::newRow("Intelligence 8") << "Tenser" << "Mage" << 8
                                    << "Un magicien doit avoir au moins 9 en Intelligence (ici 8)."
                                    << "SCaractéristique";
    QTest::newRow("spécialiste sans école") << "Tenser" << "Spécialiste" << 12
                                            << "Choisissez l'école du spécialiste." << "CEcole";
    QTest::newRow("prêtre sans type") << "Tenser" << "Prêtre" << 12 << "Choisissez le type de prêtre." << "CLanceur";
  }
  void refusDeLaFiche() {
    QFETCH(QString, nom);
    QFETCH(QString, classe);
    QFETCH(int, carac);
    QFETCH(QString, message);
    QFETCH(QString, boite);
    profils::EcranProfils* ecran = ouvrirProfils();
    QVERIFY(ecran && ecran->estAffiche());
    banc_->sorts.fond().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&banc_->sorts.fond()));
    remplir(ecran, {nom, classe, {}, 5, carac});
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().texte, message);
    QTRY_COMPARE(QApplication::focusWidget(), ecran->findChild<QWidget*>(boite));
    QCOMPARE(ecran->findChild<QListWidget*>(QStringLiteral("LProfils"))->count(), 0);
  }

  // Ajouter, refuser un second profil du même nom, modifier, supprimer après la question (Non d'abord).
  void ajouterModifierSupprimer() {
    profils::EcranProfils* ecran = ouvrirProfils();
    QVERIFY(ecran);
    remplir(ecran, {QStringLiteral("Tenser"), QStringLiteral("Mage"), {}, 5, 15});
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CAjout")));
    auto* liste = ecran->findChild<QListWidget*>(QStringLiteral("LProfils"));
    QCOMPARE(liste->count(), 1);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("Tenser — Mage, niveau 5"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CAjout")));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Un profil porte déjà le nom « Tenser »."));
    QCOMPARE(liste->count(), 1);

    liste->setCurrentRow(0);
    ecran->findChild<QSpinBox*>(QStringLiteral("SNiveau"))->setValue(7);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CModif")));
    QCOMPARE(liste->item(0)->text(), QStringLiteral("Tenser — Mage, niveau 7"));

    banc_->messages().repondre(Reponse::Non);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CSupp")));
    QCOMPARE(banc_->messages().derniere().defaut, Reponse::Non);
    QCOMPARE(liste->count(), 1);
    liste->setCurrentRow(0);
    banc_->messages().repondre(Reponse::Oui);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CSupp")));
    QCOMPARE(liste->count(), 0);
    QVERIFY(uidDe(QStringLiteral("Tenser")).isEmpty());

    // Un nom tapé sans être rangé : le retour le demande ; Annuler reste, Enregistrer range et ferme.
    BancLivres::taper(ecran, QStringLiteral("TNom"), QStringLiteral("Otiluke"));
    banc_->messages().repondre(Reponse::Annuler);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CRetour")));
    QVERIFY(ecran->estAffiche());
    banc_->messages().repondre(Reponse::Enregistrer);
    QVERIFY(BancSorts::cliquer(ecran, QStringLiteral("CRetour")));
    QTRY_VERIFY(ui::Ecrans::charge(ui::NomEcran::Profils) == nullptr);
    QVERIFY(!uidDe(QStringLiteral("Otiluke")).isEmpty());
  }

  // Un illusionniste de 9 en Intelligence fait son livre : l'école opposée, le niveau trop haut et le
  // niveau plein sont refusés, chacun avec son message ; le livre sauvegardé garde son magicien, et
  // rouvert sous un autre profil, il le dit.
  void livreDUnMagicien() {
    deuxMagiciens();
    if (QTest::currentTestFailed()) return;
    const QString mirela = uidDe(QStringLiteral("Mirela"));
    QVERIFY(!mirela.isEmpty());

    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(0)")));
    QVERIFY(choisir(livre, QStringLiteral("CProfil"), QStringLiteral("Mirela")));
    QCOMPARE(spellbook::proprietaireEnCours(ui::etat().donnees.baseJoueur()), std::optional<QString>(mirela));

    refuse(livre, QStringLiteral("Nécromancie"), QStringLiteral("Frayeur"),
           QStringLiteral("Un illusionniste ne peut pas apprendre « Frayeur » : l'école Nécromancie est opposée à la "
                          "sienne (Illusion)."));
    refuse(livre, QStringLiteral("Illusion"), QStringLiteral("Mur illusoire"),
           QStringLiteral("Avec 9 en Intelligence, un magicien apprend des sorts du niveau 4 au plus : « Mur illusoire » "
                          "est du niveau 5."));
    for (int i = 1; i <= 6; ++i) {
      banc_->hasard.de(1);
      QVERIFY(BancLivres::deposer(livre, QStringLiteral("Altération"), QStringLiteral("Forme %1").arg(i)));
    }
    QCOMPARE(BancLivres::tempLivre().size(), 6);
    refuse(livre, QStringLiteral("Altération"), QStringLiteral("Forme 7"),
           QStringLiteral("Avec 9 en Intelligence, un magicien connaît au plus 6 sorts de chaque niveau : le livre en a "
                          "déjà 6 du niveau 1."));
    // Le prix de la copie sous la règle par défaut : 100 po et 1 jour par niveau.
    const QString precisions = livre->findChild<QLabel*>(QStringLiteral("LPrix"))->text();
    QVERIFY2(precisions.contains(QStringLiteral("600 po et 6 jours de copie")), qPrintable(precisions));
    QVERIFY2(precisions.contains(QStringLiteral("Mirela")), qPrintable(precisions));

    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("CEnrg")));
    auto* save = ui::Ecrans::charge<spellbook::LivreSave>(ui::NomEcran::LivreSave);
    QVERIFY(save);
    BancLivres::taper(save, QStringLiteral("TNom"), QStringLiteral("Grimoire de Mirela"));
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(save, QStringLiteral("CEnrg")));
    QCOMPARE(spellbook::proprietaireSauve(ui::etat().donnees.baseJoueur(), QStringLiteral("Grimoire de Mirela")),
             std::optional<QString>(mirela));

    // Un autre magicien choisi, puis le livre de Mirela rouvert : il le dit et reprend Mirela.
    QVERIFY(choisir(livre, QStringLiteral("CProfil"), QStringLiteral("Bigby")));
    QVERIFY(BancSorts::cliquer(livre, QStringLiteral("COpen")));
    auto* ouverture = ui::Ecrans::charge<spellbook::LivreOpen>(ui::NomEcran::LivreOpen);
    QVERIFY(ouverture);
    QVERIFY(BancLivres::cliquerElement(BancLivres::liste(ouverture, QStringLiteral("ListView1")),
                                       QStringLiteral("Grimoire de Mirela")));
    // Le livre changé depuis (son magicien) : la question d'abord, puis le message du propriétaire.
    banc_->messages().repondre(Reponse::Abandonner);
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancSorts::cliquer(ouverture, QStringLiteral("COpen")));
    QCOMPARE(banc_->messages().derniere().texte, QStringLiteral("Ce livre appartient à « Mirela », pas à « Bigby »."));
    QCOMPARE(BancLivres::tempLivre().size(), 6);
    QCOMPARE(livre->findChild<QComboBox*>(QStringLiteral("CProfil"))->currentText(), QStringLiteral("Mirela"));
    QCOMPARE(spellbook::proprietaireEnCours(ui::etat().donnees.baseJoueur()), std::optional<QString>(mirela));
  }

  // Le livre déjà rempli qui change de magicien est relu par les règles de la copie : chaque sort que le
  // nouveau ne peut pas avoir est dit avec sa raison, et la question (Non par défaut) les retire ou les
  // garde tous. Au-delà des sorts par niveau, ce sont les derniers copiés qui sont en trop.
  void unLivreQuiChangeDeMagicienEstReluParSesRegles_data() {
    QTest::addColumn<bool>("retirer");
    QTest::newRow("gardés (Non)") << false;
    QTest::newRow("retirés (Oui)") << true;
  }
  void unLivreQuiChangeDeMagicienEstReluParSesRegles() {
    QFETCH(bool, retirer);
    deuxMagiciens();
    if (QTest::currentTestFailed()) return;

    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(0)")));
    QVERIFY(choisir(livre, QStringLiteral("CProfil"), QStringLiteral("Bigby")));
    // Bigby peut tout avoir : 15 en Intelligence, niveau 7 au plus, 11 sorts par niveau.
    banc_->hasard.de(1);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Nécromancie"), QStringLiteral("Frayeur")));
    banc_->hasard.de(1);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Illusion"), QStringLiteral("Mur illusoire")));
    for (int i = 1; i <= 7; ++i) {
      banc_->hasard.de(1);
      QVERIFY(BancLivres::deposer(livre, QStringLiteral("Altération"), QStringLiteral("Forme %1").arg(i)));
    }
    QCOMPARE(BancLivres::tempLivre().size(), 9);
    QVERIFY(banc_->messages().boites().isEmpty());
    const QStringList avant = BancLivres::tempLivre();
    const QString pagesAvant = livre->findChild<QLineEdit*>(QStringLiteral("TNbPages"))->text();

    banc_->messages().repondre(retirer ? Reponse::Oui : Reponse::Non);
    QVERIFY(choisir(livre, QStringLiteral("CProfil"), QStringLiteral("Mirela")));
    QCOMPARE(banc_->messages().boites().size(), 1);
    const ui::Message question = banc_->messages().derniere();
    QCOMPARE(question.boutons, ui::Boutons::OuiNon);
    QCOMPARE(question.defaut, Reponse::Non);
    QVERIFY2(question.texte.startsWith(QStringLiteral("Mirela ne peut pas avoir ces 3 sorts de ce livre :")),
             qPrintable(question.texte));
    for (const QString& raison :
         {QStringLiteral("Un illusionniste ne peut pas apprendre « Frayeur » : l'école Nécromancie est opposée à la "
                         "sienne (Illusion)."),
          QStringLiteral("Avec 9 en Intelligence, un magicien apprend des sorts du niveau 4 au plus : « Mur illusoire » "
                         "est du niveau 5."),
          QStringLiteral("Avec 9 en Intelligence, un magicien connaît au plus 6 sorts de chaque niveau : le livre en a "
                         "déjà 6 du niveau 1.")})
      QVERIFY2(question.texte.contains(raison), qPrintable(question.texte));
    QVERIFY(!question.texte.contains(QStringLiteral("« Forme 6 »")));
    QCOMPARE(spellbook::proprietaireEnCours(ui::etat().donnees.baseJoueur()), std::optional<QString>(uidDe(QStringLiteral("Mirela"))));

    QStringList attendu = avant;
    if (retirer) {
      for (const QString& parti : {QStringLiteral("Frayeur"), QStringLiteral("Mur illusoire"), QStringLiteral("Forme 7")})
        attendu.erase(std::remove_if(attendu.begin(), attendu.end(), [&](const QString& l) { return l.startsWith(parti + u'|'); }),
                      attendu.end());
      QCOMPARE(attendu.size(), 6);
    }
    QCOMPARE(BancLivres::tempLivre(), attendu);
    auto* liste = livre->findChild<QTreeWidget*>(QStringLiteral("ListView2"));
    QCOMPARE(liste->topLevelItemCount(), int(attendu.size()));
    const QString pages = livre->findChild<QLineEdit*>(QStringLiteral("TNbPages"))->text();
    if (retirer)
      QVERIFY2(pages.toInt() < pagesAvant.toInt(), qPrintable(pages + u'/' + pagesAvant));
    else
      QCOMPARE(pages, pagesAvant);
  }

  // Sous la règle du jet, un sort manqué est dit avec son jet, n'entre pas et reste refusé au même niveau.
  void jetPourApprendre() {
    banc_->sortMage(QStringLiteral("Forme"), 1, QStringLiteral("Altération"));
    profils::EcranProfils* fiche = ouvrirProfils();
    QVERIFY(fiche);
    profils::ReglesCampagne regles;
    regles.jetApprentissage = true;
    profils::ecrireReglesCampagne(ui::etat().donnees.baseJoueur(), regles);
    remplir(fiche, {QStringLiteral("Otto"), QStringLiteral("Mage"), {}, 3, 9});
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CAjout")));
    QVERIFY(BancSorts::cliquer(fiche, QStringLiteral("CRetour")));
    spellbook::Livre* livre = banc_->livre();
    QVERIFY(livre);
    QVERIFY(BancLivres::cocher(livre, QStringLiteral("OLivre(0)")));
    QVERIFY(choisir(livre, QStringLiteral("CProfil"), QStringLiteral("Otto")));
    banc_->hasard.de(1);
    banc_->hasard.file.enqueue(0.995);  // le jet : 100, au-dessus de 35 %
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Altération"), QStringLiteral("Forme")));
    QVERIFY2(banc_->messages().derniere().texte.contains(QStringLiteral("n'a pas appris « Forme »")),
             qPrintable(banc_->messages().derniere().texte));
    QVERIFY(!livre->findChild<QLabel*>(QStringLiteral("LJet"))->text().isEmpty());
    QVERIFY(BancLivres::tempLivre().isEmpty());
    banc_->messages().repondre(Reponse::Ok);
    QVERIFY(BancLivres::deposer(livre, QStringLiteral("Altération"), QStringLiteral("Forme")));
    QVERIFY(BancLivres::tempLivre().isEmpty());
  }

  // Le livre au hasard d'un illusionniste de niveau 9 et de 15 en Intelligence, par le choix du livre :
  // sur bien des tirages, jamais une école opposée, jamais au-dessus du 5e niveau qu'il lance, jamais
  // plus de 11 sorts d'un niveau, jamais plus de pages que le livre.
  void livreDUnMagicienNonJoueur() {
    const QStringList ecoles{QStringLiteral("Illusion"), QStringLiteral("Nécromancie"), QStringLiteral("Evocation"),
                             QStringLiteral("Abjuration"), QStringLiteral("Altération"), QStringLiteral("Divination")};
    for (int niveau = 1; niveau <= 9; ++niveau)
      for (const QString& ecole : ecoles)
        for (int i = 0; i < 3; ++i)
          banc_->sortMage(QStringLiteral("%1 %2-%3").arg(ecole).arg(niveau).arg(i), niveau, ecole);
    spellbook::LivreCr* choix = banc_->choix();
    QVERIFY(choix);
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OChoix(3)")));
    QVERIFY(BancLivres::cocher(choix, QStringLiteral("OLivre(0)")));
    choix->findChild<QSpinBox*>(QStringLiteral("TNivPnj"))->setValue(9);
    choix->findChild<QSpinBox*>(QStringLiteral("TIntPnj"))->setValue(15);
    QVERIFY(choisir(choix, QStringLiteral("CEcolePnj"), QStringLiteral("Illusionniste (Illusion)")));
    const QStringList opposees{QStringLiteral("Nécromancie"), QStringLiteral("Evocation"), QStringLiteral("Abjuration")};
    for (int graine = 1; graine <= 25; ++graine) {
      banc_->hasard.seme = spellbook::HasardSeme(static_cast<quint32>(graine));
      // Le livre tiré avant, pas sauvegardé : la question, et il est abandonné pour le suivant.
      if (graine > 1) banc_->messages().repondre(Reponse::Abandonner);
      QVERIFY(BancSorts::cliquer(choix, QStringLiteral("CAjout")));
      auto* resultat = ui::Ecrans::charge<spellbook::LivreAuto>(ui::NomEcran::LivreAuto);
      QVERIFY(resultat && resultat->estAffiche());
      const QList<spellbook::LigneLivre> lignes = spellbook::lignesDuLivre(ui::etat().donnees.baseLivre());
      QVERIFY(!lignes.isEmpty());
      std::array<int, 10> parNiveau{};
      int pages = 0;
      for (const spellbook::LigneLivre& l : lignes) {
        const int niveau = l.niveau.toInt();
        QVERIFY2(niveau >= 1 && niveau <= 5, qPrintable(l.sort));
        ++parNiveau[static_cast<std::size_t>(niveau)];
        for (const QString& o : opposees) QVERIFY2(!l.ecole.contains(o), qPrintable(l.sort));
        pages += l.nbPage;
      }
      for (int n : parNiveau) QVERIFY(n <= 11);
      QVERIFY(pages <= 100);
      // Le livre du magicien non joueur n'appartient à aucun profil.
      QVERIFY(!spellbook::proprietaireEnCours(ui::etat().donnees.baseJoueur()));
      QVERIFY(BancSorts::cliquer(resultat, QStringLiteral("CRetour")));
      QVERIFY(choix->estAffiche());
    }
  }
};

QTEST_MAIN(TestEcransProfils)
#include "test_ecrans_profils.moc"
