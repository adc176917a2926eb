#!/usr/bin/env bash
# Prépare la machine, construit en mode débogage (AddressSanitizer, UBSan) et lance tous les tests.
# En root, avec cups et cups-pdf installés, une imprimante réelle sert aux tests d'impression : un
# cupsd à nous, dans un dossier temporaire et sur sa propre prise, dont la file PDF (cups-pdf) est
# l'imprimante par défaut. Il ne touche ni à la configuration d'impression de la machine ni à un
# cupsd déjà lancé, et il est arrêté par son pid à la fin.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/preparer.sh
cmake --preset debug
cmake --build --preset debug

cups_pid=""
cups_dossier=""

arreter_cups() {
  local code=$?
  if [ -n "$cups_pid" ]; then
    kill "$cups_pid" 2>/dev/null || true
    wait "$cups_pid" 2>/dev/null || true
  fi
  if [ -n "$cups_dossier" ]; then rm -rf "$cups_dossier"; fi
  exit "$code"
}

# Démarre le cupsd de test et exporte CUPS_SERVER, QUELVANE_IMPRIMANTE_PDF et QUELVANE_IMPRIMANTE_NOM.
# Rend 1, avec un message, quand c'est impossible ici.
demarrer_cups() {
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ] ||
     [ ! -f "$ppd" ]; then
    echo "Impression réelle : cups ou printer-driver-cups-pdf absent, le test d'imprimante sera sauté."
    return 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Impression réelle : il faut être root pour lancer cupsd et cups-pdf, le test d'imprimante sera sauté."
    return 1
  fi
  cups_dossier=$(mktemp -d /tmp/quelvane-cups.XXXXXX)
  chmod 0755 "$cups_dossier"
  mkdir -p "$cups_dossier"/{etat,cache,spool,tmp,log}
  # Les filtres tournent sous l'utilisateur lp : ils doivent pouvoir écrire leurs fichiers temporaires.
  chmod 1777 "$cups_dossier/tmp"
  chgrp lp "$cups_dossier/spool" && chmod 0710 "$cups_dossier/spool"
  cat >"$cups_dossier/cupsd.conf" <<EOF
Listen $cups_dossier/cups.sock
LogLevel warn
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$cups_dossier/cups-files.conf" <<EOF
ServerRoot $cups_dossier
StateDir $cups_dossier/etat
CacheDir $cups_dossier/cache
RequestRoot $cups_dossier/spool
TempDir $cups_dossier/tmp
ErrorLog $cups_dossier/log/error_log
AccessLog $cups_dossier/log/access_log
PageLog $cups_dossier/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root lpadmin
User lp
Group lp
EOF
  cupsd -f -c "$cups_dossier/cupsd.conf" -s "$cups_dossier/cups-files.conf" >"$cups_dossier/log/cupsd.log" 2>&1 &
  cups_pid=$!
  export CUPS_SERVER="$cups_dossier/cups.sock"
  # Une imprimante par défaut venue de l'environnement masquerait celle du test.
  unset LPDEST PRINTER
  local essai
  for essai in $(seq 1 50); do
    if lpstat -r >/dev/null 2>&1; then break; fi
    if ! kill -0 "$cups_pid" 2>/dev/null; then break; fi
    sleep 0.2
  done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "Impression réelle : cupsd n'a pas démarré :"
    cat "$cups_dossier/log/cupsd.log" "$cups_dossier/log/error_log" 2>/dev/null || true
    return 1
  fi
  if ! lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || ! lpadmin -d PDF ||
     ! lpstat -d | grep -q ': PDF$'; then
    echo "Impression réelle : la file PDF n'a pas pu être créée."
    return 1
  fi
  # cups-pdf écrit les travaux de root dans $HOME/PDF.
  export QUELVANE_IMPRIMANTE_PDF="$HOME/PDF"
  export QUELVANE_IMPRIMANTE_NOM=PDF
  echo "Impression réelle : cupsd de test lancé (pid $cups_pid), file PDF par défaut, sorties dans $QUELVANE_IMPRIMANTE_PDF."
}

trap arreter_cups EXIT
if ! demarrer_cups; then
  unset QUELVANE_IMPRIMANTE_PDF QUELVANE_IMPRIMANTE_NOM
  # En intégration continue, les paquets sont installés : une file qui ne démarre pas est une panne.
  if [ "${CI:-}" = "true" ] && [ -n "$cups_dossier" ]; then
    echo "Échec : la file d'impression de test n'a pas démarré." >&2
    exit 1
  fi
fi

ctest --preset debug "$@"
