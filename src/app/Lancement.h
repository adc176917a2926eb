#pragma once

#include "ui/Etat.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QLockFile;

namespace quelvane::app {

class Fond;

inline const QString kDejaOuvert = QStringLiteral("Ce programme est déjà ouvert");

struct OptionsLancement {
  QString dossierProgramme;  // celui de l'exécutable
  std::chrono::milliseconds attenteLogo{1000};
  QString dossierXdg{};  // vide : ~/.local/share/Quelvane (ui::dossierDonneesXdg)
  bool (*peutEcrire)(const QString&) = ui::inscriptible;
  bool ecranAccueil = true;  // false : ni écran d'accueil ni attente (mesures du démarrage)
};

// Le verrou qui dit qu'une copie tourne, posé dans le dossier des données : toute copie qui prend ces
// données, quels que soient sa session, sa machine ou son dossier d'exécution, trouve le même verrou.
QString cheminVerrou(const QString& dossierDonnees);

// Ce qui est demandé au joueur quand une base du dossier portable est en lecture seule.
QString questionBaseEnLectureSeule(const ui::Emplacement& lieu);

// Étape 3 : crée « Sauve » s'il manque, ne touche à rien s'il est là. Rend le message à dire à
// l'utilisateur quand le dossier ne peut pas être créé (le démarrage continue quand même).
std::optional<QString> preparerDossierSauve(const QString& dossierDonnees);

// Le démarrage, étapes 1 à 8 : refus d'une deuxième copie, CheminDonnees (et, pour un programme
// installé, le dossier des données du joueur préparé), Sauve, écran d'accueil pendant l'attente,
// cadre, FichierSon, puis l'annonce de données de référence plus récentes s'il y a lieu. Aucune base
// n'est ouverte ici (elles le sont au premier « &Commencer »). Le verrou est tenu jusqu'à la
// destruction de l'objet.
class Lancement {
 public:
  explicit Lancement(OptionsLancement options);
  ~Lancement();
  Lancement(const Lancement&) = delete;
  Lancement& operator=(const Lancement&) = delete;

  // Le cadre montré ; nullptr quand une autre copie tourne (le message est dit, rien n'est chargé).
  Fond* demarrer();
  Fond* fond() const { return fond_.get(); }

 private:
  OptionsLancement options_;
  std::unique_ptr<QLockFile> verrou_;
  std::unique_ptr<Fond> fond_;
};

}  // namespace quelvane::app
