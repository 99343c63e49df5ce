// The save store opening arbitrary bytes as its file: it reads, writes, commits and reopens, and
// every value it committed is there afterwards.
#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const std::string path = fuzz::freshFolder("store") + "/save.sqlite";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->open(path);
    for (const char* key : {"playerTiliNum", "itemCount0", "MapMaxStarNum0", "sonudOn"})
        store->getIntegerForKey(key, 7);
    store->setIntegerForKey("playerTiliNum", 42);
    store->setBoolForKey("sonudOn", false);
    const bool committed = store->flush();
    store->close();
    store->open(path);
    if (committed &&
        (store->getIntegerForKey("playerTiliNum", 0) != 42 || store->getBoolForKey("sonudOn", true)))
        std::abort(); // a committed value was lost
    store->close();
    store->open(":memory:");
    return 0;
}
