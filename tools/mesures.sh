#!/usr/bin/env bash
# Les mesures de vitesse et de mémoire, en version optimisée, à 1x, 10x et 100x les données de
# référence ; chaque ligne est le rapport de la médiane du programme à celle de son plancher, mesurés
# dans le même passage, avec son objectif. Réécrit le tableau du README (entre ses deux marques), avec
# la charge de la machine avant et après le passage, et garde la sortie entière dans
# build/release/mesures.txt. Une ligne de plus au tableau : une paire de plus (bench/support/Mesure.h)
# dans l'une des mesures ci-dessous, ou une mesure de plus dans la liste.
# Usage : tools/mesures.sh [--sans-readme]
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache quand il est là ; la machine neuve de l'intégration ne l'a pas (tools/preparer.sh ne le pose pas).
lanceur=${CMAKE_CXX_COMPILER_LAUNCHER-}
if [ -z "$lanceur" ] && command -v ccache >/dev/null; then lanceur=ccache; fi
cmake --preset release -DQUELVANE_BENCH=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$lanceur" >/dev/null
mesures=(bench_ecran_demarrage bench_ecran_listes bench_recherche bench_motif bench_rapport bench_cartes bench_ecran_jour bench_echange)
cmake --build --preset release -j"${JOBS:-8}" --target "${mesures[@]}" >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
sortie=build/release/mesures.txt
: >"$sortie"
charge_avant=$(cut -d' ' -f1-3 /proc/loadavg)
for mesure in "${mesures[@]}"; do
  echo "== $mesure" | tee -a "$sortie"
  "build/release/bench/$mesure" --benchmark_color=false 2>&1 | tee -a "$sortie" | grep '^RAPPORT' || true
done

charge_apres=$(cut -d' ' -f1-3 /proc/loadavg)

tableau=$(mktemp)
{
  echo "| mesure | taille | programme | plancher | rapport | objectif |"
  echo "|---|---|---|---|---|---|"
  grep '^RAPPORT' "$sortie" | awk '{ printf "| %s | %s | %s %s | %s %s | %s | %s |\n", $2, $3, $4, $6, $5, $6, $7, $8 }'
  echo
  echo "Mesuré le $(date -u +%Y-%m-%d) sur $(nproc) cœurs ($(uname -m)), par \`tools/mesures.sh\` ; charge de la"
  echo "machine (moyennes sur 1, 5 et 15 minutes) : $charge_avant avant, $charge_apres après."
} >"$tableau"
cat "$tableau"
if [ "${1:-}" != "--sans-readme" ]; then
  python3 - "$tableau" <<'PY'
import re, sys
tableau = open(sys.argv[1], encoding="utf-8").read()
chemin = "README.md"
texte = open(chemin, encoding="utf-8").read()
debut, fin = "<!-- mesures:debut -->", "<!-- mesures:fin -->"
if debut not in texte or fin not in texte:
    sys.exit("README.md : marques des mesures introuvables")
avant, reste = texte.split(debut, 1)
_, apres = reste.split(fin, 1)
open(chemin, "w", encoding="utf-8").write(avant + debut + "\n" + tableau + fin + apres)
PY
fi
rm -f "$tableau"
