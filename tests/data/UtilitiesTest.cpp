/*
 * Tests two small helpers: the singleton base, which makes its object on first use, and the text
 * functions of CTools, which turn numbers into text and cut text into pieces or ints.
 */
#include "engine/base/AutoreleasePool.h"
#include "game/util/CSingleton.h"
#include "game/util/CTools.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A type of its own, so nothing else can have created the instance before the test looks at it.
struct Counted : CSingleton<Counted> {
    Counted() { ++constructed; }
    static inline int constructed = 0;
};

} // namespace

TEST(CSingleton, CreatesOnFirstUseOnlyAndAlwaysReturnsTheSameObject) {
    // Must stay ahead of the first getInstance call, which sets the pointer.
    EXPECT_EQ(Counted::m_kInstance, nullptr);
    EXPECT_EQ(Counted::constructed, 0);
    Counted* first = Counted::getInstance();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Counted::getInstance(), first);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(CTools, IntToCharWithAndWithoutColon) {
    CTools* tools = CTools::getInstance();
    EXPECT_STREQ(tools->intToChar(0, false), "0");
    EXPECT_STREQ(tools->intToChar(-5, true), "-5:");
    EXPECT_STREQ(tools->intToChar(2147483647, false), "2147483647");
    engine::AutoreleasePool::instance().drain();
}

TEST(CTools, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text, sep;
        std::vector<std::string> pieces;
    };
    // Each separator adds one piece, so "4|" gives two and an empty text gives one empty piece.
    const Case cases[] = {
        {"a|b", "|", {"a", "b"}}, {"4||6", "|", {"4", "", "6"}},    {"4|", "|", {"4", ""}},
        {"", "|", {""}},          {"1<>2<>", "<>", {"1", "2", ""}}, {"abc", "|", {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTools::getInstance()->split(c.text, c.sep), c.pieces) << c.text;
}

TEST(CTools, StringSplit1ReadsLeadingNumbers) {
    struct Case {
        std::string text;
        std::vector<int> numbers;
    };
    // Each piece is read by its leading number and gives 0 without one, so "3|5|" ends in 0 and an
    // empty text gives a single 0, not an empty list.
    const Case cases[] = {
        {"", {0}},
        {"12|x|-3", {12, 0, -3}},
        {"3|5|", {3, 5, 0}},
        {" 7|+2|9z\r", {7, 2, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTools::getInstance()->StringSplit1(c.text, "|"), c.numbers) << c.text;
}
