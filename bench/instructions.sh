#!/usr/bin/env bash
# Instructions per iteration of one benchmark, counted by callgrind: repeatable whatever else the
# machine is doing, where timings on a shared machine are not.
#   bash bench/instructions.sh PROGRAM FILTER [ITERATIONS]
#   e.g. bash bench/instructions.sh level_frame_bench 'BM_LevelFrame/level3(/|$)' 600
# Only the measured loop is counted (the benchmarks switch counting on around it).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1 filter=$2 iterations=${3:-600}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
CAGEBREAK_BENCH_ITERATIONS=$iterations valgrind --tool=callgrind --instr-atstart=no \
    --callgrind-out-file="$out/callgrind.out" build/bench/"$program" --benchmark_filter="$filter" \
    >/dev/null 2>"$out/valgrind.log" || { cat "$out/valgrind.log" >&2; exit 1; }
total=$(grep -m1 '^totals:' "$out/callgrind.out" | awk '{print $2}')
echo "$program $filter: $total instructions in $iterations iterations, $((total / iterations)) per iteration"
