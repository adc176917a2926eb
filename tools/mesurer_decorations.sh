#!/usr/bin/env bash
# Mesure les décorations qu'openbox pose autour d'une fenêtre, sous un Xvfb de 800 x 600 : gauche,
# droite, haut, bas (_NET_FRAME_EXTENTS). Les valeurs vont dans src/ui/Decorations.h.
set -euo pipefail
for outil in xvfb-run openbox xmessage xwininfo xprop; do
  command -v "$outil" >/dev/null || { echo "$outil manque : lancez tools/preparer.sh" >&2; exit 1; }
done
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  openbox >/dev/null 2>&1 & gestionnaire=$!
  sleep 1.5
  xmessage -geometry 400x300+50+50 mesure >/dev/null 2>&1 & fenetre=$!
  sleep 1.5
  id=$(xwininfo -root -tree | grep -i xmessage | head -1 | awk "{print \$1}")
  xprop -id "$id" _NET_FRAME_EXTENTS
  kill "$fenetre" "$gestionnaire"
'
