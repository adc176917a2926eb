#!/usr/bin/env bash
# Les étages : ui/ et les sous-systèmes ne dépendent jamais de app/ (démarrage, cadre, menus), et le
# cœur (data/, */logique/) ne connaît ni les widgets ni les noms d'écrans. Échoue en nommant le fautif.
set -uo pipefail
cd "$(dirname "$0")/.."
echec=0
fautifs=$(grep -rlE '#include[[:space:]]*[<"]app/' src/ui src/catalogue src/spellbook src/priestlist src/deities 2>/dev/null)
if [ -n "$fautifs" ]; then
  echo "Ces fichiers incluent app/, l'étage du dessus :"; printf '  %s\n' $fautifs; echec=1
fi
coeur=$(find src/data src/*/logique -name '*.h' -o -name '*.cpp' 2>/dev/null)
fautifs=$(grep -lE '#include[[:space:]]*[<"](ui/|app/|Q(Widget|Application|MessageBox|Label|ToolButton|TreeWidget|ListWidget|Dialog)>|QtWidgets)' $coeur 2>/dev/null)
if [ -n "$fautifs" ]; then
  echo "Ces fichiers du cœur incluent des écrans ou des widgets :"; printf '  %s\n' $fautifs; echec=1
fi
exit $echec
