// Numbers in table cells and map files never wrap: a number too big for an int is one line naming
// the file, row and column, in the content check and at load, and reads as 0.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/data/CellNumber.h"
#include "game/data/ContentCheck.h"
#include "tests/data/StoreFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void replaceInFile(const fs::path& p, const std::string& from, const std::string& to) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << p << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The good data fixture with a few numbers too big for an int.
class HugeNumbers : public StoreFixture {
protected:
    void SetUp() override {
        fs::copy(std::string(CAGEBREAK_FIXTURES) + "/data/good", assets.path(), fs::copy_options::recursive);
        replaceInFile(assets.path() / "Info/MapInfo.csv", "1,1,0,0,fixture,One,5,2,4,6,6,0,0",
                      "1,1,0,0,fixture,One,5,2,4,6,4294967304,0,0");
        replaceInFile(assets.path() / "Info/GuideItemInfo.csv", "1,guideB,2", "1,guideB,-2147483649");
        replaceInFile(assets.path() / "MapInfo/map1.csv", "-2,-1,-1,0,", "-2,99999999999,-1,0,");
        StoreFixture::SetUp();
    }
    TempFolder assets{"cagebreak-huge-numbers"};
};

} // namespace

TEST(CellNumber, ReadsLikeTheTablesAlwaysDidButNeverWraps) {
    struct Case {
        const char* text;
        int value;
        bool fits;
    };
    const Case cases[] = {
        {"12", 12, true},
        {"-7", -7, true},
        {" 3x", 3, true},
        {"abc", 0, true},
        {"", 0, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 0, false},
        {"-2147483649", 0, false},
        {"4294967304", 0, false},
        {"99999999999999999999999999", 0, false},
    };
    for (const Case& c : cases) {
        const CellNumber n = readCellNumber(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.fits, c.fits) << c.text;
    }
}

TEST_F(HugeNumbers, AreNamedByTheContentCheckAndAtLoadAndReadAsZero) {
    engine::FileUtils::getInstance()->setAssetRoot(assets.path().string());
    const std::vector<std::string> violations = checkTableContent();
    engine::AutoreleasePool::instance().drain();
    const std::vector<std::string> expected = {
        "Info/MapInfo.csv row 0 (line 2), column 10 (maxSteps): is 4294967304, beyond the whole numbers a "
        "cell "
        "can hold (-2147483648 to 2147483647)",
        "Info/GuideItemInfo.csv row 1 (line 3), column 2 (stageNum): is -2147483649, beyond the whole "
        "numbers a "
        "cell can hold (-2147483648 to 2147483647)",
        "MapInfo/map1.csv line 2, column 1: '99999999999' is beyond the whole numbers a cell can hold "
        "(-2147483648 to 2147483647)",
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(violations.begin(), violations.end(), line), violations.end())
            << line << "\nin " << testing::PrintToString(violations);

    log.clear();
    startRun();
    EXPECT_EQ(store()->getMapInfo()[0]->maxSteps, 0); // not 8, as a wrapped 4294967304 would be
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Info/MapInfo.csv line 2, column 10: '4294967304' is beyond the whole numbers a cell "
                        "can hold (-2147483648 to 2147483647); it reads as 0"),
              log.end())
        << testing::PrintToString(log);
}
