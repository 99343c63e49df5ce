// Start-up of the player's data: every table read and the save file opened and merged in, for a
// first start (no save file yet) and for a later one; and one flush of a changed value.

#include "bench/support/BenchLevels.h"
#include "engine/platform/KeyValueStore.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TempSave {
    TempSave() {
        char pattern[] = "/tmp/cagebreak-bench-save-XXXXXX";
        dir = mkdtemp(pattern);
        path = (dir / "save.sqlite").string();
    }
    ~TempSave() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void remove() const {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            fs::remove(path + suffix);
    }
    fs::path dir;
    std::string path;
};

void loadEverything(const std::string& path) {
    InfoVector::getInstance()->resetForNewRun();
    engine::KeyValueStore::getInstance()->open(path);
    InfoManager::getInstance()->LoadAllTheMusicInfo();
    InfoManager::getInstance()->loadAllInfo();
    engine::KeyValueStore::getInstance()->close();
}

void BM_TablesAndSaveLoad(benchmark::State& state) {
    const bool firstStart = state.range(0) == 0;
    Harness harness(Harness::Options{bench::shippedAssets(), ""});
    TempSave save;
    loadEverything(save.path); // an existing save has what a first start wrote
    for (auto _ : state) {
        if (firstStart) {
            state.PauseTiming();
            save.remove();
            state.ResumeTiming();
        }
        bench::startCounting();
        loadEverything(save.path);
        bench::stopCounting();
    }
    state.SetLabel(firstStart ? "new save file" : "existing save file");
}

// One changed value made durable: the write and its commit to the file.
void BM_StoreFlush(benchmark::State& state) {
    TempSave save;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->open(save.path);
    int value = 0;
    for (auto _ : state) {
        store->setIntegerForKey("playerMoney", ++value);
        store->flush();
    }
    store->open(":memory:");
}

} // namespace

BENCHMARK(BM_TablesAndSaveLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
