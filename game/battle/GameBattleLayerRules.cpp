// The rules' steps under the names the game's design gives them. Each runs the rules' own step on
// the level's state (game/rules) and then shows what it did; the frame calls them all through
// `rules::tick`, these are for a caller that takes one step by hand.
#include "game/battle/GameBattleLayer.h"

#include "game/battle/MapGuard.h"

namespace {

int guardIndex(const std::vector<MapGuard*>& guards, const MapGuard* guard) {
    for (std::size_t i = 0; i < guards.size(); ++i)
        if (guards[i] == guard)
            return static_cast<int>(i);
    return -1;
}

} // namespace

rules::Play GameBattleLayer::play() {
    return rules::Play(state, timing, &events);
}

void GameBattleLayer::heroMovePath() {
    play().heroMovePath();
    present();
}

void GameBattleLayer::heroRunningOver() {
    play().heroRunningOver();
    present();
}

void GameBattleLayer::heroGeziIDFLogic() {
    play().heroGeziIDFLogic();
    present();
}

void GameBattleLayer::heroNotMove() {
    play().heroNotMove();
    present();
}

void GameBattleLayer::heroMoveMapItemLogic() {
    play().heroMoveMapItemLogic();
    present();
}

void GameBattleLayer::heroPushRun() {
    play().heroPushRun();
    present();
}

void GameBattleLayer::updateSpikes() {
    play().updateSpikes();
    present();
}

void GameBattleLayer::updatePressurePlates() {
    play().updatePressurePlates();
    present();
}

void GameBattleLayer::updateGuards() {
    play().updateGuards();
    present();
}

void GameBattleLayer::guardMovePath(MapGuard* guard) {
    if (const int g = guardIndex(guards, guard); g >= 0)
        play().guardMovePath(g);
    present();
}

void GameBattleLayer::addMonitorGezi(MapGuard* guard, int mode) {
    if (const int g = guardIndex(guards, guard); g >= 0)
        play().addMonitorGezi(g, mode == 1);
    present();
}

int GameBattleLayer::getGuardLRGeziID(int geziID, int direction, bool first) const {
    return rules::guardSideCell(state, geziID, direction, first);
}

void GameBattleLayer::guardMonitorLogic(MapGuard* guard) {
    if (const int g = guardIndex(guards, guard); g >= 0)
        play().guardMonitorLogic(g);
    present();
}

void GameBattleLayer::bingDongGuard(MapGuard* guard, engine::SkeletonAnimation*, bool freeze) {
    if (const int g = guardIndex(guards, guard); g >= 0) {
        if (freeze)
            play().freeze(g);
        else
            play().thaw(g);
    }
    present();
}

void GameBattleLayer::judgeMoveEnd() {
    play().judgeMoveEnd();
    present();
}

void GameBattleLayer::gameOver() {
    play().gameOver();
    present();
}
