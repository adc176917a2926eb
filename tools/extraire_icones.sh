#!/usr/bin/env bash
# Installe Game Icons dans un dossier jetable (jamais dans le dépôt) et en extrait les images du projet.
set -euo pipefail
cd "$(dirname "$0")/.."
jetable=$(mktemp -d)
trap 'rm -rf "$jetable"' EXIT
(cd "$jetable" && npm install --silent --no-audit --no-fund @iconify-json/game-icons >/dev/null)
node tools/extraire_icones.mjs "$jetable/node_modules/@iconify-json/game-icons"
