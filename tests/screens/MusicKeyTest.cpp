// The desktop's M key says on screen what it did to the sound.
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/scene/Label.h"
#include "game/report/NodeLookup.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(MusicKey, TheSwitchShowsWhatItDid) {
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    for (const char* expected : {"Sound off", "Sound on"}) {
        std::istringstream in(std::string(expected[6] == 'f' ? "goto map\n" : "") + "key M\nframes 1\n");
        std::ostringstream out, err;
        ASSERT_EQ(runScript(in, harness, out, err), 0) << err.str();
        auto* words = dynamic_cast<engine::Label*>(findVisibleNode("purchaseEffect"));
        ASSERT_NE(words, nullptr) << expected;
        EXPECT_EQ(words->getString(), expected);
        harness.frames(60); // it goes after a moment
        EXPECT_EQ(findVisibleNode("purchaseEffect"), nullptr);
    }
}
