/*
 * Reads typed, range-checked values out of nlohmann JSON and throws a LayoutError with a JSON
 * pointer at the first problem. A JsonObject pairs a reference to one JSON object with its
 * pointer, and the typed readers go through find() to tell an absent key from a wrong value. The
 * opt readers answer an absent key with an empty result, the require readers fail on it, and both
 * fail on a value of the wrong type or range. The document must outlive the JsonObjects and the
 * pointers and references they return.
 */
#include "engine/ui/LayoutJson.h"

#include <cmath>
#include <cstdint>

namespace engine::ui::layoutjson {
namespace {

// std::to_string gives six decimals, so trailing zeros are cut, then a bare point: 255 goes
// "255.000000", "255.", "255", and 0.5 becomes "0.5". The cut cannot eat into the whole part
// because it stops at the point.
std::string range(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    };
    return "from " + text(min) + " to " + text(max);
}

} // namespace

// LayoutError has no base class, so a handler for std::exception does not catch it; callers must
// name the type.
void fail(const std::string& pointer, const std::string& message) {
    throw LayoutError{pointer, message};
}

// Each character is replaced once, so the '~' of an inserted "~1" is not escaped again: the key
// "a/b~c" becomes "a~1b~0c".
std::string childPointer(const std::string& pointer, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + '/' + escaped;
}

double numberAt(const nlohmann::json& value, const std::string& pointer, double min, double max) {
    if (!value.is_number())
        fail(pointer, "expected a number " + range(min, max));
    const double v = value.get<double>();
    // The isfinite test is needed for NaN, which compares false with both bounds and would
    // otherwise pass.
    if (!std::isfinite(v) || v < min || v > max)
        fail(pointer, "expected a number " + range(min, max) + ", not " + value.dump());
    return v;
}

Vec2 vec2At(const nlohmann::json& value, const std::string& pointer, double min, double max) {
    if (!value.is_array() || value.size() != 2)
        fail(pointer, "expected [x, y]: two numbers " + range(min, max));
    // Braced initialisers are evaluated left to right, so x is checked before y. A bad y in
    // "/root/position" is reported at "/root/position/1".
    return {static_cast<float>(numberAt(value[0], childPointer(pointer, "0"), min, max)),
            static_cast<float>(numberAt(value[1], childPointer(pointer, "1"), min, max))};
}

JsonObject::JsonObject(const nlohmann::json& value, std::string pointer)
    : object_(value), pointer_(std::move(pointer)) {
    // Uses pointer_, as the parameter has been moved from. The other methods rely on this check
    // having established that the value is an object.
    if (!value.is_object())
        fail(pointer_, "expected an object { ... }");
}

// Without this a misspelt key would go unnoticed, since the opt readers treat the correct key as
// merely absent.
void JsonObject::allowOnly(const std::vector<std::string_view>& known, const std::string& what) const {
    for (const auto& item : object_.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || item.key() == k;
        if (!found)
            fail(pointerTo(item.key()), "unknown key '" + item.key() + "' for " + what);
    }
}

// A key that holds null gives a non-null result, so it reaches the type checks rather than passing
// for absent.
const nlohmann::json* JsonObject::find(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::optional<std::string> JsonObject::optString(std::string_view key) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(pointerTo(key), "expected a string");
    return v->get<std::string>();
}

// An absent key has no place of its own, so the error points at the enclosing object; a wrong type
// is reported at the key by optString. The other require readers divide it the same way.
std::string JsonObject::requireString(std::string_view key) const {
    if (!find(key))
        fail(pointer_, "missing key '" + std::string(key) + "' (a string)");
    return *optString(key);
}

std::optional<bool> JsonObject::optBool(std::string_view key) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        fail(pointerTo(key), "expected true or false");
    return v->get<bool>();
}

std::optional<double> JsonObject::optNumber(std::string_view key, double min, double max) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    return numberAt(*v, pointerTo(key), min, max);
}

double JsonObject::requireNumber(std::string_view key, double min, double max) const {
    if (!find(key))
        fail(pointer_, "missing key '" + std::string(key) + "' (a number " + range(min, max) + ")");
    return *optNumber(key, min, max);
}

// A number written with a fraction or exponent, such as 5.0, is stored as floating point, matches
// neither branch below and is refused.
std::optional<int> JsonObject::optInt(std::string_view key, int min, int max) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    // The unsigned test must come first, because is_number_integer() is also true for unsigned
    // values. Read as signed, 18446744073709551615 would turn into -1 and could pass a negative
    // minimum. The max >= 0 guard keeps a negative maximum from becoming a huge unsigned one.
    bool inRange = false;
    // Non-negative literals are read as unsigned, the others as signed.
    if (v->is_number_unsigned())
        inRange = max >= 0 && v->get<std::uint64_t>() <= std::uint64_t(max) &&
                  static_cast<std::int64_t>(v->get<std::uint64_t>()) >= min;
    else if (v->is_number_integer())
        inRange = v->get<std::int64_t>() >= min && v->get<std::int64_t>() <= max;
    if (!inRange)
        fail(pointerTo(key), "expected a whole number " + range(min, max));
    return static_cast<int>(v->get<std::int64_t>());
}

std::optional<Vec2> JsonObject::optVec2(std::string_view key, double min, double max) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    return vec2At(*v, pointerTo(key), min, max);
}

std::optional<Vec2> JsonObject::optScale(std::string_view key, double min, double max) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    // One number serves both axes: 2 gives (2, 2).
    if (v->is_number()) {
        const auto s = static_cast<float>(numberAt(*v, pointerTo(key), min, max));
        return Vec2(s, s);
    }
    if (!v->is_array())
        fail(pointerTo(key), "expected a number or [x, y] " + range(min, max));
    return vec2At(*v, pointerTo(key), min, max);
}

std::optional<Color4B> JsonObject::optColor(std::string_view key) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    const std::string where = pointerTo(key);
    if (!v->is_array() || (v->size() != 3 && v->size() != 4))
        fail(where, "expected a colour [r, g, b] or [r, g, b, a] of whole numbers from 0 to 255");
    // Alpha starts at 255 and stays so when the array has three entries: [255, 0, 0] gives {255,
    // 0, 0, 255}.
    std::uint8_t parts[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& part = (*v)[i];
        // The range is checked on the 64-bit value, before narrowing: 256 cast straight to a byte
        // would become 0.
        if (!(part.is_number_integer() || part.is_number_unsigned()) || part.get<std::int64_t>() < 0 ||
            part.get<std::int64_t>() > 255)
            fail(childPointer(where, std::to_string(i)), "expected a whole number from 0 to 255");
        parts[i] = static_cast<std::uint8_t>(part.get<std::int64_t>());
    }
    return Color4B{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<Picture> JsonObject::optPicture(std::string_view key) const {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    const std::string where = pointerTo(key);
    const char* expected =
        "expected a picture: a file path, {\"file\": path} or {\"frame\": sprite frame name}";
    // An empty string is not accepted here and, not being an object, fails just below.
    if (v->is_string() && !v->get<std::string>().empty())
        return Picture::file(v->get<std::string>());
    // Exactly one key is required, so an object with both "file" and "frame" is refused instead of
    // one silently winning.
    if (!v->is_object() || v->size() != 1)
        fail(where, expected);
    const JsonObject picture(*v, where);
    if (auto file = picture.optString("file"); file && !file->empty())
        return Picture::file(*file);
    if (auto frame = picture.optString("frame"); frame && !frame->empty())
        return Picture::frame(*frame);
    // Reached by an object whose single key is neither name, or whose path or name is empty. A
    // non-string under either key has already failed inside optString.
    fail(where, expected);
}

// An empty array gives a non-null result, so callers can tell it from an absent key.
const nlohmann::json* JsonObject::optArray(std::string_view key) const {
    const nlohmann::json* v = find(key);
    if (v && !v->is_array())
        fail(pointerTo(key), "expected an array [ ... ]");
    return v;
}

const nlohmann::json& JsonObject::requireArray(std::string_view key) const {
    const nlohmann::json* v = optArray(key);
    if (!v)
        fail(pointer_, "missing key '" + std::string(key) + "' (an array)");
    return *v;
}

} // namespace engine::ui::layoutjson
