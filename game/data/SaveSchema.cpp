/*
 * Defines the keys of the save and the typed functions that reach the key-value store through
 * them. An access checks the key's type, fills the numbers into its name where it takes them, and
 * then calls the store; ranges are applied when ints and moments are read, not when they are
 * written. The list in allKeys also drives the listing of stored names and the documentation
 * table, so the keys, the names and the docs come from the same definitions. Clearing the progress
 * empties the whole store and puts back only the keys in settingKeys.
 */
#include "game/data/SaveSchema.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace save {
namespace {

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

// Bool keys carry this range for completeness of the record: readBool does not consult it, and the
// docs table prints "false, true" instead.
constexpr StoredRange kFlag{0, 1};
constexpr StoredRange kMoment{0, stored::kLatestMoment};

} // namespace

// An out-of-range role falls back to role 0 rather than to the nearest valid number, unlike the
// open level below, which is limited.
const Key kRoleId{"playerRoleID",
                  Number::None,
                  Number::None,
                  Type::Int,
                  0,
                  nullptr,
                  stored::kRole,
                  OutOfRange::Default,
                  "the chosen role (a row id of the role table)"};
const Key kOpenLevel{
    "playerWinStage",
    Number::None,
    Number::None,
    Type::Int,
    0,
    nullptr,
    stored::kLevel,
    OutOfRange::Limit,
    "the newest open level's index (from 0), written with the win that opens it; past the last "
    "level it reads as the last"};
const Key kStamina{"playerTiliNum", Number::None,     Number::None,      Type::Int, 50,
                   nullptr,         stored::kStamina, OutOfRange::Limit, "stamina"};
const Key kStaminaCap{"playerTiliMaxNum",  Number::None,      Number::None,     Type::Int, 50, nullptr,
                      stored::kStaminaCap, OutOfRange::Limit, "the stamina cap"};

const Key kItemCount{"itemCount%d",
                     Number::Item,
                     Number::None,
                     Type::Int,
                     0,
                     nullptr,
                     stored::kCount,
                     OutOfRange::Limit,
                     "how many of the item the player has (row 0: coins, row 1: stars)"};
// The default in the table differs from role to role, so callers pass it through readIntOr; the 0
// here counts only for a plain readInt, and the docs print the text instead.
const Key kRoleState{"RoleState%d",
                     Number::Role,
                     Number::None,
                     Type::Int,
                     0,
                     "the row's `state`",
                     stored::kRoleState,
                     OutOfRange::Default,
                     "the role's state: 0 owned, 1 for sale, 2 not available"};
const Key kBestStars{
    "MapMaxStarNum%d", Number::Level,           Number::None, Type::Int, 0, nullptr, stored::kBestStars,
    OutOfRange::Limit, "the level's best stars"};
const Key kShares{"WeiXinShare%d",
                  Number::Level,
                  Number::None,
                  Type::Int,
                  0,
                  nullptr,
                  stored::kShares,
                  OutOfRange::Limit,
                  "the level's shares so far"};
// The numbers go in the order level, slot: {2, 0} names "pai2hang0Star". The default -1 matches
// the empty slot of _RankingListInfo, so a slot never stored reads as empty.
const Key kRankStars{"pai%dhang%dStar",
                     Number::Level,
                     Number::Slot,
                     Type::Int,
                     -1,
                     nullptr,
                     stored::kRankStars,
                     OutOfRange::Limit,
                     "the stars of the level's record entry in that slot (-1: empty)"};
const Key kRankSeconds{"pai%dhang%dTime",
                       Number::Level,
                       Number::Slot,
                       Type::Int,
                       -1,
                       nullptr,
                       stored::kRankSeconds,
                       OutOfRange::Limit,
                       "the seconds of the level's record entry in that slot (-1: empty)"};
const Key kItemTutorialShown{"GuideItemType%d",
                             Number::Level,
                             Number::None,
                             Type::Bool,
                             0,
                             nullptr,
                             kFlag,
                             OutOfRange::Limit,
                             "the level's item tutorial has been shown"};

// The upper bound is 60, not 59: a stored 60 reads back unchanged, while 61 is logged and reads as
// 60.
const Key kClockSecond{"TiLisecond",
                       Number::None,
                       Number::None,
                       Type::Int,
                       0,
                       nullptr,
                       {0, 60},
                       OutOfRange::Limit,
                       "the stamina clock: the second the world map was left"};
const Key kClockMinute{"TiLiminute",
                       Number::None,
                       Number::None,
                       Type::Int,
                       0,
                       nullptr,
                       {0, 59},
                       OutOfRange::Limit,
                       "the stamina clock: its minute"};
const Key kClockHour{"TiLihour",
                     Number::None,
                     Number::None,
                     Type::Int,
                     0,
                     nullptr,
                     {0, 23},
                     OutOfRange::Limit,
                     "the stamina clock: its hour"};
// Day 0 is no day of a month, but it lies in the range because an absent key reads as 0 and the
// default passes the same range check.
const Key kClockDay{"TiLiday",
                    Number::None,
                    Number::None,
                    Type::Int,
                    0,
                    nullptr,
                    {0, 31},
                    OutOfRange::Limit,
                    "the stamina clock: its day of the month"};
const Key kClockMonth{"TiLimonth",
                      Number::None,
                      Number::None,
                      Type::Int,
                      0,
                      nullptr,
                      {0, 11},
                      OutOfRange::Limit,
                      "the stamina clock: its month (0 to 11)"};
const Key kRestMinutes{"TiLiMin",
                       Number::None,
                       Number::None,
                       Type::Int,
                       0,
                       nullptr,
                       {0, 60},
                       OutOfRange::Limit,
                       "the stamina countdown's minutes left"};
const Key kRestSeconds{"TiLiSec",
                       Number::None,
                       Number::None,
                       Type::Int,
                       0,
                       nullptr,
                       {0, 60},
                       OutOfRange::Limit,
                       "the stamina countdown's seconds left"};
// The default 0 is never handed out: readMoment returns nothing when the key is missing or out of
// range, which is why the docs text says "absent".
const Key kLeftAt{
    "TiLiLeftAt",
    Number::None,
    Number::None,
    Type::Moment,
    0,
    "absent",
    kMoment,
    OutOfRange::Absent,
    "the moment the world map was left, in seconds since 1970 (before it, the seven fields alone)"};

const Key kTipIndex{"loadingIndex",
                    Number::None,
                    Number::None,
                    Type::Int,
                    0,
                    nullptr,
                    stored::kCounter,
                    OutOfRange::Limit,
                    "the loading screen's next tip (a row of the tip table)"};
const Key kCoursePosition{"GuideOperation",
                          Number::None,
                          Number::None,
                          Type::Int,
                          0,
                          nullptr,
                          stored::kCounter,
                          OutOfRange::Limit,
                          "the first level's course position reached (read at load)"};
const Key kBeginActionOn{"beginActionOn",
                         Number::None,
                         Number::None,
                         Type::Bool,
                         0,
                         nullptr,
                         kFlag,
                         OutOfRange::Limit,
                         "the title's start has been pressed once: the opening is not played again"};
// The name is part of the save format: spelled differently, it would miss the stored setting and
// sound would read as on, the default 1.
const Key kSoundOn{"sonudOn",
                   Number::None,
                   Number::None,
                   Type::Bool,
                   1,
                   nullptr,
                   kFlag,
                   OutOfRange::Limit,
                   "music and sound are on (a setting: a reset of progress keeps it)"};

// A key left out of this list could still be read and written, but everyKeyName and
// saveSchemaMarkdown would not show it. The order here is the order of both outputs.
const std::vector<const Key*>& allKeys() {
    static const std::vector<const Key*> keys = {&kRoleId,
                                                 &kOpenLevel,
                                                 &kStamina,
                                                 &kStaminaCap,
                                                 &kItemCount,
                                                 &kRoleState,
                                                 &kBestStars,
                                                 &kShares,
                                                 &kRankStars,
                                                 &kRankSeconds,
                                                 &kItemTutorialShown,
                                                 &kClockSecond,
                                                 &kClockMinute,
                                                 &kClockHour,
                                                 &kClockDay,
                                                 &kClockMonth,
                                                 &kRestMinutes,
                                                 &kRestSeconds,
                                                 &kLeftAt,
                                                 &kTipIndex,
                                                 &kCoursePosition,
                                                 &kBeginActionOn,
                                                 &kSoundOn};
    return keys;
}

// Keys listed here must have no %d in their names, because clearProgress uses the name as it
// stands, without keyName.
const std::vector<const Key*>& settingKeys() {
    static const std::vector<const Key*> keys = {&kSoundOn};
    return keys;
}

// The settings have to be read before the store is emptied, as the clear removes them too. They
// travel as 64-bit integers whatever their type, so the store must give such a number back as a
// bool for the sound switch.
void clearProgress() {
    std::vector<std::pair<const Key*, long long>> kept;
    // A setting that was never stored is skipped, so it stays absent and goes on reading as its
    // default instead of being fixed at a value.
    for (const Key* key : settingKeys())
        if (store()->hasKey(key->name))
            kept.emplace_back(key, store()->getInteger64ForKey(key->name));
    store()->clear();
    for (const auto& [key, value] : kept)
        store()->setInteger64ForKey(key->name, value);
    // The flush comes after the settings are back, so a successful one writes them together with
    // the cleared progress. A failure is only logged; the caller gets no result to test.
    if (!store()->flush())
        engine::log("save: the progress is cleared for this run, but the save could not be written yet");
}

// Replaces each %d from left to right with the next number: "itemCount%d" with {3} gives
// "itemCount3". A wrong count of numbers is logged but a name is still returned, so the caller
// must pass as many as the key has placeholders.
std::string keyName(const Key& key, std::initializer_list<int> numbers) {
    std::string name;
    const int* next = numbers.begin();
    for (const char* c = key.name; *c; ++c) {
        // Looking one character ahead is within bounds even at the last one, since the terminating
        // zero follows it.
        if (c[0] == '%' && c[1] == 'd') {
            // When the numbers run out the placeholder stays in the name, which the check after
            // the loop finds.
            name += next != numbers.end() ? std::to_string(*next++) : std::string("%d");
            // This steps over the "d"; the loop's own increment then moves past the pair.
            ++c;
        } else {
            name += *c;
        }
    }
    // The first test catches numbers left over, the second placeholders left unfilled.
    if (next != numbers.end() || name.find("%d") != std::string::npos)
        engine::log("save: '%s' named with %zu numbers", key.name, numbers.size());
    return name;
}

namespace {

// The stored int within the key's range: outside, one line and the limit or the default.
int readWithin(const Key& key, int defaultValue, std::initializer_list<int> numbers) {
    const std::string name = keyName(key, numbers);
    // An absent key yields the default, which then passes through the same check, so a default
    // outside the range would be logged and replaced too.
    const int value = store()->getIntegerForKey(name, defaultValue);
    if (value >= key.range.low && value <= key.range.high)
        return value;
    // For the clock's hour, 0 to 23, a stored 27 gives the limit 23 and a stored -4 gives 0.
    const int limit =
        value < key.range.low ? static_cast<int>(key.range.low) : static_cast<int>(key.range.high);
    // Default means the value the caller passed, so an out-of-range role state reads as the one
    // given to readIntOr, not as the key's own 0.
    const int read = key.outside == OutOfRange::Limit ? limit : defaultValue;
    // The store is not corrected: the same value is logged again at each read until something
    // writes the key.
    engine::log("InfoVector: stored '%s' is %d, outside %lld to %lld; read as %d", name.c_str(), value,
                key.range.low, key.range.high, read);
    return read;
}

// Guards against using a key with the wrong function. On a mismatch the readers return their
// default or nothing, the writers drop the value, and the store is not touched.
bool typed(const Key& key, Type type) {
    if (key.type == type)
        return true;
    engine::log("save: '%s' is not read or written as its type", key.name);
    return false;
}

} // namespace

// The default is a long long because all key types share the field; the Int keys' defaults run
// from -1 to 50, so the cast loses nothing.
int readInt(const Key& key, std::initializer_list<int> numbers) {
    return readIntOr(key, static_cast<int>(key.defaultValue), numbers);
}

int readIntOr(const Key& key, int defaultValue, std::initializer_list<int> numbers) {
    return typed(key, Type::Int) ? readWithin(key, defaultValue, numbers) : defaultValue;
}

// The value is stored as given, without a range check: an hour of 27 is kept as 27 and becomes 23
// only when it is read.
void writeInt(const Key& key, int value, std::initializer_list<int> numbers) {
    if (typed(key, Type::Int))
        store()->setIntegerForKey(keyName(key, numbers), value);
}

bool readBool(const Key& key, std::initializer_list<int> numbers) {
    const bool byDefault = key.defaultValue != 0;
    return typed(key, Type::Bool) ? store()->getBoolForKey(keyName(key, numbers), byDefault) : byDefault;
}

void writeBool(const Key& key, bool value, std::initializer_list<int> numbers) {
    if (typed(key, Type::Bool))
        store()->setBoolForKey(keyName(key, numbers), value);
}

// Asking hasKey first tells a missing moment from a stored 0, which is in range and is returned as
// a real moment. The name is used unfilled, so a Moment key cannot take numbers.
std::optional<long long> readMoment(const Key& key) {
    if (!typed(key, Type::Moment) || !store()->hasKey(key.name))
        return std::nullopt;
    const long long moment = store()->getInteger64ForKey(key.name);
    if (moment < key.range.low || moment > key.range.high) {
        engine::log("InfoVector: stored '%s' is %lld, no moment the game wrote; read as absent", key.name,
                    moment);
        return std::nullopt;
    }
    return moment;
}

void writeMoment(const Key& key, long long seconds) {
    if (typed(key, Type::Moment))
        store()->setInteger64ForKey(key.name, seconds);
}

namespace {

// Gives the loop bounds for everyKeyName. None counts as 1, not 0, so that a key without numbers
// still gets one pass and is listed once.
int count(Number number, const Counts& counts) {
    switch (number) {
    case Number::Item:
        return counts.items;
    case Number::Role:
        return counts.roles;
    case Number::Level:
        return counts.levels;
    case Number::Slot:
        return counts.slots;
    case Number::None:
        break;
    }
    return 1;
}

// The slot text states its bounds outright and does not follow Counts::slots, so a change in the
// number of slots has to be made here as well.
const char* numberText(Number number) {
    switch (number) {
    case Number::Item:
        return "item row";
    case Number::Role:
        return "role row";
    case Number::Level:
        return "level index";
    case Number::Slot:
        return "record slot 0 to 4";
    case Number::None:
        break;
    }
    return "—";
}

// Whatever is neither Bool nor Moment is called "int", so a new Type needs a branch of its own.
const char* typeText(Type type) {
    return type == Type::Bool ? "bool" : type == Type::Moment ? "64-bit int" : "int";
}

} // namespace

// Numbers run from 0 to one below the count. With 2 levels and 5 slots, kRankStars gives 10 names,
// "pai0hang0Star" to "pai1hang4Star"; with 0 levels it gives none.
std::vector<std::string> everyKeyName(const Counts& counts) {
    std::vector<std::string> names;
    for (const Key* key : allKeys()) {
        const int outer = count(key->first, counts), inner = count(key->second, counts);
        for (int a = 0; a < outer; ++a)
            for (int b = 0; b < inner; ++b) {
                // The second number is tested first because a key that has it also has the first.
                // Passing just the numbers the name takes keeps keyName from logging a mismatch.
                if (key->second != Number::None)
                    names.push_back(keyName(*key, {a, b}));
                else if (key->first != Number::None)
                    names.push_back(keyName(*key, {a}));
                else
                    names.push_back(keyName(*key));
            }
    }
    return names;
}

// Builds one table row per key straight from its fields, so a changed default, range or meaning
// alters the docs text too.
std::string saveSchemaMarkdown() {
    std::string out = "| key | numbers | type | default | range | out of range | meaning |\n"
                      "|---|---|---|---|---|---|---|\n";
    for (const Key* key : allKeys()) {
        std::string numbers = numberText(key->first);
        if (key->second != Number::None)
            numbers += ", " + std::string(numberText(key->second));
        // The key's own text wins over its value: the moment shows "absent", the sound switch
        // "true" from its 1, and stamina "50".
        std::string byDefault = key->defaultText          ? key->defaultText
                                : key->type == Type::Bool ? (key->defaultValue ? "true" : "false")
                                                          : std::to_string(key->defaultValue);
        const std::string range = key->type == Type::Bool ? "false, true"
                                                          : std::to_string(key->range.low) + " … " +
                                                                std::to_string(key->range.high);
        // A Bool shows a dash because readBool has no out-of-range case.
        const char* outside = key->type == Type::Bool               ? "—"
                              : key->outside == OutOfRange::Limit   ? "the nearer limit"
                              : key->outside == OutOfRange::Default ? "the default"
                                                                    : "absent";
        // The cells are joined without escaping, so a "|" in a key's meaning or default text would
        // split its row.
        out += "| \"" + std::string(key->name) + "\" | " + numbers + " | " + typeText(key->type) + " | " +
               byDefault + " | " + range + " | " + outside + " | " + key->meaning + " |\n";
    }
    return out;
}

} // namespace save
