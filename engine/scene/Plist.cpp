/*
 * Turns property-list text into a tree of PlistValue and reads typed fields back out of its dicts.
 * The parser is recursive descent over one shared cursor: parsePlist runs it once, readValue picks
 * a reader by element name, and the array and dict readers call readValue again one level deeper.
 * Both the parser and PlistFields keep only their first error and carry on with placeholder
 * results, so a returned value means something only after the error has been checked. Lookups hand
 * out pointers into the parsed tree, which has to outlive them.
 */
#include "engine/scene/Plist.h"

#include "engine/base/TextPosition.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A decimal real number filling all of `s` (an optional minus, digits with an optional point and
// exponent), parsed as std::from_chars would. The browser build's C++ library has no
// floating-point from_chars, so strtod does the parsing; the program runs in the "C" locale.
bool decimalReal(std::string_view s, double& value) {
    // Skips the minus only for the look at the first character; strtod below still gets the whole
    // text. A lone "-" leaves nothing after the sign and is refused.
    const std::size_t first = !s.empty() && s.front() == '-' ? 1 : 0;
    if (first >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[first])) || s[first] == '.'))
        return false; // also refuses "inf" and "nan"
    if (s.find_first_of("xX") != std::string_view::npos)
        return false; // strtod would read hexadecimal
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(s);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // The end must be the end of the copy, so "1.5px" fails although strtod reads 1.5 from it, and
    // "." fails because nothing is converted. "1e999" overflows and is refused through ERANGE.
    return end == copy.c_str() + copy.size() && errno != ERANGE && std::isfinite(value);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Nesting deeper than this is refused, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Single use: run() starts from a fresh cursor and error, and nothing resets them. Text and file
// name are held by reference, so both must outlive the parser. Reading steps report trouble
// through fail(), and their callers test failed() before they trust a result.
class PlistParser {
public:
    PlistParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    LoadResult<PlistValue> run() {
        // A UTF-8 byte order mark is three bytes and would otherwise hide the first '<'.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
        skipMisc();
        if (!failed() && !startsWith("<plist"))
            fail("expected <plist>");
        std::optional<PlistValue> value;
        if (!failed()) {
            Tag plist = readTag();
            if (!failed() && plist.selfClosing)
                fail("<plist> holds no value");
            skipMisc();
            // The outermost value counts as depth 1, and containers pass depth + 1 to their
            // children.
            if (!failed())
                value = readValue(1);
            skipMisc();
            if (!failed() && !readClosing("plist"))
                fail("expected </plist> after the one value of the property list");
            skipMisc();
            if (!failed() && pos_ < text_.size())
                fail("unexpected text after </plist>");
        }
        // An error after the value, such as stray text behind </plist>, also discards the value
        // already read.
        if (failed())
            return LoadResult<PlistValue>::failure(error_);
        return {std::move(value), {}};
    }

private:
    struct Tag {
        std::string name;
        bool selfClosing = false;
    };

    // Works because fail() always puts at least a ':' into the message, so a recorded error is
    // never empty.
    bool failed() const { return !error_.empty(); }

    // Keeps the first error only, since later ones are usually its consequences. The position is
    // taken from the cursor at the time of the call, so call this before moving on.
    void fail(const std::string& what) {
        if (failed())
            return;
        error_ = fileName_ + ":" + lineAndColumn(text_, pos_) + ": " + what;
    }

    int currentLine() const {
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
            line += text_[i] == '\n';
        return line;
    }

    // The cursor may equal the text's size, where substr gives an empty view, but must not pass
    // it, or substr throws.
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
    }

    // Skips white space, comments, the XML declaration and the DOCTYPE.
    void skipMisc() {
        // Loops because these pieces may follow one another in any number, with white space
        // between them.
        for (;;) {
            skipSpace();
            if (startsWith("<!--"))
                skipPast("-->", "unterminated comment");
            else if (startsWith("<?"))
                skipPast("?>", "unterminated XML declaration");
            else if (startsWith("<!DOCTYPE"))
                skipPast(">", "unterminated DOCTYPE");
            else
                return;
            if (failed())
                return;
        }
    }

    void skipPast(std::string_view end, const char* message) {
        const std::size_t at = text_.find(end, pos_);
        if (at == std::string_view::npos) {
            // The cursor still stands at the opening mark, so the error points there and not at
            // the end of the file.
            fail(message);
            return;
        }
        pos_ = at + end.size();
    }

    // At '<': reads an opening tag, skipping its attributes.
    Tag readTag() {
        Tag tag;
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        tag.name = std::string(text_.substr(start, pos_ - start));
        if (tag.name.empty()) {
            fail("expected an element name after '<'");
            return tag;
        }
        // Tracks the open quote so that a '>' inside an attribute value does not end the tag.
        char quote = 0;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // For <true/> the name stops at '/', and the '/' just before '>' marks the element
                // as self-closing.
                tag.selfClosing = pos_ > start && text_[pos_ - 1] == '/';
                ++pos_;
                return tag;
            }
        }
        fail("unterminated tag <" + tag.name + ">");
        return tag;
    }

    // Allows white space before the '>', as in "</dict >". It records no error itself, because for
    // arrays and dicts a false result simply means that another item follows.
    bool readClosing(std::string_view name) {
        const std::string closing = "</" + std::string(name);
        if (!startsWith(closing))
            return false;
        pos_ += closing.size();
        skipSpace();
        if (!startsWith(">"))
            return false;
        ++pos_;
        return true;
    }

    // Returns nullopt only after an error has been recorded, which is what lets the container
    // loops stop on it. It does not skip white space or comments itself, so callers run skipMisc()
    // first.
    std::optional<PlistValue> readValue(int depth) {
        if (depth > kMaxDepth) {
            fail("values nested more than " + std::to_string(kMaxDepth) + " deep");
            return std::nullopt;
        }
        if (pos_ >= text_.size()) {
            fail("unexpected end of file, expected a value");
            return std::nullopt;
        }
        if (text_[pos_] != '<' || startsWith("</")) {
            fail("expected a value element");
            return std::nullopt;
        }
        PlistValue value;
        // Taken before readTag(), since a tag with attributes may run over several lines.
        value.line = currentLine();
        const Tag tag = readTag();
        if (failed())
            return std::nullopt;
        // Accepts <true></true> as well as <true/>, but nothing may stand between the two tags.
        if (tag.name == "true" || tag.name == "false") {
            value.data = tag.name == "true";
            if (!tag.selfClosing && !readClosing(tag.name))
                fail("expected </" + tag.name + ">");
        } else if (tag.name == "string") {
            value.data = tag.selfClosing ? std::string() : readText("string");
        } else if (tag.name == "integer" || tag.name == "real") {
            // A self-closing number yields empty text, which the number parsers then refuse.
            const std::string text = tag.selfClosing ? std::string() : readText(tag.name);
            if (!failed())
                value.data = tag.name == "integer" ? parseInteger(text) : parseReal(text);
        } else if (tag.name == "array") {
            value.data = tag.selfClosing ? PlistArray() : readArray(depth);
        } else if (tag.name == "dict") {
            value.data = tag.selfClosing ? PlistDict() : readDict(depth);
        } else if (tag.name == "key") {
            fail("a <key> outside a <dict>");
        } else {
            fail("unsupported element <" + tag.name + ">");
        }
        // The readers above return partial results on failure, so the value is dropped here.
        if (failed())
            return std::nullopt;
        return value;
    }

    // The text up to the closing tag, with the five XML entities and character references decoded.
    std::string readText(const std::string& name) {
        std::string out;
        // Stops at any '<', so a comment or an element inside the text ends in the missing closing
        // tag error. White space is kept as it stands.
        while (pos_ < text_.size() && text_[pos_] != '<') {
            if (text_[pos_] != '&') {
                out += text_[pos_++];
                continue;
            }
            const std::size_t end = text_.find(';', pos_);
            // Bounds the distance from '&' to ';', so a bare '&' is not paired with a ';' far
            // away. The longest plain code point, "&#x10FFFF;", has a distance of 9 and fits.
            if (end == std::string_view::npos || end - pos_ > 12) {
                fail("unterminated '&' reference");
                return out;
            }
            const std::string_view ref = text_.substr(pos_ + 1, end - pos_ - 1);
            if (!appendReference(ref, out)) {
                fail("unknown reference '&" + std::string(ref) + ";'");
                return out;
            }
            pos_ = end + 1;
        }
        if (!readClosing(name))
            fail("expected </" + name + ">");
        return out;
    }

    // Takes the reference without its '&' and ';'. On false nothing has been appended to out.
    static bool appendReference(std::string_view ref, std::string& out) {
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [name, c] : named)
            if (ref == name) {
                out += c;
                return true;
            }
        if (ref.size() < 2 || ref[0] != '#')
            return false;
        // "#x41" and "#65" both give 'A': the prefix is dropped and the rest read in base 16 or
        // 10.
        const bool hex = ref[1] == 'x';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        unsigned code = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // Refuses missing digits, trailing characters and overflow, then zero, values above the
        // Unicode range and the surrogates, which have no valid UTF-8 form.
        if (ec != std::errc() || end != digits.data() + digits.size() || code == 0 || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        appendUtf8(code, out);
        return true;
    }

    // The lead byte tells the sequence length and the following bytes carry six bits apiece.
    // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29. The caller has already checked the code's
    // range.
    static void appendUtf8(unsigned code, std::string& out) {
        auto put = [&out](unsigned byte) { out += static_cast<char>(byte); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    // Returns a view into the argument's text, so that text must stay alive while the result is
    // used.
    static std::string_view trimmed(std::string_view s) {
        while (!s.empty() && isSpace(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && isSpace(s.back()))
            s.remove_suffix(1);
        return s;
    }

    std::int64_t parseInteger(const std::string& text) {
        std::string_view s = trimmed(text);
        // from_chars does not accept a leading '+', so it is removed first.
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The end check refuses "12abc", and ec catches a number outside the 64-bit range. The
        // message quotes the text as written, untrimmed.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            fail("'" + text + "' is not an integer");
        return v;
    }

    double parseReal(const std::string& text) {
        std::string_view s = trimmed(text);
        // decimalReal accepts only a minus as sign, so a '+' is taken off here.
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        double v = 0;
        if (!decimalReal(s, v))
            fail("'" + text + "' is not a finite real number");
        return v;
    }

    // Entered after the opening tag. The closing tag is tried before a value, so <array></array>
    // gives an empty array. After an error the items read so far are returned, and readValue
    // discards them.
    PlistArray readArray(int depth) {
        PlistArray items;
        for (;;) {
            skipMisc();
            if (failed() || readClosing("array"))
                return items;
            std::optional<PlistValue> item = readValue(depth + 1);
            if (!item)
                return items;
            items.push_back(std::move(*item));
        }
    }

    PlistDict readDict(int depth) {
        PlistDict entries;
        for (;;) {
            skipMisc();
            if (failed() || readClosing("dict"))
                return entries;
            // Matches the exact text, so a key tag with attributes or inner spaces is refused.
            if (!startsWith("<key>")) {
                fail("expected <key> or </dict>");
                return entries;
            }
            pos_ += 5;
            std::string key = readText("key");
            if (failed())
                return entries;
            // findInDict returns the first match, so a second entry under the same key could never
            // be reached.
            if (findInDict(entries, key)) {
                fail("key '" + key + "' appears twice in one <dict>");
                return entries;
            }
            skipMisc();
            std::optional<PlistValue> value = readValue(depth + 1);
            if (!value)
                return entries;
            entries.push_back({std::move(key), std::move(*value)});
        }
    }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

// The two extra bytes reserved are for the quotes.
std::string quotedKey(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted += '\'';
    quoted += key;
    quoted += '\'';
    return quoted;
}

// Converts to double, which holds whole numbers exactly only up to 2^53.
std::optional<double> PlistValue::asNumber() const {
    if (auto* i = std::get_if<std::int64_t>(&data))
        return static_cast<double>(*i);
    if (auto* r = std::get_if<double>(&data))
        return *r;
    return std::nullopt;
}

const char* PlistValue::kindName() const {
    // Indexed by the variant's alternative, so the order must follow the type list of
    // PlistValue::data. A new alternative needs its name at the same place.
    static const char* const names[] = {"a string",  "an integer", "a real",
                                        "a boolean", "an array",   "a dict"};
    return names[data.index()];
}

// A linear search. The pointer leads into the dict's vector and goes stale when that vector grows
// or is destroyed.
const PlistValue* findInDict(const PlistDict& dict, std::string_view key) {
    for (const PlistEntry& e : dict)
        if (e.key == key)
            return &e.value;
    return nullptr;
}

LoadResult<PlistValue> parsePlist(std::string_view bytes, const std::string& fileName) {
    if (bytes.empty())
        return LoadResult<PlistValue>::failure(fileName + ": empty or missing file");
    return PlistParser(bytes, fileName).run();
}

// ---------------------------------------------------------------- typed fields

PlistFields::PlistFields(const PlistDict& dict, int line, std::string fileName, std::string where)
    : dict_(dict), line_(line), fileName_(std::move(fileName)), where_(std::move(where)) {}

// Later problems are ignored, so the order in which a loader reads its fields decides which one is
// reported.
void PlistFields::fail(int line, const std::string& what) {
    if (error_.empty())
        error_ = fileName_ + ":" + std::to_string(line) + ": " + where_ + ": " + what;
}

void PlistFields::wrongKind(const PlistValue& value, std::string_view key, const char* expected) {
    fail(value.line, quotedKey(key) + " must be " + expected + ", not " + value.kindName());
}

const PlistValue* PlistFields::require(std::string_view key) {
    const PlistValue* value = find(key);
    // There is no value to take a line from, so the error carries the line given for the whole
    // dict.
    if (!value)
        fail("missing key '" + std::string(key) + "'");
    return value;
}

// Returns 0 after recording an error, so 0 alone does not tell a failure from a stored zero; ok()
// does.
double PlistFields::number(std::string_view key) {
    const PlistValue* value = require(key);
    if (!value)
        return 0;
    if (auto n = value->asNumber()) {
        // Beyond this a number is a fault, and would not survive the trip to float.
        if (std::fabs(*n) <= 1e9)
            return *n;
        fail(value->line, quotedKey(key) + " lies beyond +-1e9");
        return 0;
    }
    wrongKind(*value, key, "a number");
    return 0;
}

double PlistFields::number(std::string_view key, double fallback) {
    // The fallback serves only an absent key. A present one goes through the required form, so a
    // wrong kind or an excessive size is still recorded, and the result is then 0, not the
    // fallback.
    return find(key) ? number(key) : fallback;
}

bool PlistFields::boolean(std::string_view key, bool fallback) {
    const PlistValue* value = find(key);
    if (!value)
        return fallback;
    // Tests the pointer and not the flag, so a stored false is returned as a value and not taken
    // for a wrong kind.
    if (const bool* b = value->asBool())
        return *b;
    wrongKind(*value, key, "<true/> or <false/>");
    return fallback;
}

std::string PlistFields::string(std::string_view key) {
    const PlistValue* value = require(key);
    if (!value)
        return {};
    if (const std::string* s = value->asString())
        return *s;
    wrongKind(*value, key, "a string");
    return {};
}

std::string PlistFields::string(std::string_view key, const std::string& fallback) {
    return find(key) ? string(key) : fallback;
}

// The result points into the dict this reader was built on and is valid only as long as that dict
// stays unchanged. Null always comes with a recorded error, so test it before building nested
// fields from it.
const PlistDict* PlistFields::dict(std::string_view key) {
    const PlistValue* value = require(key);
    if (!value)
        return nullptr;
    if (const PlistDict* d = value->asDict())
        return d;
    wrongKind(*value, key, "a dict");
    return nullptr;
}

} // namespace engine
