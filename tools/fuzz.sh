#!/usr/bin/env bash
# Lance les cibles de fuzzing (tests/fuzz/) aussi longtemps qu'on veut, chacune depuis son corpus de
# départ (tests/fuzz/corpus/<cible>, jamais modifié) et son corpus de travail dans le dossier de
# construction, qui grandit d'une fois à l'autre. Une trouvaille est écrite dans <construction>/fuzz/trouvailles/.
# Usage : tools/fuzz.sh [-d construction] [-t secondes par cible] [-j tâches] [cible…]
#   sans cible : toutes ; construction : build/debug par défaut ; secondes : 60 par défaut.
# Rejouer une trouvaille : <construction>/fuzz/<cible> <fichier>.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$racine/build/debug
secondes=60
taches=1
while getopts "d:t:j:" option; do
  case $option in
    d) construction=$OPTARG ;;
    t) secondes=$OPTARG ;;
    j) taches=$OPTARG ;;
    *) sed -n '2,8p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
binaires=$construction/fuzz
if [ $# -eq 0 ]; then
  set -- $(cd "$racine/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echec=0
for cible in "$@"; do
  if [ ! -x "$binaires/$cible" ]; then
    echo "$cible : programme absent de $binaires (construire avec clang : cmake --preset debug)" >&2
    exit 1
  fi
  travail=$binaires/corpus/$cible
  trouvailles=$binaires/trouvailles
  mkdir -p "$travail" "$trouvailles"
  echo "== $cible : $secondes s, $taches tâche(s)"
  options=(-max_total_time="$secondes" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$trouvailles/$cible-")
  if [ "$taches" -gt 1 ]; then options+=(-fork="$taches"); fi
  if [ -f "$racine/tests/fuzz/$cible.dict" ]; then options+=(-dict="$racine/tests/fuzz/$cible.dict"); fi
  journal=$binaires/$cible.journal
  code=0
  "$binaires/$cible" "${options[@]}" "$travail" "$racine/tests/fuzz/corpus/$cible" >"$journal" 2>&1 || code=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|INITED|DONE' "$journal" || true
  echo "   corpus de travail : $(ls "$travail" | wc -l) entrées"
  if [ "$code" -ne 0 ]; then
    tail -n 60 "$journal" >&2
    echo "$cible : ÉCHEC (code $code ; journal $journal ; trouvailles dans $trouvailles)" >&2
    echec=1
  fi
done
exit $echec
