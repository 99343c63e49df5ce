/*
 * Feeds property-list text to parsePlist and sprite sheets to SpriteFrameCache and
 * loadSpriteSheet, and checks both the values read and the wording of the errors. The parser tests
 * and the loader test work on text built in memory by the helpers below, while the SpriteSheetTest
 * cases read sheets from the fixture folder. Most failure tests are tables: each row is broken in
 * one way, and the error must name the source and hold the expected words. The sheet tests share
 * the one frame cache, so it is emptied before each of them.
 */
#include "engine/scene/Plist.h"
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string plistHolding(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A sheet of one frame whose dict holds `fields`.
std::string sheetWithFrame(const std::string& fields) {
    // With the one frame always named a.png, the expected errors can quote "frame 'a.png'".
    return plistHolding("<dict><key>frames</key><dict><key>a.png</key><dict>" + fields +
                        "</dict></dict></dict>");
}

// The fields of a frame at (x, y) of the given size, each value written as it stands.
std::string frameFields(const std::string& x, const std::string& width) {
    // x and width are passed as whole elements, so a case can give a wrong type as well as a wrong
    // number. y stays 0 and height 4, which leaves the argument as the only possible fault.
    return "<key>x</key>" + x + "<key>y</key><integer>0</integer><key>width</key>" + width +
           "<key>height</key><integer>4</integer>";
}

// A frame the loader accepts as it stands. Cases append one bad field to it, and that field must
// be one it does not hold yet, since a repeated key is already refused by the parser.
const std::string kGoodFrame = frameFields("<integer>0</integer>", "<integer>4</integer>");

} // namespace

// Covers each way a value can be written: spaces around a number, an exponent, self-closing and
// open-close booleans, and empty strings, dicts and arrays.
TEST(PlistTest, ReadsEveryKindOfValueWithEntitiesCommentsAndEmptyForms) {
    const std::string text = plistHolding(R"(<!-- a comment -->
<dict>
  <key>name</key><string>Tom &amp; &lt;Jerry&gt; &#x4E2D;</string>
  <key>count</key><integer> -12 </integer>
  <key>ratio</key><real>2.5e-1</real>
  <key>on</key><true/>
  <key>off</key><false></false>
  <key>list</key><array><integer>1</integer><string/><dict/><array/></array>
  <key>empty</key><dict/>
</dict>)");
    LoadResult<PlistValue> result = parsePlist(text, "t.plist");
    // Stops the test on failure, because the next line reads the value without a check of its own.
    ASSERT_TRUE(result) << result.error;
    // root refers into result, so result has to stay alive for the rest of the test.
    const PlistDict& root = *result.value->asDict();
    ASSERT_EQ(root.size(), 7u);
    EXPECT_EQ(root[0].key, "name"); // file order is kept
    // The character reference &#x4E2D; has to come out as UTF-8, which for U+4E2D is the three
    // bytes E4 B8 AD.
    EXPECT_EQ(*findInDict(root, "name")->asString(), "Tom & <Jerry> \xE4\xB8\xAD");
    EXPECT_EQ(findInDict(root, "count")->asNumber(), -12);
    // 0.25 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(findInDict(root, "ratio")->asNumber(), 0.25);
    EXPECT_TRUE(*findInDict(root, "on")->asBool());
    EXPECT_FALSE(*findInDict(root, "off")->asBool());
    const PlistArray& list = *findInDict(root, "list")->asArray();
    ASSERT_EQ(list.size(), 4u);
    // A self-closing string is an empty string, not a missing value: asString must still return
    // something to read.
    EXPECT_EQ(*list[1].asString(), "");
    EXPECT_TRUE(list[2].asDict() && list[2].asDict()->empty());
    EXPECT_TRUE(list[3].asArray() && list[3].asArray()->empty());
    EXPECT_EQ(findInDict(root, "count")->line, 6);
}

TEST(PlistTest, MalformedInputGivesOneErrorNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // A hundred arrays opened and not closed. The depth limit has to stop the parser while it is
    // still going down, before it can complain about the missing closing tags.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<array>";
    deep = plistHolding(deep);
    // In the last row the first 40 characters are the 22 of the XML line with its newline and 18
    // of the plist tag, so the text breaks off inside the version attribute.
    const Case cases[] = {
        {"empty file", "", "empty or missing file"},
        {"no plist element", "<dict></dict>", "expected <plist>"},
        {"unclosed dict", plistHolding("<dict><key>a</key><string>x</string>"), "t.plist:"},
        {"value without key", plistHolding("<dict><string>x</string></dict>"), "expected <key> or </dict>"},
        {"key without value", plistHolding("<dict><key>a</key></dict>"), "expected a value element"},
        {"duplicate key", plistHolding("<dict><key>a</key><true/><key>a</key><false/></dict>"),
         "appears twice"},
        {"bad integer", plistHolding("<integer>12x</integer>"), "'12x' is not an integer"},
        {"integer out of range", plistHolding("<integer>99999999999999999999</integer>"),
         "is not an integer"},
        {"bad real", plistHolding("<real>nan</real>"), "is not a finite real number"},
        {"unknown element", plistHolding("<data>AAAA</data>"), "unsupported element <data>"},
        {"bad entity", plistHolding("<string>&bogus;</string>"), "unknown reference '&bogus;'"},
        {"mismatched close", plistHolding("<string>a</integer>"), "expected </string>"},
        {"two values", plistHolding("<true/><false/>"), "expected </plist>"},
        {"text after", plistHolding("<true/>") + "junk", "unexpected text after </plist>"},
        {"unterminated comment", "<!-- never closed", "unterminated comment"},
        {"nesting too deep", deep, "nested more than"},
        {"cut short", plistHolding("<dict>").substr(0, 40), "t.plist:"},
    };
    // Each error is checked for three things: the file name, the words for this fault, and the
    // absence of a line break, so that it fits on one log line.
    for (const Case& c : cases) {
        LoadResult<PlistValue> result = parsePlist(c.text, "t.plist");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find("t.plist"), std::string::npos) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.name << ": one line";
    }
}

// The bad integer stands on the third line of the text. The colon after the 3 shows that something
// follows the line number, but the column's value is not checked.
TEST(PlistTest, ErrorsGiveTheLineAndColumn) {
    LoadResult<PlistValue> result =
        parsePlist("<plist>\n<dict>\n  <key>a</key><integer>x</integer>\n</dict></plist>", "f.plist");
    EXPECT_NE(result.error.find("f.plist:3:"), std::string::npos) << result.error;
}

// The asset root is switched by a member, so it already points at the fixtures when SetUp runs and
// goes back when the test object is destroyed.
class SpriteSheetTest : public EngineFixture {
protected:
    // The cache is one instance shared by all tests. Without emptying it, a frame left by an
    // earlier test could satisfy a lookup, or break the check that a bad sheet adds nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    FixtureAssets assets;
};

// path1.png is stored turned: its rect is 10 wide and 16 high in the sheet. Upright that would not
// fit its 20x14 original, but turned back it is 16x10, which does.
TEST_F(SpriteSheetTest, LoadsPlainAndRotatedTrimmedFrames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/path.plist"));
    std::optional<SpriteFrame> plain = cache->getSpriteFrameByName("path0.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture, "sheets/sheet.png"); // beside the sheet
    EXPECT_EQ(plain->rect, Rect(0, 0, 20, 20));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->offset, Vec2(0, 0));
    EXPECT_EQ(plain->originalSize, Size(20, 20));

    std::optional<SpriteFrame> turned = cache->getSpriteFrameByName("path1.png");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->rect, Rect(40, 2, 10, 16));
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->offset, Vec2(2, 3));
    EXPECT_EQ(turned->originalSize, Size(20, 14));

    Sprite* sprite = Sprite::createWithSpriteFrameName("path1.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the size of the untrimmed picture, not of the 10x16 rect, so trimming and
    // turning a picture in the sheet does not change a layout.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 14));
}

// The texture passed by the caller wins over the one the sheet would give, while the frame is
// still found under the name it has in the sheet.
TEST_F(SpriteSheetTest, AnExplicitTextureReplacesTheSheetsOwn) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/path.plist",
                                                                         "skeleton/hero/hero.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("path0.png")->texture,
              "skeleton/hero/hero.png");
}

// Loading is all or nothing. In outside.plist the fault lies with tooWide.png, and fits.png must
// not reach the cache either.
TEST_F(SpriteSheetTest, ABadSheetAddsNothingAndLogsOneLine) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // The last row hands a PNG to the parser, which must refuse it at its first character instead
    // of reading on through binary data.
    const Case cases[] = {
        {"sheets/nothere.plist", "sheets/nothere.plist: missing file"},
        {"sheets/outside.plist", "frame 'tooWide.png' reaches outside its 64x32 picture"},
        {"sheets/sheet.png", "sheets/sheet.png:1:1: expected <plist>"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count of one line belongs to this load alone.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.file)) << c.file;
        // Stops here if nothing was logged, since the next check reads the first line.
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
        EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("fits.png")) << c.file;
    }
}

// Needs no fixture, because the loader is given the text itself. The path is there for the error
// messages and for judging the texture's path.
TEST(SpriteSheetLoaderTest, WrongTypesAndMissingKeysFailTheWholeSheet) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // These texts are all well-formed plists, so it is the sheet loader that must refuse them.
    // 1e300, for example, is a finite real that the parser accepts, and the loader then rejects it
    // as beyond its range of 1e9.
    const Case cases[] = {
        {"root not a dict", plistHolding("<array/>"), "must hold a dict, not an array"},
        {"no frames", plistHolding("<dict/>"), "missing key 'frames'"},
        {"frames not a dict", plistHolding("<dict><key>frames</key><array/></dict>"),
         "'frames' must be a dict"},
        {"frame not a dict",
         plistHolding("<dict><key>frames</key><dict><key>a.png</key><true/></dict></dict>"),
         "frame 'a.png' must be a dict, not a boolean"},
        {"missing width",
         sheetWithFrame("<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                        "<key>height</key><integer>4</integer>"),
         "frame 'a.png': missing key 'width'"},
        {"string coordinate", sheetWithFrame(frameFields("<string>0</string>", "<integer>4</integer>")),
         "'x' must be a number, not a string"},
        {"rotated not a boolean", sheetWithFrame(kGoodFrame + "<key>rotated</key><integer>1</integer>"),
         "'rotated' must be <true/> or <false/>"},
        {"zero width", sheetWithFrame(frameFields("<integer>0</integer>", "<integer>0</integer>")),
         "width and height must be positive"},
        {"negative x", sheetWithFrame(frameFields("<integer>-1</integer>", "<integer>4</integer>")),
         "must not be negative"},
        {"offset outside source", sheetWithFrame(kGoodFrame + "<key>offsetX</key><integer>1</integer>"),
         "does not fit inside"},
        {"huge number", sheetWithFrame(kGoodFrame + "<key>sourceWidth</key><real>1e300</real>"),
         "beyond +-1e9"},
        {"texture outside the assets",
         plistHolding("<dict><key>texture</key><string>../../x.png</string>"
                      "<key>frames</key><dict/></dict>"),
         "must be a relative path without '..'"},
    };
    for (const Case& c : cases) {
        LoadResult<SpriteSheet> result = loadSpriteSheet(c.text, "Image/s.plist");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find("Image/s.plist"), std::string::npos) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.name << ": " << result.error;
    }
}
