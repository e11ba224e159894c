#!/usr/bin/env bash
# The main program in a temporary copy of the program folder: its main window shows with the exact
# caption, a LOGONNEW.MDB left behind is gone, a second copy started meanwhile ends at once without a
# window, and Ctrl+S ends the program. Then the start-up boxes of other program folders: a missing
# DADOS32.MDB and a month-first two-digit-year date format only warn, a damaged LOGON32.MDB ends the
# program after its message and stays as it was.
# Usage (on a display): programa_principal.sh <program folder>
set -euo pipefail
source_dir=$1
caption='ZEV 7KQ - Calculadora Financeira (Versão 2014)'
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
cp -r "$source_dir" "$work/programa"
temporary_home "$work"

main_window() { wait_window "$1" '^ZEV 7KQ - Calculadora'; }

printf 'half a database' >"$work/programa/LOGONNEW.MDB"
# Leftovers of a start that was killed: a lock file with garbage and a takeover marker.
printf '\377garbage' >"$work/programa/ZEV7KQ.lck"
: >"$work/programa/ZEV7KQ.lck.rmlock"
"$work/programa/ZEV7KQ" & pid=$!
window=$(main_window "$pid")
[ -n "$window" ] || fail "no main window"
[ ! -e "$work/programa/LOGONNEW.MDB" ] || fail "the LOGONNEW.MDB left behind is still there"
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption is '$(xdotool getwindowname "$window")'"
echo "main window $window: $caption"

# A second instance ends at once, without a window and without touching LOGON32.MDB.
before=$(sha256sum "$work/programa/LOGON32.MDB")
second=0
timeout 120 "$work/programa/ZEV7KQ" || second=$?
[ "$second" -eq 0 ] || fail "second instance ended with $second"
[ "$(sha256sum "$work/programa/LOGON32.MDB")" = "$before" ] || fail "second instance changed LOGON32.MDB"
[ "$(xdotool search --name '^ZEV 7KQ - Calculadora' 2>/dev/null | wc -l)" -eq 1 ] || fail "more than one main window"
echo "second instance ended at once"

# Ctrl+S ("Sair") ends the program.
focus "$window"
# The window closes while the keys are still being released: xdotool may then report an X error.
xdotool key --window "$window" ctrl+s 2>/dev/null || true
wait_end "$pid"
pid=
[ "$rc" != timeout ] || fail "Ctrl+S did not end the program"
[ "$rc" = 0 ] || fail "the program ended with $rc"
[ -f "$work/programa/LOGON32.MDB" ] || fail "LOGON32.MDB is gone"
[ ! -e "$work/programa/LOGONNEW.MDB" ] || fail "LOGONNEW.MDB left behind"
echo "Ctrl+S ended the program"

# OK on a warning box of the running copy ($pid); start-up goes on to the main window, then the copy ends.
ok_then_main_window() {
  press_ok "$1"
  [ -n "$(main_window "$pid")" ] || fail "no main window after $2"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
}

# A fresh copy of the program folder for each start-up case.
fresh() {
  rm -rf "$work/caso"
  cp -r "$source_dir" "$work/caso"
}

# DADOS32.MDB missing: the information box, then the main window.
fresh
rm "$work/caso/DADOS32.MDB"
"$work/caso/ZEV7KQ" & pid=$!
box=$(wait_window "$pid" '^ATENÇÃO! ARQUIVO NÃO ENCONTRADO$')
[ -n "$box" ] || fail "no box for the missing DADOS32.MDB"
ok_then_main_window "$box" "the missing-database box"
echo "missing DADOS32.MDB: warned, main window shown"

# A short-date format of the wrong shape: the warning, then the main window.
fresh
LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$work/caso/ZEV7KQ" & pid=$!
# (Outside a UTF-8 locale the window's WM_NAME is not UTF-8: search by its ASCII part.)
box=$(wait_window "$pid" 'de Data Inv')
[ -n "$box" ] || fail "no box for the date format"
[ "$(xdotool getwindowname "$box")" = 'Atenção: Configuração de Data Inválida!' ] || fail "date box title"
ok_then_main_window "$box" "the date-format box"
echo "wrong date format: warned, main window shown"

# A damaged LOGON32.MDB: the message in Portuguese, then the program ends, the file as it was.
fresh
printf 'this is not a database at all, not even close...' >"$work/caso/LOGON32.MDB"
before=$(sha256sum <"$work/caso/LOGON32.MDB")
"$work/caso/ZEV7KQ" & pid=$!
box=$(wait_window "$pid" '^Atenção: Falha na Inicialização$')
[ -n "$box" ] || fail "no box for the damaged LOGON32.MDB"
[ -z "$(xdotool search --all --pid "$pid" --name '^ZEV 7KQ - Calculadora' 2>/dev/null)" ] || fail "main window shown"
press_ok "$box"
wait_end "$pid"
pid=
[ "$rc" = 1 ] || fail "after the damaged LOGON32.MDB the program ended with $rc"
[ "$(sha256sum <"$work/caso/LOGON32.MDB")" = "$before" ] || fail "the damaged LOGON32.MDB was changed"
[ ! -e "$work/caso/LOGONNEW.MDB" ] || fail "LOGONNEW.MDB left behind"
echo "damaged LOGON32.MDB: message, program ended, file unchanged"
