// The desktop host's share: after a three-star win, "callWeiXin" writes a card (the won screen
// with a band naming the level and showing its stars) into the pictures folder, logs its path and
// reports the share from a thread of its own, which the game takes over on its main thread. The
// pictures folder is always a temporary one.

#include "apps/cagebreak/ShareCard.h"
#include "SdlTestSupport.h"
#include "apps/cagebreak/DesktopHost.h"
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/levelcheck/Solution.h"
#include "backends/sdl/Screenshot.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"
#include "game/screens/GameBalanceLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kLevel = 2; // its recorded solution wins with three stars

// Sets an environment variable (or unsets it, with no value) while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The engine's log lines while it lives, each with the thread that wrote it.
class ThreadLog {
public:
    ThreadLog()
        : previous_(engine::setLogSink([this](const std::string& line) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.push_back({line, std::this_thread::get_id()});
          })) {}
    ~ThreadLog() { engine::setLogSink(std::move(previous_)); }
    ThreadLog(const ThreadLog&) = delete;
    ThreadLog& operator=(const ThreadLog&) = delete;

    // The lines that contain `part`, with their threads.
    std::vector<std::pair<std::string, std::thread::id>> with(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::pair<std::string, std::thread::id>> found;
        for (const auto& entry : lines_)
            if (entry.first.find(part) != std::string::npos)
                found.push_back(entry);
        return found;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> lines_;
    engine::LogSink previous_;
};

bool isStarYellow(const std::array<int, 3>& c) {
    return c[0] > 200 && c[1] > 150 && c[2] < 120;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files.push_back(entry.path());
    return files;
}

// The card's time stamp for the game's clock at `now`.
std::string stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

class ShareCard : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        winLevel();
    }
    void TearDown() override { engine::Host::setInstance(nullptr); }

    // Plays the level's recorded solution to its win and lets the stars come out.
    void winLevel() {
        std::ifstream in(std::string(CAGEBREAK_ASSETS) + "/solutions/level" + std::to_string(kLevel) +
                         ".txt");
        std::stringstream text;
        text << in.rdbuf();
        Solution solution;
        std::string error;
        ASSERT_TRUE(parseSolution(text.str(), solution, error)) << error;
        ASSERT_TRUE(gotoLevel(game, kLevel, error)) << error;
        ASSERT_TRUE(game.until([] { return runningBattle()->introDone; }, 20));
        for (const SolutionStep& step : solution.win.steps) {
            if (step.path.empty()) {
                game.wait(step.waitSeconds);
                continue;
            }
            ASSERT_TRUE(dragCells(game, step.path, error)) << error;
            ASSERT_TRUE(game.until(battleIdle, 90));
            game.frames(1);
        }
        ASSERT_TRUE(game.until([] { return runningBattle()->winShown; }, 10));
        game.wait(3);
        ASSERT_EQ(runningBattle()->mapInfo->starNum, 3);
    }

    // Shares the won level as its share button does, then lets the host's report thread end
    // (the host waits for it when it goes): the report is then queued, not yet taken.
    void shareWithDesktopHost() {
        DesktopHost host;
        engine::Host::setInstance(&host);
        AndroidCallBack::getInstance()->callWeiXin(kLevel - 1);
        engine::Host::setInstance(nullptr);
    }

    Harness game{{CAGEBREAK_ASSETS, ""}};
};

TEST_F(ShareCard, TheCardIsTheWonScreenWithABandOfTheLevelAndItsStarsAndTheReportArrivesOnTheMainThread) {
    TempFolder dir("cagebreak-share-card");
    ScopedEnv pictures("XDG_PICTURES_DIR", dir.file("pictures"));
    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(dir.file("screen.png"), error)) << error;
    ThreadLog log;
    shareWithDesktopHost();

    const auto cards = filesIn(dir.path() / "pictures");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].filename().string().rfind("cagebreak-level2-3stars-", 0), 0u) << cards[0];
    EXPECT_EQ(log.with("host: share card written to " + cards[0].string()).size(), 1u);

    // The report has come from the host's thread, but nothing is taken before the main thread runs.
    EXPECT_EQ(InfoVector::getInstance()->getWeiXinShare(kLevel - 1), 0);
    EXPECT_TRUE(log.with("走到JNI了").empty());
    game.frames(1);
    EXPECT_EQ(InfoVector::getInstance()->getWeiXinShare(kLevel - 1), 1);
    const auto taken = log.with("走到JNI了-------->m_type:2");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].second, std::this_thread::get_id());
    const auto rewarded = log.with("Android成功分享到微信......");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0].second, std::this_thread::get_id());

    // The screen as shown, 960 x 540, then a band of a sixth of its height.
    const Picture card = loadPicture(cards[0].string()), screen = loadPicture(dir.file("screen.png"));
    ASSERT_TRUE(card.surface && screen.surface) << IMG_GetError();
    ASSERT_EQ(card.surface->w, 960);
    ASSERT_EQ(card.surface->h, 540 + 90);
    int differing = 0;
    for (int y = 0; y < 540; y += 2)
        for (int x = 0; x < 960; x += 2) {
            const auto a = card.pixel(x, y), b = screen.pixel(x, y);
            differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
        }
    EXPECT_LT(differing, 960 * 540 / 4 / 100) << "the card's top is not the won screen";
    // The band: three lit stars where the card's drawing puts them, light lettering on the
    // left, and plain band (no star) in the middle.
    const ::ShareCard layout = composeShareCard(kLevel, 3);
    ASSERT_EQ(layout.bandHeight, 90);
    int stars = 0;
    for (const engine::DrawCommand& command : layout.list.commands) {
        const auto* quad = std::get_if<engine::DrawQuad>(&command);
        if (!quad || quad->texture != "Image/ov_star.png" || quad->transform.ty >= 90)
            continue; // the win screen's own stars stand above the band
        const engine::Vec2 centre = quad->transform.apply({quad->size.width / 2, quad->size.height / 2});
        // The card's design area is its picture, pixel for pixel, with y up.
        EXPECT_TRUE(isStarYellow(card.pixel(static_cast<int>(centre.x), 630 - static_cast<int>(centre.y))))
            << "star at " << centre.x << "," << centre.y;
        ++stars;
    }
    EXPECT_EQ(stars, 3);
    EXPECT_FALSE(isStarYellow(card.pixel(480, 540 + 45)));
    int light = 0;
    for (int y = 540 + 10; y < 630; ++y)
        for (int x = 20; x < 200; ++x) {
            const auto c = card.pixel(x, y);
            light += c[0] + c[1] + c[2] > 600;
        }
    EXPECT_GT(light, 200) << "no lettering in the band";
}

TEST_F(ShareCard, TheBandNamesTheLevelAndLightsAsManyStarsAsWonAtTheShownSize) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    const engine::Size before = view->getFrameSize();
    view->setFrameSize({1280, 1024}); // a full screen of another shape than the design area
    const ::ShareCard card = composeShareCard(12, 1);
    view->setFrameSize(before);
    EXPECT_EQ(card.width, 1280);
    EXPECT_EQ(card.bandHeight, 171);
    EXPECT_EQ(card.height, 1024 + 171);
    EXPECT_EQ(card.design.width, 960);
    EXPECT_NEAR(card.design.height, 540 + 540.0 * 171 / 1024, 1e-3); // the screen is not squeezed
    std::vector<std::string> texts;
    int lit = 0, unlit = 0;
    for (const engine::DrawCommand& command : card.list.commands) {
        if (const auto* text = std::get_if<engine::DrawText>(&command))
            texts.push_back(text->text);
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command)) {
            lit += quad->texture == "Image/ov_star.png" && quad->transform.ty < 90;
            unlit += quad->texture == "Image/ov_star_empty.png" && quad->transform.ty < 90;
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LEVEL 12"), texts.end());
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(unlit, 2);
}

TEST_F(ShareCard, WithoutAPicturesFolderSetTheCardGoesUnderHome) {
    TempFolder dir("cagebreak-share-home");
    ScopedEnv home("HOME", dir.path().string());
    ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(DesktopHost::picturesFolder(), dir.file("Pictures/Cagebreak"));
    shareWithDesktopHost();
    EXPECT_EQ(filesIn(dir.path() / "Pictures" / "Cagebreak").size(), 1u);
    game.frames(1);
    EXPECT_EQ(InfoVector::getInstance()->getWeiXinShare(kLevel - 1), 1);
}

TEST_F(ShareCard, AnUnwritableFolderIsOneLineAndAFailedShareThatChangesNothing) {
    TempFolder dir("cagebreak-share-fail");
    std::ofstream(dir.file("taken")) << "a file where the folder should be";
    ScopedEnv pictures("XDG_PICTURES_DIR", dir.file("taken/cards"));
    const int coins = InfoVector::getInstance()->getPlayerMoney();
    ThreadLog log;
    shareWithDesktopHost();
    game.frames(1);
    const auto failures = log.with("host: cannot");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].first.find(dir.file("taken/cards")), std::string::npos) << failures[0].first;
    EXPECT_TRUE(log.with("share card written").empty());
    EXPECT_EQ(log.with("走到JNI了-------->m_type:-1").size(), 1u) << "the failure is reported to the game";
    EXPECT_EQ(InfoVector::getInstance()->getWeiXinShare(kLevel - 1), 0);
    EXPECT_EQ(InfoVector::getInstance()->getPlayerMoney(), coins);
    EXPECT_EQ(filesIn(dir.path()).size(), 1u) << "nothing was written";
}

TEST_F(ShareCard, ACardThatCannotBeWrittenIsOneLineAndAFailedShare) {
    TempFolder dir("cagebreak-share-unwritable");
    ScopedEnv pictures("XDG_PICTURES_DIR", dir.path().string());
    // The card is named by the game's clock and written whole under a name of its own first: a
    // folder already standing under that name keeps the card from being written.
    const std::time_t now = 1780000000;
    game.setClock(now);
    const std::string card = dir.file("cagebreak-level2-3stars-" + stamp(now) + ".png");
    const std::string partial = card + ".partial-" + std::to_string(::getpid());
    std::filesystem::create_directory(partial);
    ThreadLog log;
    shareWithDesktopHost();
    game.frames(1);
    const auto failures = log.with("host: cannot write the share card " + card);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(log.with("host: ").size(), 1u) << "one line, nothing else";
    EXPECT_EQ(log.with("走到JNI了-------->m_type:-1").size(), 1u);
    EXPECT_EQ(InfoVector::getInstance()->getWeiXinShare(kLevel - 1), 0);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::filesystem::path>{partial}) << "no card, whole or part";
}

TEST_F(ShareCard, TwoSharesInTheSameSecondMakeTwoCards) {
    TempFolder dir("cagebreak-share-twice");
    ScopedEnv pictures("XDG_PICTURES_DIR", dir.path().string());
    const std::time_t now = 1780000000;
    game.setClock(now);
    shareWithDesktopHost();
    shareWithDesktopHost();
    const std::string base = dir.file("cagebreak-level2-3stars-" + stamp(now));
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
    EXPECT_TRUE(loadPicture(base + ".png").surface);
    EXPECT_TRUE(loadPicture(base + "-2.png").surface) << "the second card has a name of its own";
}

} // namespace
