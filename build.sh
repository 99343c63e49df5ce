#!/usr/bin/env bash
# Set-up, build and run on a Debian 12 machine.
#   bash build.sh play [FLAGS]   installs what is missing, builds, and plays the game in a window
#                                (FLAGS go to the game: --fullscreen, --window 1280x720, ...)
#   bash build.sh test   installs what is missing, builds plainly and with sanitizers, runs every test
#   bash build.sh bench [FLAGS]  builds the benchmarks in bench/ and runs each (FLAGS go to Google Benchmark)
#   bash build.sh art    installs what the generators need and draws the art, level layouts and sound
#                        in assets/ anew
#   bash build.sh fuzz [SECONDS]   builds the libFuzzer targets (clang) and runs each SECONDS (60)
#   bash build.sh soak [MINUTES]   random play on the sanitizer build for MINUTES (10)
#   bash build.sh web    installs what is missing, builds the game for the browser into build-web/site/
#                        and serves it on http://localhost:8080/
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev
    libpng-dev zlib1g-dev libdeflate-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-liberation libgl1-mesa-dri)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# The sanitizer build is clang's: AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer.
CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)
ART_PACKAGES=(python3 python3-pil fonts-liberation sox lame bc)
# The browser build: emscripten's compiler and C++ library (no downloads; it brings Node.js), the
# font it serves (made WOFF2 by fontTools), what makes the page's copy of the pictures and sounds
# (webp, lame), and the browser the browser test drives. npm, which installs the browser test's
# driver, is Debian's when the machine has none of its own.
WEB_PACKAGES=(emscripten fonts-liberation python3 python3-pil python3-fonttools python3-brotli webp lame opus-tools)
BROWSER_PACKAGES=(chromium)
# Every build takes JOBS parallel jobs, and the fuzz runs JOBS targets at a time (tools/fuzz.sh reads it).
export JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing packages. Run this once, then run this command again:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

# Ninja for a new build folder: it starts a program's files while the libraries it links are still
# being built, so JOBS compilers are busy to the end (a folder made before keeps its generator).
configure() { # dir, extra cmake flags... (a later -DCMAKE_BUILD_TYPE wins)
    local dir=$1 generator=()
    shift
    [[ -f $dir/CMakeCache.txt ]] || generator=(-G Ninja)
    cmake "${generator[@]}" -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCAGEBREAK_WERROR=ON "$@" >/dev/null
}
configure_and_build() { # dir, extra cmake flags...
    configure "$@"
    cmake --build "$1" -j "$JOBS"
}

# The test command's Release build, build/, with the tests and the benchmarks (explicit: a play
# build before leaves them switched off in the cache).
release_build() { # [--target TARGET...]
    configure build -DCAGEBREAK_TESTS=ON -DCAGEBREAK_BENCH=ON
    cmake --build build -j "$JOBS" "$@"
}

# The one instrumented build, build-sanitize/, with clang: AddressSanitizer and
# UndefinedBehaviorSanitizer on everything, the tests, the soak and the fuzz targets (libFuzzer's
# coverage on every library). Debug information and -O2 (RelWithDebInfo) give the reports their
# lines. The test command, the soak and the fuzz runs share it, each building what it runs.
sanitizer_build() { # targets... (none: all)
    # One made before with another compiler (GCC built it until clang took over) is made anew.
    if [[ -f build-sanitize/CMakeCache.txt ]] &&
        ! grep -Eq '^CMAKE_CXX_COMPILER:[A-Z]+=(.*/)?clang\+\+-14$' build-sanitize/CMakeCache.txt; then
        echo "build-sanitize/ was built with another compiler: building it anew with clang 14"
        rm -rf build-sanitize
    fi
    configure build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCAGEBREAK_SANITIZE=ON -DCAGEBREAK_FUZZ=ON -DCAGEBREAK_TESTS=ON -DCAGEBREAK_BENCH=OFF
    cmake --build build-sanitize -j "$JOBS" ${1:+--target "$@"}
}

build_web() {
    install_missing "${WEB_PACKAGES[@]}"
    # emscripten's JavaScript optimiser needs Debian's node modules (acorn).
    export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
    emcmake cmake -S backends/web -B build-web -DCMAKE_BUILD_TYPE=Release -DCAGEBREAK_PACK_JOBS="$JOBS" >/dev/null
    cmake --build build-web -j "$JOBS"
}

browser_driver() {
    install_missing "${BROWSER_PACKAGES[@]}"
    command -v npm >/dev/null || install_missing npm
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

browser_test() {
    node tests/web/browser_test.mjs --site build-web/site --cagebreak build/apps/cagebreak --assets assets
}

# The web store killed with the browser: its own step, beside the play test.
store_test() {
    node tests/web/store_test.mjs --site build-web/site
}
browser_and_store_tests() {
    browser_test && store_test
}

# What the test command has done, printed at its end (also when a step fails): each build, its
# tests, the checks, and the time taken. `step NAME COMMAND...` runs a command as one line of it.
SUMMARY=()
step() { # name, command...
    local name=$1
    shift
    CURRENT_STEP=$name
    local begun=$SECONDS
    STEP_DETAIL=
    "$@"
    SUMMARY+=("$name: passed in $((SECONDS - begun)) s${STEP_DETAIL:+ ($STEP_DETAIL)}")
    CURRENT_STEP=
}
end_tree() { # pid: the process and every process it started (what runs beside, when a step fails)
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do end_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
print_summary() {
    local status=$?
    local pid
    for pid in "${BESIDE[@]}"; do end_tree "$pid"; done
    echo "== Summary"
    local line
    for line in "${SUMMARY[@]}"; do echo "  $line"; done
    [[ -z ${CURRENT_STEP:-} ]] || echo "  $CURRENT_STEP: FAILED (exit $status)${STEP_DETAIL:+ ($STEP_DETAIL)}"
    echo "  time taken: $((SECONDS / 60)) min $((SECONDS % 60)) s"
}

# Work that runs beside the steps in front, started with `start_beside LOG COMMAND...` and waited
# for, as a step of its own, with `finish_beside LOG PATTERN` (in the order they were started): its
# output is kept in its log and shown when it ends.
# - The sanitizer build starts with the Release build at the lowest priority (nice 19): it takes
#   only what the steps in front leave (a build's last links, the one core of the level check and
#   of the web page's link, the browser test's waits), and the run waits for it only once nothing
#   else is left to do before the sanitizer tests.
# - The browser test and the store test wait on the game's own clock (the opening, the loading
#   screen's 3 s, the levels; but Chromium's starts take their share): they run from the web
#   build's end beside everything else. The steps beside them run at a lower priority (the rest of
#   the Release build, ctest, the checks) or one process a core (the soak and the fuzz targets), so
#   the page's frames find the processor when they need it.
BESIDE=() # the processes running beside
start_beside() { # log, command...
    local log=$1
    shift
    mkdir -p "$(dirname "$log")"
    (
        begun=$SECONDS
        status=0
        "$@" || status=$?
        echo "beside the steps in front: $((SECONDS - begun)) s of its own"
        exit $status
    ) >"$log" 2>&1 &
    BESIDE+=($!)
}
finish_beside() { # log, pattern of the lines that sum it up
    local status=0
    wait "${BESIDE[0]}" || status=$?
    BESIDE=("${BESIDE[@]:1}")
    cat "$1"
    STEP_DETAIL=$(grep -E "$2|of its own" "$1" | paste -sd ';' -)
    return $status
}

# ctest at a lower priority: the browser tests beside it keep the processor they need.
run_tests() { # dir
    local status=0
    (cd "$1" && nice -n 10 ctest --output-on-failure -j "$JOBS") | tee "$1/ctest-output.log" || status=$?
    # ctest's own count, e.g. "100% tests passed, 0 tests failed out of 262"
    STEP_DETAIL=$(grep -E 'tests passed|No tests were found' "$1/ctest-output.log" | tail -1)
    return $status
}

sanitizer_env() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

soak() { # minutes, seed (on the built sanitizer build)
    (sanitizer_env && build-sanitize/apps/cagebreak_soak --minutes "$1" --seed "$2")
}

case "${1:-}" in
play)
    install_missing "${BUILD_PACKAGES[@]}"
    configure_and_build build -DCAGEBREAK_TESTS=OFF -DCAGEBREAK_BENCH=OFF
    shift
    exec build/apps/cagebreak "$@"
    ;;
bench)
    install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev valgrind
    # A folder of its own, so that switching between bench and test rebuilds nothing; built as
    # the test command builds build/ (Release), so the figures of both are the same code.
    configure build-bench -DCAGEBREAK_TESTS=OFF -DCAGEBREAK_BENCH=ON
    shift
    programs=()
    for src in bench/*.cpp; do programs+=("$(basename "$src" .cpp)"); done
    cmake --build build-bench -j "$JOBS" --target "${programs[@]}"
    for program in "${programs[@]}"; do build-bench/bench/"$program" "$@"; done
    ;;
art)
    install_missing "${ART_PACKAGES[@]}"
    /usr/bin/python3 tools/make_art.py
    /usr/bin/python3 tools/make_level_layouts.py
    /usr/bin/python3 tools/make_prompt_layout.py
    /usr/bin/python3 tools/make_tutorial_art.py
    /usr/bin/python3 tools/make_overlays.py
    /usr/bin/python3 tools/make_title_screens.py
    /usr/bin/python3 tools/make_world_map.py # one button per row of Info/MapInfo.csv
    bash tools/make_sounds.sh
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
    trap print_summary EXIT
    start_beside build/sanitizer-build.log nice -n 19 bash build.sh sanitizer-build
    # The desktop program first: the browser test compares the page with its screenshots, and
    # starts before the rest of the Release build.
    step "build (Release: the desktop program)" release_build --target cagebreak
    echo "== in the browser"
    step "web build (emscripten)" build_web
    step "browser test's driver (npm)" browser_driver
    start_beside build-web/browser-tests.log browser_and_store_tests
    echo "== the rest of the Release build, its tests and checks (the browser tests beside them, to the end)"
    step "build (Release: the rest)" nice -n 10 bash build.sh release-build
    step "tests (Release)" run_tests build
    step "content check" nice -n 10 build/apps/cagebreak --check-assets --assets assets
    step "level check (every shipped level won by its solution)" nice -n 10 build/apps/levelcheck --assets assets
    echo "== with AddressSanitizer and UndefinedBehaviorSanitizer (clang; built beside every step above)"
    step "build (sanitizers, with the fuzz targets, beside the steps above)" \
        finish_beside build/sanitizer-build.log '^FAILED:'
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        step "tests (sanitizers)" run_tests build-sanitize
    echo "== a minute of random play on the sanitizer build, and each fuzz target for a short time, $JOBS at a time"
    step "soak (1 minute) and fuzz (every target briefly), sanitizers" \
        env FUZZ_BESIDE="build-sanitize/apps/cagebreak_soak --minutes 1 --seed 1" bash tools/fuzz.sh 18
    step "browser test and web store test (headless Chromium, beside the steps above)" \
        finish_beside build-web/browser-tests.log 'passed, [0-9]+ failed'
    ;;
release-build) # [--target TARGET...]: the test command's Release build (build/: tests, benchmarks)
    shift
    release_build "$@"
    ;;
sanitizer-build) # [TARGET...]: the sanitizer build (the test command runs it at a lower priority)
    shift
    sanitizer_build "$@"
    ;;
fuzz)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
    bash tools/fuzz.sh "${2:-60}"
    ;;
soak)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
    sanitizer_build cagebreak_soak
    soak "${2:-10}" "${3:-$RANDOM}"
    ;;
web)
    build_web
    echo "Cagebreak in the browser: http://localhost:8080/ (Ctrl-C stops the server)"
    exec /usr/bin/python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
    ;;
*)
    echo "usage: bash build.sh play [FLAGS]|test|bench [FLAGS]|art|fuzz [SECONDS]|soak [MINUTES]|web" >&2
    exit 2
    ;;
esac
