#include "game/screens/ProgressReset.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "game/data/InfoVector.h"
#include "game/data/SaveSchema.h"
#include "game/screens/GameMenuLayer.h"

namespace {

// An empty screen for the frames between the screen that asked and the title.
class ResetStep : public engine::Layer {
public:
    static ResetStep* create() { return createWith(new ResetStep()); }

    bool init() override {
        scheduleUpdate();
        return true;
    }

    // The screen before is released at the end of the frame this one first runs in, and its
    // last writes with it: the save is cleared in the frame after.
    void update(float) override {
        if (++frames_ < kFramesBeforeClearing)
            return;
        unscheduleUpdate();
        save::clearProgress();
        InfoVector::getInstance()->resetKeepingSound();
        engine::Director::getInstance()->replaceScene(GameMenuLayer::createScene());
    }

private:
    static constexpr int kFramesBeforeClearing = 2;
    int frames_ = 0;
};

} // namespace

void resetProgress() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ResetStep::create());
    engine::Director::getInstance()->replaceScene(scene);
}
