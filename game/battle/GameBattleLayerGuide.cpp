// The tutorials inside levels: the item tutorial's picture at the start of a level that brings a
// new prop, and the first level's guided course of six overlays (text, a hole to move in, text, a
// hole, text, a hand pointing at the door). The overlays themselves are GuideLayer's.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "game/data/InfoVector.h"
#include "game/screens/GuideLayer.h"

namespace {

constexpr float kGuideTick = 0.1f;
constexpr int kTicksPerStep = 30; // a timed step stays up for 3 s

} // namespace

bool GameBattleLayer::startItemTutorial() {
    InfoVector* store = InfoVector::getInstance();
    const int stage = store->getPlayerStageNum();
    bool shown = false;
    const std::vector<_GuideItemInfo*> rows = store->getGuideItemInfo();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Showing the picture marks the level's tutorial as seen, so a second row for the same
        // level is passed over.
        if (rows[i]->stageNum != stage || store->getGuideItemType(stage))
            continue;
        showGuideStep(static_cast<int>(i), GuideLayer::kItemPicture, -1);
        guideAwaiting = true;
        scheduleGuideUpdate();
        shown = true;
    }
    return shown;
}

bool GameBattleLayer::firstLevelCourseUsable() {
    InfoVector* store = InfoVector::getInstance();
    const int rows = static_cast<int>(store->getGuideOperationInfo().size());
    std::string fault;
    if (rows < kCourseRows) {
        fault = "it has " + std::to_string(rows) + " rows";
    } else {
        for (int r : {kRowFirstHole, kRowSecondHole, kRowDoorHole}) {
            const std::vector<int>& ids = store->getGuideOperationInfoById(r)->geziIDs;
            const bool inGrid = ids.size() == 2 && ids[0] >= 0 && ids[1] >= 0 &&
                                ids[0] < static_cast<int>(cells.size()) &&
                                ids[1] < static_cast<int>(cells.size());
            if (!inGrid) {
                fault = "row " + std::to_string(r) + " does not name two cells of the grid";
                break;
            }
        }
    }
    if (fault.empty())
        return true;
    engine::log("GameBattleLayer: Info/GuideOperationInfo.csv: %s; the first level's course needs six "
                "steps, rows 1, 3 and 5 with two cells each; the level is played without it",
                fault.c_str());
    return false;
}

void GameBattleLayer::startFirstGuideStep() {
    if (!firstLevelCourseUsable())
        return;
    showGuideStep(kRowFirstText, GuideLayer::kTextBox, -1);
    guideAwaiting = true;
    InfoVector::getInstance()->addGuideOperationIndex(1);
    scheduleGuideUpdate();
}

void GameBattleLayer::showGuideStep(int index, int type, int cellRow) {
    std::vector<_GeziInfo*> shown = cells;
    if (GuideLayer::hasHole(type)) {
        shown.clear();
        if (const _GuideOperationInfo* row = InfoVector::getInstance()->getGuideOperationInfoById(cellRow))
            for (int id : row->geziIDs)
                if (id >= 0 && id < static_cast<int>(cells.size()))
                    shown.push_back(cells[static_cast<std::size_t>(id)]);
    }
    GuideLayer* overlay = GuideLayer::create();
    overlay->showLayer(index, type, shown);
    addChild(overlay, GuideLayer::kZOrder, GuideLayer::kTag);
    // Only a touch made while a hole is up ends that step.
    if (GuideLayer::hasHole(type))
        guideStepPending = false;
}

void GameBattleLayer::showTimedGuideStep(int index, int type, int cellRow) {
    showGuideStep(index, type, cellRow);
    guideTick = 0;
    guideAwaiting = true;
    InfoVector::getInstance()->addGuideOperationIndex(1);
    scheduleGuideUpdate();
}

void GameBattleLayer::removeGuideStep() {
    removeChildByTag(GuideLayer::kTag, true);
}

void GameBattleLayer::scheduleGuideUpdate() {
    schedule([this](float dt) { GuideUpdate(dt); }, kGuideTick, "GuideUpdate");
}

void GameBattleLayer::GuideUpdate(float) {
    InfoVector* store = InfoVector::getInstance();
    const bool firstLevel = store->isFirstLevel();
    ++guideTick;
    if (guideTick >= kTicksPerStep) {
        guideAwaiting = false;
    } else if (!store->getGuideItemUpdate()) {
        return; // neither the time is up nor has the player acted
    }
    if (!firstLevel)
        startIntro(); // the item tutorial hands the start of the level back to the intro
    store->setGuideItemUpdate(false);
    unschedule("GuideUpdate");
    removeGuideStep();
    if (firstLevel)
        advanceTimedGuideStep();
}

void GameBattleLayer::advanceTimedGuideStep() {
    InfoVector* store = InfoVector::getInstance();
    switch (store->getGuideOperationIndex()) {
    case kCourseFirstHole:
        showGuideStep(kCourseFirstHole, GuideLayer::kDragHole, kRowFirstHole);
        store->addGuideOperationIndex(1);
        break;
    case kCourseSecondHole:
        showGuideStep(kCourseSecondHole, GuideLayer::kDragHole, kRowSecondHole);
        store->addGuideOperationIndex(1);
        break;
    case kCourseDoorHand:
        showTimedGuideStep(kCourseDoorHand, GuideLayer::kPointedHole, kRowDoorHole);
        break;
    default:
        break;
    }
}

void GameBattleLayer::updateFirstLevelGuide() {
    InfoVector* store = InfoVector::getInstance();
    if (!guideStepPending || !canDraw || !store->isFirstLevel())
        return;
    if (resultReported()) {
        removeGuideStep(); // the level is over: the course says nothing more
        return;
    }
    if (store->getGuideOperationIndex() == kCourseSecondText) {
        removeGuideStep();
        guideStepPending = false;
        showTimedGuideStep(kRowSecondText, GuideLayer::kTextBox, -1);
    }
    if (store->getGuideOperationIndex() == kCourseHoleDown) {
        removeGuideStep();
        store->addGuideOperationIndex(1);
        guideStepPending = false;
    }
    if (store->getGuideOperationIndex() == kCourseCageText && cagesLeft == 0) {
        guideStepPending = false;
        showTimedGuideStep(kRowCageText, GuideLayer::kTextBox, -1);
    }
}

void GameBattleLayer::guideTouchEnded() {
    if (guideAwaiting) {
        guideAwaiting = false;
        InfoVector::getInstance()->setGuideItemUpdate(true);
    } else {
        guideStepPending = true;
    }
}

// The last hint points at the drag to the door: the finger that goes down in its hole ends it, and
// the drag it begins goes on (the hint would otherwise keep the drag from the level).
void GameBattleLayer::endPointedHintOnPress() {
    auto* hint = dynamic_cast<GuideLayer*>(getChildByTag(GuideLayer::kTag));
    if (!guideAwaiting || !hint || hint->getType() != GuideLayer::kPointedHole)
        return;
    guideAwaiting = false;
    unschedule("GuideUpdate");
    hint->setVisible(false);
    // Taken off the screen once the touch that ended it has been handed out.
    runAction(engine::CallFunc::create([this] { removeGuideStep(); }));
}
