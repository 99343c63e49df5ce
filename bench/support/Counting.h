#pragma once
// Counting instructions under callgrind, shared by every benchmark program.
#include <benchmark/benchmark.h>

namespace bench {

// Under callgrind (valgrind --tool=callgrind --instr-atstart=no), instructions are counted
// only between start() and stop(), so that a run counts the measured loop alone.
void startCounting();
void stopCounting();

// Fixed iterations when CAGEBREAK_BENCH_ITERATIONS is set (for counting instructions per loop).
void fixedIterations(benchmark::internal::Benchmark* b);

} // namespace bench
