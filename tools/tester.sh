#!/usr/bin/env bash
# Prépare la machine, construit en mode débogage (AddressSanitizer, UBSan) et lance tous les tests.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/preparer.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
