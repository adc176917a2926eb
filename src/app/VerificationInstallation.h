#pragma once

namespace quelvane::app {

// Option de la ligne de commande qui lance la vérification au lieu de la session du joueur.
inline constexpr const char* kOptionVerification = "--verifier-installation";

// Vérifie le programme tel qu'il est installé, sans personne devant (plateforme hors écran) : le
// démarrage, ses images et son son, le menu principal et ses bases, puis un sort de magicien enregistré par sa fiche et relu
// dans la base du joueur. Les boîtes de message reçoivent OK ou « Non » et sont écrites sur la sortie
// d'erreur ; une boîte d'erreur fait échouer la vérification. Rend le code de sortie : 0 si tout s'est fait.
int verifierInstallation();

}  // namespace quelvane::app
