#include "app/VerificationInstallation.h"

#include "app/Fond.h"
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

// Répond à chaque boîte comme un joueur pressé : OK, ou « Non » à une question.
class MessagesSansPersonne : public ui::ServiceMessages {
 public:
  ui::Reponse afficher(const ui::Message& message) override {
    dire(QStringLiteral("[boîte] ") + message.texte);
    if (message.icone == ui::Icone::Erreur) erreurs++;
    if (message.boutons == ui::Boutons::EnregistrerAbandonnerAnnuler) return ui::Reponse::Annuler;
    return message.boutons == ui::Boutons::OuiNon ? ui::Reponse::Non : ui::Reponse::Ok;
  }
  int erreurs = 0;
};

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
  auto* bouton = ecran ? ecran->findChild<QToolButton*>(nom) : nullptr;
  if (!bouton || !bouton->isEnabled()) {
    dire(QStringLiteral("Bouton introuvable ou grisé : ") + nom);
    return false;
  }
  bouton->click();
  return true;
}

bool taper(catalogue::FicheSortEcran* fiche, const QString& boite, const QString& texte) {
  auto* ligne = qobject_cast<QLineEdit*>(fiche->formulaire().boite(boite));
  if (!ligne) {
    dire(QStringLiteral("Boîte introuvable : ") + boite);
    return false;
  }
  ligne->setText(texte);
  return true;
}

// Les lignes du sort d'essai dans le Sorts.mdb où le programme écrit, par une connexion à part.
qint64 lignesDuSort(const QString& cheminBase) {
  auto base = data::Base::ouvrir(cheminBase, data::Base::Acces::Lecture);
  return base->valeur(QStringLiteral("SELECT COUNT(*) FROM Magicien WHERE Sort = ?1"), {kSortEssai}).toLongLong();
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

int verifier(FinRetenue& fin, MessagesSansPersonne& messages) {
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
  if (fin.demandee || messages.erreurs > 0) return 1;

  const QString base = etat.cheminDonnees + QStringLiteral("Sorts.mdb");
  const qint64 apres = lignesDuSort(base);
  if (apres != avant + 1) {
    dire(QStringLiteral("Le sort d'essai n'est pas dans %1.").arg(QDir::toNativeSeparators(base)));
    return 1;
  }
  dire(QStringLiteral("Sort « %1 » enregistré dans %2 (%3 fois).").arg(kSortEssai, QDir::toNativeSeparators(base)).arg(apres));
  ui::finProgramme(0);
  return 0;
}

}  // namespace

int verifierInstallation() {
  MessagesSansPersonne messages;
  FinRetenue fin;
  ui::Services::installer(&messages);
  ui::Services::installer(&fin);
  int code = 1;
  try {
    code = verifier(fin, messages);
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
