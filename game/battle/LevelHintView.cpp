#include "game/battle/LevelHintView.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/screens/Caption.h"
#include "game/solve/StillMoves.h"

#include <cmath>
#include <cstdio>

namespace {

// The HUD's props stand 80 units apart; the hint takes the place left of the first.
constexpr float kPropSpacing = 80;
const char* const kFirstProp = "background/Button_0";
const char* const kPropLike = "background/Button_2"; // the pictures and label the hint copies
const char* const kIcon = "Image/icon_hint.png";
constexpr float kWordsX = 100, kWordsY = 240, kWordsWidth = 180;
// A timed move is shown this long after the moment it had to lift, then it is stale.
constexpr int kLateFrames = 30;
const engine::Color4B kGhostDot{255, 255, 255, 150};
const engine::Color4B kGhostLine{255, 255, 255, 90};
const engine::Color4B kGhostEnd{120, 230, 255, 170};

void drawDot(engine::DrawNode* node, engine::Vec2 at, float radius, engine::Color4B fill) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 16;
        points.push_back({at.x + radius * std::cos(a), at.y + radius * std::sin(a)});
    }
    node->drawPolygon(points, fill);
}

void drawBar(engine::DrawNode* node, engine::Vec2 from, engine::Vec2 to, float half, engine::Color4B fill) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0)
        return;
    const float nx = -dy / length * half, ny = dx / length * half;
    node->drawPolygon({{from.x + nx, from.y + ny},
                       {to.x + nx, to.y + ny},
                       {to.x - nx, to.y - ny},
                       {from.x - nx, from.y - ny}},
                      fill);
}

std::string secondsText(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(frames) / 60.0);
    return text;
}

const _ItemInfo* hintRow() {
    return InfoVector::getInstance()->getItemInfoById(kItemHint);
}

} // namespace

LevelHintView::LevelHintView(GameBattleLayer& level) : level_(level) {}

LevelHintView::~LevelHintView() = default;

LevelHintView* LevelHintView::create(GameBattleLayer& level) {
    return createWith(new LevelHintView(level));
}

bool LevelHintView::init() {
    if (!Node::init())
        return false;
    setName("hintView");
    ghost_ = engine::DrawNode::create();
    addChild(ghost_);
    words_ = caption("", 17);
    words_->setDimensions(kWordsWidth, 0);
    words_->setPosition(kWordsX, kWordsY);
    words_->setVisible(false);
    addChild(words_);
    makeButton();
    planner_.setLevelStart(level_.state);
    scheduleUpdate();
    setUpdateIdle(true); // nothing to follow until a hint is shown
    return true;
}

void LevelHintView::makeButton() {
    engine::ui::Widget* first = engine::ui::findWidgetByPath(level_.rootWidget, kFirstProp);
    engine::ui::Widget* model = engine::ui::findWidgetByPath(level_.rootWidget, kPropLike);
    if (!first || !model || !first->getParent() || !hintRow())
        return; // a HUD without props (or a table without the row) offers no hint
    button_ = engine::ui::Button::create(engine::ui::Picture::file("Image/panel.png"));
    button_->setName(kButtonName);
    button_->setContentSize(model->getContentSize());
    button_->setAnchorPoint(model->getAnchorPoint());
    button_->setPosition(first->getPosition().x - kPropSpacing, first->getPosition().y);
    // The same parts as the props: an icon, the coin mark and the price beside it.
    auto copyPicture = [&](const char* name, const char* file) {
        if (engine::ui::Widget* part =
                engine::ui::getChildWidget(model, name, engine::ui::LookupLog::Quiet)) {
            engine::ui::ImageView* own = engine::ui::ImageView::create(engine::ui::Picture::file(file));
            own->setName(name);
            own->setContentSize(part->getContentSize());
            own->setPosition(part->getPosition());
            button_->addChild(own);
        }
    };
    copyPicture("icon", kIcon);
    copyPicture("Image", "Image/coin.png");
    if (auto* label = engine::ui::getChildAs<engine::ui::AtlasLabel>(model, "label")) {
        engine::ui::AtlasLabel* own = engine::ui::AtlasLabel::create(
            "0", label->getAtlas(), label->getItemWidth(), label->getItemHeight(), label->getStartChar());
        own->setName("label");
        own->setScale(label->getScale());
        own->setAnchorPoint(label->getAnchorPoint());
        own->setPosition(label->getPosition());
        button_->addChild(own);
    }
    button_->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended)
            press();
    });
    first->getParent()->addChild(button_);
    showPrice();
}

int LevelHintView::freeUsesLeft() const {
    const _ItemInfo* row = hintRow();
    return row ? std::max(0, row->freeUses - freeUsesSpent_) : 0;
}

int LevelHintView::price() const {
    return GameBattleLayer::propPrice(kItemHint);
}

// As a marked prop shows "1" without its coin, the hint shows its free uses left; then its price.
void LevelHintView::showPrice() {
    if (!button_)
        return;
    const int free = freeUsesLeft();
    if (engine::ui::Widget* coin = engine::ui::getChildWidget(button_, "Image"))
        coin->setVisible(free == 0);
    if (auto* label = engine::ui::getChildAs<engine::ui::AtlasLabel>(button_, "label"))
        label->setString(std::to_string(free > 0 ? free : price()));
}

void LevelHintView::press() {
    InfoVector* store = InfoVector::getInstance();
    // The props' rules: nothing while the touch gate is shut (an effect plays) or after a result;
    // and a hint is of the level at rest, not of a move under way or being drawn.
    if (!store->getTouchOn() || level_.resultReported() || level_.isDragging ||
        !levelhint::canAsk(level_.state) || planner_.busy())
        return;
    if (shown_ == Shown::Move && stillValid())
        return; // the move shown is still the one: asking again would tell nothing new
    store->playEngine(EFFECT_BUTTON);
    if (freeUsesLeft() == 0 && store->getPlayerMoney() < price()) {
        store->playEngine(EFFECT_DENIED);
        level_.showTiShiLayer();
        return;
    }
    pressedAtFrame_ = level_.state.frame;
    planner_.ask(level_.state, level_.timing);
    noteAsked();
    // What is known already, or found within the press's own slice, shows at once.
    if (planner_.advance()) {
        deliver();
        return;
    }
    showThinking();
}

void LevelHintView::showThinking() {
    shown_ = Shown::Thinking;
    ghost_->clear();
    say("Looking for a hint...");
    setUpdateIdle(false);
}

// The answer is paid for and shown. Its wait was counted from the press: the frames spent searching
// are taken off it, and where they ate it the search goes on from the level as it stands now.
void LevelHintView::deliver() {
    levelhint::Answer answer = planner_.answer();
    const int spent = static_cast<int>(level_.state.frame - pressedAtFrame_);
    if (answer.kind == levelhint::Answer::Move && answer.waitFrames < spent && !still_) {
        pressedAtFrame_ = level_.state.frame;
        planner_.ask(level_.state, level_.timing);
        noteAsked();
        showThinking();
        return;
    }
    if (answer.kind == levelhint::Answer::Move && !still_)
        answer.waitFrames -= spent;
    // Only a move is paid for: "no win" and "no hint yet" cost nothing.
    if (answer.kind == levelhint::Answer::Move) {
        InfoVector* store = InfoVector::getInstance();
        if (freeUsesLeft() == 0 && store->getPlayerMoney() < price()) {
            hide(); // the coins went on something else while it searched
            store->playEngine(EFFECT_DENIED);
            level_.showTiShiLayer();
            return;
        }
        if (freeUsesLeft() > 0) {
            ++freeUsesSpent_;
        } else {
            store->addPlayerMoney(-price());
            store->playEngine(EFFECT_COINS);
        }
        showPrice();
        level_.updateCoinsShown();
    }
    show(answer);
}

void LevelHintView::noteAsked() {
    const rules::LevelState& s = level_.state;
    askedAtFrame_ = s.frame;
    askedSteps_ = s.usedSteps;
    askedHeroCell_ = s.hero.cell;
    askedStepLimit_ = s.stepLimit();
    still_ = solve::standsStill(s, level_.timing);
}

void LevelHintView::show(const levelhint::Answer& answer) {
    answer_ = answer;
    noteAsked();
    lastShownSecondTenths_ = -1;
    setUpdateIdle(false);
    switch (answer.kind) {
    case levelhint::Answer::Move:
        shown_ = Shown::Move;
        drawGhost();
        break;
    case levelhint::Answer::NoWin:
        shown_ = Shown::NoWin;
        ghost_->clear();
        say("No win from here any more: undo the last move, add moves or retry the level.");
        break;
    case levelhint::Answer::NotYet:
        shown_ = Shown::NotYet;
        ghost_->clear();
        say("No hint yet for this level. Nothing was paid.");
        break;
    }
    update(0);
}

void LevelHintView::hide() {
    planner_.cancel();
    setUpdateIdle(true);
    shown_ = Shown::None;
    answer_ = {};
    ghost_->clear();
    say("");
}

void LevelHintView::say(const std::string& text) {
    message_ = text;
    words_->setString(text);
    words_->setVisible(!text.empty());
}

// Dots along the path from the hero's cell, joined by bars, the last cell marked.
void LevelHintView::drawGhost() {
    ghost_->clear();
    const std::vector<rules::CellBox>& boxes = level_.state.shape->boxes;
    auto centre = [&](int cell) {
        const rules::CellBox& b = boxes[static_cast<std::size_t>(cell)];
        return engine::Vec2{static_cast<float>(b.x), static_cast<float>(b.y)};
    };
    const std::vector<int>& cells = answer_.cells;
    for (std::size_t i = 1; i < cells.size(); ++i)
        drawBar(ghost_, centre(cells[i - 1]), centre(cells[i]), 5, kGhostLine);
    for (std::size_t i = 1; i < cells.size(); ++i)
        drawDot(ghost_, centre(cells[i]), i + 1 == cells.size() ? 12.f : 7.f,
                i + 1 == cells.size() ? kGhostEnd : kGhostDot);
}

int LevelHintView::framesToLift() const {
    return levelhint::framesToLift(answer_) - static_cast<int>(level_.state.frame - askedAtFrame_);
}

// The hint holds while the level stays where it was asked: no move made or undone, no moves added,
// the play not over.
bool LevelHintView::stillValid() const {
    const rules::LevelState& s = level_.state;
    return s.outcome == rules::Outcome::Playing && !s.resultReported() && s.usedSteps == askedSteps_ &&
           s.hero.cell == askedHeroCell_ && s.stepLimit() == askedStepLimit_;
}

void LevelHintView::update(float) {
    if (shown_ == Shown::None)
        return;
    if (!stillValid()) {
        hide();
        return;
    }
    // A slice of the search a frame until the answer is ready.
    if (shown_ == Shown::Thinking) {
        // A prop used meanwhile (its effect shuts the touch gate) changes what was asked.
        if (!levelhint::canAsk(level_.state) || !InfoVector::getInstance()->getTouchOn()) {
            hide();
            return;
        }
        if (planner_.advance())
            deliver();
        return;
    }
    if (shown_ != Shown::Move)
        return;
    const std::string moves = "Hint: " + std::to_string(answer_.movesToWin) +
                              (answer_.movesToWin == 1 ? " move" : " moves") + " to win from here.";
    if (still_) {
        if (lastShownSecondTenths_ != 0) {
            say(moves + "\nDraw the path shown.");
            lastShownSecondTenths_ = 0;
        }
        return;
    }
    // Where things move, the move is timed: the finger lifts when the countdown ends.
    const int left = framesToLift();
    if (left < -kLateFrames) {
        ghost_->clear();
        say("The moment has passed: ask for a new hint.");
        shown_ = Shown::NotYet;
        return;
    }
    const int tenths = left > 0 ? (left + 5) / 6 : 0;
    if (tenths == lastShownSecondTenths_)
        return;
    lastShownSecondTenths_ = tenths;
    say(left > 0 ? moves + "\nWait: draw it and lift in " + secondsText(left) + " s."
                 : moves + "\nLift now!");
}
