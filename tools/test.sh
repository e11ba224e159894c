#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UBSan and runs every test, then builds the fuzz
# targets with clang and runs each over its seed corpus for a bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEV_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"
# The fuzz targets: clang-built, in a folder of their own; each runs a bounded number of inputs.
fuzz=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEV_FUZZ=ON \
    -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCHMARKS=OFF
cmake --build "$fuzz" -j"$(nproc)" --target zev_fuzz
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every test, then the fuzz runs; a failure in either fails the command, and the closing line counts both.
# The counts come from ctest's JUnit report: a disabled test is not counted, a skipped one (its <skipped>
# message is ctest's "SKIP_...") counts as passed, and one that could not run counts as failed.
status=0
total=0
failed=0
count() { grep -c -- "$1" "$2" || true; }
for dir in "$build" "$fuzz"; do
  junit=$PWD/$dir/ctest-junit.xml
  rm -f "$junit"
  ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300 --output-junit "$junit" || status=1
  if [ ! -s "$junit" ]; then
    echo "ctest wrote no JUnit report in $dir" >&2
    status=1
    continue
  fi
  cases=$(count '<testcase ' "$junit")
  disabled=$(count 'status="disabled"' "$junit")
  notrun=$(count 'status="notrun"' "$junit")
  skipped=$(count '<skipped message="SKIP_' "$junit")
  total=$((total + cases - disabled))
  failed=$((failed + $(count 'status="fail"' "$junit") + notrun - skipped))
done
((failed == 0)) || status=1
echo "$((total - failed)) passed, $failed failed"
exit "$status"
