/*
 * Describes the level's hint as JSON by reading the hint view and its button, changing neither.
 * The keys stay the same whatever the hint shows; those that don't apply hold null or an empty
 * value, so a reader need not test for missing keys.
 */
#include "game/report/HintReport.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelHintView.h"

namespace {

const char* shownName(LevelHintView::Shown shown) {
    switch (shown) {
    case LevelHintView::Shown::Thinking:
        return "thinking";
    case LevelHintView::Shown::Move:
        return "move";
    case LevelHintView::Shown::NoWin:
        return "no win";
    case LevelHintView::Shown::NotYet:
        return "no hint yet";
    case LevelHintView::Shown::None:
        break;
    }
    // Reached by None, and by a value outside the enum.
    return "none";
}

} // namespace

nlohmann::json hintReport(const GameBattleLayer& battle) {
    // A battle without a hint view gives JSON null instead of an object.
    if (!battle.hintView)
        return nullptr;
    const LevelHintView& view = *battle.hintView;
    nlohmann::json out;
    engine::ui::Button* button = view.button();
    // Both children are looked up only when there is a button. A missing label reads as an empty
    // string, a missing coin image as false.
    engine::ui::Widget* coin =
        button ? engine::ui::getChildWidget(button, "Image", engine::ui::LookupLog::Quiet) : nullptr;
    auto* label = button ? engine::ui::getChildAs<engine::ui::AtlasLabel>(button, "label") : nullptr;
    out["button"] = button ? nlohmann::json{{"label", label ? label->getString() : ""},
                                            {"coinMark", coin && coin->isVisible()},
                                            {"shown", button->isShown()}}
                           : nlohmann::json(nullptr);
    out["price"] = view.price();
    out["freeUses"] = view.freeUsesLeft();
    out["shown"] = shownName(view.shown());
    out["message"] = view.message();
    // The answer is read only while a move is shown; in the other states cells is an empty array
    // and the three numbers are null.
    const bool move = view.shown() == LevelHintView::Shown::Move;
    out["cells"] = move ? nlohmann::json(view.answer().cells) : nlohmann::json::array();
    out["waitFrames"] = move ? nlohmann::json(view.answer().waitFrames) : nlohmann::json(nullptr);
    out["liftInFrames"] = move ? nlohmann::json(view.framesToLift()) : nlohmann::json(nullptr);
    out["movesToWin"] = move ? nlohmann::json(view.answer().movesToWin) : nlohmann::json(nullptr);
    return out;
}
