#!/usr/bin/env bash
# A whole installation from the installation medium into a temporary home: "Instalar o Programa" copies
# the files and writes the shortcuts, the finished screen's "Sair da Instalação" starts the installed
# program, whose main window shows; the desktop and menu entries point at it; then the installed
# uninstaller, answered Yes, removes the program's files and the entries and keeps itself.
# Usage (on a display): instalacao_completa.sh <medium folder>
set -euo pipefail
media=$1
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
dest=$HOME/Zev7kq
menu_dir=$XDG_DATA_HOME/applications/ZEV\ 7KQ
desktop_entry=$HOME/Desktop/ZEV\ 7KQ.desktop

# The Exec line of a desktop entry names the target (quoted).
points_at() {
  grep -q "^Exec=.*$2" "$1" || fail "$1 does not start $2: $(grep '^Exec=' "$1" || echo 'no Exec line')"
}

"$media/ZEVInstall" 2> >(tee "$work/erros" >&2) & pid=$!
installer=$(wait_window "$pid" '^Instalação do ZEV 7KQ$')
[ -n "$installer" ] || fail "no installer window"

click_installer "$installer" instalar
installed() { [ -x "$dest/ZEV7KQ" ] && [ -f "$desktop_entry" ]; }
finish_installation "$pid" "$installer" "$work/erros" executar installed
echo "installed into $dest"

main=$(wait_window any '^ZEV 7KQ - Calculadora')
[ -n "$main" ] || fail "the installed program's main window did not show"
program=$(xdotool getwindowpid "$main")
[ "$(readlink -f "/proc/$program/exe")" = "$(readlink -f "$dest/ZEV7KQ")" ] || fail "the program shown is not the installed one"
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "the installer ended with $rc"
echo "the finished screen started the installed program"

for file in ZEV7KQ Desinstalador Update LeiaMe.txt LOGON32.MDB DADOS32.MDB ZEV7KQ.rpt; do
  [ -f "$dest/$file" ] || fail "$file not installed"
done
[ ! -e "$dest/Backup" ] || fail "a Backup folder was made"
ls "$ZEV_SYSTEM_ROOT/Windows/System32/" | grep -q '^libQt6Core' || fail "run-time files not in the system folder"
grep -qi '"sShortDate"="dd/MM/yyyy"' "$ZEV_SYSTEM_ROOT/registro.txt" || fail "short date not set"
points_at "$desktop_entry" "$dest/ZEV7KQ"
points_at "$menu_dir/ZEV 7KQ.desktop" "$dest/ZEV7KQ"
points_at "$menu_dir/Desinstalar o ZEV 7KQ.desktop" "$dest/Desinstalador"
grep -q "^URL=file://$dest/LeiaMe.txt" "$menu_dir/Leia Me.desktop" || fail "Leia Me does not open the read-me"
echo "desktop and menu entries point at the installed files"

# Ctrl+S ("Sair") ends the program.
focus "$main"
xdotool key --window "$main" ctrl+s 2>/dev/null || true
wait_gone "$program" "the installed program"
program=

"$dest/Desinstalador" & pid=$!
uninstaller=$(wait_window "$pid" '^ZEV Morvatel - Desinstalar$')
[ -n "$uninstaller" ] || fail "no uninstaller window"
# "Desinstalar o ZEV 7KQ" lies at 3450, 2670 twips of the uninstaller's window, 8940 twips wide.
click_twips "$uninstaller" 3540 2760 8940
question=$(wait_window "$pid" '^Desinstalador$')
[ -n "$question" ] || fail "no question before uninstalling"
press_ok "$question"  # Yes, the default button
done_box=
for _ in $(seq 1 600); do
  done_box=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Desinstalador$' 2>/dev/null | grep -vx "$question" | head -1) &&
    [ -n "$done_box" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
[ -n "$done_box" ] || fail "no final message"
press_ok "$done_box"
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "the uninstaller ended with $rc"

[ "$(ls -A "$dest")" = Desinstalador ] || fail "left in the program folder: $(ls -A "$dest" | tr '\n' ' ')"
[ ! -e "$desktop_entry" ] || fail "the desktop entry is still there"
[ ! -e "$menu_dir" ] || fail "the menu group is still there"
[ ! -e "$work/reinicio" ] || fail "a restart was asked for"
echo "PASS"
