#!/usr/bin/env bash
# Installe les paquets Debian qui manquent au projet ; ne fait rien quand tout est là.
set -euo pipefail

paquets=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n libgl-dev
  libsqlitecpp-dev libsqlite3-dev sqlite3 libbenchmark-dev libicu-dev
  nlohmann-json3-dev libvalijson-dev
  libfontconfig-dev fonts-liberation2 fonts-blankenburg
  poppler-utils xvfb xauth openbox x11-utils
  clang libclang-rt-14-dev
  cups printer-driver-cups-pdf
  desktop-file-utils appstream dpkg-dev file lintian librsvg2-bin
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

echo "Paquets à installer : ${manquants[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
