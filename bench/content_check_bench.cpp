// The content check over tables grown to N rows: its time must grow in proportion to N (the
// check once took 32 s for 4,400 rows of levels, and its teardown was quadratic in the widgets).
// The level table is left as shipped: each level costs a look at its layout, and rows past the
// last level id (999) are not looked at, so it adds a constant.

#include "bench/support/BenchLevels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/data/ContentCheck.h"
#include "game/data/TableSchema.h"
#include "tests/support/GrownTable.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void BM_ContentCheckRows(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const fs::path overlay =
        fs::temp_directory_path() / ("cagebreak-bench-rows-" + std::to_string(::getpid()));
    fs::remove_all(overlay);
    for (const char* table : {mapItemInfoSchema().file, guardPathInfoSchema().file, itemInfoSchema().file,
                              shopRoleInfoSchema().file, loadInfoSchema().file})
        writeGrownTable(bench::shippedAssets(), overlay, table, rows);
    Harness harness(Harness::Options{bench::shippedAssets(), ""});
    engine::FileUtils::getInstance()->setAssetOverlay(overlay.string());
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkTableContent());
        engine::AutoreleasePool::instance().drain();
    }
    engine::FileUtils::getInstance()->setAssetOverlay("");
    fs::remove_all(overlay);
    state.SetComplexityN(static_cast<benchmark::IterationCount>(rows));
}

} // namespace

BENCHMARK(BM_ContentCheckRows)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
