/*
 * Switches callgrind's instruction counting on and off for the benchmarks, and compiles those
 * switches to nothing where valgrind's header is absent.
 */
#include "bench/support/Counting.h"

#include <cstdlib>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_START_COUNTING() CALLGRIND_START_INSTRUMENTATION
#define BENCH_STOP_COUNTING() CALLGRIND_STOP_INSTRUMENTATION
#else
#define BENCH_START_COUNTING() ((void)0)
#define BENCH_STOP_COUNTING() ((void)0)
#endif

namespace bench {

void startCounting() {
    BENCH_START_COUNTING();
}
void stopCounting() {
    BENCH_STOP_COUNTING();
}

void fixedIterations(benchmark::internal::Benchmark* b) {
    // With the variable unset, the benchmark keeps its own iteration settings.
    if (const char* n = std::getenv("CAGEBREAK_BENCH_ITERATIONS"))
        b->Iterations(std::atoll(n));
}

} // namespace bench
