#!/usr/bin/env bash
# Prépare la machine, construit le programme et le lance.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/preparer.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/Quelvane/quelvane "$@"
