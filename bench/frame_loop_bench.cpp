// How long one frame takes with many moving, scheduled nodes (a busy level has a few hundred), and
// what skeletons that play nothing, or play a loop, add to it.

#include "bench/support/BenchLevels.h"
#include "engine/action/Actions.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_FrameWithMovingNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::create("bench"));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 7);
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.6f, {64, 0}), DelayTime::create(0.1f), MoveBy::create(0.6f, {-64, 0})})));
        node->schedule([node](float) { node->setOpacity(node->getOpacity() == 255 ? 254 : 255); }, 0,
                       "blink");
    }
    for (auto _ : state)
        director->mainLoop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director->reset();
}
BENCHMARK(BM_FrameWithMovingNodes)->Arg(100)->Arg(1000);

// A frame with N fire-trap figures: idle (nothing played, as most figures of a level are) or
// playing their flame loop (three pictures, no keyed motion). Idle ones should cost nothing.
static void BM_FrameWithSkeletons(benchmark::State& state, bool playing) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::create("bench"));
    FileUtils::getInstance()->setAssetRoot(bench::shippedAssets());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        auto* figure =
            SkeletonAnimation::createWithJsonFile("spine/huoyan/skeleton.json", "spine/huoyan/huoyan.atlas");
        if (playing && !figure->setAnimation(0, "action1", true))
            state.SkipWithError("the fire trap has no 'action1'");
        scene->addChild(figure);
    }
    director->mainLoop(); // the scene enters
    bench::startCounting();
    for (auto _ : state)
        director->mainLoop();
    bench::stopCounting();
    director->reset();
}
BENCHMARK_CAPTURE(BM_FrameWithSkeletons, idle, false)->Arg(0)->Arg(100)->Apply(bench::fixedIterations);
BENCHMARK_CAPTURE(BM_FrameWithSkeletons, looping, true)->Arg(100)->Apply(bench::fixedIterations);

BENCHMARK_MAIN();
