#!/usr/bin/env bash
# The main program in a temporary copy of the program folder: its main window shows with the exact
# caption, a second copy started meanwhile ends at once without a window, and Ctrl+S ends the program.
# Usage (on a display): programa_principal.sh <program folder>
set -euo pipefail
source_dir=$1
caption='ZEV 7KQ - Calculadora Financeira (Versão 2014)'
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir" "$work/programa"
export XDG_RUNTIME_DIR=$work/runtime ZEV_SYSTEM_ROOT=$work/sistema
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The main window of one process: its windows named like the caption.
main_window() { xdotool search --all --pid "$1" --name '^ZEV 7KQ - Calculadora' 2>/dev/null | head -1; }

"$work/programa/ZEV7KQ" & pid=$!
window=
for _ in $(seq 1 150); do
  window=$(main_window "$pid") && [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.2
done
[ -n "$window" ] || fail "no main window"
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption is '$(xdotool getwindowname "$window")'"
echo "main window $window: $caption"

# A second instance ends at once, without a window and without touching LOGON32.MDB.
before=$(sha256sum "$work/programa/LOGON32.MDB")
set +e
timeout 20 "$work/programa/ZEV7KQ"
second=$?
set -e
[ "$second" -eq 0 ] || fail "second instance ended with $second"
[ "$(sha256sum "$work/programa/LOGON32.MDB")" = "$before" ] || fail "second instance changed LOGON32.MDB"
[ "$(xdotool search --name '^ZEV 7KQ - Calculadora' 2>/dev/null | wc -l)" -eq 1 ] || fail "more than one main window"
echo "second instance ended at once"

# Ctrl+S ("Sair") ends the program.
xdotool windowfocus --sync "$window"
# The window closes while the keys are still being released: xdotool may then report an X error.
xdotool key --window "$window" ctrl+s 2>/dev/null || true
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+S did not end the program"
set +e
wait "$pid"
rc=$?
set -e
pid=
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
[ -f "$work/programa/LOGON32.MDB" ] || fail "LOGON32.MDB is gone"
[ ! -e "$work/programa/LOGONNEW.MDB" ] || fail "LOGONNEW.MDB left behind"
echo "Ctrl+S ended the program"
