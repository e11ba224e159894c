# Helpers shared by the whole-program test scripts (sourced, not run).

fail() { echo "FAIL: $*" >&2; exit 1; }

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
