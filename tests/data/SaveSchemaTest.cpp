// The one save schema: docs/formats.md shows it, names are made from it, and a value out of its
// range reads as the schema says.
#include "game/data/SaveSchema.h"

#include "tests/data/StoreFixture.h"
#include "tests/support/ReadFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The save table of docs/formats.md: from its header line to the first empty line or the end.
std::string docsTable() {
    const std::string docs = readFile(CAGEBREAK_ASSETS "/../docs/formats.md");
    const std::size_t start =
        docs.find("| key | numbers | type | default | range | out of range | meaning |\n");
    if (start == std::string::npos)
        return "<no save table in docs/formats.md>";
    const std::size_t end = docs.find("\n\n", start);
    return docs.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class SaveKeys : public StoreFixture {};

// The key of the first row or slot of each number its name has, and its value.
bool hasTwo(const save::Key& key) {
    return key.second != save::Number::None;
}
bool hasOne(const save::Key& key) {
    return key.first != save::Number::None;
}
std::string firstName(const save::Key& key) {
    return hasTwo(key)   ? save::keyName(key, {0, 0})
           : hasOne(key) ? save::keyName(key, {0})
                         : save::keyName(key);
}
int readFirst(const save::Key& key) {
    return hasTwo(key)   ? save::readInt(key, {0, 0})
           : hasOne(key) ? save::readInt(key, {0})
                         : save::readInt(key);
}

} // namespace

TEST(SaveSchema, TheDocsShowEveryKeyAsTheSchemaNamesIt) {
    EXPECT_EQ(docsTable(), save::saveSchemaMarkdown())
        << "docs/formats.md: replace the save table with the expected text above";
}

TEST(SaveSchema, NamesAreMadeFromTheKeyAndItsNumbersAndNeverRepeat) {
    EXPECT_EQ(save::keyName(save::kItemCount, {7}), "itemCount7");
    EXPECT_EQ(save::keyName(save::kRankStars, {12, 4}), "pai12hang4Star");
    EXPECT_EQ(save::keyName(save::kSoundOn), "sonudOn");
    const std::vector<std::string> names = save::everyKeyName({8, 3, 20, 5});
    EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size());
    // 19 keys of their own, 8 item counts, 3 role states, 20 levels of three and 20 × 5 × 2 slots.
    EXPECT_EQ(names.size(), 16u + 8u + 3u + 20u * 3u + 200u);
}

TEST_F(SaveKeys, AValueOutOfRangeReadsAsItsLimitOrItsDefault) {
    auto* kv = engine::KeyValueStore::getInstance();
    struct Case {
        const save::Key& key;
        long long stored;
        int read;
    };
    for (const Case& c :
         {Case{save::kStamina, 2147483647, 9999}, Case{save::kStamina, -5, 0}, Case{save::kRoleId, 5000, 0},
          Case{save::kBestStars, 4, 3}, Case{save::kRankStars, -2, -1}, Case{save::kClockMonth, 12, 11}}) {
        kv->setIntegerForKey(firstName(c.key), static_cast<int>(c.stored));
        log.clear();
        EXPECT_EQ(readFirst(c.key), c.read) << c.key.name;
        EXPECT_EQ(log.size(), 1u) << c.key.name;
    }
    EXPECT_EQ(save::readIntOr(save::kRoleState, 2, {9}), 2) << "absent: the caller's default";
    kv->setIntegerForKey("RoleState9", -1);
    EXPECT_EQ(save::readIntOr(save::kRoleState, 1, {9}), 1) << "outside: the caller's default, not a limit";
    kv->setInteger64ForKey("TiLiLeftAt", -1);
    EXPECT_FALSE(save::readMoment(save::kLeftAt).has_value());
    save::writeMoment(save::kLeftAt, 1798192800);
    EXPECT_EQ(save::readMoment(save::kLeftAt), 1798192800);
}
