// The overlay part of the script language: `until balance KIND` and the `overlay` dump section.

#include "apps/harness/Script.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RecordedSolution.h"

#include <sstream>

namespace {

// Script text is run against the fixture's live game, and what comes back is checked: the return
// code, the error text and the JSON the dumps write. run() empties both streams first, so each
// check sees its latest script alone. The game itself is not restarted between calls in one test.
class OverlayScript : public ScreenTest {
protected:
    int run(const std::string& script) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return runScript(in, *harness, out, err);
    }
    std::ostringstream out, err;
};

} // namespace

TEST_F(OverlayScript, AWinIsWaitedForAndDumped) {
    std::string script = "goto level 2\nuntil playing\nwait 0.2\ndump\n";
    script += recordedWinScript(2);
    script += "until balance 2\nwait 1\ndump\n";
    ASSERT_EQ(run(script), 0) << err.str();
    std::istringstream lines(out.str());
    std::string first, last;
    std::getline(lines, first);
    // Each dump writes one line of JSON: the first is from play, the second from a second after
    // the win's overlay came up.
    std::getline(lines, last);
    EXPECT_TRUE(nlohmann::json::parse(first)["overlay"].is_null())
        << "the level's hidden overlay is not listed";
    const nlohmann::json o = nlohmann::json::parse(last)["overlay"]["GameBalanceLayer"];
    EXPECT_EQ(o["kind"], 2);
    EXPECT_EQ(o["starsShown"], 3);
    EXPECT_EQ(o["title"], "2");
    EXPECT_EQ(o["buttons"],
              nlohmann::json({"jiesuan/next", "jiesuan/again", "tongyong1/close", "tongyong2/button1"}));
}

TEST_F(OverlayScript, ABadKindIsALineError) {
    EXPECT_EQ(run("until balance two\n"), 2);
    EXPECT_EQ(err.str(), "line 1: KIND must be a whole number, not 'two'\n");
    EXPECT_EQ(run("until balance\n"), 2);
    EXPECT_EQ(err.str(), "line 1: usage: until balance KIND [max SECONDS]\n");
    EXPECT_EQ(run("goto level 1\nuntil balance 2 max 0.5\n"), 2);
    EXPECT_EQ(err.str(), "line 2: timed out after 0.5 s waiting for balance 2\n");
}
