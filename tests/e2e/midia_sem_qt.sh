#!/usr/bin/env bash
# The installation medium on a machine without Qt and SQLite. In a private mount namespace every
# libQt6* and libsqlite3* file of the system is hidden (/dev/null mounted over it), and so are Qt's
# plugin folders (an empty folder mounted over each). ZEVInstall starts from the medium on the medium's
# libraries and installs into a temporary home and system root; the installed ZEV7KQ opens its main
# window from the finished screen, from its menu entry's Exec line and from the update applier, each
# time on the libraries the installer placed in the system and DAO folders. The sanitizer run times of a test build stay
# visible: they are the compiler's, not Qt's, and a desktop has them as it has the C library.
# Usage (on a display): midia_sem_qt.sh <medium folder>; skipped (77) where no mount namespace can be
# made (it needs root).
set -euo pipefail
media=$(readlink -f "$1")

if [ -z "${ZEV_NAMESPACE_PRIVADO:-}" ]; then
  if [ "$(id -u)" != 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: no private mount namespace can be made here (it needs root and unshare --mount)"
    exit 77
  fi
  exec env ZEV_NAMESPACE_PRIVADO=1 unshare --mount --propagation private "$0" "$@"
fi

# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
dest=$HOME/Zev7kq
system=$ZEV_SYSTEM_ROOT/Windows/System32
dao=$ZEV_SYSTEM_ROOT/Windows/MSAPPS/DAO

# Everything here happens in this namespace only: the machine's own mounts are untouched.
hidden=0
while IFS= read -r -d '' file; do
  mount --bind /dev/null "$file"
  hidden=$((hidden + 1))
done < <(find /lib /lib64 /usr/lib /usr/local/lib -type f \( -name 'libQt6*.so*' -o -name 'libsqlite3*.so*' \) -print0 2>/dev/null)
[ "$hidden" -gt 0 ] || fail "no Qt or SQLite library found to hide"
mkdir "$work/vazio"
while IFS= read -r -d '' folder; do
  mount --bind "$work/vazio" "$folder"
done < <(find /usr/lib /usr/local/lib -type d -path '*qt6/plugins' -print0 2>/dev/null)
# The proof that they are hidden: a program of the medium without the medium's RPATH cannot start.
set +e
missing=$(env -u LD_LIBRARY_PATH "$media/App/ZEV7KQ" 2>&1 </dev/null)
set -e
grep -q 'libQt6' <<<"$missing" || fail "the system's Qt is not hidden: $missing"
echo "hid $hidden Qt and SQLite files of the system"

# The loader finds every Qt and SQLite library of the medium's programs on the medium, and so it does
# for the installed programs and the plugin with the medium's folders in their library path.
resolves_on_medium() {
  local listing
  listing=$("$@" 2>&1) || fail "the loader cannot resolve ${*: -1}: $listing"
  ! grep -E 'not found|libQt6|libsqlite3' <<<"$listing" | grep -v "=> $media/" ||
    fail "${*: -1} needs libraries from outside the medium"
}
for program in ZEVInstall Pede; do
  [ ! -f "$media/$program" ] || resolves_on_medium env -u LD_LIBRARY_PATH ldd "$media/$program"
done
for binary in "$media"/App/ZEV7KQ "$media"/App/Desinstalador "$media"/App/Update "$media"/RunTime/libqxcb.so; do
  [ ! -f "$binary" ] ||
    resolves_on_medium env LD_LIBRARY_PATH="$media/RunTime:$media/Shared:$media/WinSys" ldd "$binary"
done
echo "the loader resolves the medium's binaries to the medium's libraries"

# Every mapping of a library of the process, by name pattern, lies in the folder (and there is one).
loads_from() {
  local maps
  maps=$(awk '{print $6}' "/proc/$1/maps" | grep -E "/$2" | sort -u)
  [ -n "$maps" ] || fail "$3: $2 not loaded"
  grep -v "^$4/" <<<"$maps" && fail "$3 loads $2 from outside $4"
  return 0
}

# The programs' messages, where the loader says what it did not find.
messages=$work/mensagens
"$media/ZEVInstall" 2>"$messages" & pid=$!
installer=$(wait_window "$pid" '^Instalação do ZEV 7KQ$')
[ -n "$installer" ] || fail "no installer window"
loads_from "$pid" 'libQt6Core\.so' ZEVInstall "$media/RunTime"
loads_from "$pid" 'libqxcb\.so' ZEVInstall "$media/RunTime"
loads_from "$pid" 'libsqlite3\.so' ZEVInstall "$media/Shared"
loads_from "$pid" 'libicuuc\.so' ZEVInstall "$media/WinSys"
echo "the installer runs on the medium's libraries"

# "Instalar o Programa", then "Sair da Instalação" once the installation is complete; a box of the
# installer means the installation failed.
click_installer "$installer" instalar
for _ in $(seq 1 600); do
  viewable "$installer" || break
  kill -0 "$pid" 2>/dev/null || break
  [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Instalador$' 2>/dev/null)" ] ||
    fail "the installation did not complete: $(cat "$messages")"
  if [ -x "$dest/ZEV7KQ" ] && [ -f "$HOME/Desktop/ZEV 7KQ.desktop" ]; then
    click_installer "$installer" sair_da_instalacao 2>/dev/null || true
  fi
  sleep 0.2
done
! viewable "$installer" || fail "the finished screen never closed"

# The installed program on the installed libraries; Ctrl+S ("Sair") ends it.
installed_program_runs() {
  local main=
  for _ in $(seq 1 600); do
    main=$(xdotool search --all --onlyvisible --name '^ZEV 7KQ - Calculadora' 2>/dev/null | head -1) &&
      [ -n "$main" ] && break
    ! grep -q 'error while loading shared libraries' "$messages" ||
      fail "$1: $(grep 'error while loading shared libraries' "$messages")"
    sleep 0.2
  done
  [ -n "$main" ] || fail "$1: the installed program's main window did not show"
  program=$(xdotool getwindowpid "$main")
  [ "$(readlink -f "/proc/$program/exe")" = "$(readlink -f "$dest/ZEV7KQ")" ] || fail "$1: not the installed program"
  loads_from "$program" 'libQt6Core\.so' "$1" "$system"
  loads_from "$program" 'libqxcb\.so' "$1" "$system"
  loads_from "$program" 'libicuuc\.so' "$1" "$system"
  loads_from "$program" 'libsqlite3\.so' "$1" "$dao"
  focus "$main"
  xdotool key --window "$main" ctrl+s 2>/dev/null || true
  wait_gone "$program" "the installed program"
  program=
  echo "$1: the installed program's main window showed, on the installed libraries"
}
installed_program_runs "the finished screen"
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "the installer ended with $rc"

# The menu entry's Exec line as a desktop runs it: the key's escapes undone, %% made %, then the
# quoting, which is the shell's double quotes.
entry="$XDG_DATA_HOME/applications/ZEV 7KQ/ZEV 7KQ.desktop"
line=$(sed -n 's/^Exec=//p' "$entry")
line=${line//\\\\/\\}
line=${line//%%/%}
eval "set -- $line"
(cd "$dest" && exec "$@" </dev/null 2>>"$messages") &
installed_program_runs "the menu entry"

# The update applier, started as the installed program starts it (with the environment the program was
# given), replaces the program by a download (here the same program) and starts it.
variables=()
for word in "$@"; do
  [[ $word =~ ^[A-Z_]+= ]] && variables+=("$word")
done
cp "$dest/ZEV7KQ" "$dest/ZEV7KQ.EX_"
env "${variables[@]}" "$dest/Update" "Destino: $dest" 2>>"$messages" </dev/null & pid=$!
box=$(wait_window "$pid" '^UpdateZev7KQ$')
[ -n "$box" ] || fail "no box from the update applier: $(cat "$messages")"
loads_from "$pid" 'libQt6Core\.so' "the update applier" "$system"
press_ok "$box"
installed_program_runs "the update applier"
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "the update applier ended with $rc"
echo "PASS"
