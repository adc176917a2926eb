#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QLockFile;

namespace quelvane::app {

class Fond;

inline const QString kDejaOuvert = QStringLiteral("Ce programme est déjà ouvert");

struct OptionsLancement {
  QString dossierProgramme;
  std::chrono::milliseconds attenteLogo{1000};
};

// Le verrou qui dit qu'une copie tourne, propre à l'utilisateur et au dossier du programme.
QString cheminVerrou(const QString& dossierProgramme);

// Étape 3 : crée « Sauve » s'il manque, ne touche à rien s'il est là. Rend le message à dire à
// l'utilisateur quand le dossier ne peut pas être créé (le démarrage continue quand même).
std::optional<QString> preparerDossierSauve(const QString& dossierProgramme);

// Le démarrage, étapes 1 à 8 : refus d'une deuxième copie, CheminDonnees, Sauve, écran d'accueil
// pendant l'attente, cadre, FichierSon. Aucune base n'est ouverte ici (elles le sont au premier
// « &Commencer »). Le verrou est tenu jusqu'à la destruction de l'objet.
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
