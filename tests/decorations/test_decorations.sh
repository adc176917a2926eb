#!/usr/bin/env bash
# Les décorations que les essais de tenue et les captures ôtent d'un écran de 800 x 600 sont bien celles
# qu'openbox pose sous Xvfb : sinon la tenue vérifiée ne serait plus celle d'un vrai bureau.
# Code 77 (essai sauté) sans Xvfb ni openbox ; tools/preparer.sh les installe.
set -euo pipefail
sources=$(cd "$(dirname "$0")/../.." && pwd)
for outil in xvfb-run openbox xmessage xwininfo xprop; do
  if ! command -v "$outil" >/dev/null; then
    echo "Essai sauté : $outil manque (tools/preparer.sh l'installe)."
    exit 77
  fi
done
mesure=$(bash "$sources/tools/mesurer_decorations.sh" 2>/dev/null | sed -n 's/.*= *//p')
# _NET_FRAME_EXTENTS : gauche, droite, haut, bas ; QMargins : gauche, haut, droite, bas.
IFS=', ' read -r gauche droite haut bas <<<"$mesure"
attendu=$(sed -n 's/.*kDecorationsFenetre{\([0-9, ]*\)}.*/\1/p' "$sources/src/ui/Decorations.h")
if [ "$gauche, $haut, $droite, $bas" != "$attendu" ]; then
  echo "openbox pose $gauche, $haut, $droite, $bas (gauche, haut, droite, bas) ; src/ui/Decorations.h dit $attendu."
  exit 1
fi
echo "Décorations d'openbox : $attendu, comme src/ui/Decorations.h."
