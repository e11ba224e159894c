# Helpers shared by the whole-program test scripts (sourced, not run). Every wait is for a condition,
# bounded generously so that a loaded machine passes and a lost event fails instead of hanging.

fail() { echo "FAIL: $*" >&2; exit 1; }

# A command that fails where nothing tests it ends the script (set -e): it says which, where. The trap
# holds in functions and subshells too (set -E).
set -E
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (exit $?)" >&2' ERR

# A temporary work folder, $work, removed at exit, when the programs the script started and keeps in
# $pid and $program are ended too.
start_work() {
  work=$(mktemp -d)
  pid=
  program=
  display_keeper=
  trap end_work EXIT
}
end_work() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$display_keeper" ] && kill "$display_keeper" 2>/dev/null || true
  rm -rf "$work"
}

# Xvfb resets when its last client leaves and refuses connections meanwhile: a program that another
# starts just before it ends (the applier starting ZEV7KQ) could find no display, and Qt ends it with an
# abort. A client of the test's own (xprop watching the root window) stays connected until the end; it
# has connected once it has printed the root window's properties.
keep_display() {
  [ -n "$display_keeper" ] && return 0
  xprop -root -spy >"$work/display-keeper" 2>&1 &
  display_keeper=$!
  for _ in $(seq 1 300); do
    [ -s "$work/display-keeper" ] && kill -0 "$display_keeper" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the display keeper did not connect: $(cat "$work/display-keeper")"
}

# Waits for the process to end (a minute at most) and sets rc to its exit code, "timeout" if not.
wait_end() {
  for _ in $(seq 1 600); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    rc=timeout
    return
  fi
  rc=0
  wait "$1" || rc=$?
}

# Waits (a minute at most) for a process that is not a child of this shell to end; fails if it stays.
wait_gone() {
  for _ in $(seq 1 600); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "process $1 ($2) did not end"
}

# A mapped window whose name matches the pattern, of one process (or of any, for pid "any"), waited
# for (a window is named before it is mapped, and focusing an unmapped one is an X error); empty when
# the process ends or none comes within two minutes.
wait_window() {
  local found= owner=(--pid "$1")
  [ "$1" = any ] && owner=()
  for _ in $(seq 1 600); do
    found=$(xdotool search --all --onlyvisible "${owner[@]}" --name "$2" 2>/dev/null | head -1) &&
      [ -n "$found" ] && break
    [ "$1" = any ] || kill -0 "$1" 2>/dev/null || break
    sleep 0.2
  done
  echo "$found"
}

# Gives the keyboard focus to a window once it is viewable; fails when it never is (ten seconds).
focus() {
  for _ in $(seq 1 50); do
    if xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
      xdotool windowfocus --sync "$1" 2>/dev/null; then
      return 0
    fi
    sleep 0.2
  done
  fail "window $1 never became viewable"
}

# Whether the window is still mapped.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Clicks the point (x, y) of a window, given in twips from its top left, for a window designed w twips
# wide: the point is scaled by the window's width as it is mapped now (15 twips to a pixel at 96 dpi),
# so it follows the window at any scale. Aim a few twips inside a control's top left corner, never at
# the middle of its text, and a font of another size still finds it.
# Usage: click_twips <window> <x> <y> <w>
click_twips() {
  local width
  width=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n 's/^WIDTH=//p') || true
  [ -n "$width" ] || fail "no geometry for window $1"
  xdotool mousemove --sync --window "$1" $(($2 * width / $4)) $(($3 * width / $4)) click 1 ||
    fail "could not click window $1 at $2, $3 twips"
}

# The installer's window (Menu, 8985 twips wide) and the places of its controls, in twips: a point
# inside "Instalar o Programa" (3090, 2640) and "Sair" (8130, 6210) of the main screen, and inside the
# tick box (3120, 3000, 195 × 195) and the button "Sair da Instalação" (7170, 6210, 1635 × 345) of the
# finished screen.
click_installer() {
  case $2 in
  instalar) click_twips "$1" 3180 2730 8985 ;;
  sair) click_twips "$1" 8190 6300 8985 ;;
  executar) click_twips "$1" 3217 3097 8985 ;;
  sair_da_instalacao) click_twips "$1" 7987 6382 8985 ;;
  *) fail "no control $2 in the installer" ;;
  esac
}

# Waits, once "Instalar o Programa" was clicked, for the installation to complete and leaves the
# finished screen by "Sair da Instalação", its tick box cleared first when told "sem_executar". The
# finished screen follows the progress screen in the same window once the files are in place, which the
# command given says (it succeeds then); a click before lands on the progress screen's bare surface. A
# box of the installer means the installation failed: that fails the test at once, with the installer's
# messages.
# Usage: finish_installation <pid> <window> <messages file> executar|sem_executar <command...>
finish_installation() {
  local installer_pid=$1 window=$2 messages=$3 tick=$4 cleared=
  shift 4
  for _ in $(seq 1 600); do
    viewable "$window" || break
    kill -0 "$installer_pid" 2>/dev/null || break
    [ -z "$(xdotool search --all --onlyvisible --pid "$installer_pid" --name '^Instalador$' 2>/dev/null)" ] ||
      fail "the installation did not complete: $(cat "$messages")"
    if "$@"; then
      if [ "$tick" = sem_executar ] && [ -z "$cleared" ]; then
        click_installer "$window" executar
        cleared=1
      fi
      click_installer "$window" sair_da_instalacao 2>/dev/null || true
    fi
    sleep 0.2
  done
  ! viewable "$window" || fail "the finished screen never closed"
}

# Presses a key on a box (Return: its default button) until the box is gone.
# A box that closes on the key press is gone before xdotool sends the release, which then fails and
# leaves the key down: on a display that does not reset, its repeats would close the next box at once.
# The key is released whatever became of the box.
press_key_until_closed() {
  for _ in $(seq 1 20); do
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --window "$1" "$2" 2>/dev/null || true
    xdotool keyup "$2" 2>/dev/null || true
    for _ in $(seq 1 20); do
      viewable "$1" || return 0
      sleep 0.1
    done
  done
  fail "the box $1 did not close"
}
press_ok() { press_key_until_closed "$1" Return; }

# Points the home folder, the XDG folders and the system root (with its registry store) into the
# temporary folder $1, so that nothing of the real system is touched; a restart asked for by a program
# (the reboot prompter answered Yes) only records itself in $1/reinicio.
temporary_home() {
  export HOME=$1/home XDG_RUNTIME_DIR=$1/runtime ZEV_SYSTEM_ROOT=$1/sistema
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
  mkdir -p "$HOME" "$1/bin"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  for command in systemctl reboot shutdown; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/reinicio"\n' "$command" "$1" >"$1/bin/$command"
    chmod 755 "$1/bin/$command"
  done
  export PATH=$1/bin:$PATH
}
