#!/usr/bin/env bash
# The update applier as a real program, in a program folder whose path holds blanks: it replaces the
# main program by the content of a ZEV7KQ.EX_ signed by the vendor, says so in its box and starts the
# new program (a small stand-in script that records its start); without a download, or with one that is
# unsigned or signed by another, it says that nothing was applied and starts the program that is there,
# unchanged.
# Usage (on a display): aplicador_atualizacao.sh <applier> <vendor's key> <vendor's certificate>
# (the applier built to trust that certificate).
set -euo pipefail
applier=$1 key=$2 cert=$3
sign=$(cd "$(dirname "$0")/../.." && pwd)/tools/assina-arquivo.sh
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
folder="$work/Arquivos de Programas/ZEV 7KQ"
mkdir -p "$folder"
cp "$applier" "$folder/Update"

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
stand_in "$work/novo" novo
"$sign" "$work/novo" "$key" "$cert" "$folder/ZEV7KQ.EX_"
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
cmp -s "$folder/ZEV7KQ" "$work/novo" || fail "the program is not the signed content alone"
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

# A download that is unsigned, or signed by another: refused and deleted, the failure box, the old
# program kept byte for byte and started.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/outro.key" \
  -out "$work/outro.crt" -days 30 -subj /CN=outro -addext extendedKeyUsage=codeSigning 2>/dev/null
stand_in "$work/intruso" intruso
for kind in unsigned foreign; do
  rm -f "$folder/iniciado"
  stand_in "$folder/ZEV7KQ" antigo
  chmod 755 "$folder/ZEV7KQ"
  before=$(sha256sum <"$folder/ZEV7KQ")
  if [ "$kind" = unsigned ]; then
    cp "$work/intruso" "$folder/ZEV7KQ.EX_"
  else
    "$sign" "$work/intruso" "$work/outro.key" "$work/outro.crt" "$folder/ZEV7KQ.EX_"
  fi
  "$folder/Update" "Destino: $folder" & pid=$!
  box=$(wait_window "$pid" '^UpdateZev7KQ$')
  [ -n "$box" ] || fail "no box for a $kind download"
  press_ok "$box"
  wait_file "$folder/iniciado" || fail "the program was not started after a $kind download"
  [ "$(cat "$folder/iniciado")" = "antigo $folder" ] || fail "started: $(cat "$folder/iniciado")"
  [ "$(sha256sum <"$folder/ZEV7KQ")" = "$before" ] || fail "the program was changed by a $kind download"
  [ ! -e "$folder/ZEV7KQ.EX_" ] || fail "the $kind download was kept"
  applier_end "$pid"
  pid=
  echo "applier with a $kind download: refused, the old program kept and started"
done
