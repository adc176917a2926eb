#!/usr/bin/env bash
# Un PNG par écran, aux deux tailles d'écran que le cadre distingue.
# Usage : tools/captures.sh [dossier de construction, build/debug par défaut]
set -euo pipefail
cd "$(dirname "$0")/.."
construction=${1:-build/debug}
cmake --build "$construction" --target captures
for ecran in 1024x768 800x600; do
  "$construction/tools/captures" "$construction/captures/$ecran" --ecran "$ecran"
done
