#pragma once

#include "game/data/StoredNumber.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Every key the game keeps in the save: its name, what it holds, its default, its range and its
// meaning. Every read and write of the save goes through these functions with one of the keys
// below; docs/formats.md's "Save" section is written from the list (a data test keeps the two
// equal), and the extreme-save test stores every key at its limits.
namespace save {

enum class Type { Int, Bool, Moment };
// What a stored value outside its range reads as (with one log line naming the key).
enum class OutOfRange { Limit, Default, Absent };
// What a number in a key's name stands for.
enum class Number { None, Item, Role, Level, Slot };

struct Key {
    const char* name;                                   // each %d a number given at the read or the write
    Number first = Number::None, second = Number::None; // what the %d of the name stand for
    Type type = Type::Int;
    long long defaultValue = 0;
    const char* defaultText = nullptr; // the docs' default when it is not the number above
    StoredRange range{0, 0};
    OutOfRange outside = OutOfRange::Limit;
    const char* meaning = "";
};

// The player record, written together by every player setter.
extern const Key kRoleId, kOpenLevel, kStamina, kStaminaCap;
// Per row of the item, role and level tables, and per ranking slot.
extern const Key kItemCount, kRoleState, kBestStars, kShares, kRankStars, kRankSeconds, kItemTutorialShown;
// The stamina clock: the seven fields of the wall clock and countdown, and the moment.
extern const Key kClockSecond, kClockMinute, kClockHour, kClockDay, kClockMonth, kRestMinutes, kRestSeconds,
    kLeftAt;
// Counters and switches.
extern const Key kTipIndex, kCoursePosition, kBeginActionOn, kSoundOn;

// Every key, in the order the docs list them.
const std::vector<const Key*>& allKeys();
// The keys that hold the player's settings rather than progress (the sound switch).
const std::vector<const Key*>& settingKeys();
// Clears the player's progress from the save in one commit: the whole store is emptied and only
// the settings that were stored are written back. The run's tables and records in memory are the
// caller's to forget (InfoVector::resetKeepingSound).
void clearProgress();
// The key's name with its numbers ("itemCount%d" with {3}: "itemCount3").
std::string keyName(const Key& key, std::initializer_list<int> numbers = {});

// The stored int (or the key's default when absent), read within the key's range.
int readInt(const Key& key, std::initializer_list<int> numbers = {});
// The same with a default of the caller's (a role's state: the table's own).
int readIntOr(const Key& key, int defaultValue, std::initializer_list<int> numbers = {});
void writeInt(const Key& key, int value, std::initializer_list<int> numbers = {});
bool readBool(const Key& key, std::initializer_list<int> numbers = {});
void writeBool(const Key& key, bool value, std::initializer_list<int> numbers = {});
// A moment in seconds since 1970; absent when never stored or outside the key's range.
std::optional<long long> readMoment(const Key& key);
void writeMoment(const Key& key, long long seconds);

// How many rows each kind of number counts, for listing every stored name.
struct Counts {
    int items = 0, roles = 0, levels = 0, slots = 0;
};
// Every name the save can hold with these tables.
std::vector<std::string> everyKeyName(const Counts& counts);

// The "Save" table of docs/formats.md.
std::string saveSchemaMarkdown();

} // namespace save
