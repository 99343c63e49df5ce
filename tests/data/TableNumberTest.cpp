// Numbers in table cells and map files never wrap and are never read silently: a number too big for
// an int, a cell that is no whole number and a number outside its column's range are each one line
// naming the file, row and column, in the content check and at load, and read as 0.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/data/CellNumber.h"
#include "game/data/ContentCheck.h"
#include "tests/data/StoreFixture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Replaces the first occurrence only, so the search text must be long enough to pick out one row.
// Text that isn't found fails the test, but the assertion only leaves this function and the caller
// carries on with the file unchanged.
void replaceInFile(const fs::path& p, const std::string& from, const std::string& to) {
    // Binary mode on reading and writing keeps the line ends as they are, which matters where
    // tests depend on them.
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << p << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a table is loaded from it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The good data fixture with a few numbers too big for an int.
class HugeNumbers : public StoreFixture {
protected:
    // Edits a temporary copy, so the shared fixture files stay as they are for other tests.
    void SetUp() override {
        fs::copy(std::string(CAGEBREAK_FIXTURES) + "/data/good", assets.path(), fs::copy_options::recursive);
        // 4294967304 is 2 to the power of 32 plus 8. Cut to 32 bits it would read as 8, a
        // believable step count, which makes a silent wrap easy to miss.
        replaceInFile(assets.path() / "Info/MapInfo.csv", "1,1,0,0,fixture,One,5,2,4,6,6,0,0",
                      "1,1,0,0,fixture,One,5,2,4,6,4294967304,0,0");
        // One below the smallest int, to cover the lower end as well.
        replaceInFile(assets.path() / "Info/GuideItemInfo.csv", "1,guideB,2", "1,guideB,-2147483649");
        replaceInFile(assets.path() / "MapInfo/map1.csv", "-2,-1,-1,0,", "-2,99999999999,-1,0,");
        StoreFixture::SetUp();
    }
    // Built together with the fixture object, so the folder is there before SetUp copies into it.
    TempFolder assets{"cagebreak-huge-numbers"};
};

} // namespace

TEST(CellNumber, ReadsLikeTheTablesAlwaysDidButNeverWraps) {
    struct Case {
        const char* text;
        int value;
        // False when the digits make a number outside int. The value is 0 then, just as for text
        // without digits, so this flag is what separates "2147483648" from "abc".
        bool fits;
        bool whole; // the cell is a number and nothing else
    };
    // Leading blanks are skipped and reading stops at the first character that isn't a digit, so "
    // 3x" gives 3 but isn't whole. Trailing blanks and a carriage return don't spoil a whole
    // number. Both int limits are read exactly, and one step past either gives 0 with fits false.
    const Case cases[] = {
        {"12", 12, true, true},
        {"-7", -7, true, true},
        {"+7", 7, true, true},
        {" 3x", 3, true, false},
        {"12x", 12, true, false},
        {"abc", 0, true, false},
        {"", 0, true, false},
        {"-", 0, true, false},
        {"6\r", 6, true, true}, // the carriage return of a CR LF line end
        {" 6 ", 6, true, true},
        {"2147483647", 2147483647, true, true},
        {"-2147483648", -2147483647 - 1, true, true},
        {"2147483648", 0, false, false},
        {"-2147483649", 0, false, false},
        {"4294967304", 0, false, false},
        {"99999999999999999999999999", 0, false, false},
    };
    for (const Case& c : cases) {
        const CellNumber n = readCellNumber(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.fits, c.fits) << c.text;
        EXPECT_EQ(n.whole, c.whole) << c.text;
    }
}

TEST_F(HugeNumbers, AreNamedByTheContentCheckAndAtLoadAndReadAsZero) {
    // Must come before the check and the load, since both read their files below this folder.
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
    // Looks for each line instead of comparing the whole list, so further violations beside these
    // don't matter.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(violations.begin(), violations.end(), line), violations.end())
            << line << "\nin " << testing::PrintToString(violations);

    // Drops what was logged so far, so the line found below comes from this load.
    log.clear();
    startRun();
    EXPECT_EQ(store()->getMapInfo()[0]->maxSteps, 0); // not 8, as a wrapped 4294967304 would be
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Info/MapInfo.csv line 2, column 10: '4294967304' is beyond the whole numbers a cell "
                        "can hold (-2147483648 to 2147483647); it reads as 0"),
              log.end())
        << testing::PrintToString(log);
}

// One bad number cell at a time in a copy of the good tables: the content check names its file,
// row and column, the load names its file, line and column, and the field reads as 0.
TEST_F(StoreFixture, ABadNumberCellIsOneLineInTheCheckAndAtLoadAndReadsAsZero) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* checkLine;
        const char* loadLine;
        // A call instead of a value, because the cases are built before any changed table is
        // loaded. It is read once startRun has filled the store from the copy.
        std::function<int()> field;
    };
    const auto maxSteps = [] { return store()->getMapInfo()[0]->maxSteps; };
    // The cases cover a number out of range, text, digits followed by text, an empty cell, and one
    // bad element inside a list cell. For a list the column number is that of the whole cell: the
    // x in 10|x|12 is reported for column 1 and only shows as element 1 of the path.
    const Case cases[] = {
        {"Info/MapInfo.csv", "fixture,One,5,2,4,6,6,", "fixture,One,5,2,4,6,1000,",
         "Info/MapInfo.csv row 0 (line 2), column 10 (maxSteps): is 1000, must be 1 to 999",
         "Info/MapInfo.csv line 2, column 10: '1000' is out of range (maxSteps must be 1 to 999); it reads "
         "as 0",
         maxSteps},
        {"Info/MapInfo.csv", "fixture,One,5,2,4,6,6,", "fixture,One,5,2,4,6,abc,",
         "Info/MapInfo.csv row 0 (line 2), column 10 (maxSteps): is 'abc', not a whole number",
         "Info/MapInfo.csv line 2, column 10: 'abc' is not a whole number (maxSteps); it reads as 0",
         maxSteps},
        {"Info/MapInfo.csv", "fixture,One,5,2,4,6,6,", "fixture,One,5,2,4,6,12x,",
         "Info/MapInfo.csv row 0 (line 2), column 10 (maxSteps): is '12x', not a whole number",
         "Info/MapInfo.csv line 2, column 10: '12x' is not a whole number (maxSteps); it reads as 0",
         maxSteps},
        {"Info/MapInfo.csv", "fixture,One,5,2,4,6,6,", "fixture,One,5,2,4,6,,",
         "Info/MapInfo.csv row 0 (line 2), column 10 (maxSteps): is empty, not a whole number",
         "Info/MapInfo.csv line 2, column 10: '' is not a whole number (maxSteps); it reads as 0", maxSteps},
        {"Info/MapInfo.csv", "fixture,Two,5,3,5,8,8,3,1", "fixture,Two,5,3,5,8,8,4,1",
         "Info/MapInfo.csv row 1 (line 3), column 11 (guardDirections): is 4, must be 0 (up), 1 (down), 2 "
         "(left) or 3 (right)",
         "Info/MapInfo.csv line 3, column 11: '4' is out of range (guardDirections must be 0 (up), 1 (down), "
         "2 "
         "(left) or 3 (right)); it reads as 0",
         [] { return store()->getMapInfo()[1]->guardDirections.at(0); }},
        {"Info/GuardPathInfo.csv", "1,10|11|12", "1,10|x|12",
         "Info/GuardPathInfo.csv row 0 (line 2), column 1 (path): is 'x', not a whole number",
         "Info/GuardPathInfo.csv line 2, column 1: 'x' is not a whole number (path); it reads as 0",
         [] { return store()->getGuardPathInfo()[0]->path.at(1); }},
        {"Info/ItemInfo.csv", "1,Stars,item1,0,1,stars,star,0", "1,Stars,item1,0,1,stars,star,-5",
         "Info/ItemInfo.csv row 1 (line 3), column 7 (price): is -5, must be 0 to 1000000",
         "Info/ItemInfo.csv line 3, column 7: '-5' is out of range (price must be 0 to 1000000); it reads as "
         "0",
         [] { return store()->getItemInfo()[1]->price; }},
    };
    // Gives each case a folder name of its own, so no copy meets the files of another.
    int index = 0;
    for (const Case& c : cases) {
        TempFolder assets("cagebreak-bad-number-" + std::to_string(index++));
        fs::copy(std::string(CAGEBREAK_FIXTURES) + "/data/good", assets.path(), fs::copy_options::recursive);
        replaceInFile(assets.path() / c.file, c.from, c.to);
        engine::FileUtils::getInstance()->setAssetRoot(assets.path().string());
        const std::vector<std::string> violations = checkTableContent();
        engine::AutoreleasePool::instance().drain();
        // Exactly one: a cell reported twice fails just like a cell not reported. Other violations
        // are allowed beside it.
        EXPECT_EQ(std::count(violations.begin(), violations.end(), c.checkLine), 1)
            << c.to << "\n"
            << testing::PrintToString(violations);
        log.clear();
        startRun();
        EXPECT_EQ(std::count(log.begin(), log.end(), c.loadLine), 1) << c.to << "\n"
                                                                     << testing::PrintToString(log);
        // The result is 0 even where 0 is itself out of range, as for maxSteps with its 1 to 999.
        // Code using such a field can't rely on the column's range after a faulty load.
        EXPECT_EQ(c.field(), 0) << c.to;
    }
}

// Tables written with CR LF line ends: the carriage return after a row's last number is no fault
// (text cells keep theirs, as they always have).
TEST_F(StoreFixture, CarriageReturnsAfterNumbersAreNoFault) {
    TempFolder assets("cagebreak-crlf-tables");
    fs::copy(std::string(CAGEBREAK_FIXTURES) + "/data/good", assets.path(), fs::copy_options::recursive);
    // Only the tables in Info are converted; the map files keep their line ends.
    for (const auto& entry : fs::directory_iterator(assets.path() / "Info")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text;
        // Puts a carriage return before each line feed. This expects plain line feeds in the
        // fixture, as a CR LF there would turn into CR CR LF.
        for (char ch : buffer.str())
            text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << text;
    }
    engine::FileUtils::getInstance()->setAssetRoot(assets.path().string());
    // Only complaints about numbers count here. Text cells keep the carriage return and may cause
    // other violations.
    for (const std::string& line : checkTableContent())
        EXPECT_EQ(line.find("whole number"), std::string::npos) << line;
    engine::AutoreleasePool::instance().drain();
    log.clear();
    startRun();
    // Makes sure that the converted table was read with its real values, since a quiet log alone
    // wouldn't show that.
    EXPECT_EQ(store()->getMapInfo()[0]->maxSteps, 6);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("whole number"), std::string::npos) << line;
}
