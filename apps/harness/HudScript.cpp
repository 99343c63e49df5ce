/*
 * Reads the running level's widgets and state into three dump sections without changing them or
 * running a frame. The level's own sections start from runningBattle() and give null when there is
 * no level or it has a fault; the prompt section looks through the whole running scene instead, so
 * it also works outside a level.
 */
#include "apps/harness/HudScript.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/TiShiLayer.h"

namespace {

// A missing parent and a missing label both give an empty string, so callers can pass on a failed
// lookup unchecked.
std::string labelOf(engine::ui::Widget* parent) {
    auto* label = parent ? engine::ui::getChildAs<engine::ui::AtlasLabel>(parent, "label") : nullptr;
    return label ? label->getString() : "";
}

} // namespace

nlohmann::json hudSection(Harness&) {
    GameBattleLayer* battle = runningBattle();
    if (!battle || !battle->getLevelFault().empty())
        return nullptr;
    nlohmann::json out;
    nlohmann::json panels = nlohmann::json::object();
    for (const char* name : {"title_0", "title_1", "title_2"}) {
        engine::ui::Widget* panel =
            engine::ui::findWidgetByPath(battle->rootWidget, std::string("background/") + name);
        // A panel that is not found is still listed, with an empty label and visible false, so the
        // three keys are there in each dump of a level.
        panels[name] = {{"label", labelOf(panel)}, {"visible", panel && panel->isVisible()}};
    }
    out["panels"] = panels;
    nlohmann::json props = nlohmann::json::object();
    for (const char* name : {"Button_0", "Button_1", "Button_2"}) {
        engine::ui::Widget* button =
            engine::ui::findWidgetByPath(battle->rootWidget, std::string("background/") + name);
        engine::ui::Widget* coin = button ? engine::ui::getChildWidget(button, "Image") : nullptr;
        // Bright and enabled are read separately, since how a button looks and whether it takes
        // touches are two states. A missing button or coin image reads as false.
        props[name] = {{"label", labelOf(button)},
                       {"coinMark", coin && coin->isVisible()},
                       {"bright", button && button->isBright()},
                       {"enabled", button && button->isTouchEnabled()}};
    }
    out["props"] = props;
    out["touchOn"] = InfoVector::getInstance()->getTouchOn();
    out["introUp"] = battle->introLayer != nullptr;
    out["goals"] = battle->goalsLabel ? battle->goalsLabel->getString() : "";
    out["coins"] = battle->coinsLabel ? battle->coinsLabel->getString() : "";
    // Null while no cells are recorded. Otherwise the cells and the reason are given even when the
    // layer that shows them is gone, which "shown" tells apart.
    out["cutShort"] = battle->cutShortCells.empty()
                          ? nlohmann::json(nullptr)
                          : nlohmann::json{{"cells", battle->cutShortCells},
                                           {"reason", battle->cutShortReason},
                                           {"shown", battle->cutShortLayer != nullptr}};
    return out;
}

nlohmann::json tutorialSection(Harness&) {
    GameBattleLayer* battle = runningBattle();
    if (!battle || !battle->getLevelFault().empty())
        return nullptr;
    nlohmann::json out;
    out["index"] = InfoVector::getInstance()->getGuideOperationIndex();
    out["awaiting"] = battle->guideAwaiting;
    out["pending"] = battle->guideStepPending;
    out["tick"] = battle->guideTick;
    // Found by tag, then checked by type, so another kind of node under the same tag counts as no
    // overlay.
    auto* overlay = dynamic_cast<GuideLayer*>(battle->getChildByTag(GuideLayer::kTag));
    if (!overlay) {
        out["overlay"] = nullptr;
        return out;
    }
    nlohmann::json shown = {{"type", overlay->getType()}, {"hole", nullptr}};
    // The hole is read only for types that have one and stays null for the rest; it is written as
    // x, y, width, height.
    if (GuideLayer::hasHole(overlay->getType())) {
        const engine::Rect hole = overlay->getHole();
        shown["hole"] = {hole.origin.x, hole.origin.y, hole.size.width, hole.size.height};
    }
    out["overlay"] = shown;
    return out;
}

nlohmann::json promptSection(Harness&) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    nlohmann::json kind = nullptr;
    // The walk does not stop at the first match: each later prompt overwrites the one before, so
    // with several the one drawn last is reported. With none the result stays null.
    scene->forEachInDrawOrder([&](engine::Node* node) {
        if (auto* prompt = dynamic_cast<TiShiLayer*>(node))
            kind = prompt->getKind();
    });
    return kind;
}

void installHudScript(Harness& harness) {
    harness.addDumpSection("hud", hudSection);
    harness.addDumpSection("tutorial", tutorialSection);
    harness.addDumpSection("prompt", promptSection);
}
