/*
 * Sets up what the game runs on (log sink, clock, director, headless backend, asset folders,
 * key-value store) and steps it frame by frame. The constructor puts these in place, launch() then
 * starts the game, and the destructor closes the store, drops the backend and puts the earlier log
 * sink back. Waits, touches and until() all advance the game through frames(), where the frame
 * budget is applied. dump() gathers its sections from the callbacks registered with
 * addDumpSection().
 */
#include "apps/harness/Harness.h"

#include "apps/harness/Extensions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "game/app/GameApp.h"
#include "game/app/HostKeys.h"
#include "game/app/RunningScreen.h"
#include "game/report/NodeLookup.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr double kFramesPerSecond = 60.0;

Harness* active = nullptr;

} // namespace

Harness::Harness(Options options) : clock_(std::time(nullptr)) {
    // The engine has one log and the game has one of everything, so only the newest harness is
    // live; the sink looks it up each time rather than holding on to one that may be gone.
    active = this;
    // The sink captures nothing, so it stays callable after this harness is gone; with no live
    // harness, lines go to stderr.
    previousSink_ = engine::setLogSink([](const std::string& line) {
        if (active)
            active->log_.push_back(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    });
    engine::Clock::setCurrent(&clock_);
    engine::Director::getInstance()->reset();
    backend_ = std::make_unique<headless::HeadlessBackend>();
    engine::FileUtils::getInstance()->setAssetRoot(options.assetRoot.empty() ? defaultAssetRoot()
                                                                             : options.assetRoot);
    engine::FileUtils::getInstance()->setAssetOverlay(options.assetOverlay);
    engine::KeyValueStore::getInstance()->open(options.savePath.empty() ? ":memory:" : options.savePath);
    // Last, so that the installers find the backend, assets and store already in place.
    installHarnessExtensions(*this);
}

void Harness::addDumpSection(const std::string& name, DumpSection section) {
    sections_.emplace_back(name, std::move(section));
}

Harness::~Harness() {
    // The director is reset first, while the store, the backend and the clock still exist.
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::getInstance()->close();
    backend_.reset();
    // clock_ is a member, so the engine must let go of it before this object ends.
    engine::Clock::setCurrent(nullptr);
    engine::setLogSink(std::move(previousSink_));
    // An older harness destroyed after a newer one was made must not cut the newer one off from
    // the log.
    if (active == this)
        active = nullptr;
}

std::string Harness::defaultAssetRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string build = CAGEBREAK_BUILD_DIR;
    // The slash keeps a sibling folder out: with a build folder /x/build, /x/build2/app does not
    // match. If the link cannot be read, the installed assets are used.
    if (!ec && exe.string().rfind(build + "/", 0) == 0)
        return CAGEBREAK_SOURCE_ASSETS;
    return CAGEBREAK_INSTALLED_ASSETS;
}

void Harness::launch() {
    gameNativeStart();
    engine::Application::getInstance()->applicationDidFinishLaunching();
    installMusicKey();
}

void Harness::frames(std::uint64_t count) {
    // With a budget of 100 and 90 frames run, a request for 20 runs 10 and raises the flag; a
    // request for exactly 10 runs in full and leaves it down.
    if (budget_ > 0 && count > budget_ - framesRun_) {
        count = budget_ - framesRun_;
        budgetUsedUp_ = true;
    }
    framesRun_ += count;
    backend_->advance(count);
}

void Harness::wait(double seconds) {
    // 0.5 s gives 30 frames; 0.01 s is 0.6 of a frame and rounds up to one.
    frames(static_cast<std::uint64_t>(std::llround(seconds * kFramesPerSecond)));
}

void Harness::touch(engine::TouchPhase phase, engine::Vec2 p) {
    backend_->touch(phase, p);
    frames(1);
}

void Harness::down(engine::Vec2 p) {
    touch(engine::TouchPhase::Began, p);
}
void Harness::move(engine::Vec2 p) {
    touch(engine::TouchPhase::Moved, p);
}
void Harness::up(engine::Vec2 p) {
    touch(engine::TouchPhase::Ended, p);
}

engine::Node* Harness::findNode(const std::string& namePath) const {
    return findVisibleNode(namePath);
}

bool Harness::tap(const std::string& namePath, std::string& error) {
    engine::Node* node = findNode(namePath);
    if (!node) {
        error = "no visible node named '" + namePath + "' in the running scene";
        return false;
    }
    // The centre is taken once, before the press, because the press runs a frame in which the node
    // may move or go away.
    const engine::Vec2 centre = nodeCentre(*node);
    down(centre);
    up(centre);
    return true;
}

bool Harness::until(const std::function<bool()>& condition, double maxSeconds) {
    const auto limit = static_cast<std::uint64_t>(std::llround(maxSeconds * kFramesPerSecond));
    auto* director = engine::Director::getInstance();
    // The condition is tested before each frame and once more after the last: a limit of 1 s means
    // up to 60 frames and 61 tests, and a condition that already holds costs no frame.
    for (std::uint64_t i = 0; i <= limit; ++i) {
        if (condition())
            return true;
        if (i == limit || !director->isAnimating() || budgetUsedUp_)
            break;
        frames(1);
    }
    return false;
}

void Harness::background() {
    if (auto* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void Harness::foreground() {
    if (auto* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

void Harness::storeInt(const std::string& key, int value) {
    auto* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

void Harness::storeBool(const std::string& key, bool value) {
    auto* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(key, value);
    store->flush();
}

std::string Harness::sceneName() const {
    return runningScreenName();
}

std::vector<std::string> Harness::overlayNames() const {
    return shownOverlayNames();
}

nlohmann::json Harness::dump() {
    nlohmann::json out;
    out["frame"] = engine::Director::getInstance()->getTotalFrames();
    out["scene"] = sceneName();
    out["overlays"] = overlayNames();
    // The sections run before the log is copied, so lines they log land in this same dump.
    for (auto& [name, section] : sections_)
        out[name] = section(*this);
    out["log"] = log_;
    log_.clear();
    return out;
}
