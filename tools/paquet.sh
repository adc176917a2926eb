#!/usr/bin/env bash
# Construit le paquet Debian de Quelvane depuis ce dépôt : prépare la machine, construit la version
# optimisée (build/release), fait le paquet avec CPack, puis le passe à lintian (une erreur l'arrête).
# Écrit build/release/quelvane_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/preparer.sh
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/quelvane_*.deb
(cd build/release && cpack -G DEB >/dev/null)
paquet=$(ls build/release/quelvane_*.deb)
if command -v lintian >/dev/null; then
  # Les remarques (W:, I:) sont montrées ; seules les erreurs (E:) arrêtent.
  lintian --tag-display-limit 0 "$paquet" 2>/dev/null | tee build/release/lintian.txt
  if grep -q '^E:' build/release/lintian.txt; then
    echo "Échec : lintian trouve des erreurs dans $paquet." >&2
    exit 1
  fi
fi
echo "Paquet : $paquet"
