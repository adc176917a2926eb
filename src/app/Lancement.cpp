#include "app/Lancement.h"

#include "data/EcritureSure.h"

#include "ui/Etat.h"
#include "app/Fond.h"
#include "ui/DonneesJoueur.h"
#include "app/Logo.h"
#include "ui/Services.h"
#include "ui/Style.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace quelvane::app {

namespace {

std::filesystem::path cheminSysteme(const QString& chemin) {
#ifdef Q_OS_WIN
  return std::filesystem::path(chemin.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(chemin).toStdString());
#endif
}

QString raison(const std::error_code& erreur) {
  if (erreur == std::errc::no_such_file_or_directory) return QStringLiteral("le dossier du programme est introuvable");
  if (erreur == std::errc::not_a_directory) return QStringLiteral("un fichier porte déjà ce nom");
  return data::raisonSysteme(erreur.value());
}

}  // namespace

QString cheminVerrou(const QString& dossierDonnees) {
  // Dans le dossier des données lui-même : deux sessions, deux machines sur un dossier partagé ou deux
  // installations le trouvent au même endroit ; un verrou de session ne protégerait que la sienne.
  return QDir(dossierDonnees).filePath(QStringLiteral(".quelvane.verrou"));
}

std::optional<QString> preparerDossierSauve(const QString& dossierDonnees) {
  const QString sauve = ui::dossierSauveDe(dossierDonnees);
  const QFileInfo info(sauve);
  if (info.isDir()) return std::nullopt;
  std::error_code erreur;
  if (info.exists())
    erreur = std::make_error_code(std::errc::file_exists);
  else if (std::filesystem::create_directory(cheminSysteme(sauve), erreur) || (!erreur && QFileInfo(sauve).isDir()))
    return std::nullopt;
  return QStringLiteral("Le dossier des livres sauvegardés n'a pas pu être créé :\n%1\n(%2).\n\n"
                        "Quelvane continue, mais l'enregistrement d'un livre échouera.")
      .arg(QDir::toNativeSeparators(sauve), raison(erreur));
}

QString questionBaseEnLectureSeule(const ui::Emplacement& lieu) {
  return QStringLiteral("Le fichier « %1 » est en lecture seule : Quelvane ne pourrait rien y enregistrer, "
                        "et ne prend donc pas les données de ce dossier.\n\n"
                        "Voulez-vous continuer avec les données de votre dossier personnel « %2 » ? "
                        "Les livres et les fiches du premier dossier n'y sont pas.\n\n"
                        "Oui : continuer avec le dossier personnel.\n"
                        "Non : quitter, pour rendre le fichier modifiable puis relancer Quelvane.")
      .arg(QDir::toNativeSeparators(lieu.baseEnLectureSeule), QDir::toNativeSeparators(lieu.donnees));
}

Lancement::Lancement(OptionsLancement options) : options_(std::move(options)) {}

Lancement::~Lancement() = default;

Fond* Lancement::demarrer() {
  // Ce qui suit jusqu'au premier affichage ne montre rien : les polices s'installent juste avant la
  // première boîte ou le premier écran, le temps que leur base se remplisse à côté.
  const auto dire = [](auto&&... arguments) {
    ui::style::installerPolices();
    return ui::afficherMessage(std::forward<decltype(arguments)>(arguments)...);
  };
  // Où sont les données : le choix ne fait que lire ; les copies attendent le verrou.
  const ui::Emplacement lieu = ui::choisirEmplacement(
      options_.dossierProgramme, options_.dossierXdg.isEmpty() ? ui::dossierDonneesXdg() : options_.dossierXdg,
      options_.peutEcrire);

  // Une copie portable dont une base est en lecture seule : le joueur choisit, plutôt que de se
  // retrouver sans un mot dans d'autres données que les siennes.
  if (!lieu.baseEnLectureSeule.isEmpty() &&
      dire(nullptr, ui::Icone::Question, questionBaseEnLectureSeule(lieu), ui::Boutons::OuiNon) !=
          ui::Reponse::Oui)
    return nullptr;

  // 1. Une seule copie : le verrou d'une copie tuée est repris aussitôt ; celui d'une copie vivante
  //    la protège quel que soit son âge (0 : pas de péremption à l'ancienneté).
  if (lieu.separe()) QDir().mkpath(lieu.donnees);  // le verrou y vit
  verrou_ = std::make_unique<QLockFile>(cheminVerrou(lieu.donnees));
  verrou_->setStaleLockTime(0);
  if (!verrou_->tryLock(0) && verrou_->error() == QLockFile::LockFailedError) {
    verrou_.reset();
    dire(nullptr, ui::Icone::Avertissement, kDejaOuvert);
    return nullptr;
  }
  // Verrou impossible à poser (dossier non inscriptible) : on ne refuse pas pour autant de démarrer.

  // 2. CheminDonnees ; pour un programme installé, les données du joueur sont préparées à part.
  ui::fixerDossiers(lieu.programme, lieu.donnees);
  const ui::PreparationDonnees preparation = ui::preparerDonneesJoueur(lieu);
  for (const QString& avertissement : preparation.avertissements)
    dire(nullptr, ui::Icone::Avertissement, avertissement);

  // 3. Sauve.
  if (const auto echec = preparerDossierSauve(lieu.donnees))
    dire(nullptr, ui::Icone::Avertissement, *echec);

  // 4. L'écran d'accueil, peint aussitôt.
  ui::style::installerPolices();
  std::unique_ptr<Logo> logo;
  if (options_.ecranAccueil) {
    logo = std::make_unique<Logo>();
    logo->show();
    logo->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  // 5. L'attente : l'affichage se fait, l'utilisateur ne peut rien faire.
  if (logo && options_.attenteLogo.count() > 0) {
    QEventLoop attente;
    QTimer::singleShot(options_.attenteLogo, &attente, &QEventLoop::quit);
    attente.exec(QEventLoop::ExcludeUserInputEvents);
  }

  // 6. Le cadre, agrandi, sans écran ouvert.
  fond_ = std::make_unique<Fond>();
  fond_->showMaximized();

  // 7. L'écran d'accueil disparaît.
  if (logo) logo->close();
  logo.reset();

  // 8. FichierSon.
  ui::etat().fichierSon = ui::fichierSonDe(lieu.programme);

  // Dit une fois, par-dessus le cadre : le joueur voit de quel programme il s'agit.
  if (!preparation.annonce.isEmpty())
    dire(fond_.get(), ui::Icone::Information, preparation.annonce, ui::Boutons::Ok, ui::kTitreAnnonce);
  return fond_.get();
}

}  // namespace quelvane::app
