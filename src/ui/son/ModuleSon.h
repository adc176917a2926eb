#pragma once

#include <QUrl>

class QObject;

// Le lecteur du son du clic vit dans un module à part, chargé au premier clic : Qt Multimedia et tout
// ce qu'il entraîne (PulseAudio, le réseau de Qt, les décodeurs) ne pèsent pas sur le démarrage.
namespace quelvane::ui {

class LecteurSon {
 public:
  virtual ~LecteurSon() = default;
  // Joue le fichier sans attendre ; un nouvel appel coupe le son en cours et le reprend au début.
  virtual void jouer(const QUrl& fichier) = 0;
};

// Nom du module (sans préfixe ni suffixe de plateforme) et de sa fonction d'entrée, qui rend un
// lecteur rattaché à `parent`.
inline constexpr char kModuleSon[] = "quelvane_son";
inline constexpr char kEntreeModuleSon[] = "quelvane_creer_lecteur_son";
using CreerLecteurSon = LecteurSon* (*)(QObject* parent);

}  // namespace quelvane::ui
