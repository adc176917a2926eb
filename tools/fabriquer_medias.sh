#!/usr/bin/env bash
# Refait les fonds du cadre et START.wav dans assets/ avec l'outil fabriquer_medias.
# Usage : tools/fabriquer_medias.sh [dossier de construction, build/debug par défaut]
set -euo pipefail
cd "$(dirname "$0")/.."
construction=${1:-build/debug}
cmake --build "$construction" --target fabriquer_medias
"$construction/tools/fabriquer_medias" assets
