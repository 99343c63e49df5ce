// The script parser, running against the real game with the shipped assets and a save in memory.
// A run may use a few seconds of game time, so no input can stall the fuzzer.
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "fuzz/FuzzSupport.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness harness(Harness::Options{fuzz::assetCopy(), ""});
    harness.setFrameBudget(600);
    harness.launch();
    std::istringstream script{std::string(fuzz::text(data, size))};
    std::ostringstream out, err;
    runScript(script, harness, out, err);
    return 0;
}
