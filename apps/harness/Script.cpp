/*
 * Runs play scripts against a Harness. runScript splits each line into words and hands them to
 * runLine, which either calls a harness method or looks the command up among the registered extra
 * ones. Arguments pass through small parsers that check form and range before anything reaches the
 * harness. Every bad line is reported by throwing ScriptError, which runScript catches to add the
 * line number and stop. Extra commands and conditions live in two process-wide maps, so they must
 * be registered before a line that uses them runs.
 */
#include "apps/harness/Script.h"

#include "apps/harness/Harness.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Applies when an `until` line has no `max SECONDS` at its end.
constexpr double kDefaultUntilSeconds = 60;
// A script runs at most a day of game time per line, moves the wall clock at most a century either
// way, and touches within a generous border of the screen: anything more is a typo, and would
// otherwise run for ever or overflow the clock.
constexpr double kMaxSecondsPerLine = 24 * 60 * 60;
// A day at 60 frames a second, 5184000. The error text in runLine spells the number out, so the
// two must change together.
constexpr long long kMaxFramesPerLine = 24 * 60 * 60 * 60;
constexpr long long kMaxClockStep = 36525LL * 24 * 60 * 60; // a century of days
constexpr double kMaxCoordinate = 100000;

// A function-local static is built on first use, so a registration made while other globals are
// still being initialised finds the map ready.
std::map<std::string, ScriptCommand>& extraCommands() {
    static std::map<std::string, ScriptCommand> commands;
    return commands;
}

std::map<std::string, UntilCondition>& extraConditions() {
    static std::map<std::string, UntilCondition> conditions;
    return conditions;
}

// Splits at any run of white space. There is no quoting, so a word cannot contain a space, and no
// word is ever empty.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// from_chars stops at the first character that does not fit, so the end is compared too: "1.5s"
// parses as 1.5 but is refused for the leftover "s". It also accepts "inf" and "nan", which
// isfinite turns away; the range checks of the callers rely on that, since comparisons with NaN
// are false.
double number(const std::string& text, const char* what) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ScriptError{std::string(what) + " must be a number, not '" + text + "'"};
    return value;
}

double nonNegative(const std::string& text, const char* what) {
    double value = number(text, what);
    if (value < 0)
        throw ScriptError{std::string(what) + " must not be negative, not '" + text + "'"};
    return value;
}

double seconds(const std::string& text, const char* what) {
    double value = nonNegative(text, what);
    if (value > kMaxSecondsPerLine)
        throw ScriptError{std::string(what) + " must be at most a day (86400), not '" + text + "'"};
    return value;
}

double coordinate(const std::string& text, const char* what) {
    double value = number(text, what);
    if (std::fabs(value) > kMaxCoordinate)
        throw ScriptError{std::string(what) + " must be within -100000 and 100000, not '" + text + "'"};
    return value;
}

// Reads into a long long so that callers can compare with their own limits before narrowing. A
// number too large even for that sets ec and gets the same message as text that is no number.
long long wholeNumber(const std::string& text, const char* what) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw ScriptError{std::string(what) + " must be a whole number, not '" + text + "'"};
    return value;
}

// The count includes the command name, so "frames N" expects 2.
void expectCount(const std::vector<std::string>& w, std::size_t count, const char* usage) {
    if (w.size() != count)
        throw ScriptError{std::string("usage: ") + usage};
}

// Reads the text as local time. The peek refuses anything after the seconds, which get_time alone
// would leave unread.
std::time_t parseClock(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    if (in.fail() || in.peek() != EOF)
        throw ScriptError{"clock wants YYYY-MM-DDTHH:MM:SS or +SECONDS, not '" + text + "'"};
    // A negative value makes mktime work out whether daylight saving time applies on that date;
    // the zero from the initialiser would claim that it does not.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Takes its words by value because it cuts the `max` clause off. "until scene map max 5" has five
// words, the last but one is "max", and three remain: until, scene, map. The minimum of four words
// keeps the condition name from being taken for the clause.
void untilCommand(Harness& h, std::vector<std::string> w) {
    const char* usage = "until CONDITION [max SECONDS]";
    if (w.size() < 2)
        throw ScriptError{std::string("usage: ") + usage};
    double maxSeconds = kDefaultUntilSeconds;
    if (w.size() >= 4 && w[w.size() - 2] == "max") {
        maxSeconds = seconds(w.back(), "max SECONDS");
        w.resize(w.size() - 2);
    }
    const std::string kind = w[1];
    const std::string name = w.size() > 2 ? w[2] : "";
    std::function<bool()> condition;
    // Registered conditions are looked up before the built-in ones, so registering "scene" or
    // "overlay" replaces the built-in. Commands work the other way round in runLine.
    if (auto extra = extraConditions().find(kind); extra != extraConditions().end()) {
        // The registered function runs once per line to build the condition, and what it returns
        // is what the harness tests. It has to check its own word count.
        condition = extra->second(h, std::vector<std::string>(w.begin() + 2, w.end()));
    } else if ((kind == "scene" || kind == "overlay") && w.size() != 3) {
        throw ScriptError{"usage: until " + kind + " NAME [max SECONDS]"};
    } else if (kind == "scene") {
        condition = [&] { return h.sceneName() == name; };
    } else if (kind == "overlay") {
        condition = [&] {
            for (const std::string& o : h.overlayNames())
                if (o == name)
                    return true;
            return false;
        };
    } else {
        throw ScriptError{"unknown condition '" + kind + "'"};
    }
    // The message repeats the words after `until` without the clause already cut off, for example
    // "timed out after 5 s waiting for scene map".
    if (!h.until(condition, maxSeconds)) {
        std::ostringstream msg;
        msg << "timed out after " << maxSeconds << " s waiting for";
        for (std::size_t i = 1; i < w.size(); ++i)
            msg << ' ' << w[i];
        throw ScriptError{msg.str()};
    }
}

// Needs at least one word; runScript skips empty lines for that reason.
void runLine(Harness& h, const std::vector<std::string>& w, std::ostream& out) {
    const std::string& cmd = w[0];
    if (cmd == "frames") {
        expectCount(w, 2, "frames N");
        long long n = wholeNumber(w[1], "N");
        if (n < 0)
            throw ScriptError{"N must not be negative"};
        if (n > kMaxFramesPerLine)
            throw ScriptError{"N must be at most a day of frames (5184000), not '" + w[1] + "'"};
        h.frames(static_cast<std::uint64_t>(n));
    } else if (cmd == "wait") {
        expectCount(w, 2, "wait SECONDS");
        h.wait(seconds(w[1], "SECONDS"));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        expectCount(w, 3, "down|move|up X Y");
        engine::Vec2 p{static_cast<float>(coordinate(w[1], "X")), static_cast<float>(coordinate(w[2], "Y"))};
        if (cmd == "down")
            h.down(p);
        else if (cmd == "move")
            h.move(p);
        else
            h.up(p);
    } else if (cmd == "tap") {
        expectCount(w, 2, "tap NAME[/NAME...]");
        std::string error;
        if (!h.tap(w[1], error))
            throw ScriptError{error};
    } else if (cmd == "until") {
        untilCommand(h, w);
    } else if (cmd == "clock") {
        expectCount(w, 2, "clock YYYY-MM-DDTHH:MM:SS | clock +SECONDS");
        // from_chars accepts no leading plus, so it is cut off first. What follows may have a sign
        // of its own: "+3600" moves the clock an hour forward and "+-3600" an hour back.
        if (w[1].front() == '+') {
            long long step = wholeNumber(w[1].substr(1), "SECONDS");
            if (step < -kMaxClockStep || step > kMaxClockStep)
                throw ScriptError{"the clock moves at most 100 years (3155760000 s) at a time, not '" + w[1] +
                                  "'"};
            h.advanceClock(static_cast<long>(step));
        } else
            h.setClock(parseClock(w[1]));
    } else if (cmd == "background") {
        expectCount(w, 1, "background");
        h.background();
    } else if (cmd == "foreground") {
        expectCount(w, 1, "foreground");
        h.foreground();
    } else if (cmd == "store") {
        expectCount(w, 4, "store int KEY VALUE | store bool KEY true|false");
        if (w[1] == "int") {
            long long v = wholeNumber(w[3], "VALUE");
            if (v < INT32_MIN || v > INT32_MAX)
                throw ScriptError{"VALUE is out of range for an int"};
            h.storeInt(w[2], static_cast<int>(v));
        } else if (w[1] == "bool") {
            if (w[3] != "true" && w[3] != "false")
                throw ScriptError{"a bool VALUE is true or false, not '" + w[3] + "'"};
            h.storeBool(w[2], w[3] == "true");
        } else {
            throw ScriptError{"store takes int or bool, not '" + w[1] + "'"};
        }
    } else if (cmd == "dump") {
        expectCount(w, 1, "dump");
        // Prints the dump on a single line. The replace handler substitutes invalid UTF-8, where
        // the default would throw an exception that runScript does not catch. The flush lets a
        // program reading the output see each dump at once.
        out << h.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    } else if (auto extra = extraCommands().find(cmd); extra != extraCommands().end()) {
        // Registered commands come last, so one that bears a built-in name is never reached. They
        // get all the words, the command name included.
        extra->second(h, w, out);
    } else {
        throw ScriptError{"unknown command '" + cmd + "'"};
    }
}

} // namespace

// Parses straight into an int, so a value an int cannot hold fails like text that is no number.
int scriptInt(const std::string& word, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw ScriptError{std::string(what) + " must be a whole number, not '" + word + "'"};
    return value;
}

// A second registration under the same name replaces the first.
void registerScriptCommand(const std::string& name, ScriptCommand command) {
    extraCommands()[name] = std::move(command);
}

void registerUntilCondition(const std::string& name, UntilCondition condition) {
    extraConditions()[name] = std::move(condition);
}

// The cut happens before the split and has no escape, so "tap a#b" becomes "tap a".
std::vector<std::string> scriptLineWords(std::string line) {
    if (auto hash = line.find('#'); hash != std::string::npos)
        line.erase(hash);
    return words(line);
}

// Blank and comment lines count too, so the number in a message matches the line in the script.
int runScript(std::istream& script, Harness& harness, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::vector<std::string> w = scriptLineWords(line);
        if (w.empty())
            continue;
        try {
            runLine(harness, w, out);
            // Tested after the command has run, so the line that used up the budget is the one
            // reported, even if it succeeded otherwise.
            if (harness.frameBudgetUsedUp())
                throw ScriptError{"the run's frame budget is used up"};
        } catch (const ScriptError& e) {
            err << "line " << number << ": " << e.message << '\n';
            return 2;
        }
    }
    return 0;
}
