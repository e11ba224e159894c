#!/usr/bin/env bash
# Concluido on its own, copied into a temporary folder: its window shows with its caption, and
# "Sair da Instalação" (Enter, the default button) starts the ZEV7KQ of its own folder (a stand-in that
# records its start) and ends; from a folder without ZEV7KQ it ends all the same.
# Usage (on a display): concluido.sh <Concluido program>
set -euo pipefail
concluido=$1
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"

# Starts the copy in folder $1, presses Enter on its window and checks that it ends well.
run_and_leave() {
  "$1/Concluido" & pid=$!
  local window
  window=$(wait_window "$pid" '^Instalação do ZEV Quilvane$')
  [ -n "$window" ] || fail "no Concluido window in $1"
  press_ok "$window"
  wait_end "$pid"
  pid=
  [ "$rc" = 0 ] || fail "Concluido ended with $rc"
}

mkdir -p "$work/Com Programa" "$work/sem"
cp "$concluido" "$work/Com Programa/"
cp "$concluido" "$work/sem/"
printf '#!/bin/sh\npwd > "$(dirname "$0")/iniciado"\n' >"$work/Com Programa/ZEV7KQ"
chmod 755 "$work/Com Programa/ZEV7KQ"

run_and_leave "$work/Com Programa"
[ -f "$work/Com Programa/iniciado" ] || fail "the program of its own folder was not started"
echo "started the program of its own folder"
run_and_leave "$work/sem"
echo "PASS"
