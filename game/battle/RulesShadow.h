#pragma once
// The level's rules as a value (game/rules) played beside the level's own rules, frame by frame,
// on the same touches and props, and compared after every frame. It proves that the rules as a
// value play exactly as the level does, until the level draws from them; tests switch it on.
#include "game/rules/Rules.h"

#include <functional>
#include <memory>
#include <string>

class GameBattleLayer;
class MapItem;

class RulesShadow {
public:
    // Called with the first difference of each level ("" never); tests set it.
    static std::function<void(const std::string&)>& onMismatch();
    static bool enabled() { return static_cast<bool>(onMismatch()); }

    explicit RulesShadow(GameBattleLayer& level);
    ~RulesShadow();

    // What the level does, told to the rules.
    void introStarted();
    void pressed();
    void draggedInto(int cell);
    void released(bool committed);
    void undoUsed();
    void extraStepsUsed();
    void blizzardUsed();
    void promptShown();
    // After the frame's work (the level queues it to run once the frame's actions have run).
    void afterFrame();

    // The rules' state and durations, for a test that changes the level by hand to change alike.
    rules::LevelState* state();
    const rules::Timing& timing() const;
    // The level and the rules are known to part here (a test of a departure): stop comparing.
    void stopComparing();

private:
    void compare();
    void report(const std::string& what);

    GameBattleLayer& level_;
    struct Data;
    std::unique_ptr<Data> d_;
};
