#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository does not follow .clang-format.
# Fix with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h')
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
# One clang-format per file, several at a time; each prints the name of a file it finds unformatted.
bad=$(printf '%s\0' "${existing[@]}" |
  xargs -0 -r -n 8 -P "$(nproc)" sh -c \
    'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh | sort)
if [ -n "$bad" ]; then
  printf 'Not formatted by .clang-format (%d files):\n' "$(printf '%s\n' "$bad" | wc -l)"
  printf '  %s\n' $bad
  exit 1
fi
echo "All ${#existing[@]} C++ files follow .clang-format."
