#pragma once
// The hint button beside the props and what a press shows: the next move of a shortest win from
// where the level stands, as a ghost path over the grid, with a countdown while the move must wait;
// or, when no win is left, that it is so (undo or retry); or, when the search stops at its cap,
// that no hint can be given yet. The search runs a slice a frame (the window never waits for it);
// its answer is shown when ready, its wait counted from the press. It reads the rules' state and
// never changes it.
#include "engine/scene/Node.h"
#include "game/battle/LevelHint.h"

#include <string>

class GameBattleLayer;
namespace engine {
class DrawNode;
class Label;
namespace ui {
class AtlasLabel;
class Button;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine

class LevelHintView : public engine::Node {
public:
    static constexpr const char* kButtonName = "hint"; // the H key presses the widget of this name

    // The view over `level`, its button put into the HUD beside the props (none when the HUD has no
    // props to stand beside).
    static LevelHintView* create(GameBattleLayer& level);
    ~LevelHintView() override;

    // A press of the button: refused while the touch gate is shut (a prop's effect plays), after a
    // result, while a move is under way or being drawn, and while the last press is still being
    // answered. Paid (after the free uses) only when it shows a move.
    void press();
    // The blizzard was used: see levelhint::Planner::noteBlizzard.
    void noteBlizzard() { planner_.noteBlizzard(); }

    enum class Shown { None, Thinking, Move, NoWin, NotYet };
    Shown shown() const { return shown_; }
    const levelhint::Answer& answer() const { return answer_; }
    // Frames from now until the finger should lift for the hint's move (negative once past).
    int framesToLift() const;
    int freeUsesLeft() const;
    int price() const;
    const std::string& message() const { return message_; }
    engine::ui::Button* button() const { return button_; }

    void update(float dt) override;

private:
    explicit LevelHintView(GameBattleLayer& level);
    bool init() override;
    void makeButton();
    void showPrice();
    void noteAsked();
    void showThinking();
    void deliver();
    void show(const levelhint::Answer& answer);
    void hide();
    void say(const std::string& text);
    void drawGhost();
    bool stillValid() const;

    GameBattleLayer& level_;
    engine::ui::Button* button_ = nullptr;
    engine::DrawNode* ghost_ = nullptr;
    engine::Label* words_ = nullptr;
    Shown shown_ = Shown::None;
    levelhint::Answer answer_;
    levelhint::Planner planner_;
    long pressedAtFrame_ = 0; // the answer's wait is counted from here
    std::string message_;
    int freeUsesSpent_ = 0; // free uses spent in this play
    bool still_ = false;    // nothing on the grid moves while the hero stands: no countdown
    // What the hint was asked from: it holds until the level leaves that state.
    long askedAtFrame_ = 0;
    int askedSteps_ = 0;
    int askedHeroCell_ = -1;
    int askedStepLimit_ = 0;
    int lastShownSecondTenths_ = -1;
};
