#include "apps/harness/HintScript.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelHintView.h"

namespace {

const char* shownName(LevelHintView::Shown shown) {
    switch (shown) {
    case LevelHintView::Shown::Move:
        return "move";
    case LevelHintView::Shown::NoWin:
        return "no win";
    case LevelHintView::Shown::NotYet:
        return "no hint yet";
    case LevelHintView::Shown::None:
        break;
    }
    return "none";
}

} // namespace

nlohmann::json hintSection(Harness&) {
    GameBattleLayer* battle = runningBattle();
    if (!battle || !battle->getLevelFault().empty() || !battle->hintView)
        return nullptr;
    const LevelHintView& view = *battle->hintView;
    nlohmann::json out;
    engine::ui::Button* button = view.button();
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
    if (view.shown() == LevelHintView::Shown::Move) {
        out["cells"] = view.answer().cells;
        out["waitFrames"] = view.answer().waitFrames;
        out["liftInFrames"] = view.framesToLift();
        out["movesToWin"] = view.answer().movesToWin;
    } else {
        out["cells"] = nlohmann::json::array();
        out["waitFrames"] = nullptr;
        out["liftInFrames"] = nullptr;
        out["movesToWin"] = nullptr;
    }
    return out;
}

void installHintScript(Harness& harness) {
    harness.addDumpSection("hint", hintSection);
    registerScriptCommand("hint", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        if (w.size() != 1)
            throw ScriptError{"usage: hint"};
        GameBattleLayer* battle = runningBattle();
        if (!battle || !battle->hintView || !battle->hintView->button())
            throw ScriptError{"no level with a hint button runs"};
        std::string error;
        if (!h.tap(std::string("background/") + LevelHintView::kButtonName, error))
            throw ScriptError{error};
    });
}
