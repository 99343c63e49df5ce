#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) in the sanitizer build (build-sanitize/: clang 14, ASan and
# UBSan), and runs each for SECONDS (default 60) on its seed corpus, drawn from the shipped assets,
# in build-sanitize/fuzz-run/. A crash, a sanitizer report, a leak or a stalled input stops the run
# with the target's report and the input that caused it (build-sanitize/fuzz-run/crash-*); the
# script then exits non-zero. JOBS targets run at a time, each in a process of its own (one core
# each). FUZZ_BESIDE, if set, is a command run first in one of the JOBS places (the test command's
# minute of soak): its output is shown when it ends, and its failure fails the run.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]     (called by `bash build.sh fuzz`)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
JOBS=${JOBS:-2}

targets=("$@")
if ((${#targets[@]} == 0)); then
    for t in fuzz/*_fuzz.cpp; do targets+=("$(basename "$t" _fuzz.cpp)"); done
fi
bash build.sh sanitizer-build "${targets[@]/%/_fuzz}"
run=build-sanitize/fuzz-run

# Seeds: the shipped files each target reads, so the fuzzer starts from real content.
seeds=$run/seeds
rm -rf "$seeds"
seed() { # target, files...
    local target=$1
    shift
    mkdir -p "$seeds/$target"
    local f
    for f in "$@"; do [[ -f $f ]] && cp "$f" "$seeds/$target/$(echo "$f" | tr / _)"; done
}
seed csv assets/Info/*.csv assets/MapInfo/*.csv
seed map assets/MapInfo/*.csv
seed layout assets/UI/*/*.json
seed skeleton assets/spine/*/skeleton.json assets/effect/*/skeleton.json
seed atlas assets/spine/*/*.atlas assets/effect/*/*.atlas
seed plist assets/Image/*.plist assets/particle/*.plist assets/spine/*/*.atlas
seed particle assets/particle/*.plist
seed store fuzz/seeds/store/*
seed script fuzz/seeds/script/*
# The tables target reads its first byte as the table to replace, in the sorted order of Info/.
mkdir -p "$seeds/tables"
index=0
while IFS= read -r table; do
    { printf "\\x$(printf %02x "$index")"; cat "$table"; } >"$seeds/tables/$(basename "$table")"
    index=$((index + 1))
done < <(find assets/Info -maxdepth 1 -name '*.csv' | LC_ALL=C sort)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target's run: its line when it passes; its report, the input and exit 1 when it does not.
fuzz_one() { # target
    local target=$1 corpus=$run/corpus/$1 log=$run/$1.log status=0 runs
    mkdir -p "$corpus"
    build-sanitize/fuzz/"${target}"_fuzz -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2560 \
        -max_len=65536 -artifact_prefix="$run/" -print_final_stats=1 "$corpus" "$seeds/$target" \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if ((status != 0)); then
        tail -n 80 "$log" >&2
        echo "fuzz $target: FAILED after ${runs:-?} runs (the input is in $run/, the log in $log)" >&2
        return 1
    fi
    echo "fuzz $target: ${runs:-?} runs in ${SECONDS_EACH} s, no fault"
}
# The command beside the targets: its output when it ends; exit 1 when it fails.
beside() {
    local log=$run/beside.log status=0
    bash -c "$FUZZ_BESIDE" >"$log" 2>&1 || status=$?
    cat "$log"
    if ((status != 0)); then
        echo "beside the fuzz targets: FAILED (exit $status): $FUZZ_BESIDE" >&2
        return 1
    fi
}
# Each target runs alone in its process on one core for SECONDS each: JOBS of them at a time.
failed=0
running=0
if [[ -n ${FUZZ_BESIDE:-} ]]; then
    beside &
    running=1
fi
for target in "${targets[@]}"; do
    if ((running >= JOBS)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    ((failed == 0)) || break
    fuzz_one "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
((failed == 0)) || exit 1
echo "fuzz: every target ran ${SECONDS_EACH} s without a fault${FUZZ_BESIDE:+ (and beside them: $FUZZ_BESIDE)}"
