#!/usr/bin/env bash
# Le programme installé, comme un joueur le reçoit : « cmake --install » dans un préfixe jetable, les
# validateurs de l'entrée du menu et de la fiche AppStream, puis le programme lancé sans affichage
# (--verifier-installation : démarrage, menu principal, un sort enregistré) avec une maison jetable.
# Les données doivent arriver dans ~/.local/share/Quelvane et les fichiers installés rester identiques
# à l'octet. Avec « paquet » en second argument : le même essai sur le paquet Debian (cpack), installé
# par dpkg -i puis retiré par dpkg -r ; il faut être root, sinon l'essai est sauté en le disant (code 77).
# Usage : test_installation.sh <dossier de construction> [prefixe|paquet]
set -euo pipefail
construction=$(cd "$1" && pwd)
mode=${2:-prefixe}
source=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d /tmp/quelvane-installation.XXXXXX)
paquet_pose=""

finir() {
  local code=$?
  if [ -n "$paquet_pose" ]; then dpkg -r quelvane >/dev/null 2>&1 || true; fi
  rm -rf "$travail"
  exit "$code"
}
trap finir EXIT

echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# Empreinte de chaque fichier (et lien) sous les chemins donnés, noms compris.
releve() {
  find "$@" \( -type f -o -type l \) -print0 | sort -z | xargs -0 sha256sum
}

# Lance le programme installé sans affichage, avec la maison donnée, et vérifie où sont allées les données.
verifier() {
  local executable=$1 maison=$2
  mkdir -p "$maison" "$travail/execution"
  chmod 0700 "$travail/execution"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$maison" XDG_RUNTIME_DIR="$travail/execution" \
    QT_QPA_PLATFORM=offscreen "$executable" --verifier-installation >"$travail/sortie.txt" 2>&1 || {
    cat "$travail/sortie.txt" >&2
    echec "la vérification du programme installé a échoué ($executable)"
  }
  grep -E '^(Fichiers|Données|Sort|Vérification)' "$travail/sortie.txt" || true
  local donnees="$maison/.local/share/Quelvane"
  for fichier in BDonnées/Sorts.mdb BDonnées/Livre.mdb BDonnées/Liste.mdb BDonnées/Livre.rpt; do
    [ -f "$donnees/$fichier" ] || echec "$donnees/$fichier manque"
  done
  [ -d "$donnees/Sauve" ] && [ -d "$donnees/Impressions" ] || echec "Sauve/ ou Impressions/ manque dans $donnees"
  grep -q "enregistré dans $donnees/BDonnées/Sorts.mdb" "$travail/sortie.txt" || echec "le sort n'a pas été écrit dans $donnees"
  # La vérification laisse les données du joueur telles qu'elle les a trouvées.
  [ "$(sqlite3 "$donnees/BDonnées/Sorts.mdb" "SELECT COUNT(*) FROM Magicien WHERE Sort = 'Essai de l''installation'")" = 0 ] ||
    echec "le sort d'essai est resté dans $donnees/BDonnées/Sorts.mdb"
}

cd "$construction"
if [ "$mode" = prefixe ]; then
  prefixe="$travail/prefixe"
  cmake --install . --prefix "$prefixe" >/dev/null
  desktop-file-validate "$prefixe"/share/applications/*.desktop || echec "desktop-file-validate"
  appstreamcli validate --no-net "$prefixe"/share/metainfo/*.metainfo.xml || echec "appstreamcli validate"
  for taille in 16x16 32x32 48x48 256x256 scalable; do
    ls "$prefixe/share/icons/hicolor/$taille/apps/"* >/dev/null 2>&1 || echec "icône $taille absente"
  done
  avant=$(releve "$prefixe")
  maison="$travail/maison"
  verifier "$prefixe/bin/quelvane" "$maison"
  # Un second lancement garde la base du joueur : un sort qu'il a écrit entre-temps y est encore, même
  # s'il porte le nom du sort d'essai.
  sqlite3 "$maison/.local/share/Quelvane/BDonnées/Sorts.mdb" \
    "INSERT INTO Magicien (Sort, Ecole) VALUES ('Essai de l''installation', 'Du joueur')"
  verifier_garde() {
    [ "$(sqlite3 "$maison/.local/share/Quelvane/BDonnées/Sorts.mdb" "SELECT COUNT(*) FROM Magicien WHERE Ecole = 'Du joueur'")" = 1 ] ||
      echec "le second lancement n'a pas gardé la base du joueur"
  }
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$maison" XDG_RUNTIME_DIR="$travail/execution" \
    QT_QPA_PLATFORM=offscreen "$prefixe/bin/quelvane" --verifier-installation >"$travail/sortie.txt" 2>&1 ||
    { cat "$travail/sortie.txt" >&2; echec "la seconde vérification a échoué"; }
  verifier_garde
  [ "$(releve "$prefixe")" = "$avant" ] || echec "des fichiers installés ont changé"
  echo "Installation dans un préfixe : vérifiée."
  exit 0
fi

# Le paquet Debian.
if [ "$(id -u)" -ne 0 ]; then
  echo "Paquet Debian : il faut être root pour dpkg -i ; essai sauté."
  exit 77
fi
# Un seul essai du paquet à la fois sur la machine : deux arbres de travail y poseraient le même paquet.
exec 9>/tmp/quelvane-essai-paquet.lock
flock 9
if dpkg-query -W -f='${Status}' quelvane 2>/dev/null | grep -q 'install ok installed'; then
  echo "Paquet Debian : un paquet quelvane est déjà installé sur cette machine ; essai sauté pour ne pas y toucher."
  exit 77
fi
cpack -G DEB -B "$travail/paquet" >/dev/null || echec "cpack -G DEB"
deb=$(ls "$travail"/paquet/quelvane_*.deb)
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" 2>/dev/null | tee "$travail/lintian.txt"
  ! grep -q '^E:' "$travail/lintian.txt" || echec "lintian trouve des erreurs"
fi
# dpkg peut être pris un moment par apt : on attend qu'il se libère.
for essai in $(seq 1 60); do
  if dpkg -i "$deb" >"$travail/dpkg.txt" 2>&1; then paquet_pose=1; break; fi
  grep -q -i 'lock' "$travail/dpkg.txt" || { cat "$travail/dpkg.txt" >&2; echec "dpkg -i"; }
  sleep 2
done
[ -n "$paquet_pose" ] || echec "dpkg est resté occupé"
fichiers=$(dpkg -L quelvane | while read -r f; do [ -f "$f" ] && echo "$f"; done)
avant=$(echo "$fichiers" | xargs -d '\n' sha256sum)
verifier /usr/bin/quelvane "$travail/maison-paquet"
[ "$(echo "$fichiers" | xargs -d '\n' sha256sum)" = "$avant" ] || echec "des fichiers du paquet ont changé"
dpkg -r quelvane >/dev/null || echec "dpkg -r"
paquet_pose=""
[ ! -e /usr/bin/quelvane ] && [ ! -e /usr/share/quelvane ] || echec "dpkg -r a laissé des fichiers du programme"
[ -f "$travail/maison-paquet/.local/share/Quelvane/BDonnées/Sorts.mdb" ] || echec "dpkg -r a touché aux données du joueur"
echo "Paquet Debian : installé, vérifié, retiré."
