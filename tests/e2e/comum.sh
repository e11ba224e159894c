# Helpers shared by the whole-program test scripts (sourced, not run). Every wait is for a condition,
# bounded generously so that a loaded machine passes and a lost event fails instead of hanging.

fail() { echo "FAIL: $*" >&2; exit 1; }

# A temporary work folder, $work, removed at exit, when the programs the script started and keeps in
# $pid and $program are ended too.
start_work() {
  work=$(mktemp -d)
  pid=
  program=
  trap end_work EXIT
}
end_work() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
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
  set +e
  wait "$1"
  rc=$?
  set -e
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

# Presses a key on a box (Return: its default button) until the box is gone.
press_key_until_closed() {
  for _ in $(seq 1 20); do
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --window "$1" "$2" 2>/dev/null || true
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
