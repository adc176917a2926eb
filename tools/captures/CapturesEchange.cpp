// Captures de l'échange et des sauvegardes : l'export et son choix, l'aperçu d'un import avec une fiche
// changée choisie (ses champs côte à côte) et un conflit, celui d'un profil changé (un champ vide ici)
// et des règles de la campagne, la liste des sauvegardes et son réglage.
#include "captures/Captures.h"
#include "data/Sauvegardes.h"
#include "echange/EcranImport.h"
#include "echange/Travaux.h"
#include "ui/Etat.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

namespace quelvane::captures {

namespace {

// Un fichier d'échange des divinités d'ici, l'une changée, une autre venue d'ailleurs sous le nom d'une
// divinité d'ici sous un autre identifiant (un conflit), une troisième nouvelle.
QByteArray fichierDeDemonstration() {
  echange::ChoixExport choix;
  choix.portee = echange::ChoixExport::Portee::Sorte;
  choix.sorte = echange::Sorte::Divinite;
  echange::Bases bases = echange::basesDuProgramme();
  nlohmann::json document = nlohmann::json::parse(echange::exporter(bases, choix).toStdString());
  auto& divinites = document["divinites"];
  if (divinites.size() >= 2) {
    divinites[0]["Zones"] = "Soleil, aube et moissons";
    divinites[0]["Al"] = "NB";
    divinites[1]["uid"] = "demonstration-conflit";
    divinites[1]["Zones"] = "Une autre table l'a faite à sa façon";
    nlohmann::json neuve = divinites[0];
    neuve["uid"] = "demonstration-neuve";
    neuve["NomDiv"] = "Vaëlis, dame des gués";
    divinites.push_back(neuve);
  }
  return QByteArray::fromStdString(document.dump(1, '\t'));
}

// Un profil d'ici (sans notes) que le fichier change : niveau, notes, jour en cours, un ensemble ; et des
// règles de la campagne qui ne sont pas celles d'ici.
constexpr auto kProfilDeDemonstration = R"({"format":"quelvane-echange","version":1,
 "profils":[{"uid":"demonstration-aldric","Nom":"Aldric","Classe":"Mage","Niveau":6,"Intelligence":16,
   "Notes":"Cape rouge, bâton de frêne","sortsManques":[{"Sort":"Boule de feu","NiveauLanceur":6}],
   "jour":[{"Position":1,"Niveau":1,"Sort":"Sommeil","Origine":"Enchantement/Charme","Lance":true}]}],
 "jeuxDuJour":[{"uid":"demonstration-donjon","profil":"demonstration-aldric","Nom":"Donjon",
   "sorts":[{"Position":1,"Niveau":1,"Sort":"Projectile magique","Origine":"Evocation"}]}],
 "reglesCampagne":{"JetApprentissage":"1","AccesMineur":"tous"}})";

void capturerProfilImporte(Captures& captures, QWidget& fond, ui::Ecran* menu, const QString& chemin) {
  data::Base& joueur = ui::etat().donnees.baseJoueur();
  joueur.executer(QStringLiteral("INSERT OR IGNORE INTO Profil (Uid, Nom, Classe, Niveau, Intelligence) VALUES "
                                 "('demonstration-aldric', 'Aldric', 'Mage', 5, 16)"));
  {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(kProfilDeDemonstration) < 0) {
      captures.echec(QStringLiteral("fichier de profil non écrit"));
      return;
    }
  }
  auto* import = qobject_cast<echange::EcranImport*>(ui::Ecrans::ouvrir(ui::NomEcran::Importer, menu, ui::Ouverture::ResterDessous));
  if (!import || !import->charger(chemin)) {
    captures.echec(QStringLiteral("aperçu du profil non montré"));
    return;
  }
  auto* liste = import->findChild<QTreeWidget*>(QStringLiteral("LAperçu"));
  if (const auto trouves = liste->findItems(QStringLiteral("Aldric"), Qt::MatchExactly | Qt::MatchRecursive); !trouves.isEmpty())
    liste->setCurrentItem(trouves.first());
  QApplication::processEvents();
  captures.ecrire(&fond, QStringLiteral("Importer-Profil"));
  if (const auto regles = liste->findItems(QStringLiteral("Règles de la campagne du fichier"), Qt::MatchExactly | Qt::MatchRecursive);
      !regles.isEmpty())
    liste->setCurrentItem(regles.first());
  QApplication::processEvents();
  captures.ecrire(&fond, QStringLiteral("Importer-Regles"));
  fermerEcran(import);
  joueur.executer(QStringLiteral("DELETE FROM Profil WHERE Uid = 'demonstration-aldric'"));
}

void capturerEchange(Captures& captures, QWidget& fond, ui::Ecran* menu) {
  ui::Ecran* exporter = ui::Ecrans::ouvrir(ui::NomEcran::Exporter, menu, ui::Ouverture::ResterDessous);
  if (!exporter) {
    captures.echec(QStringLiteral("Exporter absent"));
    return;
  }
  captures.ecrire(&fond, QStringLiteral("Exporter"));
  if (auto* option = exporter->findChild<QRadioButton*>(QStringLiteral("OPortée(2)"))) option->click();
  captures.ecrire(&fond, QStringLiteral("Exporter-Pantheon"));
  fermerEcran(exporter);

  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Divinités de la table.json"));
  {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(fichierDeDemonstration()) < 0) {
      captures.echec(QStringLiteral("fichier d'import non écrit"));
      return;
    }
  }
  auto* import = qobject_cast<echange::EcranImport*>(ui::Ecrans::ouvrir(ui::NomEcran::Importer, menu, ui::Ouverture::ResterDessous));
  if (!import || !import->charger(chemin)) {
    captures.echec(QStringLiteral("aperçu de l'import non montré"));
    return;
  }
  auto* liste = import->findChild<QTreeWidget*>(QStringLiteral("LAperçu"));
  for (QTreeWidgetItemIterator it(liste); *it; ++it)
    if ((*it)->data(0, Qt::UserRole + 1).isValid() && (*it)->parent() &&
        (*it)->parent()->text(0).startsWith(echange::texteEtat(echange::Etat::Change))) {
      liste->setCurrentItem(*it);
      break;
    }
  QApplication::processEvents();
  captures.ecrire(&fond, QStringLiteral("Importer-Apercu"));
  fermerEcran(import);
  capturerProfilImporte(captures, fond, menu, dossier.filePath(QStringLiteral("Profil de la table.json")));

  // Deux sauvegardes, pour que la liste en montre.
  for (int i = 0; i < 2; ++i) data::sauvegarder(ui::dossierDonnees(), data::kSauvegardesGardeesParDefaut);
  ui::Ecran* sauvegardes = ui::Ecrans::ouvrir(ui::NomEcran::Sauvegardes, menu, ui::Ouverture::ResterDessous);
  if (!sauvegardes) {
    captures.echec(QStringLiteral("Sauvegardes absent"));
    return;
  }
  captures.ecrire(&fond, QStringLiteral("Sauvegardes"));
  fermerEcran(sauvegardes);
}

const InscriptionCaptures inscription("9-echange", &capturerEchange,
                                      {&ui::NomEcran::Exporter, &ui::NomEcran::Importer, &ui::NomEcran::Sauvegardes});

}  // namespace

}  // namespace quelvane::captures
