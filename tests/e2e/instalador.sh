#!/usr/bin/env bash
# The installer started from the installation medium: its main window shows with the exact caption,
# its start-up registers the DAO folder in the registry store, a second copy started meanwhile ends at
# once without a window, and a click on "Sair" ends it.
# Usage (on a display): instalador.sh <medium folder>
set -euo pipefail
media=$1
caption='Instalação do ZEV 7KQ'
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"

"$media/ZEVInstall" & pid=$!
window=$(wait_window "$pid" "^$caption\$")
[ -n "$window" ] || fail "no installer window"
grep -q 'DAO350\]' "$ZEV_SYSTEM_ROOT/registro.txt" || fail "DAO folder not registered at start-up"
grep -q "\"Path\"=\"$ZEV_SYSTEM_ROOT/Windows/MSAPPS/DAO/DAO350.DLL\"" "$ZEV_SYSTEM_ROOT/registro.txt" ||
  fail "DAO path not the computed folder"

"$media/ZEVInstall" & second=$!
wait_end "$second"
[ "$rc" = 0 ] || fail "second instance did not end at once (rc=$rc)"

click_installer "$window" sair
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "Sair did not end the installer (rc=$rc)"
echo "PASS"
