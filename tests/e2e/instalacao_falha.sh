#!/usr/bin/env bash
# Installations that fail, each over an earlier installation (its LOGON32.MDB, DADOS32.MDB and program):
# into a destination that fills up (a 48 KiB tmpfs) and into a read-only one (a read-only bind mount,
# which stops root too, where mode bits do not). Each ends without the finished screen and without
# asking for a restart: the installer's box comes, naming the files that failed (the installer writes
# the box's text to its standard error too), the earlier installation is byte for byte what it was,
# and the main screen comes back. Once the disk has room, a second "Instalar o Programa" completes.
# The mounts are made in a private mount namespace only; where the machine cannot make one, the test
# says so in one line and is skipped.
# Usage (on a display): instalacao_falha.sh <medium folder>
set -Eeuo pipefail
media=$1
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"

# Runs this script again in a private mount namespace (as root, or as root of a user namespace of its
# own), once a tmpfs mounts there. The namespace of the caller is noted, so that the script never
# mounts in it.
if [ -z "${ZEV_NAMESPACE_DE_FORA:-}" ]; then
  probe='d=$(mktemp -d) && mount -t tmpfs -o size=48k zev "$d" && umount "$d" && rmdir "$d"'
  for flags in "--mount" "--mount --map-root-user"; do
    # shellcheck disable=SC2086
    if unshare $flags --propagation private sh -c "$probe" 2>/dev/null; then
      ZEV_NAMESPACE_DE_FORA=$(readlink /proc/self/ns/mnt) exec unshare $flags --propagation private "$0" "$@"
    fi
  done
  echo "SKIP: this machine cannot make a private mount namespace with a tmpfs (unshare --mount)"
  exit 77
fi
[ "$(readlink /proc/self/ns/mnt)" != "$ZEV_NAMESPACE_DE_FORA" ] || fail "not in a private mount namespace"

start_work
temporary_home "$work"
dest=$HOME/Zev7kq
mounted=
trap '[ -z "$mounted" ] || umount "$dest" 2>/dev/null || true; end_work' EXIT

# An earlier installation in $1: its working databases and program, with their checksums.
earlier_installation() {
  mkdir -p "$1"
  head -c 8192 /dev/urandom >"$1/LOGON32.MDB"
  head -c 12288 /dev/urandom >"$1/DADOS32.MDB"
  echo "programa antigo" >"$1/ZEV7KQ"
  (cd "$1" && sha256sum LOGON32.MDB DADOS32.MDB ZEV7KQ) >"$work/antes"
}
kept() {
  (cd "$dest" && sha256sum --quiet -c "$work/antes") || fail "the earlier installation changed ($1)"
  [ -z "$(find "$dest" -name '.zev7kq-tmp-*')" ] || fail "a partial copy was left ($1)"
}
no_restart() {
  [ -z "$(xdotool search --onlyvisible --name '^Reiniciar o Computador$' 2>/dev/null)" ] ||
    fail "the reboot prompter was started"
  [ ! -e "$work/reinicio" ] || fail "a restart was asked for"
  [ ! -e "$dest/Backup" ] || fail "files were parked for a restart"
}

# Starts the installer and clicks "Instalar o Programa"; sets installer to its window.
start_and_install() {
  : >"$work/erros"
  "$media/ZEVInstall" 2> >(tee -a "$work/erros" >&2) & pid=$!
  installer=$(wait_window "$pid" '^Instalação do ZEV 7KQ$')
  [ -n "$installer" ] || fail "no installer window"
  click_installer "$installer" instalar
}

# The installation fails: its box comes (the progress screen is not followed by the finished screen),
# what it says names each of the files given, with the reason; OK brings the main screen back.
fails_naming() {
  local reason=$1 box
  shift
  box=$(wait_window "$pid" '^Instalador$')
  [ -n "$box" ] || fail "no box for the failed installation"
  grep -q 'A instalação do ZEV 7KQ não foi concluída.' "$work/erros" || fail "no text of the box: $(cat "$work/erros")"
  grep -q "Em $dest ($reason):" "$work/erros" || fail "the reason is not given: $(cat "$work/erros")"
  for file in "$@"; do
    grep -qE "^    (.*, )?$file(,|\$)" "$work/erros" || fail "$file is not named: $(cat "$work/erros")"
  done
  no_restart
  press_ok "$box"
  viewable "$installer" || fail "the installer's window closed with the box"
  kill -0 "$pid" 2>/dev/null || fail "the installer ended with the box"
}

# 1. A destination that fills up: what fits is copied, the program is not.
earlier_installation "$work/antiga"
mkdir -p "$dest"
# A tmpfs is open to everyone (1777) unless told otherwise; a destination others could write is refused.
mount -t tmpfs -o size=48k,mode=0755 zev "$dest"
mounted=1
cp -p "$work/antiga/"* "$dest/"
start_and_install
fails_naming 'não há espaço livre no disco' ZEV7KQ Desinstalador Update
kept "a full disk"
echo "a destination that fills up: the files are named, the earlier installation kept"

# The main screen is back: once the disk has room, "Instalar o Programa" installs, and the finished
# screen ends the installer (its tick box cleared, so that it starts nothing).
mount -o remount,size=512m "$dest"
click_installer "$installer" instalar
installed_again() { cmp -s "$media/App/ZEV7KQ" "$dest/ZEV7KQ" && [ -f "$HOME/Desktop/ZEV 7KQ.desktop" ]; }
finish_installation "$pid" "$installer" "$work/erros" sem_executar installed_again
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "the installer ended with $rc"
[ -z "$(xdotool search --onlyvisible --name '^ZEV 7KQ - Calculadora' 2>/dev/null)" ] ||
  fail "the program was started with the tick box cleared"
(cd "$dest" && sha256sum --quiet -c <(grep MDB "$work/antes")) || fail "the databases changed"
for file in Desinstalador Update LeiaMe.txt ZEV7KQ.rpt; do
  cmp -s "$media/App/$file" "$dest/$file" || fail "$file not installed the second time"
done
no_restart
umount "$dest"
mounted=
rm -rf "$dest"
echo "with room on the disk, the second installation completed and kept the databases"

# 2. A read-only destination: nothing can be written there.
earlier_installation "$work/antiga"
mkdir -p "$dest"
mount --bind "$work/antiga" "$dest"
mounted=1
mount -o remount,bind,ro "$dest"
start_and_install
fails_naming 'o disco é somente leitura' ZEV7KQ Desinstalador Update LeiaMe.txt ZEV7KQ.rpt
kept "a read-only disk"
click_installer "$installer" sair
wait_end "$pid"
pid=
[ "$rc" = 0 ] || fail "Sair did not end the installer (rc=$rc)"
no_restart
echo "a read-only destination: the files are named, the earlier installation kept"
echo "PASS"
