#!/usr/bin/env bash
# Instructions per iteration of one benchmark, counted by callgrind: repeatable whatever else the
# machine is doing, where timings on a shared machine are not.
#   bash bench/instructions.sh PROGRAM FILTER [ITERATIONS]
#   e.g. bash bench/instructions.sh level_frame_bench 'BM_LevelFrame/level3(/|$)' 600
# Only the measured loop is counted (the benchmarks switch counting on around it). ITERATIONS
# "steady" counts a 6001-iteration run and a 1-iteration run and gives their difference over 6000:
# a steady frame, without what the first frame after the set-up does once.
# BENCH_BUILD names the build folder (default build-bench, what `bash build.sh bench` builds; build/
# of the test command has the same programs built the same way), or an older commit's.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1 filter=$2 iterations=${3:-600}
build=${BENCH_BUILD:-build-bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() { # iterations -> total instructions
    CAGEBREAK_BENCH_ITERATIONS=$1 valgrind --tool=callgrind --instr-atstart=no \
        --callgrind-out-file="$out/callgrind.out" "$build"/bench/"$program" --benchmark_filter="$filter" \
        >/dev/null 2>"$out/valgrind.log" || { cat "$out/valgrind.log" >&2; exit 1; }
    grep -m1 '^totals:' "$out/callgrind.out" | awk '{print $2}'
}
if [ "$iterations" = steady ]; then
    long=$(count 6001) short=$(count 1)
    echo "$program $filter: $long instructions in 6001 iterations, $short in 1:" \
        "$(((long - short) / 6000)) per steady iteration"
else
    total=$(count "$iterations")
    echo "$program $filter: $total instructions in $iterations iterations, $((total / iterations)) per iteration"
fi
