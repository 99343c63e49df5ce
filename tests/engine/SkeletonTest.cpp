/*
 * Plays skeleton animations in a running scene and checks the events they send, the pictures and
 * poses they show, and the errors their loader gives. The event tests drive one figure frame by
 * frame and compare its listener's log with a written-out list. The tests of held poses and
 * sleeping figures guard the shortcuts that skip work, comparing a figure with its data, with a
 * second figure or with a time summed here. The drawing tests look at the quad a figure gives, and
 * the last test hands broken JSON straight to the loader.
 */
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Both paths are relative to the asset root, which FixtureAssets points at the test fixtures.
const char* const kHeroJson = "skeleton/hero/skeleton.json";
const char* const kHeroAtlas = "skeleton/hero/hero.atlas";

// Having no default case lets the compiler warn when a new event type is missing here. The "?" is
// for values outside the enumeration.
const char* typeName(SkeletonEventType type) {
    switch (type) {
    case SkeletonEventType::Start:
        return "start";
    case SkeletonEventType::End:
        return "end";
    case SkeletonEventType::Complete:
        return "complete";
    }
    return "?";
}

// frame and runFrames are made public because the cases below are lambdas that are handed the test
// as an argument and call both from outside the class.
class SkeletonTest : public EngineFixture {
public:
    using EngineFixture::frame;
    using EngineFixture::runFrames;

    SkeletonAnimation* makeHero() {
        SkeletonAnimation* hero = SkeletonAnimation::createWithJsonFile(kHeroJson, kHeroAtlas);
        // The listener is set before any animation, so the start event is caught as well.
        hero->setAnimationListener([this](SkeletonAnimation*, const SkeletonEvent& e) {
            events.push_back(std::to_string(frame()) + " " + typeName(e.type) + " " + e.animation + " " +
                             std::to_string(e.loopCount));
        });
        scene->addChild(hero);
        return hero;
    }
    // Draws the node by itself. It must give exactly one command, and both at() and std::get throw
    // if there is none or if it is not a quad, so a wrong drawing fails the test rather than being
    // misread.
    DrawQuad drawn(Node* node) {
        const DrawList list = drawnBy(node);
        EXPECT_EQ(list.commands.size(), 1u);
        return std::get<DrawQuad>(list.commands.at(0));
    }

    FixtureAssets assets;
    std::vector<std::string> events; // "<frame> <type> <animation> <loops>"
};

} // namespace

// Each case drives the hero (walk1 loops in 0.5 s, die1 plays once in 1.0 s, jump1 once in
// 0.25 s) and lists the events it must send, with the frame each arrives on.
TEST_F(SkeletonTest, EventTable) {
    // currentAfter is the name still playing once drive has returned, or empty when the track is
    // free.
    struct Case {
        const char* name;
        std::function<void(SkeletonTest&, SkeletonAnimation*)> drive;
        std::vector<std::string> events;
        std::string currentAfter;
    };
    // At 1/60 s a frame, die1 takes 60 frames, a loop of walk1 30 and jump1 15. Replacing walk1 by
    // jump1 in frame 10 therefore puts the end of jump1 at 25. The number at the end of each event
    // counts the plays completed, so an animation replaced in its first play ends with 0.
    const Case cases[] = {
        {"a non-looping animation completes and ends when it has played",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "die1", false);
             t.runFrames(90);
         },
         {"0 start die1 0", "60 complete die1 1", "60 end die1 1"},
         ""},
        {"replacing an animation ends it, then starts the new one",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "walk1", true);
             t.runFrames(10);
             s->setAnimation(0, "jump1", false);
             t.runFrames(30);
         },
         {"0 start walk1 0", "10 end walk1 0", "10 start jump1 0", "25 complete jump1 1", "25 end jump1 1"},
         ""},
        {"replacing a non-looping animation before it finishes ends it once",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "die1", false);
             t.runFrames(20);
             s->setAnimation(0, "walk1", true);
             t.runFrames(70);
         },
         {"0 start die1 0", "20 end die1 0", "20 start walk1 0", "50 complete walk1 1",
          "80 complete walk1 2"},
         "walk1"},
        {"a looping animation completes every loop and never ends by itself",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "walk1", true);
             t.runFrames(100);
         },
         {"0 start walk1 0", "30 complete walk1 1", "60 complete walk1 2", "90 complete walk1 3"},
         "walk1"},
        {"time scale 0 freezes the animation until it is set back",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "die1", false);
             t.runFrames(30);
             // 30 frames are played, 200 pass frozen, and the 30 still missing bring the end to
             // frame 260.
             s->setTimeScale(0);
             t.runFrames(200);
             s->setTimeScale(1);
             t.runFrames(40);
         },
         {"0 start die1 0", "260 complete die1 1", "260 end die1 1"},
         ""},
        {"time scale 0.5 plays at half speed",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setTimeScale(0.5f);
             s->setAnimation(0, "die1", false);
             t.runFrames(130);
         },
         {"0 start die1 0", "120 complete die1 1", "120 end die1 1"},
         ""},
        {"the director's pause freezes it",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "jump1", false);
             t.runFrames(5);
             // The frame counter goes on during the director's pause: 5 played, 50 paused and 10
             // more make 65.
             Director::getInstance()->pause();
             t.runFrames(50);
             Director::getInstance()->resume();
             t.runFrames(20);
         },
         {"0 start jump1 0", "65 complete jump1 1", "65 end jump1 1"},
         ""},
        {"an unknown name plays nothing and leaves the track alone",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "walk1", true);
             t.runFrames(5);
             // The refused call must send no event and leave walk1 playing. 10 frames are too few
             // for walk1's first complete event, so the start is the only entry.
             EXPECT_FALSE(s->setAnimation(0, "walk9", true));
             t.runFrames(5);
         },
         {"0 start walk1 0"},
         "walk1"},
        {"setting an animation from the end event follows on in order",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             // Replaces makeHero's listener and leaves out the loop count. The new animation is
             // set while jump1 is still being ended, so its start must come after that end in the
             // same frame, and finishing jump1 must not clear the track it has just been given.
             s->setAnimationListener([&t, inner = s](SkeletonAnimation*, const SkeletonEvent& e) {
                 t.events.push_back(std::to_string(t.frame()) + " " + typeName(e.type) + " " + e.animation);
                 if (e.type == SkeletonEventType::End && e.animation == "jump1")
                     inner->setAnimation(0, "walk1", true);
             });
             s->setAnimation(0, "jump1", false);
             t.runFrames(20);
         },
         {"0 start jump1", "15 complete jump1", "15 end jump1", "15 start walk1"},
         "walk1"},
        {"clearing the track ends the animation",
         [](SkeletonTest& t, SkeletonAnimation* s) {
             s->setAnimation(0, "walk1", true);
             t.runFrames(40);
             // Clearing in frame 40 sends an end with one loop completed, the one from frame 30.
             s->clearTrack();
             t.runFrames(40);
         },
         {"0 start walk1 0", "30 complete walk1 1", "40 end walk1 1"},
         ""},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and is shared by all rows.
        events.clear();
        SkeletonAnimation* hero = makeHero();
        // Set after the figure is made, so its events are counted from frame 0.
        startFrame = Director::getInstance()->getTotalFrames();
        c.drive(*this, hero);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(hero->getCurrentAnimationName(), c.currentAfter) << c.name;
        hero->removeFromParent();
    }
}

namespace {

// A node whose per-frame update calls the hook with the frame.
class EveryFrame : public Node {
public:
    // The update is scheduled at creation, so a node's place in the frame depends on when it was
    // made and not on when it joins the scene. The tests below use this to run a hook ahead of or
    // behind a figure.
    static EveryFrame* create(std::function<void()> hook) {
        auto* n = createWith(new EveryFrame());
        n->hook_ = std::move(hook);
        n->scheduleUpdate();
        return n;
    }
    void update(float) override { hook_(); }

private:
    std::function<void()> hook_;
};

// An animation of 0.6 s that shows four pictures, each for 0.15 s.
SkeletonAnimationData fourPictures(const char* name) {
    SkeletonAnimationData animation;
    animation.name = name;
    animation.duration = 0.6f;
    for (float start : {0.0f, 0.15f, 0.3f, 0.45f})
        animation.frames.emplace_back(start, SpriteFrame{});
    return animation;
}

} // namespace

// A figure with nothing to play, or frozen, is not stepped; set playing by another node's update,
// it takes its first step in that frame when that update runs before the figure's (it was made
// first), else in the next frame. die1 plays once in 1.0 s.
TEST_F(SkeletonTest, AFigureSetPlayingByAnUpdateStepsInThatFrameWhenTheUpdateRunsFirst) {
    struct Case {
        const char* name;
        bool setterFirst;
        std::function<void(SkeletonTest&, SkeletonAnimation*)> onFrame;
        std::vector<std::string> events;
    };
    // Started in frame 5 from ahead, die1 takes its 60 steps in frames 5 to 64; from behind, in 6
    // to 65. Frozen from ahead, it steps in frames 1 to 10 and, thawed in 111, takes the other 50
    // in 111 to 160. From behind, the same steps fall in 2 to 11 and 112 to 161.
    const Case cases[] = {
        {"started ahead of the figure",
         true,
         [](SkeletonTest& t, SkeletonAnimation* s) {
             if (t.frame() == 5)
                 s->setAnimation(0, "die1", false);
         },
         {"5 start die1 0", "64 complete die1 1", "64 end die1 1"}},
        {"started behind the figure",
         false,
         [](SkeletonTest& t, SkeletonAnimation* s) {
             if (t.frame() == 5)
                 s->setAnimation(0, "die1", false);
         },
         {"5 start die1 0", "65 complete die1 1", "65 end die1 1"}},
        {"started again from its end event, ahead",
         true,
         [](SkeletonTest& t, SkeletonAnimation* s) {
             if (t.frame() == 1 || (t.frame() == 70 && s->getCurrentAnimationName().empty()))
                 s->setAnimation(0, "jump1", false);
         },
         {"1 start jump1 0", "15 complete jump1 1", "15 end jump1 1", "70 start jump1 0",
          "84 complete jump1 1", "84 end jump1 1"}},
        {"frozen and thawed ahead of the figure",
         true,
         [](SkeletonTest& t, SkeletonAnimation* s) {
             if (t.frame() == 1)
                 s->setAnimation(0, "die1", false);
             if (t.frame() == 11)
                 s->setTimeScale(0);
             if (t.frame() == 111)
                 s->setTimeScale(1);
         },
         {"1 start die1 0", "160 complete die1 1", "160 end die1 1"}},
        {"frozen and thawed behind the figure",
         false,
         [](SkeletonTest& t, SkeletonAnimation* s) {
             if (t.frame() == 1)
                 s->setAnimation(0, "die1", false);
             if (t.frame() == 11)
                 s->setTimeScale(0);
             if (t.frame() == 111)
                 s->setTimeScale(1);
         },
         {"1 start die1 0", "161 complete die1 1", "161 end die1 1"}},
    };
    for (const Case& c : cases) {
        events.clear();
        SkeletonAnimation* hero = nullptr;
        // hero is captured by reference, because the setter may be made before the figure exists.
        // It is filled in before the first frame runs.
        const auto hook = [this, &c, &hero] { c.onFrame(*this, hero); };
        // Made here, the setter is scheduled ahead of the figure, although it joins the scene
        // after it in both cases.
        EveryFrame* setter = c.setterFirst ? EveryFrame::create(hook) : nullptr;
        hero = makeHero();
        if (!setter)
            setter = EveryFrame::create(hook);
        scene->addChild(setter);
        startFrame = Director::getInstance()->getTotalFrames();
        runFrames(200);
        EXPECT_EQ(events, c.events) << c.name;
        // Both nodes go, so the next row starts without an old figure sending events or an old
        // setter acting on it.
        hero->removeFromParent();
        setter->removeFromParent();
    }
}

// Frame by frame over several loops, a figure shows exactly the picture and the pose its data give
// at its own time: what is held skips work, never a change, also on the frames just before a held
// span ends or the animation loops.
TEST_F(SkeletonTest, HeldPicturesAndPosesChangeOnTheFrameTheTimeReachesThem) {
    auto data = std::make_shared<SkeletonData>();
    SkeletonAnimationData blink = fourPictures("blink");
    // In frames, y stands still for 12, rises for 12 and stands still for 12, while the pictures
    // change every 9. The two kinds of held span thus end at different times, and one must not
    // stretch the other.
    blink.y.keys = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 3.0f}, {0.6f, 3.0f}}; // held, moving, held
    data->animations.emplace("blink", blink);
    SkeletonAnimation* figure = SkeletonAnimation::createWithData(data);
    scene->addChild(figure);
    ASSERT_TRUE(figure->setAnimation(0, "blink", true));
    // emplace has copied blink, so the expected values are taken from the copy the figure really
    // plays.
    const SkeletonAnimationData& played = data->animations.at("blink");
    // 200 frames are about five and a half loops of 36, enough to cross the loop's end several
    // times.
    for (int f = 0; f < 200; ++f) {
        runFrames(1);
        const float t = figure->getAnimationTime();
        // A new span each time, so the expected picture and pose carry nothing over from the frame
        // before.
        HeldSpan span;
        // Exact equality is right here, since both sides are worked out from the same data at the
        // same time.
        EXPECT_EQ(figure->getShownPicture(), played.pictureAt(t, span)) << "frame " << f;
        EXPECT_EQ(figure->getPose().position.y, played.poseAt(t, span).position.y) << "frame " << f;
    }
}

// The pose and picture are worked out only when asked for: a figure asked once, after any run of
// frames, a change of animation or an emptied track, shows what one asked every frame shows.
TEST_F(SkeletonTest, AFigureAskedRarelyShowsWhatOneAskedEveryFrameShows) {
    auto data = std::make_shared<SkeletonData>();
    SkeletonAnimationData bob = fourPictures("bob");
    bob.y.keys = {{0.0f, 0.0f}, {0.15f, 1.5f}, {0.3f, 0.0f}, {0.45f, 1.5f}, {0.6f, 0.0f}};
    // Copied once bob has its keys, so fall shares its pictures and y movement but is shorter and
    // also turns.
    SkeletonAnimationData fall = bob;
    fall.name = "fall";
    fall.duration = 0.5f;
    fall.rotation.keys = {{0.0f, 0.0f}, {0.5f, 90.0f}};
    data->animations.emplace("bob", bob);
    data->animations.emplace("fall", fall);
    SkeletonAnimation* watched = SkeletonAnimation::createWithData(data);
    SkeletonAnimation* rare = SkeletonAnimation::createWithData(data);
    scene->addChild(watched);
    scene->addChild(rare);
    // Reads only the watched figure, which makes it work out its pose in each frame. The rare one
    // is read nowhere but in same().
    const auto frames = [&](int count) {
        for (int f = 0; f < count; ++f) {
            runFrames(1);
            (void)watched->getPose();
            (void)watched->getShownPicture();
        }
    };
    // Both show what the animation's data give at their time.
    const auto same = [&](const char* when, const char* shows) {
        const SkeletonAnimationData& played = data->animations.at(shows);
        const float t = watched->getAnimationTime();
        HeldSpan span;
        EXPECT_EQ(rare->getAnimationTime(), t) << when;
        EXPECT_EQ(watched->getShownPicture(), played.pictureAt(t, span)) << when;
        EXPECT_EQ(rare->getShownPicture(), played.pictureAt(t, span)) << when;
        const SkeletonPose pose = played.poseAt(t, span);
        for (SkeletonAnimation* figure : {watched, rare}) {
            EXPECT_EQ(figure->getPose().position.y, pose.position.y) << when;
            EXPECT_EQ(figure->getPose().rotation, pose.rotation) << when;
        }
    };
    // Makes the same change to both figures between two frames, so their times have to stay equal.
    const auto both = [&](const std::function<void(SkeletonAnimation*)>& change) {
        change(watched);
        change(rare);
    };
    both([](SkeletonAnimation* s) { s->setAnimation(0, "bob", true); });
    // 100 frames are two loops of 36 and 28 frames more, about 0.467 s. That lies between the keys
    // at 0.45 and 0.6, so the pose has to be interpolated.
    frames(100); // past several loops, between two keys
    same("after 100 frames of a loop", "bob");
    // Seven more frames bring the loop to frame 35, which the rare figure is not asked about
    // before the track is emptied. It must then show the pose of frame 35, not the one of frame 28
    // it was last asked for.
    frames(7);
    both([](SkeletonAnimation* s) { s->clearTrack(); });
    frames(20);
    same("an emptied track keeps the pose of its time", "bob");
    both([](SkeletonAnimation* s) { s->setAnimation(0, "bob", true); });
    frames(4);
    // The rare figure was not read during these four frames of bob, so nothing worked out for the
    // earlier animation may show through once fall is set.
    both([](SkeletonAnimation* s) { s->setAnimation(0, "fall", false); });
    frames(2);
    same("just after an animation set over another", "fall");
    frames(10);
    same("halfway through an animation set over another", "fall");
    // fall lasts 30 frames and 12 have passed, so it ends well within these 40 and the last pose
    // is the one left standing.
    frames(40);
    same("a finished animation keeps its last pose", "fall");
    // A fixed number, so this check does not lean on poseAt, which gives the expected values
    // elsewhere.
    EXPECT_EQ(rare->getPose().rotation, 90.0f);
}

// A figure far from its loop's end sleeps in the scheduler; read by an update ahead of it or behind
// it in the frame's order, slowed, paused and resumed meanwhile, left unread for a while and
// cleaned up then, its time is at every frame the one a figure stepped every frame has: the
// same sums, frame by frame.
TEST_F(SkeletonTest, ASleepingFigureKeepsTheTimeOfOneSteppedEveryFrame) {
    auto data = std::make_shared<SkeletonData>();
    SkeletonAnimationData walk;
    walk.name = "walk";
    walk.duration = 0.6f;
    walk.y.keys = {{0.0f, 0.0f}, {0.3f, 1.5f}, {0.6f, 0.0f}};
    data->animations.emplace("walk", walk);
    // Declared before the hooks that capture it by reference: the one running ahead has to be made
    // before the figure is.
    SkeletonAnimation* figure = nullptr;
    std::vector<float> seenAhead, seenBehind;
    const auto changeAhead = [&](int f) {
        if (f == 50)
            figure->setTimeScale(0.5f);
        if (f == 130)
            figure->setTimeScale(1);
    };
    // Runs after the figure's own update, so the pause set in frame 80 first costs it frame 81,
    // and the resume in frame 90 first gives it frame 91.
    const auto changeBehind = [&](int f) {
        if (f == 80)
            figure->pause();
        if (f == 90)
            figure->resume();
    };
    // Unread from frame 150, the figure is cleaned up in frame 170 after its own update (its
    // schedules end, and its time with them) and read again from then on.
    const auto read = [&](int f) {
        return f < 150 || f >= 170 ? figure->getAnimationTime() : std::numeric_limits<float>::quiet_NaN();
    };
    // Counted up by the hook ahead, which runs first in a frame; the hook behind then sees the
    // same number.
    int f = 0;
    EveryFrame* ahead = EveryFrame::create([&] {
        ++f;
        // The scale is changed before the time is read, so time already passed must keep the old
        // scale. A sleeping figure has to settle its skipped frames before it takes the new one.
        changeAhead(f);
        seenAhead.push_back(read(f));
    });
    scene->addChild(ahead);
    figure = SkeletonAnimation::createWithData(data);
    scene->addChild(figure);
    EveryFrame* behind = EveryFrame::create([&] {
        if (f == 170)
            figure->cleanup();
        seenBehind.push_back(read(f));
        changeBehind(f);
    });
    scene->addChild(behind);
    ASSERT_TRUE(figure->setAnimation(0, "walk", true));
    constexpr int kFrames = 200;
    runFrames(kFrames);
    // The loop below indexes both lists by frame, so their lengths must be right first.
    ASSERT_EQ(seenAhead.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(seenBehind.size(), static_cast<std::size_t>(kFrames));
    // The figure stepped every frame, worked out here.
    const auto dt = static_cast<double>(static_cast<float>(Director::getInstance()->getAnimationInterval()));
    double time = 0;
    float scale = 1;
    bool paused = false;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // The steps of this loop follow the order within a real frame: the changes and read from
        // ahead, the figure's step, the read from behind, and the changes from behind.
        if (frame == 50 || frame == 130)
            scale = frame == 50 ? 0.5f : 1.0f;
        const float readAhead = seenAhead[static_cast<std::size_t>(frame - 1)];
        // NaN equals nothing, not even itself, so the unread frames have to be left out.
        if (!std::isnan(readAhead)) {
            EXPECT_EQ(readAhead, static_cast<float>(time)) << "frame " << frame;
        }
        if (!paused) {
            time += dt * scale;
            // The end counts as reached up to 0.0001 s early, so a sum of 36 steps that falls a
            // hair short of 0.6 still loops in frame 36. Taking off the whole loop would then give
            // a tiny negative time, which max turns into 0.
            if (time + 1e-4 >= 0.6f) {
                const double whole = std::floor((time + 1e-4) / static_cast<double>(0.6f));
                time = std::max(0.0, time - whole * static_cast<double>(0.6f));
            }
        }
        const float readBehind = seenBehind[static_cast<std::size_t>(frame - 1)];
        if (!std::isnan(readBehind)) {
            EXPECT_EQ(readBehind, static_cast<float>(time)) << "frame " << frame;
        }
        // Frames 80 and 170 stop the clock and 90 starts it again. The cleanup in 170 ends the
        // figure's updates for good, so the time stays where that frame's step left it.
        if (frame == 80 || frame == 90 || frame == 170)
            paused = frame != 90;
    }
    // The hooks refer to local variables of this test, so their nodes must leave the scene before
    // it returns.
    ahead->removeFromParent();
    behind->removeFromParent();
}

TEST_F(SkeletonTest, AnUnknownAnimationIsOneLogLineNamingTheFile) {
    SkeletonAnimation* hero = makeHero();
    // Started after the figure is made, so the count covers the failed call alone.
    LogCapture log;
    hero->setAnimation(0, "standby7", false);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(kHeroJson), std::string::npos);
    EXPECT_NE(log.lines[0].find("standby7"), std::string::npos);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkeletonTest, DrawsTheAtlasPictureOnItsAnchorWithTheKeyedPose) {
    SkeletonAnimation* hero = makeHero();
    hero->setPosition(100, 200);
    // Before any animation: the setup picture, its bottom centre on the node's origin.
    DrawQuad setup = drawn(hero);
    EXPECT_EQ(setup.texture, "skeleton/hero/hero.png");
    EXPECT_EQ(setup.source, Rect(0, 0, 32, 32));
    // The picture is 32 wide and stands with its bottom centre on x 100, so its left edge lies at
    // 100 - 16 = 84.
    EXPECT_NEAR(setup.transform.apply({0, 0}).x, 84, 1e-3f);
    EXPECT_NEAR(setup.transform.apply({0, 0}).y, 200, 1e-3f);

    hero->setAnimation(0, "walk1", true);
    EXPECT_EQ(drawn(hero).source, Rect(32, 0, 32, 32)); // walk_0 at once
    runFrames(15);                                      // 0.25 s: walk_1, lifted by 4
    DrawQuad step = drawn(hero);
    EXPECT_EQ(step.source, Rect(0, 32, 32, 32));
    EXPECT_NEAR(step.transform.apply({0, 0}).y, 204, 1e-3f);

    hero->setAnimation(0, "die1", false);
    runFrames(30); // halfway: turned 45 degrees clockwise, half faded
    EXPECT_NEAR(hero->getPose().rotation, 45, 1e-3f);
    // Half of 255 is 127.5, so the alpha has to be rounded up, not cut off.
    EXPECT_EQ(drawn(hero).color.a, 128);
    // With the 30 frames before, 70 have passed and die1 took 60. The track is empty by now, yet
    // the figure is still drawn in its final pose.
    runFrames(40); // finished: the last pose stays
    EXPECT_EQ(hero->getCurrentAnimationName(), "");
    EXPECT_NEAR(hero->getPose().rotation, 90, 1e-3f);
    EXPECT_EQ(drawn(hero).source, Rect(32, 32, 32, 32));
}

TEST_F(SkeletonTest, NegativeScaleXMirrorsTheFigure) {
    SkeletonAnimation* hero = makeHero();
    hero->setPosition(100, 0);
    hero->setAnimation(0, "jump1", false);
    // 15 frames are the whole of jump1, so the figure stands in its last pose and does not move
    // between the checks.
    runFrames(15); // x keyed to 10 with scale x 2
    hero->setScaleX(-1);
    DrawQuad mirrored = drawn(hero);
    // Unmirrored the picture's left edge would sit at 100 + 10 - 2 * 16 = 78; mirrored at 100 - 10 + 32.
    EXPECT_NEAR(mirrored.transform.apply({0, 0}).x, 122, 1e-3f);
    // The right edge would sit unmirrored at 100 + 10 + 32 = 142. Mirrored about x 100, it lands
    // at 58, left of the other edge.
    EXPECT_NEAR(mirrored.transform.apply({32, 0}).x, 58, 1e-3f);
    // Turning it back shows that the node's scale is applied when drawing and leaves the keyed
    // pose as it was.
    hero->setScaleX(1);
    EXPECT_NEAR(drawn(hero).transform.apply({0, 0}).x, 78, 1e-3f);
}

TEST_F(SkeletonTest, MissingFilesAreLoggedOnceAndGiveAFigureThatDoesNothing) {
    // Failed loads are remembered along with good ones, so an earlier attempt could already have
    // used up the single log line expected here.
    forgetSkeletonData();
    LogCapture log;
    SkeletonAnimation* a =
        SkeletonAnimation::createWithJsonFile("spine/nobody/skeleton.json", "spine/nobody/nobody.atlas");
    SkeletonAnimation* b =
        SkeletonAnimation::createWithJsonFile("spine/nobody/skeleton.json", "spine/nobody/nobody.atlas");
    // A failed load still gives a node, which can be added, told to play and run like any other;
    // isLoaded tells the difference.
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isLoaded());
    EXPECT_FALSE(b->isLoaded());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("spine/nobody/nobody.atlas: missing file"), std::string::npos);
    scene->addChild(a);
    EXPECT_FALSE(a->setAnimation(0, "walk1", true));
    runFrames(5);
    // Visited directly, because drawn() insists on exactly one command and here there must be
    // none.
    DrawList list;
    a->visit(list, AffineTransform::identity(), 255);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(SkeletonTest, CreatingTheSameFigureTwiceSharesItsData) {
    SkeletonAnimation* a = SkeletonAnimation::createWithJsonFile(kHeroJson, kHeroAtlas);
    SkeletonAnimation* b = SkeletonAnimation::createWithJsonFile(kHeroJson, kHeroAtlas);
    // Two figures without data could compare equal as well, so the load is checked first.
    ASSERT_TRUE(a->isLoaded());
    EXPECT_EQ(a->getData(), b->getData());
}

// The loader is given the JSON text and an atlas built in memory, so no files are read and the
// paths serve only to name things.
TEST(SkeletonLoaderTest, MalformedSkeletonsAreRefusedWithTheFault) {
    SpriteSheet atlas;
    atlas.texture = "spine/t/t.png";
    // The one picture the animations may use. A frame asking for "b" must be refused with the
    // atlas's path in the message.
    atlas.frames.push_back({"a", SpriteFrame{"spine/t/t.png", {0, 0, 4, 4}, false, {}, {4, 4}}});
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Frames and keys are numbered from 0 in the messages. Unknown names are errors rather than
    // skipped, so a misspelt property cannot quietly do nothing. 1e300 can be read but exceeds the
    // loader's range, while 1e400 is more than a double can hold and already fails in reading.
    const Case cases[] = {
        {"empty", "", "empty or missing file"},
        {"bad syntax", "{\n  \"animations\": {,}\n}", "spine/t/skeleton.json:2:"},
        {"not an object", "[1, 2]", "must be an object, not array"},
        {"no animations", "{}", "missing key 'animations'"},
        {"no animation in it", R"({"animations": {}})", "at least one animation"},
        {"unknown top-level key", R"({"animatons": {}})", "unknown key 'animatons'"},
        {"bad anchor", R"({"anchor": [0.5], "animations": {"a": {"duration": 1}}})",
         "'anchor' must be an array of two"},
        {"animation not an object", R"({"animations": {"walk": 3}})", "animation 'walk': must be an object"},
        {"no duration", R"({"animations": {"walk": {}}})", "animation 'walk': missing key 'duration'"},
        {"duration a string", R"({"animations": {"walk": {"duration": "1"}}})",
         "'duration' must be a number"},
        {"zero duration", R"({"animations": {"walk": {"duration": 0}}})",
         "duration must be at least 0.001 s"},
        {"frames not an array", R"({"animations": {"walk": {"duration": 1, "frames": {}}}})",
         "'frames' must be an array"},
        {"first frame late",
         R"({"animations": {"w": {"duration": 1, "frames": [{"time": 0.5, "picture": "a"}]}}})",
         "frame 0: the first frame must start at time 0"},
        {"frame without picture", R"({"animations": {"w": {"duration": 1, "frames": [{"time": 0}]}}})",
         "frame 0: missing key 'picture'"},
        {"picture not in the atlas",
         R"({"animations": {"w": {"duration": 1, "frames": [{"time": 0, "picture": "b"}]}}})",
         "picture 'b' is not in spine/t/t.atlas"},
        {"frames out of order",
         R"({"animations": {"w": {"duration": 1, "frames": [{"time": 0, "picture": "a"}, {"time": 0, "picture": "a"}]}}})",
         "frame 1: times must go up"},
        {"key after the end", R"({"animations": {"w": {"duration": 1, "keys": [{"time": 2, "x": 1}]}}})",
         "key 0: time 2.000000 lies outside"},
        {"misspelt key property",
         R"({"animations": {"w": {"duration": 1, "keys": [{"time": 0, "rotaton": 1}]}}})",
         "key 0: unknown key 'rotaton'"},
        {"opacity too high",
         R"({"animations": {"w": {"duration": 1, "keys": [{"time": 0, "opacity": 300}]}}})",
         "opacity must lie in 0 .. 255"},
        {"huge number", R"({"animations": {"w": {"duration": 1, "keys": [{"time": 0, "x": 1e300}]}}})",
         "'x' must be a number within +-1e9"},
        {"number past a double", R"({"animations": {"w": {"duration": 1e400}}})",
         "a number is too big to read"},
    };
    for (const Case& c : cases) {
        // The error must begin from the skeleton's path even when the fault is a picture missing
        // from the atlas, so both paths are passed.
        LoadResult<SkeletonData> result =
            loadSkeletonData(c.json, "spine/t/skeleton.json", atlas, "spine/t/t.atlas");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find("spine/t/skeleton.json"), std::string::npos)
            << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.name << ": " << result.error;
    }
}
