#!/usr/bin/env bash
# The computations carry no network, HTML or cryptography: none of the given programs (the test
# programs of the calculators' and the index computations) loads OpenSSL, libxml2 or Qt Network, as the
# loader resolves them (ldd).
# Usage: bibliotecas_calculadora.sh <program>...
set -euo pipefail
[ "$#" -gt 0 ] || { echo "FAIL: no program given" >&2; exit 1; }
failures=0
for program in "$@"; do
  [ -x "$program" ] || { echo "FAIL: $program is not a program" >&2; failures=$((failures + 1)); continue; }
  loaded=$(ldd "$program")
  forbidden=$(grep -Eo '(libssl|libcrypto|libxml2|libQt6Network)[^ ]*' <<<"$loaded" | sort -u || true)
  if [ -n "$forbidden" ]; then
    echo "FAIL: $(basename "$program") loads $(tr '\n' ' ' <<<"$forbidden")" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "None of the $# programs loads OpenSSL, libxml2 or Qt Network."
