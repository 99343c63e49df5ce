#pragma once

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Runs the real game on the headless backend and drives it the way a player and the platform
// would. The script runner is a thin layer over this; tests use it directly.
class Harness {
public:
    struct Options {
        std::string assetRoot;    // empty: the default asset folder
        std::string savePath;     // empty: a store in memory only
        std::string assetOverlay = {}; // a folder searched before the asset folder ("" for none)
    };

    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Starts the game as its host would: the native start hook, then launch.
    void launch();

    void frames(std::uint64_t count);
    // Caps the frames this harness runs in all (0: no cap); frames past it are not run, and
    // frameBudgetUsedUp() says so. For runs that must end soon whatever they are told (fuzzing).
    void setFrameBudget(std::uint64_t frames) { budget_ = frames; }
    bool frameBudgetUsedUp() const { return budgetUsedUp_; }
    // Advances whole frames: seconds * 60, rounded.
    void wait(double seconds);

    // A finger at design coordinates; each is delivered in one frame of its own.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    // Presses and releases at the centre of the first visible node with that name path
    // ("panel/Button_start"); false with a reason when there is none.
    bool tap(const std::string& namePath, std::string& error);
    engine::Node* findNode(const std::string& namePath) const;

    // Advances frames until the condition holds; false when maxSeconds of game time pass first
    // (or the frames stopped because the game is in the background).
    bool until(const std::function<bool()>& condition, double maxSeconds);

    void setClock(std::time_t t) { clock_.set(t); }
    void advanceClock(long seconds) { clock_.advance(seconds); }
    std::time_t clockNow() const { return clock_.now(); }

    void background();
    void foreground();

    void storeInt(const std::string& key, int value);
    void storeBool(const std::string& key, bool value);

    // The class name of the running scene's screen layer ("" when none), and of the overlays on
    // top of it, top last.
    std::string sceneName() const;
    std::vector<std::string> overlayNames() const;

    // The state as one JSON object; log lines are taken (each line is reported once).
    nlohmann::json dump();
    // Log lines since the last dump, without taking them.
    const std::vector<std::string>& pendingLog() const { return log_; }

    headless::HeadlessBackend& backend() { return *backend_; }

    // A section of the dump ("store", "level", ...), computed at each dump.
    using DumpSection = std::function<nlohmann::json(Harness&)>;
    void addDumpSection(const std::string& name, DumpSection section);

    // The repository's assets/ when running from the build tree, else the installed folder.
    static std::string defaultAssetRoot();

private:
    void touch(engine::TouchPhase phase, engine::Vec2 p);

    engine::ManualClock clock_;
    std::unique_ptr<headless::HeadlessBackend> backend_;
    std::vector<std::string> log_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    std::uint64_t budget_ = 0, framesRun_ = 0;
    bool budgetUsedUp_ = false;
    engine::LogSink previousSink_;
};
