#!/usr/bin/env bash
# The update applier as a real program, in a program folder whose path holds blanks: it replaces the
# main program by the content of a ZEV7KQ.EX_ signed by the vendor, says so in its box and starts the
# new program (a small stand-in program that records its start); without a download, or with one that
# is unsigned, signed by another, or signed but not the program ZEV7KQ of this release or later, it
# says that nothing was applied and starts the program that is there, unchanged. After a run killed
# midway, the next run, with its standard error kept, ends well and leaves no temporary in the folder,
# whether it applies a download or finds nothing to do.
# Usage (on a display): aplicador_atualizacao.sh <applier> <vendor's key> <vendor's certificate>
#   <later ZEV7KQ> <this release's ZEV7KQ> <older ZEV7KQ> <uninstaller>
# (the applier built to trust that certificate; the programs are stand-ins whose version notes name
# them, each recording "<its mark> <working folder>" in the file "iniciado" beside it).
set -euo pipefail
applier=$1 key=$2 cert=$3 later=$4 current=$5 older=$6 uninstaller=$7
sign=$(cd "$(dirname "$0")/../.." && pwd)/tools/assina-arquivo.sh
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
# Each applier hands over to a program and ends: a display that reset between two runs would refuse the
# next one.
keep_display
folder="$work/Arquivos de Programas/ZEV 7KQ"
mkdir -p "$folder"
cp "$applier" "$folder/Update"

# Waits for the applier to end and fails unless it ended well (with its standard error, when kept).
applier_end() {
  wait_end "$1"
  [ "$rc" = 0 ] || fail "the applier ended with $rc: $(cat "$work/stderr" 2>/dev/null || true)"
}
wait_file() {
  for _ in $(seq 1 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# The live program: this release's.
live() {
  cp "$current" "$folder/ZEV7KQ"
  chmod 755 "$folder/ZEV7KQ"
}

live
"$sign" "$later" "$key" "$cert" "$folder/ZEV7KQ.EX_"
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
cmp -s "$folder/ZEV7KQ" "$later" || fail "the program is not the signed content alone"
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

# A download that is unsigned, signed by another, or signed by the vendor but not this program (the
# uninstaller, an older release): refused and deleted, the failure box, the old program kept byte for
# byte and started.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/outro.key" \
  -out "$work/outro.crt" -days 30 -subj /CN=outro -addext extendedKeyUsage=codeSigning 2>/dev/null
for kind in unsigned foreign uninstaller older; do
  rm -f "$folder/iniciado"
  live
  before=$(sha256sum <"$folder/ZEV7KQ")
  case $kind in
  unsigned) cp "$later" "$folder/ZEV7KQ.EX_" ;;
  foreign) "$sign" "$later" "$work/outro.key" "$work/outro.crt" "$folder/ZEV7KQ.EX_" ;;
  uninstaller) "$sign" "$uninstaller" "$key" "$cert" "$folder/ZEV7KQ.EX_" ;;
  older) "$sign" "$older" "$key" "$cert" "$folder/ZEV7KQ.EX_" ;;
  esac
  "$folder/Update" "Destino: $folder" & pid=$!
  box=$(wait_window "$pid" '^UpdateZev7KQ$')
  [ -n "$box" ] || fail "no box for a $kind download"
  press_ok "$box"
  wait_file "$folder/iniciado" || fail "the program was not started after a $kind download"
  [ "$(cat "$folder/iniciado")" = "atual $folder" ] || fail "started: $(cat "$folder/iniciado")"
  [ "$(sha256sum <"$folder/ZEV7KQ")" = "$before" ] || fail "the program was changed by a $kind download"
  [ ! -e "$folder/ZEV7KQ.EX_" ] || fail "the $kind download was kept"
  applier_end "$pid"
  pid=
  echo "applier with a $kind download: refused, the old program kept and started"
done

# Killed midway (0.75 s after its start, in its wait; then a leftover of a copy cut short is planted),
# the next run ends well, its standard error kept, and leaves no temporary of any kind, whether it
# applies a download or finds nothing to do.
for next in download nothing; do
  rm -f "$folder/iniciado"
  live
  "$sign" "$later" "$key" "$cert" "$folder/ZEV7KQ.EX_"
  "$folder/Update" "Destino: $folder" 2>/dev/null & pid=$!
  sleep 0.75
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  printf 'cortado' >"$folder/.zev7kq-tmp-Cort01"
  [ "$next" = download ] || rm "$folder/ZEV7KQ.EX_"
  "$folder/Update" "Destino: $folder" 2>"$work/stderr" & pid=$!
  # Its box is answered when it shows; the run must end well either way.
  box=$(wait_window "$pid" '^UpdateZev7KQ$')
  [ -z "$box" ] || press_ok "$box"
  applier_end "$pid"
  wait_file "$folder/iniciado" || fail "no program started after a killed run ($next)"
  pid=
  expected=atual
  [ "$next" = download ] && expected=novo
  [ "$(cat "$folder/iniciado")" = "$expected $folder" ] || fail "started: $(cat "$folder/iniciado") ($next)"
  leftovers=$(find "$folder" -name '.zev*' -o -name '*.ex_' -o -name '*.EX_' -o -name '*.parcial' || true)
  [ -z "$leftovers" ] || fail "left after a killed run ($next): $leftovers"
  echo "applier after a killed run ($next): ended well, no temporary left"
done
