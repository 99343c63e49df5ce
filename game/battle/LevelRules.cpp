/*
 * Gathers what the rules need from the game's data and assets: a level's tables and map, its
 * cells' boxes, and the durations of the animations played. Table records come from the InfoVector
 * store and are copied into plain vectors for the rules. Durations are read from skeleton files,
 * each with the standard value as its fallback, so a missing asset changes nothing.
 */
#include "game/battle/LevelRules.h"

#include "game/battle/LevelEffects.h"

#include "engine/skeleton/SkeletonData.h"
#include "game/data/BattleRecords.h"
#include "game/data/InfoVector.h"
#include "game/data/LevelCheck.h"
#include "game/data/RoleSkeletons.h"

namespace {

// The length of a skeleton's animation, or `fallback` when the file or the animation is missing.
float lengthOf(const std::string& folder, const std::string& name, const std::string& atlas,
               const std::string& animation, float fallback) {
    const auto data =
        engine::sharedSkeletonData(folder + "/" + name + "/skeleton.json", folder + "/" + name + "/" + atlas);
    const engine::SkeletonAnimationData* found = data ? data->findAnimation(animation) : nullptr;
    return found ? found->duration : fallback;
}

} // namespace

rules::LevelInput rulesInputFromStore(int levelNumber) {
    InfoVector* store = InfoVector::getInstance();
    const std::vector<_MapInfo*> levels = store->getMapInfo();
    // Level numbers count from 1, so level 1 is entry 0; a number outside the table passes a null
    // record on to levelInput.
    const _MapInfo* level = levelNumber >= 1 && levelNumber <= static_cast<int>(levels.size())
                                ? levels[static_cast<std::size_t>(levelNumber - 1)]
                                : nullptr;
    std::vector<std::vector<int>> map;
    for (const _MapBattle* row : store->getMapBattle())
        map.push_back(row->values);
    std::vector<int> touchTypes;
    // A missing kind record still adds an entry, as a blocking one, because skipping it would
    // shift the touch types of the kinds after it.
    for (const _MapItemInfo* kind : store->getMapItemInfo())
        touchTypes.push_back(kind ? kind->touchType : kTouchBlocks);
    std::vector<std::vector<int>> routes;
    for (const _GuardPathInfo* route : store->getGuardPathInfo())
        routes.push_back(route->path);
    return levelInput(levelNumber, level, std::move(map), std::move(touchTypes), std::move(routes));
}

std::vector<rules::CellBox> cellBoxesOf(const std::vector<_GeziInfo*>& cells) {
    std::vector<rules::CellBox> boxes;
    // The boxes keep the order of the cells, so a cell's index also finds its box.
    for (const _GeziInfo* gezi : cells)
        boxes.push_back(rules::CellBox{gezi->posX, gezi->posY, gezi->width, gezi->height});
    return boxes;
}

rules::Timing rulesTimingFromAssets(int role, float introSeconds) {
    // Starts out with the standard durations; each call below passes the field's present value as
    // the fallback and writes the result back to it.
    rules::Timing t;
    // A role outside the list uses the first skeleton, so the index stays in range.
    const std::string hero = kRoleSkeletons[role >= 0 && role < static_cast<int>(kRoleSkeletons.size())
                                                ? static_cast<std::size_t>(role)
                                                : 0];
    const std::string heroAtlas = hero + ".atlas";
    t.blownUp = lengthOf("spine", hero, heroAtlas, "baozha1", t.blownUp);
    t.caught = lengthOf("spine", hero, heroAtlas, "die1", t.caught);
    t.spin = lengthOf("spine", hero, heroAtlas, "zhuan", t.spin);
    const _MapItemInfo* spikes = InfoVector::getInstance()->getMapItemInfoById(cell::kSpikes);
    // Without a record for the spikes there is no resource name to build a path from, so both
    // spike durations stay standard.
    if (spikes) {
        t.spikesRise =
            lengthOf("spine", spikes->resName, spikes->resName + ".atlas", "action1", t.spikesRise);
        t.spikesLower =
            lengthOf("spine", spikes->resName, spikes->resName + ".atlas", "action2", t.spikesLower);
    }
    using levelfx::kExtraSteps, levelfx::kUndo;
    t.undoEffect = lengthOf("effect", kUndo.folder, kUndo.atlas, kUndo.animation, t.undoEffect);
    t.extraStepsEffect =
        lengthOf("effect", kExtraSteps.folder, kExtraSteps.atlas, kExtraSteps.animation, t.extraStepsEffect);
    // The intro is not looked up here: the caller's value replaces the standard one as it is.
    t.intro = introSeconds;
    return t;
}
