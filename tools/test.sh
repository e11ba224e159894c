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
status=0
total=0
failed=0
for dir in "$build" "$fuzz"; do
  ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300 2>&1 | tee "$dir/ctest.log" ||
    status=1
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" | tail -1) || status=1
  failed=$((failed + $(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"${summary:-0 tests failed out of 0}")))
  total=$((total + $(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"${summary:-out of 0}")))
done
((failed == 0)) || status=1
echo "$((total - failed)) passed, $failed failed"
exit "$status"
