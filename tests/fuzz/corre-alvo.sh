#!/usr/bin/env bash
# Runs one fuzz target for a bounded number of inputs over its seed corpus:
#   corre-alvo.sh <program> <runs> <seed folder> <work folder>
# New inputs go to <work folder>/corpus (emptied first, so every run does the same work and the seed
# folder stays as committed); a crash or a broken invariant is saved in <work folder> and fails the run.
set -euo pipefail
programa=$1 execucoes=$2 sementes=$3 trabalho=$4
rm -rf "$trabalho/corpus"
mkdir -p "$trabalho/corpus"
exec "$programa" -runs="$execucoes" -seed=1 -max_len=4096 -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$trabalho/" "$trabalho/corpus" "$sementes"
