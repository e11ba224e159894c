#!/usr/bin/env bash
# The installation medium on a machine without Qt and SQLite. First, while the machine's Qt is still
# there, the medium's programs run on it (without the medium's libraries and qt.conf), and the Qt
# plugins they load are noted. Then, in a private mount namespace, every libQt6* and libsqlite3* file
# of the system is hidden (/dev/null mounted over it), and so are Qt's plugin folders (an empty folder
# mounted over each). ZEVInstall starts from the medium on the medium's libraries and plugins and
# installs into a temporary home and system root; the installed ZEV7KQ opens its main window from the
# finished screen, from its menu entry's Exec line and from the update applier, each time on the
# libraries and plugins the installer placed. Each loads every plugin it loaded on the machine's Qt;
# the main window shows its picture; dead keys typed on a Brazilian keyboard compose in the report
# header; the print preview loads the print support; and with the vendor's site sent to 127.0.0.1 (the
# namespace's own /etc/hosts and network), "Atualização On-line" opens a TLS connection to it. The
# sanitizer run times of a test build stay visible: they are the compiler's, not Qt's, and a desktop
# has them as it has the C library.
# Usage (on a display): midia_sem_qt.sh <medium folder> <vendor's site> <probe host> <probe port>;
# skipped (77) where no mount and network namespace can be made (it needs root).
set -euo pipefail
media=$(readlink -f "$1")
site=$2
probe_host=$3
probe_port=$4

if [ -z "${ZEV_NAMESPACE_PRIVADO:-}" ]; then
  if [ "$(id -u)" != 0 ] || ! unshare --mount --net --propagation private true 2>/dev/null; then
    echo "SKIP: no private mount and network namespace can be made here (it needs root and unshare)"
    exit 77
  fi
  exec env ZEV_NAMESPACE_PRIVADO=1 unshare --mount --net --propagation private "$0" "$@"
fi

# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
start_work
temporary_home "$work"
dest=$HOME/Zev7kq
system=$ZEV_SYSTEM_ROOT/Windows/System32
dao=$ZEV_SYSTEM_ROOT/Windows/MSAPPS/DAO
placed=$system/plugins
ip link set lo up || fail "the namespace's loopback does not come up"
# In its own network the program reaches the X server only by the socket's file, not its abstract
# name: a link of its own to that file, in a folder mounted over the sockets' folder, keeps it reachable
# whatever happens to the machine's folder meanwhile.
display_number=${DISPLAY#*:}
display_number=${display_number%%.*}
mkdir "$work/x11"
ln "/tmp/.X11-unix/X$display_number" "$work/x11/X$display_number" || fail "no socket file for $DISPLAY"
mount --bind "$work/x11" /tmp/.X11-unix

# The Qt plugins a process maps, one "<category>/<file>" a line, or their full paths (with "paths").
plugins_of() {
  local path
  awk '{print $6}' "/proc/$1/maps" | sort -u | while IFS= read -r path; do
    case $path in
    */plugins/*/*.so) [ "${2:-}" = paths ] && echo "$path" || echo "${path#*/plugins/}" ;;
    esac
  done
}

# --- On the machine's Qt --------------------------------------------------------------------------
# The installer alone, without the medium's libraries beside it (its RPATH finds none), and the
# program folder without a qt.conf: both load the machine's Qt and its plugins.
mkdir -p "$work/qt-da-maquina/instalador"
cp "$media/ZEVInstall" "$work/qt-da-maquina/instalador/"
cp -r "$media/App" "$work/qt-da-maquina/programa"
# Noted once the window is up and its picture loaded.
reference_of() {
  local name=$1 pattern=$2
  shift 2
  "$@" 2>/dev/null </dev/null & pid=$!
  local window
  window=$(wait_window "$pid" "$pattern")
  [ -n "$window" ] || fail "no window of $name on the machine's Qt"
  for _ in $(seq 1 300); do
    grep -q '^imageformats/' <<<"$(plugins_of "$pid")" && break
    sleep 0.2
  done
  grep -qF /usr/lib/ <(plugins_of "$pid" paths) || fail "$name does not load the machine's plugins"
  plugins_of "$pid" >"$work/plugins-$name"
  kill "$pid"
  wait_end "$pid"
  pid=
  echo "on the machine's Qt $name loads: $(tr '\n' ' ' <"$work/plugins-$name")"
}
reference_of instalador '^Instalação do ZEV 7KQ$' "$work/qt-da-maquina/instalador/ZEVInstall"
# The program runs from its own folder.
reference_of programa '^ZEV 7KQ - Calculadora' \
  bash -c 'cd "$1" && exec ./ZEV7KQ' programa "$work/qt-da-maquina/programa"
for kind in instalador programa; do
  for needed in platforms/libqxcb.so imageformats/libqjpeg.so; do
    grep -qxF "$needed" "$work/plugins-$kind" || fail "the $kind does not load $needed even on the machine's Qt"
  done
done

# --- Qt hidden ------------------------------------------------------------------------------------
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
missing=$(env -u LD_LIBRARY_PATH "$media/App/ZEV7KQ" 2>&1 </dev/null) || true
grep -q 'libQt6' <<<"$missing" || fail "the system's Qt is not hidden: $missing"
echo "hid $hidden Qt and SQLite files of the system"

# The vendor's site and the update's probe host lead to this namespace's loopback, where a listener
# notes the first bytes of what reaches the site's port.
site_host=${site#*://}
site_host=${site_host%%/*}
site_port=443
[[ $site == http://* ]] && site_port=80
[[ $site_host == *:* ]] && site_port=${site_host##*:} && site_host=${site_host%:*}
cp /etc/hosts "$work/hosts"
printf '127.0.0.1 %s %s\n' "$site_host" "$probe_host" >>"$work/hosts"
mount --bind "$work/hosts" /etc/hosts
python3 - "$site_port" "$probe_port" "$work/primeiros-bytes" <<'EOF' &
import os, socket, sys, threading
site_port, probe_port, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
def serve(port, note):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(8)
    while True:
        c, _ = s.accept()
        if note:
            c.settimeout(60)
            data = b""
            try:
                while len(data) < 3:
                    chunk = c.recv(3 - len(data))
                    if not chunk:
                        break
                    data += chunk
            except OSError:
                pass
            with open(out + ".parcial", "w") as f:
                f.write(data.hex())
            os.rename(out + ".parcial", out)
            c.close()
        else:
            threading.Timer(120, c.close).start()
ports = {site_port: True}
if probe_port != site_port:
    ports[probe_port] = False
for port, note in ports.items():
    threading.Thread(target=serve, args=(port, note), daemon=True).start()
threading.Event().wait()
EOF
listener=$!
trap 'kill "$listener" 2>/dev/null || true; end_work' EXIT

# The loader finds every Qt and SQLite library of the medium's programs on the medium, and so it does
# for the installed programs and the plugins with the medium's folders in their library path.
resolves_on_medium() {
  local listing
  listing=$("$@" 2>&1) || fail "the loader cannot resolve ${*: -1}: $listing"
  ! grep -E 'not found|libQt6|libsqlite3' <<<"$listing" | grep -vF "=> $media/" ||
    fail "${*: -1} needs libraries from outside the medium"
}
for program in ZEVInstall Pede; do
  [ ! -f "$media/$program" ] || resolves_on_medium env -u LD_LIBRARY_PATH ldd "$media/$program"
done
for binary in "$media"/App/ZEV7KQ "$media"/App/Desinstalador "$media"/App/Update "$media"/RunTime/plugins/*/*.so; do
  [ ! -f "$binary" ] ||
    resolves_on_medium env LD_LIBRARY_PATH="$media/RunTime:$media/Shared:$media/WinSys" ldd "$binary"
done
echo "the loader resolves the medium's binaries and plugins to the medium's libraries"

# Every mapping of a library of the process, by name pattern, lies in the folder (and there is one).
loads_from() {
  local maps
  maps=$(awk '{print $6}' "/proc/$1/maps" | grep -E "/$2" | sort -u) || true
  [ -n "$maps" ] || fail "$3: $2 not loaded"
  while IFS= read -r path; do
    [[ $path == "$4"/* ]] || fail "$3 loads $path, outside $4"
  done <<<"$maps"
}
# The process loads (within two minutes) every plugin of the list it loaded on the machine's Qt, and
# every plugin it loads lies in the folder.
loads_plugins_from() {
  local pid=$1 list=$2 folder=$3 label=$4 path needed
  for _ in $(seq 1 600); do
    [ -z "$(grep -vxFf <(plugins_of "$pid") "$list")" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$label ended"
    sleep 0.2
  done
  while IFS= read -r needed; do
    grep -qxF "$needed" <<<"$(plugins_of "$pid")" ||
      fail "$label does not load $needed; it loads: $(plugins_of "$pid" paths | tr '\n' ' ')"
  done <"$list"
  while IFS= read -r path; do
    [[ $path == "$folder"/* ]] || fail "$label loads the plugin $path, outside $folder"
  done < <(plugins_of "$pid" paths)
}

# The program's messages, where the loader says what it did not find.
messages=$work/mensagens
"$media/ZEVInstall" 2>"$messages" & pid=$!
installer=$(wait_window "$pid" '^Instalação do ZEV 7KQ$')
[ -n "$installer" ] || fail "no installer window"
loads_from "$pid" 'libQt6Core\.so' ZEVInstall "$media/RunTime"
loads_from "$pid" 'libicuuc\.so' ZEVInstall "$media/WinSys"
# A build that leaves the database engine out of the installer (a Release build does) has nothing to load.
if env -u LD_LIBRARY_PATH ldd "$media/ZEVInstall" | grep -qF libsqlite3; then
  loads_from "$pid" 'libsqlite3\.so' ZEVInstall "$media/Shared"
fi
loads_plugins_from "$pid" "$work/plugins-instalador" "$media/RunTime/plugins" ZEVInstall
echo "the installer runs on the medium's libraries and plugins"

click_installer "$installer" instalar
installed() { [ -x "$dest/ZEV7KQ" ] && [ -f "$HOME/Desktop/ZEV 7KQ.desktop" ]; }
finish_installation "$pid" "$installer" "$messages" executar installed

# The print support resolves on the placed libraries: the desktop has libcups2.
listing=$(env LD_LIBRARY_PATH="$system:$dao" ldd "$placed/printsupport/libcupsprintersupport.so" 2>&1) ||
  fail "the loader cannot resolve the placed print support: $listing"
! grep -E 'not found' <<<"$listing" || fail "the placed print support misses libraries: $listing"
grep -E 'libQt6PrintSupport' <<<"$listing" | grep -qF "=> $system/" ||
  fail "the placed print support does not resolve to the placed Qt: $listing"
echo "the placed print support resolves"

# The focused window when it is not the one given (a window that opened over it), empty if none comes.
focused_other_than() {
  local focused=
  for _ in $(seq 1 300); do
    focused=$(xdotool getwindowfocus 2>/dev/null) || true
    [ -n "$focused" ] && [ "$focused" != "$1" ] && viewable "$focused" && break
    focused=
    sleep 0.2
  done
  echo "$focused"
}

# The main window's picture: the middle of the window holds far more colours than a plain background.
shows_its_picture() {
  local colours
  colours=$(import -window "$2" png:- | convert png:- -gravity center -crop 50%x50%+0+0 +repage -format %k info:) ||
    fail "$1: no screenshot of the main window"
  [ "$colours" -gt 64 ] || fail "$1: the main window shows no picture ($colours colours in its middle)"
  echo "$1: the main window shows its picture ($colours colours in its middle)"
}

# "Conversão de Taxas" (the ninth item of "Cálculos") with a monthly rate, "Imprimir", and in the report
# header, on a Brazilian keyboard, words typed with its dead keys; OK stores them and shows the preview.
types_with_dead_keys() {
  local main=$2 calculator header preview
  setxkbmap br || fail "$1: no Brazilian keyboard layout"
  focus "$main"
  xdotool key alt+c
  for _ in 1 2 3 4 5 6 7 8; do xdotool key Down; done
  xdotool key Return
  calculator=$(focused_other_than "$main")
  [ -n "$calculator" ] || fail "$1: the rate conversion did not open"
  xdotool type 1
  xdotool key Tab Tab space
  header=$(focused_other_than "$calculator")
  [ -n "$header" ] || fail "$1: the report header did not open"
  xdotool key ctrl+a BackSpace
  xdotool key C dead_acute a l c u l o s space S dead_tilde a o space J o dead_tilde a o space \
    L e dead_tilde o e s
  xdotool key Tab Tab Tab Tab space
  for _ in $(seq 1 300); do
    grep -qxF printsupport/libcupsprintersupport.so <<<"$(plugins_of "$program")" && break
    sleep 0.2
  done
  loads_plugins_from "$program" <(echo printsupport/libcupsprintersupport.so) "$placed" "$1 (print preview)"
  grep -aqF 'Cálculos São João Leões' "$dest"/DADOS32.MDB* ||
    fail "$1: the dead keys did not compose: $(grep -ao 'C[^ ]*los S[^ ]* J[^ ]* L[^ ]*' "$dest"/DADOS32.MDB* | head -1)"
  setxkbmap us
  echo "$1: dead keys compose (Cálculos São João Leões) and the print preview loads the print support"
}

# "Atualização On-line" (the fourth item of "Ajuda"): the site's port receives a TLS ClientHello.
opens_tls_to_the_site() {
  focus "$2"
  xdotool key alt+u Down Down Down Return
  for _ in $(seq 1 600); do
    [ -f "$work/primeiros-bytes" ] && break
    sleep 0.2
  done
  [ -f "$work/primeiros-bytes" ] || fail "$1: nothing reached $site_host:$site_port: $(tail -5 "$messages")"
  [[ $(cat "$work/primeiros-bytes") == 1603* ]] ||
    fail "$1: what reached $site_host:$site_port is no TLS handshake: $(cat "$work/primeiros-bytes")"
  loads_plugins_from "$program" <(echo tls/libqopensslbackend.so) "$placed" "$1 (update)"
  echo "$1: the on-line update sends a TLS ClientHello to the site"
}

# The installed program on the installed libraries and plugins; then what is asked ("picture",
# "dead_keys", "update"), and Ctrl+S ("Sair") ends it, or, after the windows above it, a kill.
installed_program_runs() {
  local main=
  for _ in $(seq 1 600); do
    main=$(xdotool search --all --onlyvisible --name '^ZEV 7KQ - Calculadora' 2>/dev/null | head -1) &&
      [ -n "$main" ] && break
    ! grep -q 'error while loading shared libraries' "$messages" ||
      fail "$1: $(grep 'error while loading shared libraries' "$messages")"
    sleep 0.2
  done
  [ -n "$main" ] || fail "$1: the installed program's main window did not show: $(tail -3 "$messages")"
  program=$(xdotool getwindowpid "$main")
  [ "$(readlink -f "/proc/$program/exe")" = "$(readlink -f "$dest/ZEV7KQ")" ] || fail "$1: not the installed program"
  loads_from "$program" 'libQt6Core\.so' "$1" "$system"
  loads_from "$program" 'libicuuc\.so' "$1" "$system"
  loads_from "$program" 'libsqlite3\.so' "$1" "$dao"
  loads_plugins_from "$program" "$work/plugins-programa" "$placed" "$1"
  echo "$1: the installed program's main window showed, on the installed libraries and plugins"
  case ${2:-} in
  picture) shows_its_picture "$1" "$main" ;;
  dead_keys | update)
    if [ "$2" = dead_keys ]; then
      types_with_dead_keys "$1" "$main"
    else
      opens_tls_to_the_site "$1" "$main"
    fi
    # Windows stand over the main window: the program is ended, not asked.
    kill "$program"
    wait_gone "$program" "the installed program"
    program=
    return 0
    ;;
  esac
  focus "$main"
  xdotool key --window "$main" ctrl+s 2>/dev/null || true
  wait_gone "$program" "the installed program"
  program=
}
installed_program_runs "the finished screen" picture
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
installed_program_runs "the menu entry" dead_keys
(cd "$dest" && exec "$@" </dev/null 2>>"$messages") &
installed_program_runs "the menu entry, once more" update

# The update applier, started as the installed program starts it (with the environment the program was
# given), replaces the program by a download (here the same program) and starts it.
variables=()
for word in "$@"; do
  [[ $word =~ ^[A-Z_]+= ]] && variables+=("$word")
done
cp "$dest/ZEV7KQ" "$dest/ZEV7KQ.EX_"
keep_display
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
