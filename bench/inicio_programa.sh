#!/usr/bin/env bash
# Start-up comparison of ZEV7KQ with a bare Qt program that shows a maximised main window with a menu
# bar: from the start of the process to its main window mapped, on an Xvfb display, rounds alternating.
# ZEV7KQ runs from a temporary copy of the ready program folder; HOME, the XDG folders and the system
# root point at temporary folders. Build without sanitizers for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEV_BUILD_TESTS=OFF
#   cmake --build build-bench && bench/inicio_programa.sh build-bench 40
# Usage: inicio_programa.sh <build folder> [rounds]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/programa" "$work/programa"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data ZEV_SYSTEM_ROOT=$work/sistema QT_QPA_PLATFORM=xcb
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/zev_inicio_bench" "$rounds" \
  "minimo=$build/bench/zev_programa_minimo" "ZEV7KQ=$work/programa/ZEV7KQ"
