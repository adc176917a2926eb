#!/usr/bin/env bash
# Les étages : ui/ et les sous-systèmes ne dépendent jamais de app/ (démarrage, cadre, menus), le
# cœur (data/, */logique/) ne connaît ni les widgets ni les noms d'écrans, et seul data/ parle au moteur
# (SQLiteCpp, sqlite3.h, la passerelle data/Moteur.h) : le reste passe par data::Base et data::Curseur.
# Échoue en nommant le fautif.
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
fautifs=$(grep -rlE '#include[[:space:]]*[<"](SQLiteCpp|sqlite3\.h|data/Moteur\.h)' src --include='*.h' --include='*.cpp' 2>/dev/null | grep -v '^src/data/')
if [ -n "$fautifs" ]; then
  echo "Ces fichiers hors de data/ parlent au moteur sans passer par data::Base :"; printf '  %s\n' $fautifs; echec=1
fi
fautifs=$(grep -rlE '\bmoteur\(\)|SQLite::|sqlite3_' src --include='*.h' --include='*.cpp' 2>/dev/null | grep -v '^src/data/')
if [ -n "$fautifs" ]; then
  echo "Ces fichiers hors de data/ se servent de la connexion du moteur :"; printf '  %s\n' $fautifs; echec=1
fi
exit $echec
