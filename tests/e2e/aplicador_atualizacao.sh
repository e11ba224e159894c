#!/usr/bin/env bash
# The update applier as a real program, in a program folder whose path holds blanks: it replaces the
# main program by ZEV7KQ.EX_, says so in its box and starts the new program (a small stand-in script
# that records its start); without a download it says that nothing was applied and starts the program
# that is there.
# Usage (on a display): aplicador_atualizacao.sh <program folder>
set -euo pipefail
source_dir=$1
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
folder="$work/Arquivos de Programas/ZEV 7KQ"
mkdir -p "$folder"
cp "$source_dir/Update" "$folder/"

# Waits for the applier to end and fails unless it ended well.
applier_end() {
  wait_end "$1"
  [ "$rc" = 0 ] || fail "the applier ended with $rc"
}
wait_file() {
  for _ in $(seq 1 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# A stand-in main program: records which version was started, and from where.
stand_in() {
  printf '#!/bin/sh\necho "%s $(pwd)" > "$(dirname "$0")/iniciado"\n' "$2" >"$1"
}

stand_in "$folder/ZEV7KQ" antigo
chmod 755 "$folder/ZEV7KQ"
stand_in "$folder/ZEV7KQ.EX_" novo
chmod 644 "$folder/ZEV7KQ.EX_"
"$folder/Update" "Destino: $folder" & pid=$!
box=$(wait_window "$pid" '^UpdateZev7KQ$')
[ -n "$box" ] || fail "no box from the applier"
echo "the applier's box: $box"
[ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Atualizando$' 2>/dev/null)" ] || fail "no applier window"
[ ! -e "$folder/ZEV7KQ.EX_" ] || fail "the download is still there"
press_ok "$box"
wait_file "$folder/iniciado" || fail "the new program was not started"
[ "$(cat "$folder/iniciado")" = "novo $folder" ] || fail "started: $(cat "$folder/iniciado")"
[ -x "$folder/ZEV7KQ" ] || fail "the new program is not executable"
applier_end "$pid"
pid=
echo "applier: replaced, reported, started the new program"

# No download: the failure box, the program that is there started, nothing reported as applied.
rm "$folder/iniciado"
before=$(sha256sum <"$folder/ZEV7KQ")
"$folder/Update" "Destino: $folder" & pid=$!
box=$(wait_window "$pid" '^UpdateZev7KQ$')
[ -n "$box" ] || fail "no box without a download"
press_ok "$box"
wait_file "$folder/iniciado" || fail "the program was not started"
[ "$(cat "$folder/iniciado")" = "novo $folder" ] || fail "started: $(cat "$folder/iniciado")"
[ "$(sha256sum <"$folder/ZEV7KQ")" = "$before" ] || fail "the program was changed"
applier_end "$pid"
pid=
echo "applier without a download: reported, started the program that is there"
