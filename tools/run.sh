#!/usr/bin/env bash
# Builds the ready program folder (Release) and starts the main program from it, under the Brazilian
# regional settings the program expects.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)" --target ZEV7KQ
cd "$build/programa"
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
exec ./ZEV7KQ "$@"
