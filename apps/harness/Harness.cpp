#include "apps/harness/Harness.h"

#include "apps/harness/Extensions.h"
#include "apps/harness/HostKeys.h"
#include "apps/harness/RunningScreen.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "game/app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

constexpr double kFramesPerSecond = 60.0;

Harness* active = nullptr;

bool visibleWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// Depth-first, in draw order: the first descendant of `root` with the name that is visible.
engine::Node* findDescendant(engine::Node* root, const std::string& name) {
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name && visibleWithAncestors(child))
            return child;
        if (engine::Node* deeper = findDescendant(child, name))
            return deeper;
    }
    return nullptr;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

} // namespace

Harness::Harness(Options options) : clock_(std::time(nullptr)) {
    // The engine has one log and the game has one of everything, so only the newest harness is
    // live; the sink looks it up each time rather than holding on to one that may be gone.
    active = this;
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
    installHarnessExtensions(*this);
}

void Harness::addDumpSection(const std::string& name, DumpSection section) {
    sections_.emplace_back(name, std::move(section));
}

Harness::~Harness() {
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::getInstance()->close();
    backend_.reset();
    engine::Clock::setCurrent(nullptr);
    engine::setLogSink(std::move(previousSink_));
    if (active == this)
        active = nullptr;
}

std::string Harness::defaultAssetRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string build = CAGEBREAK_BUILD_DIR;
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
    if (budget_ > 0 && count > budget_ - framesRun_) {
        count = budget_ - framesRun_;
        budgetUsedUp_ = true;
    }
    framesRun_ += count;
    backend_->advance(count);
}

void Harness::wait(double seconds) {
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
    engine::Node* node = engine::Director::getInstance()->getRunningScene();
    std::vector<std::string> parts = splitPath(namePath);
    if (!node || parts.empty())
        return nullptr;
    for (const std::string& part : parts) {
        node = findDescendant(node, part);
        if (!node)
            return nullptr;
    }
    return node;
}

bool Harness::tap(const std::string& namePath, std::string& error) {
    engine::Node* node = findNode(namePath);
    if (!node) {
        error = "no visible node named '" + namePath + "' in the running scene";
        return false;
    }
    const engine::Size s = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({s.width / 2, s.height / 2});
    down(centre);
    up(centre);
    return true;
}

bool Harness::until(const std::function<bool()>& condition, double maxSeconds) {
    const auto limit = static_cast<std::uint64_t>(std::llround(maxSeconds * kFramesPerSecond));
    auto* director = engine::Director::getInstance();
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
    std::vector<std::string> names;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return names;
    const std::string screen = sceneName();
    bool screenSeen = false;
    // Every shown game layer in draw order, after the screen layer itself, is an overlay; a hidden
    // one (a result panel waiting for the end of the level) is not on screen, so it does not count.
    scene->forEachInDrawOrder([&](engine::Node* node) {
        if (!dynamic_cast<engine::Layer*>(node) || !visibleWithAncestors(node))
            return;
        std::string name = node->getClassName();
        if (isEngineLayerClass(name))
            return;
        if (!screenSeen && name == screen && node->getParent() == scene) {
            screenSeen = true;
            return;
        }
        names.push_back(name);
    });
    return names;
}

nlohmann::json Harness::dump() {
    nlohmann::json out;
    out["frame"] = engine::Director::getInstance()->getTotalFrames();
    out["scene"] = sceneName();
    out["overlays"] = overlayNames();
    for (auto& [name, section] : sections_)
        out[name] = section(*this);
    out["log"] = log_;
    log_.clear();
    return out;
}
