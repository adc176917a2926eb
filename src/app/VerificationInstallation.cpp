#include "app/VerificationInstallation.h"

#include "app/Fond.h"
#include "app/Gestes.h"
#include "app/Lancement.h"
#include "catalogue/FicheSortEcran.h"
#include "catalogue/FormulaireSort.h"
#include "catalogue/GenreEcrans.h"
#include "data/Base.h"
#include "ui/Echec.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Images.h"
#include "ui/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QLineEdit>
#include <QToolButton>

#include <cstdio>

namespace quelvane::app {

namespace {

const QString kSortEssai = QStringLiteral("Essai de l'installation");

void dire(const QString& texte) { std::fprintf(stderr, "%s\n", qPrintable(texte)); }


// La fin demandée par le programme est retenue ; la vérification finit d'elle-même.
class FinRetenue : public ui::ServiceFin {
 public:
  void terminer(int code) override {
    demandee = true;
    this->code = code;
  }
  bool demandee = false;
  int code = 0;
};

bool cliquer(QWidget* ecran, const QString& nom) {
  if (presser(ecran, nom)) return true;
  dire(QStringLiteral("Bouton introuvable ou grisé : ") + nom);
  return false;
}

bool taper(QWidget* fiche, const QString& boite, const QString& texte) {
  if (ecrireBoite(fiche, boite, texte)) return true;
  dire(QStringLiteral("Boîte introuvable : ") + boite);
  return false;
}

// Les lignes du sort d'essai dans le Sorts.mdb où le programme écrit, par une connexion à part.
qint64 lignesDuSort(const QString& cheminBase) {
  auto base = data::Base::ouvrir(cheminBase, data::Base::Acces::Lecture);
  return base->valeur(QStringLiteral("SELECT COUNT(*) FROM Magicien WHERE Sort = ?1"), {kSortEssai}).toLongLong();
}

// La plus grande ligne de Magicien : le sort d'essai s'écrit au-delà, et seule cette ligne-là est retirée.
qint64 derniereLigne(const QString& cheminBase) {
  auto base = data::Base::ouvrir(cheminBase, data::Base::Acces::Lecture);
  return base->valeur(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM Magicien")).toLongLong();
}

// Ce qu'un paquet aux dépendances incomplètes perdrait sans rien dire : les images SVG des boutons
// (greffon de Qt), le fond du cadre (JPEG) et le clic.
bool fichiersDuProgrammeLisibles() {
  bool ok = true;
  if (ui::pixmap(ui::Image::Programme, QSize(32, 32)).isNull()) {
    dire(QStringLiteral("Les images SVG des boutons ne se chargent pas (greffon SVG de Qt absent ?)."));
    ok = false;
  }
  const QString fond = ui::etat().dossierProgramme + QStringLiteral("/Images/Autres/T1024x768.jpg");
  if (QPixmap(fond).isNull()) {
    dire(QStringLiteral("Le fond du cadre ne se charge pas : ") + QDir::toNativeSeparators(fond));
    ok = false;
  }
  if (!QFileInfo::exists(ui::etat().fichierSon)) {
    dire(QStringLiteral("Le son du clic manque : ") + QDir::toNativeSeparators(ui::etat().fichierSon));
    ok = false;
  }
  return ok;
}

int verifier(FinRetenue& fin, const int& erreurs) {
  Lancement lancement({QCoreApplication::applicationDirPath(), std::chrono::milliseconds(0)});
  Fond* fond = lancement.demarrer();
  if (fond == nullptr) return 1;
  const ui::EtatApplication& etat = ui::etat();
  dire(QStringLiteral("Fichiers du programme : ") + QDir::toNativeSeparators(etat.dossierProgramme));
  dire(QStringLiteral("Données du joueur : ") + QDir::toNativeSeparators(etat.dossierDonnees));
  if (!fichiersDuProgrammeLisibles()) return 1;

  fond->commencer();
  ui::Ecran* menu = ui::Ecrans::charge(ui::NomEcran::Demarrage);
  if (fin.demandee || menu == nullptr || !menu->isVisible()) {
    dire(QStringLiteral("Le menu principal ne s'est pas ouvert."));
    return 1;
  }
  const qint64 avant = lignesDuSort(etat.cheminDonnees + QStringLiteral("Sorts.mdb"));
  const qint64 derniere = derniereLigne(etat.cheminDonnees + QStringLiteral("Sorts.mdb"));

  using catalogue::GenreSort;
  if (!cliquer(menu, QStringLiteral("SortsMage"))) return 1;
  ui::Ecran* navigateur = ui::Ecrans::charge(catalogue::nomNavigateur(GenreSort::Mage));
  if (!cliquer(navigateur, QStringLiteral("CNouveau"))) return 1;
  auto* fiche = qobject_cast<catalogue::FicheSortEcran*>(ui::Ecrans::charge(catalogue::nomFiche(GenreSort::Mage)));
  if (fiche == nullptr) {
    dire(QStringLiteral("La fiche des sorts de magicien ne s'est pas ouverte."));
    return 1;
  }
  if (!taper(fiche, QStringLiteral("TSort"), kSortEssai) || !taper(fiche, QStringLiteral("TNiveau"), QStringLiteral("1")) ||
      !taper(fiche, catalogue::boiteCategorie(GenreSort::Mage), QStringLiteral("Divination")) ||
      !cliquer(fiche, QStringLiteral("CAjout")))
    return 1;
  if (fin.demandee || erreurs > 0) return 1;

  const QString base = etat.cheminDonnees + QStringLiteral("Sorts.mdb");
  const qint64 apres = lignesDuSort(base);
  if (apres != avant + 1) {
    dire(QStringLiteral("Le sort d'essai n'est pas dans %1.").arg(QDir::toNativeSeparators(base)));
    return 1;
  }
  dire(QStringLiteral("Sort « %1 » enregistré dans %2.").arg(kSortEssai, QDir::toNativeSeparators(base)));
  // Les données du joueur restent telles qu'il les a laissées : la ligne écrite par cet essai, et elle
  // seule, est retirée ; un sort du même nom que le joueur aurait écrit lui-même reste.
  ui::etat().donnees.baseSorts().executer(QStringLiteral("DELETE FROM Magicien WHERE Sort = ?1 AND rowid > ?2"),
                                          {kSortEssai, QVariant::fromValue<qlonglong>(derniere)});
  if (lignesDuSort(base) != avant) {
    dire(QStringLiteral("Le sort d'essai n'a pas pu être retiré de %1.").arg(QDir::toNativeSeparators(base)));
    return 1;
  }
  dire(QStringLiteral("Sort « %1 » retiré : les données du joueur sont telles qu'avant.").arg(kSortEssai));
  ui::finProgramme(0);
  return 0;
}

}  // namespace

int verifierInstallation() {
  // Répond à chaque boîte comme un joueur pressé ; une boîte d'erreur fait échouer la vérification.
  int erreurs = 0;
  ReponsesSansPersonne messages([&erreurs](const ui::Message& message) {
    dire(QStringLiteral("[boîte] ") + message.texte);
    if (message.icone == ui::Icone::Erreur) erreurs++;
  });
  FinRetenue fin;
  ui::Services::installer(&messages);
  ui::Services::installer(&fin);
  int code = 1;
  try {
    code = verifier(fin, erreurs);
  } catch (const data::ErreurBase& e) {
    dire(QStringLiteral("Erreur de la base : ") + e.texte());
  }
  ui::etat().donnees.fermer();
  ui::Services::installer(static_cast<ui::ServiceMessages*>(nullptr));
  ui::Services::installer(static_cast<ui::ServiceFin*>(nullptr));
  dire(code == 0 ? QStringLiteral("Vérification réussie.") : QStringLiteral("Vérification échouée."));
  return code;
}

}  // namespace quelvane::app
