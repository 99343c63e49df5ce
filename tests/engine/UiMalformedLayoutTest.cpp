/*
 * Feeds faulty layouts to the loader and checks that each one is refused with a single line that
 * begins with the file name. One test runs a table of hand-written faults through readLayout,
 * which returns its error, and another replaces the values of a good layout one at a time. The
 * last goes through loadLayout, which gives null and logs the error instead. The small helpers
 * wrap a JSON fragment in an otherwise valid layout, so that the fragment holds the fault and its
 * place in the error path is known.
 */
#include "FixtureAssets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// The fragment is pasted in as text and not parsed, so it may be a value of the wrong kind, such
// as 3. Errors inside it have paths that start with /root.
std::string withRoot(const std::string& widget) {
    return R"({"root": )" + widget + "}";
}
// A valid Image comes first, so the child under test has index 1 and its errors start with
// /root/children/1. A loader that reported index 0 for whatever child failed would be noticed.
std::string withChild(const std::string& child) {
    return withRoot(R"({"type": "Panel", "children": [{"type": "Image"}, )" + child + "]}");
}
// The single child "a" is the widget that tracks can target. The fragment may hold two animations
// separated by a comma, as the case of the repeated name does; they then have indices 0 and 1.
std::string withAnimation(const std::string& animation) {
    return R"({"root": {"type": "Panel", "children": [{"type": "Image", "name": "a"}]}, "animations": [)" +
           animation + "]}";
}
// The duration is 1, so key times must lie from 0 to 1; the case with time 2 relies on that.
// Errors in the track start with /animations/0/tracks/0.
std::string withTrack(const std::string& track) {
    return withAnimation(R"({"name": "Animation0", "duration": 1, "tracks": [)" + track + "]}");
}

} // namespace

TEST_F(EngineFixture, MalformedLayoutsFailWithOneLineNamingTheFileThePlaceAndTheFault) {
    struct Case {
        std::string json;
        // It is searched for as a substring, so a case can pin the place alone, as the one for the
        // LoadingBar's direction does, or the message alone, as the one for deep nesting does.
        std::string expected; // part of the error after the file name
    };
    // One panel wrapped 70 times gives 71 nested panels, more than the 64 levels allowed.
    std::string deep = R"({"type": "Panel"})";
    for (int i = 0; i < 70; ++i)
        deep = R"({"type": "Panel", "children": [)" + deep + "]}";
    const Case cases[] = {
        // syntax
        {"", "bad JSON: parse error at line 1, column 1"},
        {R"({"root": {"type": "Panel",})", "bad JSON: parse error at line 1, column 27"},
        {"{\"root\": {\"type\": \"Panel\"}}\n,", "bad JSON: parse error at line 2, column 1"},
        // the file's frame
        {"[1, 2]", "top level: expected an object"},
        {"{}", "top level: missing key 'root'"},
        {R"({"root": {"type": "Panel"}, "animation": []})",
         "/animation: unknown key 'animation' for a layout file"},
        {withRoot("3"), "/root: expected an object"},
        // widgets
        {withRoot("{}"), "/root: missing key 'type'"},
        {withRoot(R"({"type": 5})"), "/root/type: expected a string"},
        {withRoot(R"({"type": "Sprite"})"), "/root/type: unknown widget type 'Sprite'"},
        {withRoot(R"({"type": "Panel", "visble": false})"), "/root/visble: unknown key 'visble' for a Panel"},
        {withRoot(R"({"type": "Panel", "position": "0,0"})"), "/root/position: expected [x, y]"},
        {withRoot(R"({"type": "Panel", "position": [1, 2, 3]})"), "/root/position: expected [x, y]"},
        {withRoot(R"({"type": "Panel", "position": [1, "2"]})"), "/root/position/1: expected a number"},
        {withRoot(R"({"type": "Panel", "position": [1e300, 0]})"), "/root/position/0: expected a number"},
        {withRoot(R"({"type": "Panel", "tag": 1.5})"), "/root/tag: expected a whole number"},
        {withRoot(R"({"type": "Panel", "userData": 3000000000})"), "/root/userData: expected a whole number"},
        {withRoot(R"({"type": "Panel", "opacity": 256})"),
         "/root/opacity: expected a whole number from 0 to 255"},
        {withRoot(R"({"type": "Panel", "visible": "yes"})"), "/root/visible: expected true or false"},
        {withRoot(R"({"type": "Panel", "color": [256, 0, 0]})"), "/root/color/0: expected a whole number"},
        {withRoot(R"({"type": "Panel", "scale": "big"})"), "/root/scale: expected a number or [x, y]"},
        {withRoot(R"({"type": "Panel", "children": {}})"), "/root/children: expected an array"},
        {withChild(R"({"type": "Image", "size": [-1, 5]})"),
         "/root/children/1/size/0: expected a number from 0"},
        {withChild(R"({"type": "Image", "picture": 7})"), "/root/children/1/picture: expected a picture"},
        {withChild(R"({"type": "Image", "picture": {"file": "a.png", "frame": "b"}})"),
         "/root/children/1/picture: expected a picture"},
        {withChild(R"({"type": "Image", "picture": {"frame": 2}})"),
         "/root/children/1/picture/frame: expected a string"},
        {withChild(R"({"type": "AtlasLabel", "itemWidth": 10, "itemHeight": 12})"),
         "/root/children/1: missing key 'atlas'"},
        {withChild(R"({"type": "AtlasLabel", "atlas": "d.png", "itemHeight": 12})"),
         "/root/children/1: missing key 'itemWidth'"},
        {withChild(
             R"({"type": "AtlasLabel", "atlas": "d.png", "itemWidth": 10, "itemHeight": 12, "size": [1, 1]})"),
         "/root/children/1/size: unknown key 'size' for an AtlasLabel"},
        {withChild(
             R"({"type": "AtlasLabel", "atlas": "d.png", "itemWidth": 10, "itemHeight": 12, "startChar": "01"})"),
         "/root/children/1/startChar: expected one character"},
        {withChild(R"({"type": "Text", "align": "middle"})"),
         "/root/children/1/align: expected \"left\", \"center\""},
        {withChild(R"({"type": "Button", "title": {"font": "Arial"}})"),
         "/root/children/1/title: missing key 'text'"},
        {withChild(R"({"type": "LoadingBar", "percent": 101})"),
         "/root/children/1/percent: expected a number from 0 to 100"},
        {withChild(R"({"type": "LoadingBar", "direction": "up"})"), "/root/children/1/direction"},
        {withChild(R"({"type": "Slider", "percent": 50.5})"),
         "/root/children/1/percent: expected a whole number"},
        {withChild(R"({"type": "ScrollView", "innerSize": [100]})"),
         "/root/children/1/innerSize: expected [x, y]"},
        {withRoot(deep), "nested more than 64 deep"},
        // animations
        {withAnimation("3"), "/animations/0: expected an object"},
        {withAnimation(R"({"duration": 1, "tracks": []})"), "/animations/0: missing key 'name'"},
        {withAnimation(R"({"name": "", "duration": 1, "tracks": []})"),
         "/animations/0/name: an animation needs a name"},
        {withAnimation(
             R"({"name": "A", "duration": 1, "tracks": []}, {"name": "A", "duration": 2, "tracks": []})"),
         "/animations/1/name: a second animation named 'A'"},
        {withAnimation(R"({"name": "A", "duration": -1, "tracks": []})"),
         "/animations/0/duration: expected a number"},
        {withAnimation(R"({"name": "A", "duration": 1})"), "/animations/0: missing key 'tracks'"},
        {withTrack(R"({"target": "b", "property": "opacity", "keys": [{"time": 0, "value": 0}]})"),
         "/animations/0/tracks/0/target: no widget at the path \"b\""},
        {withTrack(R"({"target": "a/", "property": "opacity", "keys": [{"time": 0, "value": 0}]})"),
         "/animations/0/tracks/0/target: no widget"},
        {withTrack(R"({"target": "a", "property": "colour", "keys": [{"time": 0, "value": 0}]})"),
         "/animations/0/tracks/0/property: unknown property 'colour'"},
        {withTrack(R"({"target": "a", "property": "opacity", "keys": []})"),
         "/animations/0/tracks/0/keys: a track needs at least one keyframe"},
        {withTrack(R"({"target": "a", "property": "opacity", "keys": [{"time": 2, "value": 0}]})"),
         "/animations/0/tracks/0/keys/0/time: expected a number from 0 to 1"},
        {withTrack(
             R"({"target": "a", "property": "opacity", "keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 9}]})"),
         "/animations/0/tracks/0/keys/1/time: keyframes must be in time order"},
        {withTrack(R"({"target": "a", "property": "visible", "keys": [{"time": 0, "value": 1}]})"),
         "/animations/0/tracks/0/keys/0/value: expected true or false"},
        {withTrack(R"({"target": "a", "property": "position", "keys": [{"time": 0}]})"),
         "/animations/0/tracks/0/keys/0: missing key 'value'"},
    };
    for (const Case& c : cases) {
        // The text is passed in directly, and the file name serves as the label that the error has
        // to begin with.
        const auto result = readLayout(c.json, "UI/bad/bad.json");
        EXPECT_FALSE(result) << c.json;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a test for a prefix.
        EXPECT_EQ(result.error.rfind("UI/bad/bad.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << "wanted: " << c.expected << "\ngot: " << result.error;
        // The error must stay on one line even when the input has a line break in it, as the third
        // syntax case does.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST_F(EngineFixture, AnyValueOfAGoodLayoutReplacedByOneOfAnotherKindFailsCleanly) {
    FixtureAssets assets;
    const nlohmann::json good =
        nlohmann::json::parse(FileUtils::getInstance()->getStringFromFile("ui/UI/sample/sample.json"));
    // Checked first, so that a failure further down is due to the replaced value and not to
    // writing the parsed JSON out again.
    ASSERT_TRUE(readLayout(good.dump(), "sample.json"));
    LogCapture quiet; // the sample's missing sprite frame is logged at every load
    int failures = 0;
    // Flattening gives a flat object from JSON pointer to plain value, such as "/root/type" to
    // "Panel". An empty array or object is flattened to null, so it would be replaced by null as
    // well.
    const nlohmann::json leaves = good.flatten();
    for (const auto& leaf : leaves.items()) {
        // Numbers become text, texts huge numbers, flags nothing.
        const nlohmann::json other = leaf.value().is_number()   ? nlohmann::json("x")
                                     : leaf.value().is_string() ? nlohmann::json(-1e9)
                                                                : nlohmann::json(nullptr);
        // A new copy each time, so that exactly one value is wrong in each layout.
        nlohmann::json bad = good;
        // The flattened key is itself a JSON pointer and leads back to the same value in the
        // nested copy.
        bad[nlohmann::json::json_pointer(leaf.key())] = other;
        const auto result = readLayout(bad.dump(), "sample.json");
        EXPECT_FALSE(result) << leaf.key();
        // The loop goes on after a layout that was wrongly accepted, so one run lists all such
        // keys. There is no error text to check for those.
        if (!result) {
            ++failures;
            // The slash after the file name means the error gives the path of a value, and is not
            // a syntax error or one about the top level.
            EXPECT_EQ(result.error.rfind("sample.json: /", 0), 0u) << result.error;
            EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        }
        // No frame runs in this loop, so autoreleased objects would pile up over all the loads
        // unless they were freed here.
        AutoreleasePool::instance().drain();
    }
    // One failure for each leaf means that the kind of every value in the sample is checked by the
    // loader.
    EXPECT_EQ(failures, static_cast<int>(leaves.size()));
}

TEST_F(EngineFixture, LoadingABadOrMissingLayoutLogsOneLineAndGivesNothing) {
    FixtureAssets assets;
    LogCapture log;
    EXPECT_EQ(loadLayout("ui/UI/broken/broken.json"), nullptr);
    // An ASSERT, because the message of the next check reads the first line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("ui/UI/broken/broken.json: bad JSON: parse error at line 2, column 38"))
        << log.lines[0];

    // Cleared before each load, so that the count of one belongs to that load alone.
    log.lines.clear();
    EXPECT_EQ(loadLayout("ui/UI/none/none.json"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("ui/UI/none/none.json: missing file"));

    log.lines.clear();
    // A path that climbs out of the asset folder gives null and one log line too; the wording of
    // that line is left open.
    EXPECT_EQ(loadLayout("../outside.json"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}
