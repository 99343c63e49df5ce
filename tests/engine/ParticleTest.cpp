/*
 * Checks particle systems from the file to the drawn quads: reading a configuration, emitting and
 * dying out over time, leaving the scene, and refusing faulty files. The running tests load the
 * fixture's snow file, step whole frames at 60 a second and look at the particle count and the
 * recorded quads. The loader test needs no scene: it edits one valid text in a single place per
 * case and expects an error that names the fault.
 */
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticleTest : public EngineFixture {
protected:
    // Draws the node and takes each command as a quad. std::get throws on another kind, so a
    // system that drew anything else would fail the test here.
    std::vector<DrawQuad> quadsOf(Node* node) {
        std::vector<DrawQuad> quads;
        for (const DrawCommand& c : drawnBy(node).commands)
            quads.push_back(std::get<DrawQuad>(c));
        return quads;
    }
    // A member, so the fixture files are served for as long as the test object lives.
    FixtureAssets assets;
};

std::string particlePlist(const std::string& fields) {
    return "<plist><dict>" + fields + "</dict></plist>";
}

// A set of fields that loads as it stands. The refusal cases find their place in it by searching
// for exact text, so changing the order or spelling of a field here can break them.
const std::string kRequired = "<key>texture</key><string>snow.png</string>"
                              "<key>duration</key><real>1</real><key>emissionRate</key><real>10</real>"
                              "<key>maxParticles</key><integer>10</integer><key>lifetime</key><real>1</real>"
                              "<key>speed</key><real>0</real><key>angle</key><real>0</real>"
                              "<key>startSize</key><real>4</real>";

} // namespace

TEST_F(ParticleTest, LoadsTheSnowFile) {
    ParticleSystem* snow = ParticleSystem::create("particle/snow.plist");
    const ParticleConfig& c = snow->getConfig();
    // The picture's path includes the folder of the plist.
    EXPECT_EQ(c.texture, "particle/snow.png");
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.emissionRate, 30);
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_EQ(c.angle, 270);
    EXPECT_EQ(c.gravity, Vec2(0, -50));
    EXPECT_EQ(c.endColor, (Color4B{200, 220, 255, 0}));
    EXPECT_EQ(c.endSize, 6);
    EXPECT_TRUE(snow->isActive());
}

TEST_F(ParticleTest, FinishesAfterItsDurationAndTheLastLifeAndRemovesItself) {
    ParticleSystem* snow = ParticleSystem::create("particle/snow.plist");
    snow->setAutoRemoveOnFinish(true);
    snow->setDuration(2.0f);
    snow->setPosition(480, 540);
    snow->setLocalZOrder(50);
    scene->addChild(snow);
    // Leaving the scene drops the parent's reference, which would otherwise free the system before
    // the last checks read it.
    snow->retain(); // to watch it after it leaves the scene

    runFrames(60);
    EXPECT_TRUE(snow->isActive());
    // One second at 30 a second emits about 30 particles; the bound leaves room for those that
    // have already died.
    EXPECT_GT(snow->getParticleCount(), 20u);
    // Every particle falls from the top edge.
    for (const DrawQuad& q : quadsOf(snow)) {
        EXPECT_EQ(q.texture, "particle/snow.png");
        // The emitter sits at y = 540, so a particle must have moved down to be below it.
        EXPECT_LT(q.transform.ty, 540);
    }
    runFrames(60); // 2.0 s: emission stops
    EXPECT_FALSE(snow->isActive());
    // Emission is over, but living particles keep the system in the scene; removing it now would
    // cut them off in mid-air.
    EXPECT_EQ(snow->getParent(), scene);
    // 72 frames are 1.2 s, just enough for a particle emitted at the very end to live out the
    // longest life.
    runFrames(72); // the longest life is 1.2 s
    EXPECT_EQ(snow->getParticleCount(), 0u);
    EXPECT_EQ(snow->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    snow->release();
}

TEST_F(ParticleTest, StaysWhenNotAskedToRemoveItself) {
    ParticleSystem* snow = ParticleSystem::create("particle/snow.plist");
    snow->setDuration(0.5f);
    scene->addChild(snow);
    // 150 frames are 2.5 s, well past the 0.5 s of emission plus the longest life of 1.2 s.
    runFrames(150);
    EXPECT_FALSE(snow->isActive());
    EXPECT_EQ(snow->getParticleCount(), 0u);
    EXPECT_EQ(snow->getParent(), scene);
}

TEST_F(ParticleTest, RunsTheSameWayEveryTimeAndFreezesWithTheDirector) {
    ParticleSystem* a = ParticleSystem::create("particle/snow.plist");
    ParticleSystem* b = ParticleSystem::create("particle/snow.plist");
    scene->addChild(a);
    scene->addChild(b);
    runFrames(45);
    std::vector<DrawQuad> qa = quadsOf(a), qb = quadsOf(b);
    // Both assertions must stop the test: the loop indexes the two lists together, and front and
    // back below need at least one quad.
    ASSERT_EQ(qa.size(), qb.size());
    ASSERT_FALSE(qa.empty());
    for (std::size_t i = 0; i < qa.size(); ++i) {
        // Compared exactly and not within a tolerance: two systems from one file must draw the
        // same random values and take the same steps.
        EXPECT_EQ(qa[i].transform.tx, qb[i].transform.tx);
        EXPECT_EQ(qa[i].transform.ty, qb[i].transform.ty);
        EXPECT_EQ(qa[i].size, qb[i].size);
    }
    // The spread is real: not every particle starts in the same place.
    EXPECT_NE(qa.front().transform.tx, qa.back().transform.tx);

    Director::getInstance()->pause();
    runFrames(30);
    Director::getInstance()->resume();
    std::vector<DrawQuad> frozen = quadsOf(a);
    ASSERT_EQ(frozen.size(), qa.size());
    // The particles fall, so y would have changed had any of the 30 paused frames moved them.
    EXPECT_EQ(frozen.front().transform.ty, qa.front().transform.ty);
}

TEST_F(ParticleTest, ABrokenFileIsLoggedOnceAndGivesASystemThatRemovesItself) {
    LogCapture log;
    ParticleSystem* none = ParticleSystem::create("particle/nothere.plist");
    // A missing file still gives a system and not null, so a caller can set it up and add it as
    // usual.
    ASSERT_NE(none, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("particle/nothere.plist: missing file"), std::string::npos);
    none->setAutoRemoveOnFinish(true);
    scene->addChild(none);
    // With nothing to emit it counts as finished at once, and one frame is enough for it to leave.
    runFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(ParticleLoaderTest, MalformedFilesAreRefusedWithTheFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Lifetime and duration are both written as <real>1</real>, so the search includes the start
    // of the key that follows to pick the right one. The numbers 14, 21 and 8 are the lengths of
    // the text replaced, and must change with it.
    const Case cases[] = {
        {"not a dict", "<plist><array/></plist>", "must hold a dict"},
        {"no texture", particlePlist(kRequired.substr(kRequired.find("<key>duration"))),
         "missing key 'texture'"},
        {"rate as a string", particlePlist(kRequired + "<key>speedVariance</key><string>fast</string>"),
         "'speedVariance' must be a number, not a string"},
        {"zero lifetime",
         particlePlist(std::string(kRequired).replace(kRequired.find("<real>1</real><key>speed"), 14,
                                                      "<real>0</real>")),
         "lifetime must be positive"},
        {"too many particles",
         particlePlist(std::string(kRequired).replace(kRequired.find("<integer>10</integer>"), 21,
                                                      "<integer>100000</integer>")),
         "maxParticles must be a whole number"},
        {"bad duration",
         particlePlist(std::string(kRequired).replace(kRequired.find("<real>1</real><key>emission"), 14,
                                                      "<real>-3</real>")),
         "duration must be -1"},
        {"colour part too big",
         particlePlist(kRequired +
                       "<key>startColor</key><dict><key>red</key><integer>300</integer><key>green</key>"
                       "<integer>0</integer><key>blue</key><integer>0</integer></dict>"),
         "startColor: colour parts must be whole numbers from 0 to 255"},
        {"colour missing a part",
         particlePlist(kRequired + "<key>endColor</key><dict><key>red</key><integer>1</integer></dict>"),
         "endColor: missing key 'green'"},
        {"texture outside",
         particlePlist(std::string(kRequired).replace(kRequired.find("snow.png"), 8, "../x.png")),
         "must be a relative picture path"},
    };
    for (const Case& c : cases) {
        LoadResult<ParticleConfig> result = loadParticleConfig(c.text, "particle/p.plist");
        EXPECT_FALSE(result) << c.name;
        // The error must name the file as well as the fault.
        EXPECT_NE(result.error.find("particle/p.plist"), std::string::npos) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.name << ": " << result.error;
    }
    // The unedited text loads, which shows that each refusal above comes from its own edit.
    EXPECT_TRUE(loadParticleConfig(particlePlist(kRequired), "particle/p.plist"));
}
