#!/usr/bin/env bash
# Prépare la machine, construit le programme et le lance. Seul ce qui sert au lancement est construit :
# l'exécutable (et son module du son) et le dossier du programme (bases, modèles, images, son), ni les
# mesures ni les outils de développement.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/preparer.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quelvane dossier_programme
exec build/release/Quelvane/quelvane "$@"
