#!/usr/bin/env bash
# Fabrique l'icône du programme pour le thème hicolor, depuis assets/icons/programme.svg (Game Icons,
# CC BY 3.0) : le livre doré posé sur un carré arrondi sombre, pour qu'il se voie sur un bureau clair
# comme sur un sombre. Écrit assets/bureau/icones/quelvane.svg et les PNG de chaque taille ; ses
# résultats sont gardés dans le dépôt (la construction ne le lance pas).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert manque (paquet librsvg2-bin)." >&2; exit 1; }
source=assets/icons/programme.svg
sortie=assets/bureau/icones
mkdir -p "$sortie"
# Les tracés du livre, tels quels ; seule l'enveloppe change.
traces=$(sed -e 's/^<svg[^>]*>//' -e 's/<\/svg>\s*$//' -e 's/<!--[^>]*-->//g' "$source")
cat >"$sortie/quelvane.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512"><!-- Game Icons (game-icons.net) « spell-book », CC BY 3.0, sur un fond carré pour Quelvane -->
<rect x="16" y="16" width="480" height="480" rx="84" fill="#2a1408" stroke="#d4a017" stroke-width="14"/>
<g transform="translate(76 76) scale(0.703125)">$traces</g>
</svg>
SVG
for taille in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w "$taille" -h "$taille" "$sortie/quelvane.svg" -o "$sortie/quelvane-$taille.png"
done
echo "Icône écrite dans $sortie."
