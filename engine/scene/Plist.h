#pragma once

#include "engine/scene/LoadResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct PlistValue;
struct PlistEntry;
using PlistArray = std::vector<PlistValue>;
// Keys in the order of the file.
using PlistDict = std::vector<PlistEntry>;

// One value of an XML property list: <string>, <integer>, <real>, <true/>/<false/>, <array>, <dict>.
struct PlistValue {
    std::variant<std::string, std::int64_t, double, bool, PlistArray, PlistDict> data;
    int line = 0; // where the value starts in its file, for messages

    const std::string* asString() const { return std::get_if<std::string>(&data); }
    const PlistArray* asArray() const { return std::get_if<PlistArray>(&data); }
    const PlistDict* asDict() const { return std::get_if<PlistDict>(&data); }
    const bool* asBool() const { return std::get_if<bool>(&data); }
    // An <integer> or a <real>.
    std::optional<double> asNumber() const;
    // "a string", "an integer", ... for messages.
    const char* kindName() const;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// The value stored under key, or null.
const PlistValue* findInDict(const PlistDict& dict, std::string_view key);

// Reads the XML property-list dialect: an optional XML declaration and DOCTYPE, comments, and a
// <plist> element holding one value. The error names the file, the line and the column.
LoadResult<PlistValue> parsePlist(std::string_view bytes, const std::string& fileName);

// Reads typed fields out of one dict of a property list and keeps the first problem, phrased as
// "<file>:<line>: <where>: <what is wrong>", so a loader can read every field and then check once.
// A key in quotes, 'like this', for error lines. It is built by appending: GCC 12 at -O3 warns
// falsely (-Wrestrict) about a one-character literal put before a temporary string.
std::string quotedKey(std::string_view key);

class PlistFields {
public:
    PlistFields(const PlistDict& dict, int line, std::string fileName, std::string where);

    // A required number, or the fallback when the key is absent. A present key of the wrong kind
    // is always an error.
    double number(std::string_view key);
    double number(std::string_view key, double fallback);
    bool boolean(std::string_view key, bool fallback);
    std::string string(std::string_view key);
    std::string string(std::string_view key, const std::string& fallback);
    const PlistDict* dict(std::string_view key);
    // Records a problem found by the loader itself (a negative size, say).
    void fail(int line, const std::string& what);
    void fail(const std::string& what) { fail(line_, what); }
    // Keeps the problem of a nested dict's fields, if this has none of its own yet.
    void take(const PlistFields& inner) {
        if (error_.empty())
            error_ = inner.error_;
    }

    const PlistValue* find(std::string_view key) const { return findInDict(dict_, key); }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const PlistValue* require(std::string_view key);
    void wrongKind(const PlistValue& value, std::string_view key, const char* expected);

    const PlistDict& dict_;
    int line_;
    std::string fileName_;
    std::string where_;
    std::string error_;
};

} // namespace engine
