/*
 * Plays the game with random input and checks after every action that the player's stored data is
 * still in range. runSoak launches one harness, and the Soak object draws each action from a
 * seeded generator and performs it through that harness. The run ends at a broken invariant, at
 * the requested number of actions or at the time limit, and a watchdog alarm is set again before
 * each action. The scenes and overlays reached are gathered along the way for the closing report.
 */
#include "apps/soak/Soak.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/ScreenScript.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"

#include <chrono>
#include <ostream>
#include <random>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

// Every widget on screen that answers a touch, in draw order: what a player could tap.
void collectTouchable(engine::Node* node, std::vector<engine::ui::Widget*>& out) {
    for (engine::Node* child : node->getChildren()) {
        // Skipping a hidden node also skips everything below it, whatever its children's own flags
        // say.
        if (!child->isVisible())
            continue;
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child); widget && widget->isTouchEnabled())
            out.push_back(widget);
        collectTouchable(child, out);
    }
}

// Every random choice comes from the one generator, so adding, removing or reordering a draw
// changes what each seed plays.
class Soak {
public:
    Soak(Harness& harness, std::uint32_t seed) : h_(harness), random_(seed) {}

    // One draw from 0 to 99 picks the action by its upper bounds: 45 in 100 tap a widget, 20 drag
    // in a level, 15 touch at random, 12 let time run, and 2 each start a level, open the map,
    // advance the clock or go to the background. A pick of 79 still touches, 80 runs frames.
    void step() {
        const int pick = below(100);
        if (pick < 45)
            tapWidget();
        else if (pick < 65)
            dragInLevel();
        else if (pick < 80)
            randomTouches();
        else if (pick < 92)
            h_.frames(static_cast<std::uint64_t>(1 + below(600)));
        else if (pick < 94)
            startLevel();
        else if (pick < 96)
            openWorldMap();
        else if (pick < 98)
            h_.advanceClock(below(4 * 3600));
        else
            backgroundAndBack();
    }

    // The player's state the game keeps, checked after every action; "" while it holds.
    std::string brokenInvariant() const {
        const InfoVector* store = InfoVector::getInstance();
        // Until the player's data exists there is nothing to check, and that counts as holding.
        if (!store->hasPlayerInfo())
            return "";
        const _PlayerInfo& p = *store->getPlayerInfo();
        if (p.tiliNum < 0 || p.tiliNum > p.tiliMaxNum)
            return "stamina " + std::to_string(p.tiliNum) + " is outside 0.." + std::to_string(p.tiliMaxNum);
        const std::vector<_ItemInfo*> items = store->getItemInfo();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->count < 0)
                return "item row " + std::to_string(i) + " has count " + std::to_string(items[i]->count);
        const std::vector<_MapInfo*> levels = store->getMapInfo();
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->maxStarNum < 0 || levels[i]->maxStarNum > 3)
                return "level " + std::to_string(i + 1) + " has best stars " +
                       std::to_string(levels[i]->maxStarNum);
        return "";
    }

private:
    // Gives 0 to n - 1. `n` must be above zero, as the remainder by zero is undefined.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    // The braces fix the order of the two draws, x before y, which plain function arguments would
    // not.
    engine::Vec2 anywhere() { return {static_cast<float>(below(960)), static_cast<float>(below(540))}; }

    void tapWidget() {
        std::vector<engine::ui::Widget*> touchable;
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            collectTouchable(scene, touchable);
        // Covers a missing scene as well as one without widgets, and keeps a size of zero away
        // from below().
        if (touchable.empty()) {
            randomTouches();
            return;
        }
        engine::ui::Widget* widget =
            touchable[static_cast<std::size_t>(below(static_cast<int>(touchable.size())))];
        const engine::Size s = widget->getContentSize();
        // The content size is in the widget's own space, so its middle is converted to the world
        // position that the touch needs.
        const engine::Vec2 centre = widget->convertToWorldSpace({s.width / 2, s.height / 2});
        h_.down(centre);
        h_.up(centre);
    }

    // A path drawn from the hero's cell through random neighbours, as a player draws one.
    void dragInLevel() {
        GameBattleLayer* battle = runningBattle();
        // Without a playable grid there is no hero's cell to start from, so the action becomes
        // plain touches.
        if (!battle || !battle->getLevelFault().empty() || battle->cells.empty()) {
            randomTouches();
            return;
        }
        const int count = static_cast<int>(battle->cells.size());
        std::vector<int> path{battle->heroGeziID};
        // Makes one to eight attempts to extend the path. A neighbour off the grid is dropped, so
        // the path can be shorter, even just the hero's cell.
        for (int i = below(8); i >= 0; --i) {
            const int at = path.back();
            // Rows are nine cells wide, so the column tests stop a step from wrapping into the
            // next row: from cell 8 the right neighbour is -1, not 9. Cell 47 gives 38, 56, 46 and
            // 48. Steps above the first row turn negative, and those below the last reach `count`;
            // both are refused below.
            const int moves[] = {at - 9, at + 9, at % 9 > 0 ? at - 1 : -1, at % 9 < 8 ? at + 1 : -1};
            const int next = moves[below(4)];
            if (next >= 0 && next < count)
                path.push_back(next);
        }
        std::string error;
        // A refused path is an ordinary outcome here, so the error is ignored.
        dragCells(h_, path, error);
        h_.until([] { return battleIdle(); }, 20);
    }

    // The closing up always follows the down, with zero to three moves between, so no touch is
    // left held for the next action.
    void randomTouches() {
        h_.down(anywhere());
        for (int i = below(4); i > 0; --i)
            h_.move(anywhere());
        h_.up(anywhere());
    }

    void startLevel() {
        std::string error;
        const int levels = static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
        // With no level rows, below(1) gives 0 and level 1 is tried.
        gotoLevel(h_, 1 + below(levels > 0 ? levels : 1), error);
    }

    // A player comes back to the world map often, and its buttons lead to the shop and the roles;
    // levels alone seldom end on the map within a run.
    void openWorldMap() {
        std::string error;
        gotoScreen(h_, "map", error);
    }

    void backgroundAndBack() {
        h_.background();
        h_.frames(static_cast<std::uint64_t>(below(60)));
        // Always returns to the foreground, so the next action never starts in the background.
        h_.foreground();
    }

    Harness& h_;
    std::mt19937 random_;
};

} // namespace

int runSoak(const SoakOptions& options, std::ostream& report) {
    Harness harness(Harness::Options{options.assetRoot, options.savePath});
    harness.launch();
    Soak soak(harness, options.seed);
    // Fractions of a minute work: 0.5 becomes 30,000 milliseconds.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long long>(options.minutes * 60'000));
    std::uint64_t actions = 0;
    std::set<std::string> screens; // what the run reached, for the report
    // A number of actions, when given, replaces the time limit altogether. Only then does the seed
    // also settle how long the run is, since a timed run depends on the machine's speed.
    while (options.actions > 0 ? actions < options.actions : std::chrono::steady_clock::now() < end) {
        // A hang inside one action (a loop that never ends) stops the run by the alarm's signal.
        ::alarm(60);
        soak.step();
        ++actions;
        screens.insert(harness.sceneName());
        for (const std::string& overlay : harness.overlayNames())
            screens.insert(overlay);
        if (actions % 500 == 0)
            harness.dump(); // takes the log lines, which would otherwise pile up for hours
        if (std::string broken = soak.brokenInvariant(); !broken.empty()) {
            report << "soak: after action " << actions << " (seed " << options.seed << "): " << broken
                   << '\n';
            return 1;
        }
    }
    ::alarm(0);
    // Counts frames at 60 a second, so 216,000 frames make one hour of game time, however quickly
    // they ran.
    const double gameHours =
        static_cast<double>(engine::Director::getInstance()->getTotalFrames()) / 60 / 3600;
    report << "soak: " << actions << " actions, " << gameHours << " hours of game time, seed " << options.seed
           << ": every check held; screens reached:";
    for (const std::string& screen : screens)
        report << ' ' << (screen.empty() ? "(none)" : screen);
    report << '\n';
    return 0;
}
