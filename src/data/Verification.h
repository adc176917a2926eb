#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quelvane::data {

// Vérification des fichiers de données juste après leur ouverture, sans la ralentir : un fil à part,
// une connexion à lui en lecture seule par fichier, PRAGMA quick_check (pages et arbres, sans relire
// tout le contenu des index). Un fichier endommagé (une page d'index mise à zéro, par exemple) est
// ainsi trouvé avant que le joueur ne le parcoure, au lieu de faire échouer la première lecture.
class VerificationEnFond {
 public:
  // Appelée sur le fil de la vérification, une fois par fichier endommagé : le chemin, et le texte
  // français qui le dit (le fichier nommé, puis ce que le moteur a trouvé).
  using Signalement = std::function<void(const QString& chemin, const QString& texte)>;

  VerificationEnFond();
  ~VerificationEnFond();  // arrête la vérification en cours et attend son fil
  VerificationEnFond(const VerificationEnFond&) = delete;
  VerificationEnFond& operator=(const VerificationEnFond&) = delete;

  // Lance la vérification des fichiers, dans l'ordre ; une vérification en cours est arrêtée avant.
  void lancer(const QStringList& chemins, Signalement signalement);
  // Interrompt le moteur et attend la fin du fil.
  void arreter();
  // Attend que la vérification lancée soit finie (tests, fin du programme).
  void attendre();

  // Vérifie un fichier sur-le-champ, sur le fil appelant ; rend le texte d'un fichier endommagé,
  // vide quand il est sain.
  static QString verifier(const QString& chemin);

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
};

}  // namespace quelvane::data
